/*
 * Turns the JSON text of a city description into a checked CityDescription, stopping with an
 * exception at the first field that breaks a rule. ReadCityDescription loads the file and hands
 * its text to ParseCityDescription, which takes the fields one after another through small typed
 * helpers. Scalars and name lists are copied into members, while climate, races and incident lists
 * are only checked and then carried on as JSON text. The order matters in one place: the countries
 * must be read before the districts that refer to them.
 */
#include "tools/citybake/CityDescription.h"
#include "foundation/serialization/Json.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace citybake {

namespace {

using nlohmann::json;

// Every refusal names the field by its path in the description
// ("districts.Vaduz.population"), so a hand-written file can be mended.
[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
    throw std::runtime_error("\"" + path + "\" " + what);
}

// Joins without a leading dot at the top level: an empty parent and "name" give "name", while
// "districts.Vaduz" and "isoCode" give "districts.Vaduz.isoCode".
std::string Path(const std::string& parent, const std::string& key) { return parent.empty() ? key : parent + "." + key; }

// An absent optional key gives an empty string, but a present key of another type is refused even
// when optional. A required key may still hold an empty text, so callers that need content must
// test for it themselves.
std::string Text(const json& doc, const char* key, bool required, const std::string& parent = "") {
    if (!doc.contains(key)) {
        if (required) throw std::runtime_error("city description lacks \"" + Path(parent, key) + "\"");
        return {};
    }
    if (!doc[key].is_string()) Refuse(Path(parent, key), "must be a text");
    return doc[key].get<std::string>();
}

// Both bounds are inclusive. The fallback is returned without a range check, so it has to be a
// sensible value already.
double Number(const json& doc, const char* key, double fallback, double min, double max,
              const std::string& parent = "") {
    if (!doc.contains(key)) return fallback;
    const json& v = doc[key];
    // This must come before the range test: comparisons with a NaN are false, so one would pass as
    // being in range.
    if (!v.is_number() || !std::isfinite(v.get<double>())) Refuse(Path(parent, key), "must be a number");
    const double value = v.get<double>();
    if (value < min || value > max)
        Refuse(Path(parent, key), "must lie in " + json(min).dump() + ".." + json(max).dump());
    return value;
}

// Judges by how the number is written: 12 is accepted, 12.0 is a floating-point value in JSON
// terms and is refused.
int64_t Whole(const json& v, const std::string& path) {
    if (!v.is_number_integer()) Refuse(path, "must be a whole number");
    return v.get<int64_t>();
}

bool Flag(const json& doc, const char* key, bool fallback) {
    if (!doc.contains(key)) return fallback;
    if (!doc[key].is_boolean()) Refuse(key, "must be true or false");
    return doc[key].get<bool>();
}

// The key must be present, because reading a missing key of a const json is undefined; callers
// test with contains first or have already required it. The result refers into the document and
// lives only as long as it does.
const json& Object(const json& doc, const char* key, const std::string& path) {
    const json& v = doc[key];
    if (!v.is_object()) Refuse(path, "must be an object");
    return v;
}

const json& List(const json& doc, const char* key, const std::string& path) {
    const json& v = doc[key];
    if (!v.is_array()) Refuse(path, "must be a list");
    return v;
}

// Stops at the first entry that is not a text and names it by its zero-based index, so a number in
// second place of adminLevels is reported as "adminLevels[1]".
std::vector<std::string> Texts(const json& list, const std::string& path) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) Refuse(path + "[" + std::to_string(i) + "]", "must be a text");
        out.push_back(list[i].get<std::string>());
    }
    return out;
}

// A monthly list: twelve numbers, day counts within 0..31. An absent list
// is twelve zeros, as the game reads it.
void CheckMonths(const json& parent, const char* key, bool days, const std::string& path) {
    if (!parent.contains(key)) return;
    const json& list = List(parent, key, path);
    if (list.size() != 12) Refuse(path, "must list 12 months, not " + std::to_string(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_number()) Refuse(path + "[" + std::to_string(i) + "]", "must be a number");
        const double v = list[i].get<double>();
        // Only day counts are bounded; the other monthly values may be negative, as temperatures
        // need. Fractions such as 3.5 are accepted in both cases.
        if (days && (v < 0 || v > 31)) Refuse(path + "[" + std::to_string(i) + "]", "must be a day count 0..31");
    }
}

// Checks only the keys listed here, and all of them are optional. Other keys in the object pass
// unchecked into the stored climate text.
void CheckClimate(const json& climate) {
    if (climate.contains("temperature")) {
        const json& t = Object(climate, "temperature", "climate.temperature");
        for (const char* key : {"absMax", "avgMax", "avg", "avgMin", "absMin", "dailyAmp"})
            CheckMonths(t, key, false, std::string("climate.temperature.") + key);
        CheckMonths(t, "frostDays", true, "climate.temperature.frostDays");
    }
    if (climate.contains("precipitation")) {
        const json& p = Object(climate, "precipitation", "climate.precipitation");
        for (const char* key : {"maxP", "normP", "minP"})
            CheckMonths(p, key, false, std::string("climate.precipitation.") + key);
        CheckMonths(p, "wetDays", true, "climate.precipitation.wetDays");
    }
    CheckMonths(climate, "windSpeed", false, "climate.windSpeed");
    CheckMonths(climate, "clouds", false, "climate.clouds");
}

// The population shares: white, afam and asian, each a number.
std::string Races(const json& doc, const std::string& path) {
    if (!doc.contains("races")) return {};
    const json& races = Object(doc, "races", path);
    // Called only for its refusals; the value is dropped. A missing share falls back to 0 and
    // passes, but is not added to the returned text.
    for (const char* key : {"white", "afam", "asian"}) Number(races, key, 0, 0, 1e9, path);
    return races.dump();
}

// A list of incident popularities: {"id": TEXT, "popularity": NUMBER}.
void CheckPopularities(const json& list, const std::string& path) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        if (!list[i].is_object()) Refuse(at, "must be an object");
        // The results of both calls are unused: an entry without "id" is refused, while one
        // without "popularity" passes.
        Text(list[i], "id", true, at);
        Number(list[i], "popularity", 0, -1e9, 1e9, at);
    }
}

}  // namespace

CityDescription ParseCityDescription(const std::string& jsonText) {
    // With exceptions turned off, malformed text yields a discarded value, so broken JSON and a
    // non-object root end in the same message below.
    json doc = json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error("city description is not a JSON object");
    CityDescription d;
    d.file = Text(doc, "file", true);
    // The file name becomes a path in the data folder.
    if (d.file.empty() || d.file.find_first_of("/\\.") != std::string::npos) Refuse("file", "must be a plain file name");
    d.name = Text(doc, "name", true);
    d.extract = Text(doc, "extract", true);
    d.isoCode = Text(doc, "isoCode", true);
    d.country = Text(doc, "country", true);
    d.region = Text(doc, "region", false);
    d.currency = Text(doc, "currency", true);
    d.bigCity = Flag(doc, "bigCity", false);
    if (!doc.contains("adminLevels") || !doc["adminLevels"].is_array() || doc["adminLevels"].empty())
        Refuse("adminLevels", "must list at least one level");
    d.adminLevels = Texts(doc["adminLevels"], "adminLevels");
    if (doc.contains("exclude")) {
        const json& exclude = List(doc, "exclude", "exclude");
        for (std::size_t i = 0; i < exclude.size(); ++i)
            d.exclude.push_back(Whole(exclude[i], "exclude[" + std::to_string(i) + "]"));
    }
    // The member's own initial value serves as the fallback, so the default stays defined in one
    // place, the struct.
    d.minInsideShare = Number(doc, "minInsideShare", d.minInsideShare, 0, 1);
    if (doc.contains("gridResolution")) {
        const int64_t resolution = Whole(doc["gridResolution"], "gridResolution");
        // Checked while still 64 bits wide, since narrowing first could bring a huge number back
        // into the allowed range.
        if (resolution < 1 || resolution > 256) Refuse("gridResolution", "must be 1..256");
        d.gridResolution = static_cast<int32_t>(resolution);
    }
    d.defaultBuildingHeight = static_cast<float>(Number(doc, "defaultBuildingHeight", d.defaultBuildingHeight, 0, 1000));
    d.levelHeight = static_cast<float>(Number(doc, "levelHeight", d.levelHeight, 0, 100));
    if (!doc.contains("climate")) throw std::runtime_error("city description lacks \"climate\"");
    CheckClimate(Object(doc, "climate", "climate"));
    // The dump is compact and has its object keys sorted, so reordering keys or changing
    // whitespace in the description leaves this text the same.
    d.climateJson = doc["climate"].dump();
    d.racesJson = Races(doc, "races");
    if (doc.contains("countryIncidents")) {
        const json& list = List(doc, "countryIncidents", "countryIncidents");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = "countryIncidents[" + std::to_string(i) + "]";
            if (!list[i].is_object()) Refuse(at, "must be an object");
            Text(list[i], "isoCode", true, at);
            if (list[i].contains("incidents")) CheckPopularities(List(list[i], "incidents", at + ".incidents"), at + ".incidents");
        }
        d.countryIncidentsJson = list.dump();
    }
    if (doc.contains("countries")) {
        const json& countries = Object(doc, "countries", "countries");
        for (const auto& [iso, c] : countries.items()) {
            const std::string at = "countries." + iso;
            if (!c.is_object()) Refuse(at, "must be an object");
            d.countries[iso] = {Text(c, "country", true, at), Text(c, "region", false, at)};
        }
    }
    d.cutRoadsWithin = Number(doc, "cutRoadsWithin", 0.0, 0, 10000);
    if (doc.contains("districts")) {
        const json& districts = Object(doc, "districts", "districts");
        for (const auto& [name, note] : districts.items()) {
            const std::string at = "districts." + name;
            if (!note.is_object()) Refuse(at, "must be an object");
            DistrictNote n;
            if (note.contains("population")) {
                const int64_t people = Whole(note["population"], at + ".population");
                // The upper limit also keeps the cast within int32_t, whose largest value is
                // 2147483647; 3000000000 is refused here instead of wrapping.
                if (people < 0 || people > 2000000000) Refuse(at + ".population", "must be 0..2000000000");
                n.population = static_cast<int32_t>(people);
            }
            if (note.contains("popularities")) {
                const json& list = List(note, "popularities", at + ".popularities");
                CheckPopularities(list, at + ".popularities");
                n.popularitiesJson = list.dump();
            }
            n.racesJson = Races(note, at + ".races");
            n.isoCode = Text(note, "isoCode", false, at);
            // A district may leave its code out, repeat the city's own, or use one listed in
            // "countries". With a city code of "LI", a district with "AT" passes only if
            // "countries" has an "AT" entry, which is why that map is filled earlier.
            if (!n.isoCode.empty() && n.isoCode != d.isoCode && !d.countries.count(n.isoCode))
                Refuse(at + ".isoCode", "names " + n.isoCode + ", which \"countries\" lacks");
            d.districts[name] = n;
        }
    }
    d.initialDistrict = Text(doc, "initialDistrict", false);
    if (doc.contains("stagesDistricts")) {
        const json& stages = List(doc, "stagesDistricts", "stagesDistricts");
        for (std::size_t i = 0; i < stages.size(); ++i) {
            const std::string at = "stagesDistricts[" + std::to_string(i) + "]";
            if (!stages[i].is_array()) Refuse(at, "must be a list of district names");
            // Each inner list becomes one stage in the given order, and an empty one is kept as an
            // empty stage. The names are not compared with the districts above; an unknown one is
            // refused later, by Bake.
            d.stages.push_back(Texts(stages[i], at));
        }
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
    } catch (const std::exception& e) {
        // Puts the file's path before the field's, as in: city.json: "gridResolution" must be
        // 1..256. The failure to open is thrown outside this try because its message already holds
        // the path.
        throw std::runtime_error(path + ": " + e.what());
    }
}

}  // namespace citybake
