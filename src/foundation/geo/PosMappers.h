#pragma once
// The decorating and special-purpose position mappers.
#include <memory>

#include "foundation/geo/Elevation.h"
#include "foundation/geo/IPosMapper.h"
#include "foundation/geo/MercatorProjection.h"

// Adds a fixed world offset to another mapper's result.
class ShiftMapper : public IPosMapper {
public:
    ShiftMapper(std::shared_ptr<const IPosMapper> baseMapper, engine::Vector3 shift)
        : baseMapper(std::move(baseMapper)), shift(shift) {}
    engine::Vector3 toSceneSpace(float lat, float lon, float altMeters) const override {
        return baseMapper->toSceneSpace(lat, lon, altMeters) + shift;
    }
    engine::Vector2 ToWorldSpace(engine::Vector3) const override { throw NotImplementedException(); }

    std::shared_ptr<const IPosMapper> baseMapper;
    engine::Vector3 shift;
};

// Scales another mapper's result axis by axis (building heights stretched like the ground).
class ScaleMapper : public IPosMapper {
public:
    ScaleMapper(engine::Vector3 scale, std::shared_ptr<const IPosMapper> baseMapper)
        : baseMapper(std::move(baseMapper)), scale(scale) {}
    engine::Vector3 toSceneSpace(float lat, float lon, float altMeters) const override {
        return engine::Vector3::Scale(baseMapper->toSceneSpace(lat, lon, altMeters), scale);
    }
    engine::Vector2 ToWorldSpace(engine::Vector3 p) const override {
        return baseMapper->ToWorldSpace({p.x / scale.x, p.y / scale.y, p.z / scale.z});
    }

    std::shared_ptr<const IPosMapper> baseMapper;
    engine::Vector3 scale;
};

// Lifts another mapper's result by the terrain height under it.
class ElevationMapper : public IPosMapper {
public:
    ElevationMapper(float dimX, float dimY, std::shared_ptr<const IPosMapper> baseMapper,
                    std::shared_ptr<const Elevation> ele)
        : baseMapper(std::move(baseMapper)), dimX(dimX), dimY(dimY), ele(std::move(ele)) {}
    engine::Vector3 toSceneSpace(float lat, float lon, float altMeters) const override;
    engine::Vector2 ToWorldSpace(engine::Vector3) const override { throw NotImplementedException(); }

    std::shared_ptr<const IPosMapper> baseMapper;
    float dimX;
    float dimY;
    std::shared_ptr<const Elevation> ele;
};

// Degrees to world units, one tile of the zoom per unit. (The field names
// are swapped relative to the axes: x0 holds the northing, y0 the easting.)
class Wgs84CoordinateMapper : public IPosMapper {
public:
    Wgs84CoordinateMapper(float zeroLat, float zeroLon, int zoom);
    engine::Vector3 toSceneSpace(float lat, float lon, float altMeters) const override;
    engine::Vector2 ToWorldSpace(engine::Vector3) const override { throw NotImplementedException(); }

    MercatorProjection projection;
    float zeroLat;
    float zeroLon;
    int zoom;
    float x0;
    float y0;
};

// Fits a latitude/longitude box into 10 world units along its larger side.
class GeoPosMapper : public IPosMapper {
public:
    GeoPosMapper(float minLat, float maxLat, float minLon, float maxLon);
    engine::Vector3 toSceneSpace(float lat, float lon, float altMeters) const override;
    engine::Vector2 ToWorldSpace(engine::Vector3) const override { throw NotImplementedException(); }

    float minLat;
    float maxLat;
    float minLon;
    float maxLon;
    float maxDiff;
};
