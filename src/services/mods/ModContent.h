#pragma once
// What the mods in use bring, read from the folders ModsLoader gives, in its
// order (a later folder wins where two give the same item): calls, faces and
// hats, incident popularities, definitions and work icons, vehicles and their
// icons. Each holder loads at its first use.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "city/area/IncidentsOverrides.h"
#include "model/people/FacesDatabase.h"

namespace engine {
class Sprite;
}

class CustomCalls {
public:
    static void Load();
    // Call id -> the mod's folder of that call.
    static const std::map<std::string, std::string>& calls();
    static std::vector<std::string> CallIds();
};

class CustomFaces {
public:
    static void Load();
    static const std::map<std::string, std::vector<std::shared_ptr<engine::Sprite>>>& faces();
    // The hat sets of the mods, each a copy of the given default with the
    // mod's pictures in place ("default" replaces the default set, any other
    // folder name is a country code).
    static ModHats LoadHats(const std::shared_ptr<HatProvider>& defaultProvider);
};

class ModIncidentsOverrides {
public:
    static constexpr char CSV_DELIMETER = ';';
    static void Load();
    static const IncidentsOverrides& popularities();
    // (file text, file name) of the incident definition files.
    static const std::vector<std::pair<std::string, std::string>>& modsIncidents();
    static const std::vector<std::shared_ptr<engine::Sprite>>& worksIcons();

    // One popularity file into the maps (its entries replace earlier ones);
    // throws std::runtime_error on a file that is not one.
    static void ReadJson(const std::string& text, IncidentsOverrides& into);
    static void ReadCsv(const std::string& text, IncidentsOverrides& into);
};

class VehiclesXMLs {
public:
    static void Load();
    // The text of each vehicle file, in load order.
    static const std::vector<std::string>& vehiclesList();
    static const std::map<std::string, std::shared_ptr<engine::Sprite>>& vehiclesIcons();
};

// Fills the game's mod hooks: the call catalogue's folders and ids, the
// faces database's hats, the city's popularity overrides, the catalogue's
// vehicle lists and the mod vehicles' icons.
struct ModsContent {
    static void InstallBeforeTypes();
    static void AfterTypes();
    // Forgets every holder (tests).
    static void Reset();
};
