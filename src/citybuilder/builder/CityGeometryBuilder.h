#pragma once
// Prepares the road layer of a loaded city: a "highways" container and one
// traffic scaler per drawn road direction, whose ribbons are made only when
// the congestion display first needs them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "citybuilder/builder/CityGeometryOptions.h"
#include "citybuilder/builder/PreparedMesh.h"
#include "citybuilder/lod/ObjectProxies.h"
#include "citybuilder/traffic/TrafficScaler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/geo/IPosMapper.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/FixedModel.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

class CityGeometryBuilder {
public:
    using ScalerMap = TrafficScalerMap;

    static constexpr const char* WAY_PREFIX = "way";
    static constexpr const char* BUILDING_PREFIX = "building";
    static constexpr const char* WATERWAY_PREFIX = "waterWay";
    static constexpr const char* WATERAREA_PREFIX = "waterArea";
    static constexpr const char* RAILWAY_PREFIX = "railway";
    static constexpr const char* TRAMWAY_PREFIX = "tramway";
    static constexpr const char* AEROWAYS_PREFIX = "aeroway";
    static constexpr const char* CONSTRUCTION_PREFIX = "construction";

    using Options = CityGeometryOptions;

    // parentTransform: the map root's; objectsInGroupLimit: the setting
    // cityGeometry.maxObjectsInGroup (0 or less: no limit); layer: the index
    // of the "CityGeometry" scene layer.
    CityGeometryBuilder(engine::Transform* parentTransform, int objectsInGroupLimit, int cityGeometryLayerIndex);

    engine::Transform* CreateSubParent(const std::string& name);
    engine::Transform* CreateSubParent(const std::string& name, engine::Transform* parent);

    // The loading pipeline's step: the "highways" container and the scalers
    // of the city's roads.
    engine::Routine CreateShapes(std::shared_ptr<CityData> cityData, Options options);
    // A forward scaler for every road of class 0 or more, and a reverse one
    // unless the road is one-way.
    engine::Routine GenerateHighwaysRoadClassBigerThan0(std::shared_ptr<CityData> cityData,
                                                        engine::Transform* parent);
    void addHighwayTrafficScaler(const std::shared_ptr<OsmRoute>& road, engine::Transform* parent, bool isReverse);
    // A static mesh object at the mesh's translation; none at the group limit.
    engine::GameObject* addObject(const PreparedMesh& mesh, const std::string& name,
                                  std::shared_ptr<engine::Material> material,
                                  const std::vector<std::string>* metadata, engine::Transform* parent);

    // Generators of buildings, sites, flat areas and models: complete, but the
    // city load does not run them yet.
    using Proxies = std::vector<std::shared_ptr<IObjectProxy>>;
    static inline const engine::Vector3 epsiloneMoveConstruction{0.01f, 0, 0};
    // Each model "Models/buildings/" + name under the special parent, at its
    // shape's first world point; a missing model is logged.
    void GenerateModels(const std::vector<std::shared_ptr<FixedModel>>& models, engine::Transform* parent,
                        engine::Transform* specialParent);
    // A proxy per building at its centre; buildings have no mesh object yet.
    engine::Routine GenerateBuildings(std::vector<std::shared_ptr<OsmBuilding>> buildings,
                                      std::shared_ptr<engine::Material> material, std::string prefix,
                                      std::shared_ptr<const IPosMapper> mapper, float metersScaler,
                                      engine::Transform* parent,
                                      std::shared_ptr<engine::RoutineResponse<Proxies>> response);
    // A proxy per construction area whose object is the site's walls with cranes.
    engine::Routine GenerateConstructionAreas(std::vector<std::shared_ptr<OsmPolygon>> areas,
                                              std::shared_ptr<engine::Material> material, std::string prefix,
                                              std::shared_ptr<const IPosMapper> mapper, engine::Transform* parent,
                                              std::shared_ptr<engine::RoutineResponse<Proxies>> response);
    engine::GameObject* GenerateConstructionArea(const std::optional<PreparedMesh>& mesh,
                                                 std::shared_ptr<engine::Material> material,
                                                 const OsmPolygon& area, engine::Transform* parent);
    // Flat-roofed area meshes made on a worker thread, then added as objects.
    engine::Routine GenerateFlatAreas(std::vector<std::shared_ptr<OsmPolygon>> areas,
                                      std::shared_ptr<engine::Material> material, std::string prefix,
                                      std::shared_ptr<const IPosMapper> mapper, engine::Transform* parent);

    ScalerMap TrafficScalers1;
    ScalerMap TrafficScalers2;
    engine::Transform* parentTransform;
    int objectsInGroupLimit;
    int cityGeometryLayerIndex;

private:
    bool AtLimit(const engine::Transform* parent) const;
};
