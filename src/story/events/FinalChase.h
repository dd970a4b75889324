#pragma once
// The campaign's final chase as the fleeing scenes see it: the border-road
// point its runaway scenes head for, how many started to run and how many
// were solved (the chase event sets the point and resets the counts; the
// final objective reads them). Main thread only.
#include <cstdint>

#include "engine/core/Math.h"
#include "incidents/movement/SceneMovement.h"

class FinalChase : public IFinalChase {
public:
    // The zero point until the chase is given its target.
    static inline engine::Vector3 moveTo{};
    static inline int32_t runAwayFinalChaseOccurence = 0;
    static inline int32_t runAwayFinalChaseSolved = 0;

    std::optional<engine::Vector3> MoveTo() override { return moveTo; }
    void CountRunAway() override { ++runAwayFinalChaseOccurence; }
    void CountSolved() override { ++runAwayFinalChaseSolved; }
};
