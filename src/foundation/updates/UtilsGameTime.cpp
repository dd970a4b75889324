/*
 * Runs a game-time wait as a coroutine that yields once for each Step returning true, reading
 * frame time and duty mode from one shared clock.
 */
#include "foundation/updates/UtilsGameTime.h"

#include "engine/core/Seam.h"

namespace {
Seam<IGameplayClock> gameplayClock{"Utils::gameplayClock"};
}

void Utils::SetGameplayClock(IGameplayClock* clock) { gameplayClock = clock; }
const IGameplayClock& Utils::GetGameplayClock() { return gameplayClock.Get(); }

bool GameplayTimeWait::Step() {
    if (lastFrame_) return false;
    if (condition_ && !condition_()) {
        lastFrame_ = true;
        return true;
    }
    const IGameplayClock& clock = gameplayClock.Get();
    remaining_ -= clock.GameTimeDelta();
    // With 1.0 to wait and steps of 0.5, the second call reaches 0 and still returns true; the
    // third returns false.
    if (!(remaining_ > 0.0f && clock.IsDutyMode())) lastFrame_ = true;
    return true;
}

engine::Routine Utils::WaitByGameplayTime(float time) { return WaitByGameplayTime(time, nullptr); }

engine::Routine Utils::WaitByGameplayTime(float time, std::function<bool()> condition) {
    GameplayTimeWait wait(time, std::move(condition));
    while (wait.Step()) co_yield nullptr;
}
