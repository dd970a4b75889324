#pragma once
// In-place list shuffles: one shared generator for the main thread, a fresh
// generator per call for worker threads.
#include <cstddef>
#include <random>
#include <utility>
#include <vector>

namespace ListShuffle {

std::mt19937_64& SharedRng();
std::mt19937_64 FreshRng();

// Swaps a uniformly drawn element of the first n into place n - 1, for n
// counting down: one draw per element beyond the first.
// The generator is a standard engine, or anything with NextDouble() giving [0, 1).
template <class Rng>
double NextDouble(Rng& rng) {
    if constexpr (requires { rng.NextDouble(); }) {
        return rng.NextDouble();
    } else {
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        return unit(rng);
    }
}

template <class T, class Rng>
void ShuffleWithRng(std::vector<T>& list, Rng& rng) {
    std::size_t n = list.size();
    while (n > 1) {
        auto k = static_cast<std::size_t>(NextDouble(rng) * static_cast<double>(n));
        if (k >= n) k = n - 1;  // guards the (theoretical) draw of 1.0
        using std::swap;
        swap(list[k], list[n - 1]);
        --n;
    }
}

template <class T>
void Shuffle(std::vector<T>& list) {
    ShuffleWithRng(list, SharedRng());
}

template <class T>
void ShuffleThreadsafe(std::vector<T>& list) {
    auto rng = FreshRng();
    ShuffleWithRng(list, rng);
}

}  // namespace ListShuffle
