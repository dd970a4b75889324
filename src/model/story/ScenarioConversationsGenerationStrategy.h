#pragma once
// Where a duty's random calls take their ids from. The game's own queue plays
// every known call once, calls the player has never had first; it lives in the
// game state and is saved with it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"

class ScenarioConversationsGenerationStrategy {
public:
    virtual ~ScenarioConversationsGenerationStrategy() = default;
    // The next call id; none when there is nothing to play.
    virtual std::optional<std::string> GetNextCallId() = 0;
};

class ScenarioConversationsGenerationStrategy_AllCallsOnce : public ScenarioConversationsGenerationStrategy {
public:
    static void Describe(engine::ClassBuilder<ScenarioConversationsGenerationStrategy_AllCallsOnce>& c);

    ScenarioConversationsGenerationStrategy_AllCallsOnce() = default;
    explicit ScenarioConversationsGenerationStrategy_AllCallsOnce(std::vector<std::string> allCalls);

    // Builds the queue on first use; walks it round and round.
    std::optional<std::string> GetNextCallId() override;
    int32_t CallLeft() const { return static_cast<int32_t>(queue.size()); }
    // An id the queue does not know joins the known calls and the queue.
    void AddCall(const std::string& id);
    // Each id joins the known calls and the queue where it is missing from each.
    void AddCalls(const std::vector<std::string>& ids);
    void RemoveCallId(const std::string& id);
    // Calls the player never had first, each group shuffled anew; restarts the walk.
    void OrderCalls();
    void TryToInitializeCallQueue();
    // Ids taken out for a start that never happened go back into the queue.
    void AddNotUsedCallsFromLastDuty();
    void Reset() { idx = 0; }

    std::vector<std::string> allCalls;
    std::vector<std::string> queue;
    std::vector<std::string> tempRemovedIds;
    std::vector<std::string> removeCallsFromStoryModule;
    int32_t idx = 0;
    bool isInitialized = false;

private:
    void InitializeQueue();
};
