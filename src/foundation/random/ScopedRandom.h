#pragma once
// Sources of their own for draws that must not move the game's shared random
// stream (what the game offers before the player asks for it).
#include <memory>

#include "foundation/random/RandomSource.h"

namespace GameRandom {

// A seeded source apart from the shared one.
std::unique_ptr<IRandomSource> Seeded(unsigned seed);

// Makes a source the shared one for its lifetime, then puts back whatever was
// installed before.
class ScopedSource {
public:
    explicit ScopedSource(IRandomSource& source);
    ~ScopedSource();
    ScopedSource(const ScopedSource&) = delete;
    ScopedSource& operator=(const ScopedSource&) = delete;

private:
    IRandomSource* previous_;
};

}  // namespace GameRandom
