#pragma once
// Shakes the player's view: the main camera jitters on the map plane for a
// while with a strength that follows one of four envelopes, and the device
// vibrates. The mouse-wheel zoom is off while a shake runs.
#include <functional>
#include <map>

#include "app/config/events/EventConfig.h"
#include "engine/core/Routine.h"
#include "engine/core/Seam.h"

class ScreenShake {
public:
    // The amplitude of each mode from (strength, progress in [0, 1)).
    using Envelope = std::function<float(float strength, float progress)>;
    static const std::map<ScreenShakeMode, Envelope>& strengthModifierDictionary();
    // The mode's amplitude; 0 for a value outside the enumeration.
    static float Amplitude(ScreenShakeMode mode, float strength, float progress);

    // Starts ShakeRoutine on the shared routine runner.
    static void Shake(float strength, float duration, ScreenShakeMode mode);
    // One shake over `duration` seconds of engine frame time (a paused game
    // still shakes). Overlapping shakes share the camera's rest position, and
    // the last one to end puts the camera back there; a shake stopped early
    // still restores the camera and the wheel zoom.
    static engine::Routine ShakeRoutine(float strength, float duration, ScreenShakeMode mode);

    // Uniform draws in [-1, 1] (tests replace it).
    static SeamFn<float()> random;
};
