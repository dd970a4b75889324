/*
 * Prepares the chase in one pass: a map cell becomes the start, a drawn direction becomes a
 * border-road target, and both are shared out before any action is queued. The spawner gets the
 * start under the call's id, the planned answers get the direction, and the target goes both to
 * the static FinalChase state and to the move action. The call and the flight share one incident
 * holder, which the escape warning watches from a routine outside the queue.
 */
#include "story/events/security/FinalChaseEvent.h"

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "city/grids/BigFireGrid.h"
#include "city/grids/GridsParent.h"
#include "engine/log/Log.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/generation/LocationProviders.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/EventParams.h"
#include "story/actions/CallActions.h"
#include "story/actions/MoveSceneEventAction.h"
#include "story/events/EventCells.h"
#include "story/events/security/FinalChase.h"

using engine::Log;

namespace {
const FinalChaseEventConfig& Section() { return DevSection<EventConfig>().finalChaseEventConfig; }
}  // namespace

FinalChaseEvent::FinalChaseEvent(const std::string& eventId, std::string callId) : ScenarioEvent(eventId, callId, IncidentLists::OwnScenesOnly) {
    _callId = std::move(callId);
    delayBeforeStart = Section().delayBeforeStart;
    // The chase state is static, so building another event of this type wipes the target and the
    // counts of the one before.
    FinalChase::Reset();
    possibleOutcome["w"] = {"w_east", "w_west", "w_north", "w_south"};
}

void FinalChaseEvent::StartEvent() {
    // Outside testing this does nothing, and the chase begins only through InitParams; testing
    // takes the same path with a fixed cell.
    if (!Section().isTestingEnable) return;
    auto cell = std::make_shared<EventParam>();
    cell->x = 146346;
    cell->y = 86340;
    InitParams({cell});
}

// With border roads at x = -200 and x = 300, w_east measures from x = -1000: the distances are 800
// and 1300, so the road at 300, the eastern one, is taken.
engine::Vector3 FinalChaseEvent::GetFinalPosition(const std::string& direction) {
    if (direction == "w_east") return {-1000, 0, 0};
    if (direction == "w_west") return {1000, 0, 0};
    if (direction == "w_north") return {0, 0, -1000};
    if (direction == "w_south") return {0, 0, 1000};
    Log::Error(fmt::format("No value: {0} in dictionary", direction));
    return {};
}

std::shared_ptr<ScenarioEvent> FinalChaseEvent::InitParams(const EventParamList& customParams) {
    std::vector<std::pair<int32_t, int32_t>> given;
    for (const auto& param : customParams) {
        if (!param) continue;
        // Parameter names are not looked at: each one whose x and y both convert counts as a cell,
        // and the first inside the map becomes the start.
        std::optional<int32_t> x = EventCells::CellCoordinate(param->x), y = EventCells::CellCoordinate(param->y);
        if (x && y) given.emplace_back(*x, *y);
    }
    const std::vector<std::pair<int32_t, int32_t>> inside = ScenarioServices::Incidents().FireCellsInMapRange(given);
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    GridsParent* grids = GridsParent::instance();
    const BigFireGrid* grid = grids ? grids->FireGrid.get() : nullptr;
    if (!inside.empty() && city && grid)
        startingLocation = GridLocationProvider::GetLocationBaseOnPosition(
            *city, {inside.front().first, inside.front().second}, grid->CellSize());
    // Without a start on the map the call has no place to ring from: nothing
    // is queued, and the chase's counts stay as they were reset.
    if (!startingLocation) {
        Log::Error(fmt::format("{0}: no given cell lies on the map, the final chase does not start", eventId()));
        return shared_from_this();
    }

    // Drawn once and used for both the target and the planned answer, so that the side the caller
    // names is the side the scene runs to.
    const std::string direction = ChooseFromAnswersOrRandom("w", {});
    const engine::Vector3 target =
        city->GetFarthestSpawnpointOfType(PoiType::BORDER_ROAD, GetFinalPosition(direction)).position;
    if (IncidentSpawner* spawner = IncidentSpawner::Current()) {
        // Both ids, the call's own and the one ending in _2, get the same start, replacing any
        // location left there earlier.
        spawner->locationCluster.insert_or_assign(_callId, *startingLocation);
        spawner->locationCluster.insert_or_assign(_callId + "_2", *startingLocation);
    }
    planedAnswered = {{"w", direction}};
    finalChaseIncident = std::make_shared<IncidentHolder>();
    // Set before the flight is queued, because scenes asking FinalChase for their target get the
    // zero point until then.
    FinalChase::moveTo = target;

    std::weak_ptr<ScenarioEvent> self = weak_from_this();
    EnqueueEvent(std::make_shared<StartCallEventAction>(_callId, finalChaseIncident, planedAnswered, "1",
                                                        ActionDelay(delayBeforeStart),
                                                        false, false, nullptr, nullptr, true));
    EnqueueEvent(std::make_shared<WaitForCallSceneEventAction>(
        _callId,
        [self] {
            // An expired event locks to null, the cast keeps it null, and the sound is skipped.
            if (auto chase = std::static_pointer_cast<FinalChaseEvent>(self.lock())) chase->PlayFinalChaseStartSound();
        },
        true, ActionDelay(), true));
    MoveSceneEventAction::Move flight;
    flight.isRunningAway = true;
    flight.moveTo = target;
    flight.sceneId = kRunningScene;
    EnqueueEvent(std::make_shared<MoveSceneEventAction>(finalChaseIncident, std::move(flight)));
    // Runs beside the queue, so the wait counts from here and not from the call or the start of
    // the flight: a duty time of 600 gives a wait of 60.
    escapeWarning_ = ScenarioServices::StartRoutine(
        PlayFinalChaseAlmostEscapedSound(finalChaseIncident, TimeController::DutyTime() / 10));
    return shared_from_this();
}

void FinalChaseEvent::PlayFinalChaseStartSound() {
    ScenarioServices::StartRoutine(ScenarioServices::Media().PlayOneShot("final_chase_start"));
}

// An empty holder counts as off the map, so a chase whose incident has not appeared by the time of
// the warning stays silent.
bool FinalChaseEvent::ChaseOnMap(const IncidentHolder& chase) {
    return chase.responseObject && ScenarioServices::Incidents().IsLive(*chase.responseObject);
}

// Static, with the holder taken by value: the suspended routine owns its share of it and does not
// touch the event, which may be gone when the wait ends.
engine::Routine FinalChaseEvent::PlayFinalChaseAlmostEscapedSound(std::shared_ptr<IncidentHolder> chase, float wait) {
    co_yield Utils::WaitByGameplayTime(wait);
    if (ChaseOnMap(*chase)) co_yield PlayFinalChaseEndSound(chase);
}

engine::Routine FinalChaseEvent::PlayFinalChaseEndSound(std::shared_ptr<IncidentHolder> chase) {
    // Tested again because this routine has its own start, and the chase may have ended since the
    // caller looked.
    if (!ChaseOnMap(*chase)) co_return;
    co_yield ScenarioServices::Media().PlayOneShot("final_chase_escaped");
}
