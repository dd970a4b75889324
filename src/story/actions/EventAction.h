#pragma once
// One step of a scenario event: the event's queue waits the action's delay,
// calls Execute, and, when WaitForFinish is set, waits for the one routine
// Execute started on the shared routine runner.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Routine.h"

// How many calls an event or an action will start.
class ICallSource {
public:
    virtual ~ICallSource() = default;
    virtual int32_t GetCallCount() const = 0;
};

// What the queue waits for before Execute: nothing (one frame), a routine
// (until it has ended), or a number of seconds of game time.
class ActionDelay {
public:
    ActionDelay() = default;
    ActionDelay(float gameSeconds) : seconds_(gameSeconds) {}  // NOLINT: a plain number is a game-time delay
    ActionDelay(engine::Routine routine) : routine_(std::make_shared<engine::Routine>(std::move(routine))) {}  // NOLINT

    bool IsNone() const { return !seconds_ && !routine_; }
    std::optional<float> Seconds() const { return seconds_; }
    // The wait itself; a routine delay is given out once.
    engine::Routine Wait();

private:
    std::optional<float> seconds_;
    std::shared_ptr<engine::Routine> routine_;
};

class ScenarioEvent;

class IEventAction : public ICallSource, public std::enable_shared_from_this<IEventAction> {
public:
    // The event whose queue is executing the action, set only during Execute:
    // a routine the action starts keeps a copy, so the event lives while it runs.
    std::shared_ptr<ScenarioEvent> heldEvent;
    // The routine Execute started; empty when it started none.
    engine::RoutineHandle ActionRoutine;
    ActionDelay DelayBeforeExecution;

    virtual bool WaitForFinish() const { return waitForFinish_; }
    virtual void Execute() = 0;
    // Removes every handler the action put on a static event.
    virtual void UnhookStaticEvent() {}
    int32_t GetCallCount() const override { return 0; }

protected:
    bool waitForFinish_ = false;
};

// New base popularity from the current one and the amount.
using ModifierFunction = std::function<float(float current, float amount)>;
