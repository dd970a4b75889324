#pragma once
// Draws one element at random in proportion to a non-negative weight. A weight
// is scored once, when its element is added; a draw is one uniform number and
// a bisection over the running sums.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/random/RandomSource.h"

template <class T>
class WeightedSet {
public:
    using ScoringFunc = std::function<float(const T&)>;

    explicit WeightedSet(ScoringFunc scoringFunc) : scoringFunc(std::move(scoringFunc)) {}

    template <class Range>
    WeightedSet(const Range& items, ScoringFunc scoring) : scoringFunc(WrapProtectorFunc(std::move(scoring))) {
        AddRange(items);
    }

    static ScoringFunc WrapProtectorFunc(ScoringFunc inner) {
        return [inner = std::move(inner)](const T& e) {
            float w = inner(e);
            if (w < 0) throw std::invalid_argument("Cannot add negative number to weighted set");
            return w;
        };
    }

    int Count() const { return static_cast<int>(elements.size()); }
    std::vector<T>& Elements() { return elements; }
    const std::vector<T>& Elements() const { return elements; }
    const std::vector<float>& PartialSums() const { return partialSums; }

    // The element is kept even when scoring it fails; it then has no running sum.
    void Add(const T& e) {
        elements.push_back(e);
        float w = scoringFunc(elements.back());
        partialSums.push_back(partialSums.empty() ? w : partialSums.back() + w);
    }

    template <class Range>
    void AddRange(const Range& items) {
        for (const auto& e : items) Add(e);
    }

    T RandomElement() const {
        IRandomSource& random = GameRandom::Shared();
        float b = random.Value();
        while (b == 1.0f) b = random.Value();
        return RandomElementByBias(b);
    }

    T RandomElementByBias(float bias) const {
        if (elements.empty()) return T{};
        float total = partialSums.empty() ? 0.0f : partialSums.back();
        if (total == 0.0f) return elements[GameRandom::Shared().Range(0, Count())];
        float target = total * bias;
        // Only elements with a running sum take part, so a failed Add can
        // never make the bisection read past the sums.
        std::size_t lo = 0;
        std::size_t hi = std::min(elements.size(), partialSums.size()) - 1;
        while (lo != hi) {
            std::size_t mid = (lo + hi) / 2;
            if (target < partialSums[mid])
                hi = mid;
            else
                lo = mid + 1;
        }
        return elements[lo];
    }

private:
    std::vector<T> elements;
    std::vector<float> partialSums;
    ScoringFunc scoringFunc;
};
