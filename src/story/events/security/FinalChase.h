#pragma once
// The campaign's final chase as the fleeing scenes see it: the border-road
// point its runaway scenes head for, how many started to run, how many were
// solved, and whether the president died on site (the chase event sets the
// point and resets them; the final objective and the final mission's failure
// text read them). Main thread only.
#include <cstdint>

#include "engine/core/Math.h"
#include "incidents/interaction/SceneMovement.h"

class FinalChase : public IFinalChase {
public:
    // The zero point until the chase is given its target.
    static inline engine::Vector3 moveTo{};
    static inline int32_t runAwayFinalChaseOccurence = 0;
    static inline int32_t runAwayFinalChaseSolved = 0;
    static inline bool isPresidentDead = false;

    static void Reset() {
        moveTo = {};
        runAwayFinalChaseOccurence = runAwayFinalChaseSolved = 0;
        isPresidentDead = false;
    }

    std::optional<engine::Vector3> MoveTo() override { return moveTo; }
    void CountRunAway() override { ++runAwayFinalChaseOccurence; }
    void CountSolved() override { ++runAwayFinalChaseSolved; }
    void PresidentDied() override { isPresidentDead = true; }
};
