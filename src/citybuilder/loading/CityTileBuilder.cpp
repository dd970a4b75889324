/*
 * Gathers the settings of one map tile and turns them into a textured quad in the scene. The
 * constructor takes the zoom from the data loader's constant and the quad size and cache flags
 * from the developer settings, so a setter is needed only to depart from those. Build places the
 * object and then passes the builder itself to the tile's material component, so every setter has
 * to run before Build.
 */
#include "citybuilder/loading/CityTileBuilder.h"

#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "app/config/OptimizationConfig.h"
#include "citybuilder/loading/CityTileMaterial.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderComponents.h"
#include "foundation/geo/GeoTiling.h"
#include "mapdata/web/DataLoaderAsync.h"

namespace terrabind::builder {

namespace {
// One quad mesh shared by every tile.
std::shared_ptr<engine::Mesh> QuadMesh() {
    // Made on the first call and kept for the whole run. Since the renderers share it, a change
    // made to the mesh through one tile shows on all of them.
    static const std::shared_ptr<engine::Mesh> quad = [] {
        auto mesh = std::make_shared<engine::Mesh>(engine::Mesh::Quad());
        mesh->name = "Quad";
        return mesh;
    }();
    return quad;
}
}  // namespace

CityTileBuilder::CityTileBuilder(engine::Transform* parent, int64_t tx, int64_t ty, float ix, float iy,
                                 std::shared_ptr<::MapDownloader> downloader)
    : Ix(ix), Iy(iy), mapDownloader(std::move(downloader)), parent_(parent), tx_(tx), ty_(ty),
      zoom_(DataLoaderAsync::ZOOM) {
    const DevConfig& dev = DevSection<DevConfig>();
    quadSize_ = static_cast<float>(dev.cityGeometry.quadSize);
    skipCache_ = dev.webService.skipCache;
    skipBuiltin_ = dev.webService.skipBuiltin;
}

CityTileBuilder& CityTileBuilder::SetZoom(int value) {
    zoom_ = value;
    return *this;
}
CityTileBuilder& CityTileBuilder::SetTileStyle(TileStyle value) {
    tileStyle_ = value;
    return *this;
}
CityTileBuilder& CityTileBuilder::SetSkipCache(bool skipCacheValue, bool skipBuiltinValue) {
    skipCache_ = skipCacheValue;
    skipBuiltin_ = skipBuiltinValue;
    return *this;
}
CityTileBuilder& CityTileBuilder::SetQuadSize(float value) {
    quadSize_ = value;
    return *this;
}
CityTileBuilder& CityTileBuilder::SetCameraListener(CameraBase* camera) {
    mapCamera = camera;
    return *this;
}
CityTileBuilder& CityTileBuilder::SetMapBundle(std::shared_ptr<::MapBundle> bundle) {
    mapBundle = std::move(bundle);
    return *this;
}
CityTileBuilder& CityTileBuilder::SetWorkshopMaps(std::shared_ptr<std::vector<std::string>> folders) {
    workshopMaps = std::move(folders);
    return *this;
}
// childScale only enters the offset computed in Build; the local scale of a child is fixed there
// at a half.
CityTileBuilder& CityTileBuilder::AsChildTile(float childScale) {
    scale_ = childScale;
    IsChildTile = true;
    return *this;
}

CityTileMaterial* CityTileBuilder::Build() {
    geoTile = GeoTiling().tileForXY(tx_, ty_, zoom_);
    const bool named = DevSection<OptimizationConfig>().giveNameForObjectInCity;
    std::string name =
        named ? "tile-" + std::to_string(tx_) + "-" + std::to_string(ty_) + "-" + std::to_string(zoom_) : "";
    engine::GameObject* quad = engine::GameObject::Create(std::move(name)).Get();
    engine::Transform* t = quad->transform();
    t->SetParent(parent_, false);

    float height = BASE_POSITION;
    if (IsChildTile) {
        t->SetLocalScale({0.5f, 0.5f, 1});
        height = (parent_ ? parent_->position().y : 0.0f) + LAYERS_DISTANCE;
    } else {
        t->SetLocalScale({quadSize_, quadSize_, 1});
    }
    // c moves the position from the tile's corner to its centre, and rows grow towards negative y.
    // With quadSize_ 4, scale_ 1, Ix 2 and Iy 1, c is 2 and the tile lands at x = 10, y = -6. The
    // height goes into local z.
    const float c = quadSize_ * 0.5f * scale_;
    t->SetLocalPosition({c + quadSize_ * Ix, -quadSize_ * Iy - c, height});

    auto* renderer = quad->AddComponent<engine::MeshRendererComponent>();
    renderer->renderer->mesh = QuadMesh();
    auto* tile = quad->AddComponent<CityTileMaterial>();
    // Comes last, since the component is given the whole builder: geoTile, the settings and the
    // renderer with its mesh are in place by now.
    tile->Set(*this);
    return tile;
}

}  // namespace terrabind::builder
