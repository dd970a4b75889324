/*
 * Checks lazy construction in Singleton: one object however many threads ask first, a retry after
 * a constructor that threw, and refusal when a constructor asks for its own instance. Each test
 * uses its own type, since an instance made by one test would still exist in the next.
 */
#include "foundation/updates/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

std::atomic<int> slowConstructions{0};

class SlowToMake : public Singleton<SlowToMake> {
public:
    SlowToMake() {
        ++slowConstructions;
        // Widens the window in which a second thread could also construct.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

TEST(Singleton, ConcurrentFirstRequestsShareOneConstruction) {
    std::vector<std::thread> threads;
    std::vector<SlowToMake*> seen(8, nullptr);
    // Each thread writes only its own slot, and the slots are read after the joins, so the vector
    // needs no lock.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&seen, t] { seen[t] = &SlowToMake::instance(); });
    for (auto& th : threads) th.join();
    EXPECT_EQ(slowConstructions.load(), 1);
    for (SlowToMake* p : seen) EXPECT_EQ(p, seen[0]);
}

int flakyAttempts = 0;

class FlakyToMake : public Singleton<FlakyToMake> {
public:
    FlakyToMake() {
        if (++flakyAttempts == 1) throw std::runtime_error("first try fails");
    }
};

TEST(Singleton, FailedConstructionIsRetriedByTheNextRequest) {
    EXPECT_THROW(FlakyToMake::instance(), std::runtime_error);
    EXPECT_FALSE(FlakyToMake::HasInstance());
    FlakyToMake& made = FlakyToMake::instance();
    EXPECT_EQ(&made, &FlakyToMake::instance());
    // One failed attempt plus one success. The later call reuses the object.
    EXPECT_EQ(flakyAttempts, 2);
}

class SelfAsking : public Singleton<SelfAsking> {
public:
    // Asking again from inside the constructor must throw, not recurse or wait for itself.
    SelfAsking() { SelfAsking::instance(); }
};

TEST(Singleton, ConstructorAskingForItsOwnInstanceIsRefused) {
    EXPECT_THROW(SelfAsking::instance(), std::logic_error);
    EXPECT_FALSE(SelfAsking::HasInstance());
}

}  // namespace
