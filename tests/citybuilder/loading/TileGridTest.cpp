// The tile grid: layout, the bundle range, the completion watch, and quads
// whose picture never arrives.
#include <gtest/gtest.h>

#include "citybuilder/loading/TileGrid.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "mapdata/web/MapBundles.h"
#include "TileFixture.h"

namespace tiles {
namespace {

// A requested tile range with both ends included: a single tile has equal start and end.
struct BundleCall {
    int sx, sy, ex, ey;
};

// Builds grids whose downloader and bundle lookup are replaced, so that a test sees every request
// and decides when pictures arrive.
class TileGridTest : public TileFixture {
protected:
    TileGrid* MakeGrid(int w, int h) {
        // The grid is fully set up here but not started; tests can still replace its hooks before
        // they call UpdateGrid. A second call makes a new grid and a new downloader, and the
        // members then point to those.
        grid = engine::GameObject::Create("tileGrid")->AddComponent<TileGrid>();
        grid->startTx = kTx;
        grid->startTy = kTy;
        grid->w = w;
        grid->h = h;
        downloader = std::make_shared<FakeDownloader>();
        grid->makeDownloader = [this](TileStyle) { return downloader; };
        // Records the range and leaves the holder untouched, which stands for finding no bundle.
        grid->findBundle = [this](int sx, int sy, int ex, int ey, std::shared_ptr<TileGrid::BundleHolder>) {
            bundleCalls.push_back({sx, sy, ex, ey});
            return engine::Routine();
        };
        return grid;
    }
    // Every tile of a w x h city and its border has a cached picture except
    // the listed offsets.
    void CacheAllBut(int w, int h, std::vector<std::pair<int, int>> missing) {
        // The loops include -1 and w or h, so the border is covered: a 1 x 1 city gets 3 x 3 = 9
        // pictures.
        for (int ix = -1; ix <= w; ++ix)
            for (int iy = -1; iy <= h; ++iy)
                if (std::find(missing.begin(), missing.end(), std::pair{ix, iy}) == missing.end())
                    WritePicture(Cache(kTx + ix, kTy + iy), 16, kGreen);
    }

    static constexpr int64_t kTx = 8527, kTy = 5972;
    TileGrid* grid = nullptr;
    std::shared_ptr<FakeDownloader> downloader;
    std::vector<BundleCall> bundleCalls;
};

TEST_F(TileGridTest, OneTileCityHasNineQuadsAndLooksUpOnlyItsOwnTileInTheBundles) {
    CacheAllBut(1, 1, {});
    engine::LogCapture log;
    MakeGrid(1, 1)->UpdateGrid();
    ASSERT_TRUE(RunUntil([&] { return grid->GridComplete; }, 10));
    // The total stays at the number of quads made, while the current count falls to 0 as the quads
    // are finished.
    EXPECT_EQ(grid->TotalGraphicsTiles, 9);
    EXPECT_EQ(grid->CurrentGraphicTiles, 0);
    ASSERT_EQ(grid->allTiles.size(), 9u);
    ASSERT_EQ(bundleCalls.size(), 1u);
    // Start and end are the same tile: the border quads are not part of the lookup.
    EXPECT_EQ(bundleCalls[0].sx, kTx);
    EXPECT_EQ(bundleCalls[0].sy, kTy);
    EXPECT_EQ(bundleCalls[0].ex, kTx);
    EXPECT_EQ(bundleCalls[0].ey, kTy);
    // Column by column, rows inside; the city's own tile at offset (0, 0).
    int k = 0;
    for (int ix = -1; ix <= 1; ++ix)
        for (int iy = -1; iy <= 1; ++iy, ++k) {
            const CityTileMaterial* q = grid->allTiles[k];
            EXPECT_EQ(q->ix, ix);
            EXPECT_EQ(q->iy, iy);
            EXPECT_EQ(q->geoTile.tx, kTx + ix);
            EXPECT_EQ(q->geoTile.ty, kTy + iy);
        }
    // Every picture was in the cache, so the downloader was not needed at all.
    EXPECT_TRUE(downloader->asked.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "UpdateRoutine5"));
}

TEST_F(TileGridTest, CompletionWalkStopsAtTheLastQuadWithoutAPicture) {
    // The last-created quad (1, 1) and the middle one (0, 0) wait for downloads.
    CacheAllBut(1, 1, {{1, 1}, {0, 0}});
    MakeGrid(1, 1)->UpdateGrid();
    RunFrames(3 * 60);
    EXPECT_EQ(grid->TotalGraphicsTiles, 9);
    EXPECT_EQ(grid->CurrentGraphicTiles, 9) << "no quad before the waiting last one is dropped";
    EXPECT_FALSE(grid->GridComplete);
    // Both missing tiles are requested, although the completion walk has not got past the last
    // quad.
    EXPECT_TRUE(downloader->WasAsked(kTx + 1, kTy + 1));
    EXPECT_TRUE(downloader->WasAsked(kTx, kTy));

    downloader->Deliver(kTx + 1, kTy + 1, Picture(16, kBlue));
    RunFrames(70);
    // The walk drops the finished tail down to the middle quad (index 4).
    EXPECT_EQ(grid->CurrentGraphicTiles, 5);
    EXPECT_FALSE(grid->GridComplete);

    downloader->Deliver(kTx, kTy, Picture(16, kBlue));
    ASSERT_TRUE(RunUntil([&] { return grid->GridComplete; }, 70));
    EXPECT_EQ(grid->CurrentGraphicTiles, 0);
}

// Checks both time limits: a short one once the downloader reports an error, and a bound that
// applies when it reports nothing. In either case the grid completes with the quad in the unloaded
// colour.
TEST_F(TileGridTest, APictureThatNeverArrivesDoesNotHoldLoadingForEver) {
    struct Case {
        const char* name;
        bool downloaderReportsErrors;
        float atMostSeconds;
    };
    for (const Case& c : {Case{"after the downloader's error", true, CityTileMaterial::kDownloadErrorGraceSeconds + 2},
                          Case{"after the bound", false, CityTileMaterial::kDownloadBoundSeconds + 2}}) {
        SCOPED_TRACE(c.name);
        // The second case needs a new engine and empty static tile state; the fixed step is set
        // again after the reset.
        engine::Engine::Reset();
        engine::Time::SetFixedStep(kStep);
        CityTileMaterial::CleanStatic();
        CacheAllBut(1, 1, {{0, 0}});
        MakeGrid(1, 1)->UpdateGrid();
        // Set after MakeGrid, which creates the downloader.
        downloader->LoadingError = c.downloaderReportsErrors;
        // The case's time is the limit plus 2 seconds, so taking off 4 stops 2 seconds before the
        // limit. The wait that follows then runs past it.
        RunFrames(static_cast<int>((c.atMostSeconds - 4) * 60));
        EXPECT_FALSE(grid->GridComplete) << "not given up too early";
        ASSERT_TRUE(RunUntil([&] { return grid->GridComplete; }, 6 * 60));
        // Quads lie column by column, so index 4 of the nine is the city's own tile at (0, 0).
        const CityTileMaterial* middle = grid->allTiles[4];
        // Giving up is kept apart from having a picture, and that is what lets a late picture
        // still be taken.
        EXPECT_FALSE(middle->IsTextureSet);
        EXPECT_TRUE(middle->downloadGaveUp);
        EXPECT_EQ(middle->material()->color(), CityTileMaterial::unloadedTileColor);
        // The download goes on: a late picture still shows.
        downloader->Deliver(kTx, kTy, Picture(16, kBlue));
        RunFrames(3);
        EXPECT_TRUE(middle->IsTextureSet);
        std::error_code ec;
        // Removes the cached pictures so the next case starts with an empty cache folder.
        std::filesystem::remove_all(user + "/Maps", ec);
    }
}

TEST_F(TileGridTest, CancellingStopsTheGridIncomplete) {
    // Cancelled while waiting for a picture: the watch ends, nothing completes.
    CacheAllBut(1, 1, {{1, 1}});
    MakeGrid(1, 1)->UpdateGrid();
    RunFrames(30);
    MapRootThreads::END_THREADS = true;
    // Runs 2 seconds past the download bound. A watch that was still alive would have given up on
    // the last quad by then and completed the grid.
    RunFrames(static_cast<int>(CityTileMaterial::kDownloadBoundSeconds * 60) + 120);
    EXPECT_FALSE(grid->GridComplete);
    EXPECT_FALSE(grid->allTiles.back()->downloadGaveUp);

    // Cancelled during the bundle lookup: no quad is made.
    engine::Engine::Reset();
    engine::Time::SetFixedStep(kStep);
    MakeGrid(2, 2);
    // Raises the flag and then yields, so the cancellation falls between the start of the lookup
    // and the making of quads.
    grid->findBundle = [](int, int, int, int, std::shared_ptr<TileGrid::BundleHolder>) -> engine::Routine {
        MapRootThreads::END_THREADS = true;
        co_yield nullptr;
    };
    // Lowered before the start, so the lookup alone is what cancels this grid.
    MapRootThreads::END_THREADS = false;
    grid->UpdateGrid();
    RunFrames(10);
    EXPECT_FALSE(grid->GridComplete);
    EXPECT_TRUE(grid->allTiles.empty());
    EXPECT_EQ(grid->TotalGraphicsTiles, 0);
}

TEST_F(TileGridTest, QuadsTakeTheFoundBundleAndTheModFolders) {
    const std::string bundleFolder = root + "/Bundles/graphictiles.test";
    WritePicture(bundleFolder + "/" + Name("tile", kTx, kTy), 16, kYellow);
    WritePicture(Mod(1, kTx + 1, kTy), 16, kRed);
    // The two tiles under test are left out of the cache, so their pictures can come only from the
    // bundle or the mod folder.
    CacheAllBut(1, 1, {{0, 0}, {1, 0}});
    SeamSwap mods(TileGrid::mapModFolders, [this] { return std::vector<std::string>{ModFolder(1)}; });
    MakeGrid(1, 1);
    grid->findBundle = [bundleFolder](int, int, int, int, std::shared_ptr<TileGrid::BundleHolder> holder) {
        holder->Set(std::make_shared<MapBundle>("graphictiles.test", bundleFolder));
        return engine::Routine();
    };
    grid->UpdateGrid();
    const bool done = RunUntil([&] { return grid->GridComplete; }, 10);
    ASSERT_TRUE(done);
    EXPECT_EQ(ShownColour(*grid->allTiles[4]), kYellow);
    // With three rows to a column, (1, 0) is at 2 * 3 + 1 = 7.
    EXPECT_EQ(ShownColour(*grid->allTiles[7]), kRed);
    EXPECT_TRUE(downloader->asked.empty());
}

}  // namespace
}  // namespace tiles
