// The duty's incident clock: how many incidents a duty expects, how far apart
// they come, the cap of markers per unit, the first incident's delay, the
// generation lock, the quiet end of a duty, and refusals outside a duty and
// of failed builds.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/CameraManager.h"
#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "app/config/IncidentsConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/view/GameCamera.h"
#include "citybuilder/loading/CityTileMap.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/generation/IncidentGenerators.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/generation/LocationProviders.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/Squad.h"
#include "model/story/ScenarioConversations.h"
#include "tests/incidents/IncidentsTestSupport.h"
#include "tests/incidents/OneSceneGenerator.h"
#include "units/scene/IUnitOnsite.h"
#include "units/tasks/TaskExecuter.h"

namespace {

TEST(IncidentClock, IncidentsPerDutyFollowTheCareerPointsOnTwoLines) {
    const IncidentsConfig defaults;
    struct Case {
        double careerPoints, expected;
    };
    // The first three cases lie on one line, 11 + 0.46 for each point: 28 points give 11 + 12.88 =
    // 23.88. At 100 points that line would give only 57, so 72.12 shows the steeper second one.
    for (const Case& c : {Case{0, 11}, Case{10, 15.6}, Case{28, 23.88}, Case{100, 72.12}})
        EXPECT_NEAR(IncidentSpawner::AmountOfIncidents(c.careerPoints, defaults, 1, 1), c.expected, 1e-4)
            << c.careerPoints << " career points";
    // The last two arguments cancel out, 2 x 0.5 = 1, and the result is the same as with 1 and 1.
    EXPECT_NEAR(IncidentSpawner::AmountOfIncidents(28, defaults, 2, 0.5), 23.88, 1e-4);
}

TEST(IncidentClock, IntervalsSpreadTheDutyOverItsIncidentsByDifficulty) {
    struct Case {
        const char* difficulty;
        float divisor;
        double min, max;
    };
    // The mean interval is the duty over its incidents, 2400 / 23.88 = 100.50 s. A spread of 0.4
    // gives 0.6 and 1.4 times that, 60.30 and 140.70, and the last argument picks the place
    // between them, from 0 to 1. The divisor 0.5 doubles both ends.
    for (const Case& c : {Case{"NORMAL", 1.0f, 60.30, 140.70}, Case{"EASY", 0.5f, 120.60, 281.41}}) {
        EXPECT_NEAR(IncidentSpawner::NewSystemTimeToNextIncident(2400, 1, 23.88, 0.4f, c.divisor, 0.0), c.min, 0.01)
            << c.difficulty;
        EXPECT_NEAR(IncidentSpawner::NewSystemTimeToNextIncident(2400, 1, 23.88, 0.4f, c.divisor, 1.0), c.max, 0.01)
            << c.difficulty;
    }
    // Fewer than one incident counts as one: the spread is around the whole duty.
    EXPECT_NEAR(IncidentSpawner::NewSystemTimeToNextIncident(2400, 0.5f, 1.0, 0.4f, 1.0f, 0.5), 2400, 0.01);
}

TEST(IncidentClock, TheOlderFormulaShrinksTheGamesTimesWithTheDutyNumber) {
    struct Case {
        const char* what;
        int32_t dutyNumber;
        float reducing, divisor;
        double u, expected;
    };
    // The bounds 12 and 21 come out five times as large on the first duty, 60 and 105. Each later
    // duty adds 0.1 to what they are divided by, so the eleventh divides by 1 + 10 x 0.1 = 2 and
    // gets 30. The middle case: 16.5 x 5 = 82.5, over the divisor 0.5, is 165.
    for (const Case& c : {Case{"first duty, earliest", 1, 1, 1, 0.0, 60}, Case{"first duty, latest", 1, 1, 1, 1.0, 105},
                          Case{"eleventh duty: twice as often", 11, 1, 1, 0.0, 30},
                          Case{"halved by the reducing factor", 1, 0.5f, 1, 1.0, 52.5},
                          Case{"EASY's divisor doubles it", 1, 1, 0.5f, 0.5, 165}})
        EXPECT_NEAR(IncidentSpawner::OldSystemTimeToNextIncident(c.dutyNumber, 0.1f, c.reducing, 12, 21, c.divisor, c.u),
                    c.expected, 1e-3)
            << c.what;
}

TEST(IncidentClock, WaterIncidentsGrowWithTheLogarithmOfShallowWaterAndNeverFallBelowFour) {
    struct Case {
        const char* what;
        double water, deep, infected, expected;
    };
    // Shallow water is the water less its deep part. With 500 - 500 = 0 or 100 - 300 = -200 there
    // is no logarithm to take, and the floor of 4 answers. Half the city infected halves the
    // amount, 8.14 to 4.07, which is still above the floor.
    for (const Case& c : {Case{"1000 units of shallow water", 1000, 0, 0, 8.14},
                          Case{"no shallow water", 500, 500, 0, 4},
                          Case{"more deep water than water", 100, 300, 0, 4},
                          Case{"half the city infected", 1000, 0, 0.5, 4.07}})
        EXPECT_NEAR(IncidentSpawner::AmountOfWaterIncidents(23.88, c.water, c.deep, 1.5, 30, c.infected), c.expected,
                    0.01)
            << c.what;
}

TEST(IncidentClock, TooManyMarkersForTheUnitsBlockUnlessTheDifficultyDoesNotLimit) {
    // The cap is 1.5 markers for each unit, so 10 units allow 15: the 16th is too many and the
    // 15th is not. A true first argument lifts the cap whatever the numbers.
    EXPECT_TRUE(IncidentSpawner::TooManyIncidents(false, 1.5f, 10, 16)) << "NORMAL, 10 units, 16 markers";
    EXPECT_FALSE(IncidentSpawner::TooManyIncidents(true, 1.5f, 10, 16)) << "EXPERT";
    EXPECT_FALSE(IncidentSpawner::TooManyIncidents(false, 1.5f, 10, 15)) << "exactly at the cap";
    DevSection<GameConfig>().dificultyConfig.GetDificulty(LevelDataDificulty::EXPERT);
    // A set flag goes with no cap: EXPERT carries it as true, and the check labelled EXPERT above
    // passes true to be left unlimited. NORMAL has it false and is capped.
    EXPECT_TRUE(DevSection<GameConfig>().dificultyConfig.GetDificulty(LevelDataDificulty::EXPERT)
                    .limitsIncidentsLikeUnitsCount);
    EXPECT_FALSE(DevSection<GameConfig>().dificultyConfig.GetDificulty(LevelDataDificulty::NORMAL)
                     .limitsIncidentsLikeUnitsCount);
}

// ---- the routines ----

class FakeClock : public IGameplayClock {
public:
    // The tests steer game time through step: 0 is a pause, and a whole second makes long
    // stretches of a duty cheap to run. DutyFrames adds the same step to the duty clock, so the
    // two keep pace.
    float GameTimeDelta() const override { return step; }
    bool IsDutyMode() const override { return duty; }
    // At the default step 60 frames are one second, which is how the tests turn seconds into frame
    // counts.
    float step = 1.0f / 60.0f;
    bool duty = true;
};

// Builds an incident of one scene per request, remembering when a random one
// was asked.
class CountingGenerator : public incidentstest::OneSceneGenerator {
public:
    // The co_return makes this a coroutine, as the interface's Routine asks. It never waits, so
    // the answer is there after its first step.
    engine::Routine NewRandomIncident(std::shared_ptr<Response> result) override {
        // Noted before the incident is built, so the list tells both how many were asked for and
        // at what duty time.
        asked.push_back(TimeController::TimeSinceDutyStart());
        result->Set(Make("fx_random"));
        co_return;
    }
    std::vector<float> asked;
};

// Runs the spawner's routines on a bare host component, with a clock and a generator the test
// controls. The gameplay clock, the seed, the generation lock, the live incidents and the current
// spawner are all static state, so SetUp gives them known values and TearDown clears them for the
// next test.
class IncidentClockRun : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Utils::SetGameplayClock(&clock);
        // A fixed seed makes the random delays and intervals the same on every run.
        DevSection<IncidentsConfig>().seed = 7;
        TimeController::SetDutyTime(2400);
        TimeController::SetTimeSinceDutyStart(0);
        IncidentsOnMap::Clear();
        Scene::hideDuration = 0;
        // The lock is static and would carry over from one test to the next, so it is opened both
        // here and in TearDown.
        IncidentSpawner::UnlockGenerationAllIncidents();
        holder = engine::GameObject::Create("incidents");
        host = holder->AddComponent<Host>();
        spawner = std::make_shared<IncidentSpawner>(holder, std::make_shared<LevelData>());
        // The spawner gets the address of the fixture's own generator, so what it asks for can be
        // read from generator.asked.
        spawner->landGenerator = &generator;
        IncidentSpawner::SetCurrent(spawner);
    }
    void TearDown() override {
        // The current spawner and the live incidents go first, while the engine still stands; the
        // clock is a member of this fixture, so its pointer is taken back before the fixture ends.
        IncidentSpawner::SetCurrent(nullptr);
        IncidentsOnMap::Clear();
        IncidentSpawner::UnlockGenerationAllIncidents();
        Utils::SetGameplayClock(nullptr);
        DevSection<IncidentsConfig>().seed = 0;
        EngineFixture::TearDown();
    }
    // One frame of the duty: the duty clock moves on as the controller moves it.
    void DutyFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // The frame runs before the duty clock moves, so a routine sees the duty time as it
            // was at the start of the frame.
            engine::Engine::Frame();
            TimeController::AddTimeSinceDutyStart(clock.step);
        }
    }

    // A city of one district centred at (40, 0, -40) whose road point is (41, 0, -39).
    void CityOfOneDistrict() {
        auto city = engine::GameObject::Create("city")->AddComponent<CityArea>();
        auto* district = engine::GameObject::Create("Centre")->AddComponent<District>();
        district->DistrictBounds = std::make_shared<DistrictBounds>();
        district->CenterPoint = {40, 0, -40};
        // The only point on offer is a road point, one unit off the centre in x and z, so a test
        // can tell a scene put on the road from one put at the centre itself.
        district->SetPoiProvider(std::make_shared<incidentstest::FakeDistrictPOI>(std::set<PoiType>{PoiType::ROAD},
                                                                                  engine::Vector3{41, 0, -39}));
        city->Districts.emplace_back(district);
        spawner->cityArea = city->SharedHandle();
    }

    // Has no behaviour of its own; it is there because a routine needs a component to run on.
    class Host : public engine::Component {};
    FakeClock clock;
    CountingGenerator generator;
    engine::Handle<engine::GameObject> holder;
    Host* host = nullptr;
    std::shared_ptr<IncidentSpawner> spawner;
};

TEST_F(IncidentClockRun, TheFirstIncidentComesFiveToFifteenSecondsInAndWaitsForTheLock) {
    host->StartRoutine(spawner->GenerateIncidentsOverTime());
    // 298 frames are 4.97 s, just short of the earliest start. The 604 frames that follow bring
    // the clock to 902, or 15.03 s, just past the latest.
    DutyFrames(5 * 60 - 2);
    EXPECT_TRUE(generator.asked.empty()) << "nothing before 5 s";
    DutyFrames(10 * 60 + 4);
    ASSERT_EQ(generator.asked.size(), 1u);
    EXPECT_GE(generator.asked[0], 5.0f);
    // The margin over 15 leaves room for the frame in which the delay runs out.
    EXPECT_LE(generator.asked[0], 15.1f);

    // Locked at the duty's start: the first incident waits for the unlock.
    IncidentsOnMap::Clear();
    generator.asked.clear();
    TimeController::SetTimeSinceDutyStart(0);
    IncidentSpawner::LockGenerationAllIncidents();
    // A new spawner begins its first delay afresh, whereas the one above has already had its first
    // incident. The lock is set before its routine starts.
    auto second = std::make_shared<IncidentSpawner>(holder, std::make_shared<LevelData>());
    second->landGenerator = &generator;
    host->StartRoutine(second->GenerateIncidentsOverTime());
    // 20 s is beyond the latest start of 15, so only the lock can be holding the incident back.
    DutyFrames(20 * 60);
    EXPECT_TRUE(generator.asked.empty());
    // One lock covers both: locking the incidents also sets ScenarioConversations::locked, and
    // unlocking clears it. The text is what a failure would mean.
    EXPECT_TRUE(ScenarioConversations::locked) << "the random calls stay unlocked while incidents are locked";
    IncidentSpawner::UnlockGenerationAllIncidents();
    EXPECT_FALSE(ScenarioConversations::locked);
    // The delay ran out long ago, so a few frames after the unlock are enough, and exactly one
    // incident comes for the whole wait.
    DutyFrames(3);
    EXPECT_EQ(generator.asked.size(), 1u);
}

TEST_F(IncidentClockRun, NoAutomaticIncidentStartsInTheLastTwoMinutesOfTheDuty) {
    clock.step = 1.0f;
    host->StartRoutine(spawner->GenerateIncidentsOverTime());
    // The generating routine waits on timeToNextIncident and this one counts it down, so a duty
    // needs both.
    host->StartRoutine(spawner->RemoveTimeCorutine());
    TimeController::SetTimeSinceDutyStart(2400 - 130);
    // With 130 s left the first incident may still come. What was asked is then thrown away, so
    // only a request made in the closing stretch can fail the test.
    RunUntil([&] { return !generator.asked.empty(); }, 30);
    generator.asked.clear();
    // Overdue, so that nothing but the rule for the end of the duty keeps the next incident away.
    spawner->timeToNextIncident = -1;  // overdue
    TimeController::SetTimeSinceDutyStart(2400 - 119);
    // Thirty frames of one second go from 119 s left to 89, so the duty itself is not over when
    // the checks run.
    DutyFrames(30);
    EXPECT_TRUE(generator.asked.empty());
    // The generating loop has ended for good and is not merely waiting.
    EXPECT_TRUE(spawner->endWhile);
}

TEST_F(IncidentClockRun, IntervalsRunDownOnGameTimeAndStopWhilePaused) {
    host->StartRoutine(spawner->RemoveTimeCorutine());
    // Set by hand, since the generating routine does not run in this test; only the countdown is
    // under test.
    spawner->startWhile = true;
    spawner->timeToNextIncident = 10;
    // With a step of 0 the frames still run but take nothing off, so the value stays exactly 10.
    // Four frames of 0.5 then take off 2.
    clock.step = 0;
    DutyFrames(30);
    EXPECT_DOUBLE_EQ(spawner->timeToNextIncident, 10);
    clock.step = 0.5f;
    DutyFrames(4);
    EXPECT_NEAR(spawner->timeToNextIncident, 8, 1e-6);
}

TEST_F(IncidentClockRun, SpawningOutsideADutyOnlyLogs) {
    clock.duty = false;
    // Opened before the routine starts, so a message from its very first step is caught too.
    engine::LogCapture capture;
    host->StartRoutine(spawner->SpawnIncident("fx_one", std::make_shared<IncidentSpawner::IncidentResponse>()));
    // A refused spawn leaves nothing to wait for, so the test runs a fixed number of frames
    // instead of waiting for the result.
    RunFrames(5);
    EXPECT_TRUE(capture.Contains("Cowardly refusing to spawn incident 'fx_one' outside duty"));
    EXPECT_TRUE(IncidentsOnMap::LiveIncidents().empty());
    EXPECT_TRUE(IncidentsOnMap::LiveScenes().empty());
}

TEST_F(IncidentClockRun, ASpawnedIncidentStandsWithItsMarkerAndTimeToReact) {
    auto result = std::make_shared<IncidentSpawner::IncidentResponse>();
    host->StartRoutine(spawner->SpawnIncident("fx_one", result));
    // The result is shared with the routine and gets its value once the incident stands; the
    // checks below depend on that, so the test stops here if it never does.
    ASSERT_TRUE(RunUntil([&] { return result->HasValue(); }, 20));
    ASSERT_EQ(IncidentsOnMap::LiveIncidents().size(), 1u);
    const std::vector<Scene*> scenes = IncidentsOnMap::LiveScenes();
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]->SceneId(), "s1");
    EXPECT_EQ(scenes[0]->IncidentTypeId(), "fx_one");
    // The marker starts counting as soon as it stands, so a few frames may already be gone from
    // its 100 s.
    EXPECT_NEAR(scenes[0]->timeToReact, 100, 0.1) << "counting down from its own time";
    EXPECT_TRUE(spawner->TimeSinceLastSpawnSceneInvoke.has_value());
}

TEST_F(IncidentClockRun, ASceneWithoutTimeToReactGetsTheDefault) {
    auto instance = CountingGenerator::Make("fx_zero");
    // Changed before the spawn, because the time is settled as the marker is made: 0 stands for no
    // time given and is replaced by the default.
    instance->Scenes[0]->timeToReact = 0;
    auto result = std::make_shared<IncidentSpawner::IncidentResponse>();
    host->StartRoutine(spawner->SpawnIncident(instance, result));
    ASSERT_TRUE(RunUntil([&] { return result->HasValue(); }, 20));
    ASSERT_EQ(IncidentsOnMap::LiveScenes().size(), 1u);
    EXPECT_NEAR(IncidentsOnMap::LiveScenes()[0]->timeToReact, IncidentSpawner::DEFAULT_TIME_TO_REACT, 0.1);
}

TEST_F(IncidentClockRun, AMoveToThatNamesNoPointKindWarnsAndTheSceneStands) {
    auto instance = CountingGenerator::Make("fx_moving");
    instance->Scenes[0]->moveTo = "nowhere_kind";
    engine::LogCapture capture;
    auto result = std::make_shared<IncidentSpawner::IncidentResponse>();
    host->StartRoutine(spawner->SpawnIncident(instance, result));
    ASSERT_TRUE(RunUntil([&] { return result->HasValue(); }, 20));
    EXPECT_TRUE(capture.Contains("invalid location to start moving scene: "));
    ASSERT_EQ(IncidentsOnMap::LiveScenes().size(), 1u);
    // A bad destination costs the scene only its movement: the marker is there and has not ended.
    EXPECT_FALSE(IncidentsOnMap::LiveScenes()[0]->ended());
}

// A build that found no place for its scene is marked failed: spawning it
// would stand its marker at the map's origin, so it is refused.
TEST_F(IncidentClockRun, ABuildThatFailedIsNeverSpawned) {
    // Answers that there is neither a point nor a road, so the builder cannot place a scene of any
    // kind.
    class NoPlace : public ILocationProvider {
    public:
        std::optional<Location> GetPOI(PoiType) override { return std::nullopt; }
        std::shared_ptr<NavConnection> GetRoadAtPosition(engine::Vector3) override { return nullptr; }
    };
    auto list = IncidentListData::FromString(
        R"(<data><incident id="fx_nowhere"><scene id="boat" poi="PORT"/></incident></data>)", "nowhere.xml");
    ASSERT_TRUE(list && !list->items.empty());
    auto built = std::make_shared<IncidentInstance::Response>();
    IncidentInstance::Builder builder(list->items.front(), std::make_shared<QuorvaneExpressions>());
    builder.SetLocationProvider(std::make_shared<NoPlace>());
    engine::Routine build = builder.Build(built, true);
    // The build is stepped by hand to its end, without a host or engine frames.
    while (build.Step()) {
    }
    // A failed build still hands over an incident, so a caller has to ask Failed() and cannot go
    // by the pointer alone.
    ASSERT_TRUE(built->responseObject);
    ASSERT_TRUE(built->responseObject->Failed());

    engine::LogCapture capture;
    auto result = std::make_shared<IncidentSpawner::IncidentResponse>();
    host->StartRoutine(spawner->SpawnIncident(built->responseObject, result));
    RunFrames(5);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                                 "Cowardly refusing to spawn incident 'fx_nowhere' whose build failed"));
    // The result stays empty, so a caller that waits for a value would wait in vain after a
    // refusal.
    EXPECT_FALSE(result->HasValue());
    EXPECT_TRUE(IncidentsOnMap::LiveIncidents().empty());
    EXPECT_TRUE(IncidentsOnMap::LiveScenes().empty());
}


// Where a scene stands: a squad's incident stands at the given place and its
// scenes keep the ids its scripts name them by (the horde's fight ends with
// AddAAR('solved', 'fight')); without a place, a scene searched over a big
// area stands on a road near a district's centre, a smaller one keeps its own
// place.
TEST_F(IncidentClockRun, ASquadsScenesKeepTheirIdsAndABigSearchStandsNearADistrictCentre) {
    // Gives the spawner a city first, as the big search below takes its place from a district.
    CityOfOneDistrict();

    auto squad = std::make_shared<Squad>("sq_buried", false);
    auto buried = CountingGenerator::Make("fx_buried");
    auto result = std::make_shared<IncidentSpawner::IncidentResponse>();
    // The place handed in wins over the one the generator gave the scene, as the position check
    // below shows.
    host->StartRoutine(spawner->SpawnIncident(buried, result, engine::Vector3{3, 0, 4}, squad));
    ASSERT_TRUE(RunUntil([&] { return result->HasValue(); }, 20));
    ASSERT_EQ(IncidentsOnMap::LiveScenes().size(), 1u);
    EXPECT_EQ(IncidentsOnMap::LiveScenes()[0]->SceneId(), "s1");
    EXPECT_NO_THROW(buried->AddAAR("solved", "s1")) << "the end script's report finds the squad's scene";
    EXPECT_EQ(IncidentsOnMap::LiveScenes()[0]->GetPosition(), (engine::Vector3{3, 0, 4}));

    struct Case {
        float searchArea;
        engine::Vector3 expected;
    };
    // The limit itself already counts as big: a search area equal to it moves to the district's
    // road point (41, 0, -39), and one unit less stays at (7, 0, -7).
    const int bigArea = DevSection<IncidentsConfig>().bigSearchArea;
    for (const Case& c : {Case{static_cast<float>(bigArea), {41, 0, -39}}, Case{bigArea - 1.0f, {7, 0, -7}}}) {
        // Takes the last case's marker away, so that the single live scene is the one just
        // spawned.
        IncidentsOnMap::Clear();
        auto search = CountingGenerator::Make("fx_search");
        search->Scenes[0]->searchArea = c.searchArea;
        search->Scenes[0]->location = Location(nullptr, engine::Vector3{7, 0, -7}, nullptr);
        auto spawned = std::make_shared<IncidentSpawner::IncidentResponse>();
        host->StartRoutine(spawner->SpawnIncident(search, spawned));
        ASSERT_TRUE(RunUntil([&] { return spawned->HasValue(); }, 20)) << "search area " << c.searchArea;
        ASSERT_EQ(IncidentsOnMap::LiveScenes().size(), 1u);
        EXPECT_EQ(IncidentsOnMap::LiveScenes()[0]->GetPosition(), c.expected) << "search area " << c.searchArea;
        EXPECT_EQ(IncidentsOnMap::LiveScenes()[0]->SceneId(), "s1") << "a scene without a squad keeps its id";
    }
}

// A marker's click centres the game camera on it, but not on a marker that
// stands outside the city's rectangle.
TEST_F(IncidentClockRun, TheCameraFollowsAMarkerOnlyInsideTheCity) {
    auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<CameraManager>();
    auto* camera = engine::GameObject::Create("GameCamera")->AddComponent<GameCamera>();
    camera->Init(3, 2, 4, 1);
    cameras->gameCamera = camera;
    auto* root = engine::GameObject::Create("CityTileMap")->AddComponent<CityTileMap>();
    // Three quads wide and two high, with z running downwards from 0: the city spans x from 0 to 3
    // quads and z from 0 to -2 quads. Each outside case leaves it by one unit on one side and
    // stays inside on the other axis.
    root->gridSpanW = 3;
    root->gridSpanH = 2;
    const float quad = static_cast<float>(DevSection<CityGeometryConfig>().quadSize);
    struct Case {
        const char* what;
        engine::Vector3 at;
        bool follows;
    };
    for (const Case& c : {Case{"inside", {quad, 0, -quad}, true}, Case{"east", {3 * quad + 1, 0, -quad}, false},
                          Case{"north", {quad, 0, 1}, false}, Case{"south", {quad, 0, -2 * quad - 1}, false},
                          Case{"west", {-1, 0, -quad}, false}}) {
        // Emptied for each case, or the target left by the inside case would pass for one that an
        // outside marker had set.
        camera->target = {};
        auto* marker = engine::GameObject::Create("marker")->AddComponent<Scene>();
        marker->transform()->SetPosition(c.at);
        IncidentSpawner::CenterCameraOnIncidentScene(marker);
        // Stops the test on a mismatch, because the lines after it read through the target.
        ASSERT_EQ(camera->target.Get() != nullptr, c.follows) << c.what;
        if (!c.follows) continue;
        EXPECT_EQ(camera->target->transform()->position(), c.at) << c.what;
        EXPECT_EQ(camera->maxSpeed, 5) << c.what;
    }
    // No marker at all: the call has to return without touching the camera's target through it.
    IncidentSpawner::CenterCameraOnIncidentScene(nullptr);
}

// A scene placed anew at its spawn goes near the place its own was found
// near: the first scene's, which a big search moved by then; a scene marked
// for it without such a place says so and keeps its own.
TEST_F(IncidentClockRun, AScenePlacedAnewStandsNearTheMovedFirstScene) {
    CityOfOneDistrict();
    std::vector<engine::Vector3> asked;
    // Stands in for the real search near a place: it notes where it was asked to look and answers
    // one unit further along x. The list is declared before the swap and so outlives the lambda
    // that refers to it.
    SeamSwap nearSwap(IncidentSpawner::nearStatic, [&asked](const Location& near) {
        asked.push_back(near.position);
        return std::make_shared<Location>(nullptr, near.position + engine::Vector3{1, 0, 0}, nullptr);
    });

    struct Case {
        const char* what;
        bool linked;
        engine::Vector3 expected;
    };
    // The search moves from (7, 0, -7) to the road point (41, 0, -39), and the fake adds one in x,
    // so a linked follower ends at (42, 0, -39). Without the link it keeps its own (5, 0, -5).
    for (const Case& c : {Case{"near the search", true, {42, 0, -39}}, Case{"no first place", false, {5, 0, -5}}}) {
        IncidentsOnMap::Clear();
        asked.clear();
        auto instance = CountingGenerator::Make("fx_pair");
        std::shared_ptr<IncidentScene> search = instance->Scenes[0];
        // Exactly at the limit, which is enough for the scene to be moved when it spawns.
        search->searchArea = static_cast<float>(DevSection<IncidentsConfig>().bigSearchArea);
        search->location = Location(nullptr, engine::Vector3{7, 0, -7}, nullptr);
        auto follower = std::make_shared<IncidentScene>();
        follower->id = "s2";
        follower->timeToReact = 100;
        follower->incident = instance;
        follower->needRestartLocationOnSpawn = true;
        follower->location = Location(nullptr, engine::Vector3{5, 0, -5}, nullptr);
        // What the scripts' near search leaves: a link to the search's place.
        if (c.linked) follower->location->cityDataFuncLibraryNearLocation = search->LocationForScripts();
        // Comes after the search in the list. The first scene has its new place by the time this
        // one follows the link, so the near search starts from there and not from (7, 0, -7).
        instance->Scenes.push_back(follower);
        engine::LogCapture log;
        auto result = std::make_shared<IncidentSpawner::IncidentResponse>();
        host->StartRoutine(spawner->SpawnIncident(instance, result));
        // Twice the frames the tests with one scene allow, as two scenes are set up here.
        ASSERT_TRUE(RunUntil([&] { return result->HasValue(); }, 40)) << c.what;
        const std::vector<Scene*> scenes = IncidentsOnMap::LiveScenes();
        ASSERT_EQ(scenes.size(), 2u) << c.what;
        EXPECT_EQ(scenes[0]->GetPosition(), (engine::Vector3{41, 0, -39})) << c.what;
        EXPECT_EQ(scenes[1]->GetPosition(), c.expected) << c.what;
        // One search at the moved place for a linked follower, and none at all for the other,
        // which is told apart by the error in the log.
        const std::vector<engine::Vector3> searchedNear =
            c.linked ? std::vector<engine::Vector3>{{41, 0, -39}} : std::vector<engine::Vector3>{};
        EXPECT_EQ(asked, searchedNear) << c.what;
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Invoking CityDataFuncLibrary.NearStatic"), c.linked) << c.what;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "shoud not hapen first scene shoud have search"), !c.linked)
            << c.what;
    }
}

// A scene's timer runs its script with the marker as its first invoker: the
// marker's Bomb sets off the stage's bomb of that id, and its
// ActivateOnSiteItemFirstTime lists the stage's item of that id again.
TEST_F(IncidentClockRun, AScenesTimerSetsOffTheStagesBombAndListsAnItemThroughItsMarker) {
    struct Blast {
        float damage, radius;
        std::string id;
    };
    // Plays both sides of a stage, the one that units deal with and the one that a marker reads,
    // and writes down what the script's calls bring to it.
    struct Site : IUnitOnsite, IOnsiteScene {
        void ExplodeBomb(float damage, float radius, const std::string& id) override {
            blasts.push_back({damage, radius, id});
        }
        void ActivateOnSiteItemFirstTime(const std::string& id) override { listed.push_back(id); }
        std::vector<Blast> blasts;
        std::vector<std::string> listed;
    };
    Site site;
    // Every stage asked for during this test is the local site, so the calls made through the
    // marker end up in its lists.
    SeamSwap makeSwap(UnitOnsiteFactory::make, [&site](IUnitScene&) -> IUnitOnsite* { return &site; });
    auto instance = CountingGenerator::Make("fx_bomb");
    // Gives the incident an evaluator of its own, which the timer's script needs in order to run.
    instance->expressions = std::make_shared<QuorvaneExpressions>();
    auto timer = std::make_shared<IncidentTimer>();
    // Six frames at the default step, well within the 30 that the loop below allows.
    timer->time = 0.1f;
    timer->actionOnEnd = ExprParsedOrRaw("Bomb(40, 6.5, 'bomb1'); ActivateOnSiteItemFirstTime('thief');");
    instance->Scenes[0]->timers.push_back(timer);
    engine::LogCapture log;
    auto result = std::make_shared<IncidentSpawner::IncidentResponse>();
    host->StartRoutine(spawner->SpawnIncident(instance, result));
    ASSERT_TRUE(RunUntil([&] { return result->HasValue(); }, 20));
    ASSERT_TRUE(timer->timerObject) << "the timer runs under the marker";
    auto* runner = timer->timerObject->GetComponent<TaskExecuter>();
    ASSERT_NE(runner, nullptr);
    // Stops as soon as the timer's object is gone. The runner is a component of that object, and
    // its plain pointer must not be used after it.
    for (int frame = 0; frame < 30 && timer->timerObject; ++frame) {
        // The test steps the task executer itself in every round, then lets a frame and its game
        // time pass.
        runner->CustomUpdate();
        DutyFrames(1);
    }
    // Exactly one blast: the timer acts once and does not start over in the frames that remain.
    ASSERT_EQ(site.blasts.size(), 1u);
    EXPECT_EQ(site.blasts[0].damage, 40);
    EXPECT_EQ(site.blasts[0].radius, 6.5f);
    EXPECT_EQ(site.blasts[0].id, "bomb1");
    EXPECT_EQ(site.listed, std::vector<std::string>{"thief"});
    // A script call that fails would be logged as an error, so an empty count shows that both
    // calls found their target.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace

namespace {

// The developer switch picks the formula and logs its figures; without it the
// newer formula runs silently. Water keeps the newer formula either way.
TEST_F(IncidentClockRun, TheFormulaSwitchPicksTheOlderOrNewerIntervalAndLogsIt) {
    // The game's own times, far from the newer formula's.
    spawner->levelData->incidentTimesMin = 40;
    spawner->levelData->incidentTimesMax = 60;
    const int32_t duty = LevelDataHelper::DutyNumber();
    // Taken from the level's own difficulty, so the expected ranges use the same divisor as the
    // spawner.
    const float k =
        DevSection<GameConfig>().dificultyConfig.GetDificulty(spawner->levelData->dificulty).divineTimeToNextIncident;
    // The static formulas with a draw of 0 and of 1 give the ends of each range. The spawner makes
    // its own random draw, so its results can only be held to lie between them.
    const double oldMin = IncidentSpawner::OldSystemTimeToNextIncident(duty, 0.1f, 1, 40, 60, k, 0);
    const double oldMax = IncidentSpawner::OldSystemTimeToNextIncident(duty, 0.1f, 1, 40, 60, k, 1);
    const double newMin = IncidentSpawner::NewSystemTimeToNextIncident(2400, 1, 23.88, 0.4f, k, 0);
    const double newMax = IncidentSpawner::NewSystemTimeToNextIncident(2400, 1, 23.88, 0.4f, k, 1);
    // If the ranges overlapped, a time in the overlap could come from either formula and the cases
    // would prove nothing.
    ASSERT_GT(oldMin, newMax) << "the ranges must tell the formulas apart";
    struct Case {
        const char* what;
        // Three states: with no value the newer formula runs without a word in the log, true
        // forces the newer one and false the older, each with its figures logged.
        std::optional<bool> force;
        double min, max;
        const char* logged;  // null: no figures
        bool newer() const { return logged && std::string(logged).starts_with("464"); }
        bool older() const { return logged && std::string(logged).starts_with("459"); }
    };
    for (const Case& c : {Case{"not set", std::nullopt, newMin, newMax, nullptr},
                          Case{"newer forced", true, newMin, newMax, "464 newsystem CalculateTimeToNextIncident"},
                          Case{"older forced", false, oldMin, oldMax, "459 oldsystem CalculateTimeToNextIncident"}}) {
        SCOPED_TRACE(c.what);
        spawner->forceToNewSystemCalculateTimeToNextIncident = c.force;
        engine::LogCapture log;
        // Each call draws anew, so several draws make it likelier that the wrong formula or range
        // is caught.
        for (int i = 0; i < 20; ++i) {
            const double time = spawner->CalculateTimeToNextIncident(23.88);
            EXPECT_GE(time, c.min);
            EXPECT_LE(time, c.max);
        }
        // Checked in every case, so the silent one must have neither word in its log and a forced
        // one only its own.
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "newsystem"), c.newer());
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "oldsystem"), c.older());
        if (c.logged) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.logged));
        }
        log.Clear();
        // newMax lies below the older formula's whole range, so a time no greater than it cannot
        // have come from that formula, even in the case that forces it.
        EXPECT_LE(spawner->CalculateTimeToNextWaterIncident(23.88, 650, 850), newMax) << "water";
    }
}

}  // namespace
