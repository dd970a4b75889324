/*
 * Builds events out of lists and fills their queues in the constructors. For a story module, the
 * entries of one duty are first picked by EntriesOfDuty and then handed to the calls or the
 * incidents event; a duty without entries gets no event at all. The generator of "any" calls needs
 * no module and works from the call count and limit in the level data.
 */
#include "story/events/ConstructedDutyEvents.h"
#include "story/events/EventCells.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "foundation/random/ListShuffle.h"
#include "foundation/updates/UtilsGameTime.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/EventParams.h"
#include "model/story/StoryModule.h"
#include "story/actions/CallActions.h"
#include "story/actions/SpawnSingleIncidentEventAction.h"
#include "story/services/ScenarioServices.h"

using engine::Log;

ConstructedDutyEventCalls::ConstructedDutyEventCalls(const std::vector<DutyEventEntry>& entries)
    : ScenarioEvent({}, {}) {
    callsCount = static_cast<int32_t>(entries.size());
    for (const DutyEventEntry& entry : entries) {
        // A start time waits that long after the previous call ended; none
        // lets the call window choose the moment.
        const bool timed = entry.timeToStart != 0;
        ActionDelay delay = timed ? ActionDelay(Utils::WaitByGameplayTime(entry.timeToStart)) : ActionDelay();
        EnqueueEvent(std::make_shared<StartCallEventAction>(entry.id, std::nullopt, "1", std::move(delay), true, !timed));
    }
}

ConstructedDutyEventIncidents::ConstructedDutyEventIncidents(const std::vector<DutyEventEntry>& entries)
    : ScenarioEvent({}, {}) {
    // The share of the duty given to entries without a start time of their own. Three entries in a
    // duty of 400 get 100 each; the extra 1 leaves a share over and keeps an empty list from
    // dividing by zero.
    const float spacing = TimeController::DutyTime() / static_cast<float>(entries.size() + 1);
    for (const DutyEventEntry& entry : entries) {
        const float wait = entry.timeToStart != 0 ? entry.timeToStart : spacing;
        EnqueueEvent(std::make_shared<SpawnSingleIncidentEventAction>(
            entry.id, GetIncidentPosition(entry.parameters), ActionDelay(Utils::WaitByGameplayTime(wait)), false));
    }
}


std::optional<engine::Vector3> ConstructedDutyEventIncidents::GetIncidentPosition(
    const std::shared_ptr<EventParams>& parameters) {
    if (!parameters || !parameters->data) return std::nullopt;
    // Tells a list that names no cell, which is normal and returns none silently, from one whose
    // cells are all unusable, which is logged as an error.
    bool anyCell = false;
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (const auto& param : *parameters->data) {
        if (!param || param->name != "cell") continue;
        anyCell = true;
        // Both coordinates have to convert; a cell with only one good coordinate is dropped.
        std::optional<int32_t> x = EventCells::CellCoordinate(param->x), y = EventCells::CellCoordinate(param->y);
        if (x && y) cells.emplace_back(*x, *y);
    }
    if (!anyCell) return std::nullopt;
    IStoryIncidents& incidents = ScenarioServices::Incidents();
    std::vector<std::pair<int32_t, int32_t>> inside = incidents.FireCellsInMapRange(cells);
    if (inside.empty()) {
        Log::Error("Failed to set incident position: no cell of the list lies inside the map");
        return std::nullopt;
    }
    return incidents.FireCellCenter(inside.front().first, inside.front().second);
}

// Without level data the queue stays empty and GetCallCount reports 0.
AnyCallGenerator::AnyCallGenerator() : ScenarioEvent({}, {}) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) {
        Log::Error("Level data is null, any call will not be added");
        return;
    }
    // Tops the duty up to the limit: with 5 calls counted and a limit of 8, i runs over 5, 6 and 7
    // and three calls are queued. At or above the limit none are. The count is read once, so the
    // calls queued here cannot move the start of the loop.
    const int32_t count = game->GetCallCount();
    for (int32_t i = count; i < game->anyCallLimit; ++i) {
        ++startedAnyCalls;
        EnqueueEvent(std::make_shared<StartCallEventAction>("any", std::nullopt, "1", ActionDelay(0.0f), true, true));
    }
}

namespace {
// The relative day is 0 on the duty the module started on: a module started on duty 4 looks for
// day 2 on duty 6. Null entries and entries without DutyDays are left out, and a missing list
// gives an empty result.
std::vector<DutyEventEntry> EntriesOfDuty(const StoryModule::List<DutyObjectSpecification>& list, int32_t relative,
                                          bool withParameters) {
    std::vector<DutyEventEntry> entries;
    if (!list) return entries;
    for (const auto& entry : *list)
        if (entry && entry->DutyDays && entry->DutyDays->Contains(relative))
            entries.push_back({entry->id, entry->timeToStart, withParameters ? entry->parameters : nullptr});
    return entries;
}
}  // namespace

// Returns null when the duty has no calls, so the result has to be checked before use.
std::shared_ptr<ScenarioEvent> CreateStoryModuleCallsEvent(const StoryModule& module, int32_t dutyNumber) {
    std::vector<DutyEventEntry> entries =
        EntriesOfDuty(module.callSpecification, dutyNumber - module.startedOnDutyNumber, false);
    if (entries.empty()) return nullptr;
    if (entries.size() > 1) {
        // The first listed call keeps its place; the others come in random order.
        std::vector<std::size_t> order(entries.size());
        // Indices are shuffled rather than entries, so that the first listed call can still be
        // found afterwards by its index 0.
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        ListShuffle::Shuffle(order);
        // Swaps index 0 back to the front: 2, 0, 1 becomes 0, 2, 1. The search cannot miss, as
        // each index is in the list once.
        std::iter_swap(order.begin(), std::find(order.begin(), order.end(), std::size_t{0}));
        std::vector<DutyEventEntry> shuffled;
        for (std::size_t i : order) shuffled.push_back(entries[i]);
        entries = std::move(shuffled);
    }
    return std::make_shared<ConstructedDutyEventCalls>(entries);
}

// Incidents keep the order of the list, unlike calls, and carry their parameters along because the
// position is read from the "cell" entries. Null again means nothing for this duty.
std::shared_ptr<ScenarioEvent> CreateStoryModuleIncidentsEvent(const StoryModule& module, int32_t dutyNumber) {
    std::vector<DutyEventEntry> entries =
        EntriesOfDuty(module.incidentSpecification, dutyNumber - module.startedOnDutyNumber, true);
    if (entries.empty()) return nullptr;
    return std::make_shared<ConstructedDutyEventIncidents>(entries);
}
