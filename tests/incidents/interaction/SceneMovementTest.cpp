// A moving scene's marker: the chance stop, the catch that is for good, the
// speed limits of off-road and congested roads, the district taken from the
// road it drives on, and the final chase's point and count.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "foundation/maths/MetricUnits.h"
#include "foundation/random/RandomSource.h"
#include "incidents/live/Scene.h"
#include "incidents/interaction/SceneMovement.h"
#include "incidents/live/IncidentScene.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/roads/Navigation.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/GameManager.h"
#include "units/tasks/RunningAwayTask.h"
#include "units/tasks/TaskExecuter.h"

namespace {

// Tests the movement component that Init gives a marker whose model is on the move, using scripted
// random draws in place of chance. The flight is a RunningAwayTask in the mover's task executer,
// so most tests change the mover and then look at that executer. The speed rule is a static
// function and is tested with plain numbers and no scene. The random source, the final chase and
// the hide duration are static state shared with the code under test, so the fixture has to look
// after them between tests.
class ScriptedRandom : public IRandomSource {
public:
    float Value() override { return value; }
    // Both Range forms give the lower bound, so random picks are the same on each run and only
    // Value is scripted.
    int Range(int minInclusive, int) override { return minInclusive; }
    float Range(float minInclusive, float) override { return minInclusive; }
    float value = 0.5f;
};

class FinalChase : public IFinalChase {
public:
    // A fixed point that the flight's target can be compared with. The counter shows how often a
    // flight was started.
    std::optional<engine::Vector3> MoveTo() override { return engine::Vector3{4, 0, -2}; }
    void CountRunAway() override { ++count; }
    int count = 0;
};

// The caller must keep the returned pointer alive while a mover or LimitSpeed uses the raw one.
// Without a district argument the road names no district.
std::shared_ptr<NavConnection> Road(std::int16_t roadClass, float congestion, std::optional<std::int64_t> district = {}) {
    auto road = std::make_shared<NavConnection>(1, false, nullptr, nullptr,
                                                std::make_shared<std::vector<CityPointNode*>>(), roadClass, false, 10.0f,
                                                district, std::string(), 1);
    // The capacity matches the congestion of 10 used by the congested cases, while 0 stands for an
    // empty road.
    road->roadCapacity = 10;
    road->congestion = {congestion};
    return road;
}

class SceneMovementTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Must be in place before a test draws. It points at a fixture member, so TearDown clears
        // it before that member is destroyed.
        GameRandom::SetShared(&random);
        GameContent& content = GameContent::instance();
        bool known = false;
        // GameContent is a singleton that outlives the test, so the vehicle is added only if an
        // earlier test has not done so already. Later tests rely on the numbers below.
        for (auto& t : content.allTypeVehicle) known = known || (t && t->Id == "tv_getaway");
        if (!known) {
            auto type = std::make_shared<VehicleType>();
            type->Id = "tv_getaway";
            type->MaxSpeed = 100;
            type->TrafficSpeedModif = 0.5f;
            type->OffroadSpeedModif = 0.25f;
            type->Acceleration = 20;
            content.allTypeVehicle.push_back(type);
        }
    }
    void TearDown() override {
        // The hide duration is static and one test sets it to 0. savedHide took its value when the
        // fixture was built, before any test body ran.
        Scene::hideDuration = savedHide;
        GameRandom::SetShared(nullptr);
        EngineFixture::TearDown();
    }
    SeamSwap<decltype(SceneMovement::finalChase)> keptFinalChase_{SceneMovement::finalChase};
    // A marker whose model flees in the getaway car.
    Scene* MovingScene(float canStop, const std::string& id = "car") {
        auto model = std::make_shared<IncidentScene>();
        model->id = id;
        // The flag and the vehicle belong together: a moving model without a vehicle makes Init
        // log a warning.
        model->onMove = true;
        model->vehicle = "tv_getaway";
        model->canStop = canStop;
        auto* scene = engine::GameObject::Create("moving " + id)->AddComponent<Scene>();
        scene->Init(model, {});
        return scene;
    }

    ScriptedRandom random;
    float savedHide = Scene::hideDuration;
};

TEST_F(SceneMovementTest, AChaseCheckStopsByChanceAtMostCanStopAndNeverAtZero) {
    struct Case {
        float canStop;
        float draw;
        bool stops;
    };
    // The scene stops when the draw is at most canStop: 0.3 against 0.3 stops, 0.31 does not. By
    // that rule alone a draw of 0 against canStop 0 would stop too, so the first case pins zero as
    // the exception.
    for (Case c : {Case{0, 0, false}, Case{1, 1, true}, Case{0.3f, 0.3f, true}, Case{0.3f, 0.31f, false}}) {
        SCOPED_TRACE(testing::Message() << "canStop " << c.canStop << " draw " << c.draw);
        random.value = c.draw;
        SceneMovement* mover = MovingScene(c.canStop)->movement.Get();
        ASSERT_NE(mover, nullptr);
        ASSERT_TRUE(mover->onMove());
        mover->CheckIfStop();
        EXPECT_EQ(mover->caught, c.stops);
        EXPECT_EQ(mover->onMove(), !c.stops);
    }
}

TEST_F(SceneMovementTest, ACaughtSceneStaysWhereItIsThoughItsModelStillMoves) {
    Scene* scene = MovingScene(1);
    SceneMovement* mover = scene->movement.Get();
    TaskExecuter* runner = mover->GetTaskExecuter();
    ASSERT_TRUE(runner->HasTaskOfType<RunningAwayTask>()) << "a moving model flees from the start";
    mover->StopMoving();
    EXPECT_FALSE(runner->HasAnyTask());
    EXPECT_EQ(runner->acceleration, 0);
    // Guards the point of the test: if the model had stopped as well, the updates below would
    // prove nothing about being caught.
    ASSERT_TRUE(scene->incidentScene->onMove);
    for (int i = 0; i < 3; ++i) mover->CustomUpdate();
    EXPECT_FALSE(mover->onMove());
    EXPECT_FALSE(runner->HasAnyTask()) << "not set fleeing again";

    // A scene that only stood still (not caught) flees again.
    SceneMovement* other = MovingScene(0)->movement.Get();
    // Clears only the moving flag and leaves caught unset. The tasks are aborted next, so a flight
    // found after the update must be a new one.
    other->onMove_ = false;
    other->GetTaskExecuter()->AbortAllTasks();
    other->CustomUpdate();
    EXPECT_TRUE(other->onMove());
    EXPECT_TRUE(other->GetTaskExecuter()->HasTaskOfType<RunningAwayTask>());
}

TEST_F(SceneMovementTest, OffRoadAndCongestedRoadsLimitTheSpeed) {
    const float max = 10, offroad = 0.25f, traffic = 4;
    struct Case {
        const char* road;
        std::int16_t roadClass;
        float congestion;
        float speed;
        float expected;
    };
    // Worked through: 12 is cut to the maximum of 10. Off-road allows 10 * 0.25 = 2.5, so 9
    // becomes 2.5 while 1 stays 1. Class -50 already counts as off-road and -10 does not. On the
    // congested road 9 drops to 4, and 3 is kept because it is below 4 already.
    for (Case c : {Case{"no road", 0, 0, 12, 10}, Case{"off-road", -50, 0, 9, 2.5f}, Case{"off-road slow", -60, 0, 1, 1},
                   Case{"between", -10, 0, 9, 9}, Case{"free road", 0, 0, 9, 9},
                   // Congested: the traffic speed would be lower, but never below min(speed, trafficMaxSpeed).
                   Case{"congested", 2, 10, 9, 4}, Case{"congested slow", 2, 10, 3, 3}}) {
        SCOPED_TRACE(c.road);
        // A null road is valid input and leaves only the maximum in force.
        std::shared_ptr<NavConnection> road = std::string(c.road) == "no road" ? nullptr : Road(c.roadClass, c.congestion);
        EXPECT_FLOAT_EQ(SceneMovement::LimitSpeed(c.speed, max, road.get(), offroad, traffic), c.expected);
    }
}

TEST_F(SceneMovementTest, TheMarkersSpeedsComeFromItsVehicle) {
    Scene* scene = MovingScene(0);
    SceneMovement* mover = scene->movement.Get();
    RunFrames(1);  // the start takes the acceleration
    TaskExecuter* runner = mover->GetTaskExecuter();
    // Read from the mover, so the test holds if the modifier is tuned. It scales the top speed
    // only: the traffic speed is 100 * 0.5 = 50 without it.
    const float modifier = mover->incidentMovementSpeedModifier;
    EXPECT_FLOAT_EQ(runner->maxSpeed, MetricUnits::KmH(100 * modifier));
    EXPECT_FLOAT_EQ(mover->trafficMaxSpeed, MetricUnits::KmH(50));
    EXPECT_FLOAT_EQ(runner->acceleration, MetricUnits::KmH(20));
    EXPECT_FLOAT_EQ(runner->reachDistance, SceneMovement::REACH_DISTANCE);

    engine::LogCapture log;
    auto model = std::make_shared<IncidentScene>();
    model->id = "walker";
    model->onMove = true;
    engine::GameObject::Create("no vehicle")->AddComponent<Scene>()->Init(model, {});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Scene walker has the property onMove, but has no vehicle defined"));
}

TEST_F(SceneMovementTest, LeavingItsDistrictsRoadsMovesTheMarkerToTheRoadsDistrictForGood) {
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* city = engine::GameObject::Create("city")->AddComponent<CityArea>();
    manager->cityArea = city->SharedHandle();
    District* districts[2];
    for (int i = 0; i < 2; ++i) {
        districts[i] = engine::GameObject::Create("district " + std::to_string(i))->AddComponent<District>();
        districts[i]->DistrictBounds = std::make_shared<DistrictBounds>();
        // Ids 40 and 41 are the district ids given to the two roads, which is how a road leads to
        // its district.
        districts[i]->DistrictBounds->id = 40 + i;
        city->Districts.emplace_back(districts[i]);
    }
    std::shared_ptr<NavConnection> home = Road(0, 0, 40), away = Road(0, 0, 41);
    // Only the home road is listed in district 0. Driving on the other one is what counts as
    // leaving.
    districts[0]->NavConnections.insert(home.get());

    Scene* scene = MovingScene(0);
    scene->incidentScene->location = Location(districts[0], {}, nullptr);
    scene->CustomStart();
    scene->timeToReact = 100;
    SceneMovement* mover = scene->movement.Get();
    // The road is set by hand, so no real driving is needed.
    mover->currentRoad(home.get());
    RunFrames(1);
    scene->Update();
    mover->CustomUpdate();
    EXPECT_EQ(scene->MyDistrict(), districts[0]);

    mover->currentRoad(away.get());
    mover->CustomUpdate();
    EXPECT_EQ(scene->MyDistrict(), districts[1]);
    // Run after the mover's change on purpose: the location still names district 0, and this
    // update must not bring it back.
    scene->Update();
    EXPECT_EQ(scene->MyDistrict(), districts[1]) << "the location's district no longer wins";
    // Lets go of the city before the fixture takes the engine objects down.
    manager->cityArea.reset();
}

TEST_F(SceneMovementTest, TheFinalChaseFleesToTheEventsPointAndCountsEachFlight) {
    FinalChase chase;
    // Has to be set before the scene is made, because Init already starts the first flight, and
    // the count is 1 straight after.
    SceneMovement::finalChase = &chase;
    Scene* scene = MovingScene(0, "final_chase");
    SceneMovement* mover = scene->movement.Get();
    ASSERT_EQ(chase.count, 1);
    TaskExecuter* runner = mover->GetTaskExecuter();
    // The flight may still be queued or may already be running, so take the last queued task, or
    // the current one if the queue is empty.
    auto flight = std::dynamic_pointer_cast<RunningAwayTask>(runner->Queue().empty() ? runner->CurrentTask()
                                                                                      : runner->Queue().back());
    ASSERT_NE(flight, nullptr);
    ASSERT_TRUE(flight->target.has_value());
    EXPECT_EQ(flight->target->x, 4);
    EXPECT_EQ(flight->target->z, -2);
    // Starting the flight again counts again, with no check for one already under way.
    mover->RunAwayTask();
    EXPECT_EQ(chase.count, 2);

    // Only the scene id differs from the first scene, so the id is what selects the final chase.
    SceneMovement* other = MovingScene(0, "car")->movement.Get();
    auto plain = std::dynamic_pointer_cast<RunningAwayTask>(other->GetTaskExecuter()->Queue().empty()
                                                                ? other->GetTaskExecuter()->CurrentTask()
                                                                : other->GetTaskExecuter()->Queue().back());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(chase.count, 2) << "other scenes flee anywhere";
}

TEST_F(SceneMovementTest, AnEscapeTimesTheSceneOutAndTheEndStopsTheFlight) {
    Scene::hideDuration = 0;
    Scene* scene = MovingScene(0);
    SceneMovement* mover = scene->movement.Get();
    int ends = 0;
    auto sub = mover->SceneEnd.Subscribe([&] { ++ends; });
    TaskExecuter* runner = mover->GetTaskExecuter();
    // No frame is run afterwards: the timeout, the single end event, the emptied executer and the
    // disabled mover must all be in place when this call returns.
    mover->Escaped();
    EXPECT_EQ(scene->incidentScene->solveType, IncidentScene::SolveType::TIMEOUT);
    EXPECT_EQ(ends, 1) << "chasers learn of the end";
    EXPECT_FALSE(runner->HasAnyTask());
    EXPECT_FALSE(mover->enabled());
}

}  // namespace
