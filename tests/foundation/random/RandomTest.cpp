#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/random/ListShuffle.h"
#include "foundation/random/PseudoRandom.h"
#include "foundation/random/RandomSource.h"
#include "foundation/testing/ScriptedRandomSource.h"

TEST(GameRandom, DefaultSourceStaysInItsRanges) {
    IRandomSource& r = GameRandom::Shared();
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // The integer form leaves out its upper bound, so this call gives -1, 0 or 1; the float
        // form below may reach its bound.
        int k = r.Range(-1, 2);
        ASSERT_GE(k, -1);
        ASSERT_LT(k, 2);
        seen.insert(k);
        float f = r.Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    // An empty or reversed range is no error: it gives back the lower bound.
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(4, 1), 4);
}

TEST(GameRandom, SharedSourceCanBeReplacedAndRestored) {
    IRandomSource& original = GameRandom::Shared();
    ScriptedRandomSource scripted{0.25f};
    {
        // The replacement lasts only as long as this object, so the block must close before the
        // original source is compared again.
        ScopedSharedRandom scope(scripted);
        EXPECT_EQ(&GameRandom::Shared(), &scripted);
        EXPECT_EQ(GameRandom::Shared().Value(), 0.25f);
    }
    EXPECT_EQ(&GameRandom::Shared(), &original);
}

TEST(ScriptedRandomSource, PlaysItsScriptAndRefusesUnscriptedDraws) {
    ScriptedRandomSource s;
    // Integers are played first, then values scaled to the range: 0.5 * 10 gives 5 and 0.999 * 3
    // is cut to 2. The float draws take 1.5 first, then the last value, 0.5 * 4 = 2.
    s.PushInts({7}).PushValues({0.5f, 0.999f, 0.5f}).PushFloats({1.5f});
    EXPECT_EQ(s.Range(0, 10), 7);        // scripted integer, returned as is
    EXPECT_EQ(s.Range(0, 10), 5);        // falls back to the values, mapped into the range
    EXPECT_EQ(s.Range(0, 3), 2);         // never reaches the exclusive end
    EXPECT_EQ(s.Range(1.0f, 2.0f), 1.5f);
    EXPECT_EQ(s.Range(0.0f, 4.0f), 2.0f);
    EXPECT_EQ(s.DrawCount(), 5);
    EXPECT_EQ(s.IntRanges().size(), 3u);
    EXPECT_TRUE(s.Exhausted());
    EXPECT_THROW(s.Value(), std::logic_error);
}

TEST(PseudoRandom, SeedsMapOntoTheGeneratorsStates) {
    struct Case {
        std::int64_t seed;
        std::int64_t state;
    };
    // The states fit one rule: seed modulo 2147483647, plus 2147483646 if that is zero or less. So
    // 2147483648 becomes 1, and -1 becomes 2147483645.
    for (Case c : {Case{1, 1}, Case{2147483648LL, 1}, Case{0, 2147483646}, Case{2147483647, 2147483646},
                   Case{-1, 2147483645}, Case{-2147483646, 0}, Case{12345, 12345}}) {
        EXPECT_EQ(PseudoRandom(c.seed).State(), c.state) << "seed " << c.seed;
    }
}

TEST(PseudoRandom, SequenceFromSeedOne) {
    PseudoRandom r(1);
    EXPECT_EQ(r.next(), 16807);
    EXPECT_EQ(r.next(), 282475249);
    EXPECT_EQ(r.next(), 1622650073);

    PseudoRandom a(1), b(2147483648LL);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.next(), b.next());

    // The float is (state - 1) / 2^31, here taken from the first state, 16807.
    EXPECT_EQ(PseudoRandom(1).nextFloat(), 16806.0f * (1.0f / 2147483648.0f));
}

TEST(PseudoRandom, ZeroStateIsStuck) {
    // This seed maps to state 0, which multiplication can never leave; the float then falls just
    // below zero.
    PseudoRandom r(-2147483646);
    EXPECT_EQ(r.next(), 0);
    EXPECT_EQ(r.next(), 0);
    EXPECT_EQ(r.nextFloat(), -1.0f / 2147483648.0f);
}

TEST(PseudoRandom, FloatStreamInterleavesWithDirectCalls) {
    PseudoRandom reference(42);
    std::vector<float> expected;
    for (int i = 0; i < 4; ++i) expected.push_back(reference.nextFloat());

    PseudoRandom r(42);
    // The stream draws from r itself and not from a copy, so stream and direct calls share one
    // sequence.
    FloatStream stream = r.asFloatStream();
    EXPECT_EQ(stream(), expected[0]);
    EXPECT_EQ(r.nextFloat(), expected[1]);
    EXPECT_EQ(stream(), expected[2]);
    EXPECT_EQ(stream(), expected[3]);
    for (int i = 0; i < 10000; ++i) {
        float v = stream();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

namespace {
struct ScriptedDoubles {
    std::vector<double> draws;
    std::size_t used = 0;
    // at() throws once the draws run out, so a shuffle that draws too often fails its test.
    double NextDouble() { return draws.at(used++); }
};
}  // namespace

TEST(ListShuffle, SwapsFromTheBackWithOneDrawPerElementBeyondTheFirst) {
    std::vector<std::string> empty, one{"a"};
    ScriptedDoubles none;
    ListShuffle::ShuffleWithRng(empty, none);
    ListShuffle::ShuffleWithRng(one, none);
    EXPECT_EQ(none.used, 0u);
    EXPECT_EQ(one, std::vector<std::string>{"a"});

    std::vector<std::string> two{"a", "b"};
    ScriptedDoubles d2{{0.0}};
    ListShuffle::ShuffleWithRng(two, d2);
    EXPECT_EQ(d2.used, 1u);
    EXPECT_EQ(two, (std::vector<std::string>{"b", "a"}));

    // n = 3: k = 0 swaps 0 and 2; n = 2: k = trunc(0.9 * 2) = 1 stays.
    std::vector<std::string> three{"a", "b", "c"};
    ScriptedDoubles d3{{0.0, 0.9}};
    ListShuffle::ShuffleWithRng(three, d3);
    EXPECT_EQ(three, (std::vector<std::string>{"c", "b", "a"}));
}

TEST(ListShuffle, SharedAndThreadsafeShufflesKeepEveryElement) {
    std::vector<int> a(50), b;
    for (int i = 0; i < 50; ++i) a[i] = i;
    b = a;
    ListShuffle::Shuffle(a);
    ListShuffle::ShuffleThreadsafe(b);
    EXPECT_EQ(std::multiset<int>(a.begin(), a.end()).size(), 50u);
    // The order is random, so only the contents can be compared.
    EXPECT_EQ(std::set<int>(a.begin(), a.end()), std::set<int>(b.begin(), b.end()));
}
