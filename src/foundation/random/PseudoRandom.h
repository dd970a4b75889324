#pragma once
// Seeded multiplicative congruential generator (16807, modulus 2^31 - 1), for
// layouts that must come out the same for the same seed.
#include <cstdint>
#include <functional>

// An endless stream of floats in [0, 1]; each call is one draw.
using FloatStream = std::function<float()>;

class PseudoRandom {
public:
    explicit PseudoRandom(std::int64_t seed);

    std::int64_t next();
    float nextFloat();
    // Draws from this generator (which must outlive the stream), interleaving
    // with direct calls.
    FloatStream asFloatStream();

    std::int64_t State() const { return _seed; }

private:
    std::int64_t _seed;
};
