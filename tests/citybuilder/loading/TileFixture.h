/*
 * Gives the tile tests a private set of folders and lets them decide where each tile's picture
 * comes from. Pictures are written as PNG files under the names that the helpers build for the
 * built-in, cached and mod folders, or handed over later through a fake downloader that holds each
 * request until the test delivers. The fixture points the engine's paths and the configuration at
 * these folders before it reloads the configuration. It also resets the static tile state and the
 * stop flag around each test, because these outlive the engine objects.
 */
#pragma once
// Temporary packaged, per-user and mod folders, the map materials, a fake
// picture downloader, and pictures written as PNG files.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/config/Config.h"
#include "app/state/GameStateServices.h"
#include "citybuilder/loading/CityTileMaterial.h"
#include "citybuilder/loading/MapMaterials.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/TemporaryFolder.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "mapdata/web/MapDownloader.h"
#include "mapdata/web/WebServiceManagerRoutines.h"

namespace tiles {

// Plain, clearly different colours, so a test that gives each source its own can tell from the
// colour shown which source supplied the picture.
inline const engine::Color32 kRed{200, 20, 20, 255};
inline const engine::Color32 kGreen{20, 200, 20, 255};
inline const engine::Color32 kBlue{20, 20, 200, 255};
inline const engine::Color32 kGrey{128, 128, 128, 255};
inline const engine::Color32 kYellow{230, 220, 30, 255};

inline std::shared_ptr<engine::Texture2D> Picture(int size, engine::Color32 colour) {
    auto t = std::make_shared<engine::Texture2D>(size, size);
    // The size is widened before the multiplication, so the pixel count is not computed in int.
    t->SetPixels32(std::vector<engine::Color32>(static_cast<std::size_t>(size) * size, colour));
    return t;
}

// Creates the missing parent folders first, so a test can name a path in a folder that does not
// exist yet. A failed write is a fatal failure, but returns from this helper alone.
inline void WritePicture(const std::string& path, int size, engine::Color32 colour) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(Picture(size, colour)->SaveToPng(path)) << path;
}

// Answers a tile's download once the test delivers its picture; records
// every tile asked for.
class FakeDownloader : public MapDownloader {
public:
    FakeDownloader() : MapDownloader(std::make_shared<WebServiceManagerRoutines>()) {}

    // In order of asking and with repeats kept, so an empty list proves that nothing was
    // requested.
    std::vector<GeoTile> asked;
    // Answers by tile x and y; an entry stays after use, so a tile asked for again gets the same
    // one.
    std::map<std::pair<int64_t, int64_t>, ResponsePtr> ready;

    // May be called before or after the tile is asked for, since the download looks the answer up
    // by key. Delivering a tile again replaces its answer.
    void Deliver(int64_t tx, int64_t ty, std::shared_ptr<engine::Texture2D> texture) {
        auto response = std::make_shared<Response>();
        response->request = std::make_shared<WebServiceManagerRoutines::FinishedRequest>();
        response->request->texture = std::move(texture);
        response->code = WebServiceManager::ResponseCode::PASS;
        ready[{tx, ty}] = response;
    }
    bool WasAsked(int64_t tx, int64_t ty) const {
        for (const GeoTile& t : asked)
            if (t.tx == tx && t.ty == ty) return true;
        return false;
    }

    // Waits one step at a time until the tile has an answer, and for ever if none is delivered.
    // The tile and the action are taken by value because the coroutine goes on after the caller's
    // own copies may be gone.
    engine::Routine DownloadDataQueued(GeoTile tile, Action action) override {
        asked.push_back(tile);
        const std::pair<int64_t, int64_t> key{tile.tx, tile.ty};
        while (!ready.count(key)) co_yield nullptr;
        if (action) action(ready[key]);
    }
    // Writes nothing, so the cache folder holds just what the test or the tile code put there.
    void CacheResponse(const GeoTile&, const Response&) override {}
    std::string GetRequestParams(const GeoTile&) const override { return {}; }
    std::string GetRequestDir(const GeoTile&) const override { return {}; }
};

class TileFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = folder.string();
        ASSERT_FALSE(root.empty());
        user = root + "/user";
        data = root + "/data";
        std::filesystem::create_directories(user + "/Maps");
        std::filesystem::create_directories(data + "/BuiltinMaps");
        ASSERT_TRUE(engine::Paths::Configure(user, data));
        ConfigEnvironment& env = Config::Environment();
        // The functions stored in the shared environment capture copies of the paths, not the
        // fixture, and so stay valid after it is destroyed.
        const std::string u = user, d = data;
        env.userDataFolder = [u] { return u; };
        env.dataFolder = [d] { return d; };
        env.defaultLanguage = [] { return std::string("en-US"); };
        // Comes after the folder functions are set, so that the reload sees the temporary folders.
        Config::instance().Reload();
        MapMaterials::Register();
        CityTileMaterial::CleanStatic();
        CityTileMaterial::checkAndReduceRamCount = 0;
        CityTileMaterial::countDeleteFromDiskOptymlaization = 0;
        CityTileMaterial::countReadAgainFromDiskOptymlaization = 0;
        // A cancelling test leaves this flag raised, and with it raised the next grid would stop
        // before it completes.
        MapRootThreads::END_THREADS = false;
    }
    void TearDown() override {
        // The engine goes first, so the static tile state is cleared after the objects that use
        // it.
        EngineFixture::TearDown();
        CityTileMaterial::CleanStatic();
        MapRootThreads::END_THREADS = false;
        engine::Paths::Reset();
    }

    // Tile 8527, 5972 with the prefix "tile" gives tile_tx8527_ty5972_z14_v1.0.png.
    static std::string Name(const char* prefix, int64_t tx, int64_t ty) {
        return std::string(prefix) + "_tx" + std::to_string(tx) + "_ty" + std::to_string(ty) + "_z14_v1.0.png";
    }
    std::string Builtin(int64_t tx, int64_t ty, const char* prefix = "tile") const {
        return data + "/BuiltinMaps/" + Name(prefix, tx, ty);
    }
    std::string Cache(int64_t tx, int64_t ty, const char* prefix = "tile") const {
        return user + "/Maps/" + Name(prefix, tx, ty);
    }
    std::string Mod(int index, int64_t tx, int64_t ty) const {
        return root + "/mod" + std::to_string(index) + "/" + Name("tile", tx, ty);
    }
    // Matches the folder part of Mod, so a picture written there is found once this folder is
    // offered as a mod folder.
    std::string ModFolder(int index) const { return root + "/mod" + std::to_string(index); }

    // The colour at the middle of the quad's picture, or none.
    static std::optional<engine::Color32> ShownColour(const CityTileMaterial& quad) {
        if (!quad.material()) return std::nullopt;
        auto t = std::dynamic_pointer_cast<engine::Texture2D>(quad.material()->mainTexture());
        if (!t) return std::nullopt;
        // The pixel is read from a readable copy, which leaves the quad's own texture as it is.
        auto copy = CityTileMaterial::GetReadableTexture(t);
        return copy->GetPixel(copy->width() / 2, copy->height() / 2);
    }

    engine::testing::TemporaryFolder folder{"tiles"};
    std::string root, user, data;
};

}  // namespace tiles
