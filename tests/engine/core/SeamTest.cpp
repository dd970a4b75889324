#include "engine/core/Seam.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/TestOverride.h"
#include "engine/core/testing/SeamSwap.h"

namespace {

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const { return "default"; }
};

class Greeter : public IGreeter {
public:
    std::string Greet() const override { return "installed"; }
};

struct GreeterServices {
    static IGreeter& Greeting() { return greeter.Get(); }
    static inline Seam<IGreeter> greeter{"GreeterServices::greeter"};
};

bool Listed(const std::string& name) {
    const std::vector<std::string> left = SeamBase::NotInstalled();
    return std::find(left.begin(), left.end(), name) != left.end();
}

bool Reached(const std::string& name) {
    const std::vector<std::string>& reached = SeamBase::DefaultsReached();
    return std::find(reached.begin(), reached.end(), name) != reached.end();
}

// A library below with one slot of each form: a service seam whose interface
// has a do-nothing operation that says so, a function slot, and a hooks set.
class IFixtureDuty {
public:
    virtual ~IFixtureDuty() = default;
    virtual int Units() const { return 0; }
    virtual void Refill() { SeamBase::DefaultReached("IFixtureDuty::Refill"); }
};

struct FixtureLibrary {
    static inline Seam<IFixtureDuty> duty{"FixtureLibrary::duty"};
    static inline SeamFn<int(int)> doubled{"FixtureLibrary::doubled"};
    struct Hooks {
        SeamFn<void(std::string&)> mark{"FixtureLibrary::hooks.mark"};
        SeamFn<std::string()> label{"FixtureLibrary::hooks.label"};
    };
    static Hooks hooks;
};
FixtureLibrary::Hooks FixtureLibrary::hooks;

class InstalledDuty : public IFixtureDuty {
public:
    int Units() const override { return 3; }
};

TEST(SeamTest, AnswersTheDefaultUntilInstalledAndSaysWhichItIs) {
    EXPECT_EQ(GreeterServices::Greeting().Greet(), "default");
    EXPECT_FALSE(GreeterServices::greeter.Installed());
    EXPECT_TRUE(Listed("GreeterServices::greeter"));

    Greeter greeter;
    GreeterServices::greeter = &greeter;  // the install functions' form
    EXPECT_EQ(GreeterServices::Greeting().Greet(), "installed");
    EXPECT_TRUE(GreeterServices::greeter.Installed());
    EXPECT_FALSE(Listed("GreeterServices::greeter"));
    // It reads like the pointer it holds.
    IGreeter* held = GreeterServices::greeter;
    EXPECT_EQ(held, &greeter);
    EXPECT_TRUE(GreeterServices::greeter == &greeter);
    EXPECT_EQ(GreeterServices::greeter->Greet(), "installed");
    EXPECT_NE(dynamic_cast<Greeter*>(GreeterServices::greeter.get()), nullptr);

    GreeterServices::greeter = nullptr;
    EXPECT_EQ(GreeterServices::Greeting().Greet(), "default");
    EXPECT_FALSE(GreeterServices::greeter);
    EXPECT_TRUE(Listed("GreeterServices::greeter"));
}

TEST(SeamTest, EmptySlotsOfEveryFormAreListedAndTheDefaultsThatRunAreRecordedOnce) {
    for (const char* name : {"FixtureLibrary::duty", "FixtureLibrary::doubled", "FixtureLibrary::hooks.mark"})
        EXPECT_TRUE(Listed(name)) << name;
    // Nothing ran yet: listing is not reaching.
    for (const char* name : {"FixtureLibrary::duty", "FixtureLibrary::doubled", "FixtureLibrary::hooks.mark",
                             "IFixtureDuty::Refill"})
        EXPECT_FALSE(Reached(name)) << name;

    // An empty function slot answers a default-made result; asking it counts.
    EXPECT_EQ(FixtureLibrary::doubled(4), 0);
    EXPECT_TRUE(Reached("FixtureLibrary::doubled"));
    std::string text = "kept";
    if (FixtureLibrary::hooks.mark) FixtureLibrary::hooks.mark(text);
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(Reached("FixtureLibrary::hooks.mark"));
    EXPECT_FALSE(Reached("FixtureLibrary::hooks.label"));
    EXPECT_EQ(FixtureLibrary::duty.Get().Units(), 0);
    EXPECT_TRUE(Reached("FixtureLibrary::duty"));

    // An installed seam whose interface keeps a do-nothing operation: only
    // that operation is recorded, when it runs.
    InstalledDuty installed;
    FixtureLibrary::duty = &installed;
    EXPECT_EQ(FixtureLibrary::duty.Get().Units(), 3);
    EXPECT_FALSE(Listed("FixtureLibrary::duty"));
    FixtureLibrary::duty.Get().Refill();
    FixtureLibrary::duty.Get().Refill();
    EXPECT_EQ(std::count(SeamBase::DefaultsReached().begin(), SeamBase::DefaultsReached().end(),
                         std::string("IFixtureDuty::Refill")),
              1);
    FixtureLibrary::duty = nullptr;

    // Installed function slots answer and leave the list; emptied, they are back.
    FixtureLibrary::doubled = [](int x) { return 2 * x; };
    EXPECT_EQ(FixtureLibrary::doubled(4), 8);
    EXPECT_TRUE(FixtureLibrary::doubled != nullptr);
    EXPECT_FALSE(Listed("FixtureLibrary::doubled"));
    FixtureLibrary::doubled = nullptr;
    EXPECT_TRUE(FixtureLibrary::doubled == nullptr);
    EXPECT_TRUE(Listed("FixtureLibrary::doubled"));
}

// Its own library, so that what it reaches leaves the test above, run in any
// order in one process, its clean record.
struct ResetLibrary {
    struct Hooks {
        SeamFn<std::string()> label{"ResetLibrary::hooks.label"};
    };
    static Hooks hooks;
};
ResetLibrary::Hooks ResetLibrary::hooks;

// Tests reset a hooks set with `= {}` and save and restore one: the slots keep
// their names and their one place in the list.
TEST(SeamTest, AHooksSetResetAndRestoredKeepsItsSlotsListedOnce) {
    ResetLibrary::hooks.label = [] { return std::string("installed"); };
    ResetLibrary::Hooks saved;
    saved = ResetLibrary::hooks;
    ResetLibrary::hooks = {};
    EXPECT_EQ(ResetLibrary::hooks.label(), "");
    EXPECT_EQ(ResetLibrary::hooks.label.Name(), "ResetLibrary::hooks.label");
    ResetLibrary::hooks = saved;
    EXPECT_EQ(ResetLibrary::hooks.label(), "installed");
    ResetLibrary::hooks.label = {};
    EXPECT_FALSE(ResetLibrary::hooks.label.Installed());

    // The saved set is listed while it lives, then only the declared one is.
    int label = 0;
    for (const SeamBase* seam : SeamBase::All())
        if (seam->Name() == "ResetLibrary::hooks.label") ++label;
    EXPECT_EQ(label, 2);
}

// A whole set of hooks swaps as one slot does: emptied (or kept) for the test
// and given back, also when a failed assertion leaves the scope early; its
// slots keep their names, the kept set listed beside them only while the swap
// lives.
struct SwapHooksLibrary {
    struct Hooks {
        SeamFn<std::string()> label{"SwapHooksLibrary::hooks.label"};
        TestOverride<int()> count;
    };
    static Hooks hooks;
};
SwapHooksLibrary::Hooks SwapHooksLibrary::hooks;

int ListedLabels() {
    int label = 0;
    for (const SeamBase* seam : SeamBase::All())
        if (seam->Name() == "SwapHooksLibrary::hooks.label") ++label;
    return label;
}

void SwapHooksAndFail() {
    SeamSwap hooks(SwapHooksLibrary::hooks, SwapHooksLibrary::Hooks{});
    ASSERT_TRUE(SwapHooksLibrary::hooks.label.Installed()) << "fails on purpose";
}

TEST(SeamTest, AHooksSetSwapsAsAWholeAndComesBack) {
    SwapHooksLibrary::hooks.label = [] { return std::string("installed"); };
    SwapHooksLibrary::hooks.count = [] { return 3; };
    ASSERT_EQ(ListedLabels(), 1);
    {
        SeamSwap hooks(SwapHooksLibrary::hooks, SwapHooksLibrary::Hooks{});
        EXPECT_FALSE(SwapHooksLibrary::hooks.label.Installed());
        EXPECT_FALSE(SwapHooksLibrary::hooks.count);
        EXPECT_EQ(SwapHooksLibrary::hooks.label.Name(), "SwapHooksLibrary::hooks.label");
        EXPECT_EQ(ListedLabels(), 2) << "the kept set stands beside the declared one";
        SwapHooksLibrary::hooks.count = [] { return 5; };
    }
    EXPECT_EQ(SwapHooksLibrary::hooks.label(), "installed");
    EXPECT_EQ(SwapHooksLibrary::hooks.count(), 3);
    EXPECT_EQ(ListedLabels(), 1);

    EXPECT_FATAL_FAILURE(SwapHooksAndFail(), "fails on purpose");
    EXPECT_EQ(SwapHooksLibrary::hooks.label(), "installed");
    EXPECT_EQ(SwapHooksLibrary::hooks.count(), 3);
    {
        // Only kept: what the test changes in its scope is undone.
        SeamSwap kept(SwapHooksLibrary::hooks);
        SwapHooksLibrary::hooks.label = nullptr;
        SwapHooksLibrary::hooks.count = nullptr;
    }
    EXPECT_EQ(SwapHooksLibrary::hooks.label(), "installed");
    EXPECT_EQ(SwapHooksLibrary::hooks.count(), 3);
    SwapHooksLibrary::hooks = {};
}

// A slot whose result can't be made empty still throws as an empty std::function does.
TEST(SeamTest, AnEmptySlotWithAReferenceResultThrows) {
    static SeamFn<int&()> slot{"SeamTest::referenceSlot"};
    EXPECT_THROW(slot(), std::bad_function_call);
}

TEST(SeamTest, EverySeamIsListedOnceByName) {
    int found = 0;
    for (const SeamBase* seam : SeamBase::All())
        if (seam->Name() == "GreeterServices::greeter") ++found;
    EXPECT_EQ(found, 1);
}

// A test's swap puts back what each slot held, also when a failed ASSERT
// leaves the scope early; swaps nested on one slot unwind in order.
struct SwapLibrary {
    static inline Seam<IGreeter> greeter{"SwapLibrary::greeter"};
    static inline SeamFn<int(int)> doubled{"SwapLibrary::doubled"};
    static inline std::function<std::string()> plainHook;
    static inline Greeter installed, swapped;
};

void SwapAllAndFail() {
    SeamSwap greeter(SwapLibrary::greeter, &SwapLibrary::swapped);
    SeamSwap doubled(SwapLibrary::doubled, [](int v) { return v * 3; });
    SeamSwap hook(SwapLibrary::plainHook, [] { return std::string("swapped"); });
    ASSERT_EQ(SwapLibrary::doubled(2), 0) << "fails on purpose";
}

TEST(SeamTest, ASwapPutsBackWhatEachSlotHeldWhateverWayTheScopeIsLeft) {
    SwapLibrary::greeter = &SwapLibrary::installed;
    SwapLibrary::doubled = [](int v) { return v * 2; };
    SwapLibrary::plainHook = [] { return std::string("installed"); };
    {
        SeamSwap greeter(SwapLibrary::greeter, &SwapLibrary::swapped);
        SeamSwap doubled(SwapLibrary::doubled, [](int v) { return v * 3; });
        SeamSwap hook(SwapLibrary::plainHook, [] { return std::string("swapped"); });
        EXPECT_EQ(SwapLibrary::greeter.get(), &SwapLibrary::swapped);
        EXPECT_EQ(SwapLibrary::doubled(2), 6);
        EXPECT_EQ(SwapLibrary::plainHook(), "swapped");
        {
            SeamSwap emptied(SwapLibrary::doubled, nullptr);
            EXPECT_FALSE(SwapLibrary::doubled.Installed());
        }
        EXPECT_EQ(SwapLibrary::doubled(2), 6) << "the inner swap gives back the outer one's function";
    }
    EXPECT_EQ(SwapLibrary::greeter.get(), &SwapLibrary::installed);
    EXPECT_EQ(SwapLibrary::doubled(2), 4);
    EXPECT_EQ(SwapLibrary::plainHook(), "installed");

    EXPECT_FATAL_FAILURE(SwapAllAndFail(), "fails on purpose");
    EXPECT_EQ(SwapLibrary::greeter.get(), &SwapLibrary::installed);
    EXPECT_EQ(SwapLibrary::doubled(2), 4);
    EXPECT_EQ(SwapLibrary::plainHook(), "installed");

    SwapLibrary::greeter = nullptr;
    {
        SeamSwap greeter(SwapLibrary::greeter, &SwapLibrary::swapped);
    }
    EXPECT_FALSE(SwapLibrary::greeter.Installed()) << "a seam empty before is empty again";
    {
        // A swap that only keeps: what an install does in its scope is undone.
        SeamSwap greeter(SwapLibrary::greeter);
        SeamSwap doubled(SwapLibrary::doubled);
        SwapLibrary::greeter = &SwapLibrary::swapped;
        SwapLibrary::doubled = nullptr;
    }
    EXPECT_FALSE(SwapLibrary::greeter.Installed());
    EXPECT_EQ(SwapLibrary::doubled(2), 4);
}

// A test override is no seam: the registry never lists it, so the running
// game leaving it empty is no missing join, and its empty form takes the
// caller's own way without counting as a default reached. Tests swap it as
// they swap a seam.
struct OverrideLibrary {
    static inline TestOverride<int(int)> clock;
    static int Now(int fallback) { return clock ? clock(fallback) : fallback; }
};

TEST(SeamTest, ATestOverrideIsNoSeamAndSwapsLikeOne) {
    const std::size_t seams = SeamBase::All().size();
    const std::size_t reached = SeamBase::DefaultsReached().size();
    TestOverride<std::string()> local;
    EXPECT_EQ(SeamBase::All().size(), seams) << "an override is not registered";
    EXPECT_FALSE(local);
    EXPECT_EQ(local(), "") << "an empty one answers a default-made result";
    EXPECT_EQ(OverrideLibrary::Now(7), 7);
    EXPECT_EQ(SeamBase::DefaultsReached().size(), reached) << "the game's own way is no default reached";
    {
        SeamSwap swapped(OverrideLibrary::clock, [](int v) { return v * 10; });
        EXPECT_EQ(OverrideLibrary::Now(7), 70);
        {
            SeamSwap emptied(OverrideLibrary::clock, nullptr);
            EXPECT_EQ(OverrideLibrary::Now(7), 7);
        }
        EXPECT_EQ(OverrideLibrary::Now(7), 70) << "the inner swap gives back the outer one's function";
    }
    EXPECT_FALSE(OverrideLibrary::clock) << "empty before, empty again";
}

}  // namespace
