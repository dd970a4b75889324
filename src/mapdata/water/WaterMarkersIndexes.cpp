/*
 * Finds a place name for a point on the water. Markers are filed in two hash maps by plane cell, a
 * fine one and a coarse one, and a lookup goes from the fine cell to the coarse one and last to
 * the body's own name.
 */
#include "mapdata/water/WaterMarkersIndexes.h"

#include "app/state/LEManager.h"
#include "foundation/maths/Math2d.h"
#include "mapdata/water/WaterDistrictPolygons.h"

namespace {

bool IsPlaceName(const std::string& name) { return !name.empty() && name != "sea"; }

void Store(std::unordered_map<std::int32_t, std::shared_ptr<OsmPOI>>& map, std::int32_t key,
           const std::shared_ptr<OsmPOI>& marker) {
    // emplace leaves an existing entry alone. A newcomer then replaces it only if it has no place
    // name, so the first named marker stays, while among unnamed ones the last wins.
    auto [it, added] = map.emplace(key, marker);
    if (!added && !IsPlaceName(it->second->name)) it->second = marker;
}

}  // namespace

void WaterMarkersIndexes::AddPoiIndex(const std::shared_ptr<OsmPOI>& marker) {
    if (!marker) return;
    const engine::Vector3 centre = marker->GetPoint();
    Store(poiIndexes, Math2d::GetPlaneIndex(centre, INDEX_CELL_SIZE), marker);
    Store(poiLargerIndexes, Math2d::GetPlaneIndex(centre, LARGE_INDEX_CELL_SIZE), marker);
}

std::string WaterMarkersIndexes::GetNearestAddress(engine::Vector3 point) const {
    const auto small = poiIndexes.find(Math2d::GetPlaneIndex(point, INDEX_CELL_SIZE));
    const auto large = poiLargerIndexes.find(Math2d::GetPlaneIndex(point, LARGE_INDEX_CELL_SIZE));
    if (small != poiIndexes.end()) {
        if (IsPlaceName(small->second->name)) return small->second->name;
        // A real name from the wider cell beats the mere type of the nearer marker.
        if (large != poiLargerIndexes.end() && IsPlaceName(large->second->name)) return large->second->name;
        return WaterTypeText(small->second->type);
    }
    // The body's name is read at lookup time, so it is there only after GetDataFromMarkers has set
    // it.
    if (large == poiLargerIndexes.end()) return waterPolygons ? waterPolygons->Name : std::string();
    if (IsPlaceName(large->second->name)) return large->second->name;
    return WaterTypeText(large->second->type);
}

std::string WaterMarkersIndexes::NormalisedType(const std::string& type) {
    if (type == "lake" || type == "sea") return type;
    if (type == "riverbank") return "river";
    return "water";
}

std::string WaterMarkersIndexes::WaterTypeText(const std::string& type) {
    return LEManager::Get("text.descriptions.waterType_" + NormalisedType(type));
}
