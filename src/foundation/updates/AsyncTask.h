#pragma once
// Asynchronous work that completes once: successfully with a value, failed with
// its gathered errors, or cancelled. Producers complete it through an
// AsyncTaskSource, usually from a worker thread; consumers on the main thread
// poll it (see TaskExtensions) or add a completion callback.
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The failure object of a failed task: every error it gathered, in order.
class AggregateException : public std::exception {
public:
    explicit AggregateException(std::vector<std::exception_ptr> errors);
    const char* what() const noexcept override { return message_.c_str(); }
    const std::vector<std::exception_ptr>& InnerExceptions() const { return errors_; }

private:
    std::vector<std::exception_ptr> errors_;
    std::string message_;
};

// Raised when waiting for a task ends in its cancellation.
class TaskCanceledException : public std::runtime_error {
public:
    TaskCanceledException() : std::runtime_error("A task was canceled.") {}
};

enum class TaskStatus { Running, RanToCompletion, Faulted, Canceled };

namespace detail {

struct TaskStateBase {
    mutable std::mutex mutex;
    TaskStatus status = TaskStatus::Running;
    std::vector<std::exception_ptr> errors;
    std::vector<std::function<void()>> continuations;

    // Moves the state out of Running once; the continuations run outside the
    // lock, on the completing thread.
    template <class Fill>
    bool Complete(TaskStatus to, Fill&& fill) {
        std::vector<std::function<void()>> run;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (status != TaskStatus::Running) return false;
            fill();
            status = to;
            run.swap(continuations);
        }
        for (auto& c : run) c();
        return true;
    }
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};

template <>
struct TaskState<void> : TaskStateBase {};

}  // namespace detail

template <class T = void>
class AsyncTask {
public:
    AsyncTask() = default;
    bool IsValid() const { return state_ != nullptr; }

    TaskStatus Status() const {
        std::lock_guard<std::mutex> lock(state_->mutex);
        return state_->status;
    }
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

    // The failure object of a faulted task (an AggregateException), else null.
    std::exception_ptr Exception() const {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (state_->status != TaskStatus::Faulted) return nullptr;
        return std::make_exception_ptr(AggregateException(state_->errors));
    }
    // The first gathered error, as waiting for the task would raise it.
    std::exception_ptr FirstError() const {
        std::lock_guard<std::mutex> lock(state_->mutex);
        return state_->errors.empty() ? nullptr : state_->errors.front();
    }

    // The value of a completed task; raises the first error of a failed one and
    // TaskCanceledException for a cancelled one. Must not be called while running.
    template <class U = T>
    std::enable_if_t<!std::is_void_v<U>, const U&> Result() const {
        RaiseIfNotSucceeded();
        return *state_->value;
    }

    // Runs at once when the task has already completed, else on the completing thread.
    void OnCompleted(std::function<void()> continuation) const {
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            if (state_->status == TaskStatus::Running) {
                state_->continuations.push_back(std::move(continuation));
                return;
            }
        }
        continuation();
    }

private:
    template <class>
    friend class AsyncTaskSource;
    explicit AsyncTask(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    void RaiseIfNotSucceeded() const {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (state_->status == TaskStatus::Faulted) std::rethrow_exception(state_->errors.front());
        if (state_->status == TaskStatus::Canceled) throw TaskCanceledException();
        if (state_->status == TaskStatus::Running) throw std::logic_error("task still running");
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

// The producer's side. Each Set* returns false when the task had already completed.
template <class T = void>
class AsyncTaskSource {
public:
    AsyncTaskSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

    AsyncTask<T> Task() const { return AsyncTask<T>(state_); }

    template <class U = T, class V>
    std::enable_if_t<!std::is_void_v<U>, bool> SetResult(V&& value) {
        return state_->Complete(TaskStatus::RanToCompletion,
                                [&] { state_->value.emplace(std::forward<V>(value)); });
    }
    template <class U = T>
    std::enable_if_t<std::is_void_v<U>, bool> SetResult() {
        return state_->Complete(TaskStatus::RanToCompletion, [] {});
    }
    bool SetException(std::exception_ptr error) {
        return SetExceptions({std::move(error)});
    }
    bool SetExceptions(std::vector<std::exception_ptr> errors) {
        return state_->Complete(TaskStatus::Faulted, [&] { state_->errors = std::move(errors); });
    }
    bool SetCanceled() {
        return state_->Complete(TaskStatus::Canceled, [] {});
    }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};
