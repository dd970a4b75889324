/*
 * Abstract operations for finding, handing out, adding and removing a district's points, each
 * keyed by PoiType. Most searches answer at once with a PoiInfo, whose unknown flag marks a miss;
 * GetClosestPoiOfType is a routine that may run over several steps and delivers through its
 * response object.
 */
#pragma once
// The point-of-interest provider of a district, as the district reaches it.
// Land districts answer with AreaPOI; water districts with their own provider.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "mapdata/MapServices.h"
#include "mapdata/poi/PoiInfo.h"
#include "mapdata/poi/PoiType.h"

// Forward declarations are enough, as these types are used here only through pointers.
class IObjectOnMap;
class NavConnection;
struct OsmPOI;
using PoiObjects = std::vector<std::shared_ptr<IObjectOnMap>>;

class IDistrictPOI {
public:
    // Virtual, so a provider can be deleted through this interface.
    virtual ~IDistrictPOI() = default;
    virtual void FillAllPoisForTest() = 0;
    virtual bool HasPoiOfType(PoiType type) const = 0;
    virtual std::string GetNearestAddress1Fast(engine::Vector3 point) = 0;
    virtual std::string GetNearestAddress1(engine::Vector3 point) = 0;
    virtual PoiInfo GetPoiOfType(PoiType type) = 0;
    // In POI the distance is the middle of a band, not a minimum.
    virtual PoiInfo GetPoiOfTypeWithDistanceFromPosition(PoiType type, engine::Vector3 from, float distance) = 0;
    virtual PoiInfo GetPoiAwayFromUnitsAndIncydents(PoiType type, const std::vector<IMapUnit*>& units,
                                                    const std::vector<IMapIncident*>& incidents,
                                                    float minDistance) = 0;
    // The list belongs to the provider. POI gives null for a kind it has no entry for, and adding
    // or deleting points replaces the list, so fetch it again after a change.
    virtual const PoiObjects* GetPoisOfType(PoiType type) const = 0;
    virtual PoiInfo GetNextStation(PoiType type) = 0;
    virtual void OrderStationsByDistance() = 0;
    virtual std::shared_ptr<IObjectOnMap> DeletePoi(engine::Vector3 position, PoiType type,
                                                    IMapDistrict* district) = 0;
    virtual void AddPoi(std::shared_ptr<IObjectOnMap> object, PoiType type, bool thinOut) = 0;
    // The response is shared and the incident list is passed by value, so both outlast a caller
    // that returns while the routine is still running.
    virtual engine::Routine GetClosestPoiOfType(
        PoiType type, engine::Vector3 point,
        std::shared_ptr<engine::RoutineResponse<std::optional<engine::Vector3>>> response, SearchType searchType,
        std::vector<IMapIncident*> incidents, bool withIncidents) = 0;
    virtual std::shared_ptr<NavConnection> GetClosestRoad(engine::Vector3 point) const = 0;
    virtual std::vector<std::shared_ptr<NavConnection>> GetNavConnections() const = 0;
    virtual void AddNavConnections(const std::vector<std::shared_ptr<NavConnection>>& connections) = 0;
    virtual std::shared_ptr<OsmPOI> AddCustomPoi(engine::Vector3 worldPosition, PoiType type,
                                                 IMapDistrict* district) = 0;
    virtual std::shared_ptr<IObjectOnMap> RemoveCustomPoi(engine::Vector3 worldPosition, PoiType type,
                                                          IMapDistrict* district) = 0;
    virtual void GenerateBeterPoi() = 0;
    virtual PoiInfo GetClosestPoiOfTypeByDistance(PoiType type, engine::Vector3 point) const = 0;
    virtual PoiInfo GetPoiOfTypeAwayFromFlood(PoiType type, const IFloodGrid& flood) = 0;
};
