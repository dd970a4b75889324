#pragma once
// Joins asynchronous tasks to the frame loop.
#include <exception>
#include <functional>
#include <stdexcept>

#include "engine/core/Routine.h"
#include "foundation/updates/AsyncTask.h"

namespace TaskExtensions {

// A routine that waits a frame at a time until the task has completed (a task
// already completed costs no frame). A failed task's failure object (an
// AggregateException) is raised from the step that finds it; a cancelled task
// ends the routine like a successful one.
template <class T>
engine::Routine AsIEnumerator(AsyncTask<T> task) {
    if (!task.IsValid()) throw std::invalid_argument("AsIEnumerator of a missing task");
    while (!task.IsCompleted()) co_yield nullptr;
    if (task.IsFaulted()) std::rethrow_exception(task.Exception());
}

// Where failures of fire-and-forget tasks end up after WrapErrors has logged
// them; by default the engine log's exception entry.
void SetUnhandledFailureReporter(std::function<void(std::exception_ptr)> reporter);

// Fire and forget: returns at once; when the task completes, a cancellation is
// noted ("WrapErrors3", information) and any other failure is logged at error
// level and handed to the unhandled-failure reporter. A completed task is
// handled within the call; a running one is watched by a routine on the
// RoutineRunner (on the main thread), or without a runner on the thread that
// completes it.
void WrapErrors(AsyncTask<> task);

template <class T>
void WrapErrors(AsyncTask<T> task) {
    // Only the completion matters, not the value.
    if (!task.IsValid()) return WrapErrors(AsyncTask<>());
    AsyncTaskSource<> done;
    AsyncTask<> watched = done.Task();
    task.OnCompleted([task, done]() mutable {
        if (task.IsCanceled()) done.SetCanceled();
        else if (task.IsFaulted()) done.SetException(task.FirstError());
        else done.SetResult();
    });
    WrapErrors(watched);
}

}  // namespace TaskExtensions
