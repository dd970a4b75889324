#pragma once
// One picture quad of the city map. It takes its picture from the first
// source that has it (packaged pictures, the per-user picture cache, map
// mods, a queued download), shows it on its own copy of the map tile
// material, and is shown and hidden by the map. Class-wide it keeps the live
// quads, unloads readable pictures of quads that stay hidden, and answers
// which parts of a picture are water. Main thread only.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "foundation/geo/GeoTile.h"
#include "mapdata/web/MapDownloader.h"
#include "mapdata/web/TileStyle.h"

class CameraBase;
class MapBundle;

namespace engine {
class Material;
class MeshRenderer;
class PlaneCollider;
class Texture2D;
}  // namespace engine

namespace terrabind::builder {
class CityTileBuilder;
}

class CityTileMaterial : public engine::Component {
public:
    // Where a quad's picture came from; a trimmed picture is looked for again
    // in the local sources.
    enum class PictureSource { None, Builtin, Disk, Workshop, Download };

    // Pictures from outside larger than this on a side count as missing.
    static constexpr int kMaxPictureSide = 2048;
    // Seconds a hidden quad keeps a readable picture before trimming.
    static constexpr float kTrimAge = 60.0f;
    // The trimming step acts on every this-many calls.
    static constexpr int kTrimEvery = 120;
    // Real seconds a quad waits for its download before it stops holding up
    // loading (a picture normally arrives within a second or two); after the
    // downloader has reported a failed attempt, the shorter grace. The
    // download itself goes on and a late picture still shows.
    static constexpr float kDownloadBoundSeconds = 10.0f;
    static constexpr float kDownloadErrorGraceSeconds = 5.0f;

    GeoTile geoTile;
    TileStyle tileStyle = TileStyle::Quorvane;
    bool skipCache = false, skipBuiltin = false;
    float quadSize = 4;
    bool isChildTile = false;
    float scale = 1;
    float ix = 0, iy = 0;
    std::shared_ptr<MapDownloader> mapDownloader;
    CameraBase* mapCamera = nullptr;
    std::shared_ptr<MapBundle> mapBundle;
    std::shared_ptr<std::vector<std::string>> workshopMaps;
    bool childsSpawned = false;
    bool textureDownloading = false;
    engine::MeshRenderer* tileRenderer = nullptr;
    engine::PlaneCollider* tileCollider = nullptr;
    bool IsTextureSet = false;
    bool wasInit = false;
    float timeShow = std::numeric_limits<float>::max();
    // The download was waited for long enough: the quad keeps the unloaded
    // colour and no longer holds up loading.
    bool downloadGaveUp = false;
    PictureSource pictureSource = PictureSource::None;

    static inline engine::Color unloadedTileColor{40 / 255.0f, 60 / 255.0f, 96 / 255.0f, 1.0f};
    static inline std::vector<CityTileMaterial*> listCityTileMap;
    static inline std::vector<std::shared_ptr<engine::Texture2D>> textureToComres;
    static inline int32_t countReadAgainFromDiskOptymlaization = 0;
    static inline int32_t countDeleteFromDiskOptymlaization = 0;
    static inline int32_t checkAndReduceRamCount = 0;

    void Set(const terrabind::builder::CityTileBuilder& builder);
    void Init();
    void SetTile();
    void ShowTile();
    void HideTile();
    void ProcessTexture(std::shared_ptr<engine::Texture2D> texture);
    void ProcessResponse(MapDownloader::ResponsePtr response);
    engine::Routine ProcessResponse2(MapDownloader::ResponsePtr response);

    // The picture is set, or the quad stopped waiting for it.
    bool IsLoadingFinished() const { return IsTextureSet || downloadGaveUp; }
    // The quad's own material (a copy of the style's), once Init ran.
    std::shared_ptr<engine::Material> material() const { return material_; }

    // "tile" / "shader" for the two own styles; none for the download-only ones.
    static std::optional<std::string> GetCachePrefix(TileStyle style);
    static std::string GetMaterial(TileStyle style);
    // "{prefix}_tx{tx}_ty{ty}_z{zoom}_v{version}.png", or none without prefix.
    std::optional<std::string> PictureFileName() const;

    std::shared_ptr<engine::Texture2D> TextureFromBuiltin();
    std::shared_ptr<engine::Texture2D> TextureFromDisk();
    std::shared_ptr<engine::Texture2D> TextureFromWorkshop();

    // divider x divider water flags of the picture, [i][j] for the cell at
    // (cell * i, cell * j) from the picture's lower left.
    std::vector<std::vector<bool>> GetWaterArray(int divider);
    // The same flags from the tile's data-style picture, which marks water in
    // pure red (the look style draws it blue): the shown picture when the quad
    // shows the data style, else the local one (packaged, then cached); all
    // false when there is none.
    std::vector<std::vector<bool>> GetDataStyleWaterArray(int divider);
    static std::vector<std::vector<bool>> WaterArrayOf(const engine::Texture2D* picture, int divider);
    static std::shared_ptr<engine::Texture2D> GetReadableTexture(const std::shared_ptr<engine::Texture2D>& origin);
    // Any sampled pixel of the cellSize square from (x, y), every third pixel
    // both ways, is water.
    static bool IsWaterQuad(const engine::Texture2D& texture, int x, int y, int cellSize);
    static bool IsWaterPixel(const engine::Texture2D& texture, int x, int y);

    // Detail switching: the map camera's view rectangle on the ground and its
    // position.
    void OnCameraPositionChanged(engine::Rect view, engine::Vector3 position);
    bool IsInRect(engine::Rect view) const;
    void CreateChildTile(int64_t tx, int64_t ty, float childIx, float childIy);
    // What the map camera calls on each move; no quad listens.
    static void OnCameraPositionChangedStatic(engine::Rect view, engine::Vector3 position);

    static void UpdateCityTileMaterialCompresTexture();
    static void CheckAndReduceRam();
    static void CleanStatic();

    void OnDestroy() override;

private:
    // A picture from a file, bounded and not the 8x8 placeholder; none else.
    static std::shared_ptr<engine::Texture2D> ReadPicture(const std::string& path, bool nonReadable);
    engine::Routine WaitForDownload();
    void SetRendererEnabled(bool enabled);
    bool RendererEnabled() const;

    std::shared_ptr<engine::Material> material_;
};
