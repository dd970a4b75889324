/*
 * Keeps the handlers for volume changes and the mixer's volumes, and carries the volumes to and
 * from the player configuration. The handler list is never altered in place: Subscribe swaps in a
 * new list atomically, while Invoke and SubscriberCount work on the one they loaded.
 */
#include "app/audio/AudioMixer.h"

#include "app/config/Config.h"

engine::Subscription AudioVolumeChanged::Subscribe(Callback fn) {
    auto slot = std::make_shared<Slot>();
    slot->fn = std::move(fn);
    // An empty handler is marked as not connected, so that the checks for live slots pass over it.
    if (!slot->fn) slot->connected = false;
    slot->id = nextId_.fetch_add(1);
    // Copy, sweep the gone handlers, add, and swap the list in whole; a
    // subscriber racing us makes the swap fail and we start over from its list.
    std::shared_ptr<const List> current = slots_.load();
    for (;;) {
        auto next = std::make_shared<List>();
        next->reserve(current->size() + 1);
        for (const auto& s : *current)
            if (s->Live()) next->push_back(s);
        next->push_back(slot);
        std::shared_ptr<const List> replacement = std::move(next);
        // The weak exchange may also fail without a rival; the loop then simply builds the list
        // again.
        if (slots_.compare_exchange_weak(current, replacement)) break;
    }
    return engine::Subscription(slot);
}

void AudioVolumeChanged::Invoke() const {
    // Holding the loaded list keeps its slots alive during the calls. A handler may subscribe
    // another one meanwhile; that one is first called by the next Invoke.
    const std::shared_ptr<const List> list = slots_.load();
    for (const auto& s : *list)
        if (s->Live()) s->fn();
}

std::size_t AudioVolumeChanged::SubscriberCount() const {
    const std::shared_ptr<const List> list = slots_.load();
    std::size_t n = 0;
    for (const auto& s : *list) n += s->Live() ? 1 : 0;
    return n;
}

AudioMixer::Volumes& AudioMixer::State() {
    // Filled once, on first use, from the configuration as it is then. Values are limited to 0 to
    // 1, so 1.4 becomes 1 and -0.2 becomes 0.
    static Volumes volumes = [] {
        const AudioOptions& audio = Config::instance().playerConfig.options.audio;
        Volumes v;
        auto clamp = [](float x) { return x < 0 ? 0.0f : (x > 1 ? 1.0f : x); };
        v.main = clamp(audio.main);
        v.ambient = clamp(audio.ambient);
        v.background = clamp(audio.background);
        v.dialogs = clamp(audio.dialogs);
        return v;
    }();
    return volumes;
}

void AudioMixer::LoadFromConfig() {
    // The options are copied, so a SaveToConfig made while the setters run cannot change the
    // values still to be applied.
    const AudioOptions audio = Config::instance().playerConfig.options.audio;
    SetMain(audio.main);
    SetAmbient(audio.ambient);
    SetBackground(audio.background);
    SetDialogs(audio.dialogs);
}

void AudioMixer::SaveToConfig() {
    Config& config = Config::instance();
    AudioOptions& audio = config.playerConfig.options.audio;
    audio.main = main();
    audio.ambient = ambient();
    audio.background = background();
    audio.dialogs = dialogs();
    config.SavePlayerConfig();
}
