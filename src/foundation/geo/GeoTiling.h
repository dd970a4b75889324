#pragma once
// Slippy-map tile numbering: columns eastward from longitude -180, rows
// southward from the projection's northern edge. The numbers are not checked
// against the 2^z x 2^z grid, but the inputs are: a latitude beyond the
// projection's edge (about 85.05 degrees) or a longitude beyond 180 counts as
// the edge (infinities too), NaN as 0, and the zoom as at most 30.
#include <cstdint>

#include "foundation/geo/GeoTile.h"

class GeoTiling {
public:
    std::int64_t lat2tile(float lat, int z) const;
    float startX(std::int64_t tx, int z) const;
    float startY(std::int64_t ty, int z) const;
    float startLon(std::int64_t tx, int z) const;
    float startLat(std::int64_t ty, int z) const;
    GeoTile tileForLatLon(float lat, float lon, int zoomLevel) const;
    GeoTile tileForXY(std::int64_t x, std::int64_t y, int zoomLevel) const;
};
