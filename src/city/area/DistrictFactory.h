#pragma once
// Builds one district object of the playable city and what goes with it:
// the object with its District component, the border lines, the selection
// and rendered outlines with their filled-area objects, the centre point,
// and the map data that belongs to the district. The city-area factory
// keeps one per land district, fills its data lists on its worker thread
// and calls its steps in the order of the city build.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "city/area/RoadIndex.h"
#include "foundation/maths/Polygon.h"
#include "mapdata/roads/Navigation.h"

namespace engine {
class Camera;
class Transform;
class Material;
}

class AreaPOI;
class DistrictBounds;
class IObjectOnMap;
struct OsmBuilding;
struct OsmPOI;
struct OsmRoute;
struct TerrabindMaterials;

// Hands the object SpawnPolygon made back to the routine that started it.
struct ResponceObject {
    engine::Handle<engine::GameObject> go;
};

template <class T>
class DistrictFactory {
public:
    // The scene layer of every polygon object; looked up by Init.
    static inline int polygonLayer = 0;

    // A land district: an object named after the district id under parent,
    // with a T component; the materials are not used here.
    DistrictFactory(std::shared_ptr<::DistrictBounds> districtBounds, std::shared_ptr<TerrabindMaterials> materials,
                    engine::Transform* parent, bool testMode);
    // A water district that exists already: an empty provider (quad size 4),
    // the render area as given and its simplified outline for selection.
    DistrictFactory(T* district, Polygon::Ptr renderArea);

    // Outlines, border lines and the filled-area objects (resumable).
    engine::Routine Init(std::shared_ptr<::DistrictBounds> districtBounds, std::shared_ptr<TerrabindMaterials> materials);
    // The water form of Init, with the water materials: a border per polygon
    // of the render area, the stencil just inside it, the filled-area objects;
    // ends when the render-area mesh is built. Without materials nothing is
    // drawn and it ends at once.
    engine::Routine DistrictFactoryDrawBoundsLines(T* district, Polygon::Ptr renderArea,
                                                   std::shared_ptr<TerrabindMaterials> materials);
    engine::Routine SpawnPolygons(std::shared_ptr<TerrabindMaterials> materials);
    engine::Routine SpawnPolygon(std::shared_ptr<ResponceObject> holder, std::string name, Polygon::Ptr area,
                                 std::shared_ptr<engine::Material> material, std::optional<engine::Color> colour,
                                 bool addDistrictTag, float altitude);
    // A closed line through the points (the first is appended to close the
    // ring), at least 0.2 wide; nothing without a material.
    void DrawBoundsLines(std::vector<engine::Vector3>& points, std::shared_ptr<engine::Material> material,
                         engine::Color colour, float width);
    // The area-weighted centroid of the selection outline when it lies inside,
    // else the centre of the largest triangle of the rendered area's mesh.
    engine::Vector3 GetCenterPoint() const;

    // Keeps the buildings and points whose centre's plane cell holds a road of the index.
    void RemoveUnconnectedPois(const RoadIndex& mapIndexes);
    // Keeps the largest connected set of roads (stamped with the district's
    // id); answers the others. Throws for a district without roads.
    std::vector<std::shared_ptr<OsmRoute>> SetMaxConnectedSubgraph();
    void AssignDistrictToRoads();
    // The provider from the three lists (worker thread); throws for a district without roads.
    void SetPois(float quadSize);
    // The provider's station markers under the district.
    void SpawnPois();
    // Applies the mods' district popularities, then District::Init.
    void InitDistrict();
    // The district's preview, framed with the camera.
    DistrictFactory& InitPreviewTexture(const engine::Camera& camera);
    // Police stations, hospitals and fire stations, in that order.
    std::vector<std::shared_ptr<IObjectOnMap>> GetUnitsStations() const;
    const std::shared_ptr<AreaPOI>& GetAreaPOI() const { return poi; }

    T* District() const { return district_.Get(); }
    const std::shared_ptr<::DistrictBounds>& DistrictBounds() const { return districtBounds_; }
    // Throws when the district has no road.
    const std::shared_ptr<OsmRoute>& FirstNode() const;

    engine::Handle<engine::GameObject> renderedPolygonObject;
    std::shared_ptr<AreaPOI> poi;
    Polygon::Ptr SelectionArea;
    Polygon::Ptr RenderedArea;
    std::vector<std::shared_ptr<OsmBuilding>> Buildings;
    std::vector<std::shared_ptr<OsmPOI>> Pois;
    std::vector<std::shared_ptr<OsmRoute>> Highways;

private:
    void AddRing(const std::vector<engine::Vector3>& world, std::shared_ptr<TerrabindMaterials> materials);

    engine::Handle<T> district_;
    UnionSet unionNodes_;
    std::shared_ptr<::DistrictBounds> districtBounds_;
};
