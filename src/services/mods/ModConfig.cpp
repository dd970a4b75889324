/*
 * Turns a mod's settings into JSON and back, and maps the kinds of content to their names. Name is
 * the single table of spellings: ToJson writes them and ModTypeFromFolder compares folders with
 * them. Reading reports a bad document by throwing, while saving logs and returns false.
 */
#include "services/mods/ModConfig.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/log/Log.h"
#include "foundation/serialization/Json.h"

const char* Name(ModType type) {
    switch (type) {
        case ModType::LANGUAGES: return "LANGUAGES";
        case ModType::POPULARITIES: return "POPULARITIES";
        case ModType::VEHICLES: return "VEHICLES";
        case ModType::INCIDENTS: return "INCIDENTS";
        case ModType::FACES: return "FACES";
        case ModType::HATS: return "HATS";
        case ModType::CALLS: return "CALLS";
        case ModType::SCENARIOS: return "SCENARIOS";
        case ModType::MAPS: return "MAPS";
    }
    return "";
}

// Compares in upper case, so "Vehicles" becomes "VEHICLES" and gives ModType::VEHICLES. A kind
// missing from kAllModTypes would never be found here, even with a name of its own.
std::optional<ModType> ModTypeFromFolder(const std::string& folderName) {
    std::string upper = folderName;
    // The unsigned char parameter matters: toupper is undefined for the negative values a plain
    // char can hold in a non-ASCII name.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    for (ModType type : kAllModTypes)
        if (upper == Name(type)) return type;
    return std::nullopt;
}

std::string ModConfig::ToJson() const {
    nlohmann::ordered_json types = nlohmann::ordered_json::array();
    for (ModType t : modTypes) types.push_back(Name(t));
    nlohmann::ordered_json doc = {{"title", title},       {"desc", desc},
                                  {"language", language}, {"visibility", visibility},
                                  {"itemId", nullptr},    {"modTypes", types},
                                  {"order", order}};
    if (itemId) doc["itemId"] = *itemId;
    // Bytes that are not valid UTF-8 are replaced; by default dump would throw on them.
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Missing or null keys keep their defaults, while a key of the wrong type throws. The stored
// modTypes are not read back and meta stays empty, so the caller has to fill in both.
ModConfig ModConfig::FromJson(const std::string& text) {
    nlohmann::json doc = nlohmann::json::parse(text);  // throws on bad JSON
    if (!doc.is_object()) throw std::runtime_error("config.json is not an object");
    ModConfig config;
    auto textOf = [&](const char* key) {
        auto it = doc.find(key);
        if (it == doc.end() || it->is_null()) return std::string();
        if (!it->is_string()) throw std::runtime_error(std::string(key) + " is not a text");
        return it->get<std::string>();
    };
    config.title = textOf("title");
    config.desc = textOf("desc");
    config.language = textOf("language");
    config.visibility = textOf("visibility");
    if (auto it = doc.find("itemId"); it != doc.end() && !it->is_null()) {
        // The parser marks whole numbers from 0 up as unsigned, so -5 and 1.5 are refused here and
        // 0 passes.
        if (!it->is_number_unsigned()) throw std::runtime_error("itemId is not a positive whole number");
        config.itemId = it->get<uint64_t>();
    }
    if (auto it = doc.find("order"); it != doc.end() && !it->is_null()) {
        if (!it->is_number_integer()) throw std::runtime_error("order is not a whole number");
        config.order = it->get<int32_t>();
    }
    return config;
}

bool ModConfig::SaveConfig() const {
    const std::string path = meta.directory + "/config.json";
    // Never through a link: the write would land outside the mod.
    std::error_code ec;
    // symlink_status looks at the link itself and does not follow it. A file that does not exist
    // yet is no link, so a first save goes on.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
        engine::Log::Warning("not writing " + path + ": it is a link");
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ToJson() << "\n";
    if (!out) {
        engine::Log::Warning("cannot write " + path);
        return false;
    }
    return true;
}
