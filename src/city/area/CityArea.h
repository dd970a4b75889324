#pragma once
// The playable city as one scene component: its land and water districts,
// the outside spawn points, the road index by plane cell, the per-country
// incident popularities and the climate. The city-area factory builds and
// fills it; every other subsystem asks it where things are: a point of a
// kind, the district of a point or road, the nearest station, the spawn
// point units come from, a compass word. It also follows station loss, the
// full hospitals and the merging of the incident markers by camera height.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "city/area/ICityUnit.h"
#include "city/area/RoadIndex.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "mapdata/districts/CityClimate.h"
#include "mapdata/districts/IncidentPopularity.h"
#include "mapdata/poi/ClosestPoiResponse.h"
#include "mapdata/poi/Location.h"
#include "mapdata/poi/PoiInfo.h"
#include "mapdata/poi/PoiType.h"
#include "model/duty/DutyServices.h"

class District;
class ScriptedWeather;
class WeatherForecast;
class WeatherForecastGenerator;
class WaterDistrict;
class WaterArea;
class WaterDistrictPolygons;
class SpawnPoints;
class SpawnedPois;
class ExistingWater;
class POIObject;
class IObjectOnMap;
class NavConnection;
class IPosMapper;
struct TerrabindMaterials;

// What the city area needs of the duty around it; the default reads the duty
// controller and its game state.
class ICityDuty {
public:
    virtual ~ICityDuty() = default;
    // The game state's added and disabled points; none without a game state.
    virtual std::shared_ptr<SpawnedPois> Spawned();
    virtual bool InDuty();
    // The management screens are open in view-only mode.
    virtual bool ManagementViewOnly() { return false; }
    virtual void ForceFinishDuty(ForceFinishType finishType, bool gameOver, const std::string& reasonKey);
    // A water body new to the game: the game state makes new squads.
    virtual void RequestNewSquads();
    // The route lines of the units: whether a holder exists, and showing it.
    virtual bool HasRouteLines();
    virtual bool RouteLinesShown();
    virtual void ShowRouteLines(bool shown);
};

class CityArea : public engine::Component {
public:
    static inline engine::Event<bool> OnToggleMergedScenes;

    std::vector<::CountryIncidents> CountryIncidents;
    // The land districts in the order of the districts data (districts without roads left out).
    std::vector<engine::Handle<District>> Districts;
    // Sorted by record id, highest first; empty until the water districts are added.
    std::vector<engine::Handle<WaterDistrict>> WaterDistricts;
    std::shared_ptr<::WaterArea> WaterArea;
    // Used while the water districts are made, then dropped.
    RoadIndex mapIndexes;
    std::optional<CityClimate> climate;
    // Made from the climate in Init; none for a city without one.
    std::shared_ptr<::WeatherForecastGenerator> weatherForecastGenerator;
    // The outside spawn points: stations beyond the districts and border roads.
    std::shared_ptr<::SpawnPoints> spawnPoints;
    float quadSize = 4;
    bool scenesMerged = false;
    std::optional<int> careerPoints;
    // The duty around the city; tests put a recording one here.
    std::shared_ptr<ICityDuty> duty;

    void Awake() override;
    void OnDestroy() override;
    // The one shared pointer that the holders of the city area get, as the
    // districts have: the scene owns the area, so it owns nothing, and it is
    // let go when the area is destroyed, which expires the weak ones at once.
    std::shared_ptr<CityArea> SharedHandle();
    void Init(std::vector<::CountryIncidents> countryIncidents, std::optional<CityClimate> climate,
              std::vector<District*> districts, RoadIndex mapIndexes);
    static void CleanStatic();
    ICityDuty& Duty();

    // District queries. All districts: the land ones, then the water ones.
    std::vector<District*> GetAllDistricts() const;
    std::vector<District*> LandDistricts() const;
    District* GetDistrictForPoint(engine::Vector2 planePosition) const;
    WaterDistrict* GetWaterDistrictForPoint(engine::Vector2 planePosition) const;
    District* GetDistrictForRoad(const NavConnection* road) const;
    District* GetDistrictForId(std::int64_t id) const;
    District* GetAreaByName(const std::string& name) const;
    std::vector<std::string> GetAreasNames() const;
    std::vector<std::int64_t> GetDistrictID() const;
    engine::Vector2 MapCenterPoint() const;
    std::string GetDirectionBaseOnPosition(engine::Vector3 position, bool includeCenter) const;
    int CareerPoints();
    const std::shared_ptr<::WeatherForecastGenerator>& WeatherForecastGenerator() const {
        return weatherForecastGenerator;
    }
    // A new forecast for the duty's start month; none without a climate.
    std::shared_ptr<WeatherForecast> GetNewWeather(int month, bool isDay) const;
    // The same with a story module's series over it, by day unless the game state is at night.
    std::shared_ptr<WeatherForecast> GetNewWeather(const ScriptedWeather& scriptedWeather, int month) const;
    bool HasWater() const;

    // Point-of-interest queries.
    std::optional<Location> GetPoiOfType(PoiType type);
    std::optional<Location> GetPoiOfTypeWithDistanceFromPosition(PoiType type, engine::Vector3 from, float distance);
    // Keeps minRange from the given units and incidents, as the district's form does.
    std::optional<Location> GetPoiOfTypeAwayFromUnits(PoiType type, float minRange,
                                                      const std::vector<IMapUnit*>& units = {},
                                                      const std::vector<IMapIncident*>& incidents = {});
    std::vector<std::shared_ptr<IObjectOnMap>> GetPoisOfType(PoiType type) const;
    std::optional<Location> GetNextStation(PoiType type);
    // Puts the position of the closest point of the kind into result: the
    // containing district first, then the five nearest by road and distance,
    // then the rest by distance only; stops at the first that finds one.
    engine::Routine GetClosestPoiOfType(PoiType type, engine::Vector3 startingPoint,
                                        std::shared_ptr<ClosestPoiResponse> result);
    std::optional<Location> GetClosestPoiOfTypeByDistance(PoiType type, engine::Vector3 startingPoint);
    std::shared_ptr<NavConnection> GetClosestRoad(engine::Vector3 position) const;
    bool IsPointMyStation(engine::Vector3 point, const ICityUnit& unit) const;

    // Spawn points outside the districts.
    PoiInfo GetFarthestSpawnpointOfType(PoiType type, engine::Vector3 point) const;
    PoiInfo GetClosestSpawnpointOfType(PoiType type, engine::Vector3 point) const;
    PoiInfo GetSpawnpointOfType(PoiType type);
    // The closest spawn point by road; a border point wins unless the
    // requested kind is less than three times as far. PORT never falls back.
    engine::Routine GetClosestSpawnPointOfType(PoiType type, engine::Vector3 startingPoint,
                                               std::shared_ptr<ClosestPoiResponse> result);
    std::optional<engine::Vector3> GetClosestWaterSpawnPoint(engine::Vector3 targetPoint) const;
    bool HasTargetWaterSpawnPoint(engine::Vector3 targetPoint) const;

    // Changes of points of interest.
    void AddPoi(std::shared_ptr<IObjectOnMap> objectOnMap, PoiType type);
    std::shared_ptr<IObjectOnMap> DeletePoi(PoiType type, engine::Vector3 position);
    void OrderStationsByDistance();
    engine::Routine AddNavConnectionsToPois(std::vector<std::shared_ptr<NavConnection>> navConnections);

    // Station loss and full hospitals.
    void DisablePoi(POIObject& poiObject, bool isLoading);
    void DisableDisabledPois();
    static std::string GetRavagedPoisKey(PoiType type);
    void MarkDeletePoi(const std::vector<std::shared_ptr<IObjectOnMap>>& hospitalsToMark);
    void UnMarkDeletePoi(const std::vector<std::shared_ptr<IObjectOnMap>>& hospitalsToMark);

    // Merged incident markers.
    float MergeHeight() const;
    void OnCameraZoomChanged(float camY);
    void ToggleMergedScenes(bool showMerged, bool showLines);

    // Water districts.
    // materials: the water districts' look; without it they draw no borders.
    engine::Routine AddWaterDistricts(std::shared_ptr<::WaterArea> waterArea, std::shared_ptr<IPosMapper> posMapper,
                                      int gridSpanW, int gridSpanH,
                                      std::shared_ptr<TerrabindMaterials> materials);
    // botLeft, topRight: the previous map's corners in Mercator metres, as the
    // ports compare them; none without a saved load.
    engine::Routine AddWaterDistrict(std::shared_ptr<WaterDistrictPolygons> set, std::optional<engine::Vector2> botLeft,
                                     std::optional<engine::Vector2> topRight);
    bool IsWaterNearAnyDistrict(const WaterDistrictPolygons& set) const;
    void SetWaterDistrictsWeight();
    // Every water district's preview, framed with a temporary camera.
    void InitWaterPreviews();
    static void SetWaterDistrictsWeight(const std::vector<WaterDistrict*>& districts, float basePercentage);
    void SpawnCustomPorts(const SpawnedPois& spawnedPois);
    void ToggleWaterBorders(bool isEnabled);
    void HandleLayerChange(std::int32_t layer, bool isEnabled);

private:
    void RefreshHospitals();
    void SetHospitalsFull(const std::vector<std::shared_ptr<IObjectOnMap>>& hospitals, bool full);
    std::vector<std::shared_ptr<ExistingWater>> watersToCheck_;
    std::shared_ptr<TerrabindMaterials> waterMaterials_;
    std::unordered_map<District*, std::vector<std::shared_ptr<IObjectOnMap>>> allHospitals_;
    std::vector<District*> ListingType(PoiType type) const;
    std::vector<District*> ByCentroidDistance(std::vector<District*> candidates, engine::Vector3 from) const;
    std::vector<engine::Subscription> subscriptions_;
    std::shared_ptr<CityArea> self_;
};
