#pragma once
// A last-in-first-out pool of reusable plain objects.
#include <functional>
#include <utility>
#include <vector>

template <class T>
class SimplePool {
public:
    explicit SimplePool(std::function<void(T&)> clearDelegate = nullptr)
        : clearDelegate(std::move(clearDelegate)) {}

    // A spare object, or a new one when there is none.
    T GetObject() {
        if (objects.empty()) return T();
        T spare = std::move(objects.back());
        objects.pop_back();
        return spare;
    }

    // Clears the object (when a clearing action was given) and keeps it as a spare.
    void ReturnObject(T object) {
        if (clearDelegate) clearDelegate(object);
        objects.push_back(std::move(object));
    }

    std::size_t SpareCount() const { return objects.size(); }

private:
    std::vector<T> objects;
    std::function<void(T&)> clearDelegate;
};
