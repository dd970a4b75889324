#pragma once
// The point-of-interest provider of one land district, built from the
// district's share of the city data: its buildings, map points and roads
// sorted into point kinds, its two-way on-road connections as road points,
// its station markers, and the hand-out of its stations one after another.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mapdata/poi/IDistrictPOI.h"
#include "mapdata/poi/POI.h"

class AreaPOI : public POI, public IDistrictPOI {
public:
    AreaPOI(std::shared_ptr<CityData> data, float quadSize) : POI(std::move(data), quadSize) {}

    int policeIndex = 0;
    int fireIndex = 0;
    int medicIndex = 0;

    // Fills the type table; throws "District without roads" when the data
    // have no roads.
    void Init(std::int64_t districtId) override;
    void ProcessPois(const CityData& city);
    void SpawnPois(engine::GameObject* parent) override;
    // Draws the hand-out cursors at random (SpawnPois does this too).
    void StartCursors();

    void AddNavConnections(const std::vector<std::shared_ptr<NavConnection>>& connections) override;
    std::vector<std::shared_ptr<NavConnection>> GetNavConnections() const override;
    // The number of road points; 0 (after logging) before AddNavConnections.
    int RoadCount() const;
    PoiObjects GetUnitsStations() const;
    void OrderStationsByDistance() override;
    PoiInfo GetNextStation(PoiType type) override;

    // The provider operations, answered by the base.
    void FillAllPoisForTest() override { POI::FillAllPoisForTest(); }
    bool HasPoiOfType(PoiType type) const override { return POI::HasPoiOfType(type); }
    std::string GetNearestAddress1Fast(engine::Vector3 p) override { return POI::GetNearestAddress1Fast(p); }
    std::string GetNearestAddress1(engine::Vector3 p) override { return POI::GetNearestAddress1(p); }
    PoiInfo GetPoiOfType(PoiType type) override { return POI::GetPoiOfType(type); }
    PoiInfo GetPoiOfTypeWithDistanceFromPosition(PoiType type, engine::Vector3 from, float distance) override {
        return POI::GetPoiOfTypeWithDistanceFromPosition(type, from, distance);
    }
    PoiInfo GetPoiAwayFromUnitsAndIncydents(PoiType type, const std::vector<IMapUnit*>& units,
                                            const std::vector<IMapIncident*>& incidents, float minDistance) override {
        return POI::GetPoiAwayFromUnitsAndIncydents(type, units, incidents, minDistance);
    }
    const PoiObjects* GetPoisOfType(PoiType type) const override { return POI::GetPoisOfType(type); }
    std::shared_ptr<IObjectOnMap> DeletePoi(engine::Vector3 position, PoiType type, IMapDistrict* district) override {
        return POI::DeletePoi(position, type, district);
    }
    void AddPoi(std::shared_ptr<IObjectOnMap> object, PoiType type, bool thinOut) override {
        POI::AddPoi(std::move(object), type, thinOut);
    }
    engine::Routine GetClosestPoiOfType(PoiType type, engine::Vector3 point,
                                        std::shared_ptr<ClosestPoiResponse> response, SearchType searchType,
                                        std::vector<IMapIncident*> incidents, bool withIncidents) override {
        return POI::GetClosestPoiOfType(type, point, std::move(response), searchType, std::move(incidents),
                                        withIncidents);
    }
    std::shared_ptr<NavConnection> GetClosestRoad(engine::Vector3 point) const override {
        return POI::GetClosestRoad(point);
    }
    std::shared_ptr<OsmPOI> AddCustomPoi(engine::Vector3 position, PoiType type, IMapDistrict* district) override {
        return POI::AddCustomPoi(position, type, district);
    }
    std::shared_ptr<IObjectOnMap> RemoveCustomPoi(engine::Vector3 position, PoiType type,
                                                  IMapDistrict* district) override {
        return POI::RemoveCustomPoi(position, type, district);
    }
    void GenerateBeterPoi() override { POI::GenerateBeterPoi(); }
    PoiInfo GetClosestPoiOfTypeByDistance(PoiType type, engine::Vector3 point) const override {
        return POI::GetClosestPoiOfTypeByDistance(type, point);
    }
    PoiInfo GetPoiOfTypeAwayFromFlood(PoiType type, const IFloodGrid& flood) override {
        return POI::GetPoiOfTypeAwayFromFlood(type, flood);
    }
};
