/*
 * Scans the per-user mods folder once, checks each mod's content and then answers which folders of
 * a given kind are in use. The first call that needs the list runs the scan, and the result stays
 * in one shared registry until a reset. A mod that fails its check is still listed, with the
 * reason kept in its meta data, and is left out only when folders are handed out. The disabled
 * list, the scenario settings and each mod's order are applied at that same late point, so
 * changing them needs no new scan.
 */
#include "services/mods/ModsLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include <pugixml.hpp>

#include "calls/scheduler/CallFiles.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "foundation/serialization/Json.h"
#include "model/catalogue/GameContent.h"
#include "services/mods/ModContent.h"
#include "services/mods/ModFiles.h"

namespace fs = std::filesystem;

namespace {

// The lists in types hold positions in all, not pointers, because all reallocates as it grows.
// Removing or reordering entries of all without rebuilding types would make those positions name
// other mods.
struct Registry {
    bool started = false;
    std::vector<ModConfig> all;
    std::map<ModType, std::vector<std::size_t>> types;  // indices into `all`
    std::vector<std::string> disabled;
};

Registry& State() {
    static Registry registry;
    return registry;
}

constexpr std::size_t kMaxMods = 200;

// Throws unless the file parses, with the file name in the message, since CheckMod shows that
// message as the reason for refusal.
void CheckXml(const std::string& path) {
    const std::string text = ModFiles::Read(path, ModFiles::kMaxTextBytes);
    pugi::xml_document doc;
    // pugixml reads no DTD and expands no entities.
    const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!r) throw std::runtime_error(fs::path(path).filename().string() + " is not XML: " + r.description());
    if (!doc.document_element()) throw std::runtime_error(fs::path(path).filename().string() + " has no element");
}

void CheckPng(const std::string& path) {
    const std::string bytes = ModFiles::Read(path, ModFiles::kMaxPictureBytes);
    const auto size = engine::Texture2D::PngSize(bytes.data(), bytes.size());
    const std::string name = fs::path(path).filename().string();
    if (!size || !engine::Texture2D::PngChunksFit(bytes.data(), bytes.size()))
        throw std::runtime_error(name + " is not a PNG picture");
    // Sides from 1 to 2048 pass, so 2048 x 1 is accepted and 2049 x 1 refuses the mod. The size
    // comes from the file's bytes, before any texture is made.
    if (size->x < 1 || size->y < 1 || size->x > ModFiles::kMaxPictureSide || size->y > ModFiles::kMaxPictureSide)
        throw std::runtime_error(name + " is larger than " + std::to_string(ModFiles::kMaxPictureSide) + " pixels");
}

void CheckPictures(const std::string& folder) {
    for (const std::string& png : ModFiles::Files(folder, ".png")) CheckPng(folder + "/" + png);
}

// The kind's sub-folders of a mod (folder names compared ignoring case).
std::vector<std::string> KindFolders(const ModConfig& mod, ModType type) {
    std::vector<std::string> out;
    for (const std::string& sub : ModFiles::Folders(mod.meta.directory))
        if (ModTypeFromFolder(sub) == type) out.push_back(mod.meta.directory + "/" + sub);
    return out;
}

// Depth-first search with case-sensitive names. The root's own sub-folders are looked at with
// depth 0 and the last level with depth 8, so a match is found up to nine levels below the root.
bool HasFolderNamed(const std::string& root, const std::string& name, int depth = 0) {
    if (depth > 8) return false;
    for (const std::string& sub : ModFiles::Folders(root))
        if (sub == name || HasFolderNamed(root + "/" + sub, name, depth + 1)) return true;
    return false;
}

}  // namespace

// The name is passed on from the second character of MOD_FOLDER. An empty result means there is no
// per-user folder, and the callers here test for it.
std::string ModsLoader::ModsPath() { return engine::Paths::InFolder(engine::Paths::UserDir(), MOD_FOLDER + 1); }
std::string ModsLoader::DisabledModsPath() {
    const std::string mods = ModsPath();
    return mods.empty() ? mods : mods + "/" + DISABLED_FILE;
}

// Looks at the disk without starting the scan, so refused and disabled mods count too.
bool ModsLoader::HasMods() { return !ModsPath().empty() && !ModFiles::Folders(ModsPath()).empty(); }

// Hands out the registry's own vector, so edits to a mod, such as its order, show in the next
// GetModsOfType.
std::vector<ModConfig>& ModsLoader::allMods() {
    Start();
    return State().all;
}

std::vector<std::string>& ModsLoader::disabledMods() {
    Start();
    return State().disabled;
}

bool ModsLoader::IsDisabled(const ModConfig& mod) {
    const auto& disabled = disabledMods();
    return std::find(disabled.begin(), disabled.end(), mod.ModId()) != disabled.end();
}

// Clears started as well, so the next access scans the disk again. References to the two vectors
// stay valid, but those to their elements do not.
void ModsLoader::Reset() { State() = Registry(); }

void ModsLoader::Start() {
    Registry& state = State();
    if (state.started) return;
    // Set before the work, so a nested call returns at once instead of scanning again. It also
    // means that a scan which ends early is not repeated until Reset.
    state.started = true;
    const std::string root = ModsPath();
    if (root.empty()) return;  // no per-user folder: no mods
    std::error_code ec;
    // Created only when nothing at all has that name. A link there counts as existing and then
    // fails the directory test below, which leaves the list empty.
    if (!fs::exists(fs::symlink_status(root, ec))) fs::create_directories(root, ec);
    if (!fs::is_directory(fs::symlink_status(root, ec))) return;
    std::size_t count = 0;
    for (const std::string& folder : ModFiles::Folders(root)) {
        if (++count > kMaxMods) {
            engine::Log::Warning("more than " + std::to_string(kMaxMods) + " mods: the rest are not read");
            break;
        }
        const std::string path = root + "/" + folder;
        // The catch sits inside the loop so that one broken mod costs only itself and the scan
        // goes on with the next folder.
        try {
            WriteModToList(LoadConfig(path));
        } catch (const std::exception& e) {
            engine::Log::Warning("error when loading mod: " + path + " - " + e.what());
        }
    }
    const std::string disabledPath = DisabledModsPath();
    // A link counts as present here, but Read refuses it, so it ends in the catch below like a
    // malformed file.
    if (fs::exists(fs::symlink_status(disabledPath, ec))) {
        try {
            nlohmann::json list = nlohmann::json::parse(ModFiles::Read(disabledPath, ModFiles::kMaxTextBytes));
            if (!list.is_array()) throw std::runtime_error("not a list");
            for (const auto& id : list) {
                if (!id.is_string()) throw std::runtime_error("an entry is not a text");
                state.disabled.push_back(id.get<std::string>());
            }
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Error during loading disabled mods file: ") + e.what());
            // Entries before the bad one are already stored: with ["a", 5], "a" is in the list
            // when 5 throws. Clearing drops such a partial list, so no mod is disabled, and
            // removing the file keeps the error from coming back at the next start.
            state.disabled.clear();
            fs::remove(disabledPath, ec);
        }
    }
}

// A missing or malformed config is no reason to refuse a mod: it gets default values and the
// folder's name as title.
ModConfig ModsLoader::LoadConfig(const std::string& folder) {
    ModConfig config;
    try {
        config = ModConfig::FromJson(ModFiles::Read(folder + "/" + CONFIG_FILE, ModFiles::kMaxTextBytes));
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("failed to load config file: ") + e.what());
        config = ModConfig();
        config.title = fs::path(folder).filename().string();
    }
    // Meta data and kinds are always taken from the disk, replacing whatever the config text gave.
    // The directory must be set before CheckMod, which finds the kind folders through it.
    config.meta = ModConfigMeta();
    config.meta.directory = folder;
    std::vector<std::string> pictures = ModFiles::Files(folder, ".png");
    if (!pictures.empty()) config.meta.thumbnail = folder + "/" + pictures.front();
    config.modTypes.clear();
    for (const std::string& sub : ModFiles::Folders(folder))
        if (auto type = ModTypeFromFolder(sub)) config.modTypes.push_back(*type);
    config.SaveConfig();
    config.meta.refusal = CheckMod(config);
    if (!config.meta.refusal.empty())
        engine::Log::Warning("Mod '" + config.title + "' refused: " + config.meta.refusal);
    return config;
}

// The first mod with a given itemId wins, and since Start goes through the folders sorted by name,
// that is the one whose folder sorts first. Mods without an itemId are never taken for duplicates.
void ModsLoader::WriteModToList(ModConfig config) {
    Registry& state = State();
    if (config.itemId)
        for (const ModConfig& other : state.all)
            if (other.itemId == config.itemId) return;
    // Taken before the push, when the size equals the position the mod is about to get: with three
    // mods stored, the new one is 3.
    const std::size_t index = state.all.size();
    for (ModType type : config.modTypes) state.types[type].push_back(index);
    state.all.push_back(std::move(config));
}

// Returns the text of the first problem found, or an empty string for a mod that may be used.
// Nothing read here is kept.
std::string ModsLoader::CheckMod(const ModConfig& mod) {
    try {
        for (const std::string& folder : KindFolders(mod, ModType::CALLS))
            for (const std::string& call : ModFiles::Folders(folder)) {
                const std::string dir = folder + "/" + call;
                std::vector<std::string> xmls = ModFiles::Files(dir, ".xml");
                // A folder without XML files is passed over, not refused.
                if (xmls.empty()) continue;
                // The call's id is the stem of its first file by name: with "b.xml" and "a.xml" it
                // is "a". The other files' names are not tested.
                const std::string id = ModFiles::Stem(xmls.front());
                if (!CallFiles::IsCallId(id)) throw std::runtime_error("call id '" + id + "' is not letters, digits, _ and -");
                for (const std::string& xml : xmls) {
                    // Applies the call files' own size limit. CheckXml reads the file again under
                    // the general text limit, so the smaller of the two decides.
                    if (ModFiles::Read(dir + "/" + xml, CallFiles::kMaxCallFileBytes).empty())
                        throw std::runtime_error(xml + " is empty");
                    CheckXml(dir + "/" + xml);
                }
            }
        for (const std::string& folder : KindFolders(mod, ModType::VEHICLES)) {
            for (const std::string& xml : ModFiles::Files(folder, ".xml")) {
                CheckXml(folder + "/" + xml);
                // Read as the catalogue reads it, so a vehicle missing a value refuses the mod.
                try {
                    GameContent scratch;
                    scratch.ReadVehicles(ModFiles::Read(folder + "/" + xml, ModFiles::kMaxTextBytes));
                } catch (const std::exception& e) {
                    // Thrown again only to put the file's name before the message.
                    throw std::runtime_error(xml + ": " + e.what());
                }
            }
            CheckPictures(folder);
        }
        for (const std::string& folder : KindFolders(mod, ModType::INCIDENTS)) {
            for (const std::string& xml : ModFiles::Files(folder, ".xml")) CheckXml(folder + "/" + xml);
            for (const std::string& sub : ModFiles::Folders(folder))
                if (sub == "WorksIcons") CheckPictures(folder + "/" + sub);
        }
        for (ModType pictures : {ModType::FACES, ModType::HATS})
            for (const std::string& folder : KindFolders(mod, pictures))
                for (const std::string& sub : ModFiles::Folders(folder)) CheckPictures(folder + "/" + sub);
        for (const std::string& folder : KindFolders(mod, ModType::POPULARITIES)) {
            for (const std::string& json : ModFiles::Files(folder, ".json")) {
                // Filled and dropped; the reader is run for the exception it throws on a bad file.
                IncidentsOverrides read;
                ModIncidentsOverrides::ReadJson(ModFiles::Read(folder + "/" + json, ModFiles::kMaxTextBytes), read);
            }
            for (const std::string& csv : ModFiles::Files(folder, ".csv")) {
                IncidentsOverrides read;
                ModIncidentsOverrides::ReadCsv(ModFiles::Read(folder + "/" + csv, ModFiles::kMaxTextBytes), read);
            }
        }
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

std::vector<std::string> ModsLoader::GetModsOfType(ModType type) {
    Start();
    Registry& state = State();
    auto it = state.types.find(type);
    if (it == state.types.end()) return {};
    // A copy, so sorting leaves the registry in scan order. That order settles ties: if A, B and C
    // have orders 2, 1 and 1, the result is B, C, A. As a later folder wins, A overrides the
    // others.
    std::vector<std::size_t> mods = it->second;
    std::stable_sort(mods.begin(), mods.end(),
                     [&](std::size_t a, std::size_t b) { return state.all[a].order < state.all[b].order; });
    std::vector<std::string> folders;
    for (std::size_t index : mods) {
        const ModConfig& mod = state.all[index];
        if (!mod.meta.refusal.empty() || IsDisabled(mod)) continue;
        const bool scenarioMod = std::find(mod.modTypes.begin(), mod.modTypes.end(), ModType::SCENARIOS) != mod.modTypes.end();
        // Without a chosen scenario, ExcludeMods drops the mods that have a scenarios folder. With
        // one chosen, the next test alone decides and keeps just the mods holding a folder of that
        // name at some depth.
        if (ExcludeMods && ScenarioId.empty() && scenarioMod) continue;
        if (!ScenarioId.empty() && !HasFolderNamed(mod.meta.directory, ScenarioId)) continue;
        for (const std::string& folder : KindFolders(mod, type)) folders.push_back(folder);
    }
    return folders;
}

void ModsLoader::SaveDisabledMods() {
    const std::string path = DisabledModsPath();
    if (path.empty()) return;
    try {
        std::error_code ec;
        // Opening a link for writing would truncate and overwrite the file it points to.
        if (fs::is_symlink(fs::symlink_status(path, ec))) throw std::runtime_error("disabled.json is a link");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << nlohmann::json(disabledMods()).dump();
        // Stream errors set a state and do not throw by default, so the state is tested to get a
        // failed open or write into the log.
        if (!out) throw std::runtime_error("cannot write " + path);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Error while saving disabled mods to file: ") + e.what());
    }
}

// Returns nullptr after logging on any failure, so callers must test the result. The file is read
// anew, and the size limits are applied again because it may have changed since CheckMod.
std::shared_ptr<engine::Sprite> ModsLoader::LoadSprite(const std::string& file) {
    try {
        const std::string bytes = ModFiles::Read(file, ModFiles::kMaxPictureBytes);
        auto texture = std::make_shared<engine::Texture2D>(8, 8);
        if (!texture->LoadImageBounded(bytes.data(), bytes.size(), ModFiles::kMaxPictureSide))
            throw std::runtime_error("not a PNG picture");
        if (texture->width() == 8 || texture->height() == 8) throw std::runtime_error("Failed to create proper Sprite");
        auto sprite = engine::Sprite::Create(
            texture, engine::Rect{0, 0, float(texture->width()), float(texture->height())}, {0.5f, 0.5f});
        if (!sprite) throw std::runtime_error("Failed to create proper Sprite");
        sprite->name = ModFiles::Stem(std::filesystem::path(file).filename().string());
        return sprite;
    } catch (const std::exception& e) {
        engine::Log::Error("error when trying to load sprite: " + file + " - " + e.what());
        return nullptr;
    }
}
