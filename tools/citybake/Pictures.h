#pragma once
// The map pictures of a packaged city, one per tile and style, drawn from the
// same shapes as its tiles. The look style is a flat map of our own: land,
// green areas, woods, water, buildings and roads by class. The data style
// carries what the game reads from a picture: water is pure red (the fire
// grid's water test wants red above 0.6 with green and blue below 0.4), green
// areas green, buildings and roads blue, other land black.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/citybake/Geometry.h"

namespace citybake {

// The side of a tile picture in pixels.
constexpr int kPictureSize = 256;

enum class PictureStyle { Look, Data };

struct MapLayers {
    struct Road {
        std::vector<Vec2> points;
        int16_t roadClass = 0;
    };
    std::vector<Polygon> green, woods, buildings;
    MultiPolygon water;
    std::vector<Road> roads;
};

// The tile's picture as PNG bytes (north up). The same layers give the same
// bytes.
std::string DrawTilePicture(const MapLayers& layers, const Box& tileBox, PictureStyle style);

}  // namespace citybake
