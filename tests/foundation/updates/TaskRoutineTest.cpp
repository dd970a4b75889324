/*
 * Covers the bridges between tasks, routines and game time. AsIEnumerator turns a task into a
 * routine that waits for it, WrapErrors logs and reports the outcome of a task nobody awaits, and
 * WaitByGameplayTime waits on a replaceable clock. The fixtures install static hooks that point at
 * themselves and take them out again in TearDown.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "foundation/updates/RoutineRunner.h"
#include "foundation/updates/TaskExtensions.h"
#include "foundation/updates/UtilsGameTime.h"

namespace {

TEST(AsIEnumerator, WaitsForTheTaskAndRaisesItsFailure) {
    AsyncTaskSource<int> done;
    done.SetResult(1);
    engine::Routine immediate = TaskExtensions::AsIEnumerator(done.Task());
    // Step returns false once the routine has finished.
    EXPECT_FALSE(immediate.Step());  // no frame for a completed task

    enum Outcome { Succeed, Fail, Cancel };
    for (Outcome outcome : {Succeed, Fail, Cancel}) {
        SCOPED_TRACE(outcome);
        AsyncTaskSource<int> source;
        engine::Routine wait = TaskExtensions::AsIEnumerator(source.Task());
        EXPECT_TRUE(wait.Step());
        EXPECT_TRUE(wait.Step());
        // The outcome is set between steps, so the waiting routine sees it only when stepped
        // again.
        if (outcome == Succeed) source.SetResult(2);
        if (outcome == Fail) source.SetException(std::make_exception_ptr(std::runtime_error("load failed")));
        if (outcome == Cancel) source.SetCanceled();
        if (outcome == Fail) {
            // The failure arrives wrapped in an AggregateException. A cancelled task, by contrast,
            // ends the wait just like a successful one.
            EXPECT_THROW(wait.Step(), AggregateException);
        } else {
            EXPECT_FALSE(wait.Step());
        }
        EXPECT_TRUE(wait.Done());
    }

    engine::Routine missing = TaskExtensions::AsIEnumerator(AsyncTask<int>());
    // A task without a source is accepted when the routine is created. The exception comes from
    // the first step, when the body starts to run.
    EXPECT_THROW(missing.Step(), std::invalid_argument);
}

class WrapErrorsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The reporter is static and captures this fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        TaskExtensions::SetUnhandledFailureReporter([this](std::exception_ptr) { ++reported; });
    }
    void TearDown() override {
        TaskExtensions::SetUnhandledFailureReporter(nullptr);
        EngineFixture::TearDown();
    }
    int reported = 0;
    engine::LogCapture log;
};

TEST_F(WrapErrorsTest, OutcomesOfCompletedTasks) {
    struct Case {
        const char* name;
        std::function<void(AsyncTaskSource<>&)> complete;
        std::size_t infos, errors;
        int reports;
    };
    // A failure that carries TaskCanceledException is treated as a cancellation: one info entry,
    // no error and no report. Only the real failure both logs an error and reaches the reporter.
    const Case cases[] = {
        {"success", [](AsyncTaskSource<>& s) { s.SetResult(); }, 0, 0, 0},
        {"cancelled", [](AsyncTaskSource<>& s) { s.SetCanceled(); }, 1, 0, 0},
        {"failed with a cancellation",
         [](AsyncTaskSource<>& s) { s.SetException(std::make_exception_ptr(TaskCanceledException())); }, 1, 0, 0},
        {"failed",
         [](AsyncTaskSource<>& s) { s.SetException(std::make_exception_ptr(std::runtime_error("disk gone"))); }, 0,
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        reported = 0;
        AsyncTaskSource<> source;
        c.complete(source);
        TaskExtensions::WrapErrors(source.Task());
        EXPECT_EQ(log.Count(engine::LogLevel::Info), c.infos);
        if (c.infos) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "WrapErrors3"));
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
        if (c.errors) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "disk gone"));
        }
        EXPECT_EQ(reported, c.reports);
    }
}

TEST_F(WrapErrorsTest, RunningTaskIsWatchedOnTheRunnerAfterTheCallReturns) {
    // With a runner present, the unfinished task is watched by a routine. Setting the exception
    // therefore logs nothing until the next frame steps that routine.
    engine::GameObject::Create("runner")->AddComponent<RoutineRunner>();
    AsyncTaskSource<int> source;
    TaskExtensions::WrapErrors(source.Task());
    RunFrames(2);
    source.SetException(std::make_exception_ptr(std::runtime_error("late failure")));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);  // reported on the main thread's next step
    RunFrames(1);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), (std::vector<std::string>{"late failure"}));
    EXPECT_EQ(reported, 1);

    // Without a runner the completing thread reports.
    engine::Object::Destroy(RoutineRunner::instance()->gameObject());
    AsyncTaskSource<> other;
    TaskExtensions::WrapErrors(other.Task());
    // No frame is run after this, so the entry must be written inside SetCanceled itself.
    other.SetCanceled();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "WrapErrors3"));
}

class FakeClock : public IGameplayClock {
public:
    // Gameplay time runs five times as fast as engine time at the default speed.
    float GameTimeDelta() const override { return engine::Time::deltaTime() * speed; }
    bool IsDutyMode() const override { return true; }
    float speed = 5;
};

class WaitByGameplayTimeTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The clock is a member of this fixture and is passed by address, so it must be
        // unregistered before it goes away.
        Utils::SetGameplayClock(&clock);
    }
    void TearDown() override {
        Utils::SetGameplayClock(nullptr);
        EngineFixture::TearDown();
    }
    FakeClock clock;
};

engine::Routine WaitThenMark(std::shared_ptr<double> endedAt) {
    // The line after the yield runs only when the wait is over, so the stored time marks its end.
    co_yield Utils::WaitByGameplayTime(5.0f);
    *endedAt = engine::Time::timeAsDouble();
}

TEST_F(WaitByGameplayTimeTest, FiveSecondsAtSpeedFiveEndAfterAboutOneSecondOfFrames) {
    // A negative value means the wait has not ended yet, which is what RunUntil tests below.
    auto endedAt = std::make_shared<double>(-1);
    RoutineRunner* runner = engine::GameObject::Create("runner")->AddComponent<RoutineRunner>();
    RunFrames(1);
    double startedAt = engine::Time::timeAsDouble();
    runner->StartRoutine(WaitThenMark(endedAt));
    RunUntil([&] { return *endedAt >= 0; }, 600);
    // 5 gameplay seconds at 5 per engine second make 1 engine second. Three frame steps of slack
    // cover the rounding to whole frames.
    EXPECT_NEAR(*endedAt - startedAt, 1.0, 3 * kStep);
}

}  // namespace
