/*
 * Checks the lines drawn between the destinations of a unit's current and queued tasks. The two
 * small task classes give orders with and without a destination. Most tests hand a queue and a
 * current task straight to UpdateTaskVisualization, one call standing for one frame; the last test
 * lets a TaskExecuter feed the display, where selection also decides whether lines are drawn. A
 * line is looked up by the task it starts from, so ExpectLine takes that task and both expected
 * ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Renderer.h"
#include "units/tags/TaskQueueVisualization.h"
#include "units/tasks/GenericTask.h"
#include "units/tasks/TaskExecuter.h"

namespace {

// An order that leads somewhere (or nowhere when it has no destination).
class Order : public GenericTask, public ITaskWithDestination {
public:
    Order(engine::Vector3 at, bool moves = false, bool drawn = true) : at(at), moves(moves), drawn(drawn) {}
    // Public and changeable, so that a test can shift the destination of an order whose line is
    // already drawn.
    engine::Vector3 at;
    bool moves, drawn;
    // How many frames the order lasts; a test lowers it to 3 when the order has to end.
    int steps = 1000;
    TaskRoutine Execute() override { return Run(); }
    TaskRoutine Run() {
        for (int i = 0; i < steps; ++i) co_yield NextFrame();
    }
    void Abort() override {}
    engine::Vector3 GetDestination() override { return at; }
    bool CanMove() override { return moves; }
    bool ShouldDrawPath() override { return drawn; }
    bool PathFailed() const override { return false; }
};

// An order without a destination.
class Wait : public GenericTask {
public:
    void Abort() override {}
    TaskRoutine Execute() override { return Run(); }
    TaskRoutine Run() {
        for (int i = 0; i < 1000; ++i) co_yield NextFrame();
    }
};

// The line's two ends, start first, on the ground.
std::vector<engine::Vector3> Ends(const TaskQueueVisualization::Line& line) {
    // A missing line gives no points, so the caller's count of two fails instead of a null pointer
    // being read.
    if (!line || !line->lineRender) return {};
    // The renderer keeps the far end first, so the points are read backwards.
    std::vector<engine::Vector3> p(line->lineRender->positions.rbegin(), line->lineRender->positions.rend());
    // The line is drawn 0.01 above the ground; taking that off lets its ends be compared with the
    // destinations themselves.
    for (auto& v : p) v.y -= 0.01f;
    return p;
}

void ExpectLine(const TaskQueueVisualization& display, ITaskWithDestination* from, engine::Vector3 a,
                engine::Vector3 b) {
    auto line = display.LineFrom(from);
    // ASSERT macros return from this helper only, so a test goes on to its next check after a
    // failure here.
    ASSERT_TRUE(line) << "no line";
    auto ends = Ends(line);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR((ends[0] - a).Magnitude(), 0, 1e-4f);
    EXPECT_NEAR((ends[1] - b).Magnitude(), 0, 1e-4f);
    ASSERT_TRUE(line->lineEnding.Get());
    // The tolerance is 0.02 instead of 0.0001, which leaves room for a lift like the line's 0.01
    // that is not taken off here.
    EXPECT_NEAR((line->lineEnding->transform()->position() - b).Magnitude(), 0, 0.02f);
    EXPECT_EQ(line->lineObject->name, "TaskQueue");
    EXPECT_EQ(line->pathLineType, PathLineFactory::PathLineType::TASK);
}

class TaskQueueDisplay : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        DevSection<GameConfig>().drawTaskQueue = true;
        owner = engine::GameObject::Create("unit").Get();
    }
    void TearDown() override {
        // One test switches the flag off, and the config is shared, so it is put back for the
        // tests that follow.
        DevSection<GameConfig>().drawTaskQueue = true;
        EngineFixture::TearDown();
    }
    engine::GameObject* owner = nullptr;
    TaskQueueVisualization display;
};

TEST_F(TaskQueueDisplay, ChainsTheCurrentDestinationThroughTheQueuedOnesSkippingOrdersThatLeadNowhere) {
    auto a = std::make_shared<Order>(engine::Vector3{0, 0, 0});
    auto b = std::make_shared<Order>(engine::Vector3{1, 0, 0});
    auto wait = std::make_shared<Wait>();
    auto hidden = std::make_shared<Order>(engine::Vector3{5, 0, 5}, false, false);
    auto c = std::make_shared<Order>(engine::Vector3{1, 0, 2});
    // The wait has no destination and the hidden order declines to be drawn, so b is joined
    // straight to c, from (1, 0, 0) to (1, 0, 2), and four queued orders give two lines.
    TaskQueueVisualization::TaskQueue queue{b, wait, hidden, c};
    display.UpdateTaskVisualization(queue, a.get(), owner->transform());
    display.UpdateTaskVisualization(queue, a.get(), owner->transform());  // a second frame adds nothing
    EXPECT_TRUE(display.IsPathUpdating());
    ASSERT_EQ(display.PathLines().size(), 2u);
    ExpectLine(display, a.get(), a->at, b->at);
    ExpectLine(display, b.get(), b->at, c->at);
}

TEST_F(TaskQueueDisplay, AnEmptyQueueOrACurrentTaskWithoutDestinationStartsNoLineAtTheCurrentTask) {
    auto a = std::make_shared<Order>(engine::Vector3{0, 0, 0});
    display.UpdateTaskVisualization({}, a.get(), owner->transform());
    EXPECT_TRUE(display.PathLines().empty());
    EXPECT_FALSE(display.IsPathUpdating());

    Wait idle;
    auto b = std::make_shared<Order>(engine::Vector3{1, 0, 0});
    auto c = std::make_shared<Order>(engine::Vector3{2, 0, 0});
    // The idle task offers no starting point, so the chain begins at the first queued order: two
    // queued orders, one line.
    display.UpdateTaskVisualization({b, c}, &idle, owner->transform());
    ASSERT_EQ(display.PathLines().size(), 1u);
    ExpectLine(display, b.get(), b->at, c->at);
}

TEST_F(TaskQueueDisplay, SwitchedOffItDrawsNoNewLineAndLeavesTheOldOnes) {
    auto a = std::make_shared<Order>(engine::Vector3{0, 0, 0});
    auto b = std::make_shared<Order>(engine::Vector3{1, 0, 0});
    auto c = std::make_shared<Order>(engine::Vector3{2, 0, 0});
    display.UpdateTaskVisualization({b}, a.get(), owner->transform());
    ASSERT_EQ(display.PathLines().size(), 1u);
    DevSection<GameConfig>().drawTaskQueue = false;
    // Switched on, this queue would add a line from b to c; the count stays at one, and the old
    // line keeps its ends.
    display.UpdateTaskVisualization({b, c}, a.get(), owner->transform());
    EXPECT_EQ(display.PathLines().size(), 1u);
    ExpectLine(display, a.get(), a->at, b->at);
}

TEST_F(TaskQueueDisplay, LinesBetweenFixedDestinationsStayWhileMovingOnesFollow) {
    auto a = std::make_shared<Order>(engine::Vector3{0, 0, 0});
    auto b = std::make_shared<Order>(engine::Vector3{1, 0, 0});
    auto c = std::make_shared<Order>(engine::Vector3{2, 0, 0});
    display.UpdateTaskVisualization({b, c}, a.get(), owner->transform());
    b->at = {1, 0, 3};  // the object behind b moved, but b cannot move
    display.UpdateTaskVisualization({b, c}, a.get(), owner->transform());
    // Neither a nor b can move, so both lines keep the place b had when they were drawn.
    ExpectLine(display, a.get(), {0, 0, 0}, {1, 0, 0});
    ExpectLine(display, b.get(), {1, 0, 0}, {2, 0, 0});

    c->moves = true;
    c->at = {2, 0, 4};
    display.UpdateTaskVisualization({b, c}, a.get(), owner->transform());
    // Since c can move, the line into it is drawn anew, and this reads the current place of b as
    // well: it now starts at (1, 0, 3).
    ExpectLine(display, b.get(), {1, 0, 3}, {2, 0, 4});
    // The line from a to b joins two fixed orders and still ends at the old place of b.
    ExpectLine(display, a.get(), {0, 0, 0}, {1, 0, 0});
}

// Has no setup of its own, so drawTaskQueue stays as the config has it; the lines below need it
// on.
class RunnerQueueDisplay : public engine::testing::EngineFixture {};

TEST_F(RunnerQueueDisplay, DrawsWhileSelectedDropsTheReplacedTasksLineAndClearsOnDeselection) {
    engine::GameObject* go = engine::GameObject::Create("unit").Get();
    auto* runner = go->AddComponent<TaskExecuter>();
    auto a = std::make_shared<Order>(engine::Vector3{0, 0, 0});
    a->steps = 3;
    auto b = std::make_shared<Order>(engine::Vector3{1, 0, 0});
    auto c = std::make_shared<Order>(engine::Vector3{2, 0, 0});
    runner->EnqueueTask(a);
    runner->EnqueueTask(b);
    runner->EnqueueTask(c);
    runner->UpdateQueueDisplay();
    EXPECT_TRUE(runner->taskQueueVisualization.PathLines().empty()) << "not selected";

    runner->ownerSelected = true;
    runner->UpdateQueueDisplay();
    EXPECT_EQ(runner->taskQueueVisualization.PathLines().size(), 2u);
    // A handle can still be asked whether its object is alive after the object is destroyed, which
    // a plain pointer cannot.
    engine::Handle<engine::GameObject> lineAB = runner->taskQueueVisualization.LineFrom(a.get())->lineObject;

    // a ends, b becomes current: the line from a goes.
    for (int i = 0; i < 10 && runner->CurrentTask() != b; ++i) runner->CustomUpdate();
    // The loop above makes at most ten updates, so a runner that never leaves its first task fails
    // here instead of hanging the test.
    ASSERT_EQ(runner->CurrentTask(), b);
    EXPECT_FALSE(runner->taskQueueVisualization.LineFrom(a.get()));
    ExpectLine(runner->taskQueueVisualization, b.get(), b->at, c->at);
    // The line is dropped from the display first; its object is gone once a frame has passed.
    RunFrames(1);
    EXPECT_FALSE(lineAB.IsAlive());

    runner->ownerSelected = false;
    runner->UpdateQueueDisplay();
    EXPECT_TRUE(runner->taskQueueVisualization.PathLines().empty());
}

}  // namespace
