#pragma once
// The points of interest of one water body: its coast points, random points
// of the deep-water and sea meshes, and its ports, placed along the shore and
// kept in the game state so that they come back on the next load.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/geo/WebMercatorMapper.h"
#include "mapdata/poi/SpawnedPois.h"
#include "mapdata/poi/IDistrictPOI.h"
#include "mapdata/water/PortPOI.h"
#include "mapdata/water/WaterMarkersIndexes.h"

namespace engine {
class Transform;
}
class WaterDistrictPolygons;

// The operations the city never asks of water (ordering stations, linking
// roads, the land districts' point tables) throw std::logic_error.
class WaterPOI : public IDistrictPOI {
public:
    static constexpr const char* SEA_NAME = "sea";
    static inline int howManyTimeSearchMax = 50;

    explicit WaterPOI(WaterDistrictPolygons* waterPolygons);

    void FillAllPoisForTest() override;
    bool HasPoiOfType(PoiType type) const override;
    std::string GetNearestAddress1Fast(engine::Vector3 point) override { return GetNearestAddress1(point); }
    std::string GetNearestAddress1(engine::Vector3 point) override;
    PoiInfo GetPoiOfType(PoiType type) override;
    PoiInfo GetPoiOfTypeWithDistanceFromPosition(PoiType type, engine::Vector3 from, float distance) override;
    PoiInfo GetPoiAwayFromUnitsAndIncydents(PoiType type, const std::vector<IMapUnit*>&,
                                            const std::vector<IMapIncident*>&, float) override {
        return GetPoiOfType(type);
    }
    const PoiObjects* GetPoisOfType(PoiType type) const override;
    PoiInfo GetNextStation(PoiType type) override;
    void OrderStationsByDistance() override;
    std::shared_ptr<IObjectOnMap> DeletePoi(engine::Vector3 position, PoiType type, IMapDistrict* district) override;
    void AddPoi(std::shared_ptr<IObjectOnMap> object, PoiType type, bool thinOut) override;
    engine::Routine GetClosestPoiOfType(PoiType type, engine::Vector3 point,
                                        std::shared_ptr<engine::RoutineResponse<std::optional<engine::Vector3>>> response,
                                        SearchType searchType, std::vector<IMapIncident*> incidents,
                                        bool withIncidents) override;
    // Logs "Asking WaterPOI for road": water has no roads.
    std::shared_ptr<NavConnection> GetClosestRoad(engine::Vector3 point) const override;
    std::vector<std::shared_ptr<NavConnection>> GetNavConnections() const override { return {}; }
    void AddNavConnections(const std::vector<std::shared_ptr<NavConnection>>& connections) override;
    // A player port; any other kind raises "Can't spawn non-port poi on water".
    std::shared_ptr<OsmPOI> AddCustomPoi(engine::Vector3 worldPosition, PoiType type, IMapDistrict* district) override;
    // Removes the port nearest to the position; any other kind raises
    // std::out_of_range naming "poiType".
    std::shared_ptr<IObjectOnMap> RemoveCustomPoi(engine::Vector3 worldPosition, PoiType type,
                                                  IMapDistrict* district) override;
    void GenerateBeterPoi() override;
    PoiInfo GetClosestPoiOfTypeByDistance(PoiType type, engine::Vector3 point) const override;
    PoiInfo GetPoiOfTypeAwayFromFlood(PoiType type, const IFloodGrid&) override { return GetPoiOfType(type); }

    // PORT, WATER_COAST, WATER_DEEP, WATER_SEA as far as the body has them.
    std::vector<PoiType> GetExistingPois() const;
    PoiInfo GetFarthestCoastPointByDistance(engine::Vector3 point) const;
    // The nearest reinforcement point, else the nearest port.
    engine::Vector3 GetClosestWaterSpawnPoint(engine::Vector3 target) const;

    // Restores the saved ports, then places a port at the first suitable shore
    // point and one every distanceBetweenPorts of shore after it, on shore
    // outside the previous map when the body had saved ports. Every new port
    // is saved in existingWater. Without any port, one at the first shore
    // point and the error "0 ports spawned for water".
    void AddPorts(ExistingWater& existingWater, std::optional<engine::Vector2> botLeftCorner,
                  std::optional<engine::Vector2> topRightCorner, const WebMercatorMapper& mapper);
    // Port markers under the parent; the port hand-out starts at a random port.
    void SpawnPorts(engine::Transform* parent);
    // A new port with its marker (icon "i_harbor", sellable), not yet listed.
    std::shared_ptr<PortPOI> AddPortObject(engine::Vector3 worldPosition);
    void AddPoiIndex(const std::shared_ptr<OsmPOI>& marker) { indexes.AddPoiIndex(marker); }

    std::vector<std::shared_ptr<PortPOI>> ports;
    int portIndex = 0;
    WaterMarkersIndexes indexes;
    WaterDistrictPolygons* waterPolygons;
    engine::Transform* portsParent = nullptr;

private:
    std::shared_ptr<OsmPOI> PortRecord(engine::Vector3 worldPosition) const;
    void SpawnPort(engine::Transform* parent, const std::shared_ptr<IObjectOnMap>& object, const std::string& icon,
                   bool sellable);
};
