// The demo city asks its map root for packaged Monaco only once the menu is
// shown, and films the city's grid from above once its size is known.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "citybuilder/loading/CityTileMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "ui/menu/room/DemoCity.h"
#include "ui/menu/room/DemoUnits.h"

namespace {

// Each test gets its own engine and a user directory of its own, while the packaged data is read
// from CONTROLROOM_DATA_DIR.
class DemoCityTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fatal failure here skips the test body, but TearDown still runs, so the clean-up must
        // cope with a half-finished set-up.
        ASSERT_TRUE(engine::Paths::Configure(user.string(), CONTROLROOM_DATA_DIR));
        // The packaged tiles read as the game reads them (the load then stops
        // for want of a path finder).
        MessagePackOptions::InstallDefault();
    }
    void TearDown() override {
        // The order matters: the engine goes first, then pending requests drain, and only then are
        // the paths reset and the directory deleted, so that nothing still running uses either.
        engine::Engine::Reset();
        EXPECT_TRUE(engine::net::WaitIdle(10));
        engine::Paths::Reset();
        std::error_code ec;
        // The error_code overload does not throw, so a directory that was never created or cannot
        // be removed does not fail the test.
        std::filesystem::remove_all(user, ec);
        EngineFixture::TearDown();
    }
    // The process id keeps test processes running at the same time out of each other's directory.
    const std::filesystem::path user =
        std::filesystem::temp_directory_path() / ("controlroom-demo-city-" + std::to_string(::getpid()));
};

TEST_F(DemoCityTest, TheCityIsAskedForOnceTheMenuIsShownAndFilmedOverItsGrid) {
    // The lambdas below capture these two by reference, so the test opens the menu and moves the
    // clock by plain assignment.
    bool shown = false;
    float now = 0;
    DemoCity* demo = DemoCity::Create(std::make_shared<engine::RenderTexture>(480, 270));
    demo->menuShown = [&] { return shown; };
    demo->realTime = [&] { return now; };
    ASSERT_NE(demo->map, nullptr);
    EXPECT_TRUE(demo->map->menuMode);
    // Ten frames with the menu hidden show that the request waits for the menu and not for a
    // number of frames.
    RunFrames(10);
    EXPECT_FALSE(demo->Requested());
    EXPECT_EQ(demo->units, nullptr) << "the menu's own first state would stop units made now";
    EXPECT_EQ(demo->map->districtBounds, nullptr);
    ASSERT_NE(demo->camera, nullptr);
    EXPECT_FALSE(demo->camera->enabled) << "nothing to film yet";

    shown = true;
    RunFrames(1);
    EXPECT_TRUE(demo->Requested());
    ASSERT_NE(demo->units, nullptr);
    EXPECT_EQ(demo->units->cityTileMap, demo->map);
    ASSERT_NE(demo->map->districtBounds, nullptr);
    EXPECT_EQ(demo->map->districtBounds->areas.size(), 12u) << "packaged Monaco";
    // Monaco's grid: 4 x 4 tiles of 4 units.
    EXPECT_EQ(demo->map->gridSpanW, 4);
    EXPECT_EQ(demo->map->gridSpanH, 4);
    EXPECT_TRUE(demo->camera->enabled);
    // The grid is 4 x 4 = 16 units a side and runs towards negative z, so its centre is (8, -8);
    // half its height, 8, is the least orthographic size that shows it all.
    EXPECT_NEAR(demo->camera->position.x, 8, 1e-4);
    EXPECT_NEAR(demo->camera->position.z, -8, 1e-4);
    EXPECT_GE(demo->camera->orthographicSize, 8) << "the grid's whole height in view";
    EXPECT_EQ(demo->camera->cullingMask & engine::Physics::Mask(engine::Physics::NameToLayer("MenuRoom")), 0)
        << "the room is the room camera's";

    // A new picture twice a second, none in the frames between.
    for (const auto& [at, draws] : std::vector<std::pair<float, bool>>{{0.2f, false}, {0.49f, false}, {0.5f, true},
                                                                       {0.6f, false}, {1.2f, true}}) {
        // Frames do not move this clock. Counting from the picture at 0, 0.49 is too early and 0.5
        // is due; 0.6 is only 0.1 later, and 1.2 is due again.
        now = at;
        RunFrames(1);
        EXPECT_EQ(demo->camera->enabled, draws) << "at " << at << " s";
    }
}

TEST_F(DemoCityTest, WithoutItsPackagedCityTheMenuStaysAndNothingIsBuilt) {
    engine::LogCapture log;
    DemoCity* demo = DemoCity::Create(nullptr);
    demo->menuShown = [] { return true; };
    // An empty pointer plays the part of a missing package; the menu is already shown, so only the
    // failed read can hold the city back.
    demo->readCity = [] { return std::shared_ptr<DistrictsData>(); };
    RunFrames(3);
    EXPECT_FALSE(demo->Requested());
    EXPECT_EQ(demo->map->districtBounds, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Demo city not built: no packaged Monaco"));
}

}  // namespace
