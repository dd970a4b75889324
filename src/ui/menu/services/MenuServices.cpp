/*
 * Answers the menu's platform queries through the engine, and hands the privacy address to the
 * system browser only after a check of its scheme.
 */
#include "ui/menu/services/MenuServices.h"

#include "engine/core/SystemInfo.h"
#include "engine/log/Log.h"

int MenuServices::SystemMemoryMb() { return engine::SystemInfo::systemMemorySize(); }

bool MenuServices::IsWebAddress(const std::string& url) {
    auto starts = [&](const char* prefix) {
        const std::string p(prefix);
        if (url.size() <= p.size()) return false;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

bool MenuServices::OpenPrivacyPolicy() {
    // Only a web page goes to the system browser, never a file or a program.
    if (!IsWebAddress(privacyPolicyUrl)) {
        engine::Log::Warning("Privacy policy address is not a web address: " + privacyPolicyUrl);
        return false;
    }
    return engine::SystemInfo::OpenURL(privacyPolicyUrl);
}
