#include "tools/citybake/CityDescription.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace citybake {

namespace {
std::string Text(const nlohmann::json& doc, const char* key, bool required) {
    if (!doc.contains(key)) {
        if (required) throw std::runtime_error(std::string("city description lacks \"") + key + "\"");
        return {};
    }
    if (!doc[key].is_string()) throw std::runtime_error(std::string("\"") + key + "\" must be a text");
    return doc[key].get<std::string>();
}

std::string Record(const nlohmann::json& doc, const char* key, bool isList) {
    if (!doc.contains(key)) return {};
    const nlohmann::json& v = doc[key];
    if (isList ? !v.is_array() : !v.is_object())
        throw std::runtime_error(std::string("\"") + key + "\" must be " + (isList ? "a list" : "an object"));
    return v.dump();
}
}  // namespace

CityDescription ParseCityDescription(const std::string& jsonText) {
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error("city description is not a JSON object");
    CityDescription d;
    d.file = Text(doc, "file", true);
    // The file name becomes a path in the data folder.
    if (d.file.empty() || d.file.find_first_of("/\\.") != std::string::npos)
        throw std::runtime_error("\"file\" must be a plain file name");
    d.name = Text(doc, "name", true);
    d.extract = Text(doc, "extract", true);
    d.isoCode = Text(doc, "isoCode", true);
    d.country = Text(doc, "country", true);
    d.region = Text(doc, "region", false);
    d.currency = Text(doc, "currency", true);
    d.bigCity = doc.value("bigCity", false);
    if (!doc.contains("adminLevels") || !doc["adminLevels"].is_array() || doc["adminLevels"].empty())
        throw std::runtime_error("\"adminLevels\" must list at least one level");
    for (const auto& level : doc["adminLevels"]) d.adminLevels.push_back(level.get<std::string>());
    for (const auto& id : doc.value("exclude", nlohmann::json::array())) d.exclude.push_back(id.get<int64_t>());
    d.minInsideShare = doc.value("minInsideShare", d.minInsideShare);
    d.gridResolution = doc.value("gridResolution", d.gridResolution);
    if (d.gridResolution < 1 || d.gridResolution > 256) throw std::runtime_error("\"gridResolution\" must be 1..256");
    d.defaultBuildingHeight = doc.value("defaultBuildingHeight", d.defaultBuildingHeight);
    d.levelHeight = doc.value("levelHeight", d.levelHeight);
    d.climateJson = Record(doc, "climate", false);
    if (d.climateJson.empty()) throw std::runtime_error("city description lacks \"climate\"");
    d.racesJson = Record(doc, "races", false);
    d.countryIncidentsJson = Record(doc, "countryIncidents", true);
    if (doc.contains("countries")) {
        if (!doc["countries"].is_object()) throw std::runtime_error("\"countries\" must be an object by ISO code");
        for (const auto& [iso, c] : doc["countries"].items())
            d.countries[iso] = {Text(c, "country", true), Text(c, "region", false)};
    }
    d.cutRoadsWithin = doc.value("cutRoadsWithin", 0.0);
    if (!(d.cutRoadsWithin >= 0 && d.cutRoadsWithin <= 10000))
        throw std::runtime_error("\"cutRoadsWithin\" must be 0..10000 metres");
    if (doc.contains("districts")) {
        if (!doc["districts"].is_object()) throw std::runtime_error("\"districts\" must be an object by name");
        for (const auto& [name, note] : doc["districts"].items()) {
            DistrictNote n;
            if (note.contains("population")) n.population = note["population"].get<int32_t>();
            n.popularitiesJson = Record(note, "popularities", true);
            n.racesJson = Record(note, "races", false);
            n.isoCode = Text(note, "isoCode", false);
            if (!n.isoCode.empty() && n.isoCode != d.isoCode && !d.countries.count(n.isoCode))
                throw std::runtime_error("district " + name + " lies in " + n.isoCode + ", which \"countries\" lacks");
            d.districts[name] = n;
        }
    }
    d.initialDistrict = Text(doc, "initialDistrict", false);
    for (const auto& stage : doc.value("stagesDistricts", nlohmann::json::array())) {
        std::vector<std::string> names;
        for (const auto& n : stage) names.push_back(n.get<std::string>());
        d.stages.push_back(std::move(names));
    }
    return d;
}

CityDescription ReadCityDescription(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the city description " + path);
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return ParseCityDescription(text.str());
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

}  // namespace citybake
