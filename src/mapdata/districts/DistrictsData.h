#pragma once
// One city as the map web service describes it: its districts, its monthly
// climate and its country's incident popularities. The same form is used for
// the packaged city files and the kept copies of web answers.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "foundation/collections/NullableValue.h"
#include "foundation/maths/Bbox.h"
#include "mapdata/districts/CityClimate.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/IncidentPopularity.h"
#include "mapdata/tiles/OsmPolygon.h"
#include "mapdata/web/ResponseStatus.h"

// The district ids opened at one career stage.
class DistrictsDataStage {
public:
    static void Describe(engine::ClassBuilder<DistrictsDataStage>& c);

    std::vector<int64_t> list;
};

class DistrictsData {
public:
    static void Describe(engine::ClassBuilder<DistrictsData>& c);

    // Reads a web answer, packaged city file or kept copy (plain JSON) and
    // checks it (ValidateLoaded); null, with an error logged, when the text
    // does not parse. The status is left for the caller to judge.
    static std::shared_ptr<DistrictsData> FromJson(std::string_view json);
    // After reading from outside: drops empty district entries and repairs the
    // climate lists, with a warning for each.
    void ValidateLoaded();

    // The city's campaign-menu text, or the plain name when it has none.
    std::string LocalizedName() const;
    // The districts that are there, skipping empty entries of `areas`.
    std::vector<std::shared_ptr<DistrictBounds>> Districts() const;
    bool Succeeded() const { return status == ResponseStatus::OK; }

    std::string name;
    bool bigCity = false;
    Bbox bbox;
    std::vector<OsmPolygon> initialBounds;
    std::shared_ptr<NullableLong> initialId;
    CityClimate climate;
    float lat = 0;
    float lon = 0;
    std::vector<std::shared_ptr<DistrictBounds>> areas;
    std::vector<CountryIncidents> countryIncidents;
    bool fake = false;
    std::vector<DistrictsDataStage> stagesDistricts;
    ResponseStatus status = ResponseStatus::OK;
    std::string error;
};
