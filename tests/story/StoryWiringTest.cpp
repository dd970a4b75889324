// The duty start's "any" calls generator as the story library installs it,
// and the call placeholders the blackout names.
#include "calls/conversation/CallTextHooks.h"
#include "city/area/District.h"
#include "mapdata/districts/DistrictBounds.h"
#include "story/StoryWiring.h"
#include "story/events/BlackoutEvent.h"
#include "tests/story/StoryTestSupport.h"

namespace {

class StoryWiringTest : public StoryTest {
protected:
    void InstallOnce() {
        static bool installed = [] {
            StoryWiring::Install();
            return true;
        }();
        (void)installed;
        // The install puts the real call window's story calls in; these
        // tests watch the calls through the fixture's recording ones.
        ScenarioServices::calls = &calls;
    }
    // Frames until the generator's first call waits for a call end.
    void RunUntilWaiting(std::size_t startedCalls) {
        ASSERT_GE(FramesUntil([&] { return calls.log.size() == startedCalls; }, 10), 0);
        RunFrames(2);
    }
};

TEST_F(StoryWiringTest, AGeneratorLeftRunningIsStoppedBeforeTheNextDutysOne) {
    InstallOnce();
    game->anyCallLimit = 2;
    EXPECT_EQ(DutyServices::Story().RunAnyCallsGenerator(), 2);
    RunUntilWaiting(1);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "still runs"));

    // The duty ended with the first call given up: its action still waits for
    // a call end. The next duty's generator replaces it.
    EXPECT_EQ(DutyServices::Story().RunAnyCallsGenerator(), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "The any-calls event of the last duty still runs: it is stopped"));
    RunUntilWaiting(2);
    calls.ended.Invoke();
    RunUntilWaiting(3);
    calls.ended.Invoke();
    RunFrames(5);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"random", "random", "random"}))
        << "only this duty's two calls follow, none of the last duty's";
}

TEST_F(StoryWiringTest, TheCallsDistrictPlaceholdersNameTheBlackoutsDistricts) {
    InstallOnce();
    auto* district = engine::GameObject::Create("district")->AddComponent<District>();
    district->DistrictBounds = std::make_shared<DistrictBounds>();
    district->DistrictBounds->SetName("Larvotto");
    BlackoutEvent::randomDistricts() = {engine::Handle<District>(district)};
    EXPECT_EQ(CallTextHooks::Get().districtName(0), "Larvotto");
    EXPECT_EQ(CallTextHooks::Get().districtName(1), "Don't have district with id: 1");
    BlackoutEvent::randomDistricts().clear();
}

}  // namespace
