// One incident spawned by an event: where it goes and its end with the duty time.
#include "story/actions/SpawnSingleIncidentEventAction.h"
#include "tests/story/StoryTestSupport.h"

namespace {

// The spawner's incidents live on a map of positions; solving records them.
class MapIncidents : public FakeIncidents {
public:
    // Spawning does not enter an incident in positions, so a test has to place it by hand before
    // it counts as live.
    bool IsLive(const Incident& incident) const override { return positions.count(&incident) && !solved.count(&incident); }
    // Solved incidents keep their position; only an incident that was never placed gives nullopt.
    std::optional<engine::Vector3> FirstScenePosition(const Incident& incident) const override {
        auto it = positions.find(&incident);
        return it == positions.end() ? std::nullopt : std::optional<engine::Vector3>(it->second);
    }
    // Only records the call. The position stays, and IsLive turns false through the solved set.
    void AutoSolveAll(Incident& incident) override { solved.insert(&incident); }
    // Keyed by address without owning the incident, so entries must be cleared before an address
    // could be reused.
    std::map<const Incident*, engine::Vector3> positions;
    std::set<const Incident*> solved;
};

class SpawnSingleIncidentTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        ScenarioServices::incidents = &map;
    }
    MapIncidents map;
};

TEST_F(SpawnSingleIncidentTest, TheIncidentGoesToTheAnchorThePositionOrWhereItPlacesItself) {
    auto anchor = std::make_shared<IncidentHolder>();
    struct Case {
        const char* name;
        bool anchorLive;
        std::optional<engine::Vector3> position;
        float factor;
        std::optional<engine::Vector3> spawnedAt;
    };
    // In the first case the anchor at (10, 0, -20) times 2 gives (20, 0, -40) and the position (1,
    // 0, 1) is ignored. In the second the factor is also 2, yet (5, 0, -5) is used unscaled.
    const std::vector<Case> cases = {
        {"a live anchor, scaled from the origin", true, engine::Vector3{1, 0, 1}, 2.0f, engine::Vector3{20, 0, -40}},
        {"an empty anchor: the position", false, engine::Vector3{5, 0, -5}, 2.0f, engine::Vector3{5, 0, -5}},
        {"the zero point: anywhere", false, engine::Vector3{0, 0, 0}, 1.0f, std::nullopt},
        {"no position: anywhere", false, std::nullopt, 1.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map.spawns.clear();
        map.positions.clear();
        // The holder itself is always passed; a null responseObject is what makes it empty.
        anchor->responseObject = c.anchorLive ? MakeIncident() : nullptr;
        if (c.anchorLive) map.positions[anchor->responseObject.get()] = {10, 0, -20};
        std::shared_ptr<IncidentHolder> out;
        auto action = std::make_shared<SpawnSingleIncidentEventAction>("fire", out, anchor, c.position, nullptr,
                                                                        ActionDelay(), c.factor, false);
        // The variable starts out null and the constructor puts the action's holder into it. The
        // wait below reads through it.
        ASSERT_EQ(out, action->outResponse);
        action->Execute();
        ASSERT_EQ(map.spawns.size(), 1u);
        // Checked with ASSERT because the comparisons below unwrap the spawned position.
        ASSERT_EQ(map.spawns[0].at.has_value(), c.spawnedAt.has_value());
        if (c.spawnedAt) {
            EXPECT_EQ(map.spawns[0].at->x, c.spawnedAt->x);
            EXPECT_EQ(map.spawns[0].at->z, c.spawnedAt->z);
        }
        EXPECT_GE(FramesUntil([&] { return out->HasValue(); }, 3), 0) << "the holder is filled a frame later";
    }
    auto nothing = std::make_shared<SpawnSingleIncidentEventAction>("", std::nullopt, ActionDelay(), false);
    nothing->Execute();
    EXPECT_FALSE(nothing->ActionRoutine.IsRunning());
    // The one spawn is left from the last case, as the list is cleared at the start of each.
    EXPECT_EQ(map.spawns.size(), 1u) << "an empty id spawns nothing";
}

TEST_F(SpawnSingleIncidentTest, AtTheEndOfDutyTimeALiveIncidentIsSolved) {
    auto action = std::make_shared<SpawnSingleIncidentEventAction>("fire", std::nullopt, ActionDelay(), true);
    action->Execute();
    // The incident can be taken from the holder only once it is filled, some frames after Execute.
    ASSERT_GE(FramesUntil([&] { return action->outResponse->HasValue(); }, 3), 0);
    const Incident* spawned = action->outResponse->responseObject.get();
    // Placing the incident makes it live, without which SolveThisIncident would leave it alone.
    map.positions[spawned] = {1, 0, 1};
    action->SolveThisIncident();
    EXPECT_EQ(map.solved.count(spawned), 1u);
    // Emptying solved makes a second solve visible, and emptying positions is what ends the
    // incident's life on the map.
    map.solved.clear();
    map.positions.clear();
    action->SolveThisIncident();
    EXPECT_TRUE(map.solved.empty()) << "an incident no longer live is left alone";
}

}  // namespace
