/*
 * Requests a stop on stop sources when the application quits and, if asked, after a delay. Every
 * AppCancellationTokenSource subscribes a copy of its source to the quit list; copies share one
 * stop state, so a request through the copy reaches the tokens of the original. Delayed requests
 * go to a single worker thread that sleeps until the earliest deadline. Quit handlers and delayed
 * requests both run with no lock held here, so a callback may subscribe or schedule again without
 * deadlock.
 */
#include "foundation/AppCancellationTokenSource.h"

#include <condition_variable>
#include <mutex>
#include <queue>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct QuitHandlers {
    std::mutex mutex;
    std::vector<std::function<void()>> handlers;
};

// Built on first use, so a subscription made during static initialisation elsewhere still finds a
// constructed list.
QuitHandlers& Quit() {
    static QuitHandlers handlers;
    return handlers;
}

// One thread serves every delayed cancellation of the process.
class DelayedCancellations {
public:
    static DelayedCancellations& Get() {
        static DelayedCancellations timer;
        return timer;
    }

    void Add(std::chrono::steady_clock::time_point at, std::stop_source source) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Started by the first Add, under the lock, so two callers at once cannot start two
            // threads. The new thread waits for the mutex and then finds the entry already queued.
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
            due_.push(Entry{at, std::move(source)});
        }
        // Needed even when the worker is already sleeping: if it waits for an entry due in 10 s
        // and one due in 1 s arrives, it must wake and shorten its wait.
        wake_.notify_one();
    }

    // Entries still waiting are dropped without a stop request. The join is required because
    // destroying a joinable std::thread terminates the program.
    ~DelayedCancellations() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

private:
    struct Entry {
        std::chrono::steady_clock::time_point at;
        std::stop_source source;
        // Used by std::greater, which turns the queue round so that the earliest time is on top.
        bool operator>(const Entry& o) const { return at > o.at; }
    };

    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        // Every wake-up goes back to this test and reads the queue afresh, which covers spurious
        // wake-ups, an earlier new entry and shutdown alike.
        while (!stopping_) {
            if (due_.empty()) {
                wake_.wait(lock);
                continue;
            }
            auto next = due_.top().at;
            if (std::chrono::steady_clock::now() < next) {
                wake_.wait_until(lock, next);
                continue;
            }
            // Copied out before the pop, which destroys the entry.
            std::stop_source source = due_.top().source;
            due_.pop();
            lock.unlock();
            source.request_stop();  // stop callbacks run here, outside the lock
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> due_;
    std::thread thread_;
    bool stopping_ = false;
};

}  // namespace

void ApplicationQuit::Subscribe(std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(Quit().mutex);
    Quit().handlers.push_back(std::move(handler));
}

void ApplicationQuit::Notify() {
    // Swapping the list out under the lock lets handlers run without it. Each handler runs once: a
    // second Notify calls only those subscribed since the first.
    std::vector<std::function<void()>> run;
    {
        std::lock_guard<std::mutex> lock(Quit().mutex);
        run.swap(Quit().handlers);
    }
    for (auto& handler : run) handler();
}

std::size_t ApplicationQuit::SubscriberCount() {
    std::lock_guard<std::mutex> lock(Quit().mutex);
    return Quit().handlers.size();
}

void CancellationTokenSourceExtensions::MarkAsAppCancellationsToken(std::stop_source cancellationTokenSource) {
    ApplicationQuit::Subscribe([source = std::move(cancellationTokenSource)]() mutable { source.request_stop(); });
}

AppCancellationTokenSource::AppCancellationTokenSource() {
    CancellationTokenSourceExtensions::MarkAsAppCancellationsToken(source_);
}

AppCancellationTokenSource::AppCancellationTokenSource(std::int32_t millisecondsDelay)
    : AppCancellationTokenSource(std::chrono::milliseconds(millisecondsDelay)) {}

AppCancellationTokenSource::AppCancellationTokenSource(std::chrono::milliseconds delay)
    : AppCancellationTokenSource() {
    CancelAfter(delay);
}

void AppCancellationTokenSource::CancelAfter(std::chrono::milliseconds delay) {
    // A negative delay means no timed stop, so a source built with -1 ms still follows application
    // quit. A delay of 0 is due at once, but is carried out on the worker thread.
    if (delay.count() < 0) return;
    DelayedCancellations::Get().Add(std::chrono::steady_clock::now() + delay, source_);
}
