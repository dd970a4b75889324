#pragma once
// The geometry of one water district: the body's water with its islands,
// the coast and reinforcement points, deep water, the area too far out for a
// port, the sea, the rivers and the name, and the meshes that show it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/maths/Polygon.h"
#include "foundation/geo/WebMercatorMapper.h"
#include "mapdata/poi/SpawnedPois.h"
#include "mapdata/tiles/OsmNamedPolygon.h"
#include "mapdata/tiles/OsmPOI.h"
#include "mapdata/water/River.h"

namespace engine {
class Mesh;
}
class IWaterCityArea;
class WaterPOI;

class WaterDistrictPolygons {
public:
    // Builds the derived geometry and the body's point provider. Throws
    // std::runtime_error when the water vanishes at the coast offset.
    WaterDistrictPolygons(Polygon::Ptr water, std::shared_ptr<const WebMercatorMapper> mapper, float mapWidth,
                          float mapHeight);
    ~WaterDistrictPolygons();
    WaterDistrictPolygons(const WaterDistrictPolygons&) = delete;
    WaterDistrictPolygons& operator=(const WaterDistrictPolygons&) = delete;

    float DeepWaterArea() const { return DeepWater ? DeepWater->absArea() : 0.0f; }

    // The first becomes the sea, later ones its sub-polygons.
    void AddSeaPolygon(Polygon::Ptr seaPolygon);
    // Unites the sea and shrinks it by the sea offset; none when too small.
    void OffsetSeaPolygon();
    // Trims each line to the water and makes the rivers that enter the map.
    void CreateRivers(const std::vector<std::shared_ptr<OsmNamedPolygon>>& rivers);
    void AddPoiMarker(const std::shared_ptr<OsmPOI>& marker);
    // The name from the markers; usedTypeNames is shared by the city's bodies
    // so that a second unnamed lake is numbered II.
    void GetDataFromMarkers(std::vector<std::string>& usedTypeNames);
    // The body's identifying point in Mercator metres.
    engine::Vector2 GetPointForIdentifier() const;
    // Builds WaterMesh, DeepWaterMesh and SeaMesh through the city builder's
    // mesher, giving up the frame whenever 1/15 s of real time has passed.
    // The routine holds the set.
    static engine::Routine GenerateMeshes(std::shared_ptr<WaterDistrictPolygons> set);

    bool IsPointOnBorder(engine::Vector3 point) const;
    bool IsGoodPointForPort(engine::Vector2 point) const;
    // The nearest point on the shore, leaving out edges that lie along the map
    // border; (0, 0) when none qualifies.
    engine::Vector2 GetPointForPort(engine::Vector2 point) const;
    // One beach point per beach point lying on a district's road cell.
    void AssignBeachesToLandDistricts(IWaterCityArea& cityArea);

    std::string Name;
    Polygon::Ptr Water;
    std::shared_ptr<engine::Mesh> WaterMesh;
    std::vector<engine::Vector3> WaterCoastPoints;
    Polygon::Ptr DeepWater;
    Polygon::Ptr SeaPolygon;
    std::shared_ptr<::WaterPOI> WaterPOI;
    std::vector<std::shared_ptr<OsmPOI>> Beaches;
    std::vector<std::shared_ptr<River>> Rivers;
    std::vector<engine::Vector3> ReinforcementPoints;
    Polygon::Ptr PortsPolygon;
    std::shared_ptr<const WebMercatorMapper> posMapper;
    std::shared_ptr<engine::Mesh> DeepWaterMesh;
    std::shared_ptr<engine::Mesh> SeaMesh;
    std::vector<std::shared_ptr<OsmPOI>> poiMarkers;
    float width = 0;
    float height = 0;

private:
    std::vector<engine::Vector2> PastTheMapEdge(const std::vector<engine::Vector2>& ring, float reach) const;
    void RemoveRiverOutsidePoints(OsmNamedPolygon& river) const;
};

// The parts of setting up a water district that stand on the map data: the
// saved body it is, its district record and scene name.
namespace WaterDistrictSetup {

constexpr int64_t WATER_ID = -1000;

struct MatchedWater {
    std::shared_ptr<ExistingWater> existingWater;
    // New to the game state: initial water squads are to be made for it.
    bool spawnInitialSquads = false;
};
// The last unmatched saved body whose identifying point lies inside the
// water leaves `unmatched` and is the answer; else a new body numbered by the
// count of known bodies is appended to `knownWaters`.
MatchedWater SetExistingWater(const WaterDistrictPolygons& polygons,
                              std::vector<std::shared_ptr<ExistingWater>>& knownWaters,
                              std::vector<std::shared_ptr<ExistingWater>>& unmatched);
// -1000 for body 0, -1001 for body 1, ...
int64_t DistrictId(const ExistingWater& existingWater);
// "Water" followed by the id: "Water-1000".
std::string SceneObjectName(int64_t districtId);

}  // namespace WaterDistrictSetup
