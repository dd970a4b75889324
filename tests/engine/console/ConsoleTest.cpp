// Registration by object and by name, unregistration, failures and suggestions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/log/Log.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

enum class Squad { police, fire, medical };
// The names given here are the texts the help and suggestion tests expect, in this order:
// "police|fire|medical".
void Describe(EnumBuilder<Squad>& e) {
    e.value("police", Squad::police);
    e.value("fire", Squad::fire);
    e.value("medical", Squad::medical);
}

struct BaseCommands {
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
};

// The owner's own mark: which entries are offered without the developer switch.
struct PublicMark {
    bool unlocked = false;
};

// A command set like the game's: one that unlocks more commands and removes itself.
struct Cheats : BaseCommands {
    // Null until a test sets it. EnableCheats goes through it, so a test must set it before
    // running that command; tests that leave it null register the command but don't execute it.
    Console* console = nullptr;
    int money = 0;
    void AddMoney(int amount) { money += amount; }
    void Fail() { throw std::runtime_error("no game loaded"); }
    // Runs from inside Execute on its own entry, so the console has to keep the bound call usable
    // until this body returns. The log line comes after Unregister to show that the body still
    // finishes once its entry is gone.
    void EnableCheats() {
        console->RegisterMethod(*this, "AddMoney");
        console->Unregister("EnableCheats");
        Log::Info("Cheats enabled - have fun");
    }
    // Its signature mixes a text, an enum, a vector and a truth value, which gives the help and
    // suggestion tests one argument of each kind.
    void Spawn(const std::string& id, Squad squad, Vector3 at, bool now) {
        calls.push_back(id + "/" + std::to_string(static_cast<int>(squad)) + "/" +
                        std::to_string(at.x) + "/" + (now ? "now" : "later"));
    }
    // "Flood" differs in case from the others and stands last, so a typed "f" shows that matching
    // ignores case and that the provider's order is kept.
    static std::vector<std::string> Ids() { return {"fire_small", "fire_big", "Flood"}; }
    // The table holds a pointer to this function, so it throws when suggestions are asked for and
    // not while the table is built.
    static std::vector<std::string> Broken() { throw std::runtime_error("no gameplay scene"); }
    void Describe(const std::string&) const {}

    // The order of entries matters: MarksSelectWhatIsRegistered reads AddMoney at index 1 and Fail
    // at index 2. Adding or removing an entry also changes the count of 6 expected from
    // RegisterObject and UnregisterObject.
    static const std::vector<ConsoleMethod<Cheats>>& ConsoleCommands() {
        // Built once, on the first call. Ping is inherited, so its pointer names BaseCommands
        // while the entry is for Cheats. AddMoney carries marks of two types to show that they are
        // looked up separately. The true beside "now" is a default value, which makes that
        // argument optional.
        static const std::vector<ConsoleMethod<Cheats>> table = {
            ConsoleMethodOf<Cheats>("Ping", &BaseCommands::Ping).Marked(PublicMark{true}),
            ConsoleMethodOf<Cheats>("AddMoney", &Cheats::AddMoney, {"amount"}, "Gives money")
                .Marked(PublicMark{false})
                .Marked(std::string("unrelated")),
            ConsoleMethodOf<Cheats>("Fail", &Cheats::Fail),
            ConsoleMethodOf<Cheats>("EnableCheats", &Cheats::EnableCheats),
            ConsoleMethodOf<Cheats>("Spawn", &Cheats::Spawn,
                                    {ConsoleArg("id").Suggest(&Cheats::Ids), "squad", "at",
                                     {"now", true}}),
            ConsoleMethodOf<Cheats>("Describe", &Cheats::Describe,
                                    {ConsoleArg("what").Suggest(&Cheats::Broken)}),
        };
        return table;
    }
};

// Takes the names by value, so the caller's list is untouched, and keeps the order of those that
// remain. Tests use it to leave out the built-in commands; an empty drop list returns the names
// unchanged.
std::vector<std::string> Without(std::vector<std::string> names, const std::vector<std::string>& drop) {
    std::erase_if(names, [&](const std::string& n) {
        return std::find(drop.begin(), drop.end(), n) != drop.end();
    });
    return names;
}

}  // namespace

TEST(Console, RegistersWholeObjectsAndSingleMethods) {
    Console console;
    Cheats a;
    a.console = &console;
    // Counts the whole table, the inherited Ping included, but not the built-in help and quit.
    EXPECT_EQ(console.RegisterObject(a), 6);
    // The names come back sorted and not in table order, where Ping is first.
    EXPECT_THAT(Without(console.CommandNames(), {"help", "quit"}),
                ElementsAre("AddMoney", "Describe", "EnableCheats", "Fail", "Ping", "Spawn"));
    EXPECT_EQ(console.Find("AddMoney")->description, "Gives money");
    EXPECT_EQ(console.Find("AddMoney")->owner, &a);

    // One method by name: bound, and without its description.
    Console single;
    Cheats b;
    EXPECT_TRUE(single.RegisterMethod(b, "AddMoney"));
    EXPECT_THAT(Without(single.CommandNames(), {"help", "quit"}), ElementsAre("AddMoney"));
    EXPECT_EQ(single.Find("AddMoney")->description, "");
    EXPECT_EQ(single.Execute("AddMoney 250").status, ConsoleStatus::Ok);
    EXPECT_EQ(b.money, 250);
    // Both objects have an AddMoney command, but the call is bound to b, so a keeps its zero.
    EXPECT_EQ(a.money, 0);

    LogCapture log;
    EXPECT_FALSE(single.RegisterMethod(b, "NoSuchMethod"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchMethod"));
}

TEST(Console, MarksSelectWhatIsRegistered) {
    Console console;
    Cheats cheats;
    std::vector<std::string> registered;
    // The inner loop runs zero times for a method without a PublicMark. Ping has one but is
    // unlocked, so the && stops before RegisterMethod; AddMoney is the one that gets registered.
    for (const auto& method : Cheats::ConsoleCommands())
        for (const PublicMark* mark : method.MarksOf<PublicMark>())
            if (!mark->unlocked && console.RegisterMethod(cheats, method.name)) registered.push_back(method.name);
    EXPECT_THAT(registered, ElementsAre("AddMoney"));
    EXPECT_THAT(Without(console.CommandNames(), {"help", "quit"}), ElementsAre("AddMoney"));
    // AddMoney has two marks, but asking for std::string finds one, as the PublicMark is passed
    // over.
    EXPECT_EQ(Cheats::ConsoleCommands()[1].MarksOf<std::string>().size(), 1u);
    EXPECT_TRUE(Cheats::ConsoleCommands()[2].marks.empty());
}

TEST(Console, UnregistersByNameAndByObject) {
    Console console;
    Cheats a, b;
    console.RegisterObject(a);
    // A later registration of a name by another owner answers in its place.
    console.RegisterMethod(b, "Ping");
    // Find sees the newest registration; a's entry is still held underneath, which the count below
    // confirms.
    EXPECT_EQ(console.Find("Ping")->owner, &b);
    console.Execute("Ping");
    EXPECT_THAT(b.calls, ElementsAre("Ping"));
    EXPECT_THAT(a.calls, IsEmpty());

    // a's shadowed "Ping" goes with the rest of a; b's stays.
    EXPECT_EQ(console.UnregisterObject(&a), 6);
    EXPECT_THAT(Without(console.CommandNames(), {"help", "quit"}), ElementsAre("Ping"));
    EXPECT_TRUE(console.Unregister("Ping"));
    EXPECT_FALSE(console.Unregister("Ping"));
    EXPECT_EQ(console.UnregisterObject(&b), 0);
    // The built-in commands belong to neither object, so they outlast both removals.
    EXPECT_THAT(console.CommandNames(), ElementsAre("help", "quit"));
}

TEST(Console, ANameSharedByTwoOwnersLivesUntilBothRemovedIt) {
    Console console;
    Cheats a, b;
    console.RegisterMethod(a, "Ping");
    console.RegisterMethod(b, "Ping");
    // The same owner registering again replaces its own registration.
    console.RegisterMethod(b, "Ping");

    // Removing the answering one by name and owner brings the earlier back.
    EXPECT_TRUE(console.Unregister("Ping", &b));
    // b registered twice, yet one removal was enough: the second registration replaced the first
    // instead of stacking on it.
    EXPECT_FALSE(console.Unregister("Ping", &b));
    ASSERT_TRUE(console.Has("Ping"));
    console.Execute("Ping");
    EXPECT_THAT(a.calls, ElementsAre("Ping"));
    EXPECT_THAT(b.calls, IsEmpty());

    // Removing the shadowed one leaves the answering one alone.
    console.RegisterMethod(b, "Ping");
    EXPECT_TRUE(console.Unregister("Ping", &a));
    console.Execute("Ping");
    EXPECT_THAT(b.calls, ElementsAre("Ping"));
    // One, because a's entry was already removed by name and owner above.
    EXPECT_EQ(console.UnregisterObject(&b), 1);
    EXPECT_FALSE(console.Has("Ping"));
}

TEST(Console, CommandThatRemovesItselfRunsOnce) {
    Console console;
    Cheats cheats;
    cheats.console = &console;
    console.RegisterMethod(cheats, "EnableCheats");
    LogCapture log;
    EXPECT_EQ(console.Execute("EnableCheats").status, ConsoleStatus::Ok);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Cheats enabled - have fun"));
    EXPECT_TRUE(console.Has("AddMoney"));
    // The first run removed the entry, so the name is now unknown, while AddMoney, registered by
    // that same run, stays.
    ConsoleResult again = console.Execute("EnableCheats");
    EXPECT_EQ(again.status, ConsoleStatus::UnknownCommand);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown command 'EnableCheats'"));
}

TEST(Console, FailuresAreReportedAndTheConsoleGoesOn) {
    Console console;
    Cheats cheats;
    console.RegisterObject(cheats);
    LogCapture log;
    ConsoleResult failed = console.Execute("Fail");
    // Execute catches what the command throws and builds the message from the command's name, "
    // failed: " and the exception's text.
    EXPECT_EQ(failed.status, ConsoleStatus::Failed);
    EXPECT_EQ(failed.message, "Fail failed: no game loaded");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Fail failed: no game loaded"));

    // An unreadable number and a missing argument are both refused before the method is called, so
    // money stays 0.
    EXPECT_EQ(console.Execute("AddMoney lots").status, ConsoleStatus::BadArguments);
    EXPECT_EQ(console.Execute("AddMoney").status, ConsoleStatus::BadArguments);
    EXPECT_EQ(cheats.money, 0);
    // Execute needs the exact case, unlike Suggest, which offers Spawn for "sP".
    EXPECT_EQ(console.Execute("addmoney 5").status, ConsoleStatus::UnknownCommand);
    EXPECT_EQ(console.Execute("   ").status, ConsoleStatus::Empty);

    EXPECT_EQ(console.Execute("AddMoney 5").status, ConsoleStatus::Ok);
    EXPECT_EQ(cheats.money, 5);
    // Lines that failed or named no command are kept in the history, but the blank one is not: six
    // lines were executed and five are listed.
    EXPECT_THAT(console.History(), ElementsAre("Fail", "AddMoney lots", "AddMoney", "addmoney 5", "AddMoney 5"));
}

TEST(Console, BuiltinHelpAndQuit) {
    Console console;
    Cheats cheats;
    console.RegisterObject(cheats);
    LogCapture log;
    EXPECT_EQ(console.Execute("help").status, ConsoleStatus::Ok);
    EXPECT_TRUE(log.Contains("AddMoney amount:int - Gives money"));
    // Types follow the method's parameters, an enum is spelled out as its names, and an argument
    // with a default is put in brackets with its value.
    EXPECT_TRUE(log.Contains("Spawn id:text squad:police|fire|medical at:vector [now:bool = true]"));
    EXPECT_EQ(console.Execute("help Spawn").status, ConsoleStatus::Ok);
    // Failed and not UnknownCommand, because help itself was found and it is the name it was given
    // that is missing.
    EXPECT_EQ(console.Execute("help Nothing").status, ConsoleStatus::Failed);

    int quits = 0;
    console.SetQuitHandler([&] { ++quits; });
    console.Execute("quit");
    EXPECT_EQ(quits, 1);
}

TEST(Console, SuggestsNamesProviderTextsAndEnumNames) {
    Console console;
    Cheats cheats;
    console.RegisterObject(cheats);
    // replaceFrom is the index in the line where the word being typed starts, so an accepted item
    // replaces the text from there on.
    struct Case {
        const char* line;
        std::vector<std::string> items;
        std::size_t replaceFrom;
    };
    // In "  sP" the word starts after two spaces, hence 2. An opening quote counts as part of the
    // word, so "Spawn \"fire_b" gives 6, the index of the quote. An id that the provider doesn't
    // offer, such as "x", still lets the next argument be suggested. With all arguments filled, or
    // for an unknown command, nothing is offered but the index still moves to the end of the line.
    const Case cases[] = {
        {"", Without(console.CommandNames(), {}), 0},
        {"e", {"EnableCheats"}, 0},
        {"  sP", {"Spawn"}, 2},
        {"Spawn ", {"fire_small", "fire_big", "Flood"}, 6},
        {"Spawn f", {"fire_small", "fire_big", "Flood"}, 6},
        {"Spawn fire_", {"fire_small", "fire_big"}, 6},
        {"Spawn \"fire_b", {"fire_big"}, 6},
        {"Spawn x ", {"police", "fire", "medical"}, 8},
        {"Spawn x m", {"medical"}, 8},
        // The vector spans three words; the truth value follows it.
        {"Spawn x fire 1 2 3 ", {"true", "false"}, 19},
        {"Spawn x fire 1,2,3 f", {"false"}, 19},
        {"Spawn x fire 1 2 3 true ", {}, 24},
        {"Unknown ", {}, 8},
        {"AddMoney ", {}, 9},
    };
    for (const Case& c : cases) {
        // The checks below don't stop the loop, so the trace tells which input line a failure
        // belongs to.
        SCOPED_TRACE(c.line);
        ConsoleSuggestions s = console.Suggest(c.line);
        EXPECT_EQ(s.items, c.items);
        EXPECT_EQ(s.replaceFrom, c.replaceFrom);
    }

    // A provider that fails offers nothing and says why.
    LogCapture log;
    EXPECT_THAT(console.Suggest("Describe ").items, IsEmpty());
    // Logged as a warning, whereas a command that throws is logged as an error.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no gameplay scene"));
}

TEST(Console, VisibilityCanBeSetAtOnce) {
    Console console;
    EXPECT_FALSE(console.IsVisible());
    console.Show();
    EXPECT_TRUE(console.IsVisible());
    console.Toggle();
    EXPECT_FALSE(console.IsVisible());
}

TEST(Console, DeveloperCommandsAnswerOnlyWhileSwitchedOn) {
    Console console;
    int runs = 0;
    // The lambda counts its runs by reference, so a refused call can be told apart from one that
    // ran.
    console.RegisterDeveloper(ConsoleFunction<>("StartFlood", [&] { ++runs; }, {}, "Floods the map"));
    console.Register(ConsoleFunction<>("Save", [] {}, {}, "Saves"));
    LogCapture log;

    // Off: not found, not run, not listed by help or suggestions.
    EXPECT_FALSE(console.Has("StartFlood"));
    EXPECT_EQ(console.Execute("StartFlood").status, ConsoleStatus::UnknownCommand);
    EXPECT_EQ(runs, 0);
    // Upper case sorts before lower case, which puts "Save" ahead of the built-in names.
    EXPECT_THAT(console.CommandNames(), ElementsAre("Save", "help", "quit"));
    EXPECT_THAT(console.Suggest("St").items, IsEmpty());
    EXPECT_EQ(console.Execute("help StartFlood").status, ConsoleStatus::Failed);
    EXPECT_EQ(console.Execute("help").status, ConsoleStatus::Ok);
    // Save, help and quit; the hidden command is left out of the count as well as the list.
    EXPECT_TRUE(log.Contains("3 commands:"));
    EXPECT_FALSE(log.Contains("Floods the map"));

    console.SetDeveloperCommands(true);
    // Works without registering again: the switch is looked at when a command is asked for, not
    // when it is registered.
    EXPECT_EQ(console.Execute("StartFlood").status, ConsoleStatus::Ok);
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(console.Suggest("St").items, ElementsAre("StartFlood"));

    // Switched off again, the command stays registered but silent.
    console.SetDeveloperCommands(false);
    EXPECT_EQ(console.Execute("StartFlood").status, ConsoleStatus::UnknownCommand);
    EXPECT_EQ(runs, 1);
}
