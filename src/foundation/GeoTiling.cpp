/*
 * Converts between latitude and longitude, tile numbers and projected metres. tileForLatLon works
 * out column and row, then tileForXY derives the tile's start position from them. The projection
 * arithmetic is in float, so positions become coarser relative to a tile as the zoom rises.
 */
#include "foundation/GeoTiling.h"

#include <cmath>

#include "foundation/MercatorProjection.h"

std::int64_t GeoTiling::lat2tile(float lat, int z) const {
    // Latitude 0 gives b = log(1 + 0) = 0, hence half of n: at zoom 1, n is 2 and the row is 1.
    float phi = lat * MercatorProjection::PI / 180.0f;
    float b = std::log(1.0f / std::cos(phi) + std::tan(phi));
    float n = std::pow(2.0f, static_cast<float>(z));
    return static_cast<std::int64_t>(std::floor(n * ((1.0f - b / MercatorProjection::PI) * 0.5f)));
}

float GeoTiling::startX(std::int64_t tx, int z) const {
    // Column 0 gives -ORIGIN_SHIFT, which tileForXY turns into longitude -180.
    return MercatorProjection::resolution(z) * static_cast<float>(tx) - MercatorProjection::ORIGIN_SHIFT;
}

float GeoTiling::startY(std::int64_t ty, int z) const {
    return MercatorProjection::resolution(z) * static_cast<float>(ty) - MercatorProjection::ORIGIN_SHIFT;
}

float GeoTiling::startLon(std::int64_t tx, int z) const { return MercatorProjection::metersToLon(startX(tx, z)); }

float GeoTiling::startLat(std::int64_t ty, int z) const { return MercatorProjection::metersToLat(startY(ty, z)); }

GeoTile GeoTiling::tileForXY(std::int64_t x, std::int64_t y, int zoomLevel) const {
    float mx = startX(x, zoomLevel);
    float my = startY(y, zoomLevel);
    float lon = mx / MercatorProjection::ORIGIN_SHIFT * 180.0f;
    return GeoTile(x, y, mx, my, lon, startLat(y, zoomLevel), zoomLevel);
}

GeoTile GeoTiling::tileForLatLon(float lat, float lon, int zoomLevel) const {
    std::int64_t ty = lat2tile(lat, zoomLevel);
    // Zoom 0 has a single column.
    float n = zoomLevel >= 1 ? static_cast<float>(std::int64_t{1} << zoomLevel) : 0.0f;
    // Longitude 0 at zoom 1 gives 180 / 360 * 2 = column 1. At zoom 0, n is 0, so even longitude
    // 180 gives column 0.
    auto tx = static_cast<std::int64_t>(std::floor((lon + 180.0f) / 360.0f * n));
    return tileForXY(tx, ty, zoomLevel);
}
