#pragma once
// Points of interest the game added to the city, excluded and disabled map
// points, and the stored water bodies.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/ReflectFwd.h"
#include "mapdata/tiles/OsmPOI.h"
#include "foundation/collections/NullableValue.h"

class PoiToSpawn {
public:
    static void Describe(engine::ClassBuilder<PoiToSpawn>& c);

    PoiToSpawn() = default;
    PoiToSpawn(int64_t districtId, std::shared_ptr<OsmPOI> poi, int32_t poiType)
        : districtId(districtId), poi(std::move(poi)), poiType(poiType) {}

    int64_t districtId = 0;
    std::shared_ptr<OsmPOI> poi;
    // The PoiType value of the map data.
    int32_t poiType = 0;
};

class ExistingWater {
public:
    static void Describe(engine::ClassBuilder<ExistingWater>& c);

    int64_t id = 0;
    engine::Vector2 identifier;
    std::vector<engine::Vector3> ports;
};

class SpawnedPois {
public:
    static void Describe(engine::ClassBuilder<SpawnedPois>& c);

    void AddPoi(int64_t districtId, std::shared_ptr<OsmPOI> poi, int32_t poiType, bool facilitiesPoi);
    // Removes the first facility point of the type whose first vertex lies
    // within 0.5 of the point's in both coordinates; logs an error when none
    // matches. Points without vertices match nothing.
    void RemovePoi(const std::shared_ptr<OsmPOI>& poi, bool facilitiesPoi, int32_t poiType);
    // After reading a save: drops added points without a map point or of an
    // unknown kind, with a warning.
    void ValidateLoaded();

    std::vector<std::shared_ptr<PoiToSpawn>> pois;
    std::vector<std::shared_ptr<PoiToSpawn>> facilitiesPois;
    std::vector<int64_t> dontSpawnAt;
    std::shared_ptr<NullableVector2> botLeftCorner;
    std::shared_ptr<NullableVector2> topRightCorner;
    std::vector<std::shared_ptr<ExistingWater>> waters;
    std::vector<int64_t> disabledPois;
};
