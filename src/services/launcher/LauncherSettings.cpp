/*
 * Builds LauncherSettings from downloaded text, a file or the packaged copy, and keeps a small
 * preference file in the user folder. LoadJson and Packaged differ only in where the text comes
 * from: both end in FromJson, which throws on an unusable document but passes over single values
 * of the wrong type. The preference is handled more leniently, since an unreadable file logs a
 * warning and counts as 0.
 */
#include "services/launcher/LauncherSettings.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Json.h"

namespace Hollowmere {

namespace {

constexpr const char* kPreferencesFile = "Config/launcherPreferences.json";
constexpr const char* kNeverShowAgainKey = "neverShowAgain";

// A value of another type is treated like an absent key: a publisherName of 5 yields the fallback
// instead of an exception.
std::string Text(const nlohmann::json& doc, const char* key, const std::string& fallback) {
    auto it = doc.find(key);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::string ReadBounded(const std::string& path, std::size_t limit) {
    std::error_code ec;
    // The size is asked for before the file is opened, so an oversized file is refused without
    // being read into memory. A file of exactly the limit passes.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) throw std::runtime_error("cannot read " + path + ": " + ec.message());
    if (size > limit) throw std::runtime_error(path + " is too large");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The id becomes part of a file name and of a picture's address, so dots and slashes are refused:
// "480_a" passes, "../x" does not. The cast is needed because isalnum is undefined for negative
// char values.
bool LauncherSettings::IsSafeAppId(const std::string& id) {
    if (id.empty() || id.size() > 32) return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

LauncherSettings LauncherSettings::FromJson(const std::string& text) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The JSON library's exceptions do not derive from std::runtime_error, so they are
        // converted to the type callers are promised.
        throw std::runtime_error(std::string("launcher settings are not JSON: ") + e.what());
    }
    if (!doc.is_object()) throw std::runtime_error("launcher settings are not a JSON object");
    LauncherSettings settings;
    settings.publisherName = Text(doc, "publisherName", settings.publisherName);
    settings.publisherWebsite = Text(doc, "publisherWebsite", settings.publisherWebsite);
    // Whole numbers count here too, so 3 is read as 3.0. The banner count below takes integers
    // only: 9.5 leaves its default in place.
    if (auto it = doc.find("timeToLoad"); it != doc.end() && it->is_number()) settings.timeToLoad = it->get<float>();
    if (auto it = doc.find("bannersToShow"); it != doc.end() && it->is_number_integer())
        settings.bannersToShow = it->get<int32_t>();
    if (auto it = doc.find("steamAppsIds"); it != doc.end() && it->is_array()) {
        for (const nlohmann::json& app : *it) {
            if (!app.is_object()) continue;
            // A missing id becomes an empty string, which the check below refuses, so each stored
            // entry has a usable id. Duplicates are kept.
            SteamAppsIds entry{Text(app, "id", ""), Text(app, "link", "")};
            if (!IsSafeAppId(entry.id)) {
                engine::Log::Warning("Launcher: app id '" + entry.id + "' refused");
                continue;
            }
            settings.steamAppsIds.push_back(std::move(entry));
        }
    }
    return settings;
}

LauncherSettings LauncherSettings::LoadJson(const std::string& path) {
    return FromJson(ReadBounded(path, kMaxSettingsBytes));
}

LauncherSettings LauncherSettings::Packaged() {
    // Appended in place: GCC 12 at -O3 warns falsely (-Warray-bounds) on the
    // chained operator+ of a temporary string once it inlines more of it.
    std::string path = LAUNCHER_DIR_NAME;
    path += '/';
    path += SETTINGS_FILE_NAME;
    auto text = engine::Resources::LoadText(path);
    if (!text) throw std::runtime_error("no packaged launcher settings");
    return FromJson(*text);
}

std::string LauncherDirectory() {
    return engine::Paths::InFolder(engine::Paths::UserDir(), LauncherSettings::LAUNCHER_DIR_NAME);
}

// Lies below the same user folder as LauncherDirectory. The downloader moves files between the two
// by rename, which cannot cross file systems.
std::string LauncherTempPath() {
    return engine::Paths::InFolder(engine::Paths::UserDir(), std::string("Cache/") + LauncherSettings::LAUNCHER_DIR_NAME);
}

int32_t NeverShowAgainPreference() {
    const std::string path = engine::Paths::InFolder(engine::Paths::UserDir(), kPreferencesFile);
    std::error_code ec;
    // No file yet is the normal state before the first store, so it gives 0 without a warning.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return 0;
    try {
        nlohmann::json doc = nlohmann::json::parse(ReadBounded(path, 4096));
        auto it = doc.find(kNeverShowAgainKey);
        // Only an integer counts; a stored true is a boolean in JSON and reads as 0.
        return it != doc.end() && it->is_number_integer() ? it->get<int32_t>() : 0;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Launcher preferences unreadable: ") + e.what());
        return 0;
    }
}

void StoreNeverShowAgainPreference(int32_t value) {
    const std::string path = engine::Paths::InFolder(engine::Paths::UserDir(), kPreferencesFile);
    if (path.empty()) return;
    std::error_code ec;
    // Opening a stream does not create folders, so the first store has to make the parent itself.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The whole file is replaced by this one pair, for example {"neverShowAgain":1}; another key
    // in it would be lost.
    out << nlohmann::json{{kNeverShowAgainKey, value}}.dump();
    if (!out) engine::Log::Warning("Cannot write " + path);
}

}  // namespace Hollowmere
