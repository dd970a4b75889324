/*
 * Draws one kind of rail crossing accident in the constructor and lets the rest of the event
 * follow from that draw: the planned answers, the spawn delay and the incident id. FindPositions
 * runs at construction, and CheckPrerequisites turns its result into a refusal. StartEvent then
 * takes one of two paths. Without calls it queues a direct spawn at a crossing; with calls it
 * queues the call and, behind it, a wait that sets the caller's scene.
 */
#include "story/events/disasters/TrainCrashEvent.h"

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "calls/window/CallWindow.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "incidents/generation/LocationProviders.h"
#include "model/game/LevelDataHelper.h"
#include "story/actions/CallActions.h"
#include "story/actions/SpawnSingleIncidentEventAction.h"

using engine::Log;

namespace {
const TrainCrashEventConfig& Section() { return DevSection<EventConfig>().trainCrashEventConfig; }

// A row keeps the answers that belong together, so a drawn kind cannot mix size_small with
// dmg_high.
struct Kind {
    const char* how;
    const char* injured;
    const char* block;
    const char* damage;
};
// The first column is matched as plain text in GetSceneId and in the choice of the spawn delay, so
// a row added or renamed here needs the same change there. A key that GetSceneId does not know
// yields no incident id.
constexpr Kind kKinds[] = {{"personhit", "size_small", "block_no", "dmg_low"},
                           {"personhit2", "size_small", "block_yes", "dmg_low"},
                           {"carhit", "size_medium", "block_yes", "dmg_med"},
                           {"derailment", "size_large", "block_yes_high", "dmg_high"},
                           {"othertrain", "size_large", "block_yes_high", "dmg_high"}};
}  // namespace

TrainCrashEvent::TrainCrashEvent(const std::string& eventId, const std::string& callId)
    : ScenarioEvent(eventId, callId, IncidentLists::OwnScenesOnly), TrainCrashCallId(callId) {
    FillPossibleOutcome();
    // The upper bound has to be exclusive: five rows need a draw from 0 to 4.
    const Kind& kind = kKinds[GameRandom::Shared().Range(0, static_cast<int>(std::size(kKinds)))];
    randomOutcomeKey = kind.how;
    planedAnswered = {{"how", kind.how}, {"injured", kind.injured}, {"block", kind.block}, {"damage", kind.damage}};
    // Within a constructor this call resolves to this class's own FindPositions, so failed is set
    // before CheckPrerequisites can be asked.
    FindPositions();
}

void TrainCrashEvent::FillPossibleOutcome() {
    // Keyed by the "how" answer, with the list in the order injured, block, damage: personhit2
    // maps to size_small, block_yes, dmg_low.
    for (const Kind& kind : kKinds) possibleOutcome[kind.how] = {kind.injured, kind.block, kind.damage};
}

// A city that is already gone gives an empty list, the same result as a city without crossings.
std::vector<District*> TrainCrashEvent::CrossingDistricts() {
    std::vector<District*> out;
    if (std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock())
        for (District* district : city->LandDistricts())
            if (district && district->HasPoiOfType(PoiType::RAIL_CROSSING)) out.push_back(district);
    return out;
}

// Only the yes or no is kept. StartEvent asks for the list again, so no district pointer is stored
// between construction and start.
void TrainCrashEvent::FindPositions() { failed = CrossingDistricts().empty(); }

bool TrainCrashEvent::CheckPrerequisites() {
    if (failed) {
        Log::Warning(fmt::format("{0}: no district of this city has a rail crossing, the train crash does not start",
                                 eventId()));
        return false;
    }
    return ScenarioEvent::CheckPrerequisites();
}

void TrainCrashEvent::StartEvent() {
    if (!answerCalls) {
        EnqueueIncidentEvent(CrossingDistricts());
        return;
    }
    // The queued callback holds the event weakly: it does not keep the event alive and does
    // nothing once the event is gone.
    std::weak_ptr<TrainCrashEvent> self = std::static_pointer_cast<TrainCrashEvent>(shared_from_this());
    EnqueueEvent(std::make_shared<StartCallEventAction>(TrainCrashCallId, planedAnswered, "1", ActionDelay(), false,
                                                        Section().useCallScheduling, nullptr, nullptr));
    // The call's incident holds the kind's scene from its start: it becomes
    // the caller's there, before the call is located and places its caller.
    EnqueueEvent(std::make_shared<WaitForCallSceneEventAction>(
        TrainCrashCallId,
        [self] {
            if (auto event = self.lock()) event->SetCallerScene();
        },
        true, ActionDelay(), true));
}

void TrainCrashEvent::EnqueueIncidentEvent(const std::vector<District*>& districts) {
    if (districts.empty()) {
        Log::Warning(fmt::format("{0}: no district has a rail crossing, nothing is spawned", eventId()));
        return;
    }
    // The empty check above makes this index valid. The draw is between districts, so having
    // several crossings does not raise a district's chance.
    District* district = districts[GameRandom::Shared().Range(0, static_cast<int>(districts.size()))];
    CityLocationProvider provider(LevelDataHelper::cityArea, district);
    std::optional<Location> crossing = provider.GetPOI(PoiType::RAIL_CROSSING);
    const std::optional<std::string> incidentId = GetSceneId();
    if (!crossing || crossing->unknown || !incidentId) {
        Log::Warning(fmt::format("{0}: no rail crossing to place {1} at, nothing is spawned", eventId(),
                                 randomOutcomeKey));
        return;
    }
    const TrainCrashEventConfig& config = Section();
    // Despite their names, the two settings below are passed on as the spawn action's delay. The
    // other kinds spawn with a delay of 0.
    float delay = 0;
    if (randomOutcomeKey == "derailment")
        delay = config.derailmentIncidentsDistanceFromMainIncident;
    else if (randomOutcomeKey == "othertrain")
        delay = config.othertrainIncidentsDistanceFromMainIncident;
    Log::Info(fmt::format("{0}: {1} at the rail crossing of {2}", eventId(), randomOutcomeKey, district->DistrictName()));
    EnqueueEvent(std::make_shared<SpawnSingleIncidentEventAction>(*incidentId, crossing->position, ActionDelay(delay),
                                                                  false));
}

std::optional<std::string> TrainCrashEvent::GetSceneId() const {
    const TrainCrashEventConfig& config = Section();
    if (randomOutcomeKey == "personhit") return config.personhitIncidentId;
    if (randomOutcomeKey == "personhit2") return config.personhit2IncidnetId;
    if (randomOutcomeKey == "carhit") return config.carhitIncidentId;
    if (randomOutcomeKey == "derailment") return config.derailmentIncidnentId;
    if (randomOutcomeKey == "othertrain") return config.othertrainIncidnetId;
    Log::Error(fmt::format("Dictionary don't contain element: {0}", randomOutcomeKey));
    return std::nullopt;
}

// Runs from the wait action's callback, when there may be no call window; it then changes nothing.
void TrainCrashEvent::SetCallerScene() {
    const std::optional<std::string> sceneId = GetSceneId();
    CallWindow* window = CallWindow::instance();
    if (!sceneId || !window) return;
    window->SetCallerScene(*sceneId);
    Log::Info(fmt::format("{0}: the caller's scene is {1}", eventId(), *sceneId));
}
