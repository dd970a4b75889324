/*
 * Puts the map picture on one ground quad and swaps detail in and out as the camera moves. Set
 * copies the builder's values and Init either loads the picture at once or, for a child quad,
 * hides it until the camera is low enough. SetTile tries the local sources and then the
 * downloader, and every picture that arrives ends in ProcessTexture, which shows the quad. Quads
 * with a camera are kept in the static listCityTileMap, through which CheckAndReduceRam drops
 * pictures of long hidden quads; ShowTile reads them back. The water functions read water cells
 * from the picture's colours.
 */
#include "citybuilder/loading/CityTileMaterial.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "app/state/GameStateServices.h"
#include "citybuilder/loading/CityTileBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Display.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "mapdata/web/GraphicDownloader.h"
#include "mapdata/web/MapBundles.h"
#include "mapdata/web/WebServiceManagerRoutines.h"

using engine::Log;

namespace {

// Every picture is decoded to 32-bit colour.
constexpr const char* kPixelFormatName = "RGBA32";
// A picture file larger than this is not read.
constexpr std::uintmax_t kMaxPictureFileBytes = 32u << 20;

const OptimizationConfig& Optimization() { return DevSection<OptimizationConfig>(); }

bool IsFile(const std::string& path) {
    // The error_code form does not throw: a path that cannot be examined simply counts as no file.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// A style without a prefix has no file name, so the built-in, disk and workshop sources all give
// nothing for it and only the downloader is left.
std::optional<std::string> CityTileMaterial::GetCachePrefix(TileStyle style) {
    switch (style) {
        case TileStyle::Quorvane: return std::string("tile");
        case TileStyle::Quorvane_Shader: return std::string("shader");
        default: return std::nullopt;
    }
}

std::string CityTileMaterial::GetMaterial(TileStyle style) {
    return style == TileStyle::Quorvane_Shader ? "MapShaderMaterial" : "MapTileMaterial";
}

std::optional<std::string> CityTileMaterial::PictureFileName() const {
    std::optional<std::string> prefix = GetCachePrefix(tileStyle);
    if (!prefix) return std::nullopt;
    // Tile 9, 5 at zoom 14 in the Quorvane style gives "tile_tx9_ty5_z14_v", then the maps version
    // and ".png". The version is part of the name, so files of another maps version are not found.
    return *prefix + "_tx" + std::to_string(geoTile.tx) + "_ty" + std::to_string(geoTile.ty) + "_z" +
           std::to_string(geoTile.zoom) + "_v" + GraphicDownloader::kMapsVersion + ".png";
}

void CityTileMaterial::Set(const terrabind::builder::CityTileBuilder& builder) {
    geoTile = builder.geoTile;
    tileStyle = builder.tileStyle();
    skipCache = builder.skipCache();
    skipBuiltin = builder.skipBuiltin();
    quadSize = builder.quadSize();
    isChildTile = builder.IsChildTile;
    scale = builder.scale();
    ix = builder.Ix;
    iy = builder.Iy;
    mapDownloader = builder.mapDownloader;
    mapCamera = builder.mapCamera;
    mapBundle = builder.mapBundle;
    workshopMaps = builder.workshopMaps;
    // Must stay last: Init, and SetTile called from it, already use the tile, the style, the skip
    // flags and the downloader copied above.
    Init();
}

void CityTileMaterial::Init() {
    if (mapCamera) {
        if (wasInit) Log::Error("154 two time ");
        // The list holds plain pointers that own nothing, which is why OnDestroy has to take the
        // quad out again. Quads without a camera are not listed and so are never trimmed.
        listCityTileMap.push_back(this);
    }
    wasInit = true;
    if (auto* component = gameObject()->GetComponent<engine::MeshRendererComponent>())
        tileRenderer = component->renderer.get();
    tileCollider = gameObject()->GetComponent<engine::PlaneCollider>();
    if (isChildTile)
        HideTile();
    else
        SetTile();
}

// Called by Init for a top quad, and by OnCameraPositionChanged for a quad that has no picture
// yet. The first source that delivers wins: built-in, disk cache, workshop, then download.
void CityTileMaterial::SetTile() {
    // Stays set until ProcessTexture has a picture in place, which keeps camera moves from
    // starting a second request for the same tile.
    textureDownloading = true;
    // Each quad needs a material instance of its own, since colour and picture are set on it. If
    // the library has none, a plain material with the same name stands in.
    material_ = engine::MaterialLibrary::Instantiate(GetMaterial(tileStyle));
    if (!material_) material_ = std::make_shared<engine::Material>(GetMaterial(tileStyle));
    if (tileRenderer) tileRenderer->SetMaterial(material_);
    material_->SetColor(unloadedTileColor);

    std::shared_ptr<engine::Texture2D> texture = TextureFromBuiltin();
    PictureSource source = PictureSource::Builtin;
    if (!texture) {
        texture = TextureFromDisk();
        source = PictureSource::Disk;
    }
    if (!texture) {
        texture = TextureFromWorkshop();
        source = PictureSource::Workshop;
    }
    if (texture) {
        pictureSource = source;
        ProcessTexture(std::move(texture));
        return;
    }
    if (!mapDownloader) {
        // Nothing can bring the picture: the quad keeps the unloaded colour.
        Log::Warning("No picture source for " + geoTile.ToString());
        downloadGaveUp = true;
        return;
    }
    // The answer is handled in a routine of its own, and an empty response is dropped here.
    StartRoutine(mapDownloader->DownloadDataQueued(geoTile, [this](MapDownloader::ResponsePtr response) {
        if (response) StartRoutine(ProcessResponse2(std::move(response)));
    }));
    // Runs beside the download and only decides how long loading waits for it. It cancels nothing,
    // so a picture that comes after downloadGaveUp is still put on the quad.
    StartRoutine(WaitForDownload());
}

engine::Routine CityTileMaterial::WaitForDownload() {
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    while (!IsTextureSet) {
        if (MapRootThreads::END_THREADS) co_return;
        const double waited = engine::Time::realtimeSinceStartupAsDouble() - start;
        const bool failing = mapDownloader && mapDownloader->LoadingError;
        // Both limits count from the start of this wait, not from the error. With a bound of 60
        // and a grace of 10, a quiet download is given up after 60 seconds, while one whose
        // downloader reports an error ends at 10, or at once if the error comes later than that.
        if (waited >= kDownloadBoundSeconds || (failing && waited >= kDownloadErrorGraceSeconds)) {
            Log::Warning("Map picture " + geoTile.ToString() + " has not arrived; loading goes on without it");
            downloadGaveUp = true;
            co_return;
        }
        co_yield nullptr;
    }
}

void CityTileMaterial::ProcessResponse(MapDownloader::ResponsePtr response) {
    StartRoutine(ProcessResponse2(std::move(response)));
}

engine::Routine CityTileMaterial::ProcessResponse2(MapDownloader::ResponsePtr response) {
    // The work moves to a later step of the routine. The response is passed by value, so its
    // shared pointer keeps the picture alive across this wait.
    co_yield nullptr;
    std::shared_ptr<engine::Texture2D> texture = response && response->request ? response->request->texture : nullptr;
    if (!texture) co_return;
    texture->name = std::string("231CityTileMaterialTexture tex ") + kPixelFormatName;
    pictureSource = PictureSource::Download;
    ProcessTexture(std::move(texture));
}

// Common end of every source. The material gets its picture before ShowTile runs: ShowTile reloads
// a quad without a picture and calls back here, and a picture already in place is what ends that
// circle.
void CityTileMaterial::ProcessTexture(std::shared_ptr<engine::Texture2D> texture) {
    if (!texture) return;
    if (Optimization().compresTileTexture && texture->isReadable()) textureToComres.push_back(texture);
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    if (!material_) material_ = std::make_shared<engine::Material>(GetMaterial(tileStyle));
    // The unloaded colour would tint the picture; white leaves its colours as they are.
    material_->SetColor(engine::Color::White());
    material_->SetMainTexture(std::move(texture));
    ShowTile();
    IsTextureSet = true;
    textureDownloading = false;
}

bool CityTileMaterial::RendererEnabled() const { return tileRenderer && tileRenderer->enabled; }

void CityTileMaterial::SetRendererEnabled(bool enabled) {
    if (tileRenderer) tileRenderer->enabled = enabled;
    // The collider follows the renderer, so a hidden quad cannot be hit either.
    if (tileCollider) tileCollider->SetEnabled(enabled);
}

// Shows the quad and, if CheckAndReduceRam took its picture while it was hidden, first reads it
// back from the local sources; nothing is requested from the downloader here.
void CityTileMaterial::ShowTile() {
    const float now = engine::Time::time();
    if (Optimization().reduceRamCityTileMap && !RendererEnabled() && now - timeShow > kTrimAge && material_ &&
        !material_->mainTexture()) {
        ++countReadAgainFromDiskOptymlaization;
        // Every local source, mods included: a trimmed mod picture comes back too.
        std::shared_ptr<engine::Texture2D> texture = TextureFromBuiltin();
        if (!texture) texture = TextureFromDisk();
        if (!texture) texture = TextureFromWorkshop();
        if (!texture) {
            Log::Error("this is error you deletet texture when you play");
        } else {
            texture->name = std::string("418CityTileMaterialTexture tex ") + kPixelFormatName;
            ProcessTexture(std::move(texture));
        }
    }
    // Renewed at every call, also for a quad already visible, so the age that CheckAndReduceRam
    // compares runs from the last time the quad was shown.
    timeShow = now;
    SetRendererEnabled(true);
}

void CityTileMaterial::HideTile() { SetRendererEnabled(false); }

// Reads a whole picture file into a texture, or gives null if it is missing, empty, above
// 33,554,432 bytes, has a side over kMaxPictureSide or cannot be decoded. nonReadable must be
// false when the pixels are to be read later, as the water functions do.
std::shared_ptr<engine::Texture2D> CityTileMaterial::ReadPicture(const std::string& path, bool nonReadable) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size == 0 || size > kMaxPictureFileBytes) {
        Log::Warning("Map picture not read: " + path);
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    // A file that could not be opened has its fail bit set without the end-of-file bit, so it
    // leaves here with no bytes read.
    if (!in.good() && !in.eof()) return nullptr;
    if (!texture->LoadImageBounded(bytes.data(), bytes.size(), kMaxPictureSide, nonReadable)) {
        Log::Warning("Map picture not decoded: " + path);
        return nullptr;
    }
    return texture;
}

std::shared_ptr<engine::Texture2D> CityTileMaterial::TextureFromBuiltin() {
    if (skipBuiltin) return nullptr;
    std::optional<std::string> file = PictureFileName();
    if (!file) return nullptr;
    std::shared_ptr<engine::Texture2D> texture;
    // The bundle goes before the BuiltinMaps folder, which is looked at only when the bundle does
    // not list the picture.
    std::optional<std::string> inBundle = mapBundle ? mapBundle->PicturePath(*file) : std::nullopt;
    if (inBundle) {
        texture = ReadPicture(*inBundle, false);
        if (texture) texture->name = "from builtinMapsAB";
    } else {
        const std::string path = engine::Paths::DataDir() + "/BuiltinMaps/" + *file;
        if (IsFile(path)) texture = ReadPicture(path, false);
        if (texture) texture->name = "from builtinMapsSA";
    }
    if (texture) texture->name = std::string("CityTileMaterialTexture from builtin tex ") + kPixelFormatName;
    return texture;
}

std::shared_ptr<engine::Texture2D> CityTileMaterial::TextureFromDisk() {
    if (skipCache) return nullptr;
    std::optional<std::string> file = PictureFileName();
    // Without a per-user folder there is no cache (and no path from the root).
    if (!file || engine::Paths::UserDir().empty()) return nullptr;
    const std::string path = engine::Paths::UserDir() + "/Maps/" + *file;
    if (!IsFile(path)) return nullptr;
    std::shared_ptr<engine::Texture2D> texture = ReadPicture(path, WebServiceManagerRoutines::nonredable);
    // A picture of exactly 8 by 8 pixels counts as no picture, so SetTile goes on to the next
    // source.
    if (!texture || (texture->width() == 8 && texture->height() == 8)) return nullptr;
    if (Optimization().compresTileTexture) textureToComres.push_back(texture);
    texture->name = std::string("CityTileMaterialTexture fromDisk tex ") + kPixelFormatName;
    return texture;
}

std::shared_ptr<engine::Texture2D> CityTileMaterial::TextureFromWorkshop() {
    if (!workshopMaps || workshopMaps->empty()) return nullptr;
    std::optional<std::string> file = PictureFileName();
    if (!file) return nullptr;
    // The order of the folders is their priority: the first one that holds the file decides.
    for (const std::string& folder : *workshopMaps) {
        const std::string path = folder + "/" + *file;
        if (!IsFile(path)) continue;
        std::shared_ptr<engine::Texture2D> texture = ReadPicture(path, false);
        if (!texture || (texture->width() == 8 && texture->height() == 8)) return nullptr;
        if (Optimization().compresTileTexture) textureToComres.push_back(texture);
        return texture;
    }
    return nullptr;
}

// Gives a divider by divider grid, true where a cell contains water. A divider of 0 or less gives
// an empty grid, and a missing picture a full-size grid without water, so callers can index it
// either way once divider is positive.
std::vector<std::vector<bool>> CityTileMaterial::WaterArrayOf(const engine::Texture2D* picture, int divider) {
    if (divider <= 0) return {};
    std::vector<std::vector<bool>> water(static_cast<std::size_t>(divider),
                                         std::vector<bool>(static_cast<std::size_t>(divider), false));
    if (!picture) return water;
    // A picture 512 wide with a divider of 4 has cells of 128, so water[1][2] starts at pixel 128,
    // 256. The width serves both directions, which takes the picture to be square.
    const int cell = static_cast<int>(std::nearbyint(static_cast<double>(picture->width()) / divider));
    for (int i = 0; i < divider; ++i)
        for (int j = 0; j < divider; ++j) water[i][j] = IsWaterQuad(*picture, cell * i, cell * j, cell);
    return water;
}

std::vector<std::vector<bool>> CityTileMaterial::GetWaterArray(int divider) {
    if (divider <= 0) return {};
    std::shared_ptr<engine::Texture2D> picture =
        material_ ? std::dynamic_pointer_cast<engine::Texture2D>(material_->mainTexture()) : nullptr;
    // Pixels can only be fetched from a readable texture, so one that is not gets copied first;
    // the quad keeps its own.
    if (picture && !picture->isReadable()) picture = GetReadableTexture(picture);
    return WaterArrayOf(picture.get(), divider);
}

// Water is recognised in shader-style pictures. A quad of that style uses the picture it shows;
// other styles read the matching shader file from the built-in maps or the disk cache. Nothing is
// downloaded for this, and with no such file the grid holds no water.
std::vector<std::vector<bool>> CityTileMaterial::GetDataStyleWaterArray(int divider) {
    if (tileStyle == TileStyle::Quorvane_Shader) return GetWaterArray(divider);
    // This style always has a prefix, so the optional can be read without a test.
    const std::optional<std::string> prefix = GetCachePrefix(TileStyle::Quorvane_Shader);
    const std::string file = *prefix + "_tx" + std::to_string(geoTile.tx) + "_ty" + std::to_string(geoTile.ty) + "_z" +
                             std::to_string(geoTile.zoom) + "_v" + GraphicDownloader::kMapsVersion + ".png";
    std::shared_ptr<engine::Texture2D> picture;
    if (!skipBuiltin) {
        std::optional<std::string> inBundle = mapBundle ? mapBundle->PicturePath(file) : std::nullopt;
        const std::string path = inBundle ? *inBundle : engine::Paths::DataDir() + "/BuiltinMaps/" + file;
        if (IsFile(path)) picture = ReadPicture(path, false);
    }
    if (!picture && !skipCache && !engine::Paths::UserDir().empty()) {
        const std::string path = engine::Paths::UserDir() + "/Maps/" + file;
        if (IsFile(path)) picture = ReadPicture(path, false);
    }
    return WaterArrayOf(picture.get(), divider);
}

std::shared_ptr<engine::Texture2D> CityTileMaterial::GetReadableTexture(
    const std::shared_ptr<engine::Texture2D>& origin) {
    if (!origin) return nullptr;
    engine::Display* display = engine::Display::Main();
    // The graphics device is handed over only when there is a real display; a headless run makes
    // the copy without one.
    if (display && !display->IsHeadless()) return origin->ReadableCopy(&display->Device());
    return origin->ReadableCopy(nullptr);
}

bool CityTileMaterial::IsWaterQuad(const engine::Texture2D& texture, int x, int y, int cellSize) {
    // Looks at every third pixel both ways and stops at the first water pixel: a cell of 128 needs
    // at most 43 by 43 samples instead of 16,384. A single hit makes the whole cell water.
    for (int a = 0; a < cellSize; a += 3)
        for (int b = 0; b < cellSize; b += 3)
            if (IsWaterPixel(texture, x + a, y + b)) return true;
    return false;
}

bool CityTileMaterial::IsWaterPixel(const engine::Texture2D& texture, int x, int y) {
    const engine::Color c = texture.GetPixelColor(x, y);
    // Water is drawn in strong red: 0.8, 0.2, 0.2 passes, while white fails because its green and
    // blue are too high.
    return c.r > 0.6f && c.g < 0.4f && c.b < 0.4f;
}

bool CityTileMaterial::IsInRect(engine::Rect view) const {
    const engine::Vector3 p = transform()->position();
    const float half = quadSize * 0.5f;
    // The view's y range is compared with world z. Touching edges count: a quad of size 50 at x
    // 100 spans 75 to 125 and still meets a view that begins at 125.
    return p.x + half >= view.xMin() && p.x - half <= view.xMax() && p.z + half >= view.yMin() &&
           p.z - half <= view.yMax();
}

// Quads outside the view are left as they are, neither loaded nor hidden. A top quad is not hidden
// here at any height, so it stays as the ground behind its children.
void CityTileMaterial::OnCameraPositionChanged(engine::Rect view, engine::Vector3 position) {
    if (!IsInRect(view)) return;
    const float height = position.y;
    const int quality = Config::instance().playerConfig.options.graphics.qualityLevel;
    // Children are made once, below a height of quadSize * scale, and not at quality level 0. Zoom
    // 16 is the last that splits, so the finest quads have zoom 17.
    if (!childsSpawned && geoTile.zoom <= 16 && height < quadSize * scale && quality > 0) {
        // Each zoom step halves a tile both ways: tile 10, 20 at zoom 14 covers 20 to 21 and 40 to
        // 41 at zoom 15.
        const int64_t tx = geoTile.tx * 2, ty = geoTile.ty * 2;
        CreateChildTile(tx, ty, ix, iy);
        CreateChildTile(tx + 1, ty, ix + scale / 2, iy);
        CreateChildTile(tx, ty + 1, ix, iy + scale / 2);
        CreateChildTile(tx + 1, ty + 1, ix + scale / 2, iy + scale / 2);
        childsSpawned = true;
    }
    // With a quadSize of 100, a child of scale 0.5 appears below height 100, the same height at
    // which a parent of scale 1 makes its children.
    if (height < quadSize * scale * 2) {
        if (!textureDownloading) {
            if (IsTextureSet)
                ShowTile();
            else
                SetTile();
        }
    } else if (isChildTile) {
        HideTile();
    }
}

void CityTileMaterial::CreateChildTile(int64_t tx, int64_t ty, float childIx, float childIy) {
    // The child takes over the style, the skip flags and the camera, so it loads and reacts like
    // its parent, one zoom level finer and at half the scale.
    terrabind::builder::CityTileBuilder(transform(), tx, ty, childIx, childIy, mapDownloader)
        .SetZoom(geoTile.zoom + 1)
        .SetTileStyle(tileStyle)
        .SetSkipCache(skipCache, skipBuiltin)
        .SetQuadSize(quadSize)
        .SetCameraListener(mapCamera)
        .SetMapBundle(mapBundle)
        .AsChildTile(scale * 0.5f)
        .Build();
}

void CityTileMaterial::OnCameraPositionChangedStatic(engine::Rect, engine::Vector3) {}

void CityTileMaterial::UpdateCityTileMaterialCompresTexture() {
    // Pictures stay uncompressed while they are kept for drawing only.
    if (!textureToComres.empty()) textureToComres.pop_back();
}

void CityTileMaterial::CheckAndReduceRam() {
    ++checkAndReduceRamCount;
    // Only each kTrimEvery-th call does the work: with a value of 4, calls 4, 8 and 12.
    if (checkAndReduceRamCount % kTrimEvery != 0 || !Optimization().reduceRamCityTileMap) return;
    const float now = engine::Time::time();
    for (CityTileMaterial* quad : listCityTileMap) {
        if (quad->RendererEnabled() || !(now - quad->timeShow > kTrimAge) || !quad->material_) continue;
        auto texture = std::dynamic_pointer_cast<engine::Texture2D>(quad->material_->mainTexture());
        // Only readable pictures are dropped; the others stay on their material even while hidden.
        if (!texture || !texture->isReadable()) continue;
        ++countDeleteFromDiskOptymlaization;
        // The queue shares ownership, so an entry left in it would keep the picture's memory in
        // use. A readable disk picture can be queued twice, by TextureFromDisk and by
        // ProcessTexture, and erase removes both entries.
        std::erase(textureToComres, texture);
        // IsTextureSet stays true, so the next camera move near the quad goes to ShowTile, which
        // reads the picture back.
        quad->material_->SetMainTexture(nullptr);
    }
}

void CityTileMaterial::CleanStatic() {
    // Swapping with an empty vector also gives back the reserved memory, which clear() would keep.
    // The quads themselves are not destroyed by this.
    std::vector<std::shared_ptr<engine::Texture2D>>().swap(textureToComres);
    std::vector<CityTileMaterial*>().swap(listCityTileMap);
}

// Without this, CheckAndReduceRam would follow a pointer to a destroyed quad. After CleanStatic
// there is nothing left to find, and erase does nothing.
void CityTileMaterial::OnDestroy() { std::erase(listCityTileMap, this); }
