/*
 * Checks how a task runner starts, steps, nests, queues and aborts tasks by reading back the order
 * in which test tasks report. EnqueueTask hands a task in, CustomUpdate is called by hand to
 * advance the running routine, and the tasks push lines into a Trace they hold by reference. A
 * routine that yields another task has that child run on top of it and goes on once the child has
 * ended. The last test watches coroutine locals instead of callbacks: their destructors show in
 * which order the runner frees nested routines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "tests/units/UnitsTestSupport.h"
#include "units/tasks/GenericTask.h"
#include "units/tasks/OrderTasks.h"
#include "units/tasks/TaskExecuter.h"

namespace {

using Trace = std::vector<std::string>;

// Records its calls; its routine runs `steps` steps, the first producing
// `child` when one is given.
class TraceTask : public GenericTask {
public:
    TraceTask(std::string name, Trace& trace, int steps = 1, std::shared_ptr<ITask> child = nullptr)
        : name(std::move(name)), trace(trace), steps(steps), child(std::move(child)) {}
    std::string name;
    Trace& trace;
    int steps;
    std::shared_ptr<ITask> child;
    bool conditions = true;
    std::function<void()> onStep;

    // A plain function and not a coroutine itself, so ".execute" is recorded when the runner asks
    // for the routine, while the body of Run waits for its first resume. A task whose conditions
    // fail therefore shows "X.execute" without any "X.step".
    TaskRoutine Execute() override {
        trace.push_back(name + ".execute");
        return Run();
    }
    TaskRoutine Run() {
        for (int i = 0; i < steps; ++i) {
            trace.push_back(name + ".step");
            // Runs inside the routine and before its yield, so a callback that enqueues does so
            // while the runner is in the middle of a step, and one that throws ends the routine
            // there.
            if (onStep) onStep();
            // The child takes the place of the first step's frame wait. With steps = 1 and a
            // child, the loop has nothing left when the child has ended, and the parent's next
            // resume finishes it.
            if (i == 0 && child)
                co_yield child;
            else
                co_yield NextFrame();
        }
    }
    void TaskStarted() override { trace.push_back(name + ".started"); }
    void TaskEnded() override { trace.push_back(name + ".ended"); }
    void Abort() override { trace.push_back(name + ".abort"); }
    bool CheckExecutionConditions() override { return conditions; }
};

// A patrol that lasts until it is aborted, optionally producing a child first.
class LongPatrol : public PatrolTask {
public:
    explicit LongPatrol(Trace& trace, std::shared_ptr<ITask> child = nullptr) : trace(trace), child(std::move(child)) {}
    Trace& trace;
    std::shared_ptr<ITask> child;
    TaskRoutine Execute() override {
        if (child) co_yield child;
        // The routine has no end of its own, so the patrol leaves only when the runner lets go of
        // it; Abort merely records that it was called.
        for (;;) co_yield NextFrame();
    }
    void Abort() override { trace.push_back("patrol.abort"); }
};

class TaskExecuterTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The counter is static and outlives a test, so tasks made by earlier tests would
        // otherwise count towards the limit of this one.
        GenericTask::ResetFrameCounter();
        runner = engine::GameObject::Create("agent")->AddComponent<TaskExecuter>();
    }
    void Watch(Trace& trace) {
        // The first argument is the task that gives up the slot, not the one that takes it: when B
        // starts on top of A the line is "changed:A".
        subs.push_back(runner->OnTaskChanged.Subscribe([&trace](const std::shared_ptr<ITask>& t, const auto&) {
            // Casting an empty pointer gives null, so an empty slot is told apart by t itself and
            // written "-"; a task that is no TraceTask becomes "?".
            auto* named = dynamic_cast<TraceTask*>(t.get());
            trace.push_back("changed:" + (t ? (named ? named->name : std::string("?")) : std::string("-")));
        }));
        subs.push_back(runner->OnTaskIdle.Subscribe([&trace] { trace.push_back("idle"); }));
    }
    // Outlive the engine reset of TearDown, which aborts what still runs.
    Trace trace;
    // A list, because the tasks of earlier cases keep references to their traces: a vector would
    // move its elements when it grows and leave those references dangling.
    std::list<Trace> caseTraces;
    TaskExecuter* runner = nullptr;
    // The handlers write into trace by reference. Members are destroyed in reverse order, so
    // standing after trace makes the subscriptions go first.
    std::vector<engine::Subscription> subs;
    unitstest::ClockGuard clock;
};

}  // namespace

TEST_F(TaskExecuterTest, AChildTaskRunsBetweenItsParentsStepsInTheDocumentedOrder) {
    Watch(trace);
    auto b = std::make_shared<TraceTask>("B", trace, 1);
    auto a = std::make_shared<TraceTask>("A", trace, 1, b);
    runner->EnqueueTask(a);
    // The enqueue has already produced the first three entries; these updates produce the rest,
    // from "A.step" to "idle".
    for (int i = 0; i < 5; ++i) runner->CustomUpdate();
    // The first change announces the empty slot that A takes.
    const Trace expected = {"changed:-", "A.started", "A.execute", "A.step",    "B.started", "changed:A",
                            "B.execute", "B.step",    "B.ended",   "changed:B", "changed:-", "A.ended",
                            "changed:A", "idle"};
    EXPECT_EQ(trace, expected);
    EXPECT_FALSE(runner->HasAnyTask());
}

TEST_F(TaskExecuterTest, QueueCases) {
    struct Case {
        const char* name;
        std::function<void(TaskExecuter&, Trace&)> run;
    };
    const std::vector<Case> cases = {
        {"an enqueue on an idle runner starts the task inside the call",
         [](TaskExecuter& r, Trace& t) {
             auto task = std::make_shared<TraceTask>("T", t, 2);
             r.EnqueueTask(task);
             // No "T.step" yet: starting asks for the routine, but its first step waits for an
             // update.
             EXPECT_EQ(t, (Trace{"T.started", "T.execute"}));
             EXPECT_EQ(r.CurrentTask(), task);
             EXPECT_TRUE(r.IsExecutingTask());
         }},
        {"an enqueue from inside a step only queues",
         [](TaskExecuter& r, Trace& t) {
             auto later = std::make_shared<TraceTask>("L", t);
             auto first = std::make_shared<TraceTask>("F", t, 2);
             first->onStep = [&r, later] {
                 // Keeps the callback from enqueuing the same task twice, since it runs again on
                 // each step of F.
                 if (!r.HasTasksQueued() && r.CurrentTask() != later) r.EnqueueTask(later);
             };
             r.EnqueueTask(first);
             r.CustomUpdate();
             EXPECT_EQ(r.CurrentTask(), first);
             EXPECT_TRUE(r.HasTasksQueued());
         }},
        {"a new order replaces a patrol and drops the queue",
         [](TaskExecuter& r, Trace& t) {
             r.EnqueueTask(std::make_shared<LongPatrol>(t));
             auto waiting = std::make_shared<TraceTask>("W", t);
             r.EnqueueTask(waiting);  // replaces the patrol at once
             t.clear();
             r.CustomUpdate();
             r.CustomUpdate();
             auto order = std::make_shared<TraceTask>("O", t, 3);
             r.EnqueueTask(order);
             EXPECT_EQ(r.CurrentTask(), order);
             EXPECT_FALSE(r.HasTasksQueued());
         }},
        {"a patrol is aborted by the next order",
         [](TaskExecuter& r, Trace& t) {
             r.EnqueueTask(std::make_shared<LongPatrol>(t));
             r.CustomUpdate();
             auto order = std::make_shared<TraceTask>("O", t, 3);
             r.EnqueueTask(order);
             // The abort comes before anything the new order records, so the old task is told to
             // stop before "O.started" is written.
             EXPECT_EQ(t.front(), "patrol.abort");
             EXPECT_EQ(r.CurrentTask(), order);
         }},
        {"a patrol's child is not recognised: the order waits",
         [](TaskExecuter& r, Trace& t) {
             auto child = std::make_shared<TraceTask>("C", t, 5);
             r.EnqueueTask(std::make_shared<LongPatrol>(t, child));
             r.CustomUpdate();  // the patrol produces its child
             // The slot now holds C while the patrol waits beneath it. The runner judges the task
             // in the slot, so the next order is queued behind C as behind any ordinary task.
             ASSERT_EQ(r.CurrentTask(), child);
             r.EnqueueTask(std::make_shared<TraceTask>("O", t));
             EXPECT_EQ(r.CurrentTask(), child);
             EXPECT_TRUE(r.HasTasksQueued());
             EXPECT_EQ(std::count(t.begin(), t.end(), "patrol.abort"), 0);
         }},
        {"AbortCurrentTask with a queue leaves the runner idle; the next enqueue starts the oldest",
         [](TaskExecuter& r, Trace& t) {
             auto current = std::make_shared<TraceTask>("A", t, 5);
             auto queued = std::make_shared<TraceTask>("Q", t, 5);
             r.EnqueueTask(current);
             r.EnqueueTask(queued);
             r.AbortCurrentTask();
             // The queue is not advanced by the abort: Q stays queued and nothing runs until
             // another enqueue.
             EXPECT_EQ(r.CurrentTask(), nullptr);
             EXPECT_TRUE(r.HasTasksQueued());
             EXPECT_FALSE(r.IsExecutingTask());
             auto added = std::make_shared<TraceTask>("N", t, 5);
             r.EnqueueTask(added);
             // The enqueue appends N and then takes from the front, so Q starts and N waits at the
             // back.
             EXPECT_EQ(r.CurrentTask(), queued);
             EXPECT_EQ(r.Queue().back(), added);
         }},
        {"EnqueueTaskAsFirst starts the task and keeps the queue behind it",
         [](TaskExecuter& r, Trace& t) {
             auto a = std::make_shared<TraceTask>("A", t, 5);
             auto q = std::make_shared<TraceTask>("Q", t, 5);
             r.EnqueueTask(a);
             r.EnqueueTask(q);
             auto first = std::make_shared<TraceTask>("F", t, 5);
             r.EnqueueTaskAsFirst(first);
             EXPECT_EQ(r.CurrentTask(), first);
             // A is not put back: the queue holds Q alone, although A still had steps to run.
             ASSERT_EQ(r.Queue().size(), 1u);
             EXPECT_EQ(r.Queue().front(), q);
         }},
        {"exact type queries ignore derived types; the next-task test accepts them",
         [](TaskExecuter& r, Trace& t) {
             r.EnqueueTask(std::make_shared<TraceTask>("A", t, 5));
             r.EnqueueTask(std::make_shared<LongPatrol>(t));
             // LongPatrol derives from PatrolTask, so the exact test for the base type misses it,
             // while IsNextTaskOfType finds it at the front of the queue.
             EXPECT_FALSE(r.HasTaskOfType<PatrolTask>());
             EXPECT_TRUE(r.HasTaskOfType<LongPatrol>());
             EXPECT_TRUE(r.IsNextTaskOfType<PatrolTask>());
             EXPECT_FALSE(r.AbortByType<PatrolTask>());
             EXPECT_TRUE(r.AbortByType<LongPatrol>());
             EXPECT_EQ(r.Queue().size(), 1u);  // aborted, not removed
         }},
        {"a task whose conditions fail never steps but starts and ends",
         [](TaskExecuter& r, Trace& t) {
             auto task = std::make_shared<TraceTask>("X", t, 3);
             // The conditions are what the runner asks before a step; the routine is still
             // requested and TaskEnded still called, so code that pairs TaskStarted with TaskEnded
             // stays balanced.
             task->conditions = false;
             r.EnqueueTask(task);
             r.CustomUpdate();
             EXPECT_EQ(t, (Trace{"X.started", "X.execute", "X.ended"}));
         }},
        {"AbortAllTasks on a running child aborts only the child",
         [](TaskExecuter& r, Trace& t) {
             auto child = std::make_shared<TraceTask>("C", t, 5);
             r.EnqueueTask(std::make_shared<TraceTask>("P", t, 1, child));
             // P's first step yields C, which leaves C in the slot and P nested below it.
             r.CustomUpdate();
             r.AbortAllTasks();
             EXPECT_EQ(std::count(t.begin(), t.end(), "C.abort"), 1);
             EXPECT_EQ(std::count(t.begin(), t.end(), "P.abort"), 0);
             // P is dropped from the nested steps without its Abort being called, so a parent
             // can't rely on Abort for its clean-up here.
             EXPECT_EQ(r.NestedCount(), 0u);
             EXPECT_FALSE(r.HasAnyTask());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A runner for each case, so that a queue or a running task left by one case can't change
        // the next.
        auto* r = engine::GameObject::Create("case")->AddComponent<TaskExecuter>();
        c.run(*r, caseTraces.emplace_back());
    }
}

TEST_F(TaskExecuterTest, TheTaskCreationGuardThrowsFromThe100001stTaskOfAFrame) {
    engine::LogCapture log;
    // Set just below the limit instead of making that many tasks: the next creation brings the
    // counter to the limit and passes, the one after it throws.
    GenericTask::countGenerictaskInthisFrame = GenericTask::kMaxTasksPerFrame - 1;
    // This temporary is gone at the end of the statement, yet the next creation still throws: the
    // counter follows creations, not living tasks.
    EXPECT_NO_THROW(WaitTask(1));  // the 100000th
    try {
        WaitTask again(1);
        FAIL() << "the 100001st task was made";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Infint loop creating generic task");
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "in this frame is create 100000 task this is infinit loop?"));
    // Without the reset the counter would stay at its limit and the creation below would throw as
    // well.
    GenericTask::ResetFrameCounter();
    EXPECT_NO_THROW(WaitTask(1));
}

TEST_F(TaskExecuterTest, AStepThatThrowsEndsItsTaskAtTheNextUpdate) {
    auto task = std::make_shared<TraceTask>("E", trace, 3);
    task->onStep = [] { throw std::runtime_error("boom"); };
    runner->EnqueueTask(task);
    // The exception passes through CustomUpdate to its caller, before the runner has cleared the
    // slot; the task therefore still counts as current.
    EXPECT_THROW(runner->CustomUpdate(), std::runtime_error);
    EXPECT_EQ(runner->CurrentTask(), task);
    // A coroutine left by an exception can't be resumed, so this update finds the routine finished
    // and ends the task, though two of its three steps never ran.
    runner->CustomUpdate();
    EXPECT_EQ(trace.back(), "E.ended");
    EXPECT_FALSE(runner->HasAnyTask());
}

TEST_F(TaskExecuterTest, WaitAndCallTasksLastTheirFrames) {
    // Outside a duty a wait lasts one frame whatever its time.
    clock.clock.duty = false;
    runner->EnqueueTask(std::make_shared<WaitTask>(100));
    runner->CustomUpdate();
    EXPECT_TRUE(runner->HasAnyTask());
    // The first update runs the wait's one frame; the runner notices the end at the second. The
    // same extra update shows in the counts below.
    runner->CustomUpdate();
    EXPECT_FALSE(runner->HasAnyTask());

    // In a duty: 0.25 s at 0.1 s frames ends after the frame that reached 0.
    clock.clock.duty = true;
    runner->EnqueueTask(std::make_shared<WaitTask>(0.25f));
    int frames = 0;
    // The time left goes 0.25, 0.15, 0.05, -0.05 over three updates, and the fourth ends the task.
    // The bound of 20 keeps a wait that fails to end from hanging the test.
    while (runner->HasAnyTask() && frames < 20) {
        runner->CustomUpdate();
        ++frames;
    }
    EXPECT_EQ(frames, 4);

    int calls = 0;
    runner->EnqueueTask(std::make_shared<CallFunctionTask>([&calls] { ++calls; }));
    // Enqueuing starts the task, but the function is called from its first step.
    EXPECT_EQ(calls, 0);
    runner->CustomUpdate();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(runner->HasAnyTask());
    runner->CustomUpdate();
    EXPECT_FALSE(runner->HasAnyTask());
}

TEST_F(TaskExecuterTest, AttachedNodeKeepsItsPreviousNodeOnlyOnARealMove) {
    runner->SetAttachedToNode({1, 0, 1});
    runner->SetAttachedToNode({2, 0, 1});
    // Were this taken as a move, the previous node would become {2, 0, 1}.
    runner->SetAttachedToNode({2.001f, 0, 1});  // within the tolerance
    EXPECT_EQ(runner->PreviousNode(), (engine::Vector3{1, 0, 1}));
}

namespace {

// Written into the trace when the routine that holds it is destroyed; a
// child's one reads then what its parent's routine holds (as a step's
// clean-up reads a handle kept in its script's locals).
struct FrameEnd {
    Trace& trace;
    std::string name;
    // Points into the parent's coroutine frame, so reading it in the destructor is valid only
    // while that frame exists.
    const std::string* parentsLocal = nullptr;
    ~FrameEnd() { trace.push_back(name + (parentsLocal ? " read " + *parentsLocal : std::string())); }
};

class ChildOfLocal : public GenericTask {
public:
    ChildOfLocal(Trace& trace, const std::string& parentsLocal) : trace(trace), parentsLocal(parentsLocal) {}
    Trace& trace;
    const std::string& parentsLocal;
    void TaskEnded() override {}
    void Abort() override {}
    TaskRoutine Execute() override {
        // A local of the coroutine: it is destroyed with the frame, here when the runner drops the
        // suspended routine, as the loop below has no end.
        FrameEnd end{trace, "child", &parentsLocal};
        for (;;) co_yield NextFrame();
    }
};

class ParentWithLocal : public GenericTask {
public:
    explicit ParentWithLocal(Trace& trace, int depth) : trace(trace), depth(depth) {}
    Trace& trace;
    int depth;
    void TaskEnded() override {}
    void Abort() override {}
    TaskRoutine Execute() override {
        // Declared before end and so destroyed after it; the child gets a reference to this very
        // string, not a copy.
        const std::string local = "the parent's local, long enough for the heap";
        FrameEnd end{trace, "parent" + std::to_string(depth)};
        // Depth 2 yields a parent of depth 1, which yields the child: three routines, two of them
        // waiting as nested steps.
        if (depth > 1)
            co_yield TaskValue(std::make_shared<ParentWithLocal>(trace, depth - 1));
        else
            co_yield TaskValue(std::make_shared<ChildOfLocal>(trace, local));
    }
};

}  // namespace

// However the runner lets go of nested steps, the innermost routine ends
// first, while what its parents' routines hold is still there.
TEST_F(TaskExecuterTest, NestedRoutinesEndInnermostFirst) {
    const std::string local = "the parent's local, long enough for the heap";
    const Trace expected = {"child read " + local, "parent1", "parent2"};
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"abort all", [this] { runner->AbortAllTasks(); }},
        {"abort current", [this] { runner->AbortCurrentTask(); }},
        {"runner destroyed", [this] {
             // The routines are released with the runner, and a frame has to run for the
             // destruction to be carried out.
             engine::Object::Destroy(runner->gameObject());
             RunFrames(1);
         }},
    };
    for (const auto& [name, release] : cases) {
        SCOPED_TRACE(name);
        Trace& t = caseTraces.emplace_back();
        // Needed should a case follow the one that destroys the runner; the abort cases reuse the
        // same runner.
        if (!runner) runner = engine::GameObject::Create("agent")->AddComponent<TaskExecuter>();
        runner->EnqueueTask(std::make_shared<ParentWithLocal>(t, 2));
        for (int i = 0; i < 4; ++i) runner->CustomUpdate();
        ASSERT_EQ(runner->NestedCount(), 2u);
        // No FrameEnd may have been destroyed before the release, or the order checked below would
        // not come from it.
        ASSERT_TRUE(t.empty());
        release();
        EXPECT_EQ(t, expected);
        // The component is gone with its object, so the pointer must not be used again.
        if (name == "runner destroyed") runner = nullptr;
    }
}
