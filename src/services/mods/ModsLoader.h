#pragma once
// The registry of local mods: every folder under "<user>/MyMods", its
// config, its kinds of content (from its sub-folders' names), the player's
// switched-off mods ("MyMods/disabled.json"), and which content folders are
// in use. Mods are data only: calls, faces, hats, incident popularities and
// definitions, vehicles; nothing in a mod is ever run. Every file of a mod is
// checked when the mod is found; a mod with a file that fails is refused
// whole (its message logged and shown in the installed-mods panel) and the
// other mods load as before.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/mods/ModConfig.h"

namespace engine {
class Sprite;
}

class ModsLoader {
public:
    static constexpr const char* MOD_FOLDER = "/MyMods";
    static constexpr const char* CONFIG_FILE = "config.json";
    static constexpr const char* DISABLED_FILE = "disabled.json";

    static std::string ModsPath();
    static std::string DisabledModsPath();
    static bool HasMods();

    // Found at first use.
    static std::vector<ModConfig>& allMods();
    static std::vector<std::string>& disabledMods();
    static bool IsDisabled(const ModConfig& mod);

    // The content folders of the kind in use, lower orders first.
    static std::vector<std::string> GetModsOfType(ModType type);

    static void SaveDisabledMods();
    // Forgets everything, so the next use finds the mods again.
    static void Reset();

    // A PNG of a mod as a picture named after the file; null (logged) when it
    // cannot be read or is 8 pixels wide or high.
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& file);

    // The folder name of the mod scenario being played; empty when none.
    static inline std::string ScenarioId;
    // Leave scenario mods out when no mod scenario is played.
    static inline bool ExcludeMods = false;

    // The first failing file of a mod's content, or empty when all pass.
    static std::string CheckMod(const ModConfig& mod);

private:
    static void Start();
    static ModConfig LoadConfig(const std::string& folder);
    static void WriteModToList(ModConfig config);
};
