/*
 * Turns latitude and longitude into world points by three routes: a terrain lift on top of another
 * mapper, a projected offset from a zero point, and a linear fit of a degree box.
 */
#include "foundation/geo/PosMappers.h"

#include <algorithm>

engine::Vector3 ElevationMapper::toSceneSpace(float lat, float lon, float altMeters) const {
    engine::Vector3 v = baseMapper->toSceneSpace(lat, lon, altMeters);
    // World z grows north while grid rows run south, hence the minus. Clamping gives points
    // outside the grid the height of its border.
    auto h = static_cast<float>(
        ele->GetElevationByFraction(std::clamp(v.x / dimX, 0.0f, 1.0f), std::clamp(-v.z / dimY, 0.0f, 1.0f)));
    return {v.x, v.y + h, v.z};
}

Wgs84CoordinateMapper::Wgs84CoordinateMapper(float zeroLat, float zeroLon, int zoom)
    : zeroLat(zeroLat), zeroLon(zeroLon), zoom(zoom) {
    x0 = projection.projLatToMeters(zeroLat);
    y0 = projection.projLonToMeters(zeroLon);
}

engine::Vector3 Wgs84CoordinateMapper::toSceneSpace(float lat, float lon, float altMeters) const {
    float r = MercatorProjection::resolution(zoom);
    return {(projection.projLonToMeters(lon) - y0) / r, altMeters / r, (projection.projLatToMeters(lat) - x0) / r};
}

GeoPosMapper::GeoPosMapper(float minLat, float maxLat, float minLon, float maxLon)
    : minLat(minLat), maxLat(maxLat), minLon(minLon), maxLon(maxLon) {
    float latSpan = maxLat - minLat, lonSpan = maxLon - minLon;
    // One divisor serves both axes, which keeps the box's proportions: spans of 2 and 4 degrees
    // become 5 and 10 units.
    maxDiff = latSpan > lonSpan ? latSpan : lonSpan;
}

engine::Vector3 GeoPosMapper::toSceneSpace(float lat, float lon, float altMeters) const {
    return {(lat - minLat) * 10.0f / maxDiff, altMeters, (maxLon - lon) * 10.0f / maxDiff};
}
