#include "foundation/random/ListShuffle.h"

namespace ListShuffle {

std::mt19937_64& SharedRng() {
    static std::mt19937_64 rng;  // default seed, created once per process
    return rng;
}

std::mt19937_64 FreshRng() {
    std::random_device device;
    std::seed_seq seeds{device(), device(), device(), device()};
    return std::mt19937_64(seeds);
}

}  // namespace ListShuffle
