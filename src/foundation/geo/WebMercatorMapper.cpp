/*
 * Maps Mercator metres to world units and back with a single linear factor, quadSize / res,
 * measured from (x0, y0). Points and boxes share it, so their results line up.
 */
#include "foundation/geo/WebMercatorMapper.h"

WebMercatorMapper::WebMercatorMapper(float zeroY, float zeroX, int zoom, float quadSize)
    : x0(zeroX), y0(zeroY), zoom(zoom), res(MercatorProjection::resolution(zoom)), quadSize(quadSize) {}

// Height uses the same factor as the ground: at zoom 14, where res is about 2446, a quadSize of 10
// turns 244.6 metres into 1 unit.
engine::Vector3 WebMercatorMapper::toSceneSpace(float y, float x, float altMeters) const {
    return {quadSize * (x - x0) / res, quadSize * altMeters / res, quadSize * (y - y0) / res};
}

engine::Vector2 WebMercatorMapper::toSceneSpace(engine::Vector2 p) const {
    return {quadSize * (p.x - x0) / res, quadSize * (p.y - y0) / res};
}

// The northing is read back from z; p.y, the height, is dropped.
engine::Vector2 WebMercatorMapper::ToWorldSpace(engine::Vector3 p) const {
    return {p.x * res / quadSize + x0, p.z * res / quadSize + y0};
}

engine::Vector2 WebMercatorMapper::ToWorldSpace(engine::Vector2 p) const {
    return {p.x * res / quadSize + x0, p.y * res / quadSize + y0};
}

Bbox WebMercatorMapper::WorldBboxToSceneBbox(const Bbox& worldBbox) const {
    Bbox b;
    b.xMin = (worldBbox.xMin - x0) * quadSize / res;
    b.xMax = (worldBbox.xMax - x0) * quadSize / res;
    b.yMin = (worldBbox.yMin - y0) * quadSize / res;
    b.yMax = (worldBbox.yMax - y0) * quadSize / res;
    return b;
}
