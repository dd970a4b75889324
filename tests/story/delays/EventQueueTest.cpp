// Scripts put off by duties: which queued scripts run at a duty's end, which
// are dropped, and that a saved game's scripts run against the loaded game.
#include "foundation/expressions/ExprHooks.h"
#include "foundation/serialization/Serializer.h"
#include "model/story/ScriptedEvent.h"
#include "story/delays/EventQueue.h"
#include "tests/story/modules/StoryModuleFixture.h"

namespace {

using engine::LogLevel;

// "Delay" queues on the current game, as the game's own queue does.
class GameQueue : public IScriptEventQueue {
public:
    int CurrentDutyNumber() const override { return LevelDataHelper::GetLevelData()->dutyNumber; }
    void AddScriptedEvent(ExprPtr expression, ExprContext context, int dutyToHappen) override {
        LevelDataHelper::GetLevelData()->eventQueue.push_back(
            std::make_shared<ScriptedEvent>(std::move(expression), std::move(context), dutyToHappen));
    }
};

class DelayedScriptsTest : public StoryModuleTest {
protected:
    void SetUp() override {
        StoryModuleTest::SetUp();
        ExprHooks::SetEventQueue(&queue);
        module = LoadOne(R"(<storyModule id="sm_d"/>)");
        game->dutyNumber = 3;
    }
    void TearDown() override {
        ExprHooks::SetEventQueue(nullptr);
        StoryModuleTest::TearDown();
    }
    ExprValue Run(const std::string& script) { return StoryModuleRuntime::Of(*module)->ExecuteActions(script); }
    void PlayDuty() {
        manager->StartInManagementDeployment(true);
        manager->StartDuty(false);
        manager->EndDuty(false, "");
    }

    GameQueue queue;
    std::shared_ptr<StoryModule> module;
};

TEST_F(DelayedScriptsTest, ADelayedScriptRunsOnceAtTheEndOfTheDutyItNames) {
    EXPECT_EQ(Run("Delay(UpSMLevel(), 1);"), ExprValue(true));
    EXPECT_EQ(Run("Delay(UpCallLevel(), 2);"), ExprValue(true));
    EXPECT_EQ(Run("Delay(SetNight(), 0);"), ExprValue(false));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Delay invoked with zero delay value"));
    ASSERT_EQ(game->eventQueue.size(), 2u) << "n 0 queues nothing";
    const int32_t smLevel = game->currentSMLevel;

    PlayDuty();  // duty 3
    EXPECT_EQ(game->currentSMLevel, smLevel + 1) << "n 1 during duty 3 runs at its end";
    EXPECT_EQ(game->currentCallLevel, 0);
    ASSERT_EQ(game->eventQueue.size(), 1u);
    PlayDuty();  // duty 4
    EXPECT_EQ(game->currentSMLevel, smLevel + 1) << "run once and removed";
    EXPECT_EQ(game->currentCallLevel, 1);
    EXPECT_TRUE(game->eventQueue.empty());
    EXPECT_FALSE(game->isNight);
}

TEST_F(DelayedScriptsTest, APassedOverScriptIsDroppedUnrunAndAFailingOneDoesNotStopTheRest) {
    Run("Delay(UpSMLevel(), 1);");
    Run("Delay(UpCallLevel(), 2);");
    // The console moved the game on by more than one duty.
    game->dutyNumber = 4;
    const int32_t smLevel = game->currentSMLevel;
    PlayDuty();
    EXPECT_EQ(game->currentSMLevel, smLevel) << "a passed-over script never runs";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Skipping event because duty number too low (current:5, event:4)"));
    EXPECT_EQ(game->currentCallLevel, 1);
    EXPECT_TRUE(game->eventQueue.empty());

    // Of two due scripts the first fails; the second still runs, both go.
    Run("Delay(Unlock('stage_nowhere'), 1);");
    Run("Delay(UpCallLevel(), 1);");
    Run("Delay(UpSMLevel(), 2);");
    PlayDuty();
    EXPECT_EQ(game->currentCallLevel, 2);
    EXPECT_EQ(game->eventQueue.size(), 1u) << "only the later one waits";
}

// The saved scopes name the module by its id; the loaded game's module of
// that id is the one the script changes. A scope no class can make again
// drops its record with a warning.
TEST_F(DelayedScriptsTest, ALoadedGameRunsItsDueScriptsAgainstItsOwnModules) {
    game->progressData = std::make_shared<ProgressData>();
    module->actionOnFail = "old";
    Run("Delay(ActivateStoryModule('sm_d'), 1);");
    Run("Delay(UpCallLevel(), 1);");
    ASSERT_EQ(game->eventQueue.size(), 2u);
    EXPECT_NE(game->eventQueue[0]->ContextText.find("\"sm_d\""), std::string::npos) << game->eventQueue[0]->ContextText;
    game->eventQueue[1]->ContextText = R"([{"$type":"NoSuchClass"}])";

    const std::string saved = Serializer::SaveObjectGraphToString(*game);
    std::shared_ptr<LevelData> loaded = Serializer::ParseObjectGraph<LevelData>(saved);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->eventQueue.size(), 2u);
    EXPECT_TRUE(loaded->eventQueue[0]->Context.scopes.empty());
    loaded->districtsData = game->districtsData;
    loaded->activeStatistics = std::make_shared<Statistics>();
    manager->SetLevelData(loaded);
    game = loaded;

    PlayDuty();
    ASSERT_EQ(loaded->storyModulesList.size(), 1u);
    EXPECT_EQ(loaded->storyModulesList[0]->completionState, CompletionState::IN_PROGRESS)
        << "the loaded game's module was activated";
    EXPECT_EQ(loaded->currentCallLevel, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "dropped: its scopes cannot be made again"));
    EXPECT_TRUE(loaded->eventQueue.empty());
}

}  // namespace
