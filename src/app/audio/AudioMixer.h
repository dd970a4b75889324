#pragma once
// The process-wide volume state every sound player reads: main, ambient,
// background and dialogs, each 0 to 1, with one change event each. A setter
// that changes its value raises exactly its own event; an unchanged value
// raises nothing. The values start as the player configuration's audio
// options; the options window saves them back.
//
// Sound players subscribe at their creation and unsubscribe at their
// destruction, possibly from loading threads: subscribing replaces the
// event's handler list as a whole (an atomic swap of an immutable list), so
// it never races a raise. Raising and the values are main-thread only.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"

// One volume's change event of the mixer (no arguments).
class AudioVolumeChanged {
public:
    using Callback = std::function<void()>;
    AudioVolumeChanged() = default;
    AudioVolumeChanged(const AudioVolumeChanged&) = delete;
    AudioVolumeChanged& operator=(const AudioVolumeChanged&) = delete;

    [[nodiscard]] engine::Subscription Subscribe(Callback fn);
    // Calls the handlers of the list as it is now, in subscription order.
    void Invoke() const;
    std::size_t SubscriberCount() const;
    bool HasSubscribers() const { return SubscriberCount() > 0; }

private:
    struct Slot : engine::detail::EventSlot {
        Callback fn;
    };
    using List = std::vector<std::shared_ptr<Slot>>;
    std::atomic<std::shared_ptr<const List>> slots_{std::make_shared<const List>()};
    std::atomic<std::uint64_t> nextId_{1};
};


class AudioMixer {
public:
    // One volume's change event (no arguments).
    using VolumeChanged = AudioVolumeChanged;

    static float main() { return State().main; }
    static float ambient() { return State().ambient; }
    static float background() { return State().background; }
    static float dialogs() { return State().dialogs; }

    static void SetMain(float value) { Set(State().main, value, MainVolumeChanged); }
    static void SetAmbient(float value) { Set(State().ambient, value, AmbientVolumeChanged); }
    static void SetBackground(float value) { Set(State().background, value, BackgroundVolumeChanged); }
    static void SetDialogs(float value) { Set(State().dialogs, value, DialogsVolumeChanged); }

    static inline VolumeChanged MainVolumeChanged;
    static inline VolumeChanged AmbientVolumeChanged;
    static inline VolumeChanged BackgroundVolumeChanged;
    static inline VolumeChanged DialogsVolumeChanged;

    // Main, ambient, background and dialogs from the player configuration,
    // through the setters (so the volumes that change raise their events).
    static void LoadFromConfig();
    // The four volumes into the player configuration, which is then saved.
    static void SaveToConfig();

    // Back to the start values (tests).
    static void Reset() { State() = Volumes{}; }

private:
    struct Volumes {
        float main = 0.75f;
        float ambient = 1.0f;
        float background = 1.0f;
        float dialogs = 0.75f;
    };
    // Read from the player configuration on first use.
    static Volumes& State();
    static void Set(float& slot, float value, VolumeChanged& changed) {
        value = value < 0 ? 0 : (value > 1 ? 1 : value);
        if (value == slot) return;
        slot = value;
        if (changed.HasSubscribers()) changed.Invoke();
    }
};
