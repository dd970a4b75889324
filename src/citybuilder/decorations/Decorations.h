#pragma once
// Packaged models placed on the map: cranes on construction sites, towers
// along power lines, hand-placed landmark models and hanging bridges. The
// city load places none of them yet.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "foundation/geo/GeoTile.h"
#include "foundation/geo/IPosMapper.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/OsmLine.h"
#include "mapdata/tiles/OsmPolygon.h"

namespace engine {
template <class T>
class ClassBuilder;
}

// On the object of one construction site.
class ConstructionAreaBuilder : public engine::Component {
public:
    static constexpr float CRANE_CHANCE = 0.5f;
    static constexpr float MIN_AREA = 0.15f;

    // The site object with its cranes, under `parent`; none without a crane
    // template.
    static engine::GameObject* buildConstructionArea(const OsmPolygon& poly, engine::Transform* parent);
    // The same area id always gives the same cranes at the same places.
    void CreateCranes(const OsmPolygon& poly, engine::GameObject* craneTemplate);

    // Does nothing per frame.
    void Start() override { SetEnabled(false); }
};

// On the object of one power tower.
class PowerLineBuilder : public engine::Component {
public:
    // A tower at every world point of every "powerline" point of interest.
    static void BuildPowerTowers(const CityData& cityData, engine::Transform* parent);
    static engine::GameObject* SpawnPowerTower(engine::Transform* parent, engine::Vector3 coord,
                                               const std::string& powerTowerTemplate, const std::string& name);
    void build(const std::string& powerTowerTemplate);

    void Start() override { SetEnabled(false); }
};

struct BuiltinModel {
    static void Describe(engine::ClassBuilder<BuiltinModel>& c);
    std::string modelName;
    float lat = 0;
    float lon = 0;
};

struct BuiltinModels {
    static void Describe(engine::ClassBuilder<BuiltinModels>& c);
    std::vector<BuiltinModel> models;
};

class BuiltinModelsSpawner {
public:
    // Reads the packaged "Models/buildings/builtinModels" (none is packaged:
    // an empty list).
    BuiltinModelsSpawner();
    explicit BuiltinModelsSpawner(BuiltinModels models) : builtinModels(std::move(models)) {}

    // The models strictly inside the tile range.
    void Spawn(const GeoTile& startTile, const GeoTile& endTile, engine::Transform* modelsParent,
               const IPosMapper& posMapper);
    void InstantiateModels(const std::vector<BuiltinModel>& modelsToSpawn, engine::Transform* modelsParent,
                           const IPosMapper& posMapper);

    BuiltinModels builtinModels;
};

// Lifts points onto a bridge deck between its two ends.
class BridgePosMapper : public IPosMapper {
public:
    BridgePosMapper(std::shared_ptr<OsmLine> bridgeLine, std::shared_ptr<const IPosMapper> baseMapper, float altStart,
                    float altEnd, float maxDelta);
    engine::Vector3 toSceneSpace(float lat, float lon, float altMeters) const override;
    // Not available for a deck.
    engine::Vector2 ToWorldSpace(engine::Vector3 position) const override;

    std::shared_ptr<OsmLine> bridgeLine;
    std::shared_ptr<const IPosMapper> baseMapper;
    float altStart;
    float altEnd;
    float maxDelta;
    engine::Vector3 v0;
    engine::Vector3 v1;
};

// On the container object of one bridge.
class BridgeBuilder : public engine::Component {
public:
    // The maps carry no bridge groups: builds nothing, with an error line.
    static void buildBridges(const CityData& cityData, engine::Transform* parent);
    void buildBridge(const std::string& bridgeTemplate, const std::vector<std::shared_ptr<OsmShape>>& bridgeWays,
                     engine::Transform* parent);

    static std::vector<engine::Vector3> allCoordinates(const std::vector<std::shared_ptr<OsmShape>>& geom);
    static float distanceTo(const OsmShape& way, engine::Vector3 center);
    static bool inRotationRange(const OsmShape& way, engine::Quaternion q, float threshold);
    static void debugMarkers(engine::Transform* parent, engine::Vector3 center, engine::Vector3 refDirection,
                             float minX, float maxX);
};
