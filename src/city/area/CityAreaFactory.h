#pragma once
// Turns the merged map data of the loaded tiles and the districts data of
// the chosen city into the playable city: one CityArea with its land
// districts, each holding the buildings, points and roads inside it, and the
// cleaned road graph that path search will use.
//
// Scene objects are made on the main thread in resumable routines; one
// worker thread sorts the map data into districts and cleans the road graph.
// The worker owns the tiles, the district factories' lists, the road index
// and the road graph until it has been joined; the main thread only looks at
// its done flag (every frame) and raises its exception again. The factory must outlive the
// CreateCityArea routine (hold it in a shared_ptr until the routine ends);
// destroying it joins a worker that still runs.
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "city/area/CityAreaFwd.h"
#include "city/area/DistrictFactory.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/districts/DistrictsData.h"

class District;
class FloodFillGroup;
class IFloodFillDistrict;
class SpawnPoints;
class SpawnedPois;

class CityAreaFactory {
public:
    using Factory = DistrictFactory<District>;
    // Border points per tile side.
    static constexpr float BORDER_ROADS_PER_QUAD = 4;

    CityAreaFactory();
    virtual ~CityAreaFactory();
    CityAreaFactory(const CityAreaFactory&) = delete;
    CityAreaFactory& operator=(const CityAreaFactory&) = delete;

    // Builds the city area under parent and puts it into the response when
    // done; ends without a result when the map root's stop flag is set. A
    // worker's exception is raised again from this routine.
    engine::Routine CreateCityArea(engine::Transform* parent, std::shared_ptr<DistrictsData> districtsData, int w, int h,
                                   std::shared_ptr<TerrabindMaterials> materials,
                                   std::vector<std::shared_ptr<CityData>> tiles,
                                   std::shared_ptr<engine::RoutineResponse<engine::Handle<CityArea>>> response,
                                   std::shared_ptr<SpawnedPois> spawnedPois, bool previews);
    engine::Routine Init(std::shared_ptr<DistrictsData> districtsData, int w, int h,
                         std::shared_ptr<TerrabindMaterials> materials);
    engine::Routine SpawnDistrict(std::shared_ptr<DistrictBounds> districtBounds,
                                  std::shared_ptr<TerrabindMaterials> materials);
    engine::Routine AssignPoisToDistricts(std::vector<std::shared_ptr<CityData>> tiles);

    // The cleaned roads plus one link road per station; read after CreateCityArea.
    const std::vector<std::shared_ptr<OsmRoute>>& RoadGraph() const { return roadGraph_; }

    // The steps, public for the tools and tests that drive them one by one.
    // The worker's body; whatever it throws reaches the main thread.
    virtual void AssignPoisToDistrictsThread(std::vector<std::shared_ptr<CityData>> tiles);
    static void RemoveDuplicates(CityData& tile);
    static void MoveWholeCityDataToDistrict(CityData& tile, Factory& district);
    static void MoveCityDataToDistrict(CityData& tile, Factory& district);
    static std::shared_ptr<CityData> MergeRemnainingPois(const std::vector<std::shared_ptr<CityData>>& tiles);
    // Drops the districts without roads, groups the roads into road networks
    // rooted at the districts' first roads and keeps the networks' roads as
    // the road graph; none when no district is left.
    FloodFillGroup* SetRoadGraph(CityData& remaining);
    void RemoveUnconnectedPois(CityData& remaining, FloodFillGroup& group);
    void CreateBorderRoads(CityData& remaining);
    void CreateBorderRoadPoi(engine::Vector3 position, std::vector<std::shared_ptr<OsmPOI>>& list) const;
    // The points the game added to this city earlier, into their districts' providers.
    void AddSpawnedPois();
    // Main thread: the added facilities, placed again through the map's position mapper.
    void AddFacilitiesSpawnedPois();
    // Station markers of the districts and the outside spawn points, then the station links.
    void SpawnPois();
    // Every district's preview, framed with a temporary camera.
    void InitPreviews();
    // Links each district station to the road of its cell (new node ids fill
    // the gaps above 1 in the ids used as road sources).
    void AddRoadConnectionsToStations();
    // The mods' country popularities replace or extend countryIncidents.
    void OverrideCountryIncidents(const DistrictsData* districtsData);
    static std::shared_ptr<OsmRoute> GetClosestRoute(const std::vector<std::shared_ptr<OsmRoute>>& roads,
                                                     engine::Vector3 position);
    // The daughter-school district index: the stored one when a game state
    // holds one, else a draw in [0, count); none when count is 0.
    std::optional<int> DaughterSchoolIndex(int count);

    std::vector<std::unique_ptr<Factory>> districts;
    std::vector<::CountryIncidents> countryIncidents;
    std::optional<CityClimate> climate;
    float quadSize = 4;
    int w = 0, h = 0;
    bool defaultArea = false;
    RoadIndex mapIndexes;
    std::shared_ptr<SpawnedPois> spawnedPois;
    bool TestMode = false;
    std::exception_ptr otherThreadException;
    std::shared_ptr<SpawnPoints> spawnPoints;
    // The remaining data: what lies outside every district, with the border points.
    std::shared_ptr<CityData> remaining;

private:
    engine::Handle<CityArea> cityArea_;
    std::vector<std::shared_ptr<OsmRoute>> roadGraph_;
    std::thread worker_;
    std::optional<std::uint64_t> randomState_;
    std::vector<std::unique_ptr<IFloodFillDistrict>> fillDistricts_;
    std::unique_ptr<FloodFillGroup> floodFillGroup_;
};
