/*
 * Supplies random numbers through one replaceable shared source, falling back to a default engine
 * when none is installed. Installed sources are borrowed, so they must outlive their use.
 */
#include "foundation/random/RandomSource.h"
#include "foundation/random/ScopedRandom.h"

#include <cstdint>
#include <random>

namespace {

class EngineRandomSource final : public IRandomSource {
public:
    EngineRandomSource() : rng_(std::random_device{}()) {}

    float Value() override {
        // 2^24 + 1 equally likely steps so that 0 and 1 are both reachable
        // and every result is exact in a float.
        constexpr std::uint32_t kSteps = 1u << 24;
        std::uniform_int_distribution<std::uint32_t> dist(0, kSteps);
        return static_cast<float>(dist(rng_)) / static_cast<float>(kSteps);
    }

    int Range(int minInclusive, int maxExclusive) override {
        // An empty or reversed range gives the lower bound without using a draw.
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
        return dist(rng_);
    }

    float Range(float minInclusive, float maxInclusive) override {
        // Both ends can be reached because Value can return exactly 0 and 1.
        return minInclusive + (maxInclusive - minInclusive) * Value();
    }

    void Seed(unsigned seed) { rng_.seed(seed); }

private:
    std::mt19937 rng_;
};

EngineRandomSource& DefaultSource() {
    // Created on first use and seeded from the random device until SeedDefault is called.
    static EngineRandomSource source;
    return source;
}

IRandomSource* g_shared = nullptr;

}  // namespace

namespace GameRandom {

IRandomSource& Shared() { return g_shared ? *g_shared : DefaultSource(); }

void SetShared(IRandomSource* source) { g_shared = source; }

// Reseeds the default engine even while another source is installed.
void SeedDefault(unsigned seed) { DefaultSource().Seed(seed); }

std::unique_ptr<IRandomSource> Seeded(unsigned seed) {
    auto source = std::make_unique<EngineRandomSource>();
    source->Seed(seed);
    return source;
}

ScopedSource::ScopedSource(IRandomSource& source) : previous_(g_shared) { g_shared = &source; }

// Restores what was installed before, so nested scopes must end in reverse order.
ScopedSource::~ScopedSource() { g_shared = previous_; }

}  // namespace GameRandom
