/*
 * Reads the per-user service settings into plain fields. Load checks the file and its size,
 * FromJson parses the text, and Address vets each address. Whatever fails a check keeps its
 * default, so callers have no parse error to handle.
 */
#include "services/config/ServicesConfig.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Json.h"

namespace {

constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

std::string Address(const nlohmann::json& doc, const char* key) {
    auto it = doc.find(key);
    // A missing key or a value of another type is passed over without a warning.
    if (it == doc.end() || !it->is_string()) return {};
    std::string value = it->get<std::string>();
    if (value.empty()) return {};
    if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
        engine::Log::Warning(std::string("servicesConfig: ") + key + " is not an http address; left off");
        return {};
    }
    return value;
}

}  // namespace

ServicesConfig ServicesConfig::FromJson(const std::string& text) {
    ServicesConfig config;
    // With exceptions turned off, broken text gives a discarded value, which the object check
    // below catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        engine::Log::Warning("servicesConfig: not a JSON object; services stay off");
        return config;
    }
    config.analyticsAddress = Address(doc, "analyticsAddress");
    config.errorReportAddress = Address(doc, "errorReportAddress");
    config.launcherSettingsAddress = Address(doc, "launcherSettingsAddress");
    config.launcherPicturesAddress = Address(doc, "launcherPicturesAddress");
    config.launcherStorePageAddress = Address(doc, "launcherStorePageAddress");
    config.lastDutyStorePageAddress = Address(doc, "lastDutyStorePageAddress");
    // Only a JSON boolean counts; the string "true" leaves the switch off.
    if (auto it = doc.find("achievementsDryRun"); it != doc.end() && it->is_boolean())
        config.achievementsDryRun = it->get<bool>();
    return config;
}

ServicesConfig ServicesConfig::Load() {
    std::string path = engine::Paths::InFolder(engine::Paths::UserDir(), FILE_NAME);
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return {};
    // 65536 bytes still pass, 65537 do not. A size that cannot be read sets ec and is refused with
    // the same warning.
    if (std::filesystem::file_size(path, ec) > kMaxFileBytes || ec) {
        engine::Log::Warning("servicesConfig: file too large; services stay off");
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return FromJson(text.str());
}
