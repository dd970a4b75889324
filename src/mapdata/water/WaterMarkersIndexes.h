#pragma once
// Place names on the water: the water markers of a body, one per cell of
// size 1 and one per cell of size 4, a named marker never giving way.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "mapdata/tiles/OsmPOI.h"

class WaterDistrictPolygons;

class WaterMarkersIndexes {
public:
    static constexpr float INDEX_CELL_SIZE = 1;
    static constexpr float LARGE_INDEX_CELL_SIZE = 4;

    explicit WaterMarkersIndexes(const WaterDistrictPolygons* waterPolygons_) : waterPolygons(waterPolygons_) {}

    void AddPoiIndex(const std::shared_ptr<OsmPOI>& marker);
    // The marker's name of the point's cell, else of its large cell, else
    // the water-type text of a marker there, else the body's name.
    std::string GetNearestAddress(engine::Vector3 point) const;

    // "text.descriptions.waterType_" + the normalised type, in the current language.
    static std::string WaterTypeText(const std::string& type);
    // "lake" and "sea" stay, "riverbank" becomes "river", anything else "water".
    static std::string NormalisedType(const std::string& type);

    std::unordered_map<std::int32_t, std::shared_ptr<OsmPOI>> poiIndexes;
    std::unordered_map<std::int32_t, std::shared_ptr<OsmPOI>> poiLargerIndexes;
    const WaterDistrictPolygons* waterPolygons;
};
