/*
 * Settles the outcome of fire-and-forget tasks. WrapErrors handles a completed task at once, gives
 * a running one to a frame routine when an active runner exists, and otherwise attaches a
 * completion callback. These three paths end in HandleCompleted, which logs a failure and passes
 * it to the reporter.
 */
#include "foundation/updates/TaskExtensions.h"

#include <mutex>
#include <stdexcept>

#include "engine/log/Log.h"
#include "foundation/LogException.h"
#include "foundation/updates/RoutineRunner.h"

namespace {

std::mutex reporterMutex;
std::function<void(std::exception_ptr)> reporter;

void ReportUnhandled(std::exception_ptr error) {
    std::function<void(std::exception_ptr)> report;
    {
        std::lock_guard<std::mutex> lock(reporterMutex);
        // Copied under the lock and called outside it, so a reporter may itself install another
        // one without deadlocking.
        report = reporter;
    }
    if (report) return report(error);
    LogException(error);
}

void HandleCompleted(const AsyncTask<>& task) {
    if (task.IsCanceled()) {
        engine::Log::Info("WrapErrors3");
        return;
    }
    if (!task.IsFaulted()) return;
    std::exception_ptr first = task.FirstError();
    try {
        std::rethrow_exception(first);
    } catch (const TaskCanceledException&) {
        // A task that failed with a cancellation exception counts as cancelled and is not
        // reported.
        engine::Log::Info("WrapErrors3");
        return;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    } catch (...) {
        engine::Log::Error("unknown exception in a fire-and-forget task");
    }
    ReportUnhandled(first);
}

// Takes the task by value, because the coroutine outlives the call and needs its own reference to
// the state.
engine::Routine WatchTask(AsyncTask<> task) {
    while (!task.IsCompleted()) co_yield nullptr;
    HandleCompleted(task);
}

}  // namespace

void TaskExtensions::SetUnhandledFailureReporter(std::function<void(std::exception_ptr)> newReporter) {
    std::lock_guard<std::mutex> lock(reporterMutex);
    reporter = std::move(newReporter);
}

void TaskExtensions::WrapErrors(AsyncTask<> task) {
    if (!task.IsValid()) {
        std::exception_ptr missing = std::make_exception_ptr(std::invalid_argument("WrapErrors of a missing task"));
        engine::Log::Error("WrapErrors of a missing task");
        ReportUnhandled(missing);
        return;
    }
    if (task.IsCompleted()) return HandleCompleted(task);
    RoutineRunner* runner = RoutineRunner::instance();
    if (runner && runner->gameObject() && runner->gameObject()->activeInHierarchy()) {
        // Its first step may already see the task completed and end.
        runner->StartRoutine(WatchTask(task));
        return;
    }
    // If the task completes after the check above, OnCompleted runs the handler at once, so no
    // outcome is lost.
    task.OnCompleted([task] { HandleCompleted(task); });
}
