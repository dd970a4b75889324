#pragma once
// The cross-promotion screen's settings: the publisher and the apps it shows,
// read from "launcherSettings.json" (downloaded into the per-user launcher
// folder, else the packaged copy). Absent keys keep their defaults.
#include <cstdint>
#include <string>
#include <vector>

namespace Hollowmere {

struct SteamAppsIds {
    std::string id;    // the app's id in the PC game store
    std::string link;  // opened instead of the store page when not empty

    const std::string& ID() const { return id; }
    const std::string& Link() const { return link; }
};

class LauncherSettings {
public:
    static constexpr const char* SETTINGS_FILE_NAME = "launcherSettings";
    static constexpr const char* SETTINGS_FILE_FULLNAME = "launcherSettings.json";
    static constexpr const char* LAUNCHER_DIR_NAME = "Launcher";
    // Far beyond any settings document; a bigger answer is not one.
    static constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

    std::string publisherName;
    std::string publisherWebsite;
    float timeToLoad = 0;
    std::vector<SteamAppsIds> steamAppsIds;
    int32_t bannersToShow = 9;

    const std::string& PublisherName() const { return publisherName; }
    const std::string& PublisherWebsite() const { return publisherWebsite; }
    float TimeToLoad() const { return timeToLoad; }
    const std::vector<SteamAppsIds>& GetSteamAppsIds() const { return steamAppsIds; }
    int32_t BannersToShow() const { return bannersToShow; }

    // Throws std::runtime_error on text that is not a settings object. An app
    // whose id could leave the launcher folder as a file name (anything but
    // letters, digits, '-' and '_', at most 32) is dropped with a warning.
    static LauncherSettings FromJson(const std::string& text);
    // The whole file parsed; throws when it cannot be read or parsed.
    static LauncherSettings LoadJson(const std::string& path);
    // The packaged copy; throws when it is missing or broken.
    static LauncherSettings Packaged();

    static bool IsSafeAppId(const std::string& id);
};

// The per-user launcher folder (settings and "{id}.jpg" banners) and the
// download folder a run fills before it replaces the launcher folder's files.
std::string LauncherDirectory();
std::string LauncherTempPath();

// The stored "neverShowAgain" preference ("Config/launcherPreferences.json").
int32_t NeverShowAgainPreference();
void StoreNeverShowAgainPreference(int32_t value);

}  // namespace Hollowmere
