#pragma once
// A mission objective of a story module, as the game state keeps it. The
// objective's scripts, progress and decisions belong to the story subsystem;
// here are its stored record and the duty counts derived from it.
#include <cstdint>
#include <string>

#include "engine/reflect/ReflectFwd.h"

enum class ObjectiveCompletionState : int32_t {
    UNKNOWN = 0,
    IN_PROGRESS = 1,
    COMPLETED = 2,
    FAILED = 3,
    WILL_FINISH_WITH_SUCCESS = 4,
};
void Describe(engine::EnumBuilder<ObjectiveCompletionState>& e);

class GenericObjective {
public:
    static void Describe(engine::ClassBuilder<GenericObjective>& c);
    virtual ~GenericObjective() = default;

    // An objective without a deadline carries this duty count.
    static constexpr int32_t kNoDeadline = 999999;

    // `dutiesToComplete` as a number; a missing or malformed value counts as
    // no deadline, so the objective is never decided by running out of duties.
    int32_t DutiesToComplete() const;
    int32_t DutiesSinceStart() const;  // against the game's current duty
    int32_t DutyLeftToComplete() const { return DutiesToComplete() - DutiesSinceStart(); }

    ObjectiveCompletionState GetCompletionState() const { return completionState; }
    void SetCompletionState(ObjectiveCompletionState s) { completionState = s; }

    // Read from the story-module file.
    std::string properties;
    std::string id;
    int32_t priority = 0;  // obsolete: nothing depends on it
    std::string dutiesToComplete;
    std::string actionOnComplete;
    std::string actionOnFail;
    bool isHidden = false;
    bool showAfterComplete = false;
    std::string progressCheckFunction;
    std::string goalDefinition;
    std::string goalModifier;
    bool possibleToFailEarly = false;
    bool possibleToFinishEarly = false;
    bool lessThanGoalToComplete = false;
    bool hasProgressBar = true;
    int32_t startDutyNumber = 0;

    // Run-time state, saved with the game.
    ObjectiveCompletionState completionState = ObjectiveCompletionState::UNKNOWN;
    int32_t startedOnDutyNumber = 0;
    float currentValue = 0;
    float targetValue = 0;
    std::string progressCheck;
    std::string goal;
    bool seen = false;
};
