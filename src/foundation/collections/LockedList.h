#pragma once
// A list whose every operation runs under its own lock, for hand-over between
// worker threads and the main thread. Only copies and single elements leave it.
#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

template <class T>
class LockedList {
public:
    void Add(T item) {
        std::lock_guard lock(mutex_);
        list.push_back(std::move(item));
    }

    void Remove(const T& item) {
        std::lock_guard lock(mutex_);
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }

    int Count() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(list.size());
    }

    std::vector<T> ToList() const {
        std::lock_guard lock(mutex_);
        return list;
    }

    // The predicate runs under the lock; it may call this list again.
    T GetFirst(const std::function<bool(const T&)>& predicate) const {
        std::lock_guard lock(mutex_);
        for (const T& item : list)
            if (predicate(item)) return item;
        return T{};
    }

private:
    mutable std::recursive_mutex mutex_;
    std::vector<T> list;
};
