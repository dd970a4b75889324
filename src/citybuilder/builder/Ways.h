#pragma once
// Flat ribbon meshes along roads, and the marking of roads that leave the
// loaded tile range.
#include <optional>
#include <string>

#include "citybuilder/builder/PreparedMesh.h"
#include "foundation/geo/GeoTile.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/OsmLine.h"

namespace Ways {

constexpr float DEFAULT_WIDTH = 0.005f;
// Texture-length units per world unit of road length.
constexpr float LENGTH_SCALING_FACTOR = 5.0f;

// A strip of quads of half width w along the line's world points; startX and
// endX place the two edges across the road (0 = -w, 1 = +w along the side
// vector); v grows by five units per world unit times vScale. Each segment
// keeps its own four vertices; at inner points they meet at the midpoints.
// None for fewer than two points.
std::optional<PreparedMesh> GenerateMesh(const OsmLine& way, const std::string& name, float w, float startX,
                                         float endX, float vScale, float uScale);

// Strictly inside: start.mx < x < end.mx and start.my < -y < end.my.
bool InsideTiles(const GeoTile& start, const GeoTile& end, float x, float y);
// The first and the last projected point are both inside.
bool InsideTiles(const GeoTile& start, const GeoTile& end, const OsmLine& way);
// Sets boundary on every road not inside; never clears it.
void MarkBoundaryHighways(const GeoTile& startTile, const GeoTile& endTile, CityData& data);

}  // namespace Ways
