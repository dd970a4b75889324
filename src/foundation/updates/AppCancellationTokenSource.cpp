#include "foundation/updates/AppCancellationTokenSource.h"

#include <condition_variable>
#include <mutex>
#include <queue>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace {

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
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
            due_.push(Entry{at, std::move(source)});
        }
        wake_.notify_one();
    }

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
        bool operator>(const Entry& o) const { return at > o.at; }
    };

    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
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

namespace {

// The sources the quit still has to stop, each with its subscription. A
// source stopped before the quit (its owner cancelled it, as a portrait does
// when it goes) is dropped at the next mark: every portrait the game ever
// showed would otherwise stay subscribed until the quit.
struct QuitWatch {
    std::stop_source source;
    engine::Subscription subscription;
};

std::vector<QuitWatch>& Watched() {
    static std::vector<QuitWatch> watched;
    return watched;
}

}  // namespace

void CancellationTokenSourceExtensions::MarkAsAppCancellationsToken(std::stop_source cancellationTokenSource) {
    std::vector<QuitWatch>& watched = Watched();
    std::erase_if(watched, [](const QuitWatch& w) { return w.source.stop_requested() || !w.subscription.Connected(); });
    engine::Subscription subscription =
        engine::Engine::onApplicationQuit.Subscribe([source = cancellationTokenSource]() mutable { source.request_stop(); });
    watched.push_back(QuitWatch{std::move(cancellationTokenSource), std::move(subscription)});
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
    if (delay.count() < 0) return;
    DelayedCancellations::Get().Add(std::chrono::steady_clock::now() + delay, source_);
}
