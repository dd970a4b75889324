#include "foundation/geo/GeoTiling.h"

#include <algorithm>
#include <cmath>

#include "foundation/geo/MercatorProjection.h"

namespace {
// Positions come from outside data: a latitude beyond the projection's edge
// has a log of a negative number, and a huge or non-finite tile number does
// not convert to an integer. Inputs are brought into range first.
constexpr float kMaxLat = 85.0511f;
constexpr int kMaxZoom = 30;

float InRange(float v, float limit) { return std::isnan(v) ? 0.0f : std::clamp(v, -limit, limit); }
int ZoomInRange(int z) { return std::clamp(z, 0, kMaxZoom); }

std::int64_t TileIndex(float v) {
    // Within the grid of the clamped inputs, give or take the edge column.
    constexpr float kLimit = static_cast<float>(std::int64_t{1} << (kMaxZoom + 1));
    return std::isnan(v) ? 0 : static_cast<std::int64_t>(std::clamp(v, -kLimit, kLimit));
}
}  // namespace

std::int64_t GeoTiling::lat2tile(float lat, int z) const {
    float phi = InRange(lat, kMaxLat) * MercatorProjection::PI / 180.0f;
    float b = std::log(1.0f / std::cos(phi) + std::tan(phi));
    float n = std::pow(2.0f, static_cast<float>(ZoomInRange(z)));
    return TileIndex(std::floor(n * ((1.0f - b / MercatorProjection::PI) * 0.5f)));
}

float GeoTiling::startX(std::int64_t tx, int z) const {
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
    const int z = ZoomInRange(zoomLevel);
    float n = z >= 1 ? static_cast<float>(std::int64_t{1} << z) : 0.0f;
    auto tx = TileIndex(std::floor((InRange(lon, 180.0f) + 180.0f) / 360.0f * n));
    return tileForXY(tx, ty, zoomLevel);
}
