/*
 * Runs a request from outside the city for a number of squads of one service. The constructor
 * draws the direction, cause and amount and reserves a border place; the start queues the call,
 * and once its scene exists AddInteractionToIncident switches on matching work elements and starts
 * a countdown. When the time is up, units on the scene are held there, or the incident times out
 * if nobody came. The work amount recorded at switch-on is compared with what is left at the end
 * to set the opinion. The scene is reached through a handle, because it can vanish while the
 * routine and subscriptions still wait.
 */
#include "story/events/BackupEvent.h"

#include <cmath>

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/Incident.h"
#include "incidents/interaction/SceneInteraction.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/duty/GameManager.h"
#include "model/duty/Order.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/Squad.h"
#include "model/story/EventParams.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/stage/StageElements.h"
#include "story/events/CallScene.h"
#include "story/events/EventIncidents.h"
#include "story/location/EventPlaces.h"
#include "foundation/updates/UtilsGameTime.h"
#include "units/unit/Unit.h"

using engine::Log;
using ObjectType = ManagementObject::ObjectType;

namespace {
const BackupEventConfig& Section() { return DevSection<EventConfig>().backupEventConfig; }

// The list must not be empty, since the draw would then index past its end. With four options the
// index runs from 0 to 3.
std::string Draw(const std::vector<std::string>& options) {
    return options[GameRandom::Shared().Range(0, static_cast<int>(options.size()))];
}

std::string OneOf(std::initializer_list<const char*> options) {
    std::vector<std::string> list(options.begin(), options.end());
    return Draw(list);
}
}  // namespace

// The order of the steps counts: the pools are filled before the draws, the service follows from
// the cause, the amount from the drawn option, and FindPositions reads randomWhere and CALL_ID.
// FindPositions is virtual, and called from a constructor it runs this class's version even when a
// derived object is being built.
BackupEvent::BackupEvent(const std::string& eventId, const std::string& callId, bool notCheck,
                         const EventParamList& preset)
    : ScenarioEvent(eventId, callId, IncidentLists::OwnScenesOnly), CALL_ID(callId), notCheckPrerequisites(notCheck) {
    const BackupEventConfig& config = Section();
    timeToSendUnit = config.timeToSendUnit;
    basePenalty = config.basePenalty;
    squadPenalty = config.squadPenalty;
    answers = preset;
    FillPossibleOutcome();
    randomWhere = Draw(possibleOutcome["where"]);
    randomHappen = Draw(possibleOutcome["happen"]);
    randomUnits = GetUnitsBaseOnHappen(randomHappen);
    randomMany = Draw(possibleOutcome["many"]);
    typeNeeded = GetNeededType(randomUnits);
    // An option without a readable number leaves amountNeeded at the value it was initialized
    // with.
    amountNeeded = GetNeededAmount(randomMany).value_or(amountNeeded);
    FindPositions();
    planedAnswered = {{"where", randomWhere}, {"happen", randomHappen}, {"units", randomUnits}, {"many", randomMany}};
}

void BackupEvent::FillPossibleOutcome() {
    possibleOutcome["where"] = {"w_east", "w_north", "w_south", "w_west"};
    possibleOutcome["units"] = {"units_p", "units_m", "units_f"};
    possibleOutcome["many"] = {"many_3", "many_4", "many_5", "many_6"};
    possibleOutcome["happen"] = {"happen_train",    "happen_blackout", "happen_protests",   "happen_riot",
                                 "happen_search",   "happen_areafire", "happen_terrorists", "happen_pandemic"};
}

// A cause that suits several services is settled by a fresh draw on each call, so happen_train may
// give units_m one time and units_f the next. A caller that needs the same answer later has to
// keep it. An unknown cause is logged and falls back to units_p.
std::string BackupEvent::GetUnitsBaseOnHappen(const std::string& happen) {
    if (happen == "happen_blackout") return OneOf({"units_f", "units_m", "units_p"});
    if (happen == "happen_protests") return OneOf({"units_p", "units_m"});
    if (happen == "happen_train") return OneOf({"units_m", "units_f"});
    if (happen == "happen_search") return OneOf({"units_p", "units_f"});
    if (happen == "happen_terrorists" || happen == "happen_riot") return "units_p";
    if (happen == "happen_areafire") return "units_f";
    if (happen == "happen_pandemic") return "units_m";
    Log::Error(fmt::format("No value: {0} in dictionary", happen));
    return "units_p";
}

ObjectType BackupEvent::GetNeededType(const std::string& units) {
    if (units == "units_p") return ObjectType::POLICE;
    if (units == "units_f") return ObjectType::FIRE;
    if (units == "units_m") return ObjectType::MEDICAL;
    Log::Error(fmt::format("No value: {0} in dictionary", units));
    return ObjectType::POLICE;
}

// Reads the digits after the first underscore: many_4 gives 4, while many_ and many_4x give
// nothing. The limit is tested before the next digit is added, so the value cannot pass 10009 and
// never overflows.
std::optional<int32_t> BackupEvent::GetNeededAmount(const std::string& many) {
    const std::size_t underscore = many.find('_');
    if (underscore == std::string::npos || underscore + 1 >= many.size()) return std::nullopt;
    int32_t value = 0;
    for (std::size_t i = underscore + 1; i < many.size(); ++i) {
        if (many[i] < '0' || many[i] > '9' || value > 1000) return std::nullopt;
        value = value * 10 + (many[i] - '0');
    }
    return value;
}

// The points lie opposite the side they are named for, because FindPositions takes the border road
// farthest from them. For w_east the point is at x -1000, which favours roads with a high x.
engine::Vector3 BackupEvent::GetIncidentLocation(const std::string& where) {
    if (where == "w_east") return {-1000, 0, 0};
    if (where == "w_west") return {1000, 0, 0};
    if (where == "w_north") return {0, 0, -1000};
    if (where == "w_south") return {0, 0, 1000};
    Log::Error(fmt::format("No value: {0} in dictionary", where));
    return {};
}

// placed_ turns true only after the place is stored for the spawner, so after any of the early
// returns CheckPrerequisites refuses the start, unless its checks are switched off.
void BackupEvent::FindPositions() {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    IncidentSpawner* spawner = IncidentSpawner::Current();
    if (!city || !spawner) return;
    PoiInfo border = city->GetFarthestSpawnpointOfType(PoiType::BORDER_ROAD, GetIncidentLocation(randomWhere));
    if (border.unknown) {
        Log::Warning(fmt::format("{0}: the city has no border road, the request has no place", eventId()));
        return;
    }
    std::optional<Location> place = EventPlaces::CityLimitsPlace(border);
    if (!place) {
        Log::Warning(fmt::format("{0}: the city has no district for its border, the request has no place", eventId()));
        return;
    }
    spawner->locationCluster.insert_or_assign(CALL_ID, *place);
    placed_ = true;
}

bool BackupEvent::CheckPrerequisites() {
    if (notCheckPrerequisites) return true;
    if (!placed_) {
        Log::Warning(fmt::format("{0}: no border road for the request, it does not start", eventId()));
        return false;
    }
    // Without a loaded game the count stays 0 and the answer is no. The counter rises only for
    // squads of the right service, and the loop leaves at the required number, so a count that
    // reaches the warning is complete and too low.
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    int32_t count = 0;
    if (game)
        for (const auto& squad : game->squads)
            if (squad && squad->Type() == typeNeeded && ++count >= amountNeeded) return true;
    Log::Warning(fmt::format("{0}: the player has {1} squads of the service asked for, {2} are needed", eventId(),
                             count, amountNeeded));
    return false;
}

// The service is not read as a parameter but derived again from the cause, and an unreadable
// amount is logged and leaves the present one. The event is started from here directly, without
// asking CheckPrerequisites.
std::shared_ptr<ScenarioEvent> BackupEvent::InitParams(const EventParamList& customParams) {
    for (const auto& param : customParams) {
        if (!param) continue;
        if (param->name == "happen") randomHappen = param->value;
        if (param->name == "many") randomMany = param->value;
    }
    randomUnits = GetUnitsBaseOnHappen(randomHappen);
    typeNeeded = GetNeededType(randomUnits);
    if (std::optional<int32_t> amount = GetNeededAmount(randomMany))
        amountNeeded = *amount;
    else
        Log::Error("fail amountNeeded GetNeededAmount");
    StartEvent();
    return shared_from_this();
}

void BackupEvent::StartEvent() {
    Log::Info("StartEvent BackupEvent");
    if (auto happen = planedAnswered.find("happen"); happen != planedAnswered.end())
        typeNeeded = GetNeededType(GetUnitsBaseOnHappen(happen->second));
    else
        Log::Error("Bacup event wrongtry catch fix me");
    if (auto many = planedAnswered.find("many"); many != planedAnswered.end())
        if (std::optional<int32_t> amount = GetNeededAmount(many->second)) amountNeeded = *amount;
    // Only the call is queued here. The method handed over does the work on the scene and starts
    // the countdown, so timeToSendUnit does not shrink while the call is still pending.
    EnqueueCallScene(*this, CALL_ID, Section().delayBeforeCallStarts, Section().useCallScheduling,
                     &BackupEvent::backupIncident, &BackupEvent::AddInteractionToIncident);
}

void BackupEvent::AddInteractionToIncident() {
    // The incident held for this event goes first; as long as the holder is empty, the incident of
    // the current call is used instead.
    Scene* scene = backupIncident->HasValue()
                       ? EventIncidents::FirstLiveScene(backupIncident->responseObject)
                       : EventIncidents::FirstLiveScene(ScenarioServices::Calls().CurrentCallIncident());
    if (!scene || !scene->incidentScene) {
        Log::Warning(fmt::format("{0}: the request's scene is not on the map", eventId()));
        return;
    }
    backupScene = engine::Handle<Scene>(scene);
    // The routine owns a shared pointer, so the event lives at least as long as the countdown. The
    // subscriptions below capture a bare this instead and depend on being dropped together with
    // the event.
    ScenarioServices::StartRoutine(
        StartCountDown(std::static_pointer_cast<BackupEvent>(shared_from_this()), backupScene));
    ActivateOnSiteElements(*scene);
    IncidentScene& site = *scene->incidentScene;
    engine::Handle<Scene> handle = backupScene;
    sceneEnd_ = site.onSceneEnd.Subscribe(
        [this, handle](IncidentScene::SolveType type, bool) { OnSceneEnd(handle, static_cast<int>(type)); });
    site.opinionOnIgnore = static_cast<int32_t>(basePenalty);
    // The reward grows with the squads asked for: 5 for success and 4 squads give 20. It starts
    // from the scene's present value, so running this method twice on one scene would multiply it
    // twice.
    site.SetOpinionOnSuccess(amountNeeded * site.opinionOnSuccess());
    if (GameManager* manager = GameManager::instance())
        dutyTimeElapsed_ = manager->DutyTimeElapsed.Subscribe([this] { EndBackupIncident(); });
}

// Switches on at most amountNeeded elements of the service's kind. With 4 needed and only 3 such
// items on the scene, 3 are switched on and amountNeeded stays 4. A type other than fire or
// medical is treated as police in both the hint and the item test.
void BackupEvent::ActivateOnSiteElements(Scene& scene) {
    Log::Info(fmt::format("ActivateOnSiteElements amountNeeded={0}", amountNeeded));
    const char* hint = typeNeeded == ObjectType::FIRE      ? "text.descriptions.sceneHints_fireIntervention"
                       : typeNeeded == ObjectType::MEDICAL ? "text.descriptions.sceneHints_medicalInvervention"
                                                           : "text.descriptions.sceneHints_policeIntervention";
    scene.description = LEManager::Get(hint);
    int32_t switched = 0;
    for (const auto& item : scene.incidentScene->onsiteItems) {
        if (switched >= amountNeeded) break;
        const bool kind = typeNeeded == ObjectType::FIRE      ? std::dynamic_pointer_cast<IncidentTechWork>(item) != nullptr
                          : typeNeeded == ObjectType::MEDICAL ? std::dynamic_pointer_cast<IncidentMedicalWork>(item) != nullptr
                                                              : std::dynamic_pointer_cast<IncidentPoliceWork>(item) != nullptr;
        if (!kind) continue;
        auto work = std::static_pointer_cast<IncidentWork>(item);
        // The total is taken as the elements are switched on, and GetAdditionalOpinion later
        // divides by it. onSiteItem keeps the same elements, so the amount left can be summed from
        // them at the end.
        startingWorkAmount += work->workAmount;
        work->isActive = true;
        onSiteItem.push_back(item);
        ++switched;
    }
    // The stage was made from the items before they were switched on.
    if (auto* stage = dynamic_cast<OnsiteScene*>(scene.Onsite.Get())) {
        StageElements::TakeSwitchedOnElements(*stage);
        stage->UpdateIsActiveStateOfOnSiteObjs();
    }
    Log::Info(fmt::format("{0}: the request is set for {1} squads of service {2} from {3}", eventId(), switched,
                          static_cast<int>(typeNeeded), randomWhere));
}

// The parameters are taken by value because the coroutine outlives the call that starts it: its
// frame then holds its own shared pointer and handle, where references could dangle after the
// first yield.
engine::Routine BackupEvent::StartCountDown(std::shared_ptr<BackupEvent> self, engine::Handle<Scene> scene) {
    for (;;) {
        self->timeToSendUnit -= TimeController::GameTimeDelta();
        // Leaving the loop here leads to TimeUp, both when the time has run out and when duty mode
        // ends early. The co_return below skips it, as a scene that is gone has nothing left to
        // settle.
        if (self->timeToSendUnit <= 0 || !Utils::GetGameplayClock().IsDutyMode()) break;
        if (!scene.IsAlive()) co_return;
        co_yield nullptr;
    }
    if (Scene* live = scene.Get()) self->TimeUp(*live);
}

// One unit on the scene is enough to keep the request open: it is held there and the incident does
// not time out here. With none present, units still on their way do not count, and the incident
// times out.
void BackupEvent::TimeUp(Scene& live) {
    auto* stage = dynamic_cast<OnsiteScene*>(live.Onsite.Get());
    std::vector<Unit*> onSite = stage ? stage->GetUnits() : std::vector<Unit*>{};
    if (!onSite.empty()) {
        for (Unit* unit : onSite)
            if (unit) unit->MakeImmobile(ImmobilizedBy::INCIDENT);
        // Those still on their way are called off: the request is over.
        std::vector<ISquadUnit*> onWay;
        for (Unit* unit : live.unitsOnWay())
            if (unit) onWay.push_back(unit);
        // The order is issued only when a unit is really on its way, so it never goes out with an
        // empty list.
        if (!onWay.empty()) {
            Order callOff = Order::Of(Order::Kind::CALL_OFF, onWay);
            callOff.story = true;
            callOff.takeFromDispatcher = false;
            Orders::Issue(callOff);
        }
        // With its interaction replaced by an unsolvable one, the scene stays in place together
        // with the units held on it.
        live.SceneInteraction = std::make_shared<NoSolvableSceneInteraction>();
        Log::Info(fmt::format("{0}: the time is up, {1} units stay lent out", eventId(), onSite.size()));
    } else if (Incident* incident = live.incident.Get()) {
        Log::Info(fmt::format("{0}: the time is up and nobody came, the request times out", eventId()));
        incident->AutoTimeout();
    }
}

// Sums the present workAmount of the switched-on elements, so the result is meaningful only beside
// startingWorkAmount, which was taken from the same elements.
float BackupEvent::GetWorkAmountLeft() const {
    float left = 0;
    for (const auto& item : onSiteItem)
        if (auto work = std::dynamic_pointer_cast<IncidentWork>(item)) left += work->workAmount;
    return left;
}

// The squad penalty counts in proportion to the work left. With example values of basePenalty 10,
// squadPenalty 5, amountNeeded 4 and 200 of 400 work left, the share is 0.5 and the result 10 + 5
// * 2 = 20. The cast cuts off fractions.
int32_t BackupEvent::GetAdditionalOpinion() const {
    // No work switched on leaves nothing undone.
    const float share = startingWorkAmount > 0 ? GetWorkAmountLeft() / startingWorkAmount : 0.0f;
    return static_cast<int32_t>(basePenalty + squadPenalty * (share * static_cast<float>(amountNeeded)));
}

void BackupEvent::OnSceneEnd(engine::Handle<Scene> scene, int solveType) {
    Scene* live = scene.Get();
    if (!live) return;
    // Units are returned to their normal state for every kind of ending, not just a timeout,
    // because TimeUp may have made them immobile and they would otherwise stay so.
    if (auto* stage = dynamic_cast<OnsiteScene*>(live->Onsite.Get()))
        for (Unit* unit : stage->GetUnits())
            if (unit) unit->SetNormalState();
    if (solveType != static_cast<int>(IncidentScene::SolveType::TIMEOUT) || !live->incidentScene) return;
    IncidentScene& site = *live->incidentScene;
    // opinionOnSuccess was already multiplied by amountNeeded when the scene was set up, so this
    // sum starts from the reward for the whole request, not for one squad.
    site.additionalOpinion = site.opinionOnSuccess() + GetAdditionalOpinion();
    Log::Info(fmt::format("{0}: the request timed out, its opinion is {1}", eventId(), site.additionalOpinion));
}

// Ends a request that is still open when the duty's time runs out. If the scene or its incident is
// already gone, the handles give null and nothing is timed out. Dropping the subscription
// afterwards makes this happen once.
void BackupEvent::EndBackupIncident() {
    if (Scene* live = backupScene.Get())
        if (Incident* incident = live->incident.Get()) incident->AutoTimeout();
    dutyTimeElapsed_ = {};
}
