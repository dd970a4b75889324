/*
 * Darkens one or more random districts: plays a cut-scene, raises the popularity of tagged
 * incidents there and spawns incidents on their roads, with a main one that depends on the reason.
 * The constructor draws districts and reason, so the call's answers are settled before the start.
 * StartEvent fills the action queue, directly when calls are answered, otherwise step by step as
 * the conversation and its incident appear. Two routines then run beside the queue: one adds the
 * second half's popularity changes at mid-duty, the other ends the changes once the main incident
 * is solved.
 */
#include "story/events/disasters/BlackoutEvent.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/log/Log.h"
#include "foundation/collections/ListExtensions.h"
#include "foundation/random/RandomSource.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/EventParams.h"
#include "story/actions/CallActions.h"
#include "story/actions/FlowActions.h"
#include "story/actions/PresentationActions.h"
#include "story/actions/SpawnSingleIncidentEventAction.h"

using engine::Log;

namespace {
const BlackoutEventConfig& Section() { return DevSection<EventConfig>().blackoutEventConfig; }

// Passed to the popularity actions as the operation: 1.5 with a modifier of 0.5 gives 2.
float Add(float popularity, float modifier) { return popularity + modifier; }

// A road point of the district; none when its provider has no road.
std::optional<engine::Vector3> RoadPoint(District& district) {
    const Location road = district.GetPoiOfType(PoiType::ROAD);
    if (road.unknown) return std::nullopt;
    return road.position;
}
}  // namespace

// One list shared by all blackout events, refilled by each constructor, so it describes the event
// built last. It holds handles, not pointers, because a district may be gone by the time it is
// read.
std::vector<engine::Handle<District>>& BlackoutEvent::randomDistricts() {
    static std::vector<engine::Handle<District>> districts;
    return districts;
}

BlackoutEvent::BlackoutEvent(const std::string& eventId, std::string call, const EventParamList& preset)
    : ScenarioEvent(eventId, call) {
    const BlackoutEventConfig& config = Section();
    callId = std::move(call);
    searchIncidentId = config.searchIncidentId;
    incidentId = config.incidentId;
    carIncidentId = config.carIncidentId;
    minDelayBeforeFirstIncidentsShowUp = config.minDelayBeforeFirstIncidentsShowUp;
    maxDelayBeforeFirstIncidentsShowUp = config.maxDelayBeforeFirstIncidentsShowUp;
    tagsToIncreaseInFirstHalfOfDuty = config.tagsToIncreaseInFirstHalfOfDuty;
    tagsToIncreaseInSecondHalfOfDuty = config.tagsToIncreaseInSecondHalfOfDuty;
    answers = preset;
    // Must come before the draws below, which use these lists.
    FillPossibleOutcome();

    int amount = 0;
    auto where = std::find_if(answers.begin(), answers.end(), [](const auto& a) { return a && a->name == "where"; });
    // A preset other than the first two, even an unknown one, counts as three districts.
    if (where != answers.end())
        amount = (*where)->value == "w_district1" ? 1 : (*where)->value == "w_district2" ? 2 : 3;
    else
        amount = GameRandom::Shared().Range(config.minDistrictAmountAffected, config.maxDistrictAmountAffected + 1);
    std::vector<District*> all;
    if (std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock()) all = city->GetAllDistricts();
    // A district without a road can hold none of the blackout's incidents:
    // the dark districts are drawn among those with one.
    std::erase_if(all, [](District* district) { return !district || !RoadPoint(*district); });
    // Keeps the loop below from drawing more districts than there are: a preset of 3 with two
    // usable districts darkens 2.
    amount = std::clamp(amount, 0, static_cast<int>(all.size()));
    Log::Info(fmt::format("Blackout district amount {0}", amount));
    randomThereason = ChooseFromAnswersOrRandom("thereason", answers);
    randomDistricts().clear();
    for (int i = 0; i < amount; ++i) {
        District* district = ListExtensions::DrawRandomElement(all);
        Log::Info(district->DistrictName());
        randomDistricts().emplace_back(district);
    }
    // The answer follows the clamped amount, so the call names the number really darkened: 2 gives
    // index 1, "w_district2". With amount 0 the index stays at 0 instead of going negative, and
    // CheckPrerequisites then turns the event down.
    const std::vector<std::string>& whereList = possibleOutcome["where"];
    planedAnswered = {{"where", whereList[static_cast<std::size_t>(std::max(amount, 1) - 1)]},
                      {"thereason", randomThereason}};
}

void BlackoutEvent::FillPossibleOutcome() {
    possibleOutcome["where"] = {"w_district1", "w_district2", "w_district3"};
    possibleOutcome["thereason"] = {"thereason_powerplant", "thereason_search", "thereason_line", "thereason_car"};
}

std::string BlackoutEvent::GetDistrictName(int index) {
    const auto& districts = randomDistricts();
    // An index out of range and a district that no longer exists both end in the placeholder text.
    if (index >= 0 && static_cast<std::size_t>(index) < districts.size())
        if (District* district = districts[static_cast<std::size_t>(index)].Get()) return district->DistrictName();
    return fmt::format("Don't have district with id: {0}", index);
}

// The districts that still exist. Callers must expect an empty list even though the constructor
// drew some.
std::vector<District*> BlackoutEvent::LiveDistricts() const {
    std::vector<District*> out;
    for (const auto& handle : randomDistricts())
        if (District* district = handle.Get()) out.push_back(district);
    return out;
}

bool BlackoutEvent::CheckPrerequisites() {
    if (!ScenarioServices::Calls().CanSpawnCall(callId)) return false;
    // All three incidents must be possible, whatever reason was drawn, although a single reason
    // uses two of them at most.
    IStoryIncidents& incidents = ScenarioServices::Incidents();
    for (const std::string* id : {&searchIncidentId, &carIncidentId, &incidentId})
        if (!incidents.CanSpawnIncident(*id)) return false;
    // The incidents are placed on the dark districts' roads once the call has
    // ended: a blackout that could not place them would stop half-way.
    const std::vector<District*> districts = LiveDistricts();
    // Also catches the case where the constructor found no district with a road.
    if (districts.empty()) {
        Log::Warning(fmt::format("{0}: no district to darken, the blackout does not start", eventId()));
        return false;
    }
    for (District* district : districts)
        if (!RoadPoint(*district)) {
            Log::Warning(fmt::format("{0}: district {1} has no road, the blackout does not start", eventId(),
                                     district->DistrictName()));
            return false;
        }
    return ScenarioEvent::CheckPrerequisites();
}

void BlackoutEvent::SpawnBlackoutCutScene() {
    Log::Info(fmt::format("{0}: the blackout cut-scene", eventId()));
    ScenarioServices::Media().RunCutscene(kCutscene, nullptr);
}

void BlackoutEvent::StartEvent() {
    const BlackoutEventConfig& config = Section();
    // The queued callbacks hold the event weakly: the event's own queue owns them, and a strong
    // pointer would form a cycle that never frees it.
    std::weak_ptr<BlackoutEvent> self = std::static_pointer_cast<BlackoutEvent>(shared_from_this());
    EnqueueEvent(std::make_shared<WaitForSecondEventAction>(0.0f, ActionDelay(config.delayBeforeEventStarts), true,
                                                            nullptr, [self] {
                                                                if (auto event = self.lock()) event->SpawnBlackoutCutScene();
                                                            }));
    // With calls answered, everything is queued in one go behind the call. SpawnIncident has to
    // come before StartFollowUps, whose watch reads the holder that SpawnIncident creates.
    if (answerCalls) {
        EnqueueEvent(std::make_shared<StartCallEventAction>(callId, planedAnswered, "1", ActionDelay(), true,
                                                            config.useCallScheduling));
        SpawnIncidentAtStart();
        EnqueueChangeOfPopularitiesAction(LiveDistricts());
        SpawnIncident(randomThereason);
        StartFollowUps();
        return;
    }
    // Without answered calls there may be no conversation yet, so the rest is queued from
    // callbacks. A wait also ends when the event is gone, or it would never finish; the callback
    // then finds no event and does nothing.
    EnqueueEvent(std::make_shared<WaitUntilEventAction>(
        [self] {
            auto event = self.lock();
            return !event || event->eventConversation != nullptr;
        },
        [self] {
            auto event = self.lock();
            if (!event) return;
            // Needs the conversation that the wait above was for. The next wait holds back the
            // popularity changes and the main incident until blackoutIncident has a value.
            event->EnqueueEvent(
                std::make_shared<SetLocationForCall>(event->eventConversation, event->blackoutIncident, ActionDelay()));
            event->EnqueueEvent(std::make_shared<WaitUntilEventAction>(
                [self] {
                    auto e = self.lock();
                    return !e || e->blackoutIncident->HasValue();
                },
                [self] {
                    auto e = self.lock();
                    if (!e) return;
                    e->EnqueueChangeOfPopularitiesAction(e->LiveDistricts());
                    e->SpawnIncident(e->randomThereason);
                    e->StartFollowUps();
                },
                true));
            // Queued behind the inner wait, so the first incidents also come after
            // blackoutIncident is filled.
            event->SpawnIncidentAtStart();
        },
        true));
}

void BlackoutEvent::SpawnIncidentAtStart() {
    auto set = incidentsToSpawnList.find(eventId());
    const std::vector<District*> districts = LiveDistricts();
    // No incident set under this event's id, an empty set or no remaining district means no first
    // incidents; the blackout goes on without them.
    if (set == incidentsToSpawnList.end() || set->second.Count() == 0 || districts.empty()) return;
    for (int32_t i = 0; i < Section().amountOfIncidentToSpawnAtStart; ++i) {
        // Type and district are drawn afresh each round, so both can repeat.
        const std::shared_ptr<IncidentType> type = set->second.RandomElement();
        District* district = ListExtensions::RandomElement(districts);
        const std::optional<engine::Vector3> at = RoadPoint(*district);
        // A skipped round is not made up for, so fewer incidents than configured can appear.
        if (!type || !at) continue;
        const float delay =
            GameRandom::Shared().Range(minDelayBeforeFirstIncidentsShowUp, maxDelayBeforeFirstIncidentsShowUp);
        EnqueueEvent(std::make_shared<SpawnSingleIncidentEventAction>(type->id, at, ActionDelay(delay), false));
    }
}

void BlackoutEvent::EnqueueChangeOfPopularitiesAction(const std::vector<District*>& districts) {
    const float modifier = Section().popularityModifierValue;
    for (District* district : districts) {
        Log::Info(fmt::format("Incident popularity change : {0}", district->DistrictName()));
        // Lasts until mid-duty: in a duty of 600 with 100 gone, 300 - 100 leaves 200.
        auto first = std::make_shared<ChangePopularitiesEventAction>(
            tagsToIncreaseInFirstHalfOfDuty, Add, modifier, district,
            TimeController::DutyTime() * 0.5f - TimeController::TimeSinceDutyStart(), true, ActionDelay());
        auto second = std::make_shared<ChangePopularitiesEventAction>(tagsToIncreaseInSecondHalfOfDuty, Add, modifier,
                                                                      district, TimeController::DutyTimeLeft(), true,
                                                                      ActionDelay());
        // Both actions go on this list so that solving the main incident can end either. Just the
        // first is queued now; the second waits in changePopularitiesEventActionTwo for mid-duty.
        changePopularitiesEventActions.push_back(first);
        changePopularitiesEventActions.push_back(second);
        EnqueueEvent(first);
        changePopularitiesEventActionTwo.push_back(second);
    }
}

void BlackoutEvent::SpawnIncident(const std::string& reason) {
    const std::vector<District*> districts = LiveDistricts();
    if (districts.empty()) return;
    District* district = ListExtensions::RandomElement(districts);
    Log::Info(fmt::format("Main blackout incident : {0}", district->DistrictName()));
    // "thereason_car" starts with the same incident as "thereason_line" and gets its car below.
    // "thereason_powerplant" has no main incident: incident stays unset and the watch routine ends
    // at once.
    const std::string* id = reason == "thereason_search" ? &searchIncidentId
                            : reason == "thereason_line" || reason == "thereason_car" ? &incidentId
                                                                                      : nullptr;
    if (!id) return;
    // Created before the action so that the spawn, the car's placement and the watch routine share
    // one holder.
    incident = std::make_shared<IncidentHolder>();
    auto main = std::make_shared<SpawnSingleIncidentEventAction>(*id, incident, nullptr, RoadPoint(*district), district,
                                                                 ActionDelay(), 1.0f, true);
    EnqueueEvent(main);
    if (reason == "thereason_car") {
        // The car stands where the line came down: it waits for the line's
        // spawn to end (the queue reaches this wait after the spawn started).
        EnqueueEvent(std::make_shared<WaitUntilEventAction>([main] { return !main->ActionRoutine.IsRunning(); },
                                                            nullptr, true));
        std::shared_ptr<IncidentHolder> car;
        // Takes its place from the holder of the line's incident, so no position or district is
        // given.
        EnqueueEvent(std::make_shared<SpawnSingleIncidentEventAction>(carIncidentId, car, incident, std::nullopt,
                                                                      nullptr, ActionDelay(), 1.0f, true));
    }
}

void BlackoutEvent::StartFollowUps() {
    auto self = std::static_pointer_cast<BlackoutEvent>(shared_from_this());
    // The routines take their weak pointer by value. A coroutine copies such parameters into its
    // frame, while a reference would dangle after the first wait.
    secondHalf_ = ScenarioServices::StartRoutine(WaitToEnqueueSecondPopularitiesChange(self));
    mainIncidentWatch_ = ScenarioServices::StartRoutine(AddFunctionToIncidentEvent(self));
}

engine::Routine BlackoutEvent::WaitToEnqueueSecondPopularitiesChange(std::weak_ptr<BlackoutEvent> self) {
    auto pastMiddle = [] { return TimeController::DutyTimeLeft() <= TimeController::DutyTime() * 0.5f; };
    // Ends at 300 left in a duty of 600, or right away if the middle has already passed. The event
    // is locked after the wait, so the waiting routine does not keep it alive.
    co_yield engine::WaitUntil(pastMiddle);
    auto event = self.lock();
    if (!event) co_return;
    std::vector<std::shared_ptr<IEventAction>> second(event->changePopularitiesEventActionTwo.begin(),
                                                      event->changePopularitiesEventActionTwo.end());
    // Emptied after copying, so the same actions cannot be queued twice.
    event->changePopularitiesEventActionTwo.clear();
    event->EnqueueEvents(second);
    // By mid-duty the queue may have run dry, so it is started again for the new actions.
    event->StartScenarioEventRoutine();
}

engine::Routine BlackoutEvent::AddFunctionToIncidentEvent(std::weak_ptr<BlackoutEvent> self) {
    std::shared_ptr<IncidentHolder> holder;
    // The event is locked for this one line; from here on the routine keeps just the holder alive.
    if (auto event = self.lock()) holder = event->incident;
    if (!holder) co_return;
    auto empty = [holder] { return !holder->HasValue(); };
    co_yield engine::WaitWhile(empty);
    auto event = self.lock();
    // An incident that did not come or is gone already solves nothing: the
    // changes run their full time.
    if (!event || !holder->responseObject || !ScenarioServices::Incidents().IsLive(*holder->responseObject)) co_return;
    // From here the player's time to react to the main incident no longer runs down.
    event->StopDecreasingTimeToReactForIncident();
    std::weak_ptr<BlackoutEvent> weak = event;
    // The subscription is a member of the event, and the handler holds the event weakly, so the
    // incident does not extend the event's life.
    event->mainIncidentSolved_ = holder->responseObject->OnSolve.Subscribe([weak](Incident&) {
        if (auto e = weak.lock()) e->BringBackPopularitiesAfterIncidentEnd();
    });
}

void BlackoutEvent::StopDecreasingTimeToReactForIncident() {
    if (!incident || !incident->responseObject || !ScenarioServices::Incidents().IsLive(*incident->responseObject))
        return;
    // Covers each scene of the main incident; the car's separate incident is not touched.
    for (Scene* scene : incident->responseObject->GetScenes())
        if (scene) scene->stopDecreasingTimeToReact(true);
}

void BlackoutEvent::BringBackPopularitiesAfterIncidentEnd() {
    Log::Info(fmt::format("{0}: the main incident is solved, the popularities are set back", eventId()));
    // Ends the actions of both halves in every darkened district, before their time has run out.
    for (const auto& action : changePopularitiesEventActions)
        if (action) action->EndEventAction();
}
