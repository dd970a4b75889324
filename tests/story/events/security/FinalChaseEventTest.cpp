// The final chase on a city with a border road on each side and a fire grid
// of 1-unit cells: the chase starts from the given cell, its fugitives head
// for the border road on the caller's side, its call rings after its delay
// and its scene sounds the start; a tenth of the duty later the escape
// warning plays only while the chase is still on the map. A new chase resets
// its counts and the president's death.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/grids/GridsParent.h"
#include "foundation/maths/Polygon.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/poi/SpawnPoints.h"
#include "mapdata/tiles/OsmPOI.h"
#include "model/duty/TimeController.h"
#include "model/story/EventParams.h"
#include "story/events/security/FinalChase.h"
#include "story/events/security/FinalChaseEvent.h"
#include "story/modules/StoryModuleHooks.h"
#include "tests/city/grids/GridsTestSupport.h"
#include "tests/incidents/IncidentsTestSupport.h"
#include "tests/story/PackagedCalls.h"
#include "tests/story/StoryTestSupport.h"
#include "mapdata/tiles/CityData.h"

namespace {

using engine::Vector3;

// Records each requested sound instead of playing it, then yields once and ends. The id is taken
// by value, so the coroutine owns its copy across the suspension.
class ChaseMedia : public IStoryMedia {
public:
    engine::Routine PlayOneShot(std::string id) override {
        played.push_back(id);
        co_yield nullptr;
    }
    std::vector<std::string> played;
};

// The chase's incident is on the map while live is set.
class ChaseIncidents : public FakeIncidents {
public:
    bool IsLive(const Incident&) const override { return live; }
    bool live = true;
};

// Puts together the city, grid, spawner and service fakes a chase reads through static pointers.
// Those statics outlive a single test, so whatever SetUp replaces or a test changes has to be put
// back in TearDown.
class FinalChaseEventTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        // Assigned after the base setup, so these two fakes are the ones in force when the test
        // body runs.
        ScenarioServices::incidents = &chaseIncidents;
        ScenarioServices::media = &media;
        holder = engine::GameObject::Create("grids")->AddComponent<GridsParent>();
        // The grid has 16 by 16 cells, so cell (2, 3) used below lies on it and (40, 3) does not.
        gridtest::HolderFireGrid(*holder, gridtest::Data(16, 16, 50, 1000), gridtest::FakeRoads::Everywhere(16, 16),
                                 gridRunner);
        auto cityObject = engine::GameObject::Create("city");
        city = cityObject->AddComponent<CityArea>();
        auto* district = engine::GameObject::Create("district", cityObject->transform())->AddComponent<District>();
        district->DistrictBounds = std::make_shared<DistrictBounds>();
        // The district covers the same 16 by 16 units with y running from 0 down to -16. The
        // border points in the map below all lie outside it, one beyond each edge.
        district->SelectionArea = Polygon::PolygonWithPoints({{0, 0}, {16, 0}, {16, -16}, {0, -16}});
        district->SetPoiProvider(std::make_shared<incidentstest::FakeDistrictPOI>(std::set<PoiType>{PoiType::ROAD},
                                                                                  Vector3{8, 0, -8}));
        city->Districts.emplace_back(district);
        city->spawnPoints = std::make_shared<SpawnPoints>(std::make_shared<CityData>(), 4.0f);
        std::int64_t id = 1;
        // A std::map iterates in key order, so the ids run east 1, north 2, south 3, west 4, and
        // each point gets an id of its own.
        for (const auto& [side, at] : borders) {
            auto point = std::make_shared<OsmPOI>();
            point->id = id++;
            point->worldCoordinates = {at};
            city->spawnPoints->AddPoi(point, PoiType::BORDER_ROAD, false);
        }
        LevelDataHelper::cityArea = city->SharedHandle();
        // Read before the new spawner is installed; afterwards the previous one could no longer be
        // restored.
        savedSpawner = IncidentSpawner::CurrentShared();
        spawner = std::make_shared<IncidentSpawner>(engine::GameObject::Create("incidents"), std::make_shared<LevelData>());
        IncidentSpawner::SetCurrent(spawner);
        savedDutyTime = TimeController::DutyTime();
    }
    void TearDown() override {
        TimeController::SetDutyTime(savedDutyTime);
        IncidentSpawner::SetCurrent(savedSpawner);
        LevelDataHelper::cityArea.reset();
        // One test shortens the start delay in this shared configuration, so the defaults are put
        // back for the tests that follow.
        DevSection<EventConfig>().finalChaseEventConfig = FinalChaseEventConfig{};
        FinalChase::Reset();
        // The base teardown comes last, mirroring SetUp, where it came first.
        StoryTest::TearDown();
    }
    // Coordinates are in grid cells, not world units, and may carry a fraction.
    static EventParamList Cell(float x, float y) {
        auto p = std::make_shared<EventParam>();
        p->x = x;
        p->y = y;
        return {p};
    }
    // Building a chase also clears the static counts, target and president record, so a test must
    // read those values before it asks for another chase.
    std::shared_ptr<FinalChaseEvent> Chase() {
        return std::make_shared<FinalChaseEvent>(FinalChaseEvent::kEventId, "c_op_final_chase");
    }
    bool Played(const std::string& id) const {
        return std::find(media.played.begin(), media.played.end(), id) != media.played.end();
    }

    // North is +z.
    const std::map<std::string, Vector3> borders = {
        {"w_north", {8, 0, 30}}, {"w_south", {8, 0, -40}}, {"w_east", {30, 0, -8}}, {"w_west", {-20, 0, -8}}};
    ChaseIncidents chaseIncidents;
    ChaseMedia media;
    engine::RoutineRunnerForTests gridRunner;
    GridsParent* holder = nullptr;
    CityArea* city = nullptr;
    std::shared_ptr<IncidentSpawner> savedSpawner, spawner;
    float savedDutyTime = 0;
};

TEST_F(FinalChaseEventTest, TheFugitivesHeadForTheBorderRoadOnTheCallersSide) {
    std::set<std::string> seen;
    // The side is drawn at random. If the four are equally likely, the chance that 60 draws miss
    // one is about 4 * 0.75^60, roughly one in ten million.
    for (int i = 0; i < 60; ++i) {
        auto chase = Chase();
        // The fractions are dropped: (2.9, 3.2) falls in cell (2, 3), whose centre is expected
        // below.
        chase->InitParams(Cell(2.9f, 3.2f));
        ASSERT_EQ(chase->planedAnswered.size(), 1u);
        const std::string side = chase->planedAnswered.at("w");
        // Checked first because the at() on the next lines would throw on an unknown side instead
        // of reporting it.
        ASSERT_EQ(borders.count(side), 1u) << side;
        seen.insert(side);
        EXPECT_EQ(FinalChase::moveTo, borders.at(side)) << side;
        // The call and its second scene start from the cell's centre.
        for (const std::string& cluster : {std::string("c_op_final_chase"), std::string("c_op_final_chase_2")}) {
            ASSERT_EQ(spawner->locationCluster.count(cluster), 1u) << cluster;
            EXPECT_EQ(spawner->locationCluster.at(cluster).position, gridtest::Centre(2, 3)) << cluster;
        }
    }
    EXPECT_EQ(seen.size(), 4u) << "every side is drawn";

    // The final position lies 1000 units out on the axis opposite the named side: w_east gives x =
    // -1000, although its border road is at x = 30. An unknown direction gives the zero vector and
    // an error in the log.
    const std::pair<const char*, Vector3> points[] = {{"w_east", {-1000, 0, 0}}, {"w_west", {1000, 0, 0}},
                                                      {"w_north", {0, 0, -1000}}, {"w_south", {0, 0, 1000}},
                                                      {"w_up", {}}};
    for (const auto& [direction, point] : points) EXPECT_EQ(FinalChaseEvent::GetFinalPosition(direction), point) << direction;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No value: w_up in dictionary"));
}

// Built alone the chase waits for its cell; a cell off the map starts nothing.
TEST_F(FinalChaseEventTest, ANewChaseResetsItsCountsAndStartsOnlyFromACellOnTheMap) {
    // Values other than the defaults are planted first, so the zeros found after construction
    // prove a reset and not merely an untouched start.
    FinalChase::runAwayFinalChaseOccurence = 3;
    FinalChase::runAwayFinalChaseSolved = 2;
    FinalChase::moveTo = {1, 0, 1};
    FinalChase seam;
    // Called on one object but seen through the story, because the death is kept in state shared
    // by all chases.
    seam.PresidentDied();
    StoryDutyStory story;
    EXPECT_TRUE(story.IsPresidentDead()) << "the duty's story reads the chase's record";

    auto chase = Chase();
    EXPECT_EQ(FinalChase::runAwayFinalChaseOccurence, 0);
    EXPECT_EQ(FinalChase::runAwayFinalChaseSolved, 0);
    EXPECT_EQ(FinalChase::moveTo, Vector3{});
    // The same story object now answers differently, so it looks the record up on each question
    // and keeps no copy of its own.
    EXPECT_FALSE(story.IsPresidentDead());
    EXPECT_EQ(chase->GetCallCount(), 1);

    chase->StartEvent();
    EXPECT_EQ(chase->QueuedActions(), 0u) << "no testing cell unless asked";
    // Column 40 is beyond the 16 columns. The cell is refused as a whole: nothing is queued, no
    // start location is set and no location is registered for the call.
    chase->InitParams(Cell(40, 3));
    EXPECT_EQ(chase->QueuedActions(), 0u);
    EXPECT_FALSE(chase->startingLocation);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no given cell lies on the map"));
    // SetUp builds a new spawner for each test, so an entry here could only come from this chase.
    EXPECT_EQ(spawner->locationCluster.count("c_op_final_chase"), 0u);
}

// The call rings once its delay of game time has passed, with the side
// planned, and the call's incident on the map sounds the start.
TEST_F(FinalChaseEventTest, TheCallRingsAfterItsDelayAndItsIncidentSoundsTheStart) {
    // Set before the chase is built, so the delay holds whether it is read at construction or when
    // the event runs.
    DevSection<EventConfig>().finalChaseEventConfig.delayBeforeStart = 2;
    auto chase = Chase();
    chase->InitParams(Cell(2, 3));
    chase->RunScenarioEvent();
    // Two seconds at 60 frames are 120 frames; the lower bound of 115 allows a few frames of
    // rounding, and 400 keeps a call that never rings from looping on.
    const int frames = FramesUntil([&] { return !calls.log.empty(); }, 400);
    EXPECT_GE(frames, 115) << "two game seconds at 60 frames a second";
    // Comparing the whole log also proves that the call rang just once and that no other call was
    // started.
    ASSERT_EQ(calls.log, std::vector<std::string>{"start c_op_final_chase 1"});
    EXPECT_EQ(calls.planned, chase->planedAnswered);
    // Five frames without an incident show that ringing alone does not sound the start; the scene
    // waits for the call to put one on the map.
    FramesUntil([] { return false; }, 5);
    EXPECT_FALSE(Played("final_chase_start"));
    calls.windowIncident = MakeIncident();
    // A negative result means the sound did not play within the ten frames.
    ASSERT_GE(FramesUntil([&] { return Played("final_chase_start"); }, 10), 0);
    // The event is stopped here so that it is not still running when TearDown takes its services
    // away.
    chase->StopScenarioEvent();
}

// The packaged chase call asks the direction with the event's four sides, and
// its running scene is the one the chase moves.
TEST_F(FinalChaseEventTest, ThePackagedCallOffersTheChasesDirectionsAndItsRunningScene) {
    const std::string callId = FinalChaseEventConfig{}.callId;
    std::shared_ptr<Conversation> call = LoadPackagedCall(callId);
    ASSERT_TRUE(call);
    auto chase = Chase();
    // Each line the event plans an answer for must offer the same outcomes in the packaged call;
    // otherwise a planned side could have no matching answer there.
    for (const auto& [line, outcomes] : chase->possibleOutcome) ExpectLineOffers(*call, line, outcomes);
    ScenarioConversations scheduler(QuorvaneExpressions::EMPTY_FUNC_LIB());
    // Loading registers the call under its id. It has to succeed before the lookup below, since
    // at() throws for an id that is not there.
    ASSERT_EQ(scheduler.TryToLoadConversation(callId, std::string(CONTROLROOM_DATA_DIR) + "/Calls/" + callId + "/", false),
              "");
    const IncidentType& type = *scheduler.allConversations.at(callId);
    EXPECT_TRUE(std::any_of(type.scenes.begin(), type.scenes.end(),
                            [](const auto& scene) { return scene->id == FinalChaseEvent::kRunningScene; }));
}

// The warning is due after a tenth of the 100 s duty, so at 10 s. With the clock ten times as fast
// and 60 frames a second, 50 frames make about 8.3 s and 70 frames about 11.7 s, one check on each
// side of the limit.
TEST_F(FinalChaseEventTest, TheEscapeWarningPlaysOnlyWhileTheChaseIsOnTheMap) {
    TimeController::SetDutyTime(100);
    clock.speed = 10;
    for (const bool live : {true, false}) {
        SCOPED_TRACE(live ? "on the map" : "solved");
        // Cleared for each round; a warning recorded in the first would otherwise make the second
        // look as if it had played.
        media.played.clear();
        chaseIncidents.live = live;
        auto chase = Chase();
        chase->InitParams(Cell(2, 3));
        // The incident is set directly because this test never runs the call. InitParams alone is
        // enough to start the countdown.
        chase->finalChaseIncident->Set(MakeIncident());
        FramesUntil([] { return false; }, 50);
        EXPECT_FALSE(Played("final_chase_escaped")) << "before a tenth of the duty";
        FramesUntil([] { return false; }, 20);
        // In the second round the same time passes but the incident is no longer live, so the
        // warning must stay silent.
        EXPECT_EQ(Played("final_chase_escaped"), live);
    }
}

}  // namespace
