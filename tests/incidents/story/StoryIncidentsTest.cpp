// The story's incident seam as the incidents fill it: only incidents known to
// be on the map are read (a destroyed or unknown one reads as gone, without
// being followed), and a spawn without the duty's spawner leaves the holder empty.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "incidents/story/StoryIncidents.h"
#include "tests/incidents/horde/HordeTestSupport.h"

namespace {

// Checks the story seam against real incidents on an engine fixture. SetUp empties the shared list
// of incidents on the map, removes the current spawner and installs the seam, so a test starts
// with nothing known and nothing able to spawn. Each test then reaches the installed
// implementation through Seam(), and TearDown takes it out again before the engine fixture goes
// down.
class StoryIncidentsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        IncidentsOnMap::Clear();
        IncidentSpawner::SetCurrent(nullptr);
        StoryIncidentServices::Install();
    }
    void TearDown() override {
        StoryIncidentServices::incidents = nullptr;
        IncidentsOnMap::Clear();
        EngineFixture::TearDown();
    }
    IStoryIncidents& Seam() { return StoryIncidentServices::incidents.Get(); }
};

TEST_F(StoryIncidentsTest, OnlyAnIncidentStillOnTheMapIsRead) {
    Scene* listed = hordetest::MakeScene("fx_listed", {2, 0, 3});
    Incident* onMap = listed->incident.Get();
    onMap->AddScene(*listed, false);
    // This entry is what makes the incident known; the second one below has a scene too but is
    // never listed, so the two differ in membership.
    IncidentsOnMap::incidents.emplace_back(onMap);
    Scene* unlisted = hordetest::MakeScene("fx_unlisted", {1, 0, 1});
    Incident* elsewhere = unlisted->incident.Get();

    EXPECT_TRUE(Seam().IsLive(*onMap));
    EXPECT_EQ(Seam().Describe(*onMap), onMap->Name());
    // An assertion that stops the test, because the next line dereferences the optional.
    ASSERT_TRUE(Seam().FirstScenePosition(*onMap));
    EXPECT_FLOAT_EQ(Seam().FirstScenePosition(*onMap)->z, 3);

    EXPECT_FALSE(Seam().IsLive(*elsewhere)) << "an incident neither spawned here nor on the map";
    // The fixed word stands in for the name of an incident that is not known.
    EXPECT_EQ(Seam().Describe(*elsewhere), "incident");
    EXPECT_FALSE(Seam().FirstScenePosition(*elsewhere));

    // The list entry stays in place, so the seam has to notice the destruction itself.
    engine::Object::Destroy(onMap->gameObject());
    EXPECT_FALSE(Seam().IsLive(*onMap)) << "a destroyed incident is gone at once";
    EXPECT_FALSE(Seam().FirstScenePosition(*onMap));
}

TEST_F(StoryIncidentsTest, ASpawnWithoutTheDutysSpawnerLeavesTheHolderEmpty) {
    engine::LogCapture log;
    auto holder = std::make_shared<IncidentHolder>();
    engine::Routine spawn = Seam().SpawnIncidentAt("fx_type", {1, 0, 1}, holder);
    // Runs the routine to its end, so the holder and the log are checked only once it has
    // finished.
    while (spawn.Step()) {
    }
    EXPECT_FALSE(holder->responseObject);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "fx_type is not spawned"));
}

}  // namespace
