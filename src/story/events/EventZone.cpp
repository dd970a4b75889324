/*
 * Runs a zone's defence as a queue of story actions. The constructor and InitParams settle the
 * size, the citizens and the centre; StartEvent then queues the call, whose scene becomes the main
 * scene, and after it the ring of barricades. Each barricade scene reports its end back, and
 * SettleWhenBarricadesEnded decides the main scene once none is standing or still to be tied. The
 * counters barricadesToTie_ and barricadesNotHeld_ carry that decision between callbacks. Queued
 * steps hold the zone weakly, so it must already be owned by a shared_ptr when StartEvent runs.
 */
#include "story/events/EventZone.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "app/CameraManager.h"
#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "city/view/MapCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/UtilsGameTime.h"
#include "foundation/maths/Vector3Extensions.h"
#include "incidents/hazards/SceneHorde.h"
#include "incidents/live/Incident.h"
#include "incidents/marker/ISceneScreens.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/SharedIncident.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/EventParams.h"
#include "onsite/stage/OnsiteScene.h"
#include "story/actions/CallActions.h"
#include "story/actions/FlowActions.h"
#include "story/actions/SpawnSingleIncidentEventAction.h"

using engine::Log;

namespace {

const EventZoneConfig& Section() { return DevSection<EventConfig>().eventZoneEventConfig; }

// The zones whose main scene is known, for the scenes that ask for theirs.
std::vector<std::weak_ptr<EventZone>>& ZonesWithMainScene() {
    // Weak entries, so the list keeps no zone alive. Expired ones stay until the next
    // TakeMainScene clears them out, and readers have to lock each entry.
    static std::vector<std::weak_ptr<EventZone>> zones;
    return zones;
}

float Distance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

EventZone::EventZone(const std::string& eventId, const EventParamList& presetAnswers, std::string callId)
    : ScenarioEvent(eventId, callId, IncidentLists::OwnScenesOnly) {
    const EventZoneConfig& zone = Section();
    // The base constructor has already used callId, so it can be moved here; nothing below may
    // read the parameter again. CALL_ID has to be set before SetCentre, which files the location
    // under it.
    CALL_ID = std::move(callId);
    secondaryIncidentId = zone.secondaryIncidentId;
    maxDistance = zone.maxDistance;
    minIncydentDistance = zone.minIncydentDistance;
    randomMaxDistance = zone.randomMaxDistance;
    // Starting records only: MyInitParameter replaces both from the planned answers before the
    // event queues anything.
    incidentEventZoneDef = zone.howmany_50;
    citizenEventZoneDef = zone.citizens_50;

    possibleOutcome["howmany"] = {"howmany_50",  "howmany_100",  "howmany_300",    "howmany_500",
                                  "howmany_1000", "howmany_5000", "howmany_tomany"};
    possibleOutcome["citizens"] = {"citizens_50",  "citizens_100",  "citizens_200",  "citizens_300", "citizens_500",
                                   "citizens_1000", "citizens_2000", "citizens_5000", "citizens_10000"};
    const std::string howmany = ChooseFromAnswersOrRandom("howmany", presetAnswers);
    const std::string citizens = ChooseFromAnswersOrRandom("citizens", presetAnswers);
    // A city without road points leaves the zone without a centre: the
    // barricades are then placed around the main scene once it is known.
    if (std::optional<Location> centre = RandomRoadLocation()) SetCentre(*centre);
    // Answers already planned win over the two picks made here. Whatever ends up in the plan is
    // what MyInitParameter turns into records and what the call action receives.
    if (planedAnswered.empty()) planedAnswered = {{"howmany", howmany}, {"citizens", citizens}};
}

// ---- the city's road points

std::optional<Location> EventZone::RoadLocationNear(engine::Vector3 point) {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    if (!city) return std::nullopt;
    std::optional<Location> road = city->GetClosestPoiOfTypeByDistance(PoiType::ROAD, point);
    // A location flagged unknown is treated as no road at all, so callers never work with its
    // position.
    if (!road || road->unknown) return std::nullopt;
    return road;
}

std::optional<engine::Vector3> EventZone::NearestRoadPoint(engine::Vector3 point) {
    std::optional<Location> road = RoadLocationNear(point);
    return road ? std::optional<engine::Vector3>(road->position) : std::nullopt;
}

std::optional<Location> EventZone::RandomRoadLocation() {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    if (!city) return std::nullopt;
    std::optional<Location> road = city->GetPoiOfType(PoiType::ROAD);
    if (!road || road->unknown) return std::nullopt;
    return road;
}

void EventZone::SetCentre(const Location& centre) {
    position = centre.position;
    // The call's incident is placed at the centre.
    if (IncidentSpawner* spawner = IncidentSpawner::Current()) spawner->locationCluster.insert_or_assign(CALL_ID, centre);
}

// ---- records

const IncidentEventZoneDef& EventZone::GetDefaultConfig(const std::string& key) {
    const EventZoneConfig& zone = Section();
    const std::pair<const char*, const IncidentEventZoneDef*> sizes[] = {
        {"howmany_50", &zone.howmany_50},     {"howmany_100", &zone.howmany_100},   {"howmany_300", &zone.howmany_300},
        {"howmany_500", &zone.howmany_500},   {"howmany_1000", &zone.howmany_1000}, {"howmany_5000", &zone.howmany_5000},
        {"howmany_tomany", &zone.howmany_tomany}};
    // The result refers into the config section rather than to a copy; MyInitParameter copies it
    // into the zone's own record.
    for (const auto& [name, def] : sizes)
        if (key == name) return *def;
    return zone.howmany_50;
}

std::string EventZone::GetDefaultConfigFromInt(int count) {
    const EventZoneConfig& zone = Section();
    const std::pair<const char*, const IncidentEventZoneDef*> sizes[] = {
        {"howmany_50", &zone.howmany_50},     {"howmany_100", &zone.howmany_100},   {"howmany_300", &zone.howmany_300},
        {"howmany_500", &zone.howmany_500},   {"howmany_1000", &zone.howmany_1000}, {"howmany_5000", &zone.howmany_5000}};
    // Capacity is zombies per barricade times barricades, widened first so that the product cannot
    // overflow an int. The comparison is strict: 10 zombies at 5 barricades hold 50, so a count of
    // 49 takes this key and 50 moves on to the next. The first match wins, which needs the sizes
    // listed by rising capacity.
    for (const auto& [key, def] : sizes)
        if (static_cast<long long>(def->howManyInfected) * def->howManyIncidents > count) return key;
    return "howmany_tomany";
}

const CitizenEventZoneDef& EventZone::GetDefaultCitizenConfig(const std::string& key) {
    const EventZoneConfig& zone = Section();
    // Unlike the sizes, a citizens record is matched by the answer key stored inside it, so
    // changing that field in the config changes which answer selects the record. If two records
    // share a key, the earlier in this list wins.
    for (const CitizenEventZoneDef* def :
         {&zone.citizens_50, &zone.citizens_100, &zone.citizens_200, &zone.citizens_300, &zone.citizens_500,
          &zone.citizens_1000, &zone.citizens_2000, &zone.citizens_5000, &zone.citizens_10000})
        if (def->anserCitizen == key) return *def;
    return zone.citizens_50;
}

void EventZone::MyInitParameter() {
    // An answer missing from the plan gives an empty key, which for the size ends in the
    // howmany_50 record.
    auto planned = [this](const char* name) {
        auto it = planedAnswered.find(name);
        return it == planedAnswered.end() ? std::string() : it->second;
    };
    // The two lookups are guarded separately, so a failure in one is logged, leaves that record as
    // it was and does not stop the other.
    try {
        incidentEventZoneDef = GetDefaultConfig(planned("howmany"));
    } catch (const std::exception& e) {
        Log::Error(fmt::format("howMany error {0}", e.what()));
    }
    try {
        citizenEventZoneDef = GetDefaultCitizenConfig(planned("citizens"));
    } catch (const std::exception& e) {
        Log::Error(fmt::format("citizens error {0}", e.what()));
    }
}

// ---- parameters and start

std::shared_ptr<ScenarioEvent> EventZone::InitParams(const EventParamList& customParams) {
    // Parameters apply in list order, so a repeated name keeps its last value. Size and citizens
    // only change the plan here; the records follow after the loop, once every answer is in.
    for (const auto& param : customParams) {
        if (!param) continue;
        if (param->name == "location") {
            // The parameter's y is the second map axis and goes into world z, with height 0. If no
            // road is found, the centre chosen earlier stays in force.
            if (std::optional<Location> road = RoadLocationNear({param->x, 0, param->y}))
                SetCentre(*road);
            else
                Log::Error("pls write corect x y");
        } else if (param->name == "howmany") {
            planedAnswered["howmany"] = param->value;
        } else if (param->name == "citizens") {
            planedAnswered["citizens"] = param->value;
        } else if (param->name == "PoiType") {
            poiTypeCheckOnEndEvent = HordeDot::StringToPoiType(param->value);
        } else if (param->name == "ObjectForEvent") {
            // Code hands the dot over as a handle; anything else (nothing, a
            // dot already gone) leaves the zone without one.
            auto* handle = static_cast<engine::Handle<HordeDot>*>(param->objectForEvent.get());
            if (handle && handle->Get())
                hordeDot = *handle;
            else
                Log::Error("item.objectForEvent is not HordeDot");
        }
    }
    MyInitParameter();
    // InitParams starts the event itself; a further StartEvent would queue the call and the
    // barricades a second time.
    StartEvent();
    return shared_from_this();
}

void EventZone::StartEvent() {
    // Repeated here so that a start without InitParams also gets its records. It reads only the
    // plan and the config, so running it twice does no harm.
    MyInitParameter();
    if (eventId() == kLastStationEventId && position) {
        auto marker = engine::GameObject::Create("EventZoneCamera");
        marker->transform()->SetPosition(*position);
        CameraManager* cameras = CameraManager::instance();
        // Only a MapCamera can be told to follow the marker; with no manager or another kind of
        // camera the event goes on without the follow.
        if (auto* camera = cameras ? dynamic_cast<MapCamera*>(cameras->GameCamera()) : nullptr)
            camera->Follow(marker->transform(), 5);
    }
    const EventZoneConfig& zone = Section();
    // The steps below sit in the event's own queue. Capturing a shared_ptr in them would make the
    // zone keep itself alive, so each step locks this pointer and does nothing if the zone is
    // gone.
    std::weak_ptr<EventZone> self = std::static_pointer_cast<EventZone>(shared_from_this());
    if (answerCalls) {
        EnqueueEvent(std::make_shared<StartCallEventAction>(CALL_ID, planedAnswered, "1",
                                                            ActionDelay(zone.delayBeforeCallStart), false,
                                                            zone.useCallScheduling));
        EnqueueEvent(std::make_shared<WaitForCallSceneEventAction>(
            CALL_ID,
            [self] {
                if (auto zoneEvent = self.lock()) zoneEvent->TakeMainSceneFromCall();
            },
            false, ActionDelay(), true));
        // Queued behind the wait for the call's scene, so a zone without a centre can fall back on
        // the main scene's position when it places its barricades.
        EnqueueEvent(std::make_shared<RunFunctionEventAction>([self] {
            if (auto zoneEvent = self.lock()) zoneEvent->EnqueueBarricades();
        }));
        return;
    }
    // A zone that is gone also ends the wait, since nothing could ever set its conversation; the
    // callback then finds no zone and returns.
    EnqueueEvent(std::make_shared<WaitUntilEventAction>([self] {
        auto zoneEvent = self.lock();
        return !zoneEvent || zoneEvent->eventConversation != nullptr;
    }, [self] {
        auto zoneEvent = self.lock();
        if (!zoneEvent) return;
        std::shared_ptr<IncidentHolder> holder;
        zoneEvent->EnqueueEvent(std::make_shared<SetLocationForCall>(zoneEvent->eventConversation, holder, ActionDelay()));
        zoneEvent->callIncident = holder;
        zoneEvent->EnqueueEvent(std::make_shared<WaitForResponseObjectEventAction<std::shared_ptr<Incident>>>(
            holder, ActionDelay(), true));
        zoneEvent->EnqueueEvent(std::make_shared<RunFunctionEventAction>([self] {
            auto placed = self.lock();
            if (!placed) return;
            // The main scene is taken before the barricades are queued, because EnqueueBarricades
            // may need its position as the centre.
            placed->TakeMainSceneFromCall();
            placed->EnqueueBarricades();
        }));
    }, true));
}

// ---- the main scene

Scene* EventZone::FirstSceneOf(const std::shared_ptr<Incident>& shared) {
    Incident* incident = LiveIncident(shared);
    if (!incident) return nullptr;
    std::vector<Scene*> scenes = incident->GetScenes();
    return scenes.empty() ? nullptr : scenes.front();
}

void EventZone::TakeMainSceneFromCall() {
    Scene* scene = FirstSceneOf(callIncident ? callIncident->responseObject : nullptr);
    // The incident held for this event comes first; the current call's incident serves when the
    // holder is missing, empty or has no usable scene.
    if (!scene) scene = FirstSceneOf(ScenarioServices::Calls().CurrentCallIncident());
    if (!scene) {
        // The zone carries on after this, and barricades can still be placed if a centre is known,
        // but settling them will find no main scene to solve or time out.
        Log::Error(fmt::format("{0}: the call brought no scene, the zone has no main scene", eventId()));
        return;
    }
    TakeMainScene(*scene);
}

void EventZone::TakeMainScene(Scene& scene) {
    main = engine::Handle<Scene>(&scene);
    auto& zones = ZonesWithMainScene();
    // Clearing expired zones on each registration keeps the static list from growing over a long
    // session.
    zones.erase(std::remove_if(zones.begin(), zones.end(), [](const std::weak_ptr<EventZone>& z) { return z.expired(); }),
                zones.end());
    zones.push_back(std::static_pointer_cast<EventZone>(shared_from_this()));
    if (IncidentScene* model = scene.incidentScene.get()) {
        // The reputation for ignoring or solving the main scene comes from the citizens record, so
        // MyInitParameter must have run before the scene is taken.
        model->opinionOnIgnore = citizenEventZoneDef.reputationFail;
        model->SetOpinionOnSuccess(citizenEventZoneDef.reputationSucess);
        // By now main is set and the zone is registered, so a hint that asks the zone for its main
        // scene, or looks the zone up by that scene, gets an answer.
        if (SceneHints* hints = model->sceneHints()) hints->CheckHorde(this);
    }
    // The main scene now stands for the horde on the map, so its dot goes. Clearing the handle
    // leaves a second call nothing to delete.
    if (HordeDot* dot = hordeDot.Get()) dot->DeleteHordeDotForEvent();
    hordeDot = {};
}

std::shared_ptr<EventZone> EventZone::OfMainScene(const Scene& scene) {
    // Both ways out are covered by the test: an expired zone fails to lock, and a zone whose scene
    // is gone has a null handle, which cannot equal the address of scene.
    for (const auto& weak : ZonesWithMainScene())
        if (auto zone = weak.lock(); zone && zone->main.Get() == &scene) return zone;
    return nullptr;
}

std::shared_ptr<EventZone> EventZone::OfBarricadeScene(const Scene& scene) {
    // The link is an interface pointer held weakly; an expired one, or one to some other kind of
    // zone, gives none.
    return std::dynamic_pointer_cast<EventZone>(scene.eventZone.lock());
}

Scene* EventZone::FirstBarricadeScene() const {
    for (const auto& handle : listSceneDefBarque)
        if (Scene* scene = handle.Get()) return scene;
    return nullptr;
}

// ---- the barricades

std::vector<engine::Vector3> EventZone::BarricadePositions(engine::Vector3 centre, int count, float ringRadius,
                                                           float randomExtra, float minDistance,
                                                           const NearestRoad& nearest) {
    std::vector<engine::Vector3> best;
    if (count <= 0) return best;
    // Starting at infinity lets the first attempt with a finite score become the best so far.
    float bestScore = std::numeric_limits<float>::infinity();
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::vector<engine::Vector3> placed;
        engine::Vector3 sum{};
        for (int j = 0; j < count; ++j) {
            // The extra distance is drawn once per barricade, so the retries below change only the
            // direction and stay on the same radius.
            const float r = GameRandom::Shared().Range(0.0f, randomExtra);
            // The centre is the fallback: if no try finds a road, or no lookup was given, the
            // barricade stands there.
            engine::Vector3 candidate = centre;
            for (int tries = 0; tries < 10; ++tries) {
                engine::Vector2 d = Vector3Extensions::RandomInsideUnitCircle();
                const float length = std::sqrt(d.x * d.x + d.y * d.y);
                // Scaling the random point to length 1 leaves a pure direction. A point almost at
                // the origin has none, so it becomes zero and the aim falls on the centre instead
                // of dividing by nearly nothing.
                d = length < 0.00001f ? engine::Vector2{0, 0} : engine::Vector2{d.x / length, d.y / length};
                // With the centre at (10, 0, 5), radius 100, extra 20 and direction (0.6, 0.8),
                // the aim is (10 + 72, 0, 5 + 96), or (82, 0, 101).
                const engine::Vector3 aim{centre.x + (ringRadius + r) * d.x, 0, centre.z + (ringRadius + r) * d.y};
                // A try that finds no road keeps the candidate of the try before it.
                if (std::optional<engine::Vector3> road = nearest ? nearest(aim) : std::nullopt) candidate = *road;
                const bool apart = std::all_of(placed.begin(), placed.end(), [&](const engine::Vector3& other) {
                    return Distance(candidate, other) >= minDistance;
                });
                // When all ten tries are too close, the last candidate is used anyway, so the
                // result has exactly count places but the minimum distance is not guaranteed. The
                // first barricade has nothing to be compared with and passes at once.
                if (apart) break;
            }
            placed.push_back(candidate);
            sum = {sum.x + candidate.x, sum.y + candidate.y, sum.z + candidate.z};
        }
        const float n = static_cast<float>(count);
        // The score is how far the barricades' average point lies from the centre, so an even ring
        // wins. Around the origin, places at (100, 0, 0) and (-90, 0, 0) average to (5, 0, 0) and
        // score 5, while (100, 0, 0) and (0, 0, 100) score about 70.7. On a tie the earlier
        // attempt stays.
        const float score = Distance({sum.x / n, sum.y / n, sum.z / n}, centre);
        if (score < bestScore) {
            bestScore = score;
            best = std::move(placed);
        }
    }
    return best;
}

void EventZone::EnqueueBarricades() {
    std::optional<engine::Vector3> centre = position;
    if (!centre)
        if (Scene* scene = main.Get()) centre = scene->transform()->position();
    if (!centre) {
        Log::Error(fmt::format("{0}: no centre, no barricade is placed", eventId()));
        return;
    }
    const std::vector<engine::Vector3> places =
        BarricadePositions(*centre, incidentEventZoneDef.howManyIncidents, maxDistance, randomMaxDistance,
                           minIncydentDistance, &EventZone::NearestRoadPoint);
    std::weak_ptr<EventZone> self = std::static_pointer_cast<EventZone>(shared_from_this());
    // All places count as pending before the first is spawned, and TieBarricade takes one off for
    // each. With three places, a first barricade that ends early still finds two pending, so the
    // zone is not decided on it alone.
    barricadesToTie_ += static_cast<int>(places.size());
    for (const engine::Vector3& place : places) {
        std::shared_ptr<IncidentHolder> spawned;
        EnqueueEvent(std::make_shared<SpawnSingleIncidentEventAction>(secondaryIncidentId, spawned, nullptr, place,
                                                                      nullptr, ActionDelay(), 1.0f, false));
        EnqueueEvent(std::make_shared<WaitForResponseObjectEventAction<std::shared_ptr<Incident>>>(spawned,
                                                                                                   ActionDelay(), true));
        EnqueueEvent(std::make_shared<WaitForSecondEventAction>(1.0f, ActionDelay(), true));
        EnqueueEvent(std::make_shared<RunFunctionEventAction>([self, spawned] {
            if (auto zone = self.lock()) zone->TieBarricade(spawned->responseObject);
        }));
    }
}

void EventZone::TieBarricade(const std::shared_ptr<Incident>& incident) {
    // Taken off first, whatever the incident turns out to be, because the settling below reads
    // this count and would otherwise wait for the very barricade being handled.
    --barricadesToTie_;
    if (Scene* scene = FirstSceneOf(incident)) {
        SetUpBarricadeScene(*scene);
        return;
    }
    // An incident still there that never had a scene was placed wrong; one
    // whose scene ended (and may have left the map with it) in the second
    // before the zone took it was overrun: the infected went through.
    const Incident* live = LiveIncident(incident);
    if (!incident || (live && live->finishedScenes.empty())) {
        Log::Error(fmt::format("{0}: a barricade incident came without a scene", eventId()));
        return;
    }
    Log::Warning(fmt::format("{0}: a barricade scene ended before the zone took it; it counts as not held", eventId()));
    ++barricadesNotHeld_;
    // No listed scene is ending here, as this one never reached the list, so there is none to
    // leave out of the count.
    SettleWhenBarricadesEnded(nullptr);
}

void EventZone::SetUpBarricadeScene(Scene& scene) {
    if (IncidentScene* model = scene.incidentScene.get()) {
        model->howManyZombiInHord = incidentEventZoneDef.howManyInfected;
        if (model->howManyZombiInHord < 0) Log::Error("scene.IncidentScene.howManyZombiInHord");
        // Each scene gets its own copy of the fight settings, so changing one scene's settings
        // touches neither the zone's record nor the other barricades.
        model->hordeFightScene = std::make_shared<HordeFightScene>(incidentEventZoneDef.hordeFightScene);
    }
    auto* stage = dynamic_cast<OnsiteScene*>(scene.Onsite.Get());
    if (stage) stage->CreateIncidentZombieSpawnerOnScene();
    std::shared_ptr<EventZone> self = std::static_pointer_cast<EventZone>(shared_from_this());
    scene.eventZone = self;
    // Tied to the zone, the scene's hint counts its zombies.
    if (stage) stage->UpdateCheckHordeEventZone();
    listSceneDefBarque.emplace_back(&scene);
    engine::Handle<Scene> ended(&scene);
    std::weak_ptr<EventZone> weak = self;
    // The callback holds neither the zone nor the scene alive and acts only if both still exist.
    // The subscription is stored with the zone, one per barricade scene.
    barricadeEnds_.push_back(scene.OnSceneFinished.Subscribe([weak, ended](IncidentScene::SolveType outcome) {
        auto zone = weak.lock();
        if (Scene* barricade = ended.Get(); zone && barricade) zone->BarricadeSceneEnded(*barricade, outcome);
    }));
}

void EventZone::BarricadeSceneEnded(Scene& scene, IncidentScene::SolveType outcome) {
    // Counted before settling, so that the last barricade to end weighs in on the result. Every
    // outcome other than SOLVED counts as not held.
    if (outcome != IncidentScene::SolveType::SOLVED) ++barricadesNotHeld_;
    SettleWhenBarricadesEnded(&scene);
}

void EventZone::SettleWhenBarricadesEnded(const Scene* ending) {
    int countNotFinish = 0;
    // The ending scene is left out by address, whatever its own ended() says while its finish
    // event is still being raised. Handles to scenes that are gone count as finished.
    for (const auto& handle : listSceneDefBarque)
        if (Scene* other = handle.Get(); other && other != ending && !other->ended()) ++countNotFinish;
    Log::Info(fmt::format("countNotFinish={0}", countNotFinish));
    // A barricade still being placed decides with the others.
    if (countNotFinish > 0 || barricadesToTie_ > 0) return;
    Scene* zoneMain = main.Get();
    // A zone lost at a fallen barricade has ended its main scene already.
    if (!zoneMain || !zoneMain->incidentScene || zoneMain->ended()) return;
    // A barricade that timed out or was left let the infected through: the
    // zone was not defended, whatever the other barricades did, and the
    // station it guards is lost as it is where a barricade falls.
    if (barricadesNotHeld_ > 0) {
        Log::Info(fmt::format("{0}: {1} barricade(s) not held, the zone's defence is lost", eventId(),
                              barricadesNotHeld_));
        // The main scene times out for every zone, but the duty ends only for one with a station
        // kind set, which OnFailIncydentEndGame checks.
        zoneMain->incidentScene->TimeOut();
        OnFailIncydentEndGame();
        return;
    }
    // Reached only when no barricade was counted as not held.
    zoneMain->incidentScene->AddAarFormat("incident.c_op_last_defend.aar.success", {});
    if (zoneMain->Onsite) zoneMain->incidentScene->Solve(false);
}

int EventZone::GetApproxCountScenes() const {
    int count = 0;
    for (const auto& handle : listSceneDefBarque)
        if (Scene* scene = handle.Get(); scene && scene->incidentScene)
            count += SceneHorde::ApproxCount(scene->incidentScene->howManyZombiInHord);
    return count;
}

// ---- the finale

void EventZone::BarricadeLost(Scene& scene) {
    // Three cases: a running main scene ends as ignored, a missing one goes straight to the
    // finale, and one already ended is left alone while the remaining barricades are still
    // released below.
    if (Scene* zoneMain = main.Get(); zoneMain && !zoneMain->ended()) {
        zoneMain->SceneEndStart(IncidentScene::SolveType::IGNORED, false);
    } else if (!zoneMain) {
        Log::Warning("IgnoresceneFromEvent you try ignore scene witch is null");
        OnFailIncydentEndGame();
        return;
    }
    for (const auto& handle : listSceneDefBarque) {
        Scene* other = handle.Get();
        // A barricade that ended before this one fell has left the map:
        // there is nothing of it to make ignorable.
        if (!other || other->ended()) continue;
        if (!other->incidentScene) {
            Log::Error("scene is null this problem??");
            continue;
        }
        // The fallen scene itself is already on its way out, so only the others become ignorable.
        if (other == &scene) continue;
        other->incidentScene->ignorable = true;
        other->scenrioEnableToSolveFromUpdateOnsiteItems = true;
        SceneScreens::screens.Get().UpdateIgnorableButtonIfNeed(*other);
    }
    OnFailIncydentEndGame();
}

void EventZone::OnFailIncydentEndGame() {
    if (poiTypeCheckOnEndEvent == PoiType::NONE || finaleStarted_) return;
    // If the manager ends the duty itself, the finale is skipped and finaleStarted_ stays false,
    // so another fallen barricade asks the manager again.
    if (GameManager* manager = GameManager::instance(); manager && manager->EndDutyFromCode()) return;
    // Every barricade scene of the zone may fall; the duty ends once.
    finaleStarted_ = true;
    // Finale is static and takes the reason by value, so the routine reads nothing from the zone
    // while it waits; the zone only keeps its handle.
    finale_ = ScenarioServices::StartRoutine(Finale(CityArea::GetRavagedPoisKey(poiTypeCheckOnEndEvent)));
}

engine::Routine EventZone::Finale(std::string reason) {
    ScenarioServices::Media().PlayVideo("cutscene_last");
    // The duty is finished only after the video, and the city is looked up after this wait because
    // it may have gone in the meantime.
    co_yield engine::WaitWhile([] { return ScenarioServices::Media().IsVideoPlaying(); });
    // Lost as a station lost to the city is.
    if (std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock())
        city->Duty().ForceFinishDuty(ForceFinishType::IGNORE_ALL, true, reason);
}
