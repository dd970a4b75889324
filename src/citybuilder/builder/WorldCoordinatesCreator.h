#pragma once
// Gives the map shapes their world coordinates and their lengths in metres.
#include <memory>

#include "foundation/geo/IPosMapper.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/tiles/OsmPolygon.h"
#include "mapdata/tiles/OsmShape.h"
#include "model/game/SpawnedPois.h"

class WorldCoordinatesCreator {
public:
    // Points converted by the last shape conversion; the map root logs it when a conversion fails.
    static inline int shape_Y_LengthLast = 0;

    // Buildings (at their height, 20 m when none, heights stretched by
    // max(scaleBuildingsHeight, 1) × metersScaler; a failing building is
    // logged and skipped), construction areas at 20 m, roads and points of
    // interest at 0.
    static void createWorldCoordinates(CityData& cityData, std::shared_ptr<const IPosMapper> mapper,
                                       float metersScaler, float scaleBuildingsHeight);
    // The outline and every hole at the altitude.
    static void createWorldCoordinates(OsmPolygon& polygon, float alt, const IPosMapper& mapper);
    // Point i from (y[i], x[i], alt); lengthM from the world points. A shape
    // with fewer x than y values is refused (logged, no points).
    static void createWorldCoordinates(OsmShape& shape, float alt, const IPosMapper& mapper);
    static void createWorldCoordinates(DistrictsData* data, const IPosMapper& mapper);
    static void createWorldCoordinates(DistrictBounds* district, const IPosMapper& mapper);
    static void createWorldCoordinates(SpawnedPois* spawnedPois, const IPosMapper& mapper);
};
