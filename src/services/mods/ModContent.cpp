/*
 * Reads the content of the mods folder by folder and hooks it into the game's catalogues. Each
 * kind has one store that is filled at the first call of an accessor and kept until Reset.
 * InstallBeforeTypes sets the hooks and hands over the calls, popularities and vehicle lists;
 * AfterTypes then needs the vehicle types to exist, because it puts icons on them. Most reading
 * errors are caught close to the file or folder concerned and logged, so that one bad mod does not
 * stop the others.
 */
#include "services/mods/ModContent.h"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "foundation/assets/ResourcesLoader.h"
#include "foundation/serialization/Json.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/story/ScenarioConversations.h"
#include "onsite/figures/OnsiteWorkIconDatabase.h"
#include "services/mods/ModFiles.h"
#include "services/mods/ModsLoader.h"

namespace {

// A value with a flag of its own, since an empty value may just mean that no mod has such content.
// Without the flag, every access would search the folders again.
template <class T>
struct Held {
    bool loaded = false;
    T value;
};

// Stores like this one are statics inside functions, so they are built at first use and do not
// depend on the order in which other globals start.
Held<std::map<std::string, std::string>>& Calls() {
    static Held<std::map<std::string, std::string>> held;
    return held;
}
Held<std::map<std::string, std::vector<std::shared_ptr<engine::Sprite>>>>& Faces() {
    static Held<std::map<std::string, std::vector<std::shared_ptr<engine::Sprite>>>> held;
    return held;
}
struct Overrides {
    IncidentsOverrides popularities;
    std::vector<std::pair<std::string, std::string>> incidents;
    std::vector<std::shared_ptr<engine::Sprite>> worksIcons;
};
Held<Overrides>& OverridesHeld() {
    static Held<Overrides> held;
    return held;
}
struct Vehicles {
    std::vector<std::string> lists;
    std::map<std::string, std::shared_ptr<engine::Sprite>> icons;
};
Held<Vehicles>& VehiclesHeld() {
    static Held<Vehicles> held;
    return held;
}

// A missing key or a wrong type throws from at or get, which makes the caller give up the whole
// document rather than keep half a list.
std::vector<IncidentPopularityOverride> ReadIncidents(const nlohmann::json& list) {
    std::vector<IncidentPopularityOverride> out;
    if (!list.is_array()) throw std::runtime_error("incidents is not a list");
    for (const auto& entry : list) {
        IncidentPopularityOverride o;
        o.id = entry.at("id").get<std::string>();
        o.popularity = entry.at("popularity").get<float>();
        out.push_back(std::move(o));
    }
    return out;
}

std::vector<std::string> Split(const std::string& line, char delimiter) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, delimiter)) cells.push_back(cell);
    // getline gives no cell after a final delimiter, so the empty one is added here. With ';' as
    // delimiter, "a;b;" gives "a", "b" and "", while an empty line gives no cells at all.
    if (!line.empty() && line.back() == delimiter) cells.emplace_back();
    return cells;
}

// Accepts the text only when the number reaches its end: "12" passes, "12a" does not. ReadCsv
// relies on this to tell district ids from country codes.
std::optional<int64_t> ParseInt64(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtoll sets errno when the number overflows but never clears it, so an older error would
    // otherwise make a good number fail.
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return v;
}

std::optional<float> ParseFloat(const std::string& text) {
    // An empty text would pass the end check below as 0, so an empty cell has to be turned away
    // first.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    if (*end != '\0') return std::nullopt;
    return v;
}

}  // namespace

// ---- calls --------------------------------------------------------------------------------------

void CustomCalls::Load() {
    auto& held = Calls();
    // Set before the folders are read, so a load that fails part way is not tried again at every
    // access.
    held.loaded = true;
    held.value.clear();
    for (const std::string& folder : ModsLoader::GetModsOfType(ModType::CALLS)) {
        for (const std::string& sub : ModFiles::Folders(folder)) {
            try {
                std::vector<std::string> xmls = ModFiles::Files(folder + "/" + sub, ".xml");
                if (xmls.empty()) continue;
                // A call's id is the name of the first XML file in its folder, without extension:
                // "Alarm/fire.xml" gives the id "fire" and the folder "Alarm". A later folder with
                // the same id replaces the earlier one.
                held.value[ModFiles::Stem(xmls.front())] = folder + "/" + sub;
            } catch (const std::exception& e) {
                engine::Log::Warning("Error while loading call directory " + folder + " - " + e.what());
            }
        }
    }
}

// The reference is to the shared store: its entries go when Reset empties it, so copy what has to
// last longer.
const std::map<std::string, std::string>& CustomCalls::calls() {
    if (!Calls().loaded) Load();
    return Calls().value;
}

std::vector<std::string> CustomCalls::CallIds() {
    std::vector<std::string> ids;
    for (const auto& [id, folder] : calls()) ids.push_back(id);
    return ids;
}

// ---- faces and hats -----------------------------------------------------------------------------

void CustomFaces::Load() {
    // Faces are grouped by subfolder name, so subfolders of the same name in several mods add to
    // one list. A subfolder in which no picture loads gets no entry.
    auto& held = Faces();
    held.loaded = true;
    held.value.clear();
    for (const std::string& folder : ModsLoader::GetModsOfType(ModType::FACES))
        for (const std::string& sub : ModFiles::Folders(folder))
            for (const std::string& png : ModFiles::Files(folder + "/" + sub, ".png"))
                if (auto sprite = ModsLoader::LoadSprite(folder + "/" + sub + "/" + png))
                    held.value[sub].push_back(sprite);
}

const std::map<std::string, std::vector<std::shared_ptr<engine::Sprite>>>& CustomFaces::faces() {
    if (!Faces().loaded) Load();
    return Faces().value;
}

ModHats CustomFaces::LoadHats(const std::shared_ptr<HatProvider>& defaultProvider) {
    ModHats hats;
    // Null when the provider is of another class or missing; the hats of a mod then start from an
    // empty SingleHats.
    const auto* defaults = dynamic_cast<const SingleHats*>(defaultProvider.get());
    for (const std::string& folder : ModsLoader::GetModsOfType(ModType::HATS)) {
        for (const std::string& sub : ModFiles::Folders(folder)) {
            try {
                // Each subfolder starts from its own copy of the defaults, so the hats it has no
                // picture for keep the default one and its changes do not reach the other
                // subfolders' copies.
                auto copy = defaults ? std::make_shared<SingleHats>(*defaults) : std::make_shared<SingleHats>();
                for (const std::string& png : ModFiles::Files(folder + "/" + sub, ".png")) {
                    const std::string name = ModFiles::Stem(png);
                    auto sprite = ModsLoader::LoadSprite(folder + "/" + sub + "/" + png);
                    if (!sprite) continue;
                    if (!copy->SetPicture(name, sprite))
                        engine::Log::Warning("Couldnt assign hat " + name + " to hatProvider - no hat of that name");
                }
                std::string lower = sub, upper = sub;
                for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                // A subfolder called "default" in any case replaces the default provider, and the
                // last one read wins. Any other name is taken as a country: "pl" is listed as
                // "PL", and a second "pl" adds a second entry.
                if (lower == "default")
                    hats.defaultHatProvider = copy;
                else
                    hats.countryHats.push_back({upper, copy});
            } catch (const std::exception& e) {
                engine::Log::Warning("Error when loading hats directory: " + folder + " - " + e.what());
            }
        }
    }
    return hats;
}

// ---- incident overrides -------------------------------------------------------------------------

void ModIncidentsOverrides::ReadJson(const std::string& text, IncidentsOverrides& into) {
    nlohmann::json doc = nlohmann::json::parse(text);
    if (!doc.is_object()) throw std::runtime_error("not an object");
    // Filled apart from the caller's maps, because any entry below may throw halfway through the
    // document.
    IncidentsOverrides read;
    if (auto it = doc.find("countries"); it != doc.end())
        for (const auto& country : *it)
            read.countryPopularities[country.at("isoCode").get<std::string>()] = ReadIncidents(country.at("incidents"));
    if (auto it = doc.find("districts"); it != doc.end())
        for (const auto& district : *it)
            read.districtPopularities[district.at("id").get<int64_t>()] = ReadIncidents(district.at("incidents"));
    // Only a whole file changes the maps.
    for (auto& [k, v] : read.countryPopularities) into.countryPopularities[k] = std::move(v);
    // A later file replaces the whole list of a district or country it names; the incidents of the
    // two files are not merged.
    for (auto& [k, v] : read.districtPopularities) into.districtPopularities[k] = std::move(v);
}

// Reads a table with incident ids in the first column and a district or country at the head of
// each other one. With ';' as delimiter, the header "id;12;PL" and the line "fire;1.5;" give
// district 12 a popularity of 1.5 for "fire" and PL nothing. A column without any value still
// stores an empty list, replacing an earlier one.
void ModIncidentsOverrides::ReadCsv(const std::string& text, IncidentsOverrides& into) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line)) return;
    // getline leaves the '\r' of a Windows line ending. On the header it would turn a last column
    // "12" into "12\r", which is no number and would pass for a country.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> header = Split(line, CSV_DELIMETER);
    struct Column {
        std::optional<int64_t> district;
        std::string country;
        std::vector<IncidentPopularityOverride> incidents;
    };
    std::vector<Column> columns;
    for (std::size_t i = 1; i < header.size(); ++i) {
        Column c;
        // A heading that is a whole number is a district id; anything else is kept as a country
        // code.
        c.district = ParseInt64(header[i]);
        if (!c.district) c.country = header[i];
        columns.push_back(std::move(c));
    }
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells = Split(line, CSV_DELIMETER);
        if (cells.size() < 2) continue;
        // Keeps columns[i - 1] below within range. Shorter lines are fine, their missing cells
        // just set nothing.
        if (cells.size() - 1 > columns.size()) throw std::runtime_error("a line has more cells than the header");
        for (std::size_t i = 1; i < cells.size(); ++i)
            if (auto value = ParseFloat(cells[i])) columns[i - 1].incidents.push_back({cells[0], *value});
    }
    // Reached only when every line has been read, so a table that throws has not touched the
    // caller's maps.
    for (Column& c : columns) {
        if (c.district)
            into.districtPopularities[*c.district] = std::move(c.incidents);
        else
            into.countryPopularities[c.country] = std::move(c.incidents);
    }
}

void ModIncidentsOverrides::Load() {
    auto& held = OverridesHeld();
    held.loaded = true;
    held.value.incidents.clear();
    held.value.worksIcons.clear();
    // Within a folder the JSON files come before the CSV files, and folders follow the loader's
    // order. What is read later wins, so a CSV column for district 12 replaces the list a JSON
    // file of the same mod gave it.
    for (const std::string& folder : ModsLoader::GetModsOfType(ModType::POPULARITIES)) {
        for (const std::string& json : ModFiles::Files(folder, ".json")) {
            try {
                ReadJson(ModFiles::Read(folder + "/" + json, ModFiles::kMaxTextBytes), held.value.popularities);
            } catch (const std::exception& e) {
                engine::Log::Warning(std::string("error when trying to load popularities mod: ") + e.what());
            }
        }
        for (const std::string& csv : ModFiles::Files(folder, ".csv")) {
            try {
                // The table is applied to a copy that is moved back only on success, so an
                // exception leaves the popularities as they were.
                IncidentsOverrides read = held.value.popularities;
                ReadCsv(ModFiles::Read(folder + "/" + csv, ModFiles::kMaxTextBytes), read);
                held.value.popularities = std::move(read);
            } catch (const std::exception& e) {
                engine::Log::Warning("error when trying to loadd popularitires from csv " + csv + " - " + e.what());
            }
        }
    }
    for (const std::string& folder : ModsLoader::GetModsOfType(ModType::INCIDENTS)) {
        // One try covers all XML files of the folder: the first that cannot be read ends the loop,
        // and those before it stay. Each is stored as its text and its file name.
        try {
            for (const std::string& xml : ModFiles::Files(folder, ".xml"))
                held.value.incidents.emplace_back(ModFiles::Read(folder + "/" + xml, ModFiles::kMaxTextBytes), xml);
        } catch (const std::exception& e) {
            engine::Log::Warning("error while loading incidents mod " + folder + " - " + e.what());
        }
        for (const std::string& sub : ModFiles::Folders(folder))
            if (sub == "WorksIcons")
                for (const std::string& png : ModFiles::Files(folder + "/" + sub, ".png"))
                    if (auto sprite = ModsLoader::LoadSprite(folder + "/" + sub + "/" + png))
                        held.value.worksIcons.push_back(sprite);
    }
}

// This accessor and the two after it share one store, so whichever is called first loads the
// popularities, the incidents and the work icons together.
const IncidentsOverrides& ModIncidentsOverrides::popularities() {
    if (!OverridesHeld().loaded) Load();
    return OverridesHeld().value.popularities;
}
const std::vector<std::pair<std::string, std::string>>& ModIncidentsOverrides::modsIncidents() {
    if (!OverridesHeld().loaded) Load();
    return OverridesHeld().value.incidents;
}
const std::vector<std::shared_ptr<engine::Sprite>>& ModIncidentsOverrides::worksIcons() {
    if (!OverridesHeld().loaded) Load();
    return OverridesHeld().value.worksIcons;
}

// ---- vehicles -----------------------------------------------------------------------------------

void VehiclesXMLs::Load() {
    auto& held = VehiclesHeld();
    held.loaded = true;
    // Lists and icons are replaced together, so nothing of an earlier load is left.
    held.value = Vehicles();
    for (const std::string& folder : ModsLoader::GetModsOfType(ModType::VEHICLES)) {
        for (const std::string& xml : ModFiles::Files(folder, ".xml")) {
            try {
                held.value.lists.push_back(ModFiles::Read(folder + "/" + xml, ModFiles::kMaxTextBytes));
            } catch (const std::exception& e) {
                engine::Log::Warning("error when trying to load vehicle mod: " + xml + " - " + e.what());
            }
        }
        // The file name without extension is the key, and AfterTypes looks it up by the type's Id:
        // "ladder.png" becomes the icon of the type "ladder". If two mods bring the same name, the
        // later picture is used.
        for (const std::string& png : ModFiles::Files(folder, ".png"))
            if (auto sprite = ModsLoader::LoadSprite(folder + "/" + png)) held.value.icons[ModFiles::Stem(png)] = sprite;
    }
}

const std::vector<std::string>& VehiclesXMLs::vehiclesList() {
    if (!VehiclesHeld().loaded) Load();
    return VehiclesHeld().value.lists;
}
const std::map<std::string, std::shared_ptr<engine::Sprite>>& VehiclesXMLs::vehiclesIcons() {
    if (!VehiclesHeld().loaded) Load();
    return VehiclesHeld().value.icons;
}

// ---- the hooks ----------------------------------------------------------------------------------

void ModsContent::InstallBeforeTypes() {
    // Without mods the hats stay the packaged ones.
    FacesDatabase::loadModHats = [](const std::shared_ptr<HatProvider>& defaults) { return CustomFaces::LoadHats(defaults); };
    // A work's tooltip takes a mod's work icon of its icon id first.
    OnsiteWorkIconDatabase::modWorkIcon = [](const std::string& iconId) -> std::shared_ptr<engine::Sprite> {
        if (!ModsLoader::HasMods()) return nullptr;
        // The first match wins, so when two mods bring an icon of the same name the one loaded
        // earlier is shown.
        for (const auto& sprite : ModIncidentsOverrides::worksIcons())
            if (sprite && sprite->name == iconId) return sprite;
        return nullptr;
    };
    // The two hooks above are set even without mods and have to cope with that themselves;
    // everything below is left untouched in a game without mods.
    if (!ModsLoader::HasMods()) return;
    const auto& calls = CustomCalls::calls();
    int refused = 0, off = 0;
    for (const ModConfig& mod : ModsLoader::allMods()) {
        // The two counts are independent: a mod that is both refused and switched off is counted
        // in each.
        refused += mod.meta.refusal.empty() ? 0 : 1;
        off += ModsLoader::IsDisabled(mod) ? 1 : 0;
    }
    engine::Log::Info("Mods: " + std::to_string(ModsLoader::allMods().size()) + " found, " + std::to_string(refused) +
                      " refused, " + std::to_string(off) + " switched off, " + std::to_string(calls.size()) + " calls");
    if (!calls.empty()) {
        ResourcesLoader::SetCustomCallFolders([](const std::string& id) -> std::optional<std::string> {
            // Looked up again at each request instead of capturing the map, so after a Reset the
            // hook loads the calls anew.
            const auto& all = CustomCalls::calls();
            auto it = all.find(id);
            if (it == all.end()) return std::nullopt;
            return it->second;
        });
        ScenarioConversations::ModCallIds() = [] { return CustomCalls::CallIds(); };
    }
    // Installed as a copy of its own, which a later Reset of the store does not empty. With no
    // overrides at all, nothing is installed.
    const IncidentsOverrides& overrides = ModIncidentsOverrides::popularities();
    if (!overrides.countryPopularities.empty() || !overrides.districtPopularities.empty())
        IncidentsOverrides::Install(std::make_shared<IncidentsOverrides>(overrides));
    GameContent::instance().modVehicleLists = VehiclesXMLs::vehiclesList();
}

// Has to run once allTypeVehicle is filled, since it changes the listed types in place. A type
// without a matching picture keeps the icon it has.
void ModsContent::AfterTypes() {
    if (!ModsLoader::HasMods()) return;
    // A mod vehicle's own icon comes before the packaged lookup.
    for (const auto& type : GameContent::instance().allTypeVehicle) {
        if (!type) continue;
        auto it = VehiclesXMLs::vehiclesIcons().find(type->Id);
        if (it != VehiclesXMLs::vehiclesIcons().end()) type->vehicleIcon = it->second;
    }
}

// Puts every store back to not loaded, so the next accessor reads the folders again. Hooks already
// installed stay in place, as do icons already put on vehicle types.
void ModsContent::Reset() {
    Calls() = {};
    Faces() = {};
    OverridesHeld() = {};
    VehiclesHeld() = {};
}
