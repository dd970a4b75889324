/*
 * Tests which calls a game can offer and the order in which they are handed out. The ids come from
 * packaged lists, an optional 911 list and mods; a queue keeps them all as known calls and holds
 * the ones still to be played in shuffled order. An index walks that queue, and calls can leave it
 * and return. The order depends on the history of played calls and on a configured seed, both
 * global, so the tests replace them and put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "foundation/serialization/Serializer.h"
#include "foundation/assets/TmpTextResorces.h"
#include "../GameStateFixture.h"
#include "model/story/ScenarioConversations.h"
#include "model/story/ScenarioConversationsGenerationStrategy.h"

namespace {

using Queue = ScenarioConversationsGenerationStrategy_AllCallsOnce;
using Ids = std::vector<std::string>;

// The packaged call lists and the played-call history, replaced for a test.
class CallIdsTest : public GameStateTest {
protected:
    // The lists and the history belong to process-wide objects, so they are copied before being
    // replaced; TearDown writes the copies back and drops the mod hook.
    void SetUp() override {
        GameStateTest::SetUp();
        TmpTextResorces& index = TmpTextResorces::Get();
        savedCalls = index.allCallsIdsAllCallsIds;
        saved911 = index.allCallsIdsAllCallsIdswith911CallsOnlnywith911Calls;
        savedPlayed = Config::instance().playerConfig.invokedCallsCount;
        index.allCallsIdsAllCallsIds = {"c_a", "c_b"};
        index.allCallsIdsAllCallsIdswith911CallsOnlnywith911Calls = {"n_a"};
        Config::instance().playerConfig.invokedCallsCount.clear();
    }
    void TearDown() override {
        TmpTextResorces& index = TmpTextResorces::Get();
        index.allCallsIdsAllCallsIds = savedCalls;
        index.allCallsIdsAllCallsIdswith911CallsOnlnywith911Calls = saved911;
        Config::instance().playerConfig.invokedCallsCount = savedPlayed;
        ScenarioConversations::ModCallIds() = nullptr;
        GameStateTest::TearDown();
    }
    static Ids Walk(Queue& q, std::size_t n) {
        Ids out;
        // An empty queue shows up as a marker in the result, so a comparison fails readably
        // instead of the walk throwing.
        for (std::size_t i = 0; i < n; ++i) out.push_back(q.GetNextCallId().value_or("<none>"));
        return out;
    }

    Ids savedCalls, saved911;
    std::vector<InvokedCallCount> savedPlayed;
};

// Packaged ids come first, then the 911 ids if asked for, then the mod ids. The mod's c_a is
// dropped because it is already packaged, and its second m_x because it is a repeat.
TEST_F(CallIdsTest, AllCallIdsTakeThe911ListOnlyWhenAskedAndModCallsOnce) {
    ScenarioConversations::ModCallIds() = [] { return Ids{"m_x", "c_a", "m_x", "m_y"}; };
    EXPECT_EQ(ScenarioConversations::GetAllCallsIds(false), (Ids{"c_a", "c_b", "m_x", "m_y"}));
    EXPECT_EQ(ScenarioConversations::GetAllCallsIds(true), (Ids{"c_a", "c_b", "n_a", "m_x", "m_y"}));
    EXPECT_EQ(ScenarioConversations::GetAllCallsIdsFrom911(), Ids{"n_a"});
}

TEST_F(CallIdsTest, GameCallGeneratorIsMadeOnceOverTheGamesCallVariant) {
    // Has to be set before the first GetCallGenerator, because the generator made then is kept and
    // returned again.
    game->are991CallsEnable = true;
    auto generator = game->GetCallGenerator();
    ASSERT_TRUE(generator);
    EXPECT_EQ(game->GetCallGenerator(), generator);
    EXPECT_EQ(generator->allCalls, (Ids{"c_a", "c_b", "n_a"}));

    auto plain = std::make_shared<LevelData>();
    EXPECT_EQ(plain->GetCallGenerator()->allCalls, (Ids{"c_a", "c_b"}));
}

TEST_F(CallIdsTest, AddCallKeepsEveryIdOnce) {
    Queue q({"a", "b"});
    q.TryToInitializeCallQueue();
    q.AddCall("a");
    q.AddCall("c");
    q.AddCall("c");
    EXPECT_EQ(q.allCalls, (Ids{"a", "b", "c"}));
    EXPECT_EQ(q.CallLeft(), 3);
    EXPECT_EQ(std::count(q.queue.begin(), q.queue.end(), "c"), 1);

    // A played call (known, out of the queue) comes back to the queue only
    // through AddCalls, which checks both lists on their own.
    q.RemoveCallId("a");
    q.AddCall("a");
    EXPECT_EQ(q.CallLeft(), 2);
    q.AddCalls({"a", "d", "d"});
    EXPECT_EQ(q.allCalls, (Ids{"a", "b", "c", "d"}));
    EXPECT_EQ(std::set<std::string>(q.queue.begin(), q.queue.end()), (std::set<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(q.CallLeft(), 4);
}

TEST_F(CallIdsTest, NeverPlayedCallsComeFirstAndTheWalkWrapsAround) {
    Config::instance().playerConfig.invokedCallsCount = {InvokedCallCount("p1", 2), InvokedCallCount("p2", 1)};
    // The order is random within the played and the unplayed group, so one run could pass by luck;
    // twenty rounds make that unlikely, and the groups are compared as sets. The queue is never
    // initialised by hand: the first GetNextCallId does it.
    for (int round = 0; round < 20; ++round) {
        Queue q({"p1", "n1", "p2", "n2", "n3", "kept_out"});
        q.removeCallsFromStoryModule = {"kept_out"};
        const Ids walk = Walk(q, 6);
        EXPECT_EQ(std::set<std::string>(walk.begin(), walk.begin() + 3), (std::set<std::string>{"n1", "n2", "n3"}));
        EXPECT_EQ(std::set<std::string>(walk.begin() + 3, walk.begin() + 5), (std::set<std::string>{"p1", "p2"}));
        // The withheld call leaves five entries, so the sixth step is the first one again.
        EXPECT_EQ(walk[5], walk[0]) << "after the last entry the walk starts again";
        EXPECT_TRUE(q.isInitialized);
    }
}

// A configured seed repeats a duty's calls: the same seed and queue give the
// same order (also in a second queue, as in a continued game); another seed
// gives another order somewhere among a few tries; unseeded, the order varies.
TEST_F(CallIdsTest, ASeedOrdersTheCallsTheSameWayEveryTime) {
    const int32_t savedSeed = DevSection<IncidentsConfig>().seed;
    Ids all;
    for (int i = 0; i < 12; ++i) all.push_back("c_" + std::to_string(i));
    // The seed is set before a fresh queue is built, because the shuffle happens when the walk
    // asks for its first call.
    const auto orderWith = [&](int32_t seed) {
        DevSection<IncidentsConfig>().seed = seed;
        Queue q(all);
        return Walk(q, all.size());
    };
    const Ids first = orderWith(5);
    EXPECT_EQ(orderWith(5), first);
    EXPECT_NE(first, all) << "seeded, the queue is still shuffled";
    bool otherSeedDiffers = false;
    for (int32_t seed = 6; seed < 10; ++seed) otherSeedDiffers |= orderWith(seed) != first;
    EXPECT_TRUE(otherSeedDiffers);

    // A reorder after a played call also repeats.
    DevSection<IncidentsConfig>().seed = 5;
    Queue a(all), b(all);
    a.TryToInitializeCallQueue();
    b.TryToInitializeCallQueue();
    a.RemoveCallId("c_3");
    b.RemoveCallId("c_3");
    EXPECT_EQ(a.queue, b.queue);

    bool unseededDiffers = false;
    // Seed 0 means unseeded. Two random orders may happen to be equal, so up to four pairs are
    // tried.
    for (int i = 0; i < 4 && !unseededDiffers; ++i) unseededDiffers = orderWith(0) != orderWith(0);
    EXPECT_TRUE(unseededDiffers);
    DevSection<IncidentsConfig>().seed = savedSeed;
}

TEST_F(CallIdsTest, EmptyQueueGivesNothingAndAStoredIndexPastTheEndRestarts) {
    Queue empty(Ids{});
    EXPECT_FALSE(empty.GetNextCallId().has_value());

    Queue q({"a"});
    q.TryToInitializeCallQueue();
    // An index of 7 in a queue of one restarts at the front. Afterwards it is 1, the position
    // after the call just handed out.
    q.idx = 7;
    EXPECT_EQ(q.GetNextCallId(), "a");
    EXPECT_EQ(q.idx, 1);
}

// Ids noted in tempRemovedIds go back into the queue and the note is emptied, so a second call
// would find nothing to return.
TEST_F(CallIdsTest, CallsTakenForAStartThatNeverHappenedReturn) {
    Queue q({"a", "b"});
    q.TryToInitializeCallQueue();
    q.RemoveCallId("a");
    q.tempRemovedIds = {"a"};
    q.AddNotUsedCallsFromLastDuty();
    EXPECT_TRUE(q.tempRemovedIds.empty());
    EXPECT_EQ(q.CallLeft(), 2);
}

// One call is taken before saving, so the stored index is 1 and differs from a fresh generator's.
// The loaded game must hand out the restored generator; a new one would lose the order and the
// position in it.
TEST_F(CallIdsTest, StoredGameKeepsItsGeneratorWithItsState) {
    auto generator = game->GetCallGenerator();
    generator->TryToInitializeCallQueue();
    generator->GetNextCallId();
    generator->tempRemovedIds = {"c_b"};
    generator->removeCallsFromStoryModule = {"x"};
    auto loaded = Serializer::ParseObjectGraph<LevelData>(Serializer::SaveObjectGraphToString(*game));
    ASSERT_TRUE(loaded && loaded->callGenerator);
    const Queue& back = *loaded->callGenerator;
    EXPECT_EQ(back.allCalls, generator->allCalls);
    EXPECT_EQ(back.queue, generator->queue);
    EXPECT_EQ(back.tempRemovedIds, generator->tempRemovedIds);
    EXPECT_EQ(back.removeCallsFromStoryModule, generator->removeCallsFromStoryModule);
    EXPECT_EQ(back.idx, 1);
    EXPECT_TRUE(back.isInitialized);
    EXPECT_EQ(loaded->GetCallGenerator(), loaded->callGenerator);
}

}  // namespace
