#pragma once
// A local mod: its kinds of content, its settings ("config.json" in its
// folder) and what the loader found out about it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class ModType : int32_t {
    LANGUAGES = 0,
    POPULARITIES = 1,
    VEHICLES = 2,
    INCIDENTS = 3,
    FACES = 4,
    HATS = 5,
    CALLS = 6,
    SCENARIOS = 7,
    MAPS = 8,
};
const char* Name(ModType type);
// The kind a folder name stands for, ignoring case.
std::optional<ModType> ModTypeFromFolder(const std::string& folderName);
inline constexpr ModType kAllModTypes[] = {ModType::LANGUAGES, ModType::POPULARITIES, ModType::VEHICLES,
                                           ModType::INCIDENTS, ModType::FACES,        ModType::HATS,
                                           ModType::CALLS,     ModType::SCENARIOS,    ModType::MAPS};

struct ModConfigMeta {
    std::string directory;
    std::optional<std::string> thumbnail;
    std::string changelog;
    bool isWorkshopItem = false;
    // Why the mod is not used (a file of it failed the checks); empty when it is.
    std::string refusal;
};

class ModConfig {
public:
    std::string title;
    std::string desc;
    std::string language;
    std::string visibility;
    std::optional<uint64_t> itemId;
    std::vector<ModType> modTypes;
    int32_t order = 0;
    ModConfigMeta meta;  // not stored

    // The item id in decimal, else the title: what the disabled list holds.
    std::string ModId() const { return itemId ? std::to_string(*itemId) : title; }

    // The stored keys only; reading throws std::runtime_error on a document
    // that is not a config.
    std::string ToJson() const;
    static ModConfig FromJson(const std::string& text);
    // Writes "config.json" in the mod's folder; false (logged) on failure.
    bool SaveConfig() const;
};
