// The city generation test's numbering and table: it goes on after the
// screenshots already in its folder and stops at 200.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DevtoolsFixture.h"
#include "devtools/citytest/GenerateCitiesTest.h"
#include "engine/log/Log.h"
#include "foundation/updates/RoutineRunner.h"

namespace {

// The numbering lives in static members that outlast a test, so it is put back both before and
// after each one.
class GenerateCities : public DevtoolsFixture {
protected:
    void SetUp() override {
        DevtoolsFixture::SetUp();
        engine::GameObject::Create("RoutineRunner")->AddComponent<RoutineRunner>();
        // With -1 the next Save takes its number from the screenshots in the folder instead of
        // counting on.
        GenerateCitiesTest::num = -1;
    }
    void TearDown() override {
        GenerateCitiesTest::num = -1;
        GenerateCitiesTest::running = false;
        DevtoolsFixture::TearDown();
    }
    // Makes empty files 1.png up to count.png; existing ones are emptied and not added twice.
    void Screenshots(int count) {
        for (int i = 1; i <= count; ++i) std::ofstream(GenerateCitiesTest::directory() + "/" + std::to_string(i) + ".png");
    }
};

}  // namespace

TEST_F(GenerateCities, ATableLineHoldsTheCitysFiguresAfterALineBreak) {
    // Fractions are rounded to two places: 12.345f is stored slightly above 12.345 and so gives
    // 12.35, while 7.4246 gives 7.42.
    EXPECT_EQ(GenerateCitiesTest::Line(13, 1124379, "Monaco", "MC", 12.345f, 2, 9, 43.7384f, 7.4246f, 2.021f),
              "\n13; 1124379; Monaco; MC; 12.35; 2; 9; 43.74; 7.42; 2.02");
}

TEST_F(GenerateCities, ANewRunNumbersOnAfterTheFoldersScreenshotsAndStopsAfter200) {
    Screenshots(12);
    GenerateCitiesTest::Save(7, "Vaduz", "LI", 4, 47.14f, 9.52f, 17.3f);
    EXPECT_EQ(GenerateCitiesTest::num, 13);

    // Without this the number would go on from 13 and the folder's new count would not be seen.
    GenerateCitiesTest::num = -1;
    Screenshots(200);
    engine::LogCapture log;
    GenerateCitiesTest::Save(7, "Vaduz", "LI", 4, 47.14f, 9.52f, 17.3f);
    // The number still moves one past the 200 files, and that is where the run stops.
    EXPECT_EQ(GenerateCitiesTest::num, 201);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "GenerateCitiesTest stops: 200 cities in " +
                                                         GenerateCitiesTest::directory()));
}
