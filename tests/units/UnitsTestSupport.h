#pragma once
// A game clock the tests step by hand.
#include "foundation/updates/UtilsGameTime.h"

namespace unitstest {

class FakeClock : public IGameplayClock {
public:
    float dt = 0.1f;
    bool duty = true;
    float GameTimeDelta() const override { return dt; }
    bool IsDutyMode() const override { return duty; }
};

// Installs the clock for the life of the guard.
struct ClockGuard {
    FakeClock clock;
    ClockGuard() { Utils::SetGameplayClock(&clock); }
    ~ClockGuard() { Utils::SetGameplayClock(nullptr); }
};

}  // namespace unitstest
