#pragma once
// A first-in first-out queue whose every operation runs under its own lock.
#include <deque>
#include <mutex>
#include <stdexcept>

template <class T>
class LockedQueue {
public:
    void Enqueue(T item) {
        std::lock_guard lock(mutex_);
        queue.push_back(std::move(item));
    }

    // Fails with std::logic_error on an empty queue, which stays usable.
    T Dequeue() {
        std::lock_guard lock(mutex_);
        if (queue.empty()) throw std::logic_error("Queue empty.");
        T item = std::move(queue.front());
        queue.pop_front();
        return item;
    }

    int Count() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(queue.size());
    }

private:
    mutable std::recursive_mutex mutex_;
    std::deque<T> queue;
};
