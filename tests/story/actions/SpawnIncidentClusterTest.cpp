// The incident cluster: how many incidents a queue built from a set gives,
// passes that find no point, an empty run, and a queue replaced mid-run.
#include <gtest/gtest.h>

#include "incidents/catalogue/IncidentType.h"
#include "story/actions/SpawnIncidentClusterEventAction.h"
#include "tests/story/StoryTestSupport.h"

namespace {

// Runs incident clusters to their end against a fake spawner and compares what was spawned with
// what remains queued. Types builds the incident sets, and the fixture installs a spawner whose
// incidents all count as live. Each test executes a cluster and steps frames until IsDone, or
// until a chosen spawn when it has to step in mid-run. Spawn order, positions and the cluster's
// own queue and counter then show how the run went.
IncidentTypeSet Types(std::initializer_list<const char*> ids) {
    // The callback returns the same number for every type, so it does not tell them apart.
    IncidentTypeSet set([](const std::shared_ptr<IncidentType>&) { return 1.0f; });
    for (const char* id : ids) {
        auto type = std::make_shared<IncidentType>();
        type->id = id;
        set.Add(type);
    }
    return set;
}

// Every incident the fake spawner made stays on the map.
class LiveIncidents : public FakeIncidents {
public:
    bool IsLive(const Incident&) const override { return true; }
};

class SpawnIncidentClusterTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        ScenarioServices::incidents = &incidents;
    }
    LiveIncidents incidents;
};

TEST_F(SpawnIncidentClusterTest, AnAmountDrawsThatManyElseEveryElementOnceInSetOrder) {
    struct Case {
        const char* name;
        IncidentTypeSet set;
        std::optional<int32_t> amount;
        std::vector<std::string> expected;  // empty: only the count is fixed
        std::size_t count;
    };
    // Draws from five types are not predictable, so only their count is checked. A set of one
    // makes them predictable and shows that an id can be drawn again.
    const std::vector<Case> cases = {
        {"three draws of five", Types({"a", "b", "c", "d", "e"}), 3, {}, 3},
        {"three draws of one", Types({"a"}), 3, {"a", "a", "a"}, 3},
        {"no amount: each once", Types({"a", "b"}), std::nullopt, {"a", "b"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The spawner is shared by the cases, so earlier spawns would spoil the count.
        incidents.spawns.clear();
        auto cluster = std::make_shared<SpawnIncidentClusterEventAction>(c.set, engine::Vector3{10, 0, -10}, 2.0f,
                                                                         c.amount, 1.0f, ActionDelay());
        cluster->Execute();
        ASSERT_GE(FramesUntil([&] { return cluster->IsDone(); }), 0);
        ASSERT_EQ(incidents.spawns.size(), c.count);
        EXPECT_EQ(cluster->SpawnedIncidents.size(), c.count);
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(incidents.spawns[i].id, c.expected[i]);
        for (const auto& spawn : incidents.spawns) {
            ASSERT_TRUE(spawn.at);
            // The centre is (10, 0, -10) and the range 2, so x must lie in 8 to 12 and z in -12 to
            // -8. Each axis is checked on its own.
            EXPECT_LE(std::abs(spawn.at->x - 10), 2.0f);
            EXPECT_LE(std::abs(spawn.at->z + 10), 2.0f);
        }
    }
}

TEST_F(SpawnIncidentClusterTest, PassesWithoutAPointCountAndLeaveTheirIdsQueued) {
    // No event point and no city: no road point is ever found.
    auto cluster = std::make_shared<SpawnIncidentClusterEventAction>(Types({"a", "b", "c"}), std::nullopt, 1.0f, 2,
                                                                     1.0f, ActionDelay());
    // The constructor already fills the queue, before Execute is called.
    ASSERT_EQ(cluster->incidentIds.size(), 2u);
    cluster->Execute();
    ASSERT_GE(FramesUntil([&] { return cluster->IsDone(); }), 0);
    EXPECT_TRUE(incidents.spawns.empty());
    EXPECT_EQ(cluster->incidentIds.size(), 2u);
    // The counter falls from 2 to 0 although nothing was spawned, which is what lets the run end.
    EXPECT_EQ(cluster->amountOfIncidentsToSpawn, 0);
}

TEST_F(SpawnIncidentClusterTest, AnAmountOfNothingEndsAtOnce) {
    // A position is supplied, so it is the amount of 0 that keeps anything from spawning.
    auto cluster = std::make_shared<SpawnIncidentClusterEventAction>("barrier", 0, 5.0f, ActionDelay(),
                                                                     std::vector<engine::Vector3>{{1, 0, 1}});
    cluster->Execute();
    EXPECT_LE(FramesUntil([&] { return cluster->IsDone(); }), 1);
    EXPECT_TRUE(incidents.spawns.empty());
}

TEST_F(SpawnIncidentClusterTest, ANewQueueReplacesWhatIsToComeAndKeepsWhatWasSpawned) {
    auto cluster = std::make_shared<SpawnIncidentClusterEventAction>(
        std::vector<std::string>{"a", "b", "c"}, engine::Vector3{0, 0, -5}, 1.0f, 1.0f, ActionDelay());
    cluster->Execute();
    // Stops after "a", while "b" and "c" are still to come.
    ASSERT_GE(FramesUntil([&] { return incidents.spawns.size() == 1; }), 0);
    cluster->SetNewIncidentToSpawn(Types({"x", "y"}));
    ASSERT_GE(FramesUntil([&] { return cluster->IsDone(); }), 0);
    std::vector<std::string> ids;
    for (const auto& spawn : incidents.spawns) ids.push_back(spawn.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "x", "y"}));
    // One incident from the old queue plus two from the new.
    EXPECT_EQ(cluster->SpawnedIncidents.size(), 3u);
}

}  // namespace
