#include "foundation/updates/AppCancellationTokenSource.h"

#include <condition_variable>
#include <mutex>
#include <queue>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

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

void CancellationTokenSourceExtensions::MarkAsAppCancellationsToken(std::stop_source cancellationTokenSource) {
    engine::Engine::onApplicationQuit
        .Subscribe([source = std::move(cancellationTokenSource)]() mutable { source.request_stop(); })
        .Release();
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
