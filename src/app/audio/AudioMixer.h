#pragma once
// The process-wide volume state every sound player reads: main, ambient,
// background and dialogs, each 0 to 1, with one change event each. A setter
// that changes its value raises exactly its own event; an unchanged value
// raises nothing.
#include "engine/core/Event.h"

class AudioMixer {
public:
    static float main() { return State().main; }
    static float ambient() { return State().ambient; }
    static float background() { return State().background; }
    static float dialogs() { return State().dialogs; }

    static void SetMain(float value) { Set(State().main, value, MainVolumeChanged); }
    static void SetAmbient(float value) { Set(State().ambient, value, AmbientVolumeChanged); }
    static void SetBackground(float value) { Set(State().background, value, BackgroundVolumeChanged); }
    static void SetDialogs(float value) { Set(State().dialogs, value, DialogsVolumeChanged); }

    static inline engine::Event<> MainVolumeChanged;
    static inline engine::Event<> AmbientVolumeChanged;
    static inline engine::Event<> BackgroundVolumeChanged;
    static inline engine::Event<> DialogsVolumeChanged;

    // Back to the start values (tests).
    static void Reset() { State() = Volumes{}; }

private:
    struct Volumes {
        float main = 0.75f;
        float ambient = 1.0f;
        float background = 1.0f;
        float dialogs = 0.75f;
    };
    static Volumes& State() {
        static Volumes volumes;
        return volumes;
    }
    static void Set(float& slot, float value, engine::Event<>& changed) {
        value = value < 0 ? 0 : (value > 1 ? 1 : value);
        if (value == slot) return;
        slot = value;
        changed.Invoke();
    }
};
