#pragma once
// The game clock's fixed step. A frame whose game time (real step times the
// time speed) exceeds kGameStep is split into engine sub-frames of exactly
// kGameStep game seconds each, the remainder carried to the next frame; so a
// duty at a high speed steps its game through the same sequence as a duty at
// speed 1 whose frames are kGameStep long: timers, coins and movement see
// equal steps at every speed. TimeController::GameTimeDelta gives the step.
namespace GameStep {

inline constexpr float kGameStep = 1.0f;
// Sub-frames of one presented frame at most: the game time of a longer frame
// (a hitch) beyond them is dropped; the game then runs slower than its speed
// rather than falling further behind each frame.
inline constexpr int kMaxSubframes = 40;

// The engine's frame splitter, installed by the model's wiring: how many
// sub-frames a frame of `unscaledDelta` real seconds takes at the current speed.
int SplitFrame(double unscaledDelta);
// Whether the current frame is split, and for which speed (0: not split).
float SplitSpeed();
// Back to whole frames, nothing carried (TimeController::Reset calls it).
void Reset();

}  // namespace GameStep
