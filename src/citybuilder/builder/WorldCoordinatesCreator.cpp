/*
 * Converts the projected points of map shapes to world coordinates through a position mapper. The
 * overloads for city data, districts and spawned points of interest walk their containers, skip
 * null entries and end in the shape overload, which does the conversion and records the point
 * count. Only buildings go through a height-stretching mapper and have their exceptions caught one
 * by one.
 */
#include "citybuilder/builder/WorldCoordinatesCreator.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "foundation/geo/PosMappers.h"
#include "mapdata/tiles/ShapeWorldCoordinates.h"
#include "mapdata/web/MapAnalytics.h"

using engine::Log;
using engine::Vector3;

namespace {

// A steady clock does not jump when the system time is changed; only differences between two
// readings have a meaning.
long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void WorldCoordinatesCreator::createWorldCoordinates(OsmShape& shape, float alt, const IPosMapper& mapper) {
    ShapeWorldCoordinates::Create(shape, alt, mapper);
    // Set only after the conversion returns, so when it throws, the count still belongs to the
    // shape before.
    shape_Y_LengthLast = static_cast<int>(shape.worldCoordinates.size());
}

void WorldCoordinatesCreator::createWorldCoordinates(OsmPolygon& polygon, float alt, const IPosMapper& mapper) {
    // The cast selects the shape overload. Without it the call would pick this same polygon
    // overload and recurse without end.
    createWorldCoordinates(static_cast<OsmShape&>(polygon), alt, mapper);
    if (polygon.holes)
        for (OsmShape& hole : *polygon.holes) createWorldCoordinates(hole, alt, mapper);
}

void WorldCoordinatesCreator::createWorldCoordinates(CityData& cityData, std::shared_ptr<const IPosMapper> mapper,
                                                     float metersScaler, float scaleBuildingsHeight) {
    Log::Info("WorldCoordinatesCreator createWorldCoordinates start");
    const long long start = NowMs();
    if (!cityData.buildings.empty()) {
        // Only the middle factor differs from 1, so just heights are stretched. With metersScaler
        // 2, a building scale of 0.5 is raised to 1 and gives 2, while 3 gives 6.
        const ScaleMapper heights({1, std::max(scaleBuildingsHeight, 1.0f) * metersScaler, 1}, mapper);
        for (const auto& building : cityData.buildings) {
            if (!building) continue;
            // The try block sits inside the loop so that one bad building costs only itself. The
            // loops further down have none: an exception there leaves the function before the
            // timing is reported.
            try {
                createWorldCoordinates(*building, building->height > 0 ? building->height : 20.0f, heights);
            } catch (const std::exception& e) {
                Log::Error("WorldCoordinatesCreator  createWorldCoordinates fail");
                Log::Error("createWorldCoordinates fail build.id = " + std::to_string(building->id));
                Log::Error("createWorldCoordinates fail cityData.localX = " + std::to_string(cityData.localX) +
                           "cityData.localY =" + std::to_string(cityData.localY));
                Log::Error(e.what());
            }
        }
    }
    // From here on the plain mapper is used, so the building height scale does not affect these
    // shapes.
    for (const auto& area : cityData.constructionAreas)
        if (area) createWorldCoordinates(*area, 20.0f, *mapper);
    for (const auto& road : cityData.highways)
        if (road) createWorldCoordinates(static_cast<OsmShape&>(*road), 0.0f, *mapper);
    for (const auto& poi : cityData.poi)
        if (poi) createWorldCoordinates(static_cast<OsmShape&>(*poi), 0.0f, *mapper);
    const long long spent = NowMs() - start;
    Log::Info("WorldCoordinatesCreator createWorldCoordinates done in " + std::to_string(spent) + " ms");
    MapAnalytics::Get().Timing("Terrabind", spent * 1000, "remapCoordinates", "");
}

void WorldCoordinatesCreator::createWorldCoordinates(DistrictsData* data, const IPosMapper& mapper) {
    if (!data) return;
    // Null districts may be passed on, because the overload below returns at once for them.
    for (const auto& district : data->areas) createWorldCoordinates(district.get(), mapper);
}

void WorldCoordinatesCreator::createWorldCoordinates(DistrictBounds* district, const IPosMapper& mapper) {
    if (!district) return;
    for (OsmPolygon& polygon : district->bounds) createWorldCoordinates(polygon, 0.0f, mapper);
}

void WorldCoordinatesCreator::createWorldCoordinates(SpawnedPois* spawnedPois, const IPosMapper& mapper) {
    if (!spawnedPois) return;
    for (const auto& entry : spawnedPois->pois) {
        if (!entry || !entry->poi) continue;
        entry->poi->ResetCenter();
        // The polygon cast brings in the overload that also converts holes, unlike the shape cast
        // used for the city's own points of interest.
        createWorldCoordinates(static_cast<OsmPolygon&>(*entry->poi), 0.0f, mapper);
    }
}
