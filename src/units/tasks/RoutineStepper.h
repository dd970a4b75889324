#pragma once
// A task routine stepped by hand, one step per call: an order steps its move
// this way to pass the move's values on while checking its own conditions
// between steps, and runs side routines (path updates, police detection,
// following) in step with its own.
#include <optional>

#include "foundation/collections/IenumerableExtensions.h"
#include "units/tasks/Task.h"

class RoutineStepper {
public:
    RoutineStepper() = default;
    explicit RoutineStepper(TaskRoutine routine) : gen_(IenumerableExtensions::Flatten(std::move(routine))) {}

    // Advances one step; false when the routine has run out (or none runs).
    // The produced value is left in out.
    bool Step(TaskValue& out) {
        out = nullptr;
        if (!gen_ || finished_) return false;
        if (!it_)
            it_ = gen_->begin();
        else
            ++*it_;
        if (*it_ == gen_->end()) {
            finished_ = true;
            return false;
        }
        out = **it_;
        return true;
    }
    bool Step() {
        TaskValue ignored;
        return Step(ignored);
    }
    bool Running() const { return gen_.has_value() && !finished_; }
    void Stop() {
        it_.reset();
        gen_.reset();
        finished_ = false;
    }

private:
    std::optional<Generator<TaskValue>> gen_;
    std::optional<Generator<TaskValue>::iterator> it_;
    bool finished_ = false;
};
