#pragma once
// Slippy-map tile numbering: columns eastward from longitude -180, rows
// southward from the projection's northern edge. The numbers are not checked
// against the 2^z x 2^z grid.
#include <cstdint>

#include "foundation/GeoTile.h"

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
