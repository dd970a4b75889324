/*
 * Sends a tornado over the city from a border road and spawns incidents along its way. The
 * constructor settles what the later steps read: direction, size and timing, the planned answers,
 * the delays and distances and the starting place. CheckPrerequisites tests the results,
 * StartEvent queues the call, and StartMovingTornado queues the flight and the spawner. The end of
 * the flight closes the event, and two flags keep that end from being handled or reported twice.
 */
#include "story/events/disasters/TornadoEvent.h"

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "engine/log/Log.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/game/LevelDataHelper.h"
#include "story/actions/KeepSpawningIncidentsEventAction.h"
#include "story/actions/MoveSceneEventAction.h"
#include "story/events/CallScene.h"
#include "story/location/EventPlaces.h"

using engine::Log;

namespace {
const TornadoEventConfig& Section() { return DevSection<EventConfig>().tornadoEventConfig; }
}  // namespace

TornadoEvent::TornadoEvent(const std::string& eventId, const std::string& callId, const EventParamList& preset)
    : ScenarioEvent(eventId, callId), tornadoCallId(callId), delayBeforeEventStart(Section().delayBeforeEventStart) {
    // The preset and the option lists have to be in place before the three choices, and the
    // choices before the steps derived from them: FindPositions, for one, reads randomWhere.
    answers = preset;
    FillPossibleOutcome();
    randomWhere = ChooseFromAnswersOrRandom("where", answers);
    randomSize = ChooseFromAnswersOrRandom("size", answers);
    randomWhen = ChooseFromAnswersOrRandom("when", answers);
    // howdev follows from the size and is not chosen on its own, so that the two answers agree:
    // size_large goes with howdev_3.
    planedAnswered = {{"where", randomWhere}, {"size", randomSize}, {"when", randomWhen},
                      {"howdev", GetHowDevOption(randomSize)}};
    delayBeforeMovingStart = GetDelayBeforeMovingStart(randomWhen);
    SetValueBasedOnTornadoSize(randomSize);
    FindPositions();
}

void TornadoEvent::FillPossibleOutcome() {
    possibleOutcome["where"] = {"w_east", "w_north", "w_south", "w_west"};
    possibleOutcome["size"] = {"size_small", "size_medium", "size_large"};
    possibleOutcome["when"] = {"when_1", "when_2", "when_3"};
    possibleOutcome["howdev"] = {"howdev_1", "howdev_2", "howdev_3"};
}

std::string TornadoEvent::GetHowDevOption(const std::string& size) {
    if (size == "size_small") return "howdev_1";
    if (size == "size_medium") return "howdev_2";
    if (size == "size_large") return "howdev_3";
    Log::Error(fmt::format("Tornado size {0} is not  handel in GetHowDevOption", size));
    return "howdev_1";
}

float TornadoEvent::GetDelayBeforeMovingStart(const std::string& when) {
    const TornadoEventDelayBeforeMainIncidentSpawnConfig& delays = Section().delayBeforeMainIncidentSpawnConfig;
    if (when == "when_1") return delays.when_1;
    if (when == "when_2") return delays.when_2;
    if (when == "when_3") return delays.when_3;
    // An unknown answer is logged and gives a delay of 0, so the move is not held back.
    Log::Error(fmt::format("No value: {0} in dictionary", when));
    return 0;
}

// Gives a point 1000 off the map centre on the side opposite to the one named, because
// FindPositions takes the border road farthest from it. With the centre at (0, 0), w_east gives x
// = -1000: a road at x = 500 is then 1500 away and one at x = -500 only 500, so the eastern one
// wins. The centre's y becomes the z of the ground point.
engine::Vector3 TornadoEvent::GetStartingPosition(const std::string& where, engine::Vector2 c) {
    if (where == "w_east") return {c.x - 1000, 0, c.y};
    if (where == "w_west") return {c.x + 1000, 0, c.y};
    if (where == "w_north") return {c.x, 0, c.y - 1000};
    if (where == "w_south") return {c.x, 0, c.y + 1000};
    Log::Error(fmt::format("No value: {0} in dictionary", where));
    return {};
}

// Sets the pace of the spawner and its reach around the tornado together; an unknown size is
// logged and leaves both fields as they are.
void TornadoEvent::SetValueBasedOnTornadoSize(const std::string& size) {
    const TornadoEventConfig& config = Section();
    if (size == "size_small") {
        delayBetweenIncidents = config.delayBetweenIncidentsConfig.size_small;
        maxDistanceToSpawnIncident = config.IncidentSpawnMaxDistanceConfig.size_small;
    } else if (size == "size_medium") {
        delayBetweenIncidents = config.delayBetweenIncidentsConfig.size_medium;
        maxDistanceToSpawnIncident = config.IncidentSpawnMaxDistanceConfig.size_medium;
    } else if (size == "size_large") {
        delayBetweenIncidents = config.delayBetweenIncidentsConfig.size_large;
        maxDistanceToSpawnIncident = config.IncidentSpawnMaxDistanceConfig.size_large;
    } else {
        Log::Error(fmt::format("No value: {0} in dictionary", size));
    }
}

void TornadoEvent::FindPositions() {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    IncidentSpawner* spawner = IncidentSpawner::Current();
    // Without a city or a spawner no starting place is set, and CheckPrerequisites then refuses
    // the start.
    if (!city || !spawner) return;
    const PoiInfo border = city->GetFarthestSpawnpointOfType(
        PoiType::BORDER_ROAD, GetStartingPosition(randomWhere, city->MapCenterPoint()));
    // Filed under the nearest district, so that its call names a place.
    startingPosition = EventPlaces::CityLimitsPlace(border);
    // The place is filed under the call's id, which ties the call to the spot where the tornado
    // enters.
    if (startingPosition) spawner->locationCluster.insert_or_assign(tornadoCallId, *startingPosition);
}

bool TornadoEvent::CheckPrerequisites() {
    if (!startingPosition) {
        Log::Warning(fmt::format("{0}: no border road on the side {1}, the tornado does not start", eventId(),
                                 randomWhere));
        return false;
    }
    if (!ScenarioServices::Calls().CanSpawnCall(tornadoCallId)) {
        Log::Warning(fmt::format("{0}: the call {1} cannot be played in this city, the tornado does not start",
                                 eventId(), tornadoCallId));
        return false;
    }
    return ScenarioEvent::CheckPrerequisites();
}

void TornadoEvent::StartEvent() {
    // StartMovingTornado is handed over as the follow-up to the call scene; neither flight nor
    // spawner is queued until it runs.
    EnqueueCallScene(*this, tornadoCallId, delayBeforeEventStart, Section().useCallScheduling,
                     &TornadoEvent::tornadoIncident, &TornadoEvent::StartMovingTornado);
}

void TornadoEvent::StartMovingTornado() {
    // With the call answered the call placed the tornado: its incident is the call's.
    if (!tornadoIncident->HasValue())
        if (std::shared_ptr<Incident> called = ScenarioServices::Calls().CurrentCallIncident())
            tornadoIncident->Set(called);
    auto set = incidentsToSpawnList.find(eventId());
    std::weak_ptr<TornadoEvent> self = std::static_pointer_cast<TornadoEvent>(shared_from_this());
    MoveSceneEventAction::Move move;
    move.canFly = true;
    move.speed = Section().tornadoSpeed;
    move.delayBeforeExecution = ActionDelay(Utils::WaitByGameplayTime(delayBeforeMovingStart));
    // The callback holds the event weakly: it is stored with an action of the event's own queue
    // and may run when the event is gone.
    move.onFinish = [self] {
        auto event = self.lock();
        // The scene's runner reports every task that finishes: the first is the flight.
        if (!event || event->left_) return;
        event->left_ = true;
        if (const std::shared_ptr<Incident>& tornado = event->tornadoIncident->responseObject;
            tornado && ScenarioServices::Incidents().IsLive(*tornado))
            ScenarioServices::Incidents().AutoSolveAll(*tornado);
        Log::Info(fmt::format("{0}: the tornado has left the city", event->eventId()));
        // The queue has usually run out by now; the spawner is what is left to stop.
        if (event->IsRunning()) {
            event->StopScenarioEvent();
        } else {
            // Does by hand what is still needed of a stop: ends the spawner, if one was made, and
            // reports.
            if (event->keepSpawning) event->keepSpawning->StopSpawningIncidents();
            event->OnStopScenario();
        }
    };
    EnqueueEvent(std::make_shared<MoveSceneEventAction>(tornadoIncident, std::move(move)));
    // Tested after the move is queued, so without tagged incidents the tornado still makes its
    // flight and only the spawner is left out.
    if (set == incidentsToSpawnList.end() || set->second.Count() == 0) {
        Log::Warning(fmt::format("{0}: no incident is tagged for the tornado, it spawns none on its way", eventId()));
        return;
    }
    keepSpawning = std::make_shared<KeepSpawningIncidentsEventAction>(set->second, tornadoIncident,
                                                                      delayBetweenIncidents, 1.0f, ActionDelay(),
                                                                      maxDistanceToSpawnIncident, false, 0);
    EnqueueEvent(keepSpawning);
}

void TornadoEvent::OnStopScenario() {
    // The end can be reported from an ordinary stop as well as from the finish callback; the flag
    // lets only the first one log.
    if (reported_) return;
    reported_ = true;
    Log::Info(fmt::format("{0}: the tornado is over after {1} spawn attempts, {2} incidents on its way", eventId(),
                          keepSpawning ? keepSpawning->passes : 0, keepSpawning ? keepSpawning->spawned : 0));
}
