#pragma once
// Where the platform services send to: "Config/servicesConfig.json" in the
// per-user folder. Both addresses are empty unless the player or a test names
// one, so nothing leaves the machine by default.
//   { "analyticsAddress": "http://host:port/path", "errorReportAddress": "http://...",
//     "launcherSettingsAddress": "http://...", "launcherPicturesAddress": "http://.../steamID/header.jpg",
//     "launcherStorePageAddress": "https://.../app/", "lastDutyStorePageAddress": "https://...",
//     "achievementsDryRun": false }
#include <string>

struct ServicesConfig {
    static constexpr const char* FILE_NAME = "Config/servicesConfig.json";

    std::string analyticsAddress;
    std::string errorReportAddress;
    // The cross-promotion screen's settings document, the store's header
    // picture of an app ("steamID" stands for its id) and the store page
    // prefix a banner without a link opens.
    std::string launcherSettingsAddress;
    std::string launcherPicturesAddress;
    std::string launcherStorePageAddress;
    // The promoted game's store page the campaign's closing screen opens.
    std::string lastDutyStorePageAddress;
    // The achievements only logged, not kept (the developer configuration's
    // switch of the same name is never read from its document).
    bool achievementsDryRun = false;

    // The per-user file; a missing one is the defaults, a broken one or an
    // address that is not "http://" or "https://" is logged and left empty.
    static ServicesConfig Load();
    static ServicesConfig FromJson(const std::string& text);
};
