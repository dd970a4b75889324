/*
 * Defines the settings event and the hooks that other code fills, and answers whether the game
 * should behave as on a Chromebook. ChromeBookObject applies that answer to its own object when it
 * awakes.
 */
#include "foundation/ui/DisplaySettings.h"

#include <optional>

#include "engine/core/GameObject.h"

engine::Event<> DisplaySettings::SettingsChanged;
SeamFn<void(const engine::Event<>&, std::string_view, std::string_view)> DisplaySettings::verifyUnhooked{"DisplaySettings::verifyUnhooked"};
SeamFn<bool()> ChromeBook::chromeBookTesting{"ChromeBook::chromeBookTesting"};

namespace {
std::optional<bool> isChromeBookCache;

// The builds of this game run on desktop systems, which are never Chromebooks.
bool AskDevice() { return false; }
}  // namespace

void DisplaySettings::VerifyHandlers() {
    if (SettingsChanged.SubscriberCount() > 0 && verifyUnhooked) verifyUnhooked(SettingsChanged, "SettingsChanged", "Blur");
}

bool ChromeBook::IsChromeBook() {
    // Asked on every call, ahead of the cache and never stored in it, so switching the flag takes
    // effect at once.
    if (chromeBookTesting && chromeBookTesting()) return true;
    if (!isChromeBookCache) {
        try {
            isChromeBookCache = AskDevice();
        } catch (...) {
            isChromeBookCache = false;
        }
    }
    return *isChromeBookCache;
}

void ChromeBook::ResetCache() { isChromeBookCache.reset(); }

// Decided once, on waking; a later change of the flag does not update the object.
void ChromeBookObject::Awake() { gameObject()->SetActive(ChromeBook::IsChromeBook()); }

void Vibration::Vibrate(long long) {}
void Vibration::Cancel() {}
bool Vibration::isAndroid() {
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}
