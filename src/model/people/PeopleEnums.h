#pragma once
// The enumerations of a person's looks, and the hats and masks gear implies.
#include <cstdint>

#include "engine/reflect/ReflectFwd.h"

struct PeopleEnums {
    enum class Race : std::int32_t { NONE = 0, AFAM = 1, ASIAN = 2, WHITE = 3 };
    enum class Age : std::int32_t { NONE = 0, ADULT = 1, CHILD = 2, OLD = 3, TEEN = 4 };
    enum class Sex : std::int32_t { NONE = 0, FEMALE = 1, MALE = 2 };
    enum class CustomPersonDetails : std::int32_t { NONE = 0, DAUGHTER = 1, WIFE = 2 };

    // A uniformly drawn value other than NONE (the shared random source).
    static Race RandomRace();
    static Age RandomAge();
    static Sex RandomSex();
};

enum class HatType : std::int32_t {
    NONE = 0, MEDIC, POLICE, POLICE_SERGEANT, FIRE, HEAVY_FIRE, FIRE_SERGEANT, ARMY, MEDIC_DOCTOR, CIVIL,
    DISPATCHER, SWAT, RIOT, BOMB, RADIOACTIVE, PANDEMIC
};
enum class MaskType : std::int32_t { none = 0, any = 1, MASK = 2 };

void Describe(engine::EnumBuilder<PeopleEnums::Race>& e);
void Describe(engine::EnumBuilder<PeopleEnums::Age>& e);
void Describe(engine::EnumBuilder<PeopleEnums::Sex>& e);
void Describe(engine::EnumBuilder<HatType>& e);
void Describe(engine::EnumBuilder<MaskType>& e);
