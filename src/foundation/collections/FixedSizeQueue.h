#pragma once
// The last few items of a stream, newest first, in a fixed number of slots;
// tells whether the items alternate between two values (a unit sent back and
// forth). A slot holding no object is empty; for value types no slot is.
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/collections/Nullable.h"

template <class T>
class FixedSizeQueue {
public:
    explicit FixedSizeQueue(int size) : array(MakeSlots(size)) {}
    FixedSizeQueue(int size, T firstItem) : array(MakeSlots(size)) { array[0] = std::move(firstItem); }

    int Size() const { return static_cast<int>(array.size()); }
    const T& First() const { return array[0]; }
    const T& operator[](int slot) const { return array.at(static_cast<std::size_t>(slot)); }

    T FirstOrDefault(const std::function<bool(const T&)>& predicate) const {
        for (const T& item : array) {
            if (IsNull(item)) continue;
            if (predicate(item)) return item;
        }
        return T{};
    }

    void Enqueue(T item) {
        for (std::size_t i = array.size() - 1; i >= 1; --i) {
            if (!IsNull(array[i - 1])) array[i] = array[i - 1];
        }
        array[0] = std::move(item);
    }

    void Clear() {
        for (T& slot : array) slot = T{};
    }

    bool IsLooped() const {
        if (array.size() < 3) return false;
        for (std::size_t i = 2; i < array.size(); i += 2)
            if (IsNull(array[i]) || !(array[i] == array[0])) return false;
        for (std::size_t i = 1; i < array.size(); i += 2)
            if (IsNull(array[i]) || !(array[i] == array[1])) return false;
        return true;
    }

private:
    static std::vector<T> MakeSlots(int size) {
        if (size == 0) throw std::runtime_error("Can't create 0-size FixedSizeQueue");
        if (size < 0) throw std::length_error("Arithmetic operation resulted in an overflow.");
        return std::vector<T>(static_cast<std::size_t>(size));
    }

    std::vector<T> array;
};
