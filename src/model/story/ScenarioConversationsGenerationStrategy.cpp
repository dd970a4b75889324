/*
 * Hands out call ids from a queue that is built on first use, split into calls not yet invoked and
 * calls already invoked, and shuffled within each group. Taking an id only moves idx forward; ids
 * leave the queue through RemoveCallId, which also reorders what is left. allCalls is the source
 * for building the queue and keeps ids that were removed from it. Whatever changes the order
 * resets idx, because an old position means nothing in a new order.
 */
#include "model/story/ScenarioConversationsGenerationStrategy.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_set>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/random/ListShuffle.h"

CR_REGISTER(ScenarioConversationsGenerationStrategy_AllCallsOnce);

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// FNV-1a over the ids: the same in every build and run, unlike std::hash.
std::mt19937_64 SeededRng(int32_t seed, const std::vector<std::string>& ids) {
    std::uint64_t h = 14695981039346656037ull;
    for (const auto& id : ids) {
        for (unsigned char c : id) h = (h ^ c) * 1099511628211ull;
        // The extra step marks the end of an id, so that "ab","c" and "a","bc" feed different
        // bytes into the hash.
        h = (h ^ 0xffu) * 1099511628211ull;
    }
    // seed_seq works on 32-bit values, so the 64-bit hash goes in as two halves.
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(h),
                      static_cast<std::uint32_t>(h >> 32)};
    return std::mt19937_64(seq);
}
}  // namespace

void ScenarioConversationsGenerationStrategy_AllCallsOnce::Describe(
    engine::ClassBuilder<ScenarioConversationsGenerationStrategy_AllCallsOnce>& c) {
    using S = ScenarioConversationsGenerationStrategy_AllCallsOnce;
    c.field("allCalls", &S::allCalls);
    c.field("queue", &S::queue);
    c.field("tempRemovedIds", &S::tempRemovedIds);
    c.field("removeCallsFromStoryModule", &S::removeCallsFromStoryModule);
    c.field("idx", &S::idx);
    // Stored beside the queue so that a restored object carries on its walk instead of building a
    // new queue.
    c.field("isInitialized", &S::isInitialized);
}

// Only the known ids are kept here; the queue stays empty until the first GetNextCallId or
// TryToInitializeCallQueue.
ScenarioConversationsGenerationStrategy_AllCallsOnce::ScenarioConversationsGenerationStrategy_AllCallsOnce(
    std::vector<std::string> all)
    : allCalls(std::move(all)) {}

void ScenarioConversationsGenerationStrategy_AllCallsOnce::InitializeQueue() {
    engine::Log::Info("Initialized calls queue");
    idx = 0;
    queue.clear();
    // Ids excluded by the story module are left out of the queue but remain in allCalls.
    for (const auto& id : allCalls)
        if (!Contains(removeCallsFromStoryModule, id)) queue.push_back(id);
    OrderCalls();
    isInitialized = true;
}

void ScenarioConversationsGenerationStrategy_AllCallsOnce::TryToInitializeCallQueue() {
    if (!isInitialized) InitializeQueue();
}

std::optional<std::string> ScenarioConversationsGenerationStrategy_AllCallsOnce::GetNextCallId() {
    TryToInitializeCallQueue();
    if (queue.empty()) return std::nullopt;
    // A stored index past the end (the queue shrank) starts the walk again.
    const std::size_t i = idx >= 0 && static_cast<std::size_t>(idx) < queue.size() ? static_cast<std::size_t>(idx) : 0;
    // The id stays in the queue. With three ids the walk gives 0, 1, 2 and leaves idx at 3, which
    // the next call treats as 0.
    idx = static_cast<int32_t>(i + 1);
    return queue[i];
}

// An id already in allCalls is ignored even if it has been removed from the queue; AddCalls would
// queue it again. Before the first build the queue entry is temporary, but allCalls carries the id
// into the built queue.
void ScenarioConversationsGenerationStrategy_AllCallsOnce::AddCall(const std::string& id) {
    if (Contains(allCalls, id)) return;
    allCalls.push_back(id);
    queue.push_back(id);
}

void ScenarioConversationsGenerationStrategy_AllCallsOnce::AddCalls(const std::vector<std::string>& ids) {
    for (const auto& id : ids) {
        if (!Contains(allCalls, id)) allCalls.push_back(id);
        if (!Contains(queue, id)) queue.push_back(id);
    }
}

// An unknown id changes nothing, not even the order. Otherwise the remaining calls are shuffled
// again and the walk restarts; allCalls still holds the id.
void ScenarioConversationsGenerationStrategy_AllCallsOnce::RemoveCallId(const std::string& id) {
    auto it = std::find(queue.begin(), queue.end(), id);
    if (it == queue.end()) return;
    queue.erase(it);
    OrderCalls();
    engine::Log::Info("Removed call id " + id);
    engine::Log::Info("Call left in queue: " + std::to_string(queue.size()));
}

void ScenarioConversationsGenerationStrategy_AllCallsOnce::OrderCalls() {
    std::unordered_set<std::string> played;
    for (const auto& entry : Config::instance().playerConfig.invokedCallsCount) played.insert(entry.callId);
    // The partition must be stable: the seeded shuffle repeats only if both groups reach it in the
    // same order each time.
    const auto firstPlayed = std::stable_partition(queue.begin(), queue.end(),
                                                   [&](const std::string& id) { return !played.count(id); });
    std::vector<std::string> fresh(queue.begin(), firstPlayed);
    std::vector<std::string> again(firstPlayed, queue.end());
    // A new order every time, in every run (not the shared, fixed-seed one);
    // with a configured seed, the order is a function of the seed and the
    // queue (so a continued game orders as the uninterrupted one would).
    const int32_t seed = DevSection<IncidentsConfig>().seed;
    // Seed 0 means none is configured. The hash reads the queue here, after the partition and
    // before its contents are replaced below. One generator serves both shuffles, so their order
    // matters too.
    auto rng = seed != 0 ? SeededRng(seed, queue) : ListShuffle::FreshRng();
    ListShuffle::ShuffleWithRng(fresh, rng);
    ListShuffle::ShuffleWithRng(again, rng);
    queue = std::move(fresh);
    queue.insert(queue.end(), again.begin(), again.end());
    idx = 0;
}

// The ids go to the end without a reorder, so idx stays valid and they come up after the calls
// still ahead in this round.
void ScenarioConversationsGenerationStrategy_AllCallsOnce::AddNotUsedCallsFromLastDuty() {
    for (const auto& id : tempRemovedIds) {
        queue.push_back(id);
        engine::Log::Info("Added call id " + id);
    }
    tempRemovedIds.clear();
}
