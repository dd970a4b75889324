/*
 * Chooses a building for the infected to attack, fills its scene with zombies and deals with the
 * attack's failure. StartEvent first picks the place; on the call route AfterCallActions then
 * queues the call, a wait for its incident and one function that subscribes to the failure, spawns
 * the infected and looks up the station at stake. The later steps depend on what SetCallLocation
 * recorded: the "building" answer and the location kept for each kind. When the incident fails,
 * the station found is disabled, or the duty ends if it was the last of its kind.
 */
#include "story/events/security/InfectedAttackEvent.h"
#include "mapdata/tiles/OsmPOI.h"
#include "story/events/EventAnswers.h"

#include <cmath>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/log/Log.h"
#include "foundation/collections/ListExtensions.h"
#include "foundation/random/RandomSource.h"
#include "incidents/hazards/SceneHorde.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"
#include "story/actions/CallActions.h"
#include "story/actions/FlowActions.h"

using engine::Log;

namespace {
// The kinds whose loss has a consequence. For airports, schools and ordinary buildings both the
// lookup and the failure handler return early.
bool IsStation(PoiType type) {
    return type == PoiType::HOSPITAL || type == PoiType::POLICE_STATION || type == PoiType::FIRE_STATION;
}

// The key is taken by value because the coroutine outlives the call that starts it; a reference to
// the caller's temporary string would dangle after the first yield. The manager is looked up after
// the video, since it may have gone while the video played.
engine::Routine EndDutyAfterCutscene(std::string failureKey) {
    ScenarioServices::Media().PlayVideo(InfectedAttackEvent::kCutscene);
    co_yield engine::WaitWhile([] { return ScenarioServices::Media().IsVideoPlaying(); });
    if (GameManager* manager = GameManager::instance())
        manager->ForceFinishDuty(ForceFinishType::IGNORE_ALL, true, failureKey);
}
}  // namespace

// Static, so the constructor can use it for the base class before the object exists. The section
// is copied once, and later changes to it do not reach this event.
const LastAttackEventConfig& InfectedAttackEvent::config() {
    static const LastAttackEventConfig section = DevSection<EventConfig>().lastAttackEventConfig;
    return section;
}

const std::vector<PoiType>& InfectedAttackEvent::POSSIBLE_LOCATIONS() {
    static const std::vector<PoiType> kinds{PoiType::HOSPITAL, PoiType::POLICE_STATION, PoiType::FIRE_STATION,
                                            PoiType::AIRPORT,  PoiType::BUILDING,       PoiType::SCHOOL};
    return kinds;
}

// Every kind without its own case, BUILDING among them, becomes "building_house".
std::string InfectedAttackEvent::GetAnswerForPoiType(PoiType type) {
    switch (type) {
        case PoiType::FIRE_STATION: return "building_fire";
        case PoiType::HOSPITAL: return "building_hospital";
        case PoiType::POLICE_STATION: return "building_police";
        case PoiType::SCHOOL: return "building_school";
        case PoiType::AIRPORT: return "building_airport";
        default: return "building_house";
    }
}

// Not a full inverse of GetAnswerForPoiType: "building_house" gives NONE, as does any unknown
// word, which later means that no station is at stake.
PoiType InfectedAttackEvent::GetPoiType(const std::string& answer) {
    if (answer == "building_fire") return PoiType::FIRE_STATION;
    if (answer == "building_hospital") return PoiType::HOSPITAL;
    if (answer == "building_police") return PoiType::POLICE_STATION;
    if (answer == "building_school") return PoiType::SCHOOL;
    if (answer == "building_airport") return PoiType::AIRPORT;
    return PoiType::NONE;
}

InfectedAttackEvent::InfectedAttackEvent(const std::string& eventId, const EventParamList& preset)
    : ScenarioEvent(eventId, config().callId, IncidentLists::OwnScenesOnly) {
    answers = preset;
    possibleOutcome["howmany"] = {"howmany_1", "howmany_2", "howmany_3"};
    planedAnswered = {{"howmany", ChooseFromAnswersOrRandom("howmany", answers)}};
}

// A missing or unknown answer counts as "howmany_2".
int32_t InfectedAttackEvent::GetInfectedCount() const {
    const auto it = planedAnswered.find("howmany");
    const std::string answer = it == planedAnswered.end() ? std::string() : it->second;
    if (answer == "howmany_1") return config().howMany1;
    if (answer == "howmany_3") return config().howMany3;
    return config().howMany2;
}

void InfectedAttackEvent::SetCallLocation() {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    if (!city) return;
    std::vector<PoiType> found;
    for (PoiType kind : POSSIBLE_LOCATIONS())
        if (std::optional<Location> location = city->GetPoiOfType(kind); location && !location->unknown) {
            // The location is kept for each kind found, because the station is later recognised by
            // this position.
            possibleLocations.insert_or_assign(kind, *location);
            found.push_back(kind);
        }
    // With nothing found the "building" answer is not set here and the call gets no location from
    // this event.
    if (found.empty()) return;
    // Each kind is in the list once however many such places the city has, so twenty houses do not
    // outweigh one hospital.
    const PoiType chosen = ListExtensions::RandomElement(found);
    planedAnswered["building"] = GetAnswerForPoiType(chosen);
    Log::Info(fmt::format("{0}: the infected attack {1} ({2} kinds found)", eventId(), planedAnswered["building"],
                          found.size()));
    // Registered under the call's id before StartEvent queues the call. The lookup cannot throw,
    // because each kind in found was also stored in possibleLocations.
    if (IncidentSpawner* spawner = IncidentSpawner::Current())
        spawner->locationCluster.insert_or_assign(config().callId, possibleLocations.at(chosen));
}

void InfectedAttackEvent::StartEvent() {
    SetCallLocation();
    if (answerCalls) {
        auto call = std::make_shared<StartCallEventAction>(config().callId, callIncident, planedAnswered, "1",
                                                           ActionDelay(), true, true, nullptr, nullptr, true);
        EnqueueEvents(AfterCallActions(call));
        return;
    }
    EventAnswers::EnqueuePlaceWithoutCall(*this, &InfectedAttackEvent::callIncident, false);
}

// A null call action is allowed; the list then begins with the wait for the incident.
std::vector<std::shared_ptr<IEventAction>> InfectedAttackEvent::AfterCallActions(
    std::shared_ptr<StartCallEventAction> callAction) {
    std::vector<std::shared_ptr<IEventAction>> actions;
    if (callAction) actions.push_back(callAction);
    actions.push_back(
        std::make_shared<WaitForResponseObjectEventAction<std::shared_ptr<Incident>>>(callIncident, ActionDelay(), true));
    std::weak_ptr<ScenarioEvent> weak = shared_from_this();
    actions.push_back(std::make_shared<RunFunctionEventAction>([weak] {
        auto e = std::static_pointer_cast<InfectedAttackEvent>(weak.lock());
        if (!e) return;
        // The subscription comes first, so it is in place before the infected appear. Until the
        // last step has run, poiTypeCheckOnEndEvent keeps its initial NONE and the failure handler
        // does nothing.
        e->AddToIncydentOnFailFunction();
        e->SpawnInfected();
        e->CheckLastStationAndEndGameIfNeed();
    }));
    return actions;
}

void InfectedAttackEvent::AddToIncydentOnFailFunction() {
    std::shared_ptr<Incident> incident = callIncident ? callIncident->responseObject : nullptr;
    if (!incident) return;
    std::weak_ptr<ScenarioEvent> weak = shared_from_this();
    failed_ = incident->OnFail.Subscribe([weak](Incident&) {
        if (auto e = std::static_pointer_cast<InfectedAttackEvent>(weak.lock())) e->OnFailIncydentEndGame();
    });
}

// The scene is looked up again when the queued step runs. If the incident has no scene by then,
// the event goes on without zombies and only a warning is logged.
void InfectedAttackEvent::SpawnInfected() {
    std::shared_ptr<Incident> incident = callIncident ? callIncident->responseObject : nullptr;
    ::Scene* scene = incident && !incident->scenes.empty() ? incident->scenes.front().Get() : nullptr;
    if (!scene) {
        Log::Warning(fmt::format("{0}: the attack's scene is not on the map, no infected spawn", eventId()));
        return;
    }
    const int32_t count = GetInfectedCount();
    for (int32_t i = 0; i < count; ++i) {
        const float angle = GameRandom::Shared().Range(0.0f, 6.2831853f);
        // The square root spreads the points evenly over a disc of radius 3; a plain random radius
        // would crowd them at the centre. A draw of 0.25 gives 1.5, so a quarter of the points
        // fall within half the radius.
        const float radius = std::sqrt(GameRandom::Shared().Value()) * 3.0f;
        SceneHorde::sites.Get().MakeZombie(*scene, {std::cos(angle) * radius, 0, std::sin(angle) * radius}, [] {});
    }
    Log::Info(fmt::format("{0}: {1} infected attack {2}", eventId(), count, scene->SceneName()));
}

// Finds the map object of the attacked station now, while the incident is still open, so that the
// failure handler can use it directly. Other buildings leave poi empty.
void InfectedAttackEvent::CheckLastStationAndEndGameIfNeed() {
    const auto answer = planedAnswered.find("building");
    poiTypeCheckOnEndEvent = answer == planedAnswered.end() ? PoiType::NONE : GetPoiType(answer->second);
    if (!IsStation(poiTypeCheckOnEndEvent)) return;
    const auto location = possibleLocations.find(poiTypeCheckOnEndEvent);
    if (location == possibleLocations.end()) {
        Log::Error("129 why possibleLocations not contains poiTypeCheckOnEndEvent");
        return;
    }
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    // The station at the chosen place whatever its mark: a horde may have
    // ravaged it, or it may have filled up, since the attack was chosen.
    if (city && city->gameObject())
        for (POIObject* marker : city->gameObject()->GetComponentsInChildren<POIObject>()) {
            if (!marker->poi || marker->poiType != poiTypeCheckOnEndEvent) continue;
            const engine::Vector3 at = marker->poi->GetPoint();
            // Height is ignored, and the small tolerance allows for rounding. The position tells
            // the chosen station from others of its kind.
            const float dx = at.x - location->second.position.x, dz = at.z - location->second.position.z;
            if (std::sqrt(dx * dx + dz * dz) < 0.001f) {
                poi = engine::Handle<POIObject>(marker);
                break;
            }
        }
    if (!poi.Get()) Log::Error("why poi is null");
}

// A failed attack has one of two results: while other stations of the kind remain, the attacked
// one is disabled; at the last one the duty is lost, though only in DUTY mode.
void InfectedAttackEvent::OnFailIncydentEndGame() {
    Log::Info("OnFailIncydentEndGame");
    if (!IsStation(poiTypeCheckOnEndEvent)) return;
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    if (!city) return;
    if (!HordeDot::CheckLastStation(*city, poiTypeCheckOnEndEvent)) {
        if (POIObject* station = poi.Get())
            city->DisablePoi(*station, false);
        else
            Log::Error("why poi is null");
        return;
    }
    GameManager* manager = GameManager::instance();
    if (!manager || manager->GetGameMode() != GameManager::GameMode::DUTY) return;
    // Run as a routine because the duty may end only after the cut-scene has played.
    ScenarioServices::StartRoutine(EndDutyAfterCutscene(CityArea::GetRavagedPoisKey(poiTypeCheckOnEndEvent)));
}
