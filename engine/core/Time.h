#pragma once
// The engine clock. Engine::Frame advances it once at the start of every frame.
// In fixed-step mode (headless runs, tests) every frame advances by exactly the
// step, real time included, so runs repeat exactly. The game's own clock is a
// separate thing built on top of this one.
namespace engine {

class Time {
public:
    // Seconds of the current frame, scaled by timeScale.
    static float deltaTime();
    static float unscaledDeltaTime();
    // Scaled seconds since the engine was reset, at the start of this frame.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    // Wall-clock seconds since the engine was reset; in fixed-step mode the
    // steps, counted from 0 when the step was set before the first frame.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    // Frames begun since the reset: 0 before the first frame, 1 during it.
    static long frameCount();

    static float timeScale();
    // Negative values are treated as 0 (a paused engine clock).
    static void SetTimeScale(float scale);

    // dt > 0: fixed-step mode; dt <= 0: back to the wall clock.
    static void SetFixedStep(float dt);
    static float fixedStep();
    static bool IsFixedStep();

    // The frame rate the windowed loop keeps to; -1 (the start) for none,
    // when the loop only keeps to about 120 frames a second. Headless runs
    // step at their fixed step whatever it says.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Called by Engine::Frame and Engine::Reset.
    static void AdvanceFrame();
    static void Reset();
};

}  // namespace engine
