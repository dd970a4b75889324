#pragma once
// Display settings: the settings-changed event with its developer check, and
// the stub that applies graphics options.
#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/core/Seam.h"

class DisplaySettings {
public:
    // Raised by nothing in the game; subscribers are checked after scene changes.
    static engine::Event<> SettingsChanged;

    // The developer check of leftover subscriptions (filled by the developer
    // tools): given the event, its name and the one allowed subscriber type.
    static SeamFn<void(const engine::Event<>&, std::string_view eventName, std::string_view allowedType)>
        verifyUnhooked;

    // Applying graphics options is not supported: logs the error "ApplySettings".
    template <class Options>
    static void ApplySettings(const Options&) {
        engine::Log::Error("ApplySettings");
    }

    // Hands the subscribers of SettingsChanged, when there are any, to the
    // check, which reports all but blur effects.
    static void VerifyHandlers();
};

// Chromebook detection, used to switch to mouse-style behaviour. Set by the
// developer configuration's chromeBookTesting; otherwise asked of the device
// once and cached (no device here is one: only Android builds can ask).
class ChromeBook {
public:
    // The developer configuration's chromeBookTesting flag (filled by the
    // composition root).
    static SeamFn<bool()> chromeBookTesting;
    static bool IsChromeBook();
    // Forgets the cached device answer (tests).
    static void ResetCache();
};

// Shows its object only on a Chromebook.
class ChromeBookObject : public engine::Component {
public:
    void Awake() override;
};

// Device vibration; only Android devices vibrate, elsewhere the calls do nothing.
class Vibration {
public:
    static void Vibrate(long long milliseconds);
    static void Cancel();
    static bool isAndroid();
};
