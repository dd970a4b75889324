/*
 * Follows story modules from their XML list to their use in a running game. The parsing tests feed
 * text or temporary files to the list reader and check the typed entries, the defaults and the
 * refusal of unreadable documents. The later tests put modules into the game state and check call
 * counts, objective deadlines and activation. The current duty number lives in the shared game
 * object, so tests set it before they read duty lists given in absolute numbers or start a module.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "../GameStateFixture.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Serializer.h"
#include "model/story/GenericObjective.h"
#include "model/story/StoryModule.h"
#include "model/story/StoryServices.h"
#include "tests/model/TemporaryPaths.h"

namespace {

using StoryModuleFileTest = GameStateTest;

// The list mixes full and bare elements so that defaults can be checked: the second exec has
// neither mode nor dutyDays, and sm_plain has no children. An answer stands between two params,
// and unknownElement must be skipped without spoiling the load.
const char* kList = R"X(<?xml version="1.0" encoding="utf-8"?>
<data>
  <storyModule id="sm_campaign" priority="1" terminal="true" actionOnStart="AddMoney(5)" actionOnFail="Lose()">
    <objective id="obj_rep" dutiesToComplete="3" possibleToFailEarly="true" hasProgressBar="false" startDutyNumber="2"
               progressCheckFunction="Reputation()" goalDefinition="50"/>
    <mail id="mail_start" dutyDays="0"/>
    <mail id="mail_later" dutyDays="1, 3" order="4"/>
    <event id="ev_fire" dutyDays="*" timeToStart="30">
      <params>
        <param name="cell" value="3" x="1.5" y="-2"/>
        <answer name="q1" value="yes"/>
        <param name="cell" value="4"/>
      </params>
    </event>
    <call id="any" dutyDays="2"/>
    <weather dutyDays="1" order="2">
      <scriptedWeather precipitation="0 0.5 1" storm="false true"/>
    </weather>
    <exec expr="Delay(AddMoney(1), 2)" mode="MANAGEMENT" dutyDays="0"/>
    <exec expr="x = 1"/>
    <freegame/>
    <timeOfDay isNight="true" dutyDays="0,2"/>
    <timeOfDay isNight="true"/>
    <unknownElement attr="ignored"/>
  </storyModule>
  <storyModule id="sm_plain"/>
</data>)X";

TEST_F(StoryModuleFileTest, ListFileIsReadIntoModulesWithTheirEntries) {
    auto list = StoryModuleListData::FromXml(kList, "storyModules_campain.xml");
    ASSERT_TRUE(list && list->storyModules);
    ASSERT_EQ(list->storyModules->size(), 2u);
    // m and the references taken from it below point into objects reached through list, which
    // therefore stays in scope for the whole test.
    const StoryModule& m = *list->storyModules->at(0);
    EXPECT_EQ(m.id, "sm_campaign");
    EXPECT_EQ(m.priority, 1);
    EXPECT_TRUE(m.terminal);
    EXPECT_EQ(m.actionOnStart, "AddMoney(5)");
    EXPECT_EQ(m.actionOnFail, "Lose()");
    EXPECT_EQ(m.completionState, CompletionState::UNKNOWN);

    ASSERT_TRUE(m.objectives);
    ASSERT_EQ(m.objectives->size(), 1u);
    const GenericObjective& o = *m.objectives->at(0);
    EXPECT_EQ(o.id, "obj_rep");
    // The attribute is kept as text, and the method turns it into a number when asked.
    EXPECT_EQ(o.DutiesToComplete(), 3);
    EXPECT_TRUE(o.possibleToFailEarly);
    EXPECT_FALSE(o.hasProgressBar);
    EXPECT_EQ(o.startDutyNumber, 2);
    EXPECT_EQ(o.progressCheckFunction, "Reputation()");

    ASSERT_TRUE(m.mailSpecification);
    ASSERT_EQ(m.mailSpecification->size(), 2u);
    EXPECT_EQ(m.mailSpecification->at(1)->id, "mail_later");
    EXPECT_EQ(m.mailSpecification->at(1)->order, 4);
    // The blank after the comma in "1, 3" is not part of the entry.
    EXPECT_EQ(m.mailSpecification->at(1)->DutyDays->days, (std::vector<int32_t>{1, 3}));

    ASSERT_TRUE(m.eventSpecification);
    const DutyObjectSpecification& ev = *m.eventSpecification->at(0);
    // A "*" sets a flag that stands for any duty instead of adding a number to days.
    EXPECT_TRUE(ev.DutyDays->hasWildcard);
    EXPECT_FLOAT_EQ(ev.timeToStart, 30);
    ASSERT_TRUE(ev.parameters && ev.parameters->data && ev.parameters->answers);
    ASSERT_EQ(ev.parameters->data->size(), 2u);  // in document order, around the answer
    EXPECT_EQ(ev.parameters->data->at(0)->value, "3");
    EXPECT_FLOAT_EQ(ev.parameters->data->at(0)->x, 1.5f);
    EXPECT_FLOAT_EQ(ev.parameters->data->at(0)->y, -2);
    EXPECT_EQ(ev.parameters->data->at(1)->value, "4");
    ASSERT_EQ(ev.parameters->answers->size(), 1u);
    EXPECT_EQ(ev.parameters->answers->at(0)->name, "q1");

    ASSERT_TRUE(m.weatherSpecification);
    const DutyWeatherSpecification& w = *m.weatherSpecification->at(0);
    ASSERT_TRUE(w.scriptedWeather && w.scriptedWeather->precipitation && w.scriptedWeather->storm);
    // Forecast values are separated by blanks, unlike duty lists, which use commas.
    EXPECT_EQ(*w.scriptedWeather->precipitation, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(*w.scriptedWeather->storm, (std::vector<bool>{false, true}));
    EXPECT_FALSE(w.scriptedWeather->temperature);  // absent: the forecast keeps its own
    EXPECT_EQ(w.order, 2);

    ASSERT_TRUE(m.execSpecification);
    ASSERT_EQ(m.execSpecification->size(), 2u);
    EXPECT_EQ(m.execSpecification->at(0)->expr, "Delay(AddMoney(1), 2)");
    EXPECT_EQ(m.execSpecification->at(0)->mode, ScriptedEventMode::MANAGEMENT);
    // This exec names no mode, so NEXT_DUTY is the default.
    EXPECT_EQ(m.execSpecification->at(1)->mode, ScriptedEventMode::NEXT_DUTY);
    EXPECT_FALSE(m.execSpecification->at(1)->DutyDays);  // no duty attribute: applies on no duty

    // A freegame element without attributes holds the defaults.
    ASSERT_TRUE(m.freegameSpecification);
    EXPECT_EQ(m.freegameSpecification->tier, FreegameTier::CONTROL);
    EXPECT_EQ(m.freegameSpecification->SMLevelFloor, 0);
    EXPECT_EQ(m.freegameSpecification->SMLevelCeiling, 999);
    EXPECT_EQ(m.freegameSpecification->weatherTag, IncidentTagType::None);

    ASSERT_TRUE(m.timeOfDaySpecification);
    ASSERT_EQ(m.timeOfDaySpecification->size(), 2u);
    EXPECT_TRUE(m.timeOfDaySpecification->at(0)->DutyDays->Contains(2));
    // Without a dutyDays attribute the pointer itself is empty, so code that asks Contains must
    // check it first.
    EXPECT_FALSE(m.timeOfDaySpecification->at(1)->DutyDays);

    // Elements that do not occur leave their lists absent, not empty.
    const StoryModule& plain = *list->storyModules->at(1);
    EXPECT_FALSE(plain.objectives);
    EXPECT_FALSE(plain.mailSpecification);
    EXPECT_FALSE(plain.freegameSpecification);
    // This one looks at the full module m: even there, an element kind that does not occur leaves
    // no list.
    EXPECT_FALSE(m.incidentSpecification);
}

TEST_F(StoryModuleFileTest, FreegameAttributesAreRead) {
    auto list = StoryModuleListData::FromText(R"(<data><storyModule id="a">
        <freegame tier="SECONDARY" SMLevelFloor="2" SMLevelCeiling="5" weatherTag="Rain" lonelySM="true"
                  dontReloadSM="true" ActiveIf="x > 1" userCanDeactivate="true" DontAnswerCalls="DONT_GENERATE"/>
        </storyModule></data>)");
    ASSERT_TRUE(list && list->storyModules && list->storyModules->size() == 1);
    const FreegameSpecification& f = *list->storyModules->at(0)->freegameSpecification;
    EXPECT_EQ(f.tier, FreegameTier::SECONDARY);
    EXPECT_EQ(f.SMLevelFloor, 2);
    EXPECT_EQ(f.SMLevelCeiling, 5);
    EXPECT_EQ(f.weatherTag, IncidentTagType::Rain);
    EXPECT_TRUE(f.lonelySM && f.dontReloadSM && f.userCanDeactivate);
    EXPECT_EQ(f.ActiveIf, "x > 1");
    EXPECT_EQ(f.DontAnswerCalls, DontAnswerCalls::DONT_GENERATE);
    // userCanDeactivate only grants the permission; the state of being deactivated starts as
    // false.
    EXPECT_FALSE(f.userHasDeactivated);
}

TEST(DutyDaysTest, ListsMatchTheirDutiesAndPrintBack) {
    // matching and notMatching are duty numbers to ask for after Init, and printed is the
    // normalised text that GetString gives back.
    struct Case {
        const char* text;
        std::vector<int32_t> matching, notMatching;
        const char* printed;
    };
    // A wildcard swallows the rest of its list: "3,*" matches 0 and -1 as well and prints as "*".
    // Blanks around entries and a plus sign are dropped, while duplicates stay, so "+4,4" prints
    // "4,4". A "-1" is an ordinary number here and does not match 0.
    const Case cases[] = {
        {"0", {0}, {1, -1}, "0"},
        {"*", {0, 7, -3}, {}, "*"},
        {"3,*", {3, 0, -1}, {}, "*"},
        {"0, 2 ,5", {0, 2, 5}, {1, 3}, "0,2,5"},
        {"-1", {-1}, {0, 1}, "-1"},
        {"+4,4", {4}, {0}, "4,4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DutyDays d;
        d.Init(c.text);
        for (int32_t n : c.matching) EXPECT_TRUE(d.Contains(n)) << n;
        for (int32_t n : c.notMatching) EXPECT_FALSE(d.Contains(n)) << n;
        EXPECT_EQ(d.GetString(), c.printed);
    }
    // A list that was never initialised matches nothing and prints as empty text, yet Init refuses
    // that same empty text below, so printing and reading back does not work for it.
    EXPECT_FALSE(DutyDays().Contains(0));
    EXPECT_EQ(DutyDays().GetString(), "");
    // The last entry does not fit into 32 bits. It must raise the same exception type as malformed
    // text, since std::out_of_range would not satisfy the check.
    for (const char* bad : {"1,,2", "1,", "", "two", "1.5", "99999999999"}) {
        SCOPED_TRACE(bad);
        DutyDays d;
        EXPECT_THROW(d.Init(bad), std::invalid_argument);
    }
}

TEST_F(StoryModuleFileTest, AbsoluteDutyListsCountFromTheCurrentDuty) {
    const std::string text = R"(<data><storyModule id="a"><mail id="m" dutyDaysAbs="12, 15"/>
        <mail id="both" dutyDaysAbs="12" dutyDays="1"/></storyModule></data>)";
    // The duty is set before the text is read because the stored days are offsets from it: 12 - 10
    // = 2 and 15 - 10 = 5. For the second mail dutyDaysAbs alone would give 2, but dutyDays
    // follows and replaces the list with 1 instead of adding to it.
    game->dutyNumber = 10;
    auto onDuty10 = StoryModuleListData::FromText(text);
    ASSERT_TRUE(onDuty10);
    EXPECT_EQ(onDuty10->storyModules->at(0)->mailSpecification->at(0)->DutyDays->days, (std::vector<int32_t>{2, 5}));
    // The attribute read last wins.
    EXPECT_EQ(onDuty10->storyModules->at(0)->mailSpecification->at(1)->DutyDays->days, (std::vector<int32_t>{1}));

    game.reset();  // no game counts as duty 0
    auto noGame = StoryModuleListData::FromText(text);
    ASSERT_TRUE(noGame);
    EXPECT_EQ(noGame->storyModules->at(0)->mailSpecification->at(0)->DutyDays->days, (std::vector<int32_t>{12, 15}));
}

TEST_F(StoryModuleFileTest, UnreadableDocumentsGiveNoListAndAreLogged) {
    struct Case {
        const char* what;
        const char* text;
    };
    // One bad attribute costs the whole document, not just its entry. The case with another root
    // is well-formed XML and fails because the root must be data.
    const Case cases[] = {
        {"malformed duty entry", R"(<data><storyModule id="a"><mail id="m" dutyDays="1,,2"/></storyModule></data>)"},
        {"trailing comma", R"(<data><storyModule id="a"><call id="c" dutyDays="1,"/></storyModule></data>)"},
        {"empty attribute", R"(<data><storyModule id="a"><exec expr="1" dutyDays=""/></storyModule></data>)"},
        {"another root", R"(<storyModules><storyModule id="a"/></storyModules>)"},
        {"not XML", "<data><storyModule"},
        {"malformed number", R"(<data><storyModule id="a" priority="high"/></data>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A capture per case keeps an error logged for one document from satisfying the check for
        // the next.
        engine::LogCapture log;
        EXPECT_FALSE(StoryModuleListData::FromXml(c.text, "broken.xml"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken.xml"));
        EXPECT_FALSE(StoryModuleListData::FromText(c.text));
    }
    // An empty root is a valid list without modules, unlike the documents above. Whether the
    // vector is then absent or empty is left open.
    auto empty = StoryModuleListData::FromText("<data/>");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(!empty->storyModules || empty->storyModules->empty());
}

// Adds a temporary data root around the game fixture. The base is set up first and torn down last,
// so the root lives entirely within the life of the game state.
class PackagedListTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        paths = std::make_unique<TemporaryPaths>("story-lists");
        ASSERT_TRUE(paths->configured);
        root = paths->root;
        std::filesystem::create_directories(root / "data" / "Story_Module");
    }
    void TearDown() override {
        paths.reset();
        GameStateTest::TearDown();
    }
    std::unique_ptr<TemporaryPaths> paths;
    std::filesystem::path root;
};

TEST_F(PackagedListTest, PackagedListIsFoundWithoutItsExtensionOrLoggedAsMissing) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the list is read.
    std::ofstream(root / "data" / "Story_Module" / "storyModules_campain.xml")
        << R"(<data><storyModule id="sm_campaign"/></data>)";
    auto list = StoryModuleListData::FromStreamingAssets("Story_Module/storyModules_campain.xml");
    ASSERT_TRUE(list && list->storyModules && list->storyModules->size() == 1);
    EXPECT_EQ(list->storyModules->at(0)->id, "sm_campaign");

    engine::LogCapture log;
    EXPECT_FALSE(StoryModuleListData::FromStreamingAssets("Story_Module/storyModules_water_campaign.xml"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "56 file=Story_Module/storyModules_water_campaign.xml"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "56 file=Story_Module/storyModules_water_campaign"));

    // This file exists but its elements are never closed, so the failure comes from parsing and
    // not from the lookup. It is logged in the same form, with the requested name.
    std::ofstream(root / "data" / "Story_Module" / "broken.xml") << R"(<data><storyModule id="a">)";
    engine::LogCapture brokenLog;
    EXPECT_FALSE(StoryModuleListData::FromStreamingAssets("Story_Module/broken.xml"));
    EXPECT_TRUE(brokenLog.Contains(engine::LogLevel::Error, "56 file=Story_Module/broken.xml"));
}

// The story subsystem's stand-in: counts calls per module.
class CountingStory : public IStoryServices {
public:
    // The two different counts show which modules were asked: "a" adds 2 and any other id adds 5.
    int32_t CallCount(const StoryModule& m) const override { return m.id == "a" ? 2 : 5; }
};

TEST_F(StoryModuleFileTest, CallCountSumsTheModulesInProgress) {
    CountingStory counting;
    // The optional lets the test undo the swap halfway, at reset(). counting is declared earlier
    // and so outlives the swap that points to it.
    std::optional<SeamSwap<Seam<IStoryServices>>> installed;
    installed.emplace(StorySeams::services, &counting);
    auto module = [](const char* id, CompletionState s) {
        auto m = std::make_shared<StoryModule>();
        m->id = id;
        m->completionState = s;
        return m;
    };
    game->storyModulesList = {module("a", CompletionState::IN_PROGRESS), module("b", CompletionState::COMPLETED),
                              nullptr, module("c", CompletionState::IN_PROGRESS)};
    // "a" and "c" are in progress and give 2 + 5 = 7; the completed "b" would have made it 12. The
    // null entry is skipped here and in the id list below, which takes modules in any state.
    EXPECT_EQ(game->GetCallCount(), 7);
    EXPECT_EQ(game->GetStoryModulesIds(), (std::vector<std::string>{"a", "b", "c"}));
    installed.reset();
    EXPECT_EQ(game->GetCallCount(), 0);  // nothing runs events until the story subsystem does
}

TEST_F(StoryModuleFileTest, ObjectiveDutyCountsFollowTheGame) {
    GenericObjective o;
    o.startedOnDutyNumber = 4;
    game->dutyNumber = 6;
    struct Case {
        const char* text;
        int32_t duties;
    };
    // Blanks around the number are ignored. Empty text and text that is no number count as having
    // no deadline instead of failing.
    for (const Case& c : {Case{"5", 5}, Case{" 7 ", 7}, Case{"999999", 999999}, Case{"", GenericObjective::kNoDeadline},
                          Case{"soon", GenericObjective::kNoDeadline}}) {
        SCOPED_TRACE(c.text);
        o.dutiesToComplete = c.text;
        EXPECT_EQ(o.DutiesToComplete(), c.duties);
    }
    o.dutiesToComplete = "5";
    // Started on duty 4 and now on duty 6 makes 6 - 4 = 2 duties since the start, which leaves 5 -
    // 2 = 3 of the five.
    EXPECT_EQ(o.DutiesSinceStart(), 2);
    EXPECT_EQ(o.DutyLeftToComplete(), 3);
}

}  // namespace

namespace {

TEST_F(StoryModuleFileTest, ActivateStoryModuleStartsTheFirstModuleWithTheId) {
    auto first = std::make_shared<StoryModule>();
    first->id = "sm_campaign";
    auto second = std::make_shared<StoryModule>();
    second->id = "sm_campaign";
    // The search has to step over the null entry and stop at the first match, so second must stay
    // untouched although it has the same id.
    game->storyModulesList = {nullptr, first, second};
    game->dutyNumber = 5;

    engine::LogCapture log;
    EXPECT_TRUE(LevelDataHelper::ActivateStoryModule("sm_campaign"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Activated story module sm_campaign"));
    EXPECT_EQ(first->completionState, CompletionState::IN_PROGRESS);
    // Starting stamps the module with the current duty, from which its age can be counted later.
    EXPECT_EQ(first->startedOnDutyNumber, 5);
    EXPECT_EQ(second->completionState, CompletionState::UNKNOWN);

    // A module already running refuses, and the facade still answers true.
    game->dutyNumber = 6;
    // True means that a module with this id was found, not that it was started. The duty has moved
    // to 6, so an unwanted restart would show in the stamp, which stays 5.
    EXPECT_TRUE(LevelDataHelper::ActivateStoryModule("sm_campaign"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "FAILED TO ACTIVATE STORY MODULE sm_campaign - ALREADY ACTIVE"));
    EXPECT_EQ(first->startedOnDutyNumber, 5);

    // A finished module can start again.
    first->completionState = CompletionState::COMPLETED;
    EXPECT_TRUE(LevelDataHelper::ActivateStoryModule("sm_campaign"));
    // The restart takes a new stamp, so the count of duties begins again at 6.
    EXPECT_EQ(first->startedOnDutyNumber, 6);

    EXPECT_FALSE(LevelDataHelper::ActivateStoryModule("sm_missing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No story module with id = sm_missing"));
}

}  // namespace
