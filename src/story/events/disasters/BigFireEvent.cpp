/*
 * Chooses burning cells in a large city park, or takes them from the story module, places the call
 * near them and hands them to an action that lights them. The constructors do the search, so
 * failed is known before CheckPrerequisites is asked. StartEvent then either lights the cells at
 * once or queues the call and listens for the triggers. The triggers share one handler, and
 * fireSpawned lets just the first through. Each form's spawn-fire signal is static and outlives
 * its events, so handlers hold weak pointers and a newly built event clears out older ones.
 */
#include "story/events/disasters/BigFireEvent.h"

#include <optional>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/grids/BigFireGrid.h"
#include "city/grids/GridsParent.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "mapdata/poi/Location.h"
#include "model/duty/GameManager.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/EventParams.h"
#include "story/actions/CallActions.h"
#include "story/actions/HazardActions.h"
#include "story/areafire/BigParksFinder.h"
#include "story/events/EventCells.h"
#include "story/services/ScenarioServices.h"

using engine::Log;

namespace {

const BigFireEventConfig& Section() { return DevSection<EventConfig>().bigFireConfig; }

// Null when there is no grid parent or it holds no fire grid; FindFireCells treats both as having
// no place for a fire.
BigFireGrid* FireGrid() {
    GridsParent* holder = GridsParent::instance();
    return holder ? holder->FireGrid.get() : nullptr;
}

}  // namespace

// ---- shared steps

AreaFire::Cells AreaFire::RandomizeCellsPosition(const Cells& cells, int32_t offset) {
    Cells out;
    out.reserve(cells.size());
    for (const engine::Vector2Int& c : cells) {
        // An offset below 1 leaves an empty range: the cell stays.
        if (offset < 1) {
            out.push_back(c);
            continue;
        }
        // The upper end of an integer range is not drawn: with offset 4, x = 10 becomes 6 to 13.
        // Nothing here keeps the result on the map.
        const int x = GameRandom::Shared().Range(c.x - offset, c.x + offset);
        const int y = GameRandom::Shared().Range(c.y - offset, c.y + offset);
        out.push_back({x, y});
    }
    return out;
}

AreaFire::Cells AreaFire::CellParameters(const EventParamList& params, bool& hasAny) {
    hasAny = false;
    std::vector<std::pair<int32_t, int32_t>> given;
    for (const auto& param : params) {
        if (!param || param->name != "cell") continue;
        // Set before the coordinates are read, so a "cell" parameter without usable numbers still
        // counts as given. An empty answer with hasAny true thus means that cells were asked for
        // but none can burn.
        hasAny = true;
        std::optional<int32_t> x = EventCells::CellCoordinate(param->x), y = EventCells::CellCoordinate(param->y);
        if (x && y) given.emplace_back(*x, *y);
    }
    Cells inside;
    if (!hasAny) return inside;
    for (const auto& [x, y] : ScenarioServices::Incidents().FireCellsInMapRange(given)) inside.push_back({x, y});
    return inside;
}

std::string AreaFire::RegisterCallPlace(const Cells& cells, int32_t offset, const std::string& callId) {
    if (cells.empty()) return {};
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    if (!city) return {};
    // Just the first cell is jittered, as the call needs a single point. The burning cells
    // themselves are not moved, so the call points near the fire rather than exactly at it.
    const engine::Vector2Int first = RandomizeCellsPosition({cells.front()}, offset).front();
    const engine::Vector3 position = ScenarioServices::Incidents().FireCellCenter(first.x, first.y);
    // The map plane is x and z, so the height in y is left out. A point outside the districts,
    // which the jitter can produce, falls back to the city's first district, or to none when the
    // city has no districts.
    District* district = city->GetDistrictForPoint({position.x, position.z});
    if (!district) {
        std::vector<District*> all = city->GetAllDistricts();
        district = all.empty() ? nullptr : all.front();
    }
    // Without a call id nothing is registered and the side is still worked out. An earlier place
    // under the same id is replaced, which InitParams relies on when given cells take over from
    // the found ones.
    if (!callId.empty())
        if (IncidentSpawner* spawner = IncidentSpawner::Current())
            spawner->locationCluster.insert_or_assign(callId, Location(district, position, nullptr));
    return city->GetDirectionBaseOnPosition(position, false);
}

bool AreaFire::FindFireCells(int32_t range, Cells& cells) {
    // Cleared first, so a failed search leaves no cells from an earlier one.
    cells.clear();
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    BigFireGrid* grid = FireGrid();
    if (!city || !grid) return false;
    BigParksFinder::Points parks = city->GetPoisOfType(PoiType::PARK);
    const std::size_t points = parks.size();
    const engine::Vector2Int park = BigParksFinder::GetPositionForBigFire(parks, *grid);
    // The zero cell is the finder's answer for no suitable park.
    if (park == engine::Vector2Int{}) {
        Log::Info(fmt::format("No large park for an area fire among {0} park points", points));
        return false;
    }
    cells = grid->FireGridCellsInRange(park, range);
    return true;
}

// ---- what both forms share

void AreaFireEvent::ListenToSpawnFire() {
    // An older event's handler goes even when this one cannot subscribe yet. Signal() is pure
    // virtual in this class: the forms may reach it from their own constructors, where their
    // override is already in place, but AreaFireEvent's constructor must not call this.
    Signal().Clear();
    spawnFire_ = {};
    // Inside the constructor the event has no owner yet: its start listens.
    if (weak_from_this().expired()) return;
    spawnFire_ = Signal().Subscribe(Lighter());
}

std::function<void()> AreaFireEvent::Lighter() {
    // The signals outlive the event, so the handler holds it weakly: a strong pointer would keep a
    // finished event alive, a raw one would dangle.
    std::weak_ptr<ScenarioEvent> self = weak_from_this();
    return [self] {
        if (auto event = std::static_pointer_cast<AreaFireEvent>(self.lock())) event->EnqueueSpawnFire();
    };
}

void AreaFireEvent::EnqueueSpawnFire() {
    // The spawn-fire handler stays connected, unlike these two, so fireSpawned is what stops a
    // second fire when the signal is raised again.
    callEnded_ = {};
    pickUpDeadline_ = {};
    if (fireSpawned) return;
    fireSpawned = true;
    Log::Info(fmt::format("{0}: the area fire is lit on {1} cells", eventId(), cells.size()));
    EnqueueEvent(std::make_shared<SpawnAreaFireEventAction>(cells, ActionDelay()));
    // A trigger can come long after the start, when the queue may have run out, so the routine is
    // started for the new action.
    StartScenarioEventRoutine();
}

void AreaFireEvent::LightAtOnce() {
    // Marked as lit here too, so a later signal adds no second fire. The routine is not started,
    // because this runs inside StartEvent.
    fireSpawned = true;
    EnqueueEvent(std::make_shared<SpawnAreaFireEventAction>(cells, ActionDelay()));
}

void AreaFireEvent::Unsubscribe() {
    callEnded_ = {};
    pickUpDeadline_ = {};
    weatherTime_ = {};
    // A newer event listens now: its handler stays.
    if (spawnFire_.Connected()) Signal().Clear();
    spawnFire_ = {};
}

void AreaFireEvent::OnStopScenario() { Unsubscribe(); }

void AreaFireEvent::UnhookFromStaticEvents() {
    Unsubscribe();
    ScenarioEvent::UnhookFromStaticEvents();
}

// ---- the free form

BigFireEvent::BigFireEvent(const std::string& eventId, std::string configuredCallId, const EventParamList& presetAnswers)
    : AreaFireEvent(eventId, configuredCallId, IncidentLists::OwnScenesOnly) {
    const BigFireEventConfig& section = Section();
    CELL_OFFSET = section.CELL_OFFSET;
    baseBigFireSize = section.baseBigFireSize;
    callId = std::move(configuredCallId);
    answers = presetAnswers;
    // With a base size of 1 the ranges are 1, 2 and 3.
    fire_range = {{"size_small", baseBigFireSize},
                  {"size_medium", 2 * baseBigFireSize},
                  {"size_large", 3 * baseBigFireSize}};
    std::vector<std::string> sizes;
    for (const auto& [size, range] : fire_range) sizes.push_back(size);
    possibleOutcome["size"] = sizes;
    const std::string preset = ChooseFromAnswersOrPredefined("size", presetAnswers, {});
    if (auto known = fire_range.find(preset); known != fire_range.end()) {
        randomFireRange = *known;
    } else {
        // An unknown size has no range: the fire takes a drawn one.
        if (!preset.empty()) Log::Warning(fmt::format("{0}: no fire size '{1}', a size is drawn", eventId, preset));
        // The answers are left out of this draw, or the unknown size could be picked again. The
        // draw must come from possibleOutcome, filled from the same map above, because at() throws
        // on a missing key.
        const std::string drawn = ChooseFromAnswersOrRandom("size", {});
        randomFireRange = {drawn, fire_range.at(drawn)};
    }
    planedAnswered["size"] = randomFireRange.first;
    GameManager* manager = GameManager::instance();
    // weatherTime is still 0, so the forecast's first step counts until a weather change brings
    // another.
    planedAnswered["spread"] = SpreadSpeedBaseOnWeather(manager ? manager->Weather().get() : nullptr, weatherTime);
    // Comes last, since the search needs the drawn range and placing the call needs CELL_OFFSET
    // and callId.
    FindPositions();
}

engine::Event<>& BigFireEvent::SpawnFire() {
    static engine::Event<> signal;
    return signal;
}

void BigFireEvent::InvokeSpawnFire() {
    // With no listener the request is dropped, not kept for an event built later.
    if (SpawnFire().SubscriberCount() > 0) SpawnFire().Invoke();
}

std::string BigFireEvent::SpreadSpeedBaseOnWeather(const WeatherForecast* forecast, int32_t time) {
    if (!forecast || time < 0) return "spread_none";
    const auto at = [time](const std::vector<float>& series) {
        // A step beyond the end of a series reads as 0, so missing wind data gives "spread_none".
        return static_cast<std::size_t>(time) < series.size() ? series[static_cast<std::size_t>(time)] : 0.0f;
    };
    const float rain = at(forecast->precipitation), wind = at(forecast->windSpeed);
    // Rain 0 with wind 7 gives "spread_quick", rain 2 with wind 7 "spread_slow". Both limits let 5
    // itself pass: rain 5 with wind 5 is still "spread_slow".
    if (rain > 5) return "spread_none";
    if (wind < 5) return "spread_none";
    if (rain == 0) return "spread_quick";
    return "spread_slow";
}

void BigFireEvent::FindPositions() {
    ListenToSpawnFire();
    failed = !AreaFire::FindFireCells(randomFireRange.second, cells);
    if (failed) return;
    SetConversationLocationCluster();
}

void BigFireEvent::SetConversationLocationCluster() {
    const std::string side = AreaFire::RegisterCallPlace(cells, CELL_OFFSET, callId);
    // "north" becomes the answer "w_north". With no side, an earlier "where" answer stays as it
    // was.
    if (!side.empty()) planedAnswered["where"] = "w_" + side;
}

std::shared_ptr<ScenarioEvent> BigFireEvent::InitParams(const EventParamList& customParams) {
    bool hasCells = false;
    AreaFire::Cells given = AreaFire::CellParameters(customParams, hasCells);
    // Without "cell" parameters the park cells found by the constructor stay in use.
    if (hasCells) {
        cells = std::move(given);
        // Cells all off the map leave the call without a place: it keeps the
        // one found before, and the fire has nothing to light.
        if (cells.empty())
            Log::Warning(fmt::format("{0}: no given cell lies on the map, the fire will not burn", eventId()));
        else
            SetConversationLocationCluster();
    }
    // This form starts itself here, while the campaign form's InitParams just queues its calls.
    StartEvent();
    return shared_from_this();
}

bool BigFireEvent::CheckPrerequisites() {
    if (failed) return false;
    // An event without a call id needs no free call, as StartEvent then lights the fire directly.
    return callId.empty() || ScenarioServices::Calls().CanSpawnCall(callId);
}

void BigFireEvent::StartEvent() {
    // The constructor could not subscribe, so this is normally where listening begins. It also
    // takes the signal back if another event has cleared it since.
    if (!spawnFire_.Connected()) ListenToSpawnFire();
    std::weak_ptr<ScenarioEvent> self = weak_from_this();
    weatherTime_ = LevelDataHelper::WeatherTimeChanged.Subscribe([self](int32_t time) {
        if (auto event = std::static_pointer_cast<BigFireEvent>(self.lock())) event->UpdateWeatherTime(time);
    });
    if (!answerCalls || callId.empty()) {
        LightAtOnce();
        return;
    }
    // Subscribed before the call is queued, so its end cannot be missed.
    callEnded_ = ScenarioServices::Calls().CallEnded().Subscribe(Lighter());
    const BigFireEventConfig& section = Section();
    EnqueueEvent(std::make_shared<StartCallEventAction>(callId, planedAnswered, "1",
                                                        ActionDelay(section.delayBeforeCallStarts), false,
                                                        section.useCallScheduling));
}

void BigFireEvent::UpdateWeatherTime(int32_t time) {
    weatherTime = time;
    GameManager* manager = GameManager::instance();
    planedAnswered["spread"] = SpreadSpeedBaseOnWeather(manager ? manager->Weather().get() : nullptr, weatherTime);
}

// ---- the campaign form

CampaignBigFireEvent::CampaignBigFireEvent(const std::string& eventId, const EventParamList& presetAnswers)
    : AreaFireEvent(eventId, kCallId, IncidentLists::OwnScenesOnly) {
    CELL_OFFSET = Section().CELL_OFFSET;
    answers = presetAnswers;
    FindPositions();
}

engine::Event<>& CampaignBigFireEvent::SpawnFire() {
    static engine::Event<> signal;
    return signal;
}

void CampaignBigFireEvent::InvokeSpawnFire() {
    if (SpawnFire().SubscriberCount() > 0) SpawnFire().Invoke();
}

void CampaignBigFireEvent::FindPositions() {
    ListenToSpawnFire();
    // Range 1 is fixed here: the campaign's call has no size to choose.
    failed = !AreaFire::FindFireCells(1, cells);
    if (failed) return;
    AreaFire::RegisterCallPlace(cells, CELL_OFFSET, kCallId);
}

bool CampaignBigFireEvent::CheckPrerequisites() {
    return !failed && ScenarioServices::Calls().CanSpawnCall(kCallId);
}

void CampaignBigFireEvent::AssignEnqueueSpawnFireToEvents() {
    ListenToSpawnFire();
    // Assigning replaces the earlier subscription, so running this again for another call does not
    // pile up handlers.
    pickUpDeadline_ = ScenarioServices::Calls().CallPickUpDeadline().Subscribe(Lighter());
    callEnded_ = ScenarioServices::Calls().CallEnded().Subscribe(Lighter());
}

std::shared_ptr<ScenarioEvent> CampaignBigFireEvent::InitParams(const EventParamList& customParams) {
    bool hasCells = false;
    // Replaces the constructor's cells in any case: parameters without a "cell" entry leave the
    // list empty.
    cells = AreaFire::CellParameters(customParams, hasCells);
    if (!cells.empty())
        AreaFire::RegisterCallPlace(cells, CELL_OFFSET, kCallId);
    else
        Log::Warning("No cells to start big fire! BigFire event will not happen!");
    std::weak_ptr<ScenarioEvent> self = weak_from_this();
    for (const auto& param : customParams) {
        if (!param || param->name != "call") continue;
        // Several "call" parameters queue several calls. The triggers are hooked up from the
        // action's callback rather than now, so a call that ends earlier does not light this fire.
        EnqueueEvent(std::make_shared<StartCallEventAction>(
            param->value, std::nullopt, "1", ActionDelay(), false, true, nullptr, [self] {
                if (auto event = std::static_pointer_cast<CampaignBigFireEvent>(self.lock()))
                    event->AssignEnqueueSpawnFireToEvents();
            }));
    }
    return shared_from_this();
}

void CampaignBigFireEvent::StartEvent() {
    if (!answerCalls) {
        LightAtOnce();
        return;
    }
    // Here the triggers are hooked up before the call is queued, not from a callback as in
    // InitParams.
    AssignEnqueueSpawnFireToEvents();
    EnqueueEvent(std::make_shared<StartCallEventAction>(kCallId, std::nullopt, "1",
                                                        ActionDelay(Section().delayBeforeCallStarts), false, false));
}
