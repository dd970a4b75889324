/*
 * Moves a call's scene across the city as a convoy while incidents on its route slow or stop it.
 * An ordinary event finds its own road start and end and runs one convoy; campaign parameters give
 * three starts and a common end, and each convoy queues the next. A convoy needs its route action
 * built before its drive is queued, while two routines park the scene's runner and release it
 * after a delay. State is kept in arrays by convoy index, and vipMovementStarted decides whether a
 * hold acts at once or waits for the start.
 */
#include "story/events/security/VipEvent.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "city/grids/BigFireGrid.h"
#include "city/grids/GridsParent.h"
#include "engine/log/Log.h"
#include "foundation/collections/ListExtensions.h"
#include "foundation/maths/MetricUnits.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/generation/LocationProviders.h"
#include "incidents/live/Scene.h"
#include "incidents/interaction/SceneMovement.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/duty/DutyServices.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/EventParams.h"
#include "model/story/StoryModule.h"
#include "onsite/stage/OnsiteScene.h"
#include "story/actions/CallActions.h"
#include "story/actions/FlowActions.h"
#include "story/actions/MoveSceneEventAction.h"
#include "story/actions/SpawnIncidentOnPathEventAction.h"
#include "story/events/EventCells.h"
#include "units/tasks/TaskExecuter.h"

using engine::Log;

namespace {
// Read afresh at each use, while the values the constructor copies into fields stay fixed for the
// life of the event.
const VipEventConfig& Section() { return DevSection<EventConfig>().vipEventConfig; }

// Null means "not yet" as well as "no longer": the holder may be empty, its incident may have left
// the live ones, or it may have no scene. WaitForTaskExecuter polls on that answer.
Scene* FirstScene(const IncidentHolder& holder) {
    const std::shared_ptr<Incident>& incident = holder.responseObject;
    if (!incident || !ScenarioServices::Incidents().IsLive(*incident)) return nullptr;
    std::vector<Scene*> scenes = incident->GetScenes();
    return scenes.empty() ? nullptr : scenes.front();
}

// Has no liveness check, unlike the holder's version; it is used on incidents handed over by the
// route's callbacks.
Scene* FirstScene(Incident& incident) {
    std::vector<Scene*> scenes = incident.GetScenes();
    return scenes.empty() ? nullptr : scenes.front();
}

// Indexed by convoy, so the order here must follow the order in which the convoys start.
const char* const kShowedSounds[VipEvent::kConvoys] = {"vip", "vip_second", "vip_third"};
}  // namespace

// The order matters: the dang and demons answers must be settled before the incident list is
// chosen from them, and the call id must be stored before the search, which registers the start
// under it.
VipEvent::VipEvent(const std::string& eventId, bool isPreVip, std::string call) : ScenarioEvent(eventId, call) {
    const VipEventConfig& config = Section();
    callId = config.callId;
    delayBeforeStart = config.delayBeforeStart;
    delayBeforeCampaignVipStart = config.campaignVipConfig.delayBeforeStart;
    useCallScheduling = config.useCallScheduling;
    delayBeforeVipIncidentStartMoving = config.delayBeforeVipIncidentStartMoving;
    amountOfIncidentToSpawnOnPath = config.amountOfIncidentToSpawnOnPath;
    // Both speeds go through the same conversion, so SetOff can compare them with each other and
    // write either one straight into the runner's maxSpeed.
    vipSpeed = MetricUnits::KmH(config.vipSpeed);
    vipSlowedSpeed = MetricUnits::KmH(config.vipSlowedSpeed);
    timeBetweenPointsDecrease = config.timeBetweenPointsDecrease;
    demons_protests_incident_id = config.demonsProtestIncidentId;
    demons_riot_incident_id = config.demonsRiotIncidentId;
    distanceToSlowDown = config.distanceToSlowDown;
    // "1" and "1alt" open the call alike; which is left to chance.
    firstConversationElement = GameRandom::Shared().Range(0, 2) == 1 ? "1" : "1alt";
    // Each convoy gets its own holder up front, because the queued actions share it with the event
    // and the routines dereference it without a null check. What is filled in later is the
    // incident inside it.
    for (auto& holder : vipIncident) holder = std::make_shared<IncidentHolder>();
    canSpawnEvent = true;

    FillPossibleOutcome();
    listId = eventId;
    preVip = isPreVip;
    // A pre-event takes its dang and demons from the configuration and leaves planedAnswered
    // unset; StartEvent accordingly passes no planned answers to its call.
    if (preVip) {
        firstConversationElement = "1";
        randomDang = config.preVipDang;
        randomDemons = config.preVipDemons;
    } else {
        const std::string who = ListExtensions::RandomElement(possibleOutcome["who"]);
        randomDang = ListExtensions::RandomElement(possibleOutcome["dang"]);
        // A first draw of dang_none is drawn again from three values, two of them not in
        // possibleOutcome. With even picks, dang_none survives in 1/3 x 1/3 = 1/9 of events, and
        // each dang_terrorists variant comes up equally often.
        if (randomDang == "dang_none")
            randomDang = ListExtensions::RandomElement(std::vector<std::string>{"dang_terrorists", "dang_terrorists2",
                                                                                "dang_none"});
        randomDemons = ListExtensions::RandomElement(possibleOutcome["demons"]);
        planedAnswered = {{"who", who}, {"dang", randomDang}, {"demons", randomDemons}};
    }

    // The convoy needs at least five districts: 4 is refused, 5 passes. The early return skips the
    // search, so no route is set here.
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    if (!city || city->Districts.size() <= 4) {
        canSpawnEvent = false;
        return;
    }
    SelectIncidentToSpawnList();
    locationCallId_ = call;
    FindPositions();
    currentVipIndex = 0;
}

void VipEvent::FillPossibleOutcome() {
    possibleOutcome["who"] = {"who_foreign_multi", "who_foreign", "who_politician", "who_convict"};
    possibleOutcome["dang"] = {"dang_none", "dang_civaggressive", "dang_civedivided"};
    possibleOutcome["demons"] = {"demons_none", "demons_protests", "demons_riot"};
}

// Without level data the modules can't be counted, and the result of the route search alone
// decides.
bool VipEvent::CheckPrerequisites() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) return canSpawnEvent;
    // Counts the story modules in progress whose id begins with "sm_vip". Searching backwards from
    // position 0 can match only at the very start, so "sm_vip_a" counts and "x_sm_vip" does not.
    int running = 0;
    for (const auto& module : game->storyModulesList)
        if (module && module->id.rfind("sm_vip", 0) == 0 && module->GetCompletionState() == CompletionState::IN_PROGRESS)
            ++running;
    if (running == 2) return false;
    if (!canSpawnEvent) {
        // Told apart: a small city grows into the convoy, a city without a
        // route never does.
        std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
        if (!city || city->Districts.size() <= 4)
            Log::Warning(fmt::format("{0}: the city covers 4 districts or fewer, too few for the convoy, the event "
                                     "does not start",
                                     eventId()));
        else
            Log::Warning(fmt::format("{0}: the city has no route for the convoy, the event does not start", eventId()));
    }
    return canSpawnEvent;
}

// Only the two civil answers have a list of their own. The others, dang_none and both
// dang_terrorists values among them, share the "_normal" list. CreateRouteAction later looks up
// the key built here.
void VipEvent::SelectIncidentToSpawnList() {
    if (randomDang == "dang_civaggressive")
        listId = eventId() + "_civaggressive";
    else if (randomDang == "dang_civedivided")
        listId = eventId() + "_civdivided";
    else
        listId = eventId() + "_normal";
}

// Tries up to 100 road starts until one also has an end at the configured distance. The flag is
// cleared first, so a search that fails leaves the event unable to start even if an earlier one
// had succeeded.
void VipEvent::FindPositions() {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    canSpawnEvent = false;
    if (!city) return;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::optional<Location> start = city->GetPoiOfType(PoiType::ROAD);
        if (!start || start->unknown) continue;
        // Written before the end is known, so each start tried overwrites the last one. It is
        // canSpawnEvent, set only after an end is found, that tells whether start and end belong
        // together.
        startingLocation = start;
        _startLocation[0] = start->address;
        if (std::optional<engine::Vector3> end = FindEndPosition(*start)) {
            endLocation = end;
            Log::Info("Position for vip found");
            canSpawnEvent = true;
            // Registered with every search: the event's starter searches
            // again, and the call's scene must stand at the start now named.
            if (IncidentSpawner* spawner = IncidentSpawner::Current(); spawner && !locationCallId_.empty())
                spawner->locationCluster.insert_or_assign(locationCallId_, *startingLocation);
            return;
        }
    }
    Log::Info("Position for vip not found");
}

// Besides returning the position it stores the end's address in _endLocation, and only on success,
// so a miss leaves the earlier address in place.
std::optional<engine::Vector3> VipEvent::FindEndPosition(const Location& start) {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    std::optional<Location> end =
        city ? city->GetPoiOfTypeWithDistanceFromPosition(PoiType::ROAD, start.position,
                                                          Section().distanceFromStartPositionToEndPosition)
             : std::nullopt;
    if (!end || end->unknown) {
        // One of up to a hundred starts tried: a miss is routine, and the
        // search reports its outcome once.
        Log::Info("Couldn't find end location for vip event");
        return std::nullopt;
    }
    _endLocation = end->address;
    return end->position;
}

// Gives the address of the convoy currentVipIndex points at. In a campaign that index moves on as
// soon as the next convoy is queued, before its call has started. An index out of range or an
// empty address yields "...".
std::string VipEvent::GetStartAddress() {
    Log::Info(fmt::format("Current vip index, when trying to get location : {0}", currentVipIndex));
    if (currentVipIndex < 0 || currentVipIndex >= static_cast<int32_t>(_startLocation.size())) return "...";
    const std::string& address = _startLocation[static_cast<std::size_t>(currentVipIndex)];
    return address.empty() ? "..." : address;
}

std::shared_ptr<VipEvent> VipEvent::Self() { return std::static_pointer_cast<VipEvent>(shared_from_this()); }

void VipEvent::StartEvent() {
    const CampaignVipConfig& campaign = Section().campaignVipConfig;
    // The test cells carry cityNameForTest, the same name InitParams looks for while testing is
    // on, so they match whichever city is loaded. They must still pass the map check there.
    if (campaign.isTestingEnable) {
        EventParamList cells;
        const struct {
            const char* value;
            float x, y;
        } given[] = {{"one", 146332, 86295}, {"two", 146319, 86386}, {"three", 146412, 86349}, {"end", 146359, 86333}};
        for (const auto& g : given) {
            auto param = std::make_shared<EventParam>();
            param->name = campaign.cityNameForTest;
            param->value = g.value;
            param->x = g.x;
            param->y = g.y;
            cells.push_back(param);
        }
        InitParams(cells);
        return;
    }
    // Without a route there is nothing to drive: nothing is queued.
    if (!endLocation || !startingLocation) {
        Log::Warning(fmt::format("{0}: no route for the convoy, the event does not start", eventId()));
        return;
    }
    // The callbacks hold the event weakly: they sit in actions the event itself queues, and a
    // strong pointer there would let the event keep itself alive.
    std::weak_ptr<VipEvent> weak = Self();
    // Copied now, so a later search that changes endLocation does not redirect a drive already
    // queued.
    const engine::Vector3 target = *endLocation;
    auto begin = [weak, target] {
        auto self = weak.lock();
        if (!self) return;
        self->InitializeEventAction(0, target);
    };
    // When the event answers calls it starts its own call and waits for that call's scene.
    // Otherwise it waits for a conversation set from elsewhere and gives that one the location.
    if (answerCalls) {
        const std::string call = preVip ? preCallId : callId;
        std::optional<PlannedAnswers> planned;
        if (!preVip) planned = planedAnswered;
        EnqueueEvent(std::make_shared<StartCallEventAction>(call, vipIncident[0], planned, firstConversationElement,
                                                            ActionDelay(delayBeforeStart), false, useCallScheduling,
                                                            nullptr, nullptr, true));
        EnqueueEvent(std::make_shared<WaitForCallSceneEventAction>(call, begin, false, ActionDelay(), true));
        // The route must exist before the next line, which does nothing without one, and before
        // the scene callback, which queues the route only if it is there.
        CreateRouteAction(0);
        AddIncidentToIncidentsOnPath(0);
        AddRoutineForVip(0);
        return;
    }
    EnqueueEvent(std::make_shared<WaitUntilEventAction>(
        [weak] {
            // A vanished event also counts as done, so the wait ends rather than polling on; the
            // follow-up then finds no event and returns.
            auto self = weak.lock();
            return !self || self->eventConversation != nullptr;
        },
        [weak, begin] {
            auto self = weak.lock();
            if (!self) return;
            self->EnqueueEvent(
                std::make_shared<SetLocationForCall>(self->eventConversation, self->vipIncident[0], ActionDelay()));
            // The holder is captured on its own, so the condition can be tested even after the
            // event is gone.
            std::shared_ptr<IncidentHolder> holder = self->vipIncident[0];
            self->EnqueueEvent(std::make_shared<WaitUntilEventAction>([holder] { return holder->HasValue(); },
                                                                      [weak, begin] {
                                                                          auto event = weak.lock();
                                                                          if (!event) return;
                                                                          // Must come before begin, which queues the route
                                                                          // action only if it has already been built.
                                                                          event->CreateRouteAction(0);
                                                                          begin();
                                                                          event->AddIncidentToIncidentsOnPath(0);
                                                                          event->AddRoutineForVip(0);
                                                                      },
                                                                      true));
        },
        true));
}

// Turns the cells named one, two, three and end into three starts and a common end, then queues
// the first convoy only; the others follow from InitializeEventAction. It returns this event even
// when the cells are unusable, but then nothing has been queued.
std::shared_ptr<ScenarioEvent> VipEvent::InitParams(const EventParamList& customParams) {
    isCampaignVip = true;
    const CampaignVipConfig& campaign = Section().campaignVipConfig;
    std::string cityName = campaign.cityNameForTest;
    if (!campaign.isTestingEnable)
        if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) if (game->campaignData) cityName = game->campaignData->campaignCityName;

    // The order fixes the meaning of the indices in locations: 0 to 2 are the convoys' starts and
    // 3 is the end.
    const char* const names[4] = {"one", "two", "three", "end"};
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (const char* name : names)
        for (const auto& param : customParams) {
            // The first parameter matching city and name is the one that counts: the break stops
            // the search even if its coordinates are unusable, and a later duplicate is not tried.
            if (!param || param->name != cityName || param->value != name) continue;
            std::optional<int32_t> x = EventCells::CellCoordinate(param->x), y = EventCells::CellCoordinate(param->y);
            if (x && y) cells.emplace_back(*x, *y);
            break;
        }
    planedAnswered = {{"who", "who_foreign_multi"}, {"dang", "dang_none"}, {"demons", "demons_none"}};

    const std::vector<std::pair<int32_t, int32_t>> inside = ScenarioServices::Incidents().FireCellsInMapRange(cells);
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    GridsParent* grids = GridsParent::instance();
    const BigFireGrid* grid = grids ? grids->FireGrid.get() : nullptr;
    locations.clear();
    // If the range check returns fewer cells than it was given, none is used, since the remaining
    // ones would shift to the wrong index. With one of four cells off the map, 3 differs from 4,
    // locations stays empty and the warning reports 0.
    if (city && grid && inside.size() == cells.size())
        for (const auto& [x, y] : inside)
            if (std::optional<Location> at = GridLocationProvider::GetLocationBaseOnPosition(*city, {x, y}, grid->CellSize()))
                locations.push_back(*at);
    // Three starts and the common end, each on the map, or no campaign convoy
    // at all: a convoy without its cell would have nowhere to start or go.
    if (locations.size() != 4) {
        Log::Warning(fmt::format("{0}: the campaign convoys need four cells on the map, {1} given there; "
                                 "the event does not start",
                                 eventId(), locations.size()));
        return shared_from_this();
    }
    for (std::size_t i = 0; i < locations.size(); ++i) _startLocation[i] = locations[i].address;
    _endLocation = locations[3].address.empty() ? "..." : locations[3].address;
    // The keys c_op_vip1 and c_op_vip2 must match the call ids InitializeEventAction builds for
    // the later convoys, or those calls would not find the starts registered here.
    if (IncidentSpawner* spawner = IncidentSpawner::Current()) {
        spawner->locationCluster.insert_or_assign(callId, locations[0]);
        spawner->locationCluster.insert_or_assign("c_op_vip1", locations[1]);
        spawner->locationCluster.insert_or_assign("c_op_vip2", locations[2]);
    }
    listId = eventId() + "_normal";

    std::weak_ptr<VipEvent> weak = Self();
    const engine::Vector3 end = locations[3].position;
    EnqueueEvent(std::make_shared<StartCallEventAction>("c_op_vip", vipIncident[0], planedAnswered, "1camp",
                                                        ActionDelay(delayBeforeCampaignVipStart), false, false,
                                                        nullptr, nullptr, true));
    EnqueueEvent(std::make_shared<WaitForCallSceneEventAction>(
        callId,
        [weak, end] {
            if (auto self = weak.lock()) self->InitializeEventAction(0, end);
        },
        false, ActionDelay(), true));
    CreateRouteAction(0);
    AddRoutineForVip(0);
    return shared_from_this();
}

// Builds and stores the route action but does not queue it; InitializeEventAction does that once
// the convoy's scene is there. Its two callbacks lead back here: one when an incident on the route
// is solved, the other when the convoy reaches one.
void VipEvent::CreateRouteAction(int index) {
    // The fallback for an id with no list: a set whose function gives 0 for every incident type.
    // The action is still built from it, so later steps find a route object.
    IncidentTypeSet route([](const std::shared_ptr<IncidentType>&) { return 0.0f; });
    if (auto it = incidentsToSpawnList.find(listId); it != incidentsToSpawnList.end())
        route = it->second;
    else
        Log::Warning(fmt::format("{0}: no incidents are listed for its route ({1})", eventId(), listId));
    std::weak_ptr<VipEvent> weak = Self();
    spawnIncidentOnPathEventAction[static_cast<std::size_t>(index)] = std::make_shared<SpawnIncidentOnPathEventAction>(
        vipIncident[static_cast<std::size_t>(index)], route, amountOfIncidentToSpawnOnPath, 20,
        [weak, index](Incident& incident) {
            if (auto self = weak.lock()) self->ActionWhenIncidentOnPathSolved(incident, index);
        },
        true,
        [weak, index](Incident& incident) {
            if (auto self = weak.lock()) self->ActionWhenVipIncidentReachedIncidentOnPath(incident, index);
        },
        distanceToSlowDown);
}

// Runs when the convoy's scene has appeared: queues the drive and its route action and, in a
// campaign, the next convoy. The scene does not set off yet, because WaitForTaskExecuter holds its
// speed at 0 until the start delay is over.
void VipEvent::InitializeEventAction(int index, engine::Vector3 target) {
    const auto i = static_cast<std::size_t>(index);
    PlayVipShowedSound(index);
    Log::Info(fmt::format("Initialized vip with id: {0}", index));
    std::weak_ptr<VipEvent> weak = Self();
    MoveSceneEventAction::Move drive;
    drive.moveTo = target;
    drive.drawPath = true;
    drive.onFinish = [weak, index] {
        auto self = weak.lock();
        if (!self) return;
        const auto at = static_cast<std::size_t>(index);
        ScenarioServices::StartRoutine(ScenarioServices::Media().PlayOneShot("vip_arrived"));
        // Counted before the route is solved, because afterwards the incidents would no longer be
        // live and the log would miss them.
        int left = 0;
        if (const auto& route = self->spawnIncidentOnPathEventAction[at]) {
            for (const auto& incident : route->incidentsOnPath)
                if (incident && ScenarioServices::Incidents().IsLive(*incident)) ++left;
            route->SolveAllIncidentsOnPath();
        }
        if (const std::shared_ptr<Incident>& convoy = self->vipIncident[at]->responseObject)
            ScenarioServices::Incidents().AutoSolveAll(*convoy);
        Log::Info(fmt::format("{0}: convoy {1} arrived; it and the {2} incidents left on its route are solved",
                              self->eventId(), index, left));
    };
    EnqueueEvent(std::make_shared<MoveSceneEventAction>(vipIncident[i], std::move(drive)));
    if (spawnIncidentOnPathEventAction[i]) EnqueueEvent(spawnIncidentOnPathEventAction[i]);
    // The convoys form a chain, each queuing its successor, with a wait that grows with the index:
    // convoy 0 queues convoy 1 after 1 x timeToStartNextVipCall, and convoy 1 queues convoy 2
    // after 2 x that time, counted from its own turn.
    if (isCampaignVip && index + 1 < kConvoys) {
        const int next = index + 1;
        Log::Info(fmt::format("Enqueue event vip with index: {0}", next));
        EnqueueVipEvent(next, "c_op_vip" + std::to_string(next),
                        static_cast<float>(next * Section().campaignVipConfig.timeToStartNextVipCall),
                        fmt::format("Vip with index: {0} started", next));
    }
    // The queue may have drained while it waited for the scene.
    if (!IsRunning()) RunScenarioEvent();
}

void VipEvent::EnqueueVipEvent(int index, const std::string& call, float timeToWait, const std::string& message) {
    currentVipIndex = index;
    std::weak_ptr<VipEvent> weak = Self();
    // The routines are started from the wait's callback, possibly before the call has a scene;
    // WaitForTaskExecuter polls until there is one.
    EnqueueEvent(std::make_shared<WaitForSecondEventAction>(
        timeToWait, ActionDelay(), true, [message] { Log::Info(message); },
        [weak, index] {
            if (auto self = weak.lock()) self->AddRoutineForVip(index);
        }));
    EnqueueEvent(std::make_shared<StartCallEventAction>(call, vipIncident[static_cast<std::size_t>(index)],
                                                        std::nullopt, "1", ActionDelay(), false, false, nullptr,
                                                        nullptr, true));
    // InitParams queues convoys only with exactly four locations, so index 3 is the common end;
    // the zero vector merely keeps the access in range.
    const engine::Vector3 end = locations.size() > 3 ? locations[3].position : engine::Vector3{};
    EnqueueEvent(std::make_shared<WaitForCallSceneEventAction>(
        call,
        [weak, index, end] {
            if (auto self = weak.lock()) self->InitializeEventAction(index, end);
        },
        false, ActionDelay(), true));
    CreateRouteAction(index);
}

// Unlike the queued callbacks, both routines hold the event strongly, so it lives until they
// finish. The start delay counts from this call, not from the moment the scene appears.
void VipEvent::AddRoutineForVip(int index) {
    ScenarioServices::StartRoutine(WaitForTaskExecuter(Self(), index));
    ScenarioServices::StartRoutine(StartVipMovement(Self(), index));
}

// Adds the demonstration matching the demons answer to the route; demons_none adds nothing.
// CreateRouteAction must have run for this index.
void VipEvent::AddIncidentToIncidentsOnPath(int index) {
    const std::shared_ptr<SpawnIncidentOnPathEventAction>& route =
        spawnIncidentOnPathEventAction[static_cast<std::size_t>(index)];
    if (!route) return;
    if (randomDemons == "demons_protests")
        ScenarioServices::StartRoutine(SpawnIncidentOnPathEventAction::AddIncidentToPath(route, demons_protests_incident_id));
    else if (randomDemons == "demons_riot")
        ScenarioServices::StartRoutine(SpawnIncidentOnPathEventAction::AddIncidentToPath(route, demons_riot_incident_id));
}

void VipEvent::PlayVipShowedSound(int index) {
    if (index < 0 || index >= kConvoys) return;
    ScenarioServices::StartRoutine(ScenarioServices::Media().PlayOneShot(kShowedSounds[index]));
}

// Does nothing while the runner is not yet known or once it is gone, so callers need not check.
void VipEvent::SetMaxSpeed(int index, float speed) {
    if (TaskExecuter* runner = vipIncidentTaskExecuter[static_cast<std::size_t>(index)].Get()) runner->maxSpeed = speed;
}

engine::Routine VipEvent::WaitForTaskExecuter(std::shared_ptr<VipEvent> self, int index) {
    const auto i = static_cast<std::size_t>(index);
    Scene* scene = nullptr;
    // Polled, and ended with the duty: the convoy's call may never be played.
    while (!(scene = FirstScene(*self->vipIncident[i])) || !scene->movement.Get() ||
           !scene->movement.Get()->GetTaskExecuter()) {
        if (!Utils::GetGameplayClock().IsDutyMode()) co_return;
        co_yield nullptr;
    }
    // Started only now because DecreasePoints ends at once if the convoy is not live, and a scene
    // found by FirstScene proves that it is.
    ScenarioServices::StartRoutine(DecreasePoints(self, index));
    TaskExecuter* runner = scene->movement.Get()->GetTaskExecuter();
    // Publishing the runner is what lets StartVipMovement go on. No yield lies between this and
    // the zero speed below, so that zero can't overwrite the speed SetOff gives.
    self->vipIncidentTaskExecuter[i] = engine::Handle<TaskExecuter>(runner);
    runner->maxSpeed = 0;
    runner->acceleration = MetricUnits::KmH(60);
}

engine::Routine VipEvent::StartVipMovement(std::shared_ptr<VipEvent> self, int index) {
    const auto i = static_cast<std::size_t>(index);
    co_yield Utils::WaitByGameplayTime(self->delayBeforeVipIncidentStartMoving);
    // The delay may run out before the call's scene exists, so the start waits for the runner too,
    // and gives up when the duty ends.
    while (!self->vipIncidentTaskExecuter[i].Get()) {
        if (!Utils::GetGameplayClock().IsDutyMode()) co_return;
        co_yield nullptr;
    }
    self->SetOff(index);
}

// Applies the holds collected while the convoy stood. The slowest wins: one incident holding at
// vipSlowedSpeed and another at 0 give min(vipSpeed, vipSlowedSpeed, 0) = 0, so the convoy stays
// put and starts costing opinion. From then on holds act directly and the list is no longer used.
void VipEvent::SetOff(int index) {
    const auto i = static_cast<std::size_t>(index);
    float speed = vipSpeed;
    for (const auto& [incident, held] : heldBy[i]) speed = std::min(speed, held);
    SetMaxSpeed(index, speed);
    if (!heldBy[i].empty()) decreasingPointsActive[i] = true;
    heldBy[i].clear();
    vipMovementStarted[i] = true;
    Log::Info(fmt::format("Movement of vip {0} started", index));
}

// Takes one opinion point per interval while the convoy is held. The routine keeps ticking when it
// is not, so a hold starts to cost at the next tick: one that spans three ticks costs 3. It ends
// with the convoy or the duty.
engine::Routine VipEvent::DecreasePoints(std::shared_ptr<VipEvent> self, int index) {
    const auto i = static_cast<std::size_t>(index);
    for (;;) {
        // Fetched again on each pass, since the incident may have been solved or replaced during
        // the wait.
        const std::shared_ptr<Incident>& convoy = self->vipIncident[i]->responseObject;
        if (!convoy || !ScenarioServices::Incidents().IsLive(*convoy) || !Utils::GetGameplayClock().IsDutyMode())
            co_return;
        if (self->decreasingPointsActive[i] && convoy->incidentInstance) {
            convoy->incidentInstance->opinionEffect -= 1;
            if (Section().debugOpinionEffect)
                Log::Info(fmt::format("Vip {0} opinion effect {1}", index, convoy->incidentInstance->opinionEffect));
        }
        co_yield Utils::WaitByGameplayTime(self->timeBetweenPointsDecrease);
    }
}

// Decides what an incident on the route does to the convoy: demons_riot_incident_id stops it, any
// other slows it, and solving the incident lets it go on at full speed.
void VipEvent::ActionWhenVipIncidentReachedIncidentOnPath(Incident& incident, int index) {
    Scene* scene = FirstScene(incident);
    if (!scene) return;
    // An incident with squads on site and no items left there does not hold the convoy. Without an
    // on-site stage this exemption can't apply.
    if (auto* stage = dynamic_cast<OnsiteScene*>(scene->Onsite.Get());
        stage && !stage->GetSquads().empty() && stage->onsiteItems.empty())
        return;
    const auto i = static_cast<std::size_t>(index);
    std::weak_ptr<VipEvent> weak = Self();
    // Before its start delay the convoy stands, held up by nothing yet: the
    // hold (its speed, the opinion it costs) waits for the start, and goes
    // with the incident once that is solved or fails (it leaves the map).
    auto hold = [&](float speed) {
        if (vipMovementStarted[i]) {
            decreasingPointsActive[i] = true;
            return SetMaxSpeed(index, speed);
        }
        heldBy[i].emplace_back(&incident, speed);
        // Captures by value, as it outlives this call, whereas hold captures by reference and is
        // used only within it. After the start it returns at once, because SetOff has already used
        // up the list.
        auto release = [weak, i](Incident& ended) {
            auto self = weak.lock();
            if (!self || self->vipMovementStarted[i]) return;
            std::erase_if(self->heldBy[i], [&](const auto& met) { return met.first == &ended; });
        };
        incident.OnSolve.Subscribe(&incident, release);
        incident.OnFail.Subscribe(&incident, release);
    };
    if (incident.TypeIdOrEmpty() == demons_riot_incident_id) {
        hold(0);
        Log::Info(fmt::format("{0}: convoy {1} stopped by {2}", eventId(), index, incident.TypeIdOrEmpty()));
        incident.OnSolve.Subscribe(&incident, [weak, index](Incident& solved) {
            if (auto self = weak.lock()) self->ActionWhenIncidentOnPathSolved(solved, index);
        });
        return;
    }
    hold(vipSlowedSpeed);
    Log::Info(fmt::format("{0}: convoy {1} slowed by {2}", eventId(), index, incident.TypeIdOrEmpty()));
    incident.OnSolve.Subscribe(&incident, [weak, index](Incident&) {
        if (auto self = weak.lock()) self->RevertVipSpeed(index);
    });
}

// Before the start there is no speed to restore: the convoy must stay parked, and the solved
// incident's hold is removed by its own release callback.
void VipEvent::RevertVipSpeed(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (!vipMovementStarted[i]) return;
    decreasingPointsActive[i] = false;
    SetMaxSpeed(index, vipSpeed);
}

// Frees the convoy and then closes a scenario incident for good: items still on site make it fail,
// otherwise everything left is solved. Before the start it does nothing, and incidents that are
// not scenarios only restore the speed.
void VipEvent::ActionWhenIncidentOnPathSolved(Incident& incident, int index) {
    const auto i = static_cast<std::size_t>(index);
    if (!vipMovementStarted[i]) return;
    decreasingPointsActive[i] = false;
    SetMaxSpeed(index, vipSpeed);
    Scene* scene = FirstScene(incident);
    if (!scene || !incident.incidentInstance || !incident.incidentInstance->IsScenario) return;
    auto* stage = dynamic_cast<OnsiteScene*>(scene->Onsite.Get());
    if (stage && !stage->onsiteItems.empty())
        incident.AutoFail();
    else
        incident.AutoSolve(ForceFinishType::SOLVE_ALL);
}
