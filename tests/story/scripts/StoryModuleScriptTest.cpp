// What a story module's script functions do to the game, run the way the
// module runs them (through its executor, with verification).
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/config/GameConfig.h"
#include "model/game/ProgressData.h"
#include "model/story/ScenarioConversationsGenerationStrategy.h"
#include "story/scripts/StoryModuleScript.h"
#include "tests/story/modules/StoryModuleFixture.h"

namespace {

using engine::LogLevel;

// Runs short scripts through a story module's runtime and checks what they leave behind in the
// game, the log and the services. The fixture loads one bare module, and Run hands the script text
// to that module's runtime. The result tells the outcomes apart: true or false from a script that
// ran, None from one that failed. The scripts of one test share the game and the log, so later
// checks build on earlier scripts, and the log is cleared where an older line could satisfy or
// spoil a check.
class StoryModuleScriptTest : public StoryModuleTest {
protected:
    void SetUp() override {
        StoryModuleTest::SetUp();
        // The base fixture has to be set up first, because the module is loaded and the game is
        // used right after it.
        module = LoadOne(R"(<storyModule id="sm_f"/>)");
        runtime = StoryModuleRuntime::Of(*module);
        game->progressData = std::make_shared<ProgressData>();
    }
    ExprValue Run(const std::string& script) { return runtime->ExecuteActions(script); }

    // Held for the whole test, since the raw runtime pointer below is taken from this module.
    std::shared_ptr<StoryModule> module;
    StoryModuleRuntime* runtime = nullptr;
};

// Numbers made whole toward zero; money drops its fraction with a warning
// only when more than 0.01 is dropped.
TEST_F(StoryModuleScriptTest, NumbersAreMadeWholeTowardZero) {
    EXPECT_EQ(Run("SetSMLevel(2.9);"), ExprValue(true));
    EXPECT_EQ(game->currentSMLevel, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SetSMLevel Current SMLevel: 2"));

    // Both later checks count from this starting amount, so the test does not depend on how much
    // money a new game has.
    const int32_t money = game->Money();
    log.Clear();
    Run("AddMoney(10.5);");
    EXPECT_EQ(game->Money(), money + 10);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Fractional amount of money dropped 0.500"));
    log.Clear();
    // -3.7 is cut to -3, so the total stands at 10 - 3 = 7 above the start. The part dropped is
    // -0.7, which as a signed number is not more than 0.01, and so no warning is due.
    Run("AddMoney(-3.7);");
    EXPECT_EQ(game->Money(), money + 7);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "a negative amount is cut silently";
}

// A number a whole number cannot hold fails the script; converting it would
// be undefined.
TEST_F(StoryModuleScriptTest, ANumberNoWholeNumberHoldsFailsTheScript) {
    // Besides the infinities and NaN, 3e9 and -3e9 are ordinary floats that lie outside the
    // int32_t range of about ±2.147e9.
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN(), 3e9f, -3e9f}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(StoryModuleScript::Whole(bad, "level"), std::exception);
    }
    // The lower limit itself is allowed: -2147483648 is -2^31, which a float holds exactly, so the
    // range check must include it.
    EXPECT_EQ(StoryModuleScript::Whole(-2147483648.0f, "level"), std::numeric_limits<int32_t>::min());
    // A known level other than the default makes it visible that the failing script stops before
    // it writes anything.
    game->currentSMLevel = 4;
    EXPECT_TRUE(Run("SetSMLevel(99999999999);").IsNone());
    EXPECT_EQ(game->currentSMLevel, 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "offending expression SetSMLevel(99999999999);"));
}

TEST_F(StoryModuleScriptTest, UnlockTakesStagesFeaturesAndRefusesUnknownNames) {
    ProgressData& progress = *game->progressData;
    // Starts one stage below the one unlocked next, so that the change to SENIOR can be seen.
    progress.maxUnlockedCareerStage = LevelDataCareerStage::JUNIOR;
    Run("Unlock('stage_senior');");
    EXPECT_EQ(progress.maxUnlockedCareerStage, LevelDataCareerStage::SENIOR);
    Run("Unlock('Robot');");
    EXPECT_TRUE(progress.defuseRobotUnlock);
    // The plural is not a known name. This is reported in the log, whereas an unknown name after
    // 'stage_' makes the whole script fail, as the end of this test shows.
    Run("Unlock('robots');");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "trying konwert itemId to ProgressUnlocks and fail itemId=robots"));
    Run("Lock('Robot');");
    EXPECT_FALSE(progress.defuseRobotUnlock);
    log.Clear();
    EXPECT_TRUE(Run("Unlock('stage_boss');").IsNone()) << "an unknown stage fails the script";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "offending expression Unlock('stage_boss');"));
}

TEST_F(StoryModuleScriptTest, MemberAvailabilityAddressesTheKindOfItsNumber) {
    // The first number chooses the kind and the other two become its x and y: 7 writes to dog and
    // 12 to police.
    Run("SetMembersAvailability(7, 1, 3);");
    // The following lines dereference this pointer, so the test has to stop here if the script did
    // not create the object.
    ASSERT_TRUE(game->membersAvailability);
    EXPECT_EQ(game->membersAvailability->dog.x, 1);
    EXPECT_EQ(game->membersAvailability->dog.y, 3);
    Run("SetMembersAvailability(12, 4, 6);");
    EXPECT_EQ(game->membersAvailability->police.x, 4);
    EXPECT_EQ(game->membersAvailability->police.y, 6);
}

// Calls a module keeps out of the queue: out of the current queue and listed;
// AddCall takes a listed one off the list; one never removed is left alone.
TEST_F(StoryModuleScriptTest, RemoveCallAndAddCallKeepTheQueueAndTheList) {
    auto generator = game->GetCallGenerator();
    ASSERT_TRUE(generator);
    generator->allCalls = {"c_a", "c_b"};
    generator->queue = {"c_a", "c_b"};
    Run("RemoveCall('c_a');");
    EXPECT_EQ(std::count(generator->queue.begin(), generator->queue.end(), "c_a"), 0);
    EXPECT_EQ(generator->removeCallsFromStoryModule, (std::vector<std::string>{"c_a"}));
    // Removing the same call twice must not list it twice, or one AddCall might not be enough to
    // clear it.
    Run("RemoveCall('c_a');");
    EXPECT_EQ(generator->removeCallsFromStoryModule.size(), 1u);
    Run("AddCall('c_a');");
    EXPECT_TRUE(generator->removeCallsFromStoryModule.empty()) << "the next queue built includes it again";
    // Copied after c_a was added back, so the comparison below covers AddCall('c_never') alone.
    const auto queue = generator->queue;
    Run("AddCall('c_never');");
    EXPECT_EQ(generator->queue, queue);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "AddCall id=c_never"));
}

TEST_F(StoryModuleScriptTest, FlagsAndLevelsOfTheGame) {
    struct Case {
        const char* script;
        // Checked against the game right after the script has run.
        std::function<bool(const LevelData&)> holds;
    };
    // The order matters because the cases share one game: SetCallLevel(3.5) leaves 3, and
    // UpCallLevel then has to give 4.
    const std::vector<Case> cases = {
        {"SetNight();", [](const LevelData& g) { return g.isNight; }},
        {"SetCallLevel(3.5);", [](const LevelData& g) { return g.currentCallLevel == 3; }},
        {"UpCallLevel();", [](const LevelData& g) { return g.currentCallLevel == 4; }},
        {"SetAnyCallLimit(6);", [](const LevelData& g) { return g.anyCallLimit == 6; }},
        {"UpSMLevel();", [](const LevelData& g) { return g.currentSMLevel == 2; }},
        {"SetHordeSize(3.9, 8);", [](const LevelData& g) { return g.minHorde == 3 && g.maxHorde == 8; }},
        {"SetPublicOrder();", [](const LevelData& g) { return g.publicOrder && g.showPublicOrderTooltip; }},
        {"SetIncidentsMultiplierSM(1.5);", [](const LevelData& g) { return g.incidentsMultiplierSM == 1.5f; }},
        {"LockEquipment();", [](const LevelData& g) { return g.lockEquipment; }},
        {"SetMedal(2);", [](const LevelData& g) { return g.awardedMedal == 2; }},
        {"BlockRandomMails(); DisableNormalIncidents(); BlockAddingDistricts();",
         [](const LevelData& g) { return g.blockRandomMails && g.disableNormalIncidents && g.addingDistrictsBlocked; }},
    };
    // UpSMLevel adds one to this, which gives the 2 expected in its case and in the log line
    // below.
    game->currentSMLevel = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Run(c.script), ExprValue(true));
        EXPECT_TRUE(c.holds(*game));
    }
    EXPECT_TRUE(log.Contains(LogLevel::Info, "UpSMLevel Current SMLevel2"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SetAnyCallLimit Current AnyCallLimit: 6"));
    // False is a proper result here: the script ran but the action did nothing, unlike the None of
    // a failed script.
    EXPECT_EQ(Run("Action('promote');"), ExprValue(false));
    EXPECT_EQ(Run("Action('dance');"), ExprValue(false));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Action not recognized"));
}

TEST_F(StoryModuleScriptTest, ScriptsSendMailsAndActivateModules) {
    // Makes the mail type known to the services; mail_none is never added, so sending it ends in a
    // warning.
    storyServices->AddType("mail_story");
    Run("SendMail('mail_story');");
    EXPECT_EQ(storyServices->mails, (std::vector<std::string>{"mail_story"}));
    Run("SendMail('mail_none');");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Empty mail will not be added"));

    auto other = LoadOne(R"(<storyModule id="sm_other"/>)");
    EXPECT_EQ(Run("ActivateStoryModule('sm_other');"), ExprValue(true));
    EXPECT_EQ(other->completionState, CompletionState::IN_PROGRESS);
    EXPECT_EQ(Run("CheckStoryModuleActiveByUser('sm_other');"), ExprValue(false)) << "no free-game data";
}

// Only an explicit false keeps a free-game module out.
TEST_F(StoryModuleScriptTest, ExecuteActiveIfBlocksOnlyOnFalse) {
    struct Case {
        const char* freegame;
        bool through;
    };
    // A module without a freegame element is refused. The number 0 is not the value false and lets
    // the module through, and so does a condition that fails to evaluate, such as the unknown
    // function Nope(). That case needs the x delimiter because its text contains )", which would
    // end a plain raw string.
    const std::vector<Case> cases = {
        {"", false},
        {R"(<freegame/>)", true},
        {R"(<freegame ActiveIf="0"/>)", true},
        {R"(<freegame ActiveIf="1 == 2"/>)", false},
        {R"(<freegame ActiveIf="1 == 1"/>)", true},
        {R"x(<freegame ActiveIf="Nope()"/>)x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freegame);
        auto m = LoadOne(std::string(R"(<storyModule id="sm_if">)") + c.freegame + "</storyModule>");
        EXPECT_EQ(StoryModuleRuntime::Of(*m)->Script()->ExecuteActiveIf(), c.through);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "FAILED TO ADD STORY MODULE: sm_if, requirements wasn't met 1 == 2'"));
    auto off = LoadOne(R"(<storyModule id="sm_off"><freegame/></storyModule>)");
    // An empty freegame element passes in the table above, so this flag alone accounts for the
    // refusal.
    off->freegameSpecification->userHasDeactivated = true;
    EXPECT_FALSE(StoryModuleRuntime::Of(*off)->Script()->ExecuteActiveIf());
}

}  // namespace
