/*
 * Puts one scene of an incident on the map. SpawnScene drives it: it finds or makes the parent
 * incident, picks the place through PlaceScene, PlaceBigSearch or RestartLocation, builds the
 * marker, and near the end sends a moving scene on its way through StartMovingRoutine. Its yields
 * spread the work over several frames, and after each one it leaves if the duty is being ended.
 * Incident and marker are looked up again through handles, since either may be destroyed in
 * between.
 */
#include "incidents/spawner/IncidentSpawner.h"

// The spawner's scenes: where each stands, its marker and timers, and the
// scenes that move off once spawned.

#include <fmt/format.h>

#include <cctype>

#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "city/grids/FloodGrid.h"
#include "city/grids/GridsParent.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/random/RandomSource.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IIncidentCallWindow.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/marker/ISceneScreens.h"
#include "incidents/live/Scene.h"
#include "incidents/marker/SceneScript.h"
#include "incidents/marker/SceneMarkerTemplate.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/ISceneMoves.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "mapdata/poi/PoiType.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"

namespace {

bool EndingDutyFromCode() {
    GameManager* manager = GameManager::instance();
    return manager && manager->EndDutyFromCode();
}

}  // namespace

void IncidentSpawner::PlaceScene(IncidentScene& scene, engine::Vector3 position, bool spawnOnWater) const {
    std::shared_ptr<CityArea> city = City();
    const engine::Vector2 point{position.x, position.z};
    // Water is chosen by the caller's flag or by the scene's former place. Such a place gets no
    // road.
    if ((scene.location && scene.location->IsOnWater()) || spawnOnWater) {
        scene.location = Location(city ? city->GetWaterDistrictForPoint(point) : nullptr, position, nullptr);
        return;
    }
    std::shared_ptr<NavConnection> road = city ? city->GetClosestRoad(position) : nullptr;
    // The district of the nearest road comes first, then the one under the point, then a water
    // district there. With none of them the scene still gets its position, only without a
    // district.
    IMapDistrict* district = city && road ? city->GetDistrictForRoad(road.get()) : nullptr;
    if (!district && city) district = city->GetDistrictForPoint(point);
    if (!district && city) district = city->GetWaterDistrictForPoint(point);
    scene.location = Location(district, position, road);
}

// False is returned before the scene is touched, so SpawnScene can still fall back on the scene's
// own place.
bool IncidentSpawner::PlaceBigSearch(IncidentScene& scene) const {
    std::shared_ptr<CityArea> city = City();
    if (!city) return false;
    const std::vector<District*> districts = city->GetAllDistricts();
    std::optional<Location> place;
    if (!districts.empty()) {
        const District* district = districts[static_cast<std::size_t>(
            GameRandom::Shared().Range(0, static_cast<int>(districts.size())))];
        if (district)
            place = city->GetPoiOfTypeWithDistanceFromPosition(
                PoiType::ROAD, district->CenterPoint,
                DevSection<IncidentsConfig>().maxDistanceFromCityCenterForBigSearch);
    }
    // Without a road point found around the drawn district, any road point of the city will do.
    if (!place) place = city->GetPoiOfType(PoiType::ROAD);
    if (!place) return false;
    const engine::Vector3 at = place->position;
    std::shared_ptr<NavConnection> road = city->GetClosestRoad(at);
    // The link is saved first, because the assignment below replaces the whole Location and the
    // link with it.
    std::weak_ptr<::Location> secondWay;
    if (scene.location) secondWay = scene.location->cityDataFuncLibraryNearLocationSecondWay;
    scene.location = Location(road ? city->GetDistrictForRoad(road.get()) : nullptr, at, road);
    scene.location->cityDataFuncLibraryNearLocationSecondWay = secondWay;
    // A place a script found near the old one is now near the new one: the
    // scripts' object the link holds takes the new place.
    scene.LocationForScripts();
    return true;
}

void IncidentSpawner::RestartLocation(IncidentScene& scene) {
    // The weak link may be empty or expired, and the scene then keeps its old place. The same
    // holds when nearStatic gives nothing.
    std::shared_ptr<::Location> near = scene.location ? scene.location->cityDataFuncLibraryNearLocation.lock() : nullptr;
    if (!near) {
        engine::Log::Error("shoud not hapen first scene shoud have search");
        return;
    }
    engine::Log::Info("Invoking CityDataFuncLibrary.NearStatic");
    if (std::shared_ptr<::Location> placed = nearStatic(*near)) scene.location = *placed;
}

engine::Routine IncidentSpawner::SpawnScene(std::shared_ptr<IncidentScene> scene, std::shared_ptr<SceneResponse> result,
                                            engine::Handle<Incident> parentIncident,
                                            std::optional<engine::Vector3> position, bool remove, bool spawnOnWater,
                                            std::shared_ptr<Squad> /*squad: its scene is told apart by id below*/) {
    // Noted even for an empty scene, which leaves just below. It holds a moment of the duty, not a
    // time span.
    TimeSinceLastSpawnSceneInvoke = TimeController::TimeSinceDutyStart();
    if (!scene) {
        engine::Log::Warning("Can't spawn empty scene");
        co_return;
    }
    std::shared_ptr<IncidentInstance> instance = scene->Incident();
    if (instance && instance->Type)
        engine::Log::Info(fmt::format("SpawnSceneById id=<color=green> {0} </color> from incident id=<color=green>{1}</color>",
                                      scene->id, instance->Type->id));
    else
        engine::Log::Info(fmt::format("SpawnSceneById id=<color=green> {0} </color>", scene->id));
    // Without a live parent a new incident is made and listed at once, so it already counts before
    // its first marker exists.
    if (!parentIncident.Get()) {
        Incident* made = MakeIncident(incidentsHolder.Get(), instance);
        parentIncident = engine::Handle<Incident>(made);
        IncidentsOnMap::incidents.push_back(parentIncident);
    }
    co_yield nullptr;
    if (EndingDutyFromCode()) co_return;

    // A squad's scene keeps its authored id: the type's scripts name it
    // (AddAAR('solved', 'fight')), and each squad's incident is its own, so
    // two of one kind never share a lookup.
    if (position) {
        // A position from the caller wins over the scene's own place, and neither the big search
        // nor the flood test below applies to it.
        PlaceScene(*scene, *position, spawnOnWater);
    } else if (scene->searchArea >= static_cast<float>(DevSection<IncidentsConfig>().bigSearchArea) &&
               PlaceBigSearch(*scene)) {
        // Placed near a district's centre, whatever its own place said.
    } else {
        // A big search for which no road point was found ends up here too.
        if (scene->needRestartLocationOnSpawn) RestartLocation(*scene);
        // A scene does not appear under a flood: another place of its kind on dry land.
        if (GridsParent* holder = GridsParent::instance(); holder && holder->HasFloodGrid() && scene->location &&
                                                           holder->Flood()->IsFloodCell(scene->location->position))
            scene->location = scene->location->GetNewLocationAwayFromFlood(*holder->Flood());
    }
    // Read after the placement, which may have replaced the location. A scene left without one
    // stands at the default position.
    const engine::Vector3 at = scene->location ? scene->location->position : position.value_or(engine::Vector3{});
    co_yield nullptr;
    // Fetched again, because the incident may have been destroyed during the yield.
    Incident* parent = parentIncident.Get();
    if (EndingDutyFromCode() || !parent) co_return;

    engine::Handle<engine::GameObject> object = SceneMarkerTemplate::Spawn(parent->gameObject()->transform());
    object->transform()->SetPosition(at);
    Scene* marker = object->GetComponent<Scene>();
    if (!marker) marker = object->AddComponent<Scene>();
    engine::Handle<Scene> markerHandle(marker);
    float react = scene->timeToReact;
    // Scenes with this mark in the id take five times the type's own time, so a type with 60 gives
    // 300. A 0 from either source falls back to the default.
    if (scene->id.find("legacy911_") != std::string::npos && instance && instance->Type)
        react = 5 * instance->Type->timeToReact;
    if (react == 0) react = DEFAULT_TIME_TO_REACT;
    marker->timeToReact = react;
    co_yield nullptr;
    if (EndingDutyFromCode() || !markerHandle.Get()) co_return;

    // Numbers start at 1 and an empty timer slot uses none up: a timer, an empty slot and another
    // timer get 1 and 2.
    int number = 1;
    for (const auto& timer : scene->timers)
        if (timer)
            timer->Spawn(object->transform(), engine::Value(engine::ObjectRef::Of(marker->ScriptObject())), scene,
                         scene->id, number++);
    // From here on the marker shows in LiveScenes and counts towards the clock's scene limit; the
    // exits above leave it out.
    IncidentsOnMap::scenes.push_back(markerHandle);
    // Init hands the marker its scene and incident, so it comes before the parent takes the marker
    // in and before the search check.
    marker->Init(scene, parentIncident);
    parent->AddScene(*marker, remove);
    marker->CustomStart();
    marker->CheckSearch(parent);
    co_yield nullptr;
    if (EndingDutyFromCode() || !markerHandle.Get()) co_return;
    if (instance && instance->conversation && instance->conversation->InTestCall() && solveTestCallScene)
        solveTestCallScene(*marker);
    // Listeners hear of the scene before it starts to move and before the result is set.
    OnSceneSpawned.Invoke(*scene);
    if (!scene->moveTo.empty() && !scene->onMove) StartMovingRoutine(*marker, scene->moveTo);
    SceneScreens::screens.Get().NotifyNewScene(*marker);
    // Set last, so a result still empty once the routine is over means that it left early.
    if (result) result->Set(markerHandle);
}

void IncidentSpawner::StartMovingRoutine(Scene& marker, const std::string& moveTo) const {
    std::string upper = moveTo;
    // The cast is needed because toupper is undefined for negative char values. The step lets a
    // text such as "road" match the name ROAD of the enum.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::optional<PoiType> kind;
    for (const auto& [name, value] : engine::typeOf<PoiType>()->enumMembers)
        if (name == upper) kind = static_cast<PoiType>(value);
    std::shared_ptr<CityArea> city = City();
    std::optional<Location> target;
    if (kind && city) target = city->GetClosestPoiOfTypeByDistance(*kind, marker.GetPosition());
    // A text that names no point kind, or a kind with no point, leaves the
    // scene standing.
    if (!target) {
        engine::Log::Warning("invalid location to start moving scene: " + marker.SceneId() + " (" + moveTo + ")");
        return;
    }
    Incident* parent = marker.incident.Get();
    if (!parent) return;
    const IMapDistrict* district = marker.location().district;
    // avoidPolice is a number used as a switch here: above 0.5 counts as yes, exactly 0.5 as no.
    SceneMoves::moves.Get().MoveToPoint(*parent, marker, target->position,
                                        marker.incidentScene && marker.incidentScene->avoidPolice > 0.5f,
                                        district && district->IsWaterDistrict());
}

// This base version moves nothing and only logs the target.
void ISceneMoves::MoveToPoint(Incident&, Scene& marker, engine::Vector3 target, bool, bool) {
    engine::Log::Info(fmt::format("Scene {0} would move to ({1}, {2})", marker.SceneId(), target.x, target.z));
}
