/*
 * Runs a protest that stands at a place or marches to an end point while further incidents keep
 * spawning around it. The answers give its size, behaviour and direction; FindPositions, or
 * InitParams for the campaign, gives its place, and StartEvent brings it in with or without a
 * call. QueueProtestActions then starts the march, the spawner, the sound and the CheckSquads
 * routine, which lowers the spawn chance as police gather. All of them share the protestIncident
 * holder, and OnStopScenario shuts them down together, whether the march arrived or the event was
 * stopped.
 */
#include "story/events/security/ProtestEvent.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/roads/Navigation.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/Squad.h"
#include "model/story/EventParams.h"
#include "onsite/stage/OnsiteScene.h"
#include "story/actions/CallActions.h"
#include "story/actions/FlowActions.h"
#include "story/actions/KeepSpawningIncidentsEventAction.h"
#include "story/actions/MoveSceneEventAction.h"
#include "story/actions/PresentationActions.h"
#include "story/events/EventCells.h"
#include "story/events/EventIncidents.h"
#include "story/location/EventPlaces.h"
#include "units/unit/Unit.h"

using engine::Log;

namespace {
const ProtestEventConfig& Section() { return DevSection<EventConfig>().protestEventConfig; }

bool Known(const std::vector<std::string>& options, const std::string& value) {
    return std::find(options.begin(), options.end(), value) != options.end();
}
}  // namespace

ProtestEvent::ProtestEvent(const std::string& eventId, const std::string& callId, const EventParamList& preset)
    : ScenarioEvent(eventId, callId), protestCallId(callId), checkInterval(Section().checkSquadInterval) {
    answers = preset;
    possibleOutcome["where"] = {"w_main_street", "w_regular_street", "w_building"};
    possibleOutcome["moving"] = {"moving_east",     "moving_west", "moving_north",
                                 "moving_south",    "moving_location", "moving_no"};
    possibleOutcome["how_many"] = {"many_small", "many_medium", "many_large"};
    possibleOutcome["behaviour"] = {"beh_peacefull", "beh_dontknow", "beh_aggressive"};
    randomStartPosition = ChooseFromAnswersOrRandom("where", answers);
    howMany = ChooseFromAnswersOrRandom("how_many", answers);
    behavior = ChooseFromAnswersOrRandom("behaviour", answers);
    // An empty word means that no direction was given; FindPositions then picks an end point first
    // and derives the word from it.
    randomEndPosition = ChooseFromAnswersOrPredefined("moving", answers, "");
    // Comes last because it reads the four choices made above.
    DeriveFromAnswers();
}

// Sets the spawn delay, spawn distance and police weight that belong to a size. With keepInfluence
// the influence map stays as it was; since UpdateChance reads only that map, a new
// policeUnitInfluence then has no effect on the chance.
void ProtestEvent::SetSizeValues(const std::string& size, bool keepInfluence) {
    const ProtestEventConfig& config = Section();
    if (size == "many_small") {
        delayBetweenIncident = config.protestEventDelayBetweenIncidentsConfig.many_small;
        maxDistanceToSpawnIncidents = config.protestEventMaxDistanceFromMainIncidentConfig.many_small;
        policeUnitInfluence = config.protestEventPoliceInfluenceConfig.many_small;
    } else if (size == "many_medium") {
        delayBetweenIncident = config.protestEventDelayBetweenIncidentsConfig.many_medium;
        maxDistanceToSpawnIncidents = config.protestEventMaxDistanceFromMainIncidentConfig.many_medium;
        policeUnitInfluence = config.protestEventPoliceInfluenceConfig.many_medium;
    } else if (size == "many_large") {
        delayBetweenIncident = config.protestEventDelayBetweenIncidentsConfig.many_large;
        maxDistanceToSpawnIncidents = config.protestEventMaxDistanceFromMainIncidentConfig.many_large;
        policeUnitInfluence = config.protestEventPoliceInfluenceConfig.many_large;
    } else {
        Log::Error(fmt::format("No value: {0} in dictionary", size));
        // For an unknown size the delay alone is changed; distance and police weight keep their
        // earlier values.
        delayBetweenIncident = 0;
    }
    // Medical and fire units weigh nothing, so only police presence lowers the spawn chance.
    if (!keepInfluence)
        influence = {{ManagementObject::ObjectType::POLICE, policeUnitInfluence},
                     {ManagementObject::ObjectType::MEDICAL, 0.0f},
                     {ManagementObject::ObjectType::FIRE, 0.0f}};
}

// Recomputes everything that follows from size, behaviour, place and direction, so it has to run
// again after any of them is assigned anew, as InitParams does. The incident id built here is the
// key that ReplaceSpawner looks up in incidentsToSpawnList.
void ProtestEvent::DeriveFromAnswers() {
    SetSizeValues(howMany, false);
    if (behavior == "beh_peacefull")
        incidentToSpawnId = eventId() + "_peacefull";
    else if (behavior == "beh_dontknow")
        incidentToSpawnId = eventId() + "_dontknow";
    else if (behavior == "beh_aggressive")
        incidentToSpawnId = eventId() + "_aggressive";
    else {
        Log::Error(fmt::format("No value: {0} in dictionary", behavior));
        incidentToSpawnId.clear();
    }
    planedAnswered = {{"where", randomStartPosition},
                      {"moving", randomEndPosition},
                      {"how_many", howMany},
                      {"behavior", behavior}};
}

// The longer axis decides, with +z as north and +x as east. A way of x 30 and z -40 is
// "moving_south"; with equal lengths, such as 40 and 40, the x axis wins and gives "moving_east".
std::string ProtestEvent::MovingWord(engine::Vector3 from, engine::Vector3 to) {
    const float x = to.x - from.x, z = to.z - from.z;
    if (std::fabs(x) < std::fabs(z)) return z >= 0 ? "moving_north" : "moving_south";
    return x >= 0 ? "moving_east" : "moving_west";
}

// Asks for a road up to 100 times and writes endPosition only on success, so a failed search
// leaves the earlier value in place.
bool ProtestEvent::FindEnd(engine::Vector3 from) {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    if (!city) return false;
    const float distance = Section().distanceFromStartPositionToEndPosition;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::optional<Location> end = city->GetPoiOfTypeWithDistanceFromPosition(PoiType::ROAD, from, distance);
        // The march ends inside the districts: an end outside them is tried again.
        if (end && !end->unknown && EventPlaces::InCityDistricts(end->position)) {
            endPosition = end->position;
            return true;
        }
    }
    return false;
}

void ProtestEvent::FindPositions() {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    std::optional<Location> start;
    if (city && (randomStartPosition == "w_main_street" || randomStartPosition == "w_regular_street")) {
        // Both street words accept the road the city offers, and the word is then corrected to
        // match it: a road class of 30 or more is a main street, 29 or less a regular one. The
        // call thus describes the road really used.
        start = city->GetPoiOfType(PoiType::ROAD);
        if (start && !start->unknown && start->road)
            randomStartPosition = start->road->roadClass > 29 ? "w_main_street" : "w_regular_street";
    } else if (city && randomStartPosition == "w_building") {
        start = city->GetPoiOfType(PoiType::BUILDING);
    } else if (!Known(possibleOutcome["where"], randomStartPosition)) {
        Log::Error(fmt::format("No value: {0} in dictionary", randomStartPosition));
    }
    // No start, an unknown one and one outside the districts are treated alike: the flag is
    // cleared and CheckPrerequisites refuses the event.
    if (!start || start->unknown || !EventPlaces::InCityDistricts(start->position)) {
        startPositionExist = false;
        return;
    }
    startingLocation = start;
    const engine::Vector3 from = start->position;
    const float d = Section().distanceFromStartPositionToEndPosition;
    if (!randomEndPosition.empty()) {
        bool resolved = false;
        if (randomEndPosition == "moving_no") {
            // A zero end point is the sign for a protest that stays in place; QueueProtestActions
            // then queues no march.
            endPosition = {};
            resolved = true;
        } else if (randomEndPosition == "moving_location") {
            resolved = FindEnd(from);
        } else if (randomEndPosition == "moving_east") {
            // The search starts from a point moved by the configured distance along the wanted
            // axis. With a distance of 500 and a start at x 100, moving east searches from x 600.
            resolved = FindEnd({from.x + d, from.y, from.z});
        } else if (randomEndPosition == "moving_west") {
            resolved = FindEnd({from.x - d, from.y, from.z});
        } else if (randomEndPosition == "moving_north") {
            resolved = FindEnd({from.x, from.y, from.z + d});
        } else if (randomEndPosition == "moving_south") {
            resolved = FindEnd({from.x, from.y, from.z - d});
        }
        if (resolved) {
            // The call's scene still starts where the protest stands.
            if (IncidentSpawner* spawner = IncidentSpawner::Current())
                spawner->locationCluster.insert_or_assign(protestCallId, *startingLocation);
            // The "moving" answer already holds the given word from DeriveFromAnswers; only
            // "where" may have changed above.
            planedAnswered["where"] = randomStartPosition;
            return;
        }
    }
    // Reached when no direction was given or the given one led to no road. The search now starts
    // from the protest's own place, and if that fails too the event cannot start.
    if (!FindEnd(from)) {
        endPositionExist = false;
        return;
    }
    // Some protests name only a location as their goal; for the others the compass word is read
    // from the end point just found, so it matches the real way.
    std::string moving = GameRandom::Shared().Range(0, 3) == 0 ? "moving_location" : MovingWord(from, endPosition);
    if (!randomEndPosition.empty()) moving = randomEndPosition;
    randomEndPosition = moving;
    planedAnswered["where"] = randomStartPosition;
    planedAnswered["moving"] = randomEndPosition;
    if (IncidentSpawner* spawner = IncidentSpawner::Current())
        spawner->locationCluster.insert_or_assign(protestCallId, *startingLocation);
}

// Depends on the flags that the search for positions leaves behind, so it has to run after that
// search. A missing start is reported ahead of a missing end.
bool ProtestEvent::CheckPrerequisites() {
    if (!startPositionExist || !endPositionExist) {
        Log::Warning(fmt::format("{0}: no {1} for the protest in this city, it does not start", eventId(),
                                 startPositionExist ? "road to march to" : "place"));
        return false;
    }
    if (!ScenarioServices::Calls().CanSpawnCall(protestCallId)) {
        Log::Warning(fmt::format("{0}: the call {1} cannot be played in this city, the protest does not start",
                                 eventId(), protestCallId));
        return false;
    }
    return true;
}

void ProtestEvent::StartEvent() {
    const ProtestEventConfig& config = Section();
    // InitParams calls StartEvent again, and it sets useCampaignOption first. That flag keeps this
    // branch from being entered a second time and looping.
    if (!useCampaignOption && config.protestCampaignEventConfig.isTestingEnable) {
        auto cell = std::make_shared<EventParam>();
        cell->x = 146346;
        cell->y = 86340;
        InitParams({cell});
        return;
    }
    // The callbacks below hold the event weakly, so waiting actions do not keep it alive.
    std::weak_ptr<ProtestEvent> self = std::static_pointer_cast<ProtestEvent>(shared_from_this());
    // Without an answered call there is no call scene to wait for. The event waits for its
    // conversation, has the incident placed from it, and queues the protest's own actions once the
    // holder has a value.
    if (!answerCalls) {
        EnqueueEvent(std::make_shared<WaitUntilEventAction>(
            [self] {
                auto e = self.lock();
                // A vanished event also ends the wait; otherwise the condition could not become
                // true any more. The callback then finds no event and returns.
                return !e || e->eventConversation != nullptr;
            },
            [self] {
                auto e = self.lock();
                if (!e) return;
                e->EnqueueEvent(std::make_shared<SetLocationForCall>(
                    e->eventConversation, e->protestIncident, ActionDelay(Section().delayBeforeExecution)));
                // The holder is captured by shared pointer, so the condition can be tested even
                // after the event is gone.
                std::shared_ptr<IncidentHolder> placed = e->protestIncident;
                e->EnqueueEvent(std::make_shared<WaitUntilEventAction>(
                    [placed] { return placed->HasValue(); },
                    [self] {
                        if (auto again = self.lock()) again->QueueProtestActions();
                    },
                    true));
            },
            true));
        return;
    }
    EnqueueEvent(std::make_shared<StartCallEventAction>(protestCallId, protestIncident, planedAnswered,
                                                        firstConversationElement,
                                                        ActionDelay(config.delayBeforeExecution), false,
                                                        config.useScheduling, nullptr, nullptr, true));
    EnqueueEvent(std::make_shared<WaitForCallSceneEventAction>(
        protestCallId,
        [self] {
            if (auto e = self.lock()) e->AssignProtestIncident();
        },
        false, ActionDelay(), true));
    // Runs at once, before the call's scene need exist. That works because UpdateChance returns
    // without a live scene and CheckSquads waits for one.
    QueueProtestActions();
}

// If there is no current call incident, the holder keeps what it has.
void ProtestEvent::AssignProtestIncident() {
    if (std::shared_ptr<Incident> incident = ScenarioServices::Calls().CurrentCallIncident())
        protestIncident->Set(incident);
    Log::Info(fmt::format("{0}: the protest is on the map ({1}, {2}, {3})", eventId(), howMany, behavior,
                          randomEndPosition.empty() ? "moving_no" : randomEndPosition));
}

// Both routes of StartEvent end here. The sound action and the routine handle are kept in members
// because OnStopScenario has to stop them.
void ProtestEvent::QueueProtestActions() {
    if (!EventPlaces::IsZeroPoint(endPosition)) {
        std::weak_ptr<ProtestEvent> self = std::static_pointer_cast<ProtestEvent>(shared_from_this());
        MoveSceneEventAction::Move move;
        move.speed = Section().protestSpeed;
        move.moveTo = endPosition;
        // May be called for tasks other than the march; EndMarch checks the position before it
        // ends anything.
        move.onFinish = [self] {
            if (auto e = self.lock()) e->EndMarch();
        };
        EnqueueEvent(std::make_shared<MoveSceneEventAction>(protestIncident, std::move(move)));
    }
    ReplaceSpawner(delayBetweenIncident);
    protestSound = std::make_shared<PlaySoundEventAction>(
        behavior == "beh_aggressive" ? "riot_aggressive" : "riot_peaceful",
        std::make_shared<engine::Routine>(EventIncidents::WhileLive(protestIncident)), false, ActionDelay());
    EnqueueEvent(protestSound);
    squadCheck_ = ScenarioServices::StartRoutine(CheckSquads(std::static_pointer_cast<ProtestEvent>(shared_from_this())));
}

// Swaps in a spawner for the current incidentToSpawnId and maxDistanceToSpawnIncidents, so both
// must be set before the call. The old spawner is stopped first, or two would spawn side by side.
void ProtestEvent::ReplaceSpawner(float delay) {
    if (keepSpawningIncidentsEventAction) keepSpawningIncidentsEventAction->StopSpawningIncidents();
    auto set = incidentsToSpawnList.find(incidentToSpawnId);
    if (set == incidentsToSpawnList.end()) {
        Log::Warning(fmt::format("{0}: no incident is tagged {1}, the protest spawns none", eventId(),
                                 incidentToSpawnId));
        // Cleared so that UpdateChance and OnStopScenario do not go on using the stopped spawner.
        keepSpawningIncidentsEventAction.reset();
        return;
    }
    keepSpawningIncidentsEventAction = std::make_shared<KeepSpawningIncidentsEventAction>(
        set->second, protestIncident, delay, 1.0f, ActionDelay(), maxDistanceToSpawnIncidents, false, 0);
    // Done before the spawner is queued, so that, if the scene is already live, it starts with a
    // chance that fits the units present.
    UpdateChance();
    EnqueueEvent(keepSpawningIncidentsEventAction);
}

// Slides from 1 with no influence down to baseChance at full influence. With a base of 0.2 and an
// influence of 0.5 the result is 1 - 0.5 * 0.8 = 0.6. Totals above 1 count as 1, so more units
// cannot push the chance below the base, and negative totals count as 0.
float ProtestEvent::ChanceFor(float influenceTotal, float baseChance) {
    return 1.0f - std::clamp(influenceTotal, 0.0f, 1.0f) * (1.0f - baseChance);
}

// Counts units by the type of their squad; units without a squad are left out. If the scene has no
// on-site stage, only units on their way are counted.
std::map<ManagementObject::ObjectType, int32_t> ProtestEvent::CountUnits(Scene& scene) {
    std::map<ManagementObject::ObjectType, int32_t> counts;
    if (auto* stage = dynamic_cast<OnsiteScene*>(scene.Onsite.Get()))
        for (Unit* unit : stage->GetUnits())
            if (unit && unit->squad) ++counts[unit->squad->Type()];
    const engine::Vector3 at = scene.location().position;
    // Units on their way count once they are close enough to the scene. Those already on site are
    // skipped here, so that they are not counted twice.
    for (Unit* unit : scene.unitsOnWay())
        if (unit && unit->squad && !unit->IsOnSite() && unit->IsInCaughtRange(at)) ++counts[unit->squad->Type()];
    return counts;
}

// Without a spawner or a live scene the chance stays as it is. If counting throws, the protest's
// incident is solved instead of running on with a wrong chance.
void ProtestEvent::UpdateChance() {
    if (!keepSpawningIncidentsEventAction) return;
    Scene* scene = EventIncidents::FirstLiveScene(protestIncident->responseObject);
    if (!scene) return;
    std::map<ManagementObject::ObjectType, int32_t> counts;
    try {
        counts = CountUnits(*scene);
    } catch (const std::exception& failure) {
        Log::Error("failed to set protest, autosolving incident...");
        Log::Error(failure.what());
        if (const std::shared_ptr<Incident>& protest = protestIncident->responseObject;
            protest && ScenarioServices::Incidents().IsLive(*protest))
            ScenarioServices::Incidents().AutoSolveAll(*protest);
        return;
    }
    float t = 0;
    // A service with no units is inserted with a count of 0 and adds nothing. Four police units at
    // a weight of 0.1 give 0.4, and with a base of 0.25 the chance becomes 1 - 0.4 * 0.75 = 0.7.
    for (const auto& [service, weight] : influence) t += weight * static_cast<float>(counts[service]);
    const float chance = ChanceFor(t, Section().baseChanceToSpawnIncident);
    keepSpawningIncidentsEventAction->chanceToSpawn = chance;
    Log::Info(fmt::format("KeepSpawningIncidentsEventAction chanceToSpawn : {0}", chance));
}

// First waits for the protest's scene to go live, then updates the chance at every interval until
// the scene or the event is gone.
engine::Routine ProtestEvent::CheckSquads(std::weak_ptr<ProtestEvent> weak) {
    for (;;) {
        auto self = weak.lock();
        if (!self) co_return;
        if (EventIncidents::FirstLiveScene(self->protestIncident->responseObject)) break;
        // The strong pointer is dropped before the yield; kept in the suspended coroutine, it
        // would hold the event alive.
        self.reset();
        co_yield nullptr;
    }
    for (;;) {
        float interval = 0;
        {
            // The block limits the strong pointer for the same reason, which is why the interval
            // is copied out before the wait.
            auto self = weak.lock();
            if (!self || !EventIncidents::FirstLiveScene(self->protestIncident->responseObject)) co_return;
            self->UpdateChance();
            interval = self->checkInterval;
        }
        co_yield Utils::WaitByGameplayTime(interval);
    }
}

// The campaign's way in: unanswered choices get fixed defaults, and the place comes from the given
// map cells. It finishes by starting the event itself and queuing the second call that turns the
// protest aggressive.
std::shared_ptr<ScenarioEvent> ProtestEvent::InitParams(const EventParamList& customParams) {
    useCampaignOption = true;
    endPositionExist = true;
    // No end point is searched for on this route, so the protest stays where it starts.
    endPosition = {};
    randomStartPosition = ChooseFromAnswersOrPredefined("where", answers, "w_building");
    howMany = ChooseFromAnswersOrPredefined("how_many", answers, "many_medium");
    behavior = ChooseFromAnswersOrPredefined("behaviour", answers, "beh_peacefull");
    randomEndPosition = ChooseFromAnswersOrPredefined("moving", answers, "moving_no");
    firstConversationElement = "1internat";
    for (const auto& param : customParams)
        if (param && param->name == "firstConversationElement") firstConversationElement = param->value;
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (const auto& param : customParams) {
        if (!param) continue;
        std::optional<int32_t> x = EventCells::CellCoordinate(param->x), y = EventCells::CellCoordinate(param->y);
        // A parameter counts as a cell only if both coordinates are valid; others, such as the one
        // naming the conversation element, are passed over.
        if (x && y) cells.emplace_back(*x, *y);
    }
    std::vector<std::pair<int32_t, int32_t>> inside;
    if (!cells.empty()) inside = ScenarioServices::Incidents().FireCellsInMapRange(cells);
    std::optional<Location> start;
    for (const auto& cell : inside) {
        const engine::Vector3 at = ScenarioServices::Incidents().FireCellCenter(cell.first, cell.second);
        // The first cell whose centre lies in a district wins, so the order of the cells matters.
        if (District* district = EventPlaces::DistrictAt(at)) {
            start = Location(district, at, nullptr);
            break;
        }
    }
    // No usable cell was given, so any road the city offers is taken instead.
    if (!start) {
        Log::Warning("preventym fail to spawn and random to road to spawn");
        if (std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock()) start = city->GetPoiOfType(PoiType::ROAD);
    }
    // An unknown location is treated like none, so that it is not registered for the call below.
    startingLocation = start && !start->unknown ? start : std::nullopt;
    startPositionExist = startingLocation.has_value();
    if (startingLocation)
        if (IncidentSpawner* spawner = IncidentSpawner::Current())
            spawner->locationCluster.insert_or_assign(protestCallId, *startingLocation);
    // StartEvent uses the planned answers, delay and incident id, so they have to be derived from
    // the new choices first.
    DeriveFromAnswers();
    StartEvent();
    std::weak_ptr<ProtestEvent> self = std::static_pointer_cast<ProtestEvent>(shared_from_this());
    // The second call comes after a third of the duty time, for example 300 in a duty of 900. Its
    // callback switches the spawner to the aggressive incidents.
    EnqueueEvent(std::make_shared<StartCallEventAction>(
        Section().protestCampaignEventConfig.secondCallId, std::nullopt, "1",
        ActionDelay(TimeController::DutyTime() / 3.0f), true, false, [self] {
            if (auto e = self.lock()) e->ChangeKeepSpawningBehavior();
        }));
    return shared_from_this();
}

// Changes the incident id and size, then replaces the spawner. The influence map is kept, so
// police weigh as much as they did at the protest's first size. The behavior field and the sound
// already queued are left alone.
void ProtestEvent::ChangeKeepSpawningBehavior() {
    incidentToSpawnId = eventId() + "_aggressive";
    SetSizeValues("many_large", true);
    Log::Info(fmt::format("{0}: the protest turns aggressive", eventId()));
    ReplaceSpawner(delayBetweenIncident);
}

void ProtestEvent::EndMarch() {
    // The runner can report again after the protest has ended; such reports are dropped here.
    if (stopped_) return;
    // The scene's runner reports every task it finishes: only the march's
    // arrival at its end point ends the protest.
    if (Scene* scene = EventIncidents::FirstLiveScene(protestIncident->responseObject)) {
        const engine::Vector3 at = scene->GetPosition();
        const float dx = at.x - endPosition.x, dz = at.z - endPosition.z;
        // Compares squared horizontal distances, so no root is needed and height does not matter.
        // If no live scene is left, this check is skipped and the protest ends.
        if (dx * dx + dz * dz > kArrivedSqr) return;
    }
    Log::Info(fmt::format("{0}: the march has reached its end", eventId()));
    // The queue has usually run out by now; what runs on is stopped with the event.
    if (IsRunning())
        StopScenarioEvent();
    else
        OnStopScenario();
}

void ProtestEvent::OnStopScenario() {
    if (stopped_) return;
    // Set before anything is stopped, so that a call coming back here during the shutdown returns
    // at once.
    stopped_ = true;
    // The sound, spawner and routine may not exist yet if the event stops early, so each is
    // checked. They are stopped before the incident is solved, so that nothing more is spawned
    // around a finished protest.
    if (protestSound) protestSound->OnStopScenario();
    if (keepSpawningIncidentsEventAction) keepSpawningIncidentsEventAction->StopSpawningIncidents();
    if (squadCheck_.IsRunning()) ScenarioServices::StopRoutine(squadCheck_);
    // An incident that is no longer live, for example one solved earlier, is left alone.
    if (const std::shared_ptr<Incident>& protest = protestIncident->responseObject;
        protest && ScenarioServices::Incidents().IsLive(*protest))
        ScenarioServices::Incidents().AutoSolveAll(*protest);
    Log::Info(fmt::format("{0}: the protest is over after {1} spawn attempts, {2} incidents around it", eventId(),
                          keepSpawningIncidentsEventAction ? keepSpawningIncidentsEventAction->passes : 0,
                          keepSpawningIncidentsEventAction ? keepSpawningIncidentsEventAction->spawned : 0));
}
