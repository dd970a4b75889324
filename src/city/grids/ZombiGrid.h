#pragma once
// A grid cell that marks an infected spot: its particle effect (when the
// cell's look has one) plays while the spot is marked, and the cell keeps the
// values of its 3 x 3 neighbourhood like the shaded cells.
#include <array>
#include <optional>

#include "foundation/maths/GridCell.h"

class ZombiGrid : public GridCell {
public:
    // What the look's particle effect does: play or stand still.
    struct ParticleEffect {
        bool playing = false;
    };

    void MarkZombi();
    void UnMarkZombi();

    std::optional<ParticleEffect> particleSystemZombi;
    GridCellSprite searchingSprite, defaultSprite;
    std::array<int, 9> neghbersAndMe{};
    std::array<float, 9> currentValues{}, targetValues{}, change{};
};
