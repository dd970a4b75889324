#include "incidents/IncidentsWiring.h"

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "app/AppWiring.h"
#include "app/CameraManager.h"
#include "city/cursors/PlacementCursors.h"
#include "city/view/MapCamera.h"
#include "engine/console/Console.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "model/input/IClickable.h"
#include "model/input/UserInput.h"
#include "engine/log/Log.h"
#include "incidents/IncidentsServices.h"
#include "incidents/mails/IncidentMails.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/conditions/DutyConditions.h"
#include "incidents/facilities/Drone.h"
#include "incidents/facilities/FacilitiesManager.h"
#include "incidents/facilities/StationMarkers.h"
#include "incidents/facilities/FacilityObject.h"
#include "units/UnitsWiring.h"
#include "units/unit/Unit.h"
#include "incidents/generators/IncidentGenerators.h"
#include "incidents/hazards/HazardIncidents.h"
#include "incidents/horde/SceneHorde.h"
#include "incidents/incident/Incident.h"
#include "incidents/interaction/SceneInteraction.h"
#include "incidents/live/IIncidentCallWindow.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "incidents/marker/Scene.h"
#include "incidents/searches/Search.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/duty/GameManager.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "incidents/spawner/UnitsInSnowDuty.h"
#include "incidents/story/StoryIncidents.h"
#include "incidents/tag/SceneTag.h"
#include "incidents/voting/TwitchIncidentGenerator.h"
#include "app/config/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "city/area/CityArea.h"
#include "city/cursors/PlacementServices.h"
#include "app/GameState.h"
#include "city/area/District.h"
#include "engine/core/SceneManager.h"
#include "city/area/WaterDistrict.h"
#include "model/duty/CitySetUpServices.h"
#include "model/duty/DutyServices.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/FacilityInstance.h"

namespace {

// New generators for every city set-up; the ones they replace stop following
// the weather-time steps.
void CreateGenerators(const std::shared_ptr<CityArea>& area) {
    for (auto* old : {&IncidentsServices::landGenerator, &IncidentsServices::waterGenerator})
        if (*old) {
            (*old)->Deinit();
            old->reset();
        }
    if (!area) return;
    auto make = [&area](std::vector<District*> districts) {
        auto generator = std::make_shared<PerDistrictIncidentGenerator>();
        generator->cityArea = area;
        generator->Init(std::move(districts), IncidentsServices::incidentTypes, area->CountryIncidents,
                        IncidentsServices::CityFuncLibrary(), IncidentsServices::dutyConditions);
        return generator;
    };
    IncidentsServices::landGenerator = make(area->LandDistricts());
    if (area->HasWater()) {
        std::vector<District*> water;
        for (const auto& h : area->WaterDistricts)
            if (WaterDistrict* d = h.Get()) water.push_back(d);
        IncidentsServices::waterGenerator = make(std::move(water));
    }
}

// The city set-up's incident steps: the city's function library, the
// catalogue, the generators, the stored facilities and the spawner.
engine::Routine LoadIncidentTypes() {
    // The catalogue is read anew for every city and replaces the last one.
    auto catalogue = std::make_shared<IncidentTypes>();
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    std::shared_ptr<WeatherForecast> weather = game ? game->weatherData : nullptr;
    co_yield catalogue->InitMetod(IncidentsServices::CityFuncLibrary(), weather, game);
    IncidentsServices::incidentTypes = catalogue;
}

void WireCitySetUp() {
    CitySetUpSteps::makeCityFuncLibrary = [](const std::shared_ptr<CityData>&, const std::shared_ptr<CityArea>& area) {
        IncidentsServices::SetCityFuncLibrary(IncidentsServices::CityFunc().Make(area));
    };
    CitySetUpSteps::loadIncidentTypes = [] { return LoadIncidentTypes(); };
    CitySetUpSteps::createGenerators = [](const std::shared_ptr<CityArea>& area) { CreateGenerators(area); };
    // The stored facilities go on the map anew under a holder of this city.
    CitySetUpSteps::placeFacilities = [](const std::shared_ptr<LevelData>& game) {
        engine::Transform* old = FacilitiesManager::GetFacilityParent();
        if (old && old->gameObject()) engine::Destroy(old->gameObject());
        FacilitiesManager::SetFacilityParent(engine::GameObject::Create("facilities"));
        if (game) FacilitiesManager::PlaceStoredFacilities(*game);
    };
    // A new spawner with its holder of incident objects for every city set-up.
    CitySetUpSteps::createSpawner = [](const std::shared_ptr<CityData>&) {
        IncidentsOnMap::Clear();
        engine::Handle<engine::GameObject> holder = engine::GameObject::Create("incidents");
        IncidentSpawner::SetCurrent(std::make_shared<IncidentSpawner>(holder, LevelDataHelper::GetLevelData()));
    };
}

// The duty's incidents: the live incidents and scene markers on the map, the
// spawner's routines and the viewer voting.
class MapDutyIncidents : public IDutyIncidents {
public:
    std::size_t SceneCount() const override { return IncidentsOnMap::LiveScenes().size(); }
    std::vector<ISceneMarker*> Scenes() const override {
        std::vector<ISceneMarker*> out;
        for (Scene* scene : IncidentsOnMap::LiveScenes()) out.push_back(scene);
        return out;
    }
    void RemoveScene(ISceneMarker& scene) override {
        if (auto* marker = dynamic_cast<Scene*>(&scene)) IncidentsOnMap::Remove(marker);
    }
    // Reading the live scenes drops the destroyed ones.
    void RemoveDestroyedScenes() override { IncidentsOnMap::LiveScenes(); }
    std::size_t IncidentCount() const override { return IncidentsOnMap::LiveIncidents().size(); }
    void AutoSolveFirstIncident(ForceFinishType type) override {
        const std::vector<Incident*> incidents = IncidentsOnMap::LiveIncidents();
        if (!incidents.empty()) incidents.front()->AutoSolve(type);
    }
    void IgnoreIncidentCalls() override {
        const std::vector<Incident*> incidents = IncidentsOnMap::LiveIncidents();
        for (auto it = incidents.rbegin(); it != incidents.rend(); ++it)
            if ((*it)->incidentInstance && (*it)->incidentInstance->conversation)
                IncidentsServices::CallWindow().IgnoreCallIncident(*(*it)->incidentInstance);
    }
    void ClearIncidents() override {
        IncidentsOnMap::incidents.clear();
        IncidentsOnMap::scenes.clear();
        if (IncidentSpawner* spawner = IncidentSpawner::Current()) spawner->Reset();
    }
    void ApplyPopularities(const LevelData& game) override {
        if (IncidentsServices::incidentTypes) IncidentsServices::incidentTypes->SetPopularities(game);
        // The land tables follow the popularities just taken; the water
        // generator keeps the tables of its set-up.
        if (IncidentsServices::landGenerator) IncidentsServices::landGenerator->UpdatePopularity();
    }
    engine::Routine GenerateIncidentsOverTime() override {
        if (std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared())
            return IncidentSpawner::Holding(spawner, spawner->GenerateIncidentsOverTime());
        return IDutyIncidents::GenerateIncidentsOverTime();
    }
    engine::Routine RemoveTimeCorutine() override {
        if (std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared())
            return IncidentSpawner::Holding(spawner, spawner->RemoveTimeCorutine());
        return IDutyIncidents::RemoveTimeCorutine();
    }
    std::optional<double> LastSpawnSceneTime() const override {
        if (IncidentSpawner* spawner = IncidentSpawner::Current(); spawner && spawner->TimeSinceLastSpawnSceneInvoke)
            return spawner->TimeSinceLastSpawnSceneInvoke;
        return std::nullopt;
    }
    // One voting loop per duty on an object of its own.
    void StartViewerVoting(const std::string& channelId, const std::string& pin, float wait, int32_t limit) override {
        StopViewerVoting();
        engine::Handle<engine::GameObject> object = engine::GameObject::Create("viewerVoting");
        auto* voting = object->AddComponent<TwitchIncidentGenerator>();
        voting->API_ENDPOINT = Config::instance().devConfig.incidents.viewerVotingAddress;
        voting->ChannelId = channelId;
        voting->PIN = pin;
        voting->WaitGameTimeSeconds = wait;
        voting->IncidentsCount = limit;
        voting->IncidentIds = TwitchIncidentGenerator::DefaultCandidates();
        voting_ = engine::Handle<TwitchIncidentGenerator>(voting);
        voting->StartTwitchFlow();
    }
    void StopViewerVoting() override {
        if (TwitchIncidentGenerator* voting = voting_.Get()) {
            voting->DutyEnded();
            engine::Destroy(voting->gameObject());
        }
        voting_ = {};
    }
    std::size_t LeftoverIncidentObjects(std::string& firstName) const override {
        IncidentSpawner* spawner = IncidentSpawner::Current();
        engine::GameObject* holder = spawner ? spawner->incidentsHolder.Get() : nullptr;
        std::size_t count = 0;
        if (holder)
            for (engine::Transform* child : holder->transform()->children())
                if (child && child->gameObject() && !child->gameObject()->IsDestroyed()) {
                    if (count++ == 0) firstName = child->gameObject()->name;
                }
        return count;
    }
    // The mark a solve sets while it runs: still set at a duty's end, a solve
    // was cut short, and the next duty's searches must not inherit it.
    bool TakeSkipSearchSceneId() override { return std::exchange(IncidentInstance::SkipSearchSceneId, false); }

private:
    engine::Handle<TwitchIncidentGenerator> voting_;
};
// Facility objects on the map for the duty controller.
class MapFacilities : public IDutyFacilities {
public:
    void SpawnFacilityObj(FacilityInstance& facility) override {
        std::shared_ptr<FacilityInstance> record;
        if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData())
            for (const auto& f : game->FacilityInstances)
                if (f.get() == &facility) record = f;
        if (!record) return;
        try {
            FacilitiesManager::SpawnFromRecord(record);
        } catch (const std::out_of_range& e) {
            engine::Log::Warning(fmt::format("Facility {0} was not placed: {1}", facility.Id, e.what()));
        }
    }
    void StopPlacingObjects() override { FacilitiesManager::StopPlacingObjects(true); }
    void UnselectDrone() override { Drone::UnselectDrone(); }
};

// New facility objects for the placing cursor, under the facilities' parent.
class CursorFacilities : public IPlacingFacilities {
public:
    std::unique_ptr<IPlacingFacility> Spawn(FacilitiesObjectType type) override {
        FacilityObject* facility = FacilitiesManager::SpawnFacilityObj(type);
        if (!facility) return nullptr;
        facility->gameObject()->transform()->SetParent(FacilitiesManager::GetFacilityParent(), false);
        return FacilitiesManager::PlacingFacility(*facility);
    }
};

// A new forecast of the game: the first makes the duty conditions, later
// ones of the same game replace their forecast (another game makes new ones).
void FollowForecast(const std::shared_ptr<WeatherForecast>& forecast) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    std::shared_ptr<DutyConditions>& conditions = IncidentsServices::dutyConditions;
    if (conditions && conditions->levelData == game)
        conditions->NewWeather(forecast);
    else
        conditions = std::make_shared<DutyConditions>(forecast, std::move(game));
    for (const auto& generator : {IncidentsServices::landGenerator, IncidentsServices::waterGenerator})
        if (generator) generator->dutyConditions = conditions;
}

// Scene markers by scene id for the live incidents' scripts, and the live
// incidents that new places keep away from.
class MapSceneMarkers : public ISceneMarkers {
public:
    bool ScenePosition(const std::string& sceneId, engine::Vector3& position) override {
        for (Scene* scene : IncidentsOnMap::LiveScenes())
            if (scene->SceneId() == sceneId) {
                position = scene->GetPosition();
                return true;
            }
        return false;
    }
    std::vector<IMapIncident*> LiveIncidents() override {
        std::vector<IMapIncident*> out;
        for (Incident* incident : IncidentsOnMap::LiveIncidents()) out.push_back(incident);
        return out;
    }
};

// For scripts: the duty's incident counts and every marker on the map with
// its place, time left and how far it moved since the last report.
void RegisterShowScenes() {
    engine::ConsoleCommand showScenes;
    showScenes.name = "ShowScenes";
    showScenes.description = "Logs the duty's incident counts and each scene marker on the map";
    showScenes.invoke = [](const std::vector<engine::ConsoleValue>&) {
        const std::vector<Scene*> scenes = IncidentsOnMap::LiveScenes();
        engine::Log::Info(fmt::format("Scenes: incidents live={} resolved={} failed={} timed out={}; markers={}",
                                      IncidentsOnMap::LiveIncidents().size(), IncidentsOnMap::resolved,
                                      IncidentsOnMap::failed, IncidentsOnMap::timedOut, scenes.size()));
        for (Scene* scene : scenes) {
            const engine::Vector3 p = scene->GetPosition();
            const engine::Vector3 was = scene->lastReportedPosition.value_or(p);
            District* district = scene->MyDistrict();
            if (!district && scene->incidentScene && scene->incidentScene->location)
                district = dynamic_cast<District*>(scene->incidentScene->location->district);
            engine::Log::Info(fmt::format(
                "Scene {} incident={} type={} district={} x={:.2f} z={:.2f} time left={:.1f} moved={:.2f}",
                scene->SceneId(), scene->IncidentTypeId(), scene->sceneType(),
                district ? district->DistrictName() : std::string("-"), p.x, p.z, scene->timeToReact,
                std::hypot(p.x - was.x, p.z - was.z)));
            scene->lastReportedPosition = p;
            if (scene->startTimeOutTrueSend)
                engine::Log::Info(fmt::format("Scene {} time-out warning pulses={} pulsing={}", scene->SceneId(),
                                              scene->timeOutPulses, scene->timeOutPulse ? "yes" : "no"));
            if (scene->search)
                engine::Log::Info(fmt::format("Search {} active={} cells={} resolved={}", scene->SceneId(),
                                              scene->search->active, scene->search->searchGrids.size(),
                                              scene->search->SearchResolved()));
            if (const SceneHorde* horde = scene->hordeHandle.Get()) {
                std::size_t shown = 0;
                for (const auto& dot : horde->dots)
                    if (dot.Get() && !dot->hideDot) ++shown;
                engine::Log::Info(fmt::format("Horde {} zombies={} approx={} main dot={:.2f} trailing dots={}",
                                              scene->SceneId(), horde->CurrentSize, horde->GetApproxCount(),
                                              horde->mainDot.Get() ? horde->mainDot->size : 0.0f, shown));
            }
        }
        for (FacilityObject* facility : FacilityObject::PlacedObjects()) {
            const engine::Vector3 p = facility->gameObject()->transform()->position();
            std::string line = fmt::format("Facility {} kind={} x={:.2f} z={:.2f} range={:.2f}", facility->GetId(),
                                           FacilitiesManager::TemplateName(facility->GetFacilitiesType()), p.x, p.z,
                                           facility->range);
            if (auto* drone = dynamic_cast<Drone*>(facility))
                line += fmt::format(" points={} target={} flown={:.2f}", drone->dronePoints.size(), drone->targetIndex,
                                    drone->flown);
            engine::Log::Info(line);
        }
    };
    engine::Console::Instance().RegisterDeveloper(std::move(showScenes));
}

// For scripts: the scene tag's send gesture on the marker of a scene id, as
// a click on its tag would run it.
void RegisterInteractScene() {
    engine::ConsoleCommand interact;
    interact.name = "InteractScene";
    interact.description = "Sends the selected squads to the scene with this id, as a click on its tag";
    engine::ConsoleParam sceneId;
    sceneId.name = "scene";
    interact.params = {sceneId};
    interact.invoke = [](const std::vector<engine::ConsoleValue>& args) {
        const std::string id = std::get<std::string>(args.at(0));
        for (Scene* scene : IncidentsOnMap::LiveScenes())
            if (scene->SceneId() == id) {
                const bool ordered = SceneTag::Actions().SendSelectedSquads(*scene);
                engine::Log::Info(fmt::format("Scene {} interaction: {}", id, ordered ? "ordered" : "refused"));
                return;
            }
        engine::Log::Warning(fmt::format("No scene {} on the map", id));
    };
    engine::Console::Instance().RegisterDeveloper(std::move(interact));
}

// For scripts: an incident put where a unit stands (its scene on the
// nearest place of its kind), as a unit driving by would come upon it.
void RegisterSpawnIncidentByUnit() {
    engine::ConsoleCommand spawn;
    spawn.name = "SpawnIncidentByUnit";
    spawn.description = "Spawns an incident at the place of a unit (a service, vehicle id or squad name)";
    engine::ConsoleParam incidentId;
    incidentId.name = "incidentID";
    engine::ConsoleParam unitParam;
    unitParam.name = "unit";
    spawn.params = {incidentId, unitParam};
    spawn.invoke = [](const std::vector<engine::ConsoleValue>& args) {
        const std::string id = std::get<std::string>(args.at(0));
        const std::string who = std::get<std::string>(args.at(1));
        Unit* unit = UnitsWiring::UnitByName(who);
        if (!unit) throw std::runtime_error("no unit '" + who + "' on the map");
        std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared();
        GameManager* duty = GameManager::instance();
        if (!spawner || !duty) throw std::runtime_error("no incident spawner: no city is set up");
        const engine::Vector3 at = unit->WorldPosition();
        engine::Log::Info(fmt::format("Spawning {} by unit {} at {:.3f},{:.3f}", id, who, at.x, at.z));
        duty->StartRoutine(IncidentSpawner::Holding(
            spawner, spawner->SpawnIncidentAt(id, at, std::make_shared<IncidentSpawner::IncidentResponse>())));
    };
    engine::Console::Instance().RegisterDeveloper(std::move(spawn));
}

}  // namespace

namespace {

// Whether a click at the window point reaches the empty map: no interface
// element and no clickable map object under it.
bool ReachesTheEmptyMap(engine::Vector2 window) {
    const engine::Vector2 screen = engine::Camera::ScreenPointFromWindow(window);
    if (engine::UiSystem::Main().Raycast(screen)) return false;
    CameraManager* cameras = CameraManager::instance();
    CameraBase* camera = cameras ? cameras->GameCamera() : nullptr;
    if (!camera || !camera->Cam()) return false;
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(camera->Cam()->ScreenPointToRay(screen), UserInput::kMaxHits)) {
        engine::GameObject* object = hit.collider ? hit.collider->gameObject() : nullptr;
        if (!object) continue;
        for (engine::Component* component : object->GetComponents<engine::Component>())
            if (dynamic_cast<IClickable*>(component)) return false;
    }
    return true;
}

// #mouse-move-to StationPlace: while a station is being placed, the window
// point of the valid place for it nearest the middle of the view, away from
// the window's edges, where the click reaches the empty map.
std::optional<engine::Vector2> StationPlaceOnScreen() {
    PoiCreatorCursor* cursor = FacilitiesManager::PlacingStation();
    CameraManager* cameras = CameraManager::instance();
    auto* camera = cameras ? dynamic_cast<CityMapCamera*>(cameras->GameCamera()) : nullptr;
    if (!cursor || !camera) return std::nullopt;
    const engine::Vector2Int size = engine::Camera::ScreenSize();
    const engine::Vector2 middle{size.x / 2.0f, size.y / 2.0f};
    const auto usable = [&](engine::Vector3 place) {
        const std::optional<engine::Vector2> at = AppWiring::ScreenPointOf(place);
        return at && std::fabs(at->x - middle.x) <= size.x * 0.3f && std::fabs(at->y - middle.y) <= size.y * 0.3f &&
               ReachesTheEmptyMap(*at);
    };
    constexpr int kReach = 60;
    const std::optional<engine::Vector3> place =
        cursor->NearestValidPlace(camera->ScreenToWorldPos(middle), kReach, usable);
    return place ? AppWiring::ScreenPointOf(*place) : std::nullopt;
}

}  // namespace

void IncidentsWiring::Install() {
    // Once per process: the map-object locator keeps what was installed before it.
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The generators hold the districts of the city they were made for:
    // they go with its scene, and a later game makes its own.
    static engine::Subscription generatorsGo = engine::SceneManager::sceneUnloaded.Subscribe([](engine::Scene& scene) {
        if (scene.name() == ManagementState::GAMEPLAY_SCENE) CreateGenerators(nullptr);
    });
    static auto locateBefore = engine::ConsoleRunner::MapObjectLocator();
    engine::ConsoleRunner::MapObjectLocator() = [](const std::string& name) -> std::optional<engine::Vector2> {
        if (locateBefore)
            if (std::optional<engine::Vector2> at = locateBefore(name)) return at;
        return name == "StationPlace" ? StationPlaceOnScreen() : std::nullopt;
    };
    WireCitySetUp();
    static MapDutyIncidents incidents;
    DutyServices::incidents = &incidents;
    RegisterShowScenes();
    // Selecting a unit drops the selected drone and facility.
    static engine::Subscription unitSelecting = Unit::Selecting.Subscribe([] {
        Drone::UnselectDrone();
        FacilityObject::onUnSelectFacilityObject.Invoke();
    });
    StoryIncidentServices::Install();
    HazardIncidentServices::Install();
    IncidentMails::Install();
    static MapFacilities facilities;
    DutyServices::facilities = &facilities;
    // Station markers carry their sell button.
    PoiMarkerServices::Install(std::make_shared<StationMarkerServices>());
    static CursorFacilities cursorFacilities;
    PlacementServices::facilities = &cursorFacilities;
    static UnitsInSnowDuty snow;
    UnitInSnowManager::duty = &snow;
    static MapSceneMarkers markers;
    if (!LiveIncidentServices::markers) LiveIncidentServices::markers = &markers;
    static engine::Subscription forecasts = LevelDataHelper::WeatherForecastChanged.Subscribe(
        [](const std::shared_ptr<WeatherForecast>& forecast) { FollowForecast(forecast); });
    // The packaged district-type multipliers, read once.
    PerDistrictIncidentGenerator::DistrictTypesSource() = [] {
        static const std::shared_ptr<DistrictTypeListData> list = DistrictTypeListData::Load();
        return list->IncidentsWithDistrictTypesMultiplier;
    };
    // A scene tag's send gesture goes through its marker's interaction; the
    // incident panel above replaces this object with one derived from it.
    static SceneInteractionTagActions tagActions;
    if (!SceneTag::actions) SceneTag::actions = &tagActions;
    RegisterInteractScene();
    RegisterSpawnIncidentByUnit();
}
