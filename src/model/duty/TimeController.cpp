/*
 * Holds the chosen time speed, turns it into a multiplier, and cuts fast frames into equal game
 * steps. Ordinary requests pass through TrySetTimeSpeed, which may refuse them, and then
 * SetTimeSpeed, which records the previous speeds, tells listeners and refreshes the icon;
 * StopGame and UnStopGame go straight to SetTimeSpeed. SplitFrame has to run before the gameplay
 * of a frame, because it leaves behind the split speed that GameTimeDelta checks to hand out the
 * fixed step. The state is static, and Reset restores the clock and the splitter together.
 */
#include "model/duty/TimeController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "foundation/updates/UtilsGameTime.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/GameStep.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

ChangeEvent<TimeController::TimeSpeeds> TimeController::TimeSpeedChanged;

namespace {

class ClockForWaits : public IGameplayClock {
public:
    float GameTimeDelta() const override { return TimeController::GameTimeDelta(); }
    bool IsDutyMode() const override {
        GameManager* manager = GameManager::instance();
        return manager && manager->GetGameMode() == GameManager::GameMode::DUTY;
    }
};

}  // namespace

const char* TimeController::Name(TimeSpeeds speed) {
    switch (speed) {
        case TimeSpeeds::PAUSE: return "PAUSE";
        case TimeSpeeds::ONE: return "ONE";
        case TimeSpeeds::TWO: return "TWO";
        case TimeSpeeds::THREE: return "THREE";
        case TimeSpeeds::FOUR: return "FOUR";
        case TimeSpeeds::FIVE: return "FIVE";
        case TimeSpeeds::MANAGEMENT: return "MANAGEMENT";
    }
    return "?";
}

void TimeController::EnsureTable() {
    // The table is filled once, so a changed managementSpeed takes effect only after Reset clears
    // the flag.
    if (tableRead_) return;
    tableRead_ = true;
    timeSpeedValues_ = {
        {TimeSpeeds::PAUSE, 0.0f}, {TimeSpeeds::ONE, 1.0f},   {TimeSpeeds::TWO, 5.0f},
        {TimeSpeeds::THREE, 10.0f}, {TimeSpeeds::FOUR, 20.0f}, {TimeSpeeds::FIVE, 300.0f},
        {TimeSpeeds::MANAGEMENT, DevSection<GameConfig>().managementSpeed},
    };
}

float TimeController::Multiplier(TimeSpeeds speed) {
    EnsureTable();
    auto it = timeSpeedValues_.find(speed);
    // A speed missing from the table counts as 0, which makes game time stand still.
    return it == timeSpeedValues_.end() ? 0.0f : it->second;
}

TimeController::TimeSpeedProxy& TimeController::Proxy() {
    static TimeSpeedProxy proxy;
    return proxy;
}

float TimeController::TimeSpeed() { return Proxy().TimeSpeed; }
TimeController::TimeSpeeds TimeController::CurrentTimeSpeed() { return Proxy().CurrentTimeSpeed; }
namespace {
float gSplitSpeed = 0;
// Game seconds left over from the last split frame, less than one step.
double gSplitCarry = 0;
}  // namespace

float GameStep::SplitSpeed() { return gSplitSpeed; }

void GameStep::Reset() {
    gSplitSpeed = 0;
    gSplitCarry = 0;
}

int GameStep::SplitFrame(double unscaledDelta) {
    const float speed = TimeController::TimeSpeed();
    // A pause gives 0 here and so takes the whole-frame path below, as does a frame of exactly one
    // step.
    const double game = unscaledDelta * engine::Time::timeScale() * speed;
    // Management's deployment speed moves units to their posts between duties,
    // where no outcome is decided: its frames stay whole, so the menus, the
    // loading screen and the management camera keep one frame per presented frame.
    if (TimeController::CurrentTimeSpeed() == TimeController::TimeSpeeds::MANAGEMENT || !(game > kGameStep)) {
        // Back to whole frames: a carried part of a step (under kGameStep) is dropped.
        Reset();
        return 1;
    }
    // At speed 300 and time scale 1, a frame of 0.016 s is 4.8 game seconds: 4 sub-frames,
    // carrying 0.8. The next such frame totals 5.6, giving 5 sub-frames and carrying 0.6.
    double total = gSplitCarry + game;
    int parts = static_cast<int>(std::floor(total / kGameStep));
    if (parts > kMaxSubframes) {
        parts = kMaxSubframes;
        // Cutting total as well makes the carry 0. A 0.2 s frame at speed 300 is 60 game seconds:
        // 40 are stepped and the other 20 are not made up later.
        total = parts * static_cast<double>(kGameStep);
    }
    gSplitCarry = total - parts * static_cast<double>(kGameStep);
    gSplitSpeed = speed;
    return std::max(parts, 1);
}

float TimeController::GameTimeDelta() {
    const float speed = Proxy().TimeSpeed;
    // A speed changed within a split frame steps the rest of it as it is.
    if (gSplitSpeed > 0 && speed == gSplitSpeed) return GameStep::kGameStep;
    // Pausing inside a split frame makes the speed differ from the split speed, so the remaining
    // sub-frames advance by 0.
    return engine::Time::deltaTime() * speed;
}

float TimeController::DutyTimeLeft() {
    const float left = dutyTime_ - timeSinceDutyStart_;
    return left > 0.0f ? left : 0.0f;
}

bool TimeController::IsInMidDuty() {
    // Avoids dividing by zero before a duty length is set. Both bounds are exclusive: a 1000 s
    // duty is in its middle after 250 s and before 750 s.
    if (!(dutyTime_ > 0.0f)) return false;
    const float part = timeSinceDutyStart_ / dutyTime_;
    return part > 0.25f && part < 0.75f;
}

void TimeController::TimeSpeedProxy::TrySetTimeSpeed(TimeSpeeds speed) {
    // ONE is let through during a call, since SetCallSpeed itself asks for it.
    if (GameManager::instance() && speed != TimeSpeeds::ONE && DutyServices::Calls().HasCurrentConversation()) {
        engine::Log::Info("CAN'T CHANGE TIME SPEED DURING A CALL");
        return;
    }
    if (DutyServices::ManagementScreens().IsViewOnly()) {
        engine::Log::Info("cant change time speed on management viewonly mode");
        return;
    }
    // Compares multipliers, not speeds. If managementSpeed were 20, asking for MANAGEMENT while
    // FOUR is in force would change nothing, and CurrentTimeSpeed would stay FOUR.
    if (TimeSpeed == Multiplier(speed)) return;
    SetTimeSpeed(speed);
}

void TimeController::TimeSpeedProxy::SetTimeSpeed(TimeSpeeds speed) {
    // Must be saved before CurrentTimeSpeed is overwritten, as unpausing returns to it. Going from
    // THREE to PAUSE stores THREE in both fields, and the next unpause asks for THREE.
    lastTimeSpeed_ = CurrentTimeSpeed;
    if (CurrentTimeSpeed != TimeSpeeds::PAUSE) lastTimeSpeedNoPause_ = CurrentTimeSpeed;
    CurrentTimeSpeed = speed;
    if (speed != TimeSpeeds::PAUSE) lastTimeSpeedNoPause_ = speed;
    TimeSpeed = Multiplier(speed);
    // Listeners still see the paused flag of the state before the change.
    if (TimeSpeedChanged.HasListeners()) TimeSpeedChanged.Invoke(speed);
    paused_ = speed == TimeSpeeds::PAUSE;
    engine::Log::Info(fmt::format("Time speed set to {}", Name(speed)));
    // Comes after paused_ is updated, because the icon is chosen from that flag.
    UpdateUIChangeSpped();
}

void TimeController::SetTimeSpeed1() { Proxy().TrySetTimeSpeed(TimeSpeeds::ONE); }
void TimeController::SetTimeSpeed2() { Proxy().TrySetTimeSpeed(TimeSpeeds::TWO); }
void TimeController::SetTimeSpeed3() { Proxy().TrySetTimeSpeed(TimeSpeeds::THREE); }
void TimeController::SetTimeSpeed4() { Proxy().TrySetTimeSpeed(TimeSpeeds::FOUR); }
void TimeController::SetTimeSpeed5() { Proxy().TrySetTimeSpeed(TimeSpeeds::FIVE); }
void TimeController::SetDeploymentTimeSpeed() { Proxy().TrySetTimeSpeed(TimeSpeeds::MANAGEMENT); }
void TimeController::PauseGame() { Proxy().TrySetTimeSpeed(TimeSpeeds::PAUSE); }
void TimeController::UnPauseGame() {
    // Without this check, unpausing a running game would switch it to its previous speed.
    if (Proxy().CurrentTimeSpeed == TimeSpeeds::PAUSE) SetLastTimeSpeed();
}
// Each change stores the speed it leaves, so repeated calls swap between two speeds: after TWO
// then FOUR, they give TWO, then FOUR again.
void TimeController::SetLastTimeSpeed() { Proxy().TrySetTimeSpeed(lastTimeSpeed_); }
void TimeController::SetCallSpeed() { Proxy().TrySetTimeSpeed(TimeSpeeds::ONE); }
void TimeController::SetPreCallSpeed() { Proxy().TrySetTimeSpeed(preCallSpeed_); }
void TimeController::StopGame() { Proxy().SetTimeSpeed(TimeSpeeds::PAUSE); }
// StopGame on a game already paused stores PAUSE as the last speed, so this leaves it paused.
void TimeController::UnStopGame() { Proxy().SetTimeSpeed(lastTimeSpeed_); }

void TimeController::TogglePause() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // The difficulty setting blocks only this toggle; PauseGame called directly does not look at
    // it. With no level data there is no difficulty to look up, and the toggle goes ahead after a
    // warning.
    if (game && DevSection<GameConfig>().dificultyConfig.GetDificulty(game->dificulty).noActivePause) {
        UpdateUIChangeSpped();
        return;
    }
    if (!game) engine::Log::Warning("levelData == null");
    if (paused_) UnPauseGame();
    else PauseGame();
    // Needed when the request was refused, as SetTimeSpeed, which refreshes the icon on success,
    // was then not reached.
    UpdateUIChangeSpped();
}

void TimeController::UpdateUIChangeSpped() {
    using Icon = IDutyScreens::SpeedIcon;
    // Stays in place for FOUR, FIVE and MANAGEMENT, which share one icon.
    Icon icon = Icon::SPEED4;
    if (paused_) icon = Icon::PAUSE;
    else if (lastTimeSpeedNoPause_ == TimeSpeeds::ONE) icon = Icon::SPEED1;
    else if (lastTimeSpeedNoPause_ == TimeSpeeds::TWO) icon = Icon::SPEED2;
    else if (lastTimeSpeedNoPause_ == TimeSpeeds::THREE) icon = Icon::SPEED3;
    DutyServices::Screens().ShowSpeedIcon(icon);
}

void TimeController::VerifyHandlers(IVerifyEventHandlers& verifier) {
    verifier.VerifyUnhooked(TimeSpeedChanged.SubscriberCount(), "TimeSpeedChanged");
}

IGameplayClock& TimeController::GameplayClock() {
    static ClockForWaits clock;
    return clock;
}

void TimeController::Reset() {
    tableRead_ = false;
    timeSpeedValues_.clear();
    // Assigns into the existing object, so references obtained from Proxy() stay valid across a
    // reset.
    Proxy() = TimeSpeedProxy{};
    lastTimeSpeed_ = TimeSpeeds::PAUSE;
    lastTimeSpeedNoPause_ = TimeSpeeds::PAUSE;
    paused_ = false;
    timeSinceDutyStart_ = 0;
    dutyTime_ = 0;
    GameStep::Reset();
    // Drops the listeners too, so they have to subscribe again after a reset.
    TimeSpeedChanged.Clear();
}
