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
#include "tools/citybake/Report.h"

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

// The tile's picture as PNG bytes (north up), a palette picture. The same
// layers give the same bytes. The tile may be of any zoom: roads keep their
// zoom-14 widths in metres. Throws std::runtime_error when it cannot be drawn.
std::string DrawTilePicture(const MapLayers& layers, const Box& tileBox, PictureStyle style);

// A picture of one colour, as PNG bytes.
std::string PlainPicture(uint8_t r, uint8_t g, uint8_t b);

// The colour the game shows on a quad without a picture.
constexpr uint8_t kUnloadedColour[3] = {40, 60, 96};

// DrawTilePicture, or, when it cannot be drawn, the unloaded colour (a map
// quad never stays a hole) with a warning in the report.
std::string TilePictureOrPlain(const MapLayers& layers, const Box& tileBox, PictureStyle style,
                               const std::string& name, Report& report);

}  // namespace citybake
