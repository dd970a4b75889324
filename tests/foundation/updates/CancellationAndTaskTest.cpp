/*
 * Exercises cancellation sources, tasks and guarded callbacks, plus a small validity check on
 * asset references. Sources can be cancelled by hand, by a delay or by the application quitting,
 * and the quit tests drive the engine through RequestQuit and Shutdown. The task tests complete an
 * AsyncTaskSource and read the outcome from its Task.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <thread>

#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "foundation/updates/ActionExtensions.h"
#include "foundation/assets/AssetReferenceExtensions.h"
#include "foundation/updates/AppCancellationTokenSource.h"
#include "foundation/updates/AsyncTask.h"

namespace {

using namespace std::chrono_literals;

TEST(AppCancellationTokenSource, DelayCancelsWithoutTheOwner) {
    // The clock starts before the source so a slow machine cannot make the
    // delay look shorter than it was.
    auto start = std::chrono::steady_clock::now();
    AppCancellationTokenSource source(400);
    // The flag is atomic because a stop callback runs on the thread that requests the stop, which
    // need not be this one.
    std::atomic<bool> callbackRan{false};
    std::stop_callback callback(source.Token(), [&] { callbackRan = true; });
    EXPECT_FALSE(source.IsCancellationRequested());
    // The ten second limit turns a delay that never fires into a failed check instead of a hang.
    while (!source.IsCancellationRequested() && std::chrono::steady_clock::now() - start < 10s)
        std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(source.IsCancellationRequested());
    EXPECT_GE(std::chrono::steady_clock::now() - start, 400ms);
    EXPECT_TRUE(callbackRan.load());
}

class AppQuitTest : public engine::testing::EngineFixture {};

TEST_F(AppQuitTest, QuitCancelsEverySourceMadeSinceStartUp) {
    AppCancellationTokenSource plain;
    // One hour cannot pass during the test, so a cancelled state at the end can come only from the
    // quit.
    AppCancellationTokenSource longDelay(std::chrono::milliseconds(3600 * 1000));
    AppCancellationTokenSource alreadyCancelled;
    alreadyCancelled.Cancel();
    int callbacks = 0;
    std::stop_callback once(alreadyCancelled.Token(), [&] { ++callbacks; });  // runs at once
    EXPECT_FALSE(plain.IsCancellationRequested());

    engine::Engine::RequestQuit();
    engine::Engine::Shutdown();
    EXPECT_TRUE(plain.IsCancellationRequested());
    EXPECT_TRUE(longDelay.IsCancellationRequested());
    EXPECT_TRUE(alreadyCancelled.IsCancellationRequested());
    // The quit must not run the callbacks of an already cancelled source a second time.
    EXPECT_EQ(callbacks, 1);
}

// Portraits make a source each and cancel it when they go: a long game makes
// thousands, and the quit must not keep one subscription for every one.
TEST_F(AppQuitTest, CancelledSourcesLeaveNothingForTheQuit) {
    AppCancellationTokenSource kept;
    // Counted after kept exists, so whatever it subscribes is already part of the baseline.
    const std::size_t before = engine::Engine::onApplicationQuit.SubscriberCount();
    for (int i = 0; i < 200; ++i) {
        AppCancellationTokenSource gone;
        gone.Cancel();
    }
    {
        AppCancellationTokenSource delayed(std::chrono::milliseconds(3600 * 1000));
        delayed.Cancel();
    }
    // One extra subscriber is tolerated. If each cancelled source left one behind, the count would
    // have grown by 201.
    EXPECT_LE(engine::Engine::onApplicationQuit.SubscriberCount(), before + 1);

    engine::Engine::RequestQuit();
    engine::Engine::Shutdown();
    // Dropping the cancelled sources must not lose the live one.
    EXPECT_TRUE(kept.IsCancellationRequested());
}

TEST(AsyncTask, CompletesOnceAndReportsItsOutcome) {
    AsyncTaskSource<int> ok;
    EXPECT_FALSE(ok.Task().IsCompleted());
    EXPECT_TRUE(ok.SetResult(4));
    // The first completion wins: later attempts return false and the result stays 4.
    EXPECT_FALSE(ok.SetCanceled());
    EXPECT_EQ(ok.Task().Result(), 4);

    AsyncTaskSource<int> failed;
    // Result() throws something that can be caught as runtime_error, while Exception() carries an
    // AggregateException with both inner errors, whose message quotes the first.
    failed.SetExceptions({std::make_exception_ptr(std::runtime_error("first")),
                          std::make_exception_ptr(std::runtime_error("second"))});
    EXPECT_TRUE(failed.Task().IsFaulted());
    EXPECT_THROW(failed.Task().Result(), std::runtime_error);
    try {
        std::rethrow_exception(failed.Task().Exception());
    } catch (const AggregateException& e) {
        EXPECT_EQ(e.InnerExceptions().size(), 2u);
        EXPECT_STREQ(e.what(), "One or more errors occurred. (first)");
    }

    AsyncTaskSource<> cancelled;
    int continuations = 0;
    cancelled.Task().OnCompleted([&] { ++continuations; });
    cancelled.SetCanceled();
    // A continuation added after completion still runs, at once, so the count is 2 without any
    // further event.
    cancelled.Task().OnCompleted([&] { ++continuations; });
    EXPECT_TRUE(cancelled.Task().IsCanceled());
    EXPECT_EQ(continuations, 2);
}

TEST(ActionExtensions, FailingSubscriberIsLoggedAndStopsTheRest) {
    engine::LogCapture log;
    // An empty function is skipped without a log entry.
    ActionExtensions::IvokeWithCatch(std::function<void()>());
    EXPECT_EQ(log.Records().size(), 0u);

    bool secondCalled = false;
    // The list is called in order and the first exception ends it: one error is logged and the
    // second callback is not reached.
    ActionExtensions::IvokeWithCatch({[] { throw std::runtime_error("subscriber failed"); },
                                      [&] { secondCalled = true; }});
    EXPECT_FALSE(secondCalled);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "subscriber failed"));

    engine::Event<> event;
    auto failing = event.Subscribe([] { throw std::runtime_error("event subscriber failed"); });
    auto later = event.Subscribe([&] { secondCalled = true; });
    ActionExtensions::IvokeWithCatch(event);
    EXPECT_FALSE(secondCalled);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "event subscriber failed"));
}

}  // namespace

TEST(AssetReferenceExtensions, MissingOrAddresslessReferencesAreNotValid) {
    engine::AssetReference empty;
    // A reference needs an address to be valid. The null pointer above is accepted as input and
    // gives false.
    engine::AssetReference clip{"Sounds/ring"};
    EXPECT_FALSE(AssetReferenceExtensions::IsNotNullAndValid(nullptr));
    EXPECT_FALSE(AssetReferenceExtensions::IsNotNullAndValid(&empty));
    EXPECT_TRUE(AssetReferenceExtensions::IsNotNullAndValid(&clip));
}
