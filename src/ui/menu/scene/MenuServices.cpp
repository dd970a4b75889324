/*
 * Defines the seams behind the menu's service accessors and passes its platform queries on to the
 * engine.
 */
#include "ui/menu/scene/MenuServices.h"

#include "engine/core/SystemInfo.h"
#include "engine/log/Log.h"

Seam<IMenuSounds> MenuServices::sounds{"MenuServices::sounds"};
Seam<IMenuGlobe> MenuServices::globe{"MenuServices::globe"};
Seam<IMenuRoomCamera> MenuServices::roomCamera{"MenuServices::roomCamera"};
Seam<IMenuCredits> MenuServices::credits{"MenuServices::credits"};
Seam<IMenuLauncher> MenuServices::launcher{"MenuServices::launcher"};
Seam<IMenuAnalytics> MenuServices::analytics{"MenuServices::analytics"};
Seam<IDeviceLocation> MenuServices::location{"MenuServices::location"};

int MenuServices::SystemMemoryMb() { return engine::SystemInfo::systemMemorySize(); }

bool MenuServices::IsWebAddress(const std::string& url) { return engine::SystemInfo::IsWebAddress(url); }

// Answers false for a refused address, after a warning that names it; otherwise the result is
// whatever OpenURL answers. privacyPolicyUrl is a writable static, so it is checked on each call
// and not just once.
bool MenuServices::OpenPrivacyPolicy() {
    // Only a web page goes to the system browser, never a file or a program.
    if (!IsWebAddress(privacyPolicyUrl)) {
        engine::Log::Warning("Privacy policy address is not a web address: " + privacyPolicyUrl);
        return false;
    }
    return engine::SystemInfo::OpenURL(privacyPolicyUrl);
}
