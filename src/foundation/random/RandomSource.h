#pragma once
// The one shared uniform random source of the game logic (main thread only).
// Script ranges and chances, weighted sets and uniform picks all draw from it,
// so tests can replace it with a scripted source.

class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // A float in [0, 1], both ends included.
    virtual float Value() = 0;
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // A float in [minInclusive, maxInclusive].
    virtual float Range(float minInclusive, float maxInclusive) = 0;
};

namespace GameRandom {

IRandomSource& Shared();
// Installs a source (not owned); nullptr restores the default engine source.
void SetShared(IRandomSource* source);

// Reseeds the default engine source, for repeatable runs.
void SeedDefault(unsigned seed);

}  // namespace GameRandom
