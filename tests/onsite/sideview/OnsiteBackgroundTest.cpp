// The background's doors and areas, and where the stage puts its items.
#include <gtest/gtest.h>

#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "onsite/items/OnsiteRecords.h"
#include "onsite/sideview/OnsiteBackground.h"

namespace {

using engine::Vector3;

class OnsiteBackgroundTest : public engine::testing::EngineFixture {
protected:
    // Each call makes a new background. The object's name matters, as the spawn warning quotes it.
    OnsiteBackground& Background(std::vector<Vector3> doors, std::vector<OnsiteSpawnArea> areas = {}) {
        auto* b = engine::GameObject::Create("BasicBackground")->AddComponent<OnsiteBackground>();
        b->doorWays = std::move(doors);
        b->spawnAreas = std::move(areas);
        return *b;
    }
};

TEST_F(OnsiteBackgroundTest, APathPassesEveryDoorBetweenStartAndGoalInWalkingOrder) {
    struct Case {
        float from, to;
        std::vector<Vector3> points;
    };
    // A door adds two points, 2 units before and after its x, at height 0 and with the door's own
    // z. The door at 0 gives -2 and 2, the one at 4 gives 2 and 6, and the repeated 2 is kept. In
    // the fourth row the points even lie outside the walk from -1 to 1.
    const std::vector<Case> table{
        {-5, 8, {{-2, 0, 1}, {2, 0, 1}, {2, 0, 1}, {6, 0, 1}}},
        {8, -5, {{6, 0, 1}, {2, 0, 1}, {2, 0, 1}, {-2, 0, 1}}},
        {1, 3, {}},
        {-1, 1, {{-2, 0, 1}, {2, 0, 1}}},
        // A door at the start's or the goal's x is not passed.
        {0, 4, {}},
        {4, 0, {}},
        {3, 3, {}},
    };
    // The doors are listed out of order, so the walking order has to come from the direction of
    // the path, not from the list.
    OnsiteBackground& b = Background({{4, 3, 1}, {0, 3, 1}});
    for (const Case& c : table)
        EXPECT_EQ(b.GetDoorsForPath({c.from, 0, 0}, {c.to, 0, 7}), c.points) << c.from << " -> " << c.to;
    EXPECT_TRUE(Background({}).GetDoorsForPath({-5, 0, 0}, {5, 0, 0}).empty());
}

TEST_F(OnsiteBackgroundTest, TwoPointsShareAnAreaWhenNoDoorLiesStrictlyBetween) {
    OnsiteBackground& b = Background({{0, 0, 1}, {4, 0, 1}});
    struct Case {
        float a, b;
        bool same;
    };
    // Swapping the points does not matter, and neither does their z. The pairs {0, 3} and {1, 4}
    // end exactly on a door and still count as one area.
    for (const Case c : {Case{-3, -1, true}, Case{-1, 1, false}, Case{1, -1, false}, Case{0, 3, true}, Case{1, 4, true},
                         Case{-1, 5, false}, Case{2, 2, true}})
        EXPECT_EQ(b.SameArea({c.a, 0, 0}, {c.b, 0, 5}), c.same) << c.a << " " << c.b;
}

struct Uniform : IRandomSource {
    float t = 0;  // where in a range the next draws fall
    float Value() override { return t; }
    int Range(int lo, int) override { return lo; }
    // A t of 0 gives the low end, 1 the high end and 0.5 the middle, which lets the test hit the
    // corners of an area.
    float Range(float lo, float hi) override { return lo + (hi - lo) * t; }
};

TEST_F(OnsiteBackgroundTest, SpawnPointsLieInTheNamedAreaOrTheFirstWithAWarning) {
    Uniform random;
    GameRandom::SetShared(&random);
    // An area is a centre and a full size in x and z. The street spans 2 ± 5 and -1 ± 2, so its
    // corners are (-3, -3) and (7, 1).
    OnsiteBackground& b = Background({}, {{"street", {2, -1}, {10, 4}}, {"house", {11, 4}, {1, 2}}});
    struct Case {
        std::string area;
        float t;
        Vector3 at;
        bool warned;
    };
    for (const Case& c : {Case{"", 0, {-3, 0, -3}, false}, Case{"", 1, {7, 0, 1}, false}, Case{"house", 0, {10.5f, 0, 3}, false},
                          Case{"house", 1, {11.5f, 0, 5}, false}, Case{"attic", 0.5f, {2, 0, -1}, true}}) {
        // A new capture for each case keeps a warning from counting for the next one.
        engine::LogCapture log;
        SuspectRecord record;
        record.id = "thief";
        record.spawnArea = c.area;
        random.t = c.t;
        EXPECT_EQ(b.GetSpawnCoordinates(record), c.at) << c.area << " " << c.t;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning,
                               "Onsite item 'thief' requested non-existing spawnArea 'attic' in 'BasicBackground'"),
                  c.warned);
    }
    // The shared source points to a local object, so it is taken out before that object goes away.
    GameRandom::SetShared(nullptr);
}

TEST_F(OnsiteBackgroundTest, ABackgroundWithoutAreasPlacesAtTheCentreWithAWarning) {
    OnsiteBackground& b = Background({});
    engine::LogCapture log;
    SuspectRecord record;
    record.id = "thief";
    EXPECT_EQ(b.GetSpawnCoordinates(record), Vector3{});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(OnsiteBackgroundTest, WithoutAnImageContainerTheChildImageIsUsed) {
    engine::GameObject* go = engine::GameObject::Create("Mod").Get();
    // The child is in place before the component is added, and the fallback is read after one
    // frame has run.
    engine::GameObject* image = engine::GameObject::Create("Image", go->transform()).Get();
    engine::LogCapture log;
    auto* b = go->AddComponent<OnsiteBackground>();
    RunFrames(1);
    EXPECT_EQ(b->imagesContainer, image);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Image container not set on scene 'Mod' - using default"));
}

}  // namespace
