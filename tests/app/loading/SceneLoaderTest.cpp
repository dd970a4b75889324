/*
 * Loads scenes through the loader that the shared fixture provides and runs engine frames by hand,
 * so each check falls on a known frame. The first group follows a gameplay load from its clean-ups
 * through the progress bar and stage text to its end by the start or cancel button, and holds
 * loads of other scenes against it. The second group toggles the escape menu and reads the effects
 * from fake game and duty objects, such as stop counts, saves and recorded calls. Clean-up
 * registrations, their count and the activation event belong to SceneLoader itself, not to one
 * loader object.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/loading/TipsSceneLoader.h"
#include "tests/app/AppFrameFixture.h"
#include "engine/log/Log.h"

namespace {

class SceneLoaderTest : public AppFrameFixture {};

TEST_F(SceneLoaderTest, GameplayLoadRunsTheRegisteredCleanUpsInTheirOrderBeforeTheLoad) {
    std::vector<std::string> ran;
    // Holds the scene that was active when each clean-up ran; this is what shows that clean-ups
    // come before the gameplay scene takes over.
    std::vector<std::string> sceneAtCleanUp;
    // Registered in reverse, so only the fixed order can put them right.
    for (auto it = SceneLoader::kCleanStaticOrder.rbegin(); it != SceneLoader::kCleanStaticOrder.rend(); ++it) {
        std::string name = *it;
        // The name is captured by value because the loop variable dies with each turn. The two
        // vectors are captured by reference, so these callbacks are valid only while this test
        // body runs.
        ASSERT_TRUE(SceneLoader::RegisterCleanStatic(name, [&ran, &sceneAtCleanUp, name] {
            ran.push_back(name);
            sceneAtCleanUp.push_back(ActiveScene());
        }));
    }
    loader->LoadScene(ManagementState::GAMEPLAY_SCENE);
    EXPECT_EQ(ran, std::vector<std::string>(SceneLoader::kCleanStaticOrder.begin(), SceneLoader::kCleanStaticOrder.end()));
    for (const std::string& scene : sceneAtCleanUp) EXPECT_NE(scene, ManagementState::GAMEPLAY_SCENE);
    // One gameplay load counts once, however many clean-ups it ran. An exact 1 also needs the
    // count to be zero when the test starts.
    EXPECT_EQ(SceneLoader::CleanStaticCount(), 1);
    const auto first = SceneLoader::DateTimeFirstTimeGameplay();
    EXPECT_NE(first.time_since_epoch().count(), 0);

    // Only the record is emptied; the registrations stay. The load of the other scene must leave
    // it empty, and the next gameplay load must fill it again without registering anew, so three
    // loads bring the count to 2.
    ran.clear();
    loader->LoadScene(kOtherScene);
    EXPECT_TRUE(ran.empty());
    loader->LoadScene(ManagementState::GAMEPLAY_SCENE);
    EXPECT_EQ(ran.size(), SceneLoader::kCleanStaticOrder.size());
    EXPECT_EQ(SceneLoader::CleanStaticCount(), 2);
    // The time is stamped by the first gameplay load and must survive later ones.
    EXPECT_EQ(SceneLoader::DateTimeFirstTimeGameplay(), first);
}

TEST_F(SceneLoaderTest, AFailingCleanUpIsLoggedAndTheLoadGoesOn) {
    engine::LogCapture log;
    SceneLoader::RegisterCleanStatic("POI", [] { throw std::runtime_error("broken POI"); });
    // A name outside the fixed order is refused with false, so a misspelt registration can be
    // noticed by its caller.
    EXPECT_FALSE(SceneLoader::RegisterCleanStatic("NoSuchClass", [] {}));
    loader->LoadScene(ManagementState::GAMEPLAY_SCENE);
    // The message carries the scene name, so this text has to change together with the loader's
    // log line or the scene constant.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "errror LoadScene sceneName=GameplayTestAndroid ODCleanStatic1All"));
    EXPECT_TRUE(RunUntil([] { return ActiveScene() == ManagementState::GAMEPLAY_SCENE; }));
}

TEST_F(SceneLoaderTest, BarNeverMovesBackwardsNorJumps) {
    loader->LoadScene(ManagementState::GAMEPLAY_SCENE);
    TipsSceneLoader& tips = loader->TipsLoader();
    // Reports that go up, fall back and go up again, as competing loaders would.
    const float reports[] = {10, 40, 20, 5, 60, 55, 100, 30};
    // Starting from 0 makes the first frame obey the same two bounds as the later ones: no step
    // back, and no more than kStep forward.
    float last = 0;
    int frame = 0;
    bool sawScene = false;
    for (float percent : reports) {
        for (int k = 0; k < 30; ++k, ++frame) {
            // Progress is reported only once the gameplay scene has been seen active. Until then
            // the frames still run and the bar is still checked, so the first reports may be
            // skipped.
            if (sawScene) LoadingProgress::SetProgress("step", percent);
            RunFrames(1);
            sawScene = sawScene || ActiveScene() == ManagementState::GAMEPLAY_SCENE;
            const float bar = tips.loadingBar->value();
            ASSERT_GE(bar, last) << "frame " << frame;
            // The small allowance absorbs float rounding in the difference of two bar values.
            ASSERT_LE(bar - last, kStep + 1e-5f) << "frame " << frame;
            last = bar;
        }
    }
    EXPECT_TRUE(sawScene);
    // The last report is 30, yet the bar ends full: the highest report so far counts, which goes
    // 10, 40, 40, 40, 60, 60, 100, 100.
    EXPECT_NEAR(last, 1.0f, 1e-4f);
    // A full bar does not end the load, since nobody has allowed the activation yet.
    EXPECT_TRUE(loader->IsLoading());
}

TEST_F(SceneLoaderTest, StageDotsFollowTheFrameCounts) {
    LoadGameplayAndWait();
    TipsSceneLoader& tips = loader->TipsLoader();
    LoadingProgress::SetProgress("Building roads", 1);
    RunFrames(1);  // frame 0: the frame that sees the change
    struct Case {
        int frame;
        const char* shown;
    };
    // Frames are counted from the one that saw the new stage. The first dot comes at 74 and the
    // text then changes every 15 frames: two dots at 89, three at 104, none at 119, one at 134.
    // Four steps make a cycle of 60, so 179 looks like 119. Neighbours such as 73 and 74 pin the
    // exact frame of a change.
    const Case cases[] = {{0, "Building roads"},      {73, "Building roads"},     {74, "Building roads ."},
                          {88, "Building roads ."},   {89, "Building roads .."},  {104, "Building roads ..."},
                          {118, "Building roads ..."}, {119, "Building roads"},    {134, "Building roads ."},
                          {179, "Building roads"}};
    int frame = 0;
    for (const Case& c : cases) {
        // The table holds absolute frames, so only the difference is run: 73 for the second row,
        // then 1 for the third. Rows must therefore stay in rising order.
        RunFrames(c.frame - frame);
        frame = c.frame;
        EXPECT_EQ(tips.loadingInfo->text, c.shown) << "frame " << c.frame;
    }
    LoadingProgress::SetProgress("Placing units", 2);
    RunFrames(1);
    EXPECT_EQ(tips.loadingInfo->text, "Placing units");
}

TEST_F(SceneLoaderTest, CancelEntersTheMainMenuAndEndsTheLoad) {
    LoadGameplayAndWait();
    TipsSceneLoader& tips = loader->TipsLoader();
    ASSERT_TRUE(tips.loadingScreen->activeSelf());
    tips.cancelButton->Press();
    // No frame has run since the press, so the state change has to happen inside the button's
    // callback.
    ASSERT_NE(manager->CurrentState(), nullptr);
    EXPECT_STREQ(manager->CurrentState()->Name(), "MainMenuState");
    EXPECT_TRUE(MapRootThreads::END_THREADS.load());
    EXPECT_TRUE(RunUntil([] { return ActiveScene() == MainMenuState::MAIN_MENU_SCENE; }, 200));
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_FALSE(tips.loadingScreen->activeSelf());
    EXPECT_FALSE(tips.startButton->interactable);
}

TEST_F(SceneLoaderTest, ActivationWaitsForStartWhenAllowedDuringTheLoad) {
    int activations = 0;
    std::vector<int> announced;
    engine::Subscription s = SceneLoader::OnSceneActivation.Subscribe([&](int duty) { announced.push_back(duty); });
    LoadGameplayAndWait();
    TipsSceneLoader& tips = loader->TipsLoader();
    // Before the load is ready the start action refuses and reports false.
    EXPECT_FALSE(tips.StartButtonActionCheat());
    // The load is still under way, so the callback is kept for later instead of being run here.
    loader->AllowSceneActivation([&] { ++activations; });
    EXPECT_EQ(activations, 0);
    ASSERT_TRUE(RunUntil([&] { return tips.startButton->interactable; }, 400));
    // An enabled start button is not enough; the kept callback waits for the press itself.
    EXPECT_EQ(activations, 0);
    EXPECT_TRUE(loader->IsLoading());
    EXPECT_TRUE(tips.StartButtonActionCheat());
    EXPECT_EQ(activations, 1);
    // The event comes once and carries the duty number of the current game.
    EXPECT_EQ(announced, std::vector<int>{game.dutyNumber});
    EXPECT_FALSE(loader->IsLoading());
    // Hiding the screen may take a few frames after the activation, so it is checked later than
    // the rest.
    RunFrames(3);
    EXPECT_FALSE(tips.loadingScreen->activeSelf());
}

TEST_F(SceneLoaderTest, ActivationRunsAtOnceAfterTheLoadWasHandedOver) {
    int activations = 0;
    std::vector<int> announced;
    engine::Subscription s = SceneLoader::OnSceneActivation.Subscribe([&](int duty) { announced.push_back(duty); });
    // This body starts no load and runs no frame before the checks, so both the callback and the
    // event must come from within this call.
    loader->AllowSceneActivation([&] { ++activations; });
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(announced, std::vector<int>{game.dutyNumber});
}

TEST_F(SceneLoaderTest, OtherScenesAreHandedOverWithoutWaiting) {
    loader->LoadScene(kOtherScene);
    TipsSceneLoader& tips = loader->TipsLoader();
    // AllowSceneActivation is not called here, and still the start button becomes usable.
    ASSERT_TRUE(RunUntil([&] { return tips.startButton->interactable; }, 400));
    EXPECT_EQ(ActiveScene(), kOtherScene);
}

TEST_F(SceneLoaderTest, SimpleLoadOfTheActiveSceneDoesNothing) {
    MakeActive(kOtherScene);
    // A reloaded scene would have the same name, so the handle is compared to tell whether the
    // scene was replaced.
    const int handle = engine::SceneManager::GetActiveScene().handle();
    loader->LoadSceneSimple(kOtherScene);
    RunFrames(90);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().handle(), handle);
    EXPECT_FALSE(loader->LogoLoader().canvasGroup->activeSelf());
}

TEST_F(SceneLoaderTest, GetNumbersKeepsOnlyDigits) {
    // Digits from separate places are joined: 12 and 3 give 123. Text without digits gives an
    // empty string, which a caller has to handle before turning it into a number.
    EXPECT_EQ(SceneLoader::GetNumbers("Save_12-a3.json"), "123");
    EXPECT_EQ(SceneLoader::GetNumbers("none"), "");
}

// ---- escape menu ----

class EscapeMenuTest : public AppFrameFixture {
protected:
    void SetUp() override {
        AppFrameFixture::SetUp();
        GameStateServices::dutyController = &duty;
    }
    FakeDuty duty;
};

TEST_F(EscapeMenuTest, DutyClockIsStoppedWhileShownUnlessItWasAlreadyPaused) {
    for (bool pausedBefore : {false, true}) {
        SCOPED_TRACE(pausedBefore);
        game.paused = pausedBefore;
        // Both turns share one fixture, so the counters start again at zero for each.
        game.stops = game.unstops = 0;
        loader->ChangeEscPopUpState();
        EXPECT_TRUE(loader->IsEscActive());
        EXPECT_TRUE(loader->GameStopped());
        EXPECT_TRUE(game.paused);
        loader->ChangeEscPopUpState();
        EXPECT_FALSE(loader->IsEscActive());
        EXPECT_FALSE(loader->GameStopped());
        // Closing restores what opening found. A clock that ran gets one stop and one unstop; a
        // clock already paused gets neither and stays paused.
        EXPECT_EQ(game.paused, pausedBefore);
        EXPECT_EQ(game.stops, pausedBefore ? 0 : 1);
        EXPECT_EQ(game.unstops, pausedBefore ? 0 : 1);
    }
}

TEST_F(EscapeMenuTest, EscapeWithTheSaveWindowOpenClosesOnlyThatWindow) {
    duty.mode = GameMode::MANAGEMENT;
    loader->ChangeEscPopUpState();
    loader->saveBtn->Press();
    // Pressing save hides the pop-up while the menu as a whole stays active, which is why the next
    // toggle returns to the pop-up instead of closing the menu.
    EXPECT_FALSE(loader->popUp->activeSelf());
    loader->ChangeEscPopUpState();
    EXPECT_TRUE(loader->IsEscActive());
    EXPECT_TRUE(loader->popUp->activeSelf());
}

TEST_F(EscapeMenuTest, SaveButtonIsBlockedOutsideManagementAndForAutosaveOnlyDifficulty) {
    struct Case {
        GameMode mode;
        bool onlyAutoSave;
        bool interactable;
    };
    const Case cases[] = {{GameMode::MANAGEMENT, false, true},
                          {GameMode::MANAGEMENT, true, false},
                          {GameMode::DUTY, false, false}};
    for (const Case& c : cases) {
        // Mode and flag are packed into one number, so a failure message tells the rows apart.
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.onlyAutoSave);
        duty.mode = c.mode;
        game.onlyAutoSave = c.onlyAutoSave;
        loader->ChangeEscPopUpState();
        EXPECT_EQ(loader->saveBtn->interactable, c.interactable);
        auto* label = loader->saveBtn->FindOfType<engine::Text>();
        EXPECT_EQ(label->color, c.interactable ? loader->colorSaveBtnEnabel : loader->colorSaveBtnDisable);
        // The call is a toggle: without this second one the next row would close the menu instead
        // of opening it.
        loader->ChangeEscPopUpState();
    }
}

TEST_F(EscapeMenuTest, GoingToTheMenuSavesInManagementAndRecordsTheExit) {
    duty.mode = GameMode::MANAGEMENT;
    loader->ChangeEscPopUpState();
    loader->goToMenuBtn->Press();
    EXPECT_EQ(game.saves, 1);
    EXPECT_FALSE(loader->IsEscActive());
    EXPECT_EQ(duty.calls, std::vector<std::string>{"LogExitState(menu)"});
    ASSERT_NE(manager->CurrentState(), nullptr);
    EXPECT_STREQ(manager->CurrentState()->Name(), "MainMenuState");
}

TEST_F(EscapeMenuTest, AutosaveOnLeavingIsSkippedOrSurvivesFailure) {
    struct Case {
        GameMode mode;
        bool hasGame;
        bool throws;
        const char* logged;
    };
    const Case cases[] = {
        {GameMode::DUTY, true, false, "trying make autoSave on leaving game when is duty"},
        {GameMode::MANAGEMENT, false, false, "levelData is null shoud not hapend"},
        {GameMode::MANAGEMENT, true, true, "SceneLoader error on GameSaves.Save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // A new capture for each row keeps a message of an earlier row from satisfying this one.
        engine::LogCapture log;
        duty.mode = c.mode;
        game.hasLevelData = c.hasGame;
        game.saveThrows = c.throws;
        // Each row has one reason to give false: duty mode, no game, or a save that throws. In the
        // last, the exception has to be caught inside the call.
        EXPECT_FALSE(loader->MakeSaveIfCan());
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

}  // namespace
