/*
 * Steps a seeded generator whose state stays between 1 and 2147483646.
 */
#include "foundation/random/PseudoRandom.h"

namespace {
constexpr std::int64_t kModulus = 2147483647;
constexpr std::int64_t kMultiplier = 16807;
}  // namespace

PseudoRandom::PseudoRandom(std::int64_t seed) {
    std::int64_t r = seed % kModulus;  // C++ remainder takes the sign of the seed
    // A state of 0 would repeat forever, so seed 0 becomes 2147483646; likewise -5 becomes
    // 2147483641.
    _seed = r > 0 ? r : r + 2147483646;
}

std::int64_t PseudoRandom::next() {
    _seed = (_seed * kMultiplier) % kModulus;
    return _seed;
}

float PseudoRandom::nextFloat() {
    next();
    return static_cast<float>(_seed - 1) * (1.0f / 2147483648.0f);
}

FloatStream PseudoRandom::asFloatStream() {
    return [this] { return nextFloat(); };
}
