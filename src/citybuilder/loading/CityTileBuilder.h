#pragma once
// Makes the flat square object that shows one map tile picture, under a
// parent, and hands it a CityTileMaterial that finds its picture. Chained
// setters, then one Build.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/geo/GeoTile.h"
#include "mapdata/web/TileStyle.h"

class CameraBase;
class CityTileMaterial;
class MapBundle;
class MapDownloader;

namespace engine {
class Transform;
}

namespace terrabind::builder {

class CityTileBuilder {
public:
    // Height of a child tile above its parent, and of a root tile in its
    // parent's frame.
    static constexpr float LAYERS_DISTANCE = 0.001f;
    static constexpr float BASE_POSITION = 0.05f;

    CityTileBuilder(engine::Transform* parent, int64_t tx, int64_t ty, float ix, float iy,
                    std::shared_ptr<::MapDownloader> mapDownloader);

    CityTileBuilder& SetZoom(int value);
    CityTileBuilder& SetTileStyle(TileStyle value);
    CityTileBuilder& SetSkipCache(bool skipCacheValue, bool skipBuiltinValue);
    CityTileBuilder& SetQuadSize(float value);
    CityTileBuilder& SetCameraListener(CameraBase* camera);
    CityTileBuilder& SetMapBundle(std::shared_ptr<MapBundle> bundle);
    CityTileBuilder& SetWorkshopMaps(std::shared_ptr<std::vector<std::string>> folders);
    CityTileBuilder& AsChildTile(float childScale);

    CityTileMaterial* Build();

    int64_t tx() const { return tx_; }
    int64_t ty() const { return ty_; }
    int zoom() const { return zoom_; }
    TileStyle tileStyle() const { return tileStyle_; }
    float quadSize() const { return quadSize_; }
    float scale() const { return scale_; }
    engine::Transform* parent() const { return parent_; }
    bool skipCache() const { return skipCache_; }
    bool skipBuiltin() const { return skipBuiltin_; }

    GeoTile geoTile;
    bool IsChildTile = false;
    int MapWidth = 0, MapHeight = 0, Division = 0;
    float Ix = 0, Iy = 0;
    std::shared_ptr<::MapDownloader> mapDownloader;
    CameraBase* mapCamera = nullptr;
    std::shared_ptr<::MapBundle> mapBundle;
    std::shared_ptr<std::vector<std::string>> workshopMaps;

private:
    engine::Transform* parent_;
    int64_t tx_, ty_;
    int zoom_;
    TileStyle tileStyle_ = TileStyle::Quorvane;
    float quadSize_;
    float scale_ = 1;
    bool skipCache_, skipBuiltin_;
};

}  // namespace terrabind::builder
