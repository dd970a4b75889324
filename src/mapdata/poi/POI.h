#pragma once
// The point-of-interest provider: one table from point kind to the map objects
// of that kind, and the questions districts, incidents, calls and units ask of
// it (a random point, one at a distance, one away from units or flood, the
// closest or farthest, the closest road, the nearest street address). It also
// places station markers and adds the stations the player builds or units
// deploy. A fast form of the nearest-address search descends a quad tree of
// roads and buildings (GenerateBeterPoi).
//
// Providers are filled on the city builder's worker threads; queries, markers
// and station changes run on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/serialization/NiceDictionary.h"
#include "mapdata/poi/ClosestPoiResponse.h"
#include "mapdata/poi/IObjectOnMap.h"
#include "mapdata/MapServices.h"
#include "mapdata/poi/PoiInfo.h"
#include "mapdata/poi/PoiType.h"

namespace engine {
class GameObject;
class Pathfinder;
}  // namespace engine
class IPosMapper;
struct CityData;
struct OsmPOI;

using PoiObjects = std::vector<std::shared_ptr<IObjectOnMap>>;
using PoiTable = NiceDictionary<PoiType, PoiObjects>;

// A field station a unit deployed: its point, marker, unit, provider and kind.
struct DeployedUnitInfo {
    std::shared_ptr<OsmPOI> poi;
    engine::Handle<engine::GameObject> marker;
    IMapUnit* unit = nullptr;
    class POI* poiProvider = nullptr;
    PoiType type = PoiType::NONE;
};

class POI {
public:
    // One node of the fast index. A node owns its children.
    struct QuadTree {
        engine::Rect rect;
        engine::Rect rect2;
        std::unique_ptr<QuadTree> q1, q2, q3, q4;
        bool leaft = false;
        PoiObjects IObjecMapList;
        // The points of a leaf's objects that have an address, and their
        // places in the list, filled with the list: a query scans only these
        // and reads no object but the one it answers.
        std::vector<engine::Vector3> points;
        std::vector<std::uint32_t> pointIndex;
    };

    static float TALL_BUILDING_HEIGHT_M();
    static float POI_ICON_SCALE();
    static float POI_MIN_DISTANCE_SCALE();
    // The most points one bucket of the fast index holds before it splits (a developer setting).
    static inline int howMuchPoiinBucket = 10000;
    static constexpr const char* POLICE = "police";
    static constexpr const char* FIRE = "fire_station";
    static constexpr const char* MEDIC = "hospital";
    static constexpr const char* SCHOOL = "school";
    // An added station's type name and its marker's icon.
    static std::string PoiTypeToName(PoiType type);
    static std::string PoiTypeToStationIcon(PoiType type);

    POI(std::shared_ptr<CityData> data, float quadSize);
    virtual ~POI();
    POI(const POI&) = delete;
    POI& operator=(const POI&) = delete;

    std::shared_ptr<CityData> data;
    float quadSize = 4;
    engine::Handle<engine::GameObject> parentObject;
    std::mt19937 rng;

    const PoiTable& TypeToArrayMap() const { return typeToArrayMap; }
    virtual void Init(std::int64_t districtId) = 0;
    virtual void SpawnPois(engine::GameObject* parent) = 0;

    // Every provider alive that was made since the last clean-up.
    static std::vector<POI*> AllPOI();
    // Drops every provider's data and forgets them (before the gameplay scene).
    static void CleanStatic();
    void CleanStaticLocal();

    // Filling the table.
    void ProcessPoi(const CityData& city, PoiType type, const std::string& typeName);
    void ProcessPoi(const CityData& city, PoiType type, const std::vector<std::string>& typeNames);
    void AddPoi(std::shared_ptr<IObjectOnMap> object, PoiType type, bool thinOut);
    // Removes the type's object nearest to the position and returns it.
    std::shared_ptr<IObjectOnMap> DeletePoi(engine::Vector3 position, PoiType type, IMapDistrict* district);
    // Replaces the type's objects (the full hospitals leave and come back this way).
    void SetPoisOfType(PoiType type, PoiObjects objects) { typeToArrayMap.Item(type, std::move(objects)); }
    void FillAllPoisForTest();
    // Of a group of objects closer than the minimum distance, only the last survives.
    PoiObjects DeleteClosePois(PoiObjects objects) const;

    // Queries.
    bool HasPoiOfType(PoiType type) const;
    // The type's objects; none (null) when the table lacks the type.
    const PoiObjects* GetPoisOfType(PoiType type) const;
    PoiInfo GetPoiOfType(PoiType type);
    PoiInfo GetPoiOfTypeWithDistanceFromPosition(PoiType type, engine::Vector3 from, float distance);
    PoiInfo GetPoiAwayFromUnitsAndIncydents(PoiType type, const std::vector<IMapUnit*>& units,
                                            const std::vector<IMapIncident*>& incidents, float minDistance);
    PoiInfo GetPoiOfTypeAwayFromFlood(PoiType type, const IFloodGrid& flood);
    // Resumable; the result (if any) is put into the response.
    engine::Routine GetClosestPoiOfType(PoiType type, engine::Vector3 point,
                                        std::shared_ptr<ClosestPoiResponse> response, SearchType searchType,
                                        std::vector<IMapIncident*> incidents, bool withIncidents);
    PoiInfo GetClosestPoiOfTypeByDistance(PoiType type, engine::Vector3 point) const;
    PoiInfo GetFarthestPoiOfType(PoiType type, engine::Vector3 point) const;
    std::shared_ptr<NavConnection> GetClosestRoad(engine::Vector3 point) const;
    std::string GetNearestAddress1(engine::Vector3 point);
    static std::string GetNearestAddress2(engine::Vector3 point, const PoiObjects* objects);
    static std::shared_ptr<IObjectOnMap> GetFarthestPoiFromArray(const PoiObjects& objects,
                                                                 const std::vector<engine::Vector3>& points);
    std::shared_ptr<IObjectOnMap> GetPoiInMinRange(const PoiObjects& objects, const std::vector<engine::Vector3>& points,
                                                   float minRange);
    std::shared_ptr<IObjectOnMap> GetPoiInMinRange(const PoiObjects& objects, const std::vector<engine::Vector3>& points,
                                                   float minRange, int objectsToDraw);
    static engine::Vector3 ChangePositionIfThereIsIncidentAlready(engine::Vector3 position,
                                                                  const std::vector<IMapIncident*>& incidents,
                                                                  float minimum, float maximum);
    static bool IsWaterPoi(PoiType type);

    // Markers and stations.
    // One marker of the template under the parent at the object's point, named
    // after it, scaled by the icon scale and the quad size, of the kind with
    // the sprite "Graphics/Icons/POIs/" + icon; the sell button only when
    // sellable. Land stations and water ports alike.
    static engine::Handle<engine::GameObject> SpawnMarker(engine::GameObject* parent, const std::string& markerTemplate,
                                                          const std::shared_ptr<IObjectOnMap>& object, PoiType type,
                                                          const std::string& iconName, bool sellable, float quadSize);
    engine::Handle<engine::GameObject> SpawnPoi(engine::GameObject* parent, const std::string& markerTemplate,
                                                const std::shared_ptr<IObjectOnMap>& object,
                                                const std::string& iconName, bool sellable);
    std::shared_ptr<OsmPOI> AddCustomPoi(engine::Vector3 worldPosition, PoiType type, IMapDistrict* district);
    std::shared_ptr<IObjectOnMap> RemoveCustomPoi(engine::Vector3 worldPosition, PoiType type, IMapDistrict* district);
    std::shared_ptr<DeployedUnitInfo> AddNewPoiFromUnit(IMapUnit& unit, PoiType type);
    void RemoveDeployedPOI(const std::shared_ptr<DeployedUnitInfo>& record);
    const std::unordered_map<const IObjectOnMap*, engine::Handle<engine::GameObject>>& DictionaryHospital() const {
        return dictionaryHospital;
    }

    // The fast index.
    void GenerateBeterPoi();
    std::string GetNearestAddress1Fast(engine::Vector3 point);
    std::string GetNearestAddress1Part1(engine::Vector3 point, PoiType type);
    engine::Vector3 GetNearestPositionFast(PoiType type, engine::Vector3 point);
    const QuadTree* QuadTreeRoad() const { return quadTreeRoad.get(); }
    const QuadTree* QuadTreeBuilding() const { return quadTreeBuilding.get(); }
    bool generateBeterPoi = false;
    int countRoad = 0;
    int countBuildings = 0;
    int GenerateBeterPoiPart1Count = 0;
    static int countGetNearestAddress1();
    static void ResetCountGetNearestAddress1();

    // The map's position mapper (world position to Mercator metres), set by
    // the map root when it builds the city; none before.
    static void SetPositionMapper(std::shared_ptr<IPosMapper> mapper);
    static std::shared_ptr<IPosMapper> PositionMapper();
    // The path-search facility used by the closest-point search by road.
    static void SetPathfinder(engine::Pathfinder* pathfinder);

protected:
    // The type's objects, or none after logging the missing key: a lookup of
    // a kind the table lacks answers empty instead of failing the frame.
    const PoiObjects* Entry(PoiType type) const;
    PoiTable typeToArrayMap;
    std::unordered_map<const IObjectOnMap*, engine::Handle<engine::GameObject>> dictionaryHospital;
    std::unique_ptr<QuadTree> quadTreeRoad, quadTreeBuilding;
    // Set by CleanStaticLocal: the table is gone, not merely empty.
    bool tableReleased_ = false;

private:
    std::unique_ptr<QuadTree> GenerateBeterPoiPart1(const PoiObjects& objects, const PoiObjects& all,
                                                    const engine::Rect* rect);
    const QuadTree* FindLeaf(const QuadTree* root, engine::Vector3 point, bool& failed) const;
    int RoadCount() const;
    int BuildingCount() const;
};
