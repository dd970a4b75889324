/*
 * Checks what MapDataWiring::Install() leaves behind by calling the hooks it fills and reading the
 * command sets it adds to. The hooks are static and outlive a test, so the fixture holds three of
 * them in SeamSwap members and clears further static state in TearDown. Each test calls Install()
 * itself, once the fixture is set up.
 */
#include "mapdata/MapDataWiring.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "FixtureWebService.h"
#include "app/AppInit.h"
#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/loading/SceneLoader.h"
#include "engine/console/testing/EmptiedSet.h"
#include "foundation/updates/UpdateSystem.h"
#include "engine/core/testing/SeamSwap.h"
#include "mapdata/web/GraphicDownloader.h"
#include "mapdata/web/RandomDistrictWebService.h"

namespace {

class MapDataWiringTest : public fixture::UserFolderFixture {
protected:
    // The static clean-up runs before the base fixture's own; the SeamSwap members are destroyed
    // only after TearDown has returned.
    void TearDown() override {
        SceneLoader::ClearCleanStaticRegistrations();
        GraphicDownloader::CleanStatic();
        UserFolderFixture::TearDown();
    }

    SeamSwap<decltype(AppInit::hooks().registerMessagePackResolvers)> resolvers_{
        AppInit::hooks().registerMessagePackResolvers};
    SeamSwap<decltype(GameStateManager::hooks.randomDistrictService)> randomDistrict_{
        GameStateManager::hooks.randomDistrictService};
    SeamSwap<decltype(UpdateSystem::hooks.writeTileFile)> writeTiles_{UpdateSystem::hooks.writeTileFile};
};

TEST_F(MapDataWiringTest, InstallFillsTheRandomDistrictRequestThePictureWritesAndTheirCleanUp) {
    MapDataWiring::Install();
    // The next line calls this hook, so an empty one has to end the test here.
    ASSERT_TRUE(GameStateManager::hooks.randomDistrictService);
    EXPECT_TRUE(std::dynamic_pointer_cast<RandomDistrictWebService>(GameStateManager::hooks.randomDistrictService()));

    GraphicDownloader downloader(TileStyle::OSM);
    WebServiceManagerRoutines::Response picture;
    picture.request = std::make_shared<WebServiceManagerRoutines::FinishedRequest>();
    picture.request->body = "png";
    const GeoTile tile(1, 2, 0, 0, 0, 0, 14);
    downloader.CacheResponse(tile, picture);
    ASSERT_TRUE(UpdateSystem::hooks.writeTileFile);
    UpdateSystem::hooks.writeTileFile();
    EXPECT_TRUE(std::filesystem::exists(downloader.CachePath(tile)));

    // No writeTileFile call follows this second caching, so AllFileWrite() has to hold through the
    // scene loader's clean-up alone.
    downloader.CacheResponse(tile, picture);
    SceneLoader::ODCleanStatic1All();
    EXPECT_TRUE(GraphicDownloader::AllFileWrite());
}

// Each command set holds only the commands the install adds.
TEST_F(MapDataWiringTest, AddsTheRoadCountsAndThePointBucketSetting) {
    engine::testing::EmptiedSet gameplaySet{ManagementState::GAMEPLAY_SCENE};
    engine::testing::EmptiedSet menuSet{MainMenuState::MAIN_MENU_SCENE};
    MapDataWiring::Install();
    using A = engine::SetAccess;
    const std::map<std::string, A> gameplay = {{"ODGetNavNodesCount", A::Developer},
                                               {"ODGetNavNodesCost", A::Developer}};
    const std::map<std::string, A> menu = {{"SetPOIHowMuchPoiinBucket", A::Developer}};
    // Comparing whole maps makes a missing command, an extra one or a different access level fail
    // alike.
    EXPECT_EQ(gameplaySet.Added(), gameplay);
    EXPECT_EQ(menuSet.Added(), menu);
}

}  // namespace
