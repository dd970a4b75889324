/*
 * Plants save files, calls GameSaves::LoadSave and checks whether it ends in a ManagementState
 * with a StartWithSavedGame strategy or in a dialog. FakeDialog records the pop-ups and runs their
 * callbacks when a test answers, after which Started() inspects the state manager. The last
 * argument of LoadSave marks a continue, the case in which a failed load may offer the backup.
 * Dialog records, log and current state persist between calls, so looping tests reset those that
 * would blur the next case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../app/AppFrameFixture.h"
#include "start/GameSaves.h"
#include "start/StartWithSavedGame.h"
#include "foundation/updates/RoutineRunner.h"
#include "SaveFolderFixture.h"

namespace fs = std::filesystem;
using engine::LogLevel;

namespace {

// The modal dialog, answered by the test.
class FakeDialog : public IDialog {
public:
    // Keeps the callbacks past the CreatePopUpWindow call, so a test can check the wording first
    // and answer later.
    struct Question {
        std::string text, yes, no;
        std::function<void()> onYes, onNo;
    };
    // Neither answering nor hiding removes an entry, so the size counts the pop-ups since the last
    // clear().
    std::vector<Question> asked;
    int hides = 0;
    void CreatePopUpWindow(const std::string& text, std::function<void()> onYes, std::function<void()> onNo,
                           const std::string& yes, const std::string& no) override {
        asked.push_back({text, yes, no, std::move(onYes), std::move(onNo)});
    }
    void Hide() override { ++hides; }
    void AnswerYes() {
        // Copied because the callback may open another dialog: the push_back could reallocate the
        // vector and destroy the function while it runs. At least one question must have been
        // recorded, since back() on an empty vector is undefined.
        Question q = asked.back();
        if (q.onYes) q.onYes();
    }
    void AnswerNo() {
        // Copied for the same reason as in AnswerYes; an empty callback is skipped, as calling one
        // would throw.
        Question q = asked.back();
        if (q.onNo) q.onNo();
    }
};

// Looks wording up by key, so the expectations follow a changed text.
std::string Text(const char* key) { return GameStateServices::Text(key); }

class LoadSaveTest : public AppFrameFixture, public SaveFolderTest {
protected:
    void SetUp() override {
        AppFrameFixture::SetUp();
        GameStateServices::dialog = &dialog;
        engine::GameObject::Create("Runner")->AddComponent<RoutineRunner>();
        // Lets a frame pass before the test body, so the runner is already in the scene when a
        // load puts work off to the end of a frame.
        RunFrames(1);
    }

    // The strategy of the management state entered, or null when none was.
    StartWithSavedGame* Started() {
        // The cast gives null both for no state and for a state of another kind, so a null result
        // means only that no management state is current.
        auto* state = dynamic_cast<ManagementState*>(manager->CurrentState());
        if (!state) return nullptr;
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(state->reload);
        EXPECT_EQ(state->sceneToLoad, ManagementState::GAMEPLAY_SCENE);
        // The state keeps ownership, so the pointer must not be used after the state is replaced.
        return dynamic_cast<StartWithSavedGame*>(state->startGameStrategy.get());
    }
    std::shared_ptr<LevelData> GameOf(StartWithSavedGame* start) { return start ? start->savedGame : nullptr; }

    void PlantBrokenSave() { Write(PathOf("Save_slot1.json"), "{ broken"); }
    // The duty number identifies the loaded game: a test that plants 3 here and finds 3 knows the
    // backup was read.
    void PlantBackup(int dutyNumber) { PlantGame(GameSaves::SAVES_Bacup, MakeGame(dutyNumber)); }

    FakeDialog dialog;
};

TEST_F(LoadSaveTest, AFreeGameAsksWhetherToAddTheLastStoryModule) {
    for (bool yes : {true, false}) {
        PlantGame("Save_slot1.json", MakeGame(7));
        // Forgets the first pass's question, so that a size of 1 again means the second load asked
        // for itself.
        dialog.asked.clear();
        GameSaves::LoadSave(PathOf("Save_slot1.json"), nullptr, false);
        ASSERT_EQ(dialog.asked.size(), 1u);
        EXPECT_EQ(dialog.asked[0].text, Text("text.descriptions.LoadGamePopupLastSM"));
        EXPECT_EQ(dialog.asked[0].yes, "Yes");
        EXPECT_EQ(dialog.asked[0].no, "No");
        if (yes)
            dialog.AnswerYes();
        else
            dialog.AnswerNo();
        StartWithSavedGame* start = Started();
        ASSERT_TRUE(start);
        EXPECT_EQ(GameOf(start)->dutyNumber, 7);
        // The state is not reset between passes. The first leaves a strategy with true, so the
        // false expected after No shows that a new strategy took its place.
        EXPECT_EQ(start->addLastSM, yes);
    }
}

TEST_F(LoadSaveTest, CampaignsScenariosAndCompletedFreeGamesStartWithoutAQuestion) {
    struct Case {
        const char* what;
        std::function<void(LevelData&)> make;
    };
    const Case cases[] = {
        {"campaign", [](LevelData& g) { g.campaignData->isCampaignPlay = true; }},
        {"scenario", [](LevelData& g) { g.isScenario = true; }},
        {"last module added", [](LevelData& g) { g.lastSMadded = true; }},
        {"empty district list", [](LevelData& g) {
             // Without this flag the load would stop at the story-module question, and the case
             // would say nothing about the empty list. An empty list is accepted, unlike the null
             // list and the null entry refused further down.
             g.lastSMadded = true;
             g.districtsData->areas.clear();
         }},
    };
    for (const Case& c : cases) {
        auto g = MakeGame(5);
        c.make(*g);
        PlantGame("Save_slot2.json", g);
        // Removes the previous case's state, which Started() would otherwise find even if this
        // load did nothing.
        manager->SetState(nullptr);
        GameSaves::LoadSave(PathOf("Save_slot2.json"), nullptr, true);
        EXPECT_TRUE(dialog.asked.empty()) << c.what;
        StartWithSavedGame* start = Started();
        ASSERT_TRUE(start) << c.what;
        EXPECT_EQ(GameOf(start)->dutyNumber, 5) << c.what;
        EXPECT_FALSE(start->addLastSM) << c.what;
    }
}

TEST_F(LoadSaveTest, AnotherSaveVersionIsLoggedAndLoaded) {
    auto g = MakeGame();
    // Avoids the story-module question, so the load runs through without an answer.
    g->lastSMadded = true;
    g->saveVersion = "0.0";
    PlantGame("Save_slot1.json", g);
    GameSaves::LoadSave(PathOf("Save_slot1.json"), nullptr, false);
    // The mismatch is logged as an error yet does not stop the load. The text is matched
    // literally, spelling included.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveVersion is levelData.saveVersion=0.0probly you change SavesInfo"));
    EXPECT_TRUE(Started());
}

TEST_F(LoadSaveTest, GamesThatCannotBePlayedAreRefusedWithTheFailureDialog) {
    struct Case {
        const char* what;
        std::function<void()> plant;
        // Null when the case expects no error entry; the info line and the dialog are checked
        // regardless.
        const char* error;
    };
    const Case cases[] = {
        {"unreadable", [this] { PlantBrokenSave(); }, "Could not read the save"},
        {"missing file", [] {}, "Could not read the save"},
        {"no districts data",
         [this] {
             auto g = MakeGame();
             g->districtsData = nullptr;
             PlantGame("Save_slot1.json", g);
         },
         nullptr},
        {"missing district entry",
         [this] {
             auto g = MakeGame();
             // A single null entry beside the valid ones is enough to have the whole save refused.
             g->districtsData->areas.push_back(nullptr);
             PlantGame("Save_slot1.json", g);
         },
         "Have in levelData.districtsData.areas Null in Save not load Save"},
    };
    for (const Case& c : cases) {
        // Removes the save of the previous case; otherwise "missing file", which plants nothing,
        // would read the broken one.
        fs::remove_all(folder);
        c.plant();
        dialog.asked.clear();
        log.Clear();
        // Set to true first, so the false checked below has to come from the failed load.
        menu.SetFromContinue(true);
        GameSaves::LoadSave(PathOf("Save_slot1.json"), nullptr, false);
        EXPECT_FALSE(manager->CurrentState()) << c.what;
        EXPECT_FALSE(menu.FromContinue()) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Show window fail LoadBuckup")) << c.what;
        if (c.error) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.what;
        }
        ASSERT_EQ(dialog.asked.size(), 1u) << c.what;
        EXPECT_EQ(dialog.asked[0].text, Text("text.descriptions.Sory fail on load Save")) << c.what;
        EXPECT_EQ(dialog.asked[0].yes, Text("text.descriptions.OkPopUp")) << c.what;
        // An empty second label goes with the failure dialog, while the dialogs offering a choice
        // carry "No".
        EXPECT_EQ(dialog.asked[0].no, "") << c.what;
    }
}

TEST_F(LoadSaveTest, AFailedContinueOffersTheBackupAndTheSaveListDoesNot) {
    PlantBrokenSave();
    PlantBackup(3);

    // The backup exists already, so the plain failure here is due to the false flag and not to a
    // lack of anything to offer.
    GameSaves::LoadSave(PathOf("Save_slot1.json"), nullptr, false);
    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_EQ(dialog.asked[0].text, Text("text.descriptions.Sory fail on load Save"));

    dialog.asked.clear();
    GameSaves::LoadSave(PathOf("Save_slot1.json"), nullptr, true);
    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_EQ(dialog.asked[0].text, Text("text.descriptions.Sory Load Fail do you want Load Backup Save"));
    EXPECT_EQ(dialog.asked[0].yes, "Yes");
    EXPECT_EQ(dialog.asked[0].no, "No");

    // Yes closes the dialog and loads the backup at the end of the frame,
    // without the story-module question and the district check.
    dialog.AnswerYes();
    EXPECT_EQ(dialog.hides, 1);
    // Yes has only closed the dialog so far; the state appears after the frame run next.
    EXPECT_FALSE(manager->CurrentState());
    RunFrames(1);
    StartWithSavedGame* start = Started();
    ASSERT_TRUE(start);
    EXPECT_EQ(GameOf(start)->dutyNumber, 3);
    EXPECT_FALSE(start->addLastSM);
    EXPECT_EQ(dialog.asked.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Show window fail try Load Bacup"));
}

TEST_F(LoadSaveTest, AContinueWithoutAUsableBackupShowsTheFailure) {
    PlantBrokenSave();
    GameSaves::LoadSave(PathOf("Save_slot1.json"), nullptr, true);
    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_EQ(dialog.asked[0].text, Text("text.descriptions.Sory fail on load Save"));

    // A broken backup: the offer, then the failure.
    Write(GameSaves::GetBacupFilePath(), "{ broken too");
    dialog.asked.clear();
    GameSaves::LoadSave(PathOf("Save_slot1.json"), nullptr, true);
    dialog.AnswerYes();
    RunFrames(1);
    EXPECT_FALSE(manager->CurrentState());
    // Counts the offer and the failure together, and guards the access to asked[1].
    ASSERT_EQ(dialog.asked.size(), 2u);
    EXPECT_EQ(dialog.asked[1].text, Text("text.descriptions.Sory fail on load Save"));
}

TEST_F(LoadSaveTest, ContinueLoadsTheNewestSaveOfTheListing) {
    // With the flag saved as true, the continue goes straight to the management state instead of
    // waiting for an answer.
    SaveFolderTest::game->lastSMadded = true;
    ASSERT_TRUE(GameSaves::Save("Save_slot1", false, ""));
    const auto newest = GameSaves::GetLastSavePath();
    // Checked before it is dereferenced, as the listing may yield no path.
    ASSERT_TRUE(newest);
    GameSaves::LoadSave(*newest, nullptr, true);
    StartWithSavedGame* start = Started();
    ASSERT_TRUE(start);
    EXPECT_EQ(GameOf(start)->dutyNumber, 7);
    EXPECT_EQ(GameOf(start)->districtsData->areas.at(0)->id, 42);
}

}  // namespace
