#pragma once
#include "engine/core/Seam.h"
// The game-time wait of gameplay routines: waits a number of seconds of game
// time (so pauses hold it and time speed shortens it), cut short when the game
// leaves duty mode or an optional condition turns false.
#include <functional>

// The game clock as the wait sees it; the game model registers its clock and
// duty controller behind this, tests register a fake. The default is a clock
// that stands still outside duty mode.
class IGameplayClock {
public:
    virtual ~IGameplayClock() = default;
    // The game-time step of the current frame (0 while paused).
    virtual float GameTimeDelta() const { SeamBase::DefaultReached("IGameplayClock::GameTimeDelta"); return 0; }
    // Whether the duty controller is in duty mode.
    virtual bool IsDutyMode() const { SeamBase::DefaultReached("IGameplayClock::IsDutyMode"); return false; }
};

// The wait's state machine, one Step per frame. Step returns true while the
// routine waits another frame and false when it has ended; a wait always lasts
// at least two steps and ends one frame after its time has run out.
class GameplayTimeWait {
public:
    GameplayTimeWait(float time, std::function<bool()> condition = nullptr)
        : remaining_(time), condition_(std::move(condition)) {}
    bool Step();
    float Remaining() const { return remaining_; }

private:
    float remaining_;
    std::function<bool()> condition_;
    bool lastFrame_ = false;
};

namespace Utils {
// The clock read by every game-time wait; not owned. Without a clock a wait
// behaves as outside duty mode: it ends after its first step plus one frame.
void SetGameplayClock(IGameplayClock* clock);
const IGameplayClock& GetGameplayClock();
}  // namespace Utils

#include "engine/core/Routine.h"

namespace Utils {
// A routine waiting `time` seconds of game time (see GameplayTimeWait).
engine::Routine WaitByGameplayTime(float time);
// The same, also ending in the first frame in which `condition` is false.
engine::Routine WaitByGameplayTime(float time, std::function<bool()> condition);
}  // namespace Utils
