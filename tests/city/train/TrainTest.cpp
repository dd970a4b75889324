/*
 * Checks how a Train places itself on the rail graph, picks its next target and strings its cars
 * along the trail behind it. The rail nodes, the random source and the task executer are replaced,
 * so a train never drives by itself: a test reads the queued moves, sets the position by hand and
 * runs the queued call or CustomUpdate. RailNodes must be filled before MakeTrain, because the
 * frame run there already places the train.
 */
#include "city/train/Train.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"

namespace {

// Keeps the tasks instead of running them, so a test decides when the train has arrived by calling
// the stored function.
class RecordingTasks : public ITrainTasks {
public:
    void EnqueueRailMove(engine::Vector3 target) override { moves.push_back(target); }
    void EnqueueCall(std::function<void()> call) override { calls.push_back(std::move(call)); }
    std::vector<engine::Vector3> moves;
    std::vector<std::function<void()>> calls;
};

// Ranges give their lower bound, and Value gives whatever the test has set, which makes the choice
// of target repeatable.
class FixedRandom : public IRandomSource {
public:
    float Value() override { return value; }
    int Range(int lo, int) override { return lo; }
    float Range(float lo, float) override { return lo; }
    float value = 0;
};

class TrainTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameRandom::SetShared(&random);
    }
    // The node source and the random source are shared by all trains, and the latter points into
    // this fixture, so both are cleared before the next test.
    void TearDown() override {
        Train::RailNodes() = nullptr;
        GameRandom::SetShared(nullptr);
        EngineFixture::TearDown();
    }
    Train* MakeTrain(int cars) {
        object = engine::GameObject::Create("train");
        Train* train = object->AddComponent<Train>();
        // The car count and the executer are set before the frame runs, since that frame creates
        // the cars and queues the first move.
        train->Cars = cars;
        train->SetTaskExecuter(tasks);
        RunFrames(1);
        return train;
    }
    FixedRandom random;
    std::shared_ptr<RecordingTasks> tasks = std::make_shared<RecordingTasks>();
    engine::Handle<engine::GameObject> object;
};

TEST_F(TrainTest, WithoutARailGraphTheTrainIsNotPlaced) {
    engine::LogCapture log;
    Train* train = MakeTrain(5);
    EXPECT_FALSE(train->placed);
    EXPECT_TRUE(train->carsObjs.empty());
    EXPECT_TRUE(tasks->moves.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no rail graph"));
}

TEST_F(TrainTest, ItStartsOnTheFirstNodeAndDrivesToTheFarthestOneAgainAndAgain) {
    Train::RailNodes() = [] {
        return std::vector<engine::Vector3>{{0, 0, 0}, {3, 0, 0}, {10, 0, 0}, {-10, 0, 0}};
    };
    Train* train = MakeTrain(5);
    ASSERT_TRUE(train->placed);
    EXPECT_EQ(train->transform()->position(), engine::Vector3(0, 0, 0));
    ASSERT_EQ(train->carsObjs.size(), 5u);
    EXPECT_EQ(train->carsObjs[0]->transform()->localScale(), engine::Vector3(0.02f, 0.02f, 0.1f));
    // 10 and -10 tie: the first one wins.
    ASSERT_EQ(tasks->moves.size(), 1u);
    EXPECT_EQ(tasks->moves[0], engine::Vector3(10, 0, 0));
    ASSERT_EQ(tasks->calls.size(), 1u);

    // Arrived: the next choice is made by the queued call, the random bonus
    // deciding between nodes nearly as far.
    train->transform()->SetPosition({10, 0, 0});
    random.value = 1;
    tasks->calls[0]();
    ASSERT_EQ(tasks->moves.size(), 2u);
    // From 10 the nodes at 0, 3 and -10 are 10, 7 and 20 away, so -10 is the farthest.
    EXPECT_EQ(tasks->moves[1], engine::Vector3(-10, 0, 0));
    // The call queued its own successor along with the move, which keeps the train going.
    EXPECT_EQ(tasks->calls.size(), 2u);
}

TEST_F(TrainTest, CarsFollowTheTrailAtTheirSpacing) {
    Train::RailNodes() = [] { return std::vector<engine::Vector3>{{0, 0, 0}, {5, 0, 0}}; };
    Train* train = MakeTrain(5);
    // Calls CustomUpdate directly, so the trail grows by exactly the points the test chooses.
    auto step = [&](float x) {
        train->transform()->SetPosition({x, 0, 0});
        train->CustomUpdate();
    };
    step(0);
    step(1);
    step(2);
    // Three points: only the cars whose offset is at most 1 are placed.
    EXPECT_EQ(train->carsObjs[0]->transform()->position(), engine::Vector3(2, 0, 0));
    // The second car has offset 2, too far back for three points, so it hasn't moved yet.
    EXPECT_EQ(train->carsObjs[1]->transform()->localPosition(), engine::Vector3(0, 0, 0));
    for (int x = 3; x < 20; ++x) step(static_cast<float>(x));
    EXPECT_EQ(train->nodeTrail.size(), static_cast<std::size_t>(Train::LIMIT) + 1);
    // Offsets 0, 2, 4, 6 and 9 behind the newest point (19).
    const float expected[] = {19, 17, 15, 13, 10};
    // The train moves one unit per step, so an offset in points is also a distance: the last car
    // is at 19 - 9 = 10.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(train->carsObjs[i]->transform()->position().x, expected[i], 1e-4f) << "car " << i;
    // Each car looks back along the trail (toward the older point: -x).
    const engine::Vector3 forward = train->carsObjs[0]->transform()->rotation() * engine::Vector3(0, 0, 1);
    EXPECT_NEAR(forward.x, -1, 1e-4f);
}

TEST_F(TrainTest, OneCarRidesAtTheNewestPoint) {
    Train::RailNodes() = [] { return std::vector<engine::Vector3>{{0, 0, 0}, {5, 0, 0}}; };
    Train* train = MakeTrain(1);
    train->transform()->SetPosition({4, 0, 0});
    // A lone car needs no trail behind it: one update after the move puts it where the train is.
    train->CustomUpdate();
    EXPECT_EQ(train->carsObjs[0]->transform()->position(), engine::Vector3(4, 0, 0));
}

}  // namespace
