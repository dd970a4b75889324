/*
 * Builds the districts record from the city description, the clipped districts and the land-use
 * polygons, and turns it into JSON. One pass over the districts fills an entry for each and notes
 * its id under its name. The authored notes, the initial district and the career stages are
 * checked after that pass, because they are looked up in the finished name map, and a name that
 * matches no district stops the build with an exception. Outlines and boxes stay in Mercator
 * metres, while square kilometres and ring lengths are scaled to the ground.
 */
#include "tools/citybake/DistrictsFile.h"

#include <stdexcept>

#include "foundation/serialization/Serializer.h"
#include "mapdata/districts/DistrictsData.h"

namespace citybake {

namespace {

template <class T>
std::shared_ptr<T> ParseRecord(const std::string& json, const std::string& what) {
    // Empty text means nothing was authored and gives a default-constructed record. With the throw
    // below this means the result is never null, so callers dereference it directly.
    if (json.empty()) return std::make_shared<T>();
    std::shared_ptr<T> record = Serializer::ParseJsonFast<T>(json);
    if (!record) throw std::runtime_error("the city description's " + what + " cannot be read");
    return record;
}

// Callers glue this text into an object, so an absent list has to become a real empty one:
// {"countryIncidents":[]} parses, {"countryIncidents":} would not.
std::string ListOrEmpty(const std::string& json) { return json.empty() ? "[]" : json; }

// Triangulate numbers vertices through the outer ring and then through each hole, so the rings are
// written out in the polygon's own order. Reordering or dropping one would make the indices in tri
// point at other vertices.
OsmPolygon ToOsmPolygon(int64_t id, const Polygon& polygon, const std::vector<int>& tri) {
    OsmPolygon out;
    out.id = id;
    out.x = Floats(polygon.outer, true);
    out.y = Floats(polygon.outer, false);
    out.tri = tri;
    out.lengthM = GroundLength(polygon.outer, true);
    if (!polygon.holes.empty()) {
        out.holes = std::make_shared<std::vector<OsmShape>>();
        for (const Ring& hole : polygon.holes) {
            OsmShape shape;
            shape.x = Floats(hole, true);
            shape.y = Floats(hole, false);
            shape.lengthM = GroundLength(hole, true);
            out.holes->push_back(std::move(shape));
        }
    }
    return out;
}

}  // namespace

// The districts file: the city's districts, their countries, shares of land
// use and authored notes, the initial district and the campaign's stages.
std::shared_ptr<DistrictsData> DistrictsFile(const CityDescription& description, const std::vector<District>& districts,
                                             const std::map<Use, std::vector<MultiPolygon>>& uses, const Box& all) {
    auto data = std::make_shared<DistrictsData>();
    data->name = description.name;
    data->bigCity = description.bigCity;
    data->climate = *ParseRecord<CityClimate>(description.climateJson, "climate");
    // The authored text is a bare list, so it is wrapped as the single field of a temporary
    // DistrictsData, parsed as that record, and the field is lifted out. The popularities of a
    // district take the same route through DistrictBounds.
    data->countryIncidents =
        ParseRecord<DistrictsData>("{\"countryIncidents\":" + ListOrEmpty(description.countryIncidentsJson) + "}",
                                   "countryIncidents")
            ->countryIncidents;
    const std::shared_ptr<CountryRaces> cityRaces = ParseRecord<CountryRaces>(description.racesJson, "races");
    MultiPolygon allOutlines;
    std::map<std::string, int64_t> idByName;
    // The city's own districts first: the game takes the first district's
    // country for the city's (its currency, emergency number and saves).
    auto countryOf = [&](const District& d) {
        // A district with no note, or with a note that leaves isoCode empty, belongs to the city's
        // own country.
        auto note = description.districts.find(d.name);
        return note == description.districts.end() || note->second.isoCode.empty() ? description.isoCode
                                                                                    : note->second.isoCode;
    };
    // Two passes rather than a sort keep the caller's order within each group: home A, foreign B,
    // home C come out as A, C, B. The pointers refer into districts, which must not change while
    // they are in use.
    std::vector<const District*> ordered;
    for (const District& d : districts)
        if (countryOf(d) == description.isoCode) ordered.push_back(&d);
    for (const District& d : districts)
        if (countryOf(d) != description.isoCode) ordered.push_back(&d);
    for (const District* dp : ordered) {
        const District& d = *dp;
        auto b = std::make_shared<DistrictBounds>();
        b->id = d.id;
        b->name = d.name;
        b->intName = d.intName;
        b->isoCode = countryOf(d);
        b->country = description.country;
        b->region = description.region;
        // A foreign code must be a key of description.countries, since at() throws
        // std::out_of_range for an unknown one.
        if (b->isoCode != description.isoCode) {
            b->country = description.countries.at(b->isoCode).country;
            b->region = description.countries.at(b->isoCode).region;
        }
        const Vec2 c = Centroid(d.outline);
        b->lon = static_cast<float>(LonOf(c.x));
        b->lat = static_cast<float>(LatOf(c.y));
        const Box box = BoxOf(d.outline);
        b->bbox = {static_cast<float>(box.xMin), static_cast<float>(box.xMax), static_cast<float>(box.yMin),
                   static_cast<float>(box.yMax)};
        // One scale, taken at the centre, serves the whole district, and it is applied twice
        // because both axes are stretched. At latitude 60 the scale is 0.5, so 4,000,000 square
        // map metres become 1 square kilometre.
        const double scale = GroundScale(LatOf(c.y));
        const double area = Area(d.outline);
        b->sqrKm = static_cast<float>(area * scale * scale / 1e6);
        b->roads = d.roads;
        // Part k of the outline is paired with triangle list k, so tris needs at least as many
        // entries as outline.
        for (std::size_t k = 0; k < d.outline.size(); ++k) b->bounds.push_back(ToOsmPolygon(d.id, d.outline[k], d.tris[k]));
        // Percentage of the district covered by one use. Joining the use's polygons first counts
        // overlapping ones once, and since both areas are in map units the ground scale cancels
        // out: 1 unit of park in a district of 4 gives 25. The cap absorbs rounding from clipping.
        // Uses are measured separately, so the four shares may add up to more than 100.
        auto share = [&](Use use) {
            auto it = uses.find(use);
            // A use without polygons, or a district without area, gives 0; the second test also
            // prevents a division by zero.
            if (it == uses.end() || area <= 0) return 0.0f;
            return static_cast<float>(std::min(100.0, Area(Intersection(Union(it->second), d.outline)) / area * 100.0));
        };
        b->percBuisness = share(Use::BUSINESS);
        b->percIndustrial = share(Use::INDUSTRIAL);
        b->percPark = share(Use::PARK);
        b->percResidential = share(Use::RESIDENTIAL);
        b->races = *cityRaces;
        std::optional<int32_t> population = d.population;
        auto note = description.districts.find(d.name);
        if (note != description.districts.end()) {
            // The extract's own figure wins over the authored one.
            if (!population && note->second.population) population = note->second.population;
            if (!note->second.popularitiesJson.empty()) {
                b->popularities = ParseRecord<DistrictBounds>("{\"popularities\":" + note->second.popularitiesJson + "}",
                                                              "popularities of " + d.name)
                                      ->popularities;
            }
            // Authored races replace the city's record as a whole; the two are not merged.
            if (!note->second.racesJson.empty()) b->races = *ParseRecord<CountryRaces>(note->second.racesJson, "races");
        }
        if (population) b->population = std::make_shared<NullableInt>(*population);
        idByName[d.name] = d.id;
        data->areas.push_back(b);
        allOutlines.insert(allOutlines.end(), d.outline.begin(), d.outline.end());
    }
    // A misspelt district name in the notes would otherwise be ignored silently, because the loop
    // above only looks up names that exist.
    for (const auto& [name, note] : description.districts)
        if (!idByName.count(name)) throw std::runtime_error("\"districts." + name + "\" names no district of the extract");
    const Vec2 centre = Centroid(allOutlines);
    data->lon = static_cast<float>(LonOf(centre.x));
    data->lat = static_cast<float>(LatOf(centre.y));
    data->bbox = {static_cast<float>(all.xMin), static_cast<float>(all.xMax), static_cast<float>(all.yMin),
                  static_cast<float>(all.yMax)};
    // The fallback is the first district in the caller's order, not in the reordered list, so it
    // can differ from the first entry of areas. It requires at least one district.
    const std::string initial = description.initialDistrict.empty() ? districts.front().name : description.initialDistrict;
    if (!idByName.count(initial)) throw std::runtime_error("\"initialDistrict\" names " + initial + ", no district of the extract");
    data->initialId = std::make_shared<NullableLong>(idByName[initial]);
    for (const auto& area : data->areas)
        if (area->id == idByName[initial]) data->initialBounds = area->bounds;
    // Stages and the districts within them keep their authored order; only the names are replaced
    // by ids.
    for (const auto& stage : description.stages) {
        DistrictsDataStage s;
        for (const std::string& name : stage) {
            if (!idByName.count(name)) throw std::runtime_error("\"stagesDistricts\" names " + name + ", no district of the extract");
            s.list.push_back(idByName[name]);
        }
        data->stagesDistricts.push_back(std::move(s));
    }
    data->status = ResponseStatus::OK;
    return data;
}

std::string DistrictsJson(const DistrictsData& data) { return Serializer::ObjectToJsonFast(data, false); }

}  // namespace citybake
