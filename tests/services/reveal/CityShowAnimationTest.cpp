// The city reveal: the thinning of the building set, the shader values reset
// and centred, the buildings shown nearest first as the circle reaches them,
// and the shader controller that sends only what changed.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderEffects.h"
#include "services/reveal/CityShowAnimation.h"

namespace {

// The fixture scripts the random draws, lays buildings out in a row and reads the shaders' global
// floats back by name. A building's name gives its child order and its x the distance from the
// origin, so a test can tell one order from the other. The tests fill in a component's public
// fields, start it, run frames and then look at which children are active and what reached the
// shader globals. The last two tests need no buildings: one drives the shader controller, the
// other a reveal over a tile grid.
class CityShowAnimationTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The draws come off the queue front first. Once it is empty each draw is 0.5, so a test
        // that scripts nothing still gets a fixed result. The lambda holds this, so it must not be
        // called after the fixture is gone.
        ObjectExtensions::random = [this] {
            if (draws.empty()) return 0.5f;
            const float r = draws.front();
            draws.pop_front();
            return r;
        };
    }
    // Constructed with the fixture, so before SetUp assigns its lambda to the same variable.
    SeamSwap<decltype(ObjectExtensions::random)> keptRandom_{ObjectExtensions::random};
    // Buildings along x at the given distances from the origin, in that child order.
    engine::GameObject* Root(const std::vector<float>& distances) {
        auto root = engine::GameObject::Create("Buildings");
        for (std::size_t i = 0; i < distances.size(); ++i) {
            auto building = engine::GameObject::Create("b" + std::to_string(i), root->transform());
            building->transform()->SetLocalPosition({distances[i], 0, 0});
        }
        return root.Get();
    }
    static float Global(const char* name) { return engine::Shader::Globals().GetFloat(name); }
    std::deque<float> draws;
};

TEST_F(CityShowAnimationTest, ResamplingKeepsTheDrawsUpToTheFactorAndSwitchesTheOthersOff) {
    // A building stays when its draw is at most the factor, the bound included. With factor 0.5
    // the draw 0.6 switches b0 off, while 0.5 and 0.4 keep b1 and b2. With factor 0 a draw of
    // exactly 0 still keeps its building, and with factor 1 a draw of 1.0 does.
    struct Case {
        float factor;
        std::deque<float> draws;
        std::vector<std::string> kept;
    } cases[] = {
        {1, {0.3f, 1.0f, 0.9f}, {"b0", "b1", "b2"}},
        {0, {0.0f, 0.2f, 0.0f}, {"b0", "b2"}},
        {0.5f, {0.6f, 0.5f, 0.4f}, {"b1", "b2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        engine::GameObject* root = Root({1, 2, 3});
        // One draw for each of the three buildings, used in child order.
        draws = c.draws;
        // Resample hands back a function that yields the next kept object on each call and null at
        // the end. It is drained before the active flags are checked.
        auto next = ObjectExtensions::Resample(CityShowAnimation::Children(root), c.factor);
        std::vector<std::string> kept;
        while (engine::GameObject* object = next()) kept.push_back(object->name);
        EXPECT_EQ(kept, c.kept);
        for (engine::Transform* child : root->transform()->children()) {
            const bool isKept = std::find(kept.begin(), kept.end(), child->gameObject()->name) != kept.end();
            EXPECT_EQ(child->gameObject()->activeSelf(), isKept) << child->gameObject()->name;
        }
    }
}

TEST_F(CityShowAnimationTest, WithoutBuildingsTheShaderIsStillResetAndCentredOnTheEpicenterObject) {
    // A leftover extent, so that the 0 below can come only from the reset.
    engine::Shader::SetGlobalFloat("_GlobalExtent", 7);
    auto centre = engine::GameObject::Create("Centre");
    centre->transform()->SetLocalPosition({4, 5, 6});
    auto* reveal = engine::GameObject::Create("Reveal")->AddComponent<CityShowAnimation>();
    reveal->Epicenter = centre->transform();
    // The position passed here loses to the Epicenter object: the centre becomes 4, 5, 6 with w =
    // 1, not 100, 0, 100.
    reveal->StartAnimationOnEpicenter({100, 0, 100});
    EXPECT_FLOAT_EQ(Global("_GlobalExtent"), 0);
    EXPECT_EQ(engine::Shader::Globals().FindVector("_GlobalCenter"), (engine::Vector4{4, 5, 6, 1}));
    EXPECT_TRUE(reveal->buildings().empty());
}

TEST_F(CityShowAnimationTest, BuildingsComeOnNearestFirstOnceTheCircleHasPassedThem) {
    // Child order and distance differ on purpose: nearest first is b1 (3), b2 (6), b0 (9).
    engine::GameObject* root = Root({9, 3, 6});
    auto centre = engine::GameObject::Create("Centre");
    auto* reveal = engine::GameObject::Create("Reveal")->AddComponent<CityShowAnimation>();
    reveal->Epicenter = centre->transform();
    reveal->BuidlingRoot = root->transform();
    auto material = std::make_shared<engine::Material>("reveal");
    reveal->RevealMaterial = material;
    reveal->StartAnimation();
    ASSERT_EQ(reveal->buildings().size(), 3u);
    EXPECT_EQ(reveal->buildings()[0]->name, "b1");
    EXPECT_EQ(reveal->buildings()[2]->name, "b0");
    // Lists the active buildings in child order, not in the order they came on, which is why the
    // last check expects b0 before b1.
    auto shown = [&] {
        std::vector<std::string> names;
        for (engine::Transform* child : root->transform()->children())
            if (child->gameObject()->activeSelf()) names.push_back(child->gameObject()->name);
        return names;
    };
    EXPECT_TRUE(shown().empty()) << "every building waits for the circle";
    // The radius already covers b1 at 3, so what holds it back for these frames is StartIt alone.
    reveal->Radius = 5;
    RunFrames(30);
    EXPECT_TRUE(shown().empty()) << "nothing before StartIt";
    reveal->StartIt = true;
    RunFrames(30);
    EXPECT_EQ(shown(), std::vector<std::string>{"b1"});
    reveal->Radius = 6;  // exactly on the circle: not yet
    RunFrames(30);
    EXPECT_EQ(shown(), std::vector<std::string>{"b1"});
    // Past the farthest building at 9. The same radius must arrive both in the material's own
    // extent and in the global one.
    reveal->Radius = 20;
    RunFrames(30);
    EXPECT_EQ(shown(), (std::vector<std::string>{"b0", "b1", "b2"}));
    EXPECT_FLOAT_EQ(material->properties.GetFloat("_Extent"), 20);
    EXPECT_FLOAT_EQ(Global("_GlobalExtent"), 20);
}

TEST_F(CityShowAnimationTest, TheShaderControllerSendsOnlyChangesAndTheExtrudeWinsTheSharedExtent) {
    auto marker = engine::GameObject::Create("Marker");
    auto* controller = engine::GameObject::Create("Controller")->AddComponent<RevealShaderController>();
    controller->StartPos = marker->transform();
    controller->Radius = 3;
    controller->Extrude = 8;
    RunFrames(1);
    EXPECT_FLOAT_EQ(Global("_GlobalExtent"), 8) << "both sent in one frame: the extrude value stays";
    // Marker values that no setting of the controller matches: a value sent again without a change
    // would overwrite them and show.
    engine::Shader::SetGlobalFloat("_GlobalExtent", -1);
    engine::Shader::SetGlobalVector("_GlobalCenter", {9, 9, 9, 9});
    RunFrames(3);
    EXPECT_FLOAT_EQ(Global("_GlobalExtent"), -1) << "unchanged settings send nothing";
    EXPECT_EQ(engine::Shader::Globals().FindVector("_GlobalCenter"), (engine::Vector4{9, 9, 9, 9}));
    // Extrude still stands at 8 but has not changed, so the new radius is the one sent and the
    // shared extent becomes 4.
    controller->Radius = 4;
    marker->transform()->SetLocalPosition({1, 2, 3});
    RunFrames(1);
    EXPECT_FLOAT_EQ(Global("_GlobalExtent"), 4);
    EXPECT_EQ(engine::Shader::Globals().FindVector("_GlobalCenter"), (engine::Vector4{1, 2, 3, 1}));
}

// A new city's first load: only the shaders' circle grows over the map (the
// tiles and their colliders stay on, so the map takes clicks), on real frame
// time even while the game's clock stands still; at its end it reaches
// everything, so later maps (and the tiles' corners past it) show; a map left
// during the reveal leaves no circle behind either.
TEST_F(CityShowAnimationTest, TheFirstLoadsRevealLetsGoOfItsCircleAtItsEndOrWhenLeft) {
    for (const bool leftEarly : {false, true}) {
        SCOPED_TRACE(leftEarly ? "left" : "ended");
        engine::LogCapture log;
        // With the clock at a standstill, a circle driven by scaled time would stay at 0 and fail
        // the part-way check.
        engine::Time::SetTimeScale(0);
        auto map = engine::GameObject::Create("Map");
        auto grid = engine::GameObject::Create(CityShowAnimation::kTileGridName, map->transform());
        for (int i = 0; i < 5; ++i)
            engine::GameObject::Create("t" + std::to_string(i), grid->transform())
                ->transform()
                ->SetLocalPosition({2.0f * static_cast<float>(i), 0, 0});
        auto tilesOn = [&] {
            int on = 0;
            for (engine::Transform* tile : grid->transform()->children()) on += tile->gameObject()->activeSelf();
            return on;
        };
        CityShowAnimation::RevealAtFirstLoad(map->transform());
        EXPECT_FLOAT_EQ(Global(engine::ShaderProperty::GlobalExtent), 0);
        // Thirty frames of 1/60 s are half a second, a third of the reveal's time.
        RunFrames(30);
        const float partWay = Global(engine::ShaderProperty::GlobalExtent);
        EXPECT_GT(partWay, 0);
        EXPECT_LT(partWay, 6) << "the circle grows over the reveal's second and a half";
        EXPECT_EQ(tilesOn(), 5);
        if (leftEarly) {
            // The frame after Destroy gives the map's removal time to take effect; the circle must
            // be let go by then.
            engine::Object::Destroy(map);
            RunFrames(1);
        } else {
            // With the 30 frames before, this makes 230, about 3.8 seconds and well past the end.
            RunFrames(200);
            EXPECT_EQ(tilesOn(), 5);
            EXPECT_TRUE(log.Contains("City reveal ends"));
        }
        EXPECT_GE(Global(engine::ShaderProperty::GlobalExtent), engine::kUnbounded);
        // The early-left round has destroyed its map already; here the ended round clears its own
        // before the next check starts.
        if (!leftEarly) engine::Object::Destroy(map);
        RunFrames(1);
    }
}

}  // namespace
