#pragma once
// The authored part of a packaged city, read from a small JSON file beside
// its extract: names and codes, which administrative boundaries become
// districts, the climate and population mix, incident popularities and the
// campaign stages. Record-shaped pieces (climate, races, popularities,
// country incidents) are kept as JSON text in the districts file's own form.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace citybake {

struct DistrictNote {
    // Used when the extract's boundary has no population tag.
    std::optional<int32_t> population;
    // The district's country when it is not the city's: a key of `countries`.
    std::string isoCode;
    std::string popularitiesJson;  // list of IncidentPopularityOverride, "" for none
    std::string racesJson;         // CountryRaces, "" for the city's
};

struct CityDescription {
    std::string file;     // the districts file's name, without ".json"
    std::string name;
    std::string extract;  // extract file, relative to the description
    std::string isoCode;
    std::string country;
    std::string region;
    std::string currency;
    bool bigCity = false;
    // admin_level values whose boundaries become districts.
    std::vector<std::string> adminLevels;
    // Boundary relations left out (a country or commune that its quarters cover).
    std::vector<int64_t> exclude;
    // A district keeps its part inside the extract when at least this share
    // of its area lies inside; otherwise it is left out.
    double minInsideShare = 0.5;
    int32_t gridResolution = 32;
    float defaultBuildingHeight = 10.0f;
    float levelHeight = 3.0f;
    std::string climateJson;
    std::string racesJson;
    std::string countryIncidentsJson;
    std::map<std::string, DistrictNote> districts;  // by district name
    // Countries other than the city's that districts lie in, by ISO code.
    struct Country {
        std::string country, region;
    };
    std::map<std::string, Country> countries;
    // An extract cut at a border: a road ending within this many metres of
    // the districts' outer edge (or beyond it), where no other road goes on,
    // was cut there and leads out of the map. 0: the extract cuts no road
    // inside the grid.
    double cutRoadsWithin = 0;
    std::string initialDistrict;
    std::vector<std::vector<std::string>> stages;   // district names per career stage
};

// Throws std::runtime_error naming the first problem.
CityDescription ParseCityDescription(const std::string& jsonText);
CityDescription ReadCityDescription(const std::string& path);

}  // namespace citybake
