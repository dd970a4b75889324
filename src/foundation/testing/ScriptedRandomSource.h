#pragma once
// A random source for tests: every draw is taken from a script, so a test
// decides exactly what the game logic "rolls". Install it for a scope with
// ScopedSharedRandom.
#include <deque>
#include <string>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/random/RandomSource.h"

class ScriptedRandomSource : public IRandomSource {
public:
    ScriptedRandomSource() = default;
    ScriptedRandomSource(std::initializer_list<float> values) : values_(values) {}

    // Results of Value(); also the fallback of both Range forms (mapped into the range).
    ScriptedRandomSource& PushValues(std::initializer_list<float> values) {
        values_.insert(values_.end(), values);
        return *this;
    }
    // Results of Range(int, int), returned as scripted (each must lie in the range asked).
    ScriptedRandomSource& PushInts(std::initializer_list<int> ints) {
        ints_.insert(ints_.end(), ints);
        return *this;
    }
    // Results of Range(float, float), returned as scripted.
    ScriptedRandomSource& PushFloats(std::initializer_list<float> floats) {
        floats_.insert(floats_.end(), floats);
        return *this;
    }

    float Value() override {
        ++draws_;
        return Take(values_, "Value");
    }

    int Range(int minInclusive, int maxExclusive) override {
        ++draws_;
        intRanges_.emplace_back(minInclusive, maxExclusive);
        if (!ints_.empty()) {
            int v = ints_.front();
            ints_.pop_front();
            // The real source never leaves the range; neither may a script.
            if (maxExclusive > minInclusive && (v < minInclusive || v >= maxExclusive))
                throw std::logic_error("scripted integer " + std::to_string(v) + " outside [" +
                                       std::to_string(minInclusive) + ", " + std::to_string(maxExclusive) + ")");
            return v;
        }
        float v = Take(values_, "Range(int)");
        if (maxExclusive <= minInclusive) return minInclusive;
        int r = minInclusive + static_cast<int>(v * static_cast<float>(maxExclusive - minInclusive));
        return r >= maxExclusive ? maxExclusive - 1 : r;
    }

    float Range(float minInclusive, float maxInclusive) override {
        ++draws_;
        if (!floats_.empty()) {
            float v = floats_.front();
            floats_.pop_front();
            return v;
        }
        return minInclusive + (maxInclusive - minInclusive) * Take(values_, "Range(float)");
    }

    int DrawCount() const { return draws_; }
    // The (min, max) of every Range(int, int) call, in order.
    const std::vector<std::pair<int, int>>& IntRanges() const { return intRanges_; }
    bool Exhausted() const { return values_.empty() && ints_.empty() && floats_.empty(); }

private:
    static float Take(std::deque<float>& queue, const char* what) {
        // An unscripted draw is a fault of the code under test (or of the
        // test's script): fail loudly instead of inventing a number.
        if (queue.empty()) throw std::logic_error(std::string("unscripted random draw: ") + what);
        float v = queue.front();
        queue.pop_front();
        return v;
    }

    std::deque<float> values_;
    std::deque<int> ints_;
    std::deque<float> floats_;
    std::vector<std::pair<int, int>> intRanges_;
    int draws_ = 0;
};

// Makes a source the shared one for the lifetime of this object.
class ScopedSharedRandom {
public:
    explicit ScopedSharedRandom(IRandomSource& source) { GameRandom::SetShared(&source); }
    ~ScopedSharedRandom() { GameRandom::SetShared(nullptr); }
    ScopedSharedRandom(const ScopedSharedRandom&) = delete;
    ScopedSharedRandom& operator=(const ScopedSharedRandom&) = delete;
};
