/*
 * Steps coroutines and decides when their waits are over. StepHandle drives a routine from the
 * outside in: it first advances the nested routine or tests the wait stored in the promise, and
 * resumes the body only once that has ended. The test runner keeps a list of unfinished routines
 * and steps them in start order.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/Time.h"
#include "engine/core/detail/Guard.h"

namespace engine {

// The end time is fixed here, at construction. A wait of 0 seconds is over at its first test, so
// the routine goes on in the same step.
WaitForSeconds::WaitForSeconds(float seconds) : end_(Time::timeAsDouble() + seconds) {}
bool WaitForSeconds::KeepWaiting() { return Time::timeAsDouble() < end_; }

WaitForSecondsRealtime::WaitForSecondsRealtime(float seconds)
    : end_(Time::realtimeSinceStartupAsDouble() + seconds) {}
bool WaitForSecondsRealtime::KeepWaiting() { return Time::realtimeSinceStartupAsDouble() < end_; }

bool WaitForWorker::KeepWaiting() {
    if (!done_) return false;
    // The first test always waits, even if the worker has already finished, so the routine never
    // goes on in the step that yielded.
    if (!asked_) {
        asked_ = true;
        return true;
    }
    if (done_->load()) return false;
    if (!Time::IsFixedStep()) return true;
    while (!done_->load()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    return false;
}

bool Routine::Step() { return h_ && StepHandle(h_); }

bool Routine::StepHandle(handle_type h) {
    promise_type& p = h.promise();
    if (h.done()) return false;
    for (;;) {
        if (p.nested) {
            bool running = false;
            try {
                running = StepHandle(p.nested);
            } catch (...) {
                // Kept rather than thrown here: the resume below raises it inside the outer body,
                // at its co_yield.
                p.resumeFailure = std::current_exception();
            }
            if (running) return true;
            // Reached when the nested routine ended or threw. The field is cleared as its frame is
            // freed, so the promise's destructor can't free it again.
            std::exchange(p.nested, {}).destroy();
        } else if (p.wait) {
            bool keep = false;
            try {
                keep = p.wait->KeepWaiting();
            } catch (...) {
                p.resumeFailure = std::current_exception();
            }
            if (keep) return true;
            p.wait.reset();
        }
        h.resume();
        if (h.done()) {
            // The body has ended by now, so the exception goes to whoever stepped this routine:
            // the outer StepHandle, or the caller of Step.
            if (p.failure) std::rethrow_exception(std::exchange(p.failure, nullptr));
            return false;
        }
        // A nested routine starts, and a wait is tested, within this step.
        if (!p.nested && !p.wait) return true;
    }
}

void RoutineRunnerForTests::Start(Routine routine) {
    bool running = false;
    detail::Guarded("routine", [&] { running = routine.Step(); });
    if (running) routines_.push_back(std::move(routine));
}

void RoutineRunnerForTests::Step() {
    // Index loop: a routine may start others through this runner.
    std::size_t n = routines_.size();
    // Routines started during this pass lie beyond n; they already had their first step in Start.
    for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
        bool running = false;
        Routine& r = routines_[i];
        detail::Guarded("routine", [&] { running = r.Step(); });
        // Indexed afresh because a Start inside the step can grow the vector and leave r dangling.
        // The slot is emptied, not erased, so the indices hold until the loop ends.
        if (!running) routines_[i] = Routine{};
    }
    std::erase_if(routines_, [](const Routine& r) { return r.Done(); });
}

int RoutineRunnerForTests::RunToEnd(int maxSteps) {
    int steps = 0;
    while (!routines_.empty() && steps < maxSteps) {
        Step();
        ++steps;
    }
    return steps;
}

std::size_t RoutineRunnerForTests::RunningCount() const { return routines_.size(); }

}  // namespace engine
