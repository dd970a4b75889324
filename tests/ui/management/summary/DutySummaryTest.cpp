/*
 * Drives the duty summary from the end of a duty to the places it can lead to: management, the
 * add-district view, a replay of the lost duty or the main menu. SummaryFixture builds the real
 * screen and puts recording fakes behind the static services it calls. A test sets up the game,
 * raises DutyEnded through EndDuty or calls ActivateOverlay and Show, presses buttons through
 * onClick, and then reads the widgets, the fakes and the saves in a temporary folder. The list
 * tests fill the incidents and member events from the active statistics and measure the rows after
 * a layout pass.
 */
#include "engine/core/testing/SeamSwap.h"
#include "ui/management/summary/DutySummary.h"

#include <filesystem>
#include <fstream>

#include "../ManagementFixture.h"
#include <stdlib.h>

#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/UiSystem.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/web/DataLoaderAsync.h"
#include "model/duty/GameManager.h"
#include "model/statistics/IncidentStats.h"
#include "model/statistics/Statistics.h"
#include "model/story/ScenariosProgress.h"
#include "start/GameSaves.h"
#include "start/StartServices.h"
#include "ui/management/summary/DistrictsAddView.h"
#include "ui/management/summary/SummaryLists.h"
#include "ui/management/summary/SummaryScreen.h"
#include "ui/toolkit/layout/DeviceOrientationManager.h"
#include "ui/toolkit/popup/PopUpWindow.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

using engine::LogLevel;

namespace {

// Keeps the flag of each call, so one comparison with a list checks both the number of starts and
// their argument.
class RecordingStart : public IStartDutyController {
public:
    void StartInManagementDeployment(bool justLoaded) override { calls.push_back(justLoaded); }
    std::vector<bool> calls;
};

class RecordingManagement : public IManagementScreen {
public:
    void ShowManagementUI() override { ++shown; }
    int shown = 0;
};

// Plays the add-district view without any map. The summary hands over its two callbacks in
// Initialize, and a test calls onStart or onCancel as the view's buttons would. The chosen
// districts, the initial count and the cost are plain fields that a test sets to stand for the
// player's choice.
class FakeAddView : public IDistrictsAddView {
public:
    void Initialize(std::function<void()> start, std::function<void()> cancel) override {
        onStart = std::move(start);
        onCancel = std::move(cancel);
    }
    void Activate(bool campaign, const std::shared_ptr<DistrictsData>&, int32_t stage,
                  const std::vector<int64_t>& ids) override {
        // Notes what the summary passed on; the districts data itself is ignored. Since active
        // stays set until Deactivate, a test that opens the view repeatedly has to clear it in
        // between.
        active = true;
        activatedCampaign = campaign;
        activatedStage = stage;
        ownedIds = ids;
    }
    void Deactivate() override { active = false; }
    bool IsActive() const override { return active; }
    std::vector<std::shared_ptr<DistrictBounds>> ChosenDistricts() const override { return chosen; }
    int32_t InitialDistrictsCount() const override { return initial; }
    int32_t CostInCareerPoints() const override { return cost; }
    void DestroyAreas() override { ++destroyed; }

    std::function<void()> onStart, onCancel;
    bool active = false, activatedCampaign = false;
    int32_t activatedStage = 0;
    std::vector<int64_t> ownedIds;
    std::vector<std::shared_ptr<DistrictBounds>> chosen;
    int32_t initial = 0, cost = 0, destroyed = 0;
};

// An incident whose type id is also its name and whose opinion effect is zero. What the list tests
// vary is its scenes, which may be left out altogether.
class FakeIncident : public IStatisticsIncident {
public:
    explicit FakeIncident(std::string id, std::vector<IncidentSceneOpinion> scenes = {})
        : id_(std::move(id)), scenes_(std::move(scenes)) {}
    std::string TypeId() const override { return id_; }
    std::vector<std::string> TypeCategories() const override { return {}; }
    int64_t DistrictId() const override { return 1; }
    std::string Name() const override { return id_; }
    float OpinionEffect() const override { return 0; }
    std::vector<IncidentSceneOpinion> SceneOpinions() const override { return scenes_; }

private:
    std::string id_;
    std::vector<IncidentSceneOpinion> scenes_;
};

// Returns the bounds record, not the scene component, with a name made from the id: 7 becomes d7.
std::shared_ptr<DistrictBounds> District(int64_t id) {
    auto d = std::make_shared<DistrictBounds>();
    d->id = id;
    d->name = "d" + std::to_string(id);
    return d;
}

class SummaryFixture : public ManagementFixture {
protected:
    void SetUp() override {
        ManagementFixture::SetUp();
        // A user folder of this test's own for the saves.
        char pattern[] = "/tmp/summary_test_XXXXXX";
        // mkdtemp writes the unique ending into the array it is given, so the pattern must be a
        // writable array and not a string literal.
        userRoot = mkdtemp(pattern);
        // From here on the saves go below the temporary folder, while the game's data is still
        // read from its usual place.
        ASSERT_TRUE(engine::Paths::Configure(userRoot + "/user", CONTROLROOM_DATA_DIR));
        if (!UiTemplateDatabase::Main().Exists(PopUpWindow::kTemplate))
            UiTemplateDatabase::Main().Add(PopUpWindow::kTemplate, &PopUpWindow::BuildTemplate);
        // The fakes must be in place before the screen is built: a test may call view.onStart
        // without ever opening the view, and by then the summary must have given it its callbacks.
        StartServices::duty = &start;
        StartServices::management = &management;
        DistrictsAddViewService::view = &view;
        managerObject = engine::GameObject::Create("GameManager");
        manager = managerObject->AddComponent<GameManager>();
        // The screen reads the orientation it starts in.
        DeviceOrientationManager::SetCurrentOrientation(StartOrientation());
        SummaryScreen::Build(engine::SceneManager::GetActiveScene());
        RunFrames(1);
        summary = DutySummary::instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use summary
        // without checking it.
        ASSERT_NE(summary, nullptr);
        // A free game over one district: its autosave has a name.
        game->districtsData = std::make_shared<DistrictsData>();
        game->districtsData->areas = {District(1)};
        // Writing a file does not create its folders, so the autosave's folder is made here. The
        // file itself is removed: a test starts without an autosave and writes one if it needs it.
        std::filesystem::create_directories(std::filesystem::path(Autosave()).parent_path());
        std::filesystem::remove(Autosave());
    }
    void TearDown() override {
        DeviceOrientationManager::ResetStatic();
        // A static flag which the promotion test leaves set; the next test expects it to be false.
        DataLoaderAsync::IsReloading = false;
        ManagementFixture::TearDown();
        // The paths are reset and the folder deleted after the base class has taken the screen
        // down, so nothing still running loses its files.
        engine::Paths::Reset();
        std::filesystem::remove_all(userRoot);
    }
    // Members rather than locals of SetUp, so the three services' earlier values are held for the
    // whole life of the test object.
    SeamSwap<decltype(DistrictsAddViewService::view)> keptView_{DistrictsAddViewService::view};
    SeamSwap<decltype(StartServices::duty)> keptDuty_{StartServices::duty};
    SeamSwap<decltype(StartServices::management)> keptManagement_{StartServices::management};
    // Called from SetUp and not from a constructor, so a derived fixture's override takes effect
    // before the screen is built.
    virtual engine::ScreenOrientation StartOrientation() const { return engine::ScreenOrientation::LandscapeLeft; }
    std::string userRoot;
    // Worked out anew on each call, because the path depends on the game and some tests replace
    // its districts.
    std::string Autosave() const { return GameSaves::GetAutosavePath(*game); }
    // A duty ended with this efficiency: its statistics stand last in the
    // list, as the duty controller leaves them when it raises DutyEnded.
    void EndDuty(int32_t collected, int32_t obtainable) {
        auto duty = std::make_shared<Statistics>();
        // The efficiency is the collected share of the obtainable reputation: 5 of 10 is shown as
        // 50.00%.
        duty->collectedPositivelyReputation = collected;
        duty->maxReputationToGet = obtainable;
        game->dutiesStatistics.push_back(duty);
        game->activeStatistics = duty;
        manager->DutyEnded.Invoke();
    }
    // True only if the widget and its parents are active; a null widget counts as not shown. Where
    // just the widget's own switch matters, the tests ask activeSelf instead.
    static bool Shown(const std::shared_ptr<engine::Widget>& w) { return w && w->activeInHierarchy(); }

    RecordingStart start;
    RecordingManagement management;
    FakeAddView view;
    engine::Handle<engine::GameObject> managerObject;
    GameManager* manager = nullptr;
    DutySummary* summary = nullptr;
};

using DutySummaryStates = SummaryFixture;

// The redo button needs both a lost game and an autosave: the same state without the file hides
// it, and a won game hides it even with one. The overlay belongs to the regular state alone.
TEST_F(DutySummaryStates, ButtonsOverlayAndPanelByState) {
    using S = DutySummaryState;
    const struct {
        const char* name;
        S state;
        bool autosave, next, exit, redo, overlay;
        const char* panel;
    } kCases[] = {
        {"regular", S::REGULAR, true, true, false, false, true, "SummaryPanel"},
        {"game over with an autosave", S::GAMEOVER, true, false, true, true, false, "GameOverPanel"},
        {"game over without", S::GAMEOVER, false, false, true, false, false, "GameOverPanel"},
        {"congratulations", S::CONGRATS, true, false, true, false, false, "CongratsPanel"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Removed first, so an autosave written for an earlier case cannot bring the redo button
        // back.
        std::filesystem::remove(Autosave());
        // Empty content will do: the button goes by the file being there, and the content matters
        // only once a replay reads it.
        if (c.autosave) std::ofstream(Autosave()) << "{}";
        // Switched on by hand, so that a terminal state must really turn the overlay off instead
        // of finding it off already.
        summary->overlay->SetActive(true);
        summary->ActivateOverlay(c.state);
        int shownEvents = 0;
        // Subscribed after ActivateOverlay, so only events raised by Show are counted.
        auto sub = summary->DutySummaryShown.Subscribe([&] { ++shownEvents; });
        summary->Show(c.state, "why");
        EXPECT_EQ(Shown(summary->nextDutyButton), c.next);
        EXPECT_EQ(Shown(summary->exitButton), c.exit);
        EXPECT_EQ(Shown(summary->redoButton.front()), c.redo);
        EXPECT_EQ(Shown(summary->overlay), c.overlay);
        EXPECT_EQ(summary->state, static_cast<int>(c.state));
        EXPECT_EQ(summary->overlayState, static_cast<int>(c.state));
        // Checks all three panels, so a panel left on from the case before fails as well as a
        // missing one.
        for (const char* panel : {"SummaryPanel", "GameOverPanel", "CongratsPanel"})
            EXPECT_EQ(summary->root->Find(panel)->activeSelf(), std::string(panel) == c.panel) << panel;
        EXPECT_EQ(summary->gameOverExplanationText->text, "why");
        EXPECT_EQ(shownEvents, c.state == S::REGULAR ? 1 : 0);
        EXPECT_EQ(screens.SummaryOverlayShown(), c.overlay);
    }

    // The see-summary button of a terminal state: the regular panel with the
    // exit still the only way on.
    summary->seeSummaryButton.front()->onClick.Invoke();
    EXPECT_EQ(summary->state, 1);
    EXPECT_TRUE(Shown(summary->overlay));
    EXPECT_TRUE(summary->root->Find("SummaryPanel")->activeSelf());
    EXPECT_FALSE(Shown(summary->nextDutyButton));
    EXPECT_TRUE(Shown(summary->exitButton));

    engine::LogCapture log;
    summary->Show(S::NONE, "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unexpected summary state - NONE"));
    // summaryState does take the refused value, while state keeps the one shown before. The two
    // can differ after such a call.
    EXPECT_EQ(summary->summaryState, S::NONE);
    EXPECT_EQ(summary->state, 1) << "nothing else changes";
}

using DutySummaryClose = SummaryFixture;

// The points follow the efficiency as shown, so 12 of 10 counts as 100 percent and not as 120.
// They belong to the duty that ended: closing the summary again must not add them a second time.
TEST_F(DutySummaryClose, AddsTheShownEfficiencysPointsOnceAndGoesToManagement) {
    const struct {
        const char* name;
        int32_t collected, obtainable;
        const char* shown;
        int32_t percent;
    } kCases[] = {
        {"half: one point", 5, 10, "50.00%", 50},
        {"over a hundred: the points of a hundred", 12, 10, "100.00%", 100},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The two cases share one game and one set of fakes, so points and counters start from
        // zero in each.
        game->SetCareerPoints(0);
        start.calls.clear();
        management.shown = 0;
        EndDuty(c.collected, c.obtainable);
        EXPECT_NE(summary->statisticsText->text.find(c.shown), std::string::npos) << summary->statisticsText->text;
        // The overlay is activated before Show, as in the other tests of the regular state; the
        // next-duty button is then there to be pressed.
        summary->ActivateOverlay(DutySummaryState::REGULAR);
        summary->Show(DutySummaryState::REGULAR, "");
        summary->nextDutyButton->onClick.Invoke();
        const int32_t points = LevelDataHelper::GetCareerPointsFromEfficincy(c.percent);
        EXPECT_EQ(game->CareerPoints(), points);
        EXPECT_GT(points, 0);
        EXPECT_FALSE(summary->Visible());
        EXPECT_EQ(management.shown, 1);
        // Exactly one start, with justLoaded false, since the duty was played and not loaded from
        // a save.
        EXPECT_EQ(start.calls, std::vector<bool>{false});
        // Closed again (the console's switch, or the view's cancel): no more.
        summary->CloseSummary();
        EXPECT_EQ(game->CareerPoints(), points);
    }
    // The loop compares with the helper's own result, so this line pins one real figure: 50
    // percent is worth one point.
    EXPECT_EQ(LevelDataHelper::GetCareerPointsFromEfficincy(50), 1);

    // The console's flag keeps the points out.
    game->SetCareerPoints(0);
    // With the flag set, the same 5 of 10 that earned a point above must leave the points at zero.
    manager->stopAddingCarrerPointsOnSumary = true;
    EndDuty(5, 10);
    summary->CloseSummary();
    EXPECT_EQ(game->CareerPoints(), 0);
}

// Closing the summary of a campaign that is ready for promotion opens the add view instead of
// leaving. The summary stays visible behind it, and neither management nor a new duty starts until
// the view is answered.
TEST_F(DutySummaryClose, ACampaignPromotionOpensTheAddViewBehindWhichTheSummaryStays) {
    game->campaignData->isCampaignPlay = true;
    game->readyToPromotion = true;
    game->stage = 2;
    game->districtsData = std::make_shared<DistrictsData>();
    // Not in ascending order on purpose of the check below: the view must receive the ids in the
    // order of the game's areas, 7 and then 3.
    game->districtsData->areas = {District(7), District(3)};
    int opened = 0;
    auto sub = summary->AddDistrictPanelShown.Subscribe([&] { ++opened; });
    EndDuty(5, 10);
    summary->ActivateOverlay(DutySummaryState::REGULAR);
    summary->Show(DutySummaryState::REGULAR, "");
    summary->CloseSummary();
    EXPECT_TRUE(view.active);
    EXPECT_TRUE(view.activatedCampaign);
    EXPECT_EQ(view.activatedStage, 2);
    EXPECT_EQ(view.ownedIds, (std::vector<int64_t>{7, 3}));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(summary->Visible());
    // Already set while the view is open; the fixture's TearDown clears it again.
    EXPECT_TRUE(DataLoaderAsync::IsReloading);
    EXPECT_TRUE(start.calls.empty());
    EXPECT_EQ(management.shown, 0);

    // Its cancel: management, the view closed.
    view.onCancel();
    // Cancelling closes both the view and the summary behind it and shows management once.
    EXPECT_FALSE(view.active);
    EXPECT_FALSE(summary->Visible());
    EXPECT_EQ(management.shown, 1);
}

// Pressing start in the add view can end without a purchase in two ways: a chosen entry without a
// record is refused with an error and leaves things as they are, and a choice with nothing new is
// treated as a cancel.
TEST_F(DutySummaryClose, AddDistrictsRefusesWithoutChangingTheGame) {
    game->districtsData = std::make_shared<DistrictsData>();
    game->districtsData->areas = {District(1)};
    game->readyToPromotion = true;
    game->SetCareerPoints(30);
    summary->ActivateOverlay(DutySummaryState::REGULAR);

    // A chosen district without its record: nothing changes.
    view.chosen = {District(1), nullptr};
    // Two chosen against one initial district means one was added, and it is the null one. The
    // price of 20 could be paid from the 30 points, so the refusal cannot come from a lack of
    // points.
    view.initial = 1;
    view.cost = 20;
    engine::LogCapture log;
    view.onStart();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "this is error why DistrictBounds is null DutySumary"));
    // The promotion, the points and the areas must all be as before, so the record has to be
    // checked ahead of any change to the game.
    EXPECT_TRUE(game->readyToPromotion);
    EXPECT_EQ(game->CareerPoints(), 30);
    EXPECT_EQ(game->districtsData->areas.size(), 1u);
    EXPECT_EQ(view.destroyed, 0);
    EXPECT_FALSE(DataLoaderAsync::IsReloading);

    // A free game that added nothing: the cancel.
    view.chosen = {District(1)};
    // Set by hand because the view was never opened here; otherwise its being closed would show
    // nothing. One chosen against one initial district adds none, so the cost of 20 is not taken
    // either.
    view.active = true;
    view.onStart();
    EXPECT_FALSE(view.active);
    EXPECT_FALSE(summary->Visible());
    EXPECT_EQ(management.shown, 1);
    EXPECT_EQ(game->CareerPoints(), 30);
}

// The limit itself is already refused: 900 MB reserved of 1000 is 90 percent and keeps the view
// closed, while 899 is just below it and lets the view open.
TEST_F(DutySummaryClose, TheFreeGamesPurchaseIsRefusedNearTheMemoryLimit) {
    SeamSwap system(DutySummary::systemMemoryMb, [] { return int64_t{1000}; });
    SeamSwap reserved(DutySummary::reservedBytes, [] { return int64_t{900} * 1024 * 1024; });  // at 90 %
    summary->ShowAddDistrictPanel();
    EXPECT_FALSE(view.active);
    // The function is replaced in place, so the same call can be repeated with one figure changed.
    DutySummary::reservedBytes = [] { return int64_t{899} * 1024 * 1024; };
    summary->ShowAddDistrictPanel();
    EXPECT_TRUE(view.active);
    // The management controller's purchase reaches it through its seam.
    view.active = false;
    DutySummary::reservedBytes = [] { return int64_t{0}; };
    game->campaignData->isCampaignPlay = true;
    DutySummary::systemMemoryMb = [] { return int64_t{0}; };
    summary->ShowAddDistrictPanel();
    EXPECT_TRUE(view.active) << "a campaign never asks the memory";
}

// A free game in a campaign city opened its view at stage 1, which chose the
// campaign's first districts besides the held one, free of cost.
TEST_F(DutySummaryClose, OnlyACampaignsViewChoosesItsStagesDistrictsAtOnce) {
    // Plenty of memory and none reserved, so the memory limit cannot be what keeps the view from
    // opening.
    SeamSwap system(DutySummary::systemMemoryMb, [] { return int64_t{16000}; });
    SeamSwap reserved(DutySummary::reservedBytes, [] { return int64_t{0}; });
    struct Case {
        const char* what;
        bool campaign;
        int32_t stage;
        int32_t given;  // 0: no stage's districts
    };
    // The stage reaches the view in a campaign only: stage 3 arrives as 3 there, and as 0 in a
    // free game.
    for (const Case& c : {Case{"a free game at its first stage", false, 1, 0},
                          Case{"a free game a story raised", false, 3, 0}, Case{"a campaign", true, 3, 3}}) {
        // Cleared in each pass, so the assertion below sees this opening and not the one before.
        view.active = false;
        game->campaignData->isCampaignPlay = c.campaign;
        game->stage = c.stage;
        summary->ShowAddDistrictPanel();
        ASSERT_TRUE(view.active) << c.what;
        EXPECT_EQ(view.activatedStage, c.given) << c.what;
    }
}

// The file exists, so the redo button is offered, and the fault shows up only when the replay
// reads it. The player must then still have the summary to leave by, with its state unchanged.
TEST_F(DutySummaryClose, AReplayWhoseAutosaveDoesNotReadKeepsTheSummary) {
    std::ofstream(Autosave()) << "not a saved game";
    summary->ActivateOverlay(DutySummaryState::GAMEOVER);
    summary->Show(DutySummaryState::GAMEOVER, "lost");
    ASSERT_TRUE(Shown(summary->redoButton.front()));
    engine::LogCapture log;
    summary->redoButton.front()->onClick.Invoke();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Replay of the lost duty failed"));
    EXPECT_TRUE(summary->Visible());
    EXPECT_EQ(summary->summaryState, DutySummaryState::GAMEOVER);
    EXPECT_TRUE(PopUpWindow::IsPopUpWindowActive()) << "the failure dialog";
    // The dialog's state is static, so it is closed here and not left for the next test.
    PopUpWindow::Hide();
}

// The exit goes to the menu in each case; the credits need a campaign and a win together. A
// scenario's win and a lost campaign each lack one of the two.
TEST_F(DutySummaryClose, TheExitLeavesForTheMenuWithTheCreditsOnlyAfterACampaign) {
    struct Platform : IDutyPlatform {
        void ExitToMainMenu() override { ++exits; }
        int exits = 0;
    } platform;
    struct Credits : ISummaryCredits {
        bool Exists() const override { return true; }
        void ShowCreditsOnMenuLoaded() override { ++shown; }
        int shown = 0;
    } credits;
    // Declared after the two fakes and therefore destroyed before them, so the swaps end while the
    // objects they point to still exist.
    SeamSwap platformSwap(DutyServices::platform, &platform);
    SeamSwap creditsSwap(DutySummary::credits, &credits);
    const struct {
        const char* name;
        bool campaign;
        DutySummaryState state;
        int credits;
    } kCases[] = {
        {"campaign's end", true, DutySummaryState::CONGRATS, 1},
        {"scenario's end", false, DutySummaryState::CONGRATS, 0},
        {"campaign lost", true, DutySummaryState::GAMEOVER, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Both counters start again in each case, so the expected numbers are for one press of the
        // button.
        platform.exits = credits.shown = 0;
        game->campaignData->isCampaignPlay = c.campaign;
        summary->Show(c.state, "");
        summary->exitButton->onClick.Invoke();
        EXPECT_EQ(platform.exits, 1);
        EXPECT_EQ(credits.shown, c.credits);
    }
}

using DutySummaryMedals = SummaryFixture;

// Two things are kept apart: the medal on screen belongs to the game just ended, while the saved
// one is the best so far and never falls.
TEST_F(DutySummaryMedals, StoredMedalsNeverGoDown) {
    game->isScenario = true;
    game->scenarioId = "flood";
    // Reads the save again on each call, so it checks what was written and not what is in memory.
    // Without any progress, or without a medal for this scenario, it gives -1.
    auto stored = [] {
        auto progress = GameSaves::LoadScenarioProgress();
        auto medal = progress ? progress->Find("flood") : nullptr;
        return medal ? medal->difficulty : -1;
    };
    game->scenarioDifficulty = LevelData::Dificulty::HARD;
    summary->Show(DutySummaryState::CONGRATS, "won");
    EXPECT_EQ(stored(), 2);
    EXPECT_TRUE(summary->gold->activeSelf());
    game->scenarioDifficulty = LevelData::Dificulty::EASY;
    summary->Show(DutySummaryState::CONGRATS, "won");
    // The saved 2 from HARD stays although EASY was won last; the panel shows bronze for this win
    // and no longer gold.
    EXPECT_EQ(stored(), 2) << "winning later on EASY keeps HARD";
    EXPECT_TRUE(summary->bronze->activeSelf());
    EXPECT_FALSE(summary->gold->activeSelf());

    // A lost EXPERT game with silver earned so far.
    game->scenarioId = "quake";
    game->scenarioDifficulty = LevelData::Dificulty::EXPERT;
    // awardedMedal counts from one, with zero for none, while the saved difficulty counts from
    // zero: silver is 2 here and 1 in the save.
    game->awardedMedal = 2;
    summary->Show(DutySummaryState::GAMEOVER, "lost");
    auto progress = GameSaves::LoadScenarioProgress();
    ASSERT_NE(progress->Find("quake"), nullptr);
    EXPECT_EQ(progress->Find("quake")->difficulty, 1);
    EXPECT_TRUE(summary->lostSilver->activeSelf());
    EXPECT_FALSE(summary->lostBronze->activeSelf());
    // None earned: nothing shown or stored.
    game->scenarioId = "storm";
    // A scenario id not used above, so a null result means that this loss wrote nothing.
    game->awardedMedal = 0;
    summary->Show(DutySummaryState::GAMEOVER, "lost");
    EXPECT_EQ(GameSaves::LoadScenarioProgress()->Find("storm"), nullptr);
    EXPECT_FALSE(summary->lostSilver->activeSelf());
}

using DutySummaryLists = SummaryFixture;

// Builds the same screen tall. The orientation must be given before the build, because the screen
// reads it as it starts.
struct PortraitSummary : SummaryFixture {
    engine::ScreenOrientation StartOrientation() const override { return engine::ScreenOrientation::Portrait; }
};

// Started wide, both parts show; started tall, the more-info button switches
// between the member events and the incidents.
TEST_F(DutySummaryLists, StartedInLandscapeTheMemberEventsShowBesideTheIncidents) {
    EXPECT_TRUE(summary->moreInfo->activeSelf());
    EXPECT_TRUE(summary->incidentPanel->activeSelf());
}

// Pressed twice: the first press swaps the two parts, and the second must bring back exactly the
// starting state.
TEST_F(PortraitSummary, TheMoreInfoButtonSwitchesBetweenTheMemberEventsAndTheIncidents) {
    EXPECT_FALSE(summary->moreInfo->activeSelf());
    EXPECT_TRUE(summary->incidentPanel->activeSelf());
    summary->buttonMoreInfo->onClick.Invoke();
    EXPECT_TRUE(summary->moreInfo->activeSelf());
    EXPECT_FALSE(summary->incidentPanel->activeSelf());
    summary->buttonMoreInfo->onClick.Invoke();
    EXPECT_FALSE(summary->moreInfo->activeSelf());
    EXPECT_TRUE(summary->incidentPanel->activeSelf());
}

// The regular summary's sides: beside each other on a wide canvas (the
// incidents on its left two thirds, the statistics on its right third),
// one at a time under their two buttons on a tall one.
TEST_F(DutySummaryLists, AWideScreenShowsBothSidesBesideEachOther) {
    engine::UiSystem::Main().Layout();
    // Laid out before and after: SeeSummary changes what is active, and the rectangles read below
    // must be those of the new arrangement.
    summary->SeeSummary();
    engine::UiSystem::Main().Layout();
    const float w = summary->dutySummaryCanvas->canvasRect().width;
    // With a width of zero the positions below would say nothing, so the test stops here.
    ASSERT_GT(w, 0);
    EXPECT_FALSE(summary->activationButtonsHolder->activeSelf());
    ASSERT_TRUE(summary->incidentsSide->activeInHierarchy() && summary->statisticsSide->activeInHierarchy());
    const engine::Rect incidents = summary->incidentsSide->canvasRect(), statistics = summary->statisticsSide->canvasRect();
    // The edges follow the canvas width. At a width of 1000 the incidents run from 20 to 650 and
    // the statistics from 670 to 980, with a gap of 20 between them.
    EXPECT_NEAR(incidents.xMin(), 20, 0.5f);
    EXPECT_NEAR(incidents.xMax(), w - 0.35f * w, 0.5f);
    EXPECT_NEAR(statistics.xMin(), w - 0.33f * w, 0.5f);
    EXPECT_NEAR(statistics.xMax(), w - 20, 0.5f);
    summary->showIncidentsButton->onClick.Invoke();
    EXPECT_TRUE(summary->statisticsSide->activeSelf()) << "the switch is the tall screen's";
}

TEST_F(PortraitSummary, ATallScreenSwitchesBetweenTheSidesAndShowsBothOnceTurned) {
    // The widths checked below are canvas widths after layout, so a pass runs both before and
    // after the summary is shown.
    engine::UiSystem::Main().Layout();
    summary->SeeSummary();
    engine::UiSystem::Main().Layout();
    EXPECT_TRUE(summary->activationButtonsHolder->activeInHierarchy());
    EXPECT_TRUE(summary->statisticsSide->activeSelf());
    EXPECT_FALSE(summary->incidentsSide->activeSelf()) << "the statistics come first";
    EXPECT_FLOAT_EQ(summary->detailsText->fontSize, 28) << "the whole width takes larger letters";
    const float w = summary->dutySummaryCanvas->canvasRect().width;
    // A margin of 20 on either side leaves the whole width less 40 to the one side that is
    // showing.
    EXPECT_NEAR(summary->statisticsSide->canvasRect().width, w - 40, 0.5f);
    summary->showIncidentsButton->onClick.Invoke();
    EXPECT_TRUE(summary->incidentsSide->activeSelf());
    EXPECT_FALSE(summary->statisticsSide->activeSelf());
    // The incidents side was switched off during the last pass, so it needs another one before its
    // width can be read.
    engine::UiSystem::Main().Layout();
    EXPECT_NEAR(summary->incidentsSide->canvasRect().width, w - 40, 0.5f);
    summary->showStatisticsButton->onClick.Invoke();
    EXPECT_FALSE(summary->incidentsSide->activeSelf());
    // Turned while the incidents are switched off, so the turn itself must bring that side back,
    // remove the two buttons and return the letters from 28 to 14.
    DeviceOrientationManager::SetCurrentOrientation(engine::ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(summary->incidentsSide->activeSelf() && summary->statisticsSide->activeSelf());
    EXPECT_FALSE(summary->activationButtonsHolder->activeSelf());
    EXPECT_FLOAT_EQ(summary->statisticsText->fontSize, 14);
}

TEST_F(DutySummaryLists, TheIncidentListLeavesOutMergedOnesAndEmptiesOnClose) {
    IncidentSceneOpinion merged;
    merged.merged = true;
    IncidentSceneOpinion solved;
    solved.solveType = "SOLVED";
    auto stats = std::make_shared<Statistics>();
    // One merged scene is enough to leave an incident out, even with a solved scene beside it. An
    // incident without scenes stays, so two of the three are listed.
    stats->incidentsRemovedFromMap = {std::make_shared<FakeIncident>("fight", std::vector{solved}),
                                      std::make_shared<FakeIncident>("merged", std::vector{merged, solved}),
                                      std::make_shared<FakeIncident>("noscene")};
    auto member = std::make_shared<TeamMember>();
    stats->lastDutyMemberEvents = {
        std::make_shared<TeamMemberEvent>(member, TeamMemberEvent::TeamMemberEventType::INJURED)};
    // The lists are filled from the active statistics, so these must be set before
    // FillSummaryLists.
    game->activeStatistics = stats;
    engine::LogCapture log;
    screens.FillSummaryLists();
    // The log counts the incidents before the merged one is left out, hence 3 here and 2 below.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "INCIDENTS REMOVED FROM MAP 3"));
    ASSERT_EQ(summary->ShownIncidents().size(), 2u);
    EXPECT_EQ(summary->ShownIncidents()[0]->TypeId(), "fight");
    EXPECT_EQ(summary->ShownIncidents()[1]->TypeId(), "noscene");
    auto* rows = summary->root->Find("SummaryPanel/IncidentsSide/IncidentPanel/IncidentList/Scroll/Content");
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->childCount(), 2);
    auto* row = dynamic_cast<IncidentLabelNew*>(rows->GetChild(0));
    ASSERT_NE(row, nullptr);
    // The type id stands twice in the key, and with no language loaded the row shows the key
    // itself.
    EXPECT_EQ(row->incidentNameText->text, "incident.fight.fight");
    auto* events = summary->root->Find("SummaryPanel/IncidentsSide/MoreInfo/MemberEventsList/Scroll/Content");
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->childCount(), 1);

    // Ends a duty so that the summary has one to close. Closing removes the rows but keeps their
    // container, so the pointer taken above can still be read.
    EndDuty(1, 2);
    summary->CloseSummary();
    EXPECT_EQ(rows->childCount(), 0);
}

// A member event row names the member beside its icon and photo: neither
// picture lies over the name or the event's text.
TEST_F(DutySummaryLists, AMemberEventsTextsStayClearOfItsIconAndPhoto) {
    auto stats = std::make_shared<Statistics>();
    auto member = std::make_shared<TeamMember>();
    stats->lastDutyMemberEvents = {
        std::make_shared<TeamMemberEvent>(member, TeamMemberEvent::TeamMemberEventType::INJURED)};
    game->activeStatistics = stats;
    summary->ActivateOverlay(DutySummaryState::REGULAR);
    summary->Show(DutySummaryState::REGULAR, "");
    // The rows are made after the panel is shown and before the layout below, which gives them
    // their size and place.
    screens.FillSummaryLists();
    auto* events = summary->root->Find("SummaryPanel/IncidentsSide/MoreInfo/MemberEventsList/Scroll/Content");
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->childCount(), 1);
    auto* row = dynamic_cast<MemberEventPanel*>(events->GetChild(0));
    ASSERT_NE(row, nullptr);
    // Both pictures shown, as for a member with a photo and a packaged icon.
    row->icon->SetActive(true);
    row->photo->SetActive(true);
    // A fixed screen size, so the rectangles do not depend on the size another test left behind.
    engine::UiSystem::Main().SetScreenSize({1280, 720});
    engine::UiSystem::Main().Layout();
    for (const engine::Text* text : {row->nameText.get(), row->eventDesc.get()}) {
        // A text squeezed to nothing would overlap nothing, so its width is checked before the
        // overlaps.
        EXPECT_GT(text->canvasRect().width, 100) << text->name;
        for (const engine::Image* picture : {row->icon.get(), row->photo.get()})
            EXPECT_FALSE(text->canvasRect().Overlaps(picture->canvasRect())) << text->name << " under " << picture->name;
    }
}

// More rows than the panel holds: each keeps its height (the list scrolls),
// so a row's reputation line never lies over the next row's title.
TEST_F(DutySummaryLists, ManyIncidentRowsKeepTheirHeightAndDoNotOverlap) {
    IncidentSceneOpinion solved;
    solved.solveType = "SOLVED";
    auto stats = std::make_shared<Statistics>();
    // Twelve rows are more than the panel holds at the size set below, which is when rows without
    // a fixed height would be squeezed.
    for (int i = 0; i < 12; ++i)
        stats->incidentsRemovedFromMap.push_back(std::make_shared<FakeIncident>("fight", std::vector{solved}));
    game->activeStatistics = stats;
    summary->ActivateOverlay(DutySummaryState::REGULAR);
    summary->Show(DutySummaryState::REGULAR, "");
    screens.FillSummaryLists();
    engine::UiSystem::Main().SetScreenSize({1280, 720});
    engine::UiSystem::Main().Layout();
    auto* rows = summary->root->Find("SummaryPanel/IncidentsSide/IncidentPanel/IncidentList/Scroll/Content");
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->childCount(), 12);
    for (int i = 0; i < 12; ++i) {
        const engine::Rect row = rows->GetChild(i)->canvasRect();
        EXPECT_FLOAT_EQ(row.height, IncidentRowTexts::kFoldedHeight) << "row " << i;
        // Heights grow upwards here, so a row's top edge may reach the bottom edge of the row
        // before it but not go above it.
        if (i > 0) { EXPECT_LE(row.yMax(), rows->GetChild(i - 1)->canvasRect().yMin()) << "row " << i; }
    }
}

// A duty with many member events: their rows scroll in the list, none cut
// off by the window or lying over another control.
TEST_F(DutySummaryLists, ManyMemberEventsScrollInTheirList) {
    auto stats = std::make_shared<Statistics>();
    for (int i = 0; i < 14; ++i)
        stats->lastDutyMemberEvents.push_back(std::make_shared<TeamMemberEvent>(
            std::make_shared<TeamMember>(), TeamMemberEvent::TeamMemberEventType::INJURED));
    game->activeStatistics = stats;
    summary->ActivateOverlay(DutySummaryState::REGULAR);
    summary->Show(DutySummaryState::REGULAR, "");
    screens.FillSummaryLists();
    // Switched on by hand, so the events are laid out and checked whichever part the screen
    // started with.
    summary->moreInfo->SetActive(true);
    engine::UiSystem::Main().SetScreenSize({1280, 720});
    engine::UiSystem::Main().Layout();
    auto* rows = summary->root->Find("SummaryPanel/IncidentsSide/MoreInfo/MemberEventsList/Scroll/Content");
    ASSERT_NE(rows, nullptr) << "the events lie in a scroll view";
    ASSERT_EQ(rows->childCount(), 14);
    // Collected as text and compared at the end, so a failure prints the faults found instead of
    // just a count. Faults elsewhere on the screen are left to other tests.
    std::vector<std::string> faults;
    // (No language is loaded here: the texts are their keys.)
    for (const auto& f : engine::CheckLayout(engine::UiSystem::Main()))
        if (f.path.find("MemberEventsList") != std::string::npos && f.kind != engine::LayoutFaultKind::UnresolvedText)
            faults.push_back(engine::Describe(f));
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// Leaving for the menu unloads the gameplay scene: a shown summary (a
// scenario's end, a game over) must not stay drawn over the menu.
TEST_F(DutySummaryStates, ItsCanvasGoesWithTheSummary) {
    summary->Show(DutySummaryState::CONGRATS, "");
    // Kept for its address only. The canvas may be gone by the last check, so the pointer is
    // compared and never followed.
    const engine::Widget* canvas = summary->dutySummaryCanvas.get();
    auto listed = [&] {
        for (const auto& c : engine::UiSystem::Main().canvases())
            if (c.get() == canvas) return true;
        return false;
    };
    // Makes sure the canvas is found while the summary lives, so that its absence later shows a
    // removal.
    ASSERT_TRUE(listed());
    engine::Destroy(summary->gameObject());
    // A frame passes so that the destruction has gone through before the canvases are searched
    // again.
    RunFrames(1);
    EXPECT_FALSE(listed());
}

}  // namespace
