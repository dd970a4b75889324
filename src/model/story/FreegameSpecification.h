#pragma once
// How the free game's director may choose a story module.
#include <cstdint>
#include <string>

#include "engine/reflect/ReflectFwd.h"
#include "model/catalogue/PoiType.h"

enum class FreegameTier : int32_t { CONTROL = 0, PRIMARY = 1, SECONDARY = 2, TERTIARY = 3, SIDE_MISSION = 4 };
void Describe(engine::EnumBuilder<FreegameTier>& e);

enum class DontAnswerCalls : int32_t { NO_CHANGES = 0, REMOVE_CALLS = 1, DONT_GENERATE = 2 };
void Describe(engine::EnumBuilder<DontAnswerCalls>& e);

class FreegameSpecification {
public:
    static void Describe(engine::ClassBuilder<FreegameSpecification>& c);

    FreegameTier tier = FreegameTier::CONTROL;
    int32_t SMLevelFloor = 0;
    int32_t SMLevelCeiling = 999;
    IncidentTagType weatherTag = IncidentTagType::None;
    bool lonelySM = false;
    bool dontReloadSM = false;
    std::string ActiveIf;  // a condition; only an explicit false blocks the module
    bool userCanDeactivate = false;
    ::DontAnswerCalls DontAnswerCalls = ::DontAnswerCalls::NO_CHANGES;
    // Set by the free-game customise window, never by a file; saved.
    bool userHasDeactivated = false;
};
