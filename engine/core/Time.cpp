#include "engine/core/Time.h"

#include "engine/core/FrameSplit.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;

struct TimeState {
    double delta = 0, unscaledDelta = 0;
    double time = 0, unscaledTime = 0, realtime = 0;
    long frameCount = 0;
    int subframes = 1, subframe = 0;
    double subframeDelta = 0;
    float timeScale = 1;
    float fixedStep = 0;
    Clock::time_point start = Clock::now();
    Clock::time_point lastFrame = start;
};

TimeState& S() {
    static TimeState s;
    return s;
}

double WallSeconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}
}  // namespace

float Time::deltaTime() { return static_cast<float>(S().delta); }
float Time::unscaledDeltaTime() { return static_cast<float>(S().unscaledDelta); }
float Time::time() { return static_cast<float>(S().time); }
double Time::timeAsDouble() { return S().time; }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
double Time::unscaledTimeAsDouble() { return S().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() {
    const TimeState& s = S();
    return s.fixedStep > 0 ? s.realtime : WallSeconds(s.start, Clock::now());
}
long Time::frameCount() { return S().frameCount; }

namespace {
int gTargetFrameRate = -1;
FrameSplit::Splitter gSplitter = nullptr;
}  // namespace
void FrameSplit::SetSplitter(Splitter splitter) { gSplitter = splitter; }
FrameSplit::Splitter FrameSplit::splitter() { return gSplitter; }
bool FrameSplit::SubframesPending() { return S().subframe + 1 < S().subframes; }
int FrameSplit::SubframeCount() { return S().subframes; }
int FrameSplit::SubframeIndex() { return S().subframe; }
int Time::targetFrameRate() { return gTargetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { gTargetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1; }
float Time::timeScale() { return S().timeScale; }
void Time::SetTimeScale(float scale) { S().timeScale = std::max(0.0f, scale); }
float Time::fixedStep() { return S().fixedStep; }
bool Time::IsFixedStep() { return S().fixedStep > 0; }

void Time::SetFixedStep(float dt) {
    TimeState& s = S();
    // A fixed step set before the first frame (a headless or scripted run)
    // starts real time at 0, so it is the steps alone, the same on every run:
    // the wall-clock instant of the switch would move the rounding of every
    // single-precision reading, and a real-time threshold crossed one frame
    // sooner or later. A later switch keeps real time continuous.
    if (dt > 0 && s.fixedStep <= 0) s.realtime = s.frameCount > 0 ? WallSeconds(s.start, Clock::now()) : 0;
    if (dt <= 0 && s.fixedStep > 0) s.start = Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.realtime));
    s.fixedStep = dt > 0 ? dt : 0;
    s.lastFrame = Clock::now();
}

void Time::AdvanceFrame() {
    TimeState& s = S();
    if (s.subframe + 1 < s.subframes) {
        // The next part of a split frame: the wall clock is not read again.
        ++s.subframe;
        s.unscaledDelta = s.subframeDelta;
        if (s.fixedStep > 0) s.realtime += s.subframeDelta;
    } else {
        Clock::time_point now = Clock::now();
        double step = s.fixedStep > 0 ? s.fixedStep : WallSeconds(s.lastFrame, now);
        s.lastFrame = now;
        const int parts = gSplitter ? std::max(1, gSplitter(step)) : 1;
        s.subframes = parts;
        s.subframe = 0;
        s.subframeDelta = step / parts;
        s.unscaledDelta = s.subframeDelta;
        if (s.fixedStep > 0) s.realtime += s.subframeDelta;
        else s.realtime = WallSeconds(s.start, now);
    }
    s.delta = s.unscaledDelta * s.timeScale;
    s.time += s.delta;
    s.unscaledTime += s.unscaledDelta;
    ++s.frameCount;
}

void Time::Reset() {
    float step = S().fixedStep;
    // The splitter belongs to whoever installed it, as the fixed step does.
    S() = TimeState{};
    S().fixedStep = step;
}

}  // namespace engine
