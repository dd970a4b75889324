// The free game's director over a game of test modules: which tiers start,
// how many secondary modules run, levels, weather, lonely and not-reloadable
// modules, the reset, calls not answered and the chance step.
#include <algorithm>
#include <optional>

#include "app/config/DevSection.h"
#include "app/config/StoryModulesConfig.h"
#include "foundation/testing/ScriptedRandomSource.h"
#include "model/game/ModelServicesSwap.h"
#include "story/freegame/Freegame.h"
#include "tests/story/modules/StoryModuleFixture.h"

namespace {

using engine::LogLevel;

// Answers with whatever conditions holds at that moment, whichever duty number is asked for. The
// list starts empty, so a test that sets nothing plays a duty with no weather condition at all.
class WeatherServices : public IModelCity {
public:
    std::vector<std::pair<std::string, float>> WeatherConditions(int32_t) const override { return conditions; }
    std::vector<std::pair<std::string, float>> conditions;
};

class FreegameTest : public StoryModuleTest {
protected:
    // The base fixture goes first because game is used below it. Settings() hands out a reference
    // to the live section, so the copy in saved has to be taken before a test body changes a
    // chance.
    void SetUp() override {
        StoryModuleTest::SetUp();
        previousModel.emplace(weather);
        saved = Settings();
        game->currentSMLevel = 1;
    }
    // Undoes SetUp backwards. The model swap is ended by hand here because a member's destructor
    // would end it only after the base fixture has been torn down.
    void TearDown() override {
        Settings() = saved;
        previousModel.reset();
        StoryModuleTest::TearDown();
    }
    static StoryModuleConfig& Settings() { return DevSection<StoryModulesConfig>().freegame; }

    // Pastes the attributes into the tag as they stand, so they need their own quotes: sm_a with
    // tier="SECONDARY" gives a storyModule element holding one freegame element with that tier.
    static std::string Module(const std::string& id, const std::string& freegame) {
        return "<storyModule id=\"" + id + "\"><freegame " + freegame + "/></storyModule>";
    }
    // Searches the game's whole list, not the candidates, so a module dropped from
    // currentStoryModulesList still has a state here. An unknown id fails the test explicitly,
    // since the UNKNOWN it returns would satisfy the checks that expect a module not to have
    // started.
    CompletionState State(const std::string& id) const {
        for (const auto& m : game->storyModulesList)
            if (m->id == id) return m->completionState;
        ADD_FAILURE() << "no module " << id;
        return CompletionState::UNKNOWN;
    }
    // Looks only at the director's candidates. A module can be in the game's list and missing
    // here, or the other way round, and the tests below rely on telling these apart.
    bool InCurrent(const std::string& id) const {
        return std::any_of(game->currentStoryModulesList.begin(), game->currentStoryModulesList.end(),
                           [&](const auto& m) { return m->id == id; });
    }
    void Run() { Freegame::FreegameActivateStoryModules(*game); }

    std::shared_ptr<WeatherServices> weather = std::make_shared<WeatherServices>();
    // Optional, so that the swap begins in SetUp and ends in TearDown and not with the fixture
    // object. The test keeps its own pointer in weather and can change the conditions between two
    // runs.
    std::optional<ModelServicesSwap<WeatherServices>> previousModel;
    StoryModuleConfig saved;
};

TEST_F(FreegameTest, AtMostTwoSecondaryModulesRunAndTheSecondIsTriedWithItsOwnChance) {
    Load(Module("sm_a", "tier=\"SECONDARY\"") + Module("sm_b", "tier=\"SECONDARY\"") +
         Module("sm_c", "tier=\"SECONDARY\""));
    // Counts only once a module is running: the first Run still starts one. At 0 even a draw of 0
    // fails, so the second Run is sure to stop at one.
    Settings().ChanceFor2SM = 0;
    ScriptedRandomSource random{0.0f, 0.0f, 0.0f, 0.0f, 0.0f};  // the chance draw, then the shuffle's
    ScopedSharedRandom scoped(random);
    Run();
    int running = 0;
    // Each comparison adds 0 or 1, so the sum is the number running. Which of the three was drawn
    // does not matter here.
    for (const char* id : {"sm_a", "sm_b", "sm_c"}) running += State(id) == CompletionState::IN_PROGRESS;
    EXPECT_EQ(running, 1) << "none running: one is drawn";

    log.Clear();
    Run();
    EXPECT_TRUE(log.Contains("ActiveStoryModule count == 1 && lonelySM not active, trying to activate random story module"));
    EXPECT_TRUE(log.Contains("Range(0,1) was less than chanceForSM parameter, random story module will not start"))
        << "ChanceFor2SM 0 stops the second";

    // At a chance of 1 draws as high as 0.999 and 1 pass, as the chance-step test checks, so the
    // second module does not depend on a lucky value.
    Settings().ChanceFor2SM = 1;
    random.PushValues({0.99f, 0.0f, 0.0f});
    Run();
    running = 0;
    for (const char* id : {"sm_a", "sm_b", "sm_c"}) running += State(id) == CompletionState::IN_PROGRESS;
    EXPECT_EQ(running, 2);

    log.Clear();
    Run();
    EXPECT_TRUE(log.Contains("Secondary activeStoryModuleCount = 2"));
    EXPECT_FALSE(log.Contains("trying to activate random story module")) << "two running: no third";
}

TEST_F(FreegameTest, ALonelyModuleRunsAlone) {
    Load(Module("sm_lonely", "tier=\"SECONDARY\" lonelySM=\"true\"") + Module("sm_other", "tier=\"SECONDARY\""));
    ScriptedRandomSource random{0.0f, 0.99f};  // chance, then the shuffle keeps sm_lonely first
    ScopedSharedRandom scoped(random);
    Run();
    ASSERT_EQ(State("sm_lonely"), CompletionState::IN_PROGRESS);
    EXPECT_TRUE(game->lonelyStoryModuleActive);
    log.Clear();
    Run();
    // With one ordinary secondary module running, this line would be logged, as the test above
    // shows. Its absence means no second start was tried, so the result does not rest on
    // ChanceFor2SM, which this test leaves alone.
    EXPECT_FALSE(log.Contains("trying to activate random story module"));
    EXPECT_EQ(State("sm_other"), CompletionState::UNKNOWN);
}

TEST_F(FreegameTest, PrimaryModulesFollowTheStoryModuleLevel) {
    Load(Module("sm_later", "tier=\"PRIMARY\" SMLevelFloor=\"2\" SMLevelCeiling=\"3\"") +
         Module("sm_side", "tier=\"SIDE_MISSION\" SMLevelFloor=\"1\""));
    Run();
    EXPECT_EQ(State("sm_later"), CompletionState::UNKNOWN);
    EXPECT_TRUE(InCurrent("sm_later")) << "below its floor it stays a candidate";
    // The level is 1 and so is the floor: a module may start at its floor itself, not only above
    // it.
    EXPECT_EQ(State("sm_side"), CompletionState::IN_PROGRESS);
    EXPECT_TRUE(log.Contains("Side mission story module sm_side activated on duty number " +
                             std::to_string(game->dutyNumber)));
    // One past the ceiling of 3. The removal concerns the candidates only; the module stays in the
    // game's list, which is how the next Run can take it up again at level 2.
    game->currentSMLevel = 4;
    log.Clear();
    Run();
    EXPECT_FALSE(InCurrent("sm_later")) << "above its ceiling it is removed";
    EXPECT_TRUE(log.Contains("Story module sm_later deleted from currentStoryModules, because it can't be started"));
    game->currentSMLevel = 2;
    Run();
    EXPECT_EQ(State("sm_later"), CompletionState::IN_PROGRESS) << "back in its range, it is listed and starts";
    EXPECT_TRUE(log.Contains("Primary story module sm_later activated on duty number " +
                             std::to_string(game->dutyNumber)));
}

TEST_F(FreegameTest, ASnowModuleNeedsSnowInTheDutysConditions) {
    Load(Module("sm_snow", "tier=\"SECONDARY\" weatherTag=\"Snow\""));
    Run();
    // An empty list of conditions counts as no snow, not as weather that lets every module
    // through.
    EXPECT_TRUE(log.Contains("No available Story Modules, to activate on duty number " +
                             std::to_string(game->dutyNumber)));
    EXPECT_EQ(State("sm_snow"), CompletionState::UNKNOWN);
    weather->conditions = {{"Rain", 1.0f}};
    Run();
    EXPECT_EQ(State("sm_snow"), CompletionState::UNKNOWN);
    // The tag is matched with the name of a condition, and a value of 0.5 is enough: it need not
    // be the 1.0 that Rain had.
    weather->conditions = {{"Snow", 0.5f}};
    ScriptedRandomSource random{0.0f};
    ScopedSharedRandom scoped(random);
    Run();
    EXPECT_EQ(State("sm_snow"), CompletionState::IN_PROGRESS);
}

TEST_F(FreegameTest, ANotReloadableModuleStaysOutAfterTheResetButStaysWhileRunning) {
    auto modules = Load(Module("sm_once", "tier=\"PRIMARY\" dontReloadSM=\"true\""));
    Run();
    ASSERT_EQ(State("sm_once"), CompletionState::IN_PROGRESS);
    // The id is noted at the start of the module, not at its end. Being noted must therefore not
    // remove it by itself, or the next Run would drop a module that is still in progress.
    ASSERT_EQ(game->notReloadableStoryModules.size(), 1u);
    Run();
    EXPECT_TRUE(InCurrent("sm_once")) << "still running: it stays";
    // Load hands back the same objects the game holds, so writing the state here ends the module
    // without any of its end scripts.
    modules[0]->completionState = CompletionState::COMPLETED;
    log.Clear();
    Run();
    EXPECT_TRUE(log.Contains("Restarted storyModules completion state")) << "nothing runs: the reset comes at once";
    // The reset clears this module's state like any other, so the state alone would allow a new
    // start. Only the entry in notReloadableStoryModules keeps it out in the next Run.
    EXPECT_EQ(State("sm_once"), CompletionState::UNKNOWN);
    Run();
    EXPECT_FALSE(InCurrent("sm_once"));
    EXPECT_EQ(State("sm_once"), CompletionState::UNKNOWN) << "never started again";
    EXPECT_TRUE(log.Contains("Story module sm_once deleted from currentStoryModules, because is not reloadable"));
}

TEST_F(FreegameTest, WhenEverythingHasFinishedTheResetComesInTheSameCall) {
    auto modules = Load(Module("sm_p", "tier=\"PRIMARY\"") + Module("sm_loop", "tier=\"CONTROL\""));
    modules[0]->completionState = CompletionState::COMPLETED;
    modules[1]->completionState = CompletionState::COMPLETED;
    Run();
    EXPECT_EQ(State("sm_p"), CompletionState::UNKNOWN);
    EXPECT_EQ(State("sm_loop"), CompletionState::COMPLETED) << "CONTROL modules are never reset";
    // The reset and the new start take two calls: COMPLETED becomes UNKNOWN in the first, and
    // UNKNOWN becomes IN_PROGRESS in this one.
    Run();
    EXPECT_EQ(State("sm_p"), CompletionState::IN_PROGRESS) << "the next selection takes it again";
}

TEST_F(FreegameTest, DontGenerateModulesStayOutWhileCallsAreNotAnswered) {
    Load(Module("sm_calls", "tier=\"SECONDARY\" DontAnswerCalls=\"DONT_GENERATE\"") +
         Module("sm_missions", "tier=\"SIDE_MISSION\" DontAnswerCalls=\"DONT_GENERATE\""));
    game->answerCalls = false;
    for (int i = 0; i < 3; ++i) Run();
    EXPECT_EQ(State("sm_calls"), CompletionState::UNKNOWN);
    EXPECT_EQ(State("sm_missions"), CompletionState::UNKNOWN);
    // They are not even candidates, unlike a module below its level floor, which stays listed and
    // waits.
    EXPECT_TRUE(game->currentStoryModulesList.empty());
}

TEST_F(FreegameTest, NoModulesIsAnErrorAndAModuleWithoutFreeGameDataIsWarnedAbout) {
    // Runs before anything is loaded, as the error needs an empty game. Once a module is there,
    // missing free-game data is only a warning.
    Run();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No story modules"));
    Load("<storyModule id=\"sm_campaign_only\"/>");
    log.Clear();
    Run();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Story module sm_campaign_only, has no free-game settings, it will not be loaded"));
}

TEST_F(FreegameTest, TheChanceStepDrawsFromZeroToOneAndGoesOnBelowTheChance) {
    // Neither "draw < chance" nor "draw <= chance" gives this table alone: 0 against 0 must fail
    // while 1 against 1 must pass. A negative chance fails like 0.
    struct Case {
        float chance, draw;
        bool goesOn;
    } cases[] = {{0, 0, false}, {1, 0.999f, true}, {1, 1, true}, {0.5f, 0.3f, true}, {0.5f, 0.7f, false},
                 {-1, 0, false}};
    for (const Case& c : cases) {
        // A new source for each case, so that no draw is carried over from the one before.
        ScriptedRandomSource random{c.draw};
        ScopedSharedRandom scoped(random);
        EXPECT_EQ(Freegame::PassesChance(c.chance), c.goesOn) << "chance " << c.chance << " draw " << c.draw;
    }
}

// A start script that runs the selection again changes the list under the
// walk; a module taken out of the game (the console loads another list) is
// never started.
TEST_F(FreegameTest, StartScriptsMayChangeTheListAndModulesTheGameNoLongerHoldsAreDropped) {
    Load("<storyModule id=\"sm_first\" actionOnStart=\"FreegameActivateStoryModules();\"><freegame tier=\"PRIMARY\"/>"
         "</storyModule>" +
         Module("sm_second", "tier=\"PRIMARY\"") + Module("sm_third", "tier=\"SIDE_MISSION\""));
    // The script of sm_first calls the selection while the outer call is still at work. Either
    // call may start the other two; what counts is that all three end up running, the side mission
    // included.
    Run();
    EXPECT_EQ(State("sm_first"), CompletionState::IN_PROGRESS);
    EXPECT_EQ(State("sm_second"), CompletionState::IN_PROGRESS);
    EXPECT_EQ(State("sm_third"), CompletionState::IN_PROGRESS);

    auto gone = Load(Module("sm_gone", "tier=\"PRIMARY\" SMLevelFloor=\"5\""));
    Run();
    ASSERT_TRUE(InCurrent("sm_gone"));
    // Taken out of the game's list only: currentStoryModulesList still holds it, and gone keeps
    // the object alive so that its state can be read afterwards.
    game->storyModulesList.erase(std::find(game->storyModulesList.begin(), game->storyModulesList.end(), gone[0]));
    // Raised to the module's floor, so its level no longer holds it back and only its absence from
    // the game's list can.
    game->currentSMLevel = 5;
    log.Clear();
    Run();
    EXPECT_FALSE(InCurrent("sm_gone"));
    EXPECT_EQ(gone[0]->completionState, CompletionState::UNKNOWN);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Story module sm_gone is no longer in the game's list, it is dropped from currentStoryModules"));
}

}  // namespace
