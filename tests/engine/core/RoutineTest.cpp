/*
 * Checks coroutine routines on two levels: first stepped by hand or by a bare runner, then started
 * on a component and driven by engine frames. Small coroutines write to a shared trace as they go,
 * which shows both the order of the steps and the frame each ran in. The engine tests cover
 * starting, waiting, failing and stopping, and the release of nested coroutine frames.
 * Table-driven tests reset the engine and build a new host for each case, so one case can't affect
 * the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FrameBudget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

using Trace = std::shared_ptr<std::vector<std::string>>;

// A count of n gives n yields and therefore n + 1 steps, the last of which adds the "end" entry; a
// count of 0 finishes in its first step. Parameters are taken by value so that the coroutine frame
// owns them after the caller's temporaries are gone.
Routine Yields(Trace t, std::string id, int frames) {
    for (int i = 0; i < frames; ++i) {
        t->push_back(id + std::to_string(i));
        co_yield nullptr;
    }
    t->push_back(id + "end");
}

// Yielding a routine runs it inside the outer one: its first step belongs to the step that yields
// it, and the outer one continues in the step in which it ends.
Routine Outer(Trace t) {
    t->push_back("A");
    co_yield nullptr;
    co_yield Yields(t, "in", 2);
    co_yield Yields(t, "empty", 0);  // costs no step
    t->push_back("D");
}

// Fails on its second step, so the exception comes out of a resumed coroutine and not out of its
// first run.
Routine Throws(Trace t) {
    t->push_back("before");
    co_yield nullptr;
    throw std::runtime_error("routine failed");
}

Routine CatchesNested(Trace t) {
    try {
        // An exception that leaves the nested routine is rethrown at this co_yield, so an ordinary
        // try block around it works.
        co_yield Throws(t);
    } catch (const std::exception& e) {
        t->push_back(std::string("caught ") + e.what());
    }
    t->push_back("after");
}

struct Host : Component {};

TEST(RoutineStepping, NestedRoutinesRunInPlaceWithoutExtraSteps) {
    auto t = std::make_shared<std::vector<std::string>>();
    Routine r = Outer(t);
    int steps = 0;
    while (r.Step()) ++steps;
    // Step returns false for the step that finishes the routine, so the loop leaves that one out.
    ++steps;
    // A | in0 | in1 | inend, emptyend, D.
    EXPECT_EQ(steps, 4);
    EXPECT_THAT(*t, ElementsAre("A", "in0", "in1", "inend", "emptyend", "D"));
    EXPECT_TRUE(r.Done());
    // A finished routine can be stepped again; it reports false and adds nothing to the trace.
    EXPECT_FALSE(r.Step());
}

TEST(RoutineStepping, NestedFailureReachesOuterCoYield) {
    auto t = std::make_shared<std::vector<std::string>>();
    Routine r = CatchesNested(t);
    while (r.Step()) {
    }
    EXPECT_THAT(*t, ElementsAre("before", "caught routine failed", "after"));
}

TEST(RoutineStepping, RunnerLogsEscapingExceptionAndKeepsOthers) {
    auto t = std::make_shared<std::vector<std::string>>();
    LogCapture cap;
    RoutineRunnerForTests runner;
    // This routine fails while the other still has steps left. The last entry, "yend", shows that
    // the failure ended one routine and not the whole run.
    runner.Start(Throws(t));
    runner.Start(Yields(t, "y", 3));
    EXPECT_EQ(runner.RunningCount(), 2u);
    int steps = runner.RunToEnd();
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "routine failed"));
    EXPECT_EQ(t->back(), "yend");
}

TEST(RoutineStepping, ResponseWaitEndsWhenValueArrives) {
    // Set counts as an arrival even when the value equals the default, here 0, while a direct
    // write to the field is noticed as well. An untouched response keeps the routine waiting.
    struct Case {
        const char* name;
        std::function<void(RoutineResponse<int>&)> fill;
        bool done;
    };
    for (const Case& c : {Case{"set to default value", [](auto& r) { r.Set(0); }, true},
                          Case{"field written", [](auto& r) { r.responseObject = 7; }, true},
                          Case{"untouched", [](auto&) {}, false}}) {
        auto response = std::make_shared<RoutineResponse<int>>();
        // State is passed as parameters, which are copied into the coroutine frame. Captures would
        // stay in the lambda object and be lost with it.
        auto waiter = [](std::shared_ptr<RoutineResponse<int>> r, std::shared_ptr<bool> done) -> Routine {
            co_yield WaitForResponse<int>(r);
            *done = true;
        };
        auto done = std::make_shared<bool>(false);
        Routine w = waiter(response, done);
        // Two steps before the value arrives show that the wait holds when tested again and not
        // just at the co_yield.
        w.Step();
        w.Step();
        EXPECT_FALSE(*done) << c.name;
        c.fill(*response);
        w.Step();
        EXPECT_EQ(*done, c.done) << c.name;
    }
    RoutineResponse<std::optional<float>> point;
    EXPECT_FALSE(point.HasValue());
    point.responseObject = 1.5f;
    EXPECT_TRUE(point.HasValue());
}

class Routines : public engine::testing::EngineFixture {
public:
    // Public because the case tables below reach these members through a Routines reference, which
    // protected access would not allow from the derived test classes.
    Trace t = std::make_shared<std::vector<std::string>>();
    Host* host = nullptr;
    Handle<GameObject> go;

protected:
    void SetUp() override {
        // An override replaces the base version, so the fixture's own preparation has to be called
        // here, before the first object is made.
        EngineFixture::SetUp();
        go = GameObject::Create("host");
        host = go->AddComponent<Host>();
    }
};

// StartRoutine runs the first step itself, so "r0" is there before any frame. Two yields then take
// two frames to reach the end.
TEST_F(Routines, FirstStepRunsAtStartThenOncePerFrame) {
    host->StartRoutine(Yields(t, "r", 2));
    EXPECT_THAT(*t, ElementsAre("r0"));
    RunFrames(1);
    EXPECT_THAT(*t, ElementsAre("r0", "r1"));
    RunFrames(1);
    EXPECT_THAT(*t, ElementsAre("r0", "r1", "rend"));
}

TEST_F(Routines, StopByHandleAndStopAll) {
    RoutineHandle a = host->StartRoutine(Yields(t, "a", 10));
    RoutineHandle b = host->StartRoutine(Yields(t, "b", 10));
    EXPECT_TRUE(a.IsRunning());
    host->StopRoutine(a);
    // A stop takes effect inside the call, so "a1" never appears although a frame follows.
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    host->StopRoutine(a);  // already stopped: nothing
    RunFrames(1);
    EXPECT_THAT(*t, ElementsAre("a0", "b0", "b1"));
    // A handle of another component's routine is ignored.
    Host* other = go->AddComponent<Host>();
    // The other component sits on the same object as the host, so ownership goes by component and
    // not by game object.
    other->StopRoutine(b);
    EXPECT_TRUE(b.IsRunning());
    host->StopAllRoutines();
    EXPECT_FALSE(b.IsRunning());
}

TEST_F(Routines, RoutineStoppingItselfFinishesSafely) {
    auto selfStop = [](Host* h, std::shared_ptr<RoutineHandle> me, Trace t) -> Routine {
        // The first step runs inside StartRoutine, before its result has been stored. This yield
        // puts off the use of the handle until the next frame, when it has been filled in.
        co_yield nullptr;
        t->push_back("stopping");
        // A routine that stops itself runs on to its next co_yield and is not resumed from there.
        h->StopRoutine(*me);
        t->push_back("still running this step");
        co_yield nullptr;
        t->push_back("never");
    };
    // The handle exists only after the routine has started, so the routine gets a shared slot that
    // is filled afterwards.
    auto me = std::make_shared<RoutineHandle>();
    *me = host->StartRoutine(selfStop(host, me, t));
    RunFrames(3);
    EXPECT_THAT(*t, ElementsAre("stopping", "still running this step"));
    EXPECT_FALSE(me->IsRunning());
}

TEST_F(Routines, EndWithComponentAndOnDeactivationButNotOnDisable) {
    struct Case {
        const char* name;
        std::function<void(Routines&)> act;
        bool keepsRunning;
    };
    const Case cases[] = {
        {"component disabled", [](Routines& f) { f.host->SetEnabled(false); }, true},
        {"object deactivated", [](Routines& f) { f.go->SetActive(false); }, false},
        {"component destroyed", [](Routines& f) { Destroy(f.host); }, false},
        {"object destroyed", [](Routines& f) { Destroy(f.go); }, false},
    };
    for (const Case& c : cases) {
        // Host and object from the previous case go with the reset, so both members are assigned
        // anew before they are used.
        Engine::Reset();
        go = GameObject::Create("host");
        host = go->AddComponent<Host>();
        t->clear();
        RoutineHandle h = host->StartRoutine(Yields(t, "r", 100));
        RunFrames(1);
        c.act(*this);
        RunFrames(2);
        EXPECT_EQ(h.IsRunning(), c.keepsRunning) << c.name;
        // Starting adds "r0" and the first frame "r1". Two more frames bring the size to 4 if the
        // routine goes on, and leave it at 2 if it was ended.
        EXPECT_EQ(t->size(), c.keepsRunning ? 4u : 2u) << c.name;
    }
}

// A refused start runs no step at all: the trace is empty and the returned handle tests false.
TEST_F(Routines, StartOnInactiveObjectIsRefusedWithError) {
    go->SetActive(false);
    LogCapture cap;
    RoutineHandle h = host->StartRoutine(Yields(t, "r", 1));
    EXPECT_FALSE(h);
    EXPECT_TRUE(t->empty());
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "inactive"));
}

TEST_F(Routines, TimedWaitsFollowScaledAndRealTime) {
    // 1/60 s steps: 0.5 s is 30 frames.
    auto waiter = [](Trace t) -> Routine {
        co_yield WaitForSeconds{0.5f};
        t->push_back("scaled");
    };
    auto realWaiter = [](Trace t) -> Routine {
        co_yield WaitForSecondsRealtime{0.5f};
        t->push_back("real");
    };
    // At half speed the scaled wait of 0.5 s needs 60 frames, while the real-time wait still takes
    // 30.
    Time::SetTimeScale(0.5f);
    host->StartRoutine(waiter(t));
    host->StartRoutine(realWaiter(t));
    RunFrames(29);
    EXPECT_TRUE(t->empty());
    // This makes 31 frames, one past the 30 of the real-time wait. The 30 further on make 61, one
    // past the 60 of the scaled wait.
    RunFrames(2);
    EXPECT_THAT(*t, ElementsAre("real"));
    RunFrames(30);
    EXPECT_THAT(*t, ElementsAre("real", "scaled"));
}

TEST_F(Routines, WaitUntilAndWhileAreTestedAtOnceAndEachFrame) {
    auto flag = std::make_shared<bool>(false);
    auto until = [](std::shared_ptr<bool> f, Trace t) -> Routine {
        co_yield WaitWhile([] { return false; });  // over at once: same step
        t->push_back("while passed");
        // The condition refers to the parameter by reference, which works because the parameter
        // lives in the coroutine frame for as long as the wait does.
        co_yield WaitUntil([&] { return *f; });
        t->push_back("until passed");
    };
    host->StartRoutine(until(flag, t));
    EXPECT_THAT(*t, ElementsAre("while passed"));
    RunFrames(3);
    // Three frames with the flag unset add nothing; the wait ends in the first frame after the
    // flag is set.
    EXPECT_EQ(t->size(), 1u);
    *flag = true;
    RunFrames(1);
    EXPECT_THAT(*t, ElementsAre("while passed", "until passed"));
}

TEST_F(Routines, CustomYieldInstructionAndFailingRoutineInEngine) {
    struct CountDown : YieldInstruction {
        int left;
        explicit CountDown(int n) : left(n) {}
        // Tested once at the co_yield and once in each frame: with 2 left it waits, with 1 left it
        // waits, with 0 it ends. CountDown(2) therefore lasts two frames.
        bool KeepWaiting() override { return left-- > 0; }
    };
    auto r = [](Trace t) -> Routine {
        co_yield CountDown(2);
        t->push_back("counted");
        throw std::runtime_error("late failure");
    };
    LogCapture cap;
    RoutineHandle h = host->StartRoutine(r(t));
    RunFrames(1);
    EXPECT_TRUE(t->empty());
    RunFrames(1);
    EXPECT_THAT(*t, ElementsAre("counted"));
    // The exception is logged and ends the routine; it does not pass out of RunFrames.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "late failure"));
}

// Counts live frames: its destructor runs when the routine holding it is freed.
struct FrameGuard {
    std::shared_ptr<int> live;
    explicit FrameGuard(std::shared_ptr<int> l) : live(std::move(l)) { ++*live; }
    ~FrameGuard() { --*live; }
};

// Nests one level for each unit of depth, so a depth of 2 keeps three guards alive. The innermost
// level never finishes by itself, which leaves the outer ones suspended at their co_yield.
Routine HoldsGuard(std::shared_ptr<int> live, int depth) {
    FrameGuard g(live);
    if (depth > 0) co_yield HoldsGuard(live, depth - 1);
    // Runs until freed (this frame's own guard keeps the count above zero);
    // a bare endless loop reads to Clang as endless recursion.
    while (*live > 0) co_yield nullptr;
}

TEST_F(Routines, StoppedOrOrphanedRoutinesFreeTheirNestedFramesAtOnce) {
    struct Case {
        const char* name;
        std::function<void(Routines&, const RoutineHandle&)> end;
    };
    const Case cases[] = {
        {"stopped by handle", [](Routines& f, const RoutineHandle& h) { f.host->StopRoutine(h); }},
        {"component destroyed", [](Routines& f, const RoutineHandle&) { Destroy(f.host); }},
        {"object deactivated", [](Routines& f, const RoutineHandle&) { f.go->SetActive(false); }},
        {"engine reset", [](Routines&, const RoutineHandle&) { Engine::Reset(); }},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        go = GameObject::Create("host");
        host = go->AddComponent<Host>();
        // The test holds its own reference, so the count can still be read after the coroutine
        // frames are gone.
        auto live = std::make_shared<int>(0);
        RoutineHandle h = host->StartRoutine(HoldsGuard(live, 2));
        RunFrames(2);
        EXPECT_EQ(*live, 3) << c.name;
        c.end(*this, h);
        // No frame runs between ending the routine and this check, so the nested frames must be
        // freed inside the call and not at the end of a frame.
        EXPECT_EQ(*live, 0) << c.name;
        EXPECT_FALSE(h.IsRunning()) << c.name;
    }
}

TEST_F(Routines, RoutineDestroyingItsOwnerEndsCleanly) {
    auto r = [](Handle<GameObject> self, Trace t) -> Routine {
        co_yield nullptr;
        // The owner is marked during the routine's own step, so the entry after it is still
        // written; the routine is not resumed after the next co_yield.
        Destroy(self);
        t->push_back("destroyed owner");
        co_yield nullptr;
        t->push_back("never");
    };
    host->StartRoutine(r(go, t));
    RunFrames(3);
    EXPECT_THAT(*t, ElementsAre("destroyed owner"));
    EXPECT_FALSE(go.IsAlive());
}

}  // namespace

// A load that waits on a worker or shares out its frame must take the same
// frames on any machine under a fixed step, and keep the screen drawing
// (a frame per poll, a yield per spent share) on the wall clock.
TEST_F(Routines, WorkerWaitsAndFrameSharesTakeNoFramesUnderAFixedStep) {
    for (const bool fixed : {true, false}) {
        // A step of zero switches to the wall clock.
        Time::SetFixedStep(fixed ? 1.0f / 60 : 0);
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::thread worker([done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            done->store(true);
        });
        auto waiter = [](std::shared_ptr<std::atomic<bool>> d, Trace t) -> Routine {
            co_yield WaitForWorker(d);
            t->push_back("worker done");
        };
        t->clear();
        host->StartRoutine(waiter(done, t));
        EXPECT_TRUE(t->empty());
        if (fixed) {
            // The next frame, however slow the worker.
            RunFrames(1);
            EXPECT_THAT(*t, ElementsAre("worker done"));
        }
        // Joining first guarantees that the flag is set, so on the wall clock the next frame is
        // sure to end the wait. Under the fixed step the routine is already over and the extra
        // frame adds nothing.
        worker.join();
        RunFrames(1);
        EXPECT_THAT(*t, ElementsAre("worker done")) << "fixed=" << fixed;

        // The sleep outlasts the share, so on the wall clock it is spent. Under a fixed step real
        // time does not count, which keeps the number of frames the same on a slow machine.
        FrameBudget share(0.005);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(share.Spent(), !fixed) << "fixed=" << fixed;
    }
}
