/*
 * Tests the lines that show unit routes on the map, the choice of a unit's target point, and how
 * district labels react to the mouse. The line tests work on static state and on the global player
 * config, so their fixture resets both around each test. The label tests do without it: they put a
 * fake panel behind the service seam, call the mouse handlers directly and read back what the
 * fakes recorded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "mapdata/districts/DistrictTag.h"
#include "mapdata/roads/PathLineFactory.h"

using engine::Vector3;

namespace {

class RouteLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One test switches hidePath on in the global config. The old settings are copied here and
        // put back in TearDown, or later tests would run with hidden paths.
        saved = Config::instance().playerConfig;
        PathLineFactory::CleanStatic();
        PathLineFactory::ChangeLineWidth(0);
    }
    void TearDown() override {
        Config::instance().playerConfig = saved;
        PathLineFactory::CleanStatic();
    }
    PlayerConfig saved;
};

TEST_F(RouteLineTest, WidthAndTilingFollowTheCameraHeight) {
    struct Case {
        float height, width, tiling;
    };
    // Width rises and tiling falls between heights 0 and 21, and both stay put above that. The
    // half-way height 10.5 gives the half-way values: (0.01 + 0.3) / 2 = 0.155 and (7 + 3) / 2 =
    // 5.
    for (const Case& c : {Case{10.5f, 0.155f, 5}, Case{0, 0.01f, 7}, Case{21, 0.3f, 3}, Case{80, 0.3f, 3}}) {
        EXPECT_NEAR(PathLineFactory::LineWidth(c.height), c.width, 1e-6f) << c.height;
        EXPECT_NEAR(PathLineFactory::TextureTiling(c.height), c.tiling, 1e-6f) << c.height;
    }
    auto outer = PathLineFactory::CreateLine({{0, 0, 0}, {1, 0, 0}}, "a", PathLineFactory::PathLineType::OUTER,
                                             nullptr, false);
    // The line already exists when the height changes, so the new width has to reach existing
    // lines and not just the next one created.
    PathLineFactory::ChangeLineWidth(10.5f);
    EXPECT_NEAR(outer->lineRender->startWidth, 0.155f, 1e-6f);
    EXPECT_NEAR(outer->lineRender->endWidth, 0.155f, 1e-6f);
    // Only an OUTER line was created, yet the TASK material is examined: the tiling must also
    // reach the material of a kind that has no line here.
    const auto st = PathLineFactory::MaterialOf(PathLineFactory::PathLineType::TASK)->properties.FindVector("_MainTex_ST");
    ASSERT_TRUE(st);
    EXPECT_NEAR(st->x, 5.0f, 1e-6f);
}

TEST_F(RouteLineTest, LineStartsAtTheDestinationWithItsMarker) {
    // All five points are kept, but in reverse order and raised to y = 0.01, so (5, 0, 3) comes
    // first as (5, 0.01, 3).
    const std::vector<Vector3> route = {{1, 0, 1}, {2, 0, 1}, {3, 0, 2}, {4, 0, 2}, {5, 0, 3}};
    auto line = PathLineFactory::CreateLine(route, "r", PathLineFactory::PathLineType::TASK, nullptr, false);
    ASSERT_EQ(line->lineRender->positions.size(), 5u);
    EXPECT_EQ(line->lineRender->positions.front(), (Vector3{5, 0.01f, 3}));
    EXPECT_EQ(line->lineRender->positions.back(), (Vector3{1, 0.01f, 1}));
    ASSERT_TRUE(line->lineEnding.Get());
    EXPECT_EQ(line->lineEnding->transform()->position(), (Vector3{5, 0.01f, 3}));
    EXPECT_EQ(line->lineRender->textureMode, engine::LineRenderer::TextureMode::Tile);
    auto closing = PathLineFactory::CreateLine(route, "c", PathLineFactory::PathLineType::CLOSING_DRONE, nullptr, false);
    EXPECT_EQ(closing->lineEnding.Get(), nullptr);
}

TEST_F(RouteLineTest, HiddenPathsShowOnlyTaskMarkersAboveTheThreshold) {
    Config::instance().playerConfig.options.gameplay.hidePath = true;
    // One above the configured distance, so the hiding rule applies whatever value the config
    // holds. The height is set before the lines are made, because the markers are checked straight
    // after creation.
    PathLineFactory::ChangeLineWidth(
        DevSection<OptimizationConfig>().whenStopDrawLineCameraDistance + 1);
    auto outer = PathLineFactory::CreateLine({{0, 0, 0}, {1, 0, 0}}, "o", PathLineFactory::PathLineType::OUTER,
                                             nullptr, false);
    auto task = PathLineFactory::CreateLine({{0, 0, 0}, {1, 0, 0}}, "t", PathLineFactory::PathLineType::TASK,
                                            nullptr, false);
    EXPECT_FALSE(outer->lineEnding->activeSelf());
    EXPECT_TRUE(task->lineEnding->activeSelf());
}

TEST_F(RouteLineTest, SecondLineOfAnOwnerIsNotRecoloured) {
    auto owner = engine::GameObject::Create("unit");
    auto first = PathLineFactory::CreateLine({{0, 0, 0}, {1, 0, 0}}, "1", PathLineFactory::PathLineType::OUTER,
                                             owner.Get(), false);
    auto second = PathLineFactory::CreateLine({{0, 0, 0}, {2, 0, 0}}, "2", PathLineFactory::PathLineType::OUTER,
                                              owner.Get(), false);
    // The owner has two lines and only the first takes the new colour. Both are OUTER lines, so a
    // white second line also shows that the first was not painted through a material they share.
    PathLineHolder::Current().ChangePathColor(owner.Get(), engine::Color::Red(), engine::Color::Red());
    EXPECT_EQ(first->lineRender->material()->color(), engine::Color::Red());
    EXPECT_EQ(second->lineRender->material()->color(), engine::Color::White())
        << "and the kind's shared material keeps its colour";
    PathLineHolder::Current().DeletePathLine(owner.Get());
    engine::Destroy(owner);
}

TEST_F(RouteLineTest, TargetClampedToOffroadWhenTheRoadIsTooFar) {
    const auto nearest = [](Vector3, unsigned mask) {
        return mask == PathfindingUtils::ROAD_MASK ? Vector3{7, 0, 0} : Vector3{0, 0, 2};
    };
    // The second argument acts as a factor on the offroad distance, which is 2 here, while the
    // road is 7 away. With 3 the limit is 3 x 2 = 6 and the road is too far; with 4 it is 8 and
    // the road wins.
    EXPECT_EQ(PathfindingUtils::ClampUnitTargetPoint({}, 3, nearest), (Vector3{0, 0, 2}));
    EXPECT_EQ(PathfindingUtils::ClampUnitTargetPoint({}, 4, nearest), (Vector3{7, 0, 0}));
}

// ---- district labels -------------------------------------------------------

class Labelled : public IMapDistrict {
public:
    explicit Labelled(bool isWater = false) : water(isWater) {}
    std::int64_t Id() const override { return 1; }
    std::string ObjectName() const override { return "d"; }
    bool IsWaterDistrict() const override { return water; }
    IDistrictPOI* DistrictPoi() override { return nullptr; }
    std::string GetNearestAddress(Vector3) override { return {}; }
    void ChangeBorderColor(std::optional<engine::Color> c) override { borders.push_back(c); }
    engine::Color SelectedBorderColor() const override { return engine::Color::Red(); }
    bool water;
    std::vector<std::optional<engine::Color>> borders;
};

class Panel : public DistrictTagServices {
public:
    InfoPanel CurrentInfo() const override { return panel; }
    void MapLmbClick() override { ++mapClicks; }
    void SelectDistrict(IMapDistrict* d, bool clicked) override {
        selected = d;
        wasClicked = clicked;
    }
    InfoPanel panel = InfoPanel::DISTRICTS;
    int mapClicks = 0;
    IMapDistrict* selected = nullptr;
    bool wasClicked = false;
};

TEST(DistrictTagTest, HoverHighlightsOnlyTheHoveredDistrict) {
    auto panel = std::make_shared<Panel>();
    SeamSwap installed(DistrictTagServices::services, panel.get());
    Labelled a, b;
    auto objA = engine::GameObject::Create("A"), objB = engine::GameObject::Create("B");
    auto* tagA = objA->AddComponent<DistrictTag>();
    auto* tagB = objB->AddComponent<DistrictTag>();
    tagA->Init(&a);
    tagB->Init(&b);
    tagA->MouseOver();
    tagB->MouseOver();
    tagB->MouseOut();
    // The lists are compared whole, so a surplus call fails too. District a sees its own hover and
    // then two resets by the time the mouse has left B, while b has no entry from the hover over
    // A.
    EXPECT_THAT(a.borders, ::testing::ElementsAre(engine::Color::Red(), std::nullopt, std::nullopt));
    EXPECT_THAT(b.borders, ::testing::ElementsAre(engine::Color::Red(), std::nullopt));
    tagA->LeftMouseButtonClick();
    EXPECT_EQ(panel->selected, &a);
    EXPECT_TRUE(panel->wasClicked);

    // Another panel: no hover event, and a click reaches only the map.
    panel->panel = DistrictTagServices::InfoPanel::OTHER;
    panel->selected = nullptr;
    a.borders.clear();
    tagA->MouseOver();
    tagA->LeftMouseButtonClick();
    EXPECT_TRUE(a.borders.empty());
    EXPECT_EQ(panel->selected, nullptr);
    // Counts both clicks of this test, one under each panel, since the counter was not reset in
    // between.
    EXPECT_EQ(panel->mapClicks, 2);

    Labelled sea(true);
    tagB->Init(&sea);
    EXPECT_GT(tagB->GetOrder(), tagA->GetOrder());
    // The tags were given plain pointers to a, b and sea, so their objects are destroyed while the
    // districts are still in scope.
    engine::Destroy(objA);
    engine::Destroy(objB);
}

}  // namespace
