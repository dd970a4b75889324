// The map root's share of the map layers: the building root follows the
// buildings layer (a warning without one), the merged-scenes layer sets the
// scene-merge switch, and the off-road routes get their white lines on request.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "app/config/OptimizationConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "citybuilder/loading/CityTileMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "foundation/geo/WebMercatorMapper.h"
#include "mapdata/roads/PathLineFactory.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/OsmRoute.h"

namespace {

// Tests run against one new map component each; the DevConfig section is copied before a test and
// written back after it, so a changed setting does not leak into the next test.
class MapLayersTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        saved_ = DevSection<DevConfig>();
        map = engine::GameObject::Create("CityTileMap")->AddComponent<CityTileMap>();
        // Set before any frame runs, so the frames a test runs later act on a map that was told
        // not to generate itself.
        map->generateAtStart = false;
    }
    void TearDown() override {
        DevSection<DevConfig>() = saved_;
        // The holder is reached through the static Current(), so it is emptied here; otherwise the
        // next test would start with an object of this one.
        PathLineHolder::Current().holderObject = {};
        EngineFixture::TearDown();
    }
    CityTileMap* map = nullptr;

private:
    DevConfig saved_;
};

TEST_F(MapLayersTest, TheBuildingRootFollowsTheBuildingsLayerAndMergingItsLayer) {
    engine::GameObject* buildings = map->buildingParent.Get();
    ASSERT_NE(buildings, nullptr);
    struct Step {
        std::int32_t layer;
        bool enabled;
        bool shown;
        bool merging;
    };
    // The rows build on one another, and each states both switches. A layer that also moved the
    // other's switch would fail: the last row turns merging off while the buildings must stay
    // shown.
    const Step steps[] = {
        {CityTileMap::BUILDINGS_LAYER, false, false, false},
        {0, true, false, false},  // the traffic layer is the road container's
        {CityTileMap::MERGED_SCENES_LAYER, true, false, true},
        {CityTileMap::BUILDINGS_LAYER, true, true, true},
        {CityTileMap::MERGED_SCENES_LAYER, false, true, false},
    };
    // Gives the merge switch a known start, since the first two rows expect it to be still false.
    DevSection<CityGeometryConfig>().sceneMergeEnabled = false;
    for (const Step& step : steps) {
        map->HandleLayerChange(step.layer, step.enabled);
        EXPECT_EQ(buildings->activeSelf(), step.shown) << step.layer << step.enabled;
        EXPECT_EQ(DevSection<CityGeometryConfig>().sceneMergeEnabled, step.merging) << step.layer;
    }

    // Without a building root the layer only warns.
    engine::Destroy(buildings);
    // A frame passes so that the destroyed root is gone before the layer changes again.
    RunFrames(1);
    engine::LogCapture log;
    map->HandleLayerChange(CityTileMap::BUILDINGS_LAYER, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Building root not initalized"));
}

TEST_F(MapLayersTest, OffRoadRoutesGetAWhiteLineOverTheirFirstStretchOnRequest) {
    auto holder = engine::GameObject::Create("PathLineHolder");
    PathLineHolder::Current().holderObject = holder;
    map->posMapper = std::make_shared<WebMercatorMapper>(0.0f, 0.0f, 14, 4.0f);
    // Builds a route whose points step 100 in x and -50 in y: three points give (0, 0), (100, -50)
    // and (200, -100).
    auto route = [](std::int64_t id, int roadClass, int points) {
        auto r = std::make_shared<OsmRoute>();
        r->id = id;
        r->roadClass = roadClass;
        for (int i = 0; i < points; ++i) {
            r->x.push_back(100.0f * static_cast<float>(i));
            r->y.push_back(-50.0f * static_cast<float>(i));
        }
        return r;
    };
    CityData city;
    // Class 0 and below with two points or more: a line each; class 1, or a
    // single point, none.
    city.highways = {route(1, 0, 3), route(2, 1, 2), route(3, -1, 2), route(4, 0, 1)};

    map->ShowOffroads(city);
    EXPECT_EQ(holder->transform()->childCount(), 0) << "the setting is off by default";

    DevSection<CityGeometryConfig>().showOffroad = true;
    DevSection<OptimizationConfig>().giveNameForObjectInCity = true;
    map->ShowOffroads(city);
    // Of the four routes, 1 and 3 qualify, in the order they stand in the city.
    ASSERT_EQ(holder->transform()->childCount(), 2);
    const char* names[] = {"offroad_1", "offroad_3"};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* line = holder->transform()->GetChild(i)->gameObject();
        EXPECT_EQ(line->name, names[i]);
        auto& renderer = *line->GetComponent<engine::LineRendererComponent>()->renderer;
        // Route 1 has three points, yet its line has two positions: the line ends at the second
        // point.
        ASSERT_EQ(renderer.positionCount(), 2);
        EXPECT_EQ(renderer.positions[0], map->posMapper->toSceneSpace(0, 0, 25));
        // The mapper takes y before x, so the second point (x 100, y -50) is passed as (-50, 100).
        EXPECT_EQ(renderer.positions[1], map->posMapper->toSceneSpace(-50, 100, 25));
        EXPECT_EQ(renderer.startWidth, 1);
        EXPECT_EQ(renderer.startColor, engine::Color::White());
    }

    DevSection<OptimizationConfig>().giveNameForObjectInCity = false;
    map->ShowOffroads(city);
    // A second call adds to the holder and does not replace: 2 + 2 = 4 lines, so the unnamed ones
    // begin at child 2.
    ASSERT_EQ(holder->transform()->childCount(), 4);
    EXPECT_EQ(holder->transform()->GetChild(2)->gameObject()->name, "");
}

}  // namespace
