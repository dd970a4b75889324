#pragma once
// The game clock: the chosen time speed and its multiplier, the duty length and
// the game time since the duty started. Every gameplay timer advances by
// GameTimeDelta (the engine's frame time times the speed), so pausing and
// speeding up reach them all; loading budgets stay on real time.
//
// Speed requests go through the refusal rules (during a call only ONE, none in
// view-only mode, nothing for the multiplier already in force); only view-only
// mode and the escape menu stop and restart the clock without them
// (StopGame / UnStopGame). Process-wide, main thread only.
#include <cstdint>
#include <map>

#include "model/game/LevelDataExtensions.h"

class IGameplayClock;
class IVerifyEventHandlers;

class TimeController {
public:
    enum class TimeSpeeds : int32_t { PAUSE = 0, ONE = 1, TWO = 2, THREE = 3, FOUR = 4, FIVE = 5, MANAGEMENT = 6 };

    // The current speed and multiplier, and the two ways of changing them.
    class TimeSpeedProxy {
    public:
        float TimeSpeed = 0;
        TimeSpeeds CurrentTimeSpeed = TimeSpeeds::PAUSE;
        // Through the refusal rules.
        void TrySetTimeSpeed(TimeSpeeds speed);
        // Without checks.
        void SetTimeSpeed(TimeSpeeds speed);
    };

    static const char* Name(TimeSpeeds speed);

    // --- read-only values
    static float TimeSpeed();
    static TimeSpeeds CurrentTimeSpeed();
    static float GameTimeDelta();
    static float DutyTimeLeft();
    static bool IsInMidDuty();
    static bool Paused() { return paused_; }
    static float TimeSinceDutyStart() { return timeSinceDutyStart_; }
    static float DutyTime() { return dutyTime_; }
    static TimeSpeeds LastTimeSpeed() { return lastTimeSpeed_; }
    static TimeSpeeds LastTimeSpeedNoPause() { return lastTimeSpeedNoPause_; }
    static float Multiplier(TimeSpeeds speed);

    static void SetDutyTime(float seconds) { dutyTime_ = seconds; }
    static void SetTimeSinceDutyStart(float seconds) { timeSinceDutyStart_ = seconds; }
    // The duty controller's once-per-frame step during a duty.
    static void AddTimeSinceDutyStart(float seconds) { timeSinceDutyStart_ += seconds; }

    // --- speed requests
    static void SetTimeSpeed1();
    static void SetTimeSpeed2();
    static void SetTimeSpeed3();
    static void SetTimeSpeed4();
    static void SetTimeSpeed5();
    static void SetDeploymentTimeSpeed();
    static void PauseGame();
    static void UnPauseGame();
    static void SetLastTimeSpeed();
    static void TogglePause();
    static void SetCallSpeed();
    static void SetPreCallSpeed();
    // Forced: no refusal rules.
    static void StopGame();
    static void UnStopGame();
    static void UpdateUIChangeSpped();
    static void VerifyHandlers(IVerifyEventHandlers& verifier);

    static TimeSpeedProxy& Proxy();
    static ChangeEvent<TimeSpeeds> TimeSpeedChanged;

    // The clock as the game-time waits see it (GameTimeDelta, and whether the
    // duty controller is in a duty).
    static IGameplayClock& GameplayClock();

    // Back to the state of a fresh process; the multiplier table is read from
    // the configuration again on next use.
    static void Reset();

private:
    static void EnsureTable();

    static inline std::map<TimeSpeeds, float> timeSpeedValues_;
    static inline bool tableRead_ = false;
    static inline TimeSpeeds lastTimeSpeed_ = TimeSpeeds::PAUSE;
    static inline const TimeSpeeds preCallSpeed_ = TimeSpeeds::ONE;
    static inline TimeSpeeds lastTimeSpeedNoPause_ = TimeSpeeds::PAUSE;
    static inline bool paused_ = false;
    static inline float timeSinceDutyStart_ = 0;
    static inline float dutyTime_ = 0;
};
