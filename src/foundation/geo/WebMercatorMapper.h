#pragma once
// The city mapper: Mercator metres to world units, one tile spanning
// `quadSize` units, anchored at the north-west corner of the top-left tile.
#include "foundation/geo/IPosMapper.h"
#include "foundation/geo/MercatorProjection.h"
#include "foundation/maths/Bbox.h"

class WebMercatorMapper : public IPosMapper {
public:
    // Note the northing first.
    WebMercatorMapper(float zeroY, float zeroX, int zoom, float quadSize);

    // (northing, easting, height in metres).
    engine::Vector3 toSceneSpace(float y, float x, float altMeters) const override;
    engine::Vector2 toSceneSpace(engine::Vector2 p) const;
    engine::Vector2 ToWorldSpace(engine::Vector3 p) const override;
    engine::Vector2 ToWorldSpace(engine::Vector2 p) const;
    // Not mirrored: a box north of the origin keeps positive y.
    Bbox WorldBboxToSceneBbox(const Bbox& worldBbox) const;

    MercatorProjection projection;
    float x0;
    float y0;
    int zoom;
    float res;
    float quadSize;
};
