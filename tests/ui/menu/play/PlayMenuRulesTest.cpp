// The main panel's play button, the escape rule, the last-duty question, the
// campaign progress, the career-stage locks, the difficulty and customisation
// windows' values, the privacy page and names shown in rich text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/CareerConfig.h"
#include "app/config/StoryModulesConfig.h"
#include "engine/core/Paths.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/core/testing/TemporaryFolder.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/log/Log.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/LevelData.h"
#include "model/statistics/AchievementsGranter.h"
#include "model/story/ScenariosProgress.h"
#include "model/game/NewGameChoices.h"
#include "model/story/FreegameSpecification.h"
#include "model/story/StoryModule.h"
#include "ui/menu/scenarios/CareerStageWindow.h"
#include "ui/menu/districts/DistrictDataTag.h"
#include "start/StartNewCampaign.h"
#include "ui/menu/play/PlayMenu.h"
#include "ui/menu/escape/SavedGames.h"
#include "ui/menu/scenarios/ScenarioList.h"
#include "ui/toolkit/input/SwipeManager.h"
#include "ui/toolkit/popup/TooltipTrigger.h"
#include "ui/menu/play/UrlButton.h"
#include "ui/menu/scene/MenuServices.h"
#include "ui/menu/scenarios/LevelDificultyWindow.h"

namespace {

// Activate asks hasSave and hasValidSave again on each call and derives three things from the
// answers: whether the campaign button is shown, whether the load button takes clicks, and the
// caption key. With no save at all, both buttons are off; a save that is not valid is enough to
// turn both on, but with the continue caption instead of the start one.
TEST(PlayMenuRulesTest, PlayButtonFollowsTheSaves) {
    struct Case {
        const char* what;
        bool anySave, validSave;
        bool campaignShown, savesOpen;
        const char* key;
        // True when ChoosePlayButton gives a case other than NoSave. That already holds for saves
        // of which none is valid, so the middle row has validSave false and continues true.
        bool continues;
    } cases[] = {
        {"no save at all", false, false, false, false,
         "text.descriptions.WhiteButtonText_CampaignBtn_MainButtons_PlayMenuPanel_Canvas", false},
        {"saves, none valid", true, false, true, true, "text.descriptions.Text_ContinueBtn_MainButtons_PlayMenuPanel_Canvas",
         true},
        {"a valid save", true, true, true, true, "text.descriptions.Text_StartBtn_Buttons_Canvas", true},
    };
    for (const Case& c : cases) {
        // The panel remembers that it has seen a valid save, so each case gets a new one; a shared
        // panel would carry the start caption into a case that expects another.
        PlayMenuPanelMain panel;
        panel.campaignBtn = std::make_shared<engine::Button>("CampaignBtn");
        panel.loadBtn = std::make_shared<engine::Button>("LoadBtn");
        panel.hasSave = [&] { return c.anySave; };
        panel.hasValidSave = [&] { return c.validSave; };
        panel.Activate(nullptr);
        EXPECT_EQ(panel.campaignBtn->activeSelf(), c.campaignShown) << c.what;
        EXPECT_EQ(panel.loadBtn->interactable, c.savesOpen) << c.what;
        EXPECT_EQ(panel.PlayButtonKey(), c.key) << c.what;
        EXPECT_EQ(PlayMenuPanelMain::ChoosePlayButton(c.anySave, c.validSave) != PlayButtonCase::NoSave, c.continues)
            << c.what;
    }
    // Once a valid save was seen, the caption stays even when the saves go.
    PlayMenuPanelMain panel;
    // Both questions read this one variable by reference, so setting it to false between the two
    // Activate calls makes every save vanish for the same panel.
    bool valid = true;
    panel.hasSave = [&] { return valid; };
    panel.hasValidSave = [&] { return valid; };
    panel.Activate(nullptr);
    valid = false;
    panel.Activate(nullptr);
    EXPECT_EQ(panel.PlayButtonKey(), "text.descriptions.Text_StartBtn_Buttons_Canvas");
}

// The extras panel opens from the main panel, which it goes back to.
TEST(PlayMenuRulesTest, ExtrasOpenFromTheMainPanelAndGoBackToIt) {
    PlayMenu menu;
    menu.mainPanel.panelObject = std::make_shared<engine::Widget>("MainPanel");
    menu.extrasPanel.panelObject = std::make_shared<engine::Widget>("ExtrasPanel");
    // With no saves, opening the main panel does not depend on what lies in the user's folder.
    menu.mainPanel.hasSave = menu.mainPanel.hasValidSave = [] { return false; };
    // Both panels get the menu they belong to, the same object whose current panel ExtrasBtn and
    // Back are then seen to change. Just one panel object is active at a time: opening the extras
    // hides the main panel's, and going back hides the extras'.
    menu.mainPanel.playMenu = menu.extrasPanel.playMenu = &menu;
    menu.SetPanel(&menu.mainPanel, nullptr);
    menu.mainPanel.ExtrasBtn();
    EXPECT_TRUE(menu.IsCurrentPanel(&menu.extrasPanel));
    EXPECT_TRUE(menu.extrasPanel.panelObject->activeSelf());
    EXPECT_FALSE(menu.mainPanel.panelObject->activeSelf());
    menu.extrasPanel.Back();
    EXPECT_TRUE(menu.IsCurrentPanel(&menu.mainPanel));
    EXPECT_FALSE(menu.extrasPanel.panelObject->activeSelf());
}

// The load button beside the globe shows only once a save is shown there,
// which becomes the chosen save; leaving the saved games or the scenarios
// hides it, and without a chosen save it loads nothing.
TEST(PlayMenuRulesTest, TheLoadButtonShowsWithASaveOnTheGlobeAndGoesWithItsPanel) {
    PlayMenu menu;
    menu.loadGameBtn = std::make_shared<engine::Button>("LoadGameBtn");
    // Hidden by hand first, so that the check after the null save shows that ShowOnEarth left the
    // button alone, and the check after a real save shows that it turned it on.
    menu.loadGameBtn->SetActive(false);
    engine::LogCapture log;
    menu.LoadGame();
    EXPECT_TRUE(log.Contains("No save shown on the globe to load"));
    // A null save counts as no save: the button stays hidden and ChosenSave stays empty, so
    // LoadGame still has nothing to load.
    menu.ShowOnEarth(std::shared_ptr<LevelData>());
    EXPECT_FALSE(menu.loadGameBtn->activeSelf());
    EXPECT_FALSE(menu.ChosenSave);
    auto save = std::make_shared<LevelData>();
    menu.ShowOnEarth(save);
    EXPECT_TRUE(menu.loadGameBtn->activeSelf());
    EXPECT_EQ(menu.ChosenSave, save);
    PlayMenuPanel* panels[] = {menu.loadGamePanel.get(), menu.scenariosPanel.get()};
    for (PlayMenuPanel* panel : panels) {
        // The previous panel's Deactivate has hidden the button, so it is shown again before each
        // panel; otherwise the second panel would pass without doing anything.
        menu.ShowOnEarth(save);
        panel->playMenu = &menu;
        panel->Deactivate();
        EXPECT_FALSE(menu.loadGameBtn->activeSelf());
    }
}

// At start-up the medals won on HARD grant their scenarios' achievements;
// lower medals, and scenarios the platform has no achievement for, do not.
TEST(PlayMenuRulesTest, HardMedalsGrantTheirScenariosAchievementsAtStart) {
    // Knows every achievement id except achiv_unknown and notes what is unlocked. The ids asked
    // for are "achiv_" followed by the scenario's id, so scn_hard becomes achiv_scn_hard.
    struct Recording : IAchievementsService {
        bool Has(const std::string& id) const override { return id != "achiv_unknown"; }
        void Unlock(const std::string& id) override { unlocked.push_back(id); }
        void IncrementBy(const std::string&, int32_t) override {}
        std::vector<std::string> unlocked;
    } service;
    // The granter reaches the platform through this static pointer, so the recording service must
    // be in place before the grant. It is declared after the service and therefore destroyed
    // before it.
    SeamSwap granter(AchievementsGranter::service, &service);
    ScenariosProgress progress;
    // The number is the difficulty the medal was won on, and 2 is the one that grants. The expert
    // medal with 3 grants nothing, so the rule is an exact match and not "at least HARD". The last
    // pair has the right difficulty but an id the service does not have.
    const std::pair<const char*, int32_t> kMedals[] = {
        {"scn_easy", 0}, {"scn_normal", 1}, {"scn_hard", 2}, {"scn_expert", 3}, {"unknown", 2}};
    for (const auto& [id, difficulty] : kMedals) progress.RecordMedal(id, difficulty);
    // A null entry in the medal list has to be passed over without a crash and without stopping
    // the grant.
    progress.medals.push_back(nullptr);
    PlayMenu::GrantScenarioAchievements(progress);
    EXPECT_EQ(service.unlocked, std::vector<std::string>{"achiv_scn_hard"});
}

// The drawer: swipes only open (up) or only close (down), the toggle flips
// it, nothing moves while the panel is hidden, each move blocks tooltips for
// 2 s, and the panel's return brings the drawer back as it was left.
TEST(PlayMenuRulesTest, DrawerOpensBySwipeOrToggleAndComesBackAsLeft) {
    PlayMenuPanelMain panel;
    panel.panelObject = std::make_shared<engine::Widget>("MainPanel");
    panel.drawer.drawer = panel.panelObject->AddChild<engine::Widget>("Drawer");
    panel.drawer.closedPosition = {0, 40};
    panel.drawer.openPosition = {0, -6};
    panel.hasSave = panel.hasValidSave = [] { return false; };
    // The panel's clock is replaced by this variable, so the tooltip block's two seconds can be
    // stepped through without waiting.
    float now = 100;
    panel.now = [&] { return now; };
    SwipeManager swipes;
    panel.SubscribeSwipes(swipes);
    TooltipTrigger::blockTooltipTriger = false;

    // One move of the drawer and what it must leave behind. The steps run in order on one panel,
    // so each starts from the state the one before it left; blocked tells whether this very step
    // raised the tooltip block, which happens only if the drawer really changed.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool open;
        bool blocked;
    } steps[] = {
        {"a swipe down while closed does nothing", [&] { swipes.OnSwipeDown.Invoke(); }, false, false},
        {"a swipe up opens", [&] { swipes.OnSwipeUp.Invoke(); }, true, true},
        {"a second swipe up keeps it open", [&] { swipes.OnSwipeUp.Invoke(); }, true, false},
        {"the toggle closes", [&] { panel.ToggleOptions(); }, false, true},
        {"the toggle opens", [&] { panel.ToggleOptions(); }, true, true},
        {"a swipe down closes", [&] { swipes.OnSwipeDown.Invoke(); }, false, true},
    };
    for (const Step& s : steps) {
        // The flag is static and nothing here lowers it between steps, so it is cleared by hand;
        // otherwise the block from the first swipe up would still be seen after the second one,
        // which moves nothing.
        TooltipTrigger::blockTooltipTriger = false;
        s.act();
        EXPECT_EQ(panel.drawer.isOpen, s.open) << s.what;
        // The panel keeps its own copy of the drawer's state and must change it together with
        // isOpen, as the copy is what survives when the drawer itself is closed behind the panel's
        // back.
        EXPECT_EQ(panel.stateOfAnimator, s.open) << s.what;
        EXPECT_EQ(TooltipTrigger::blockTooltipTriger, s.blocked) << s.what;
    }
    // Sliding takes a quarter second; only an open drawer takes clicks.
    panel.ToggleOptions();
    // 0.1 s of the 0.25 s slide leaves the drawer part way: already visible, not yet taking
    // clicks. The next 0.2 s bring the total to 0.3 s, past the end, and the position must then be
    // exactly the open one and not beyond it.
    panel.Tick(0.1f);
    EXPECT_FALSE(panel.drawer.drawer->blocksRaycasts);
    EXPECT_GT(panel.drawer.drawer->alpha, 0.0f);
    panel.Tick(0.2f);
    EXPECT_EQ(panel.drawer.drawer->anchoredPosition, (engine::Vector2{0, -6}));
    EXPECT_TRUE(panel.drawer.drawer->blocksRaycasts);
    // The block lifts only after 2 s of engine time.
    now += 1.9f;
    // Tick(0) adds no sliding time, so the block is measured by the panel's clock alone. It was
    // raised at 100: at 101.9 it still holds, at 102.1 it is over.
    panel.Tick(0);
    EXPECT_TRUE(TooltipTrigger::blockTooltipTriger);
    now += 0.2f;
    panel.Tick(0);
    EXPECT_FALSE(TooltipTrigger::blockTooltipTriger);
    // Hidden panel: neither the toggle nor a swipe moves the drawer.
    panel.panelObject->SetActive(false);
    // On a visible panel the toggle would close the open drawer and raise the block, so isOpen
    // still true and the flag still false show that neither input got through.
    panel.ToggleOptions();
    swipes.OnSwipeDown.Invoke();
    EXPECT_TRUE(panel.drawer.isOpen);
    EXPECT_FALSE(TooltipTrigger::blockTooltipTriger);
    // Back on the panel the drawer is open at once, as it was left.
    panel.panelObject->SetActive(true);
    // Closes the drawer directly, without telling the panel, which still remembers it as open.
    // Activate goes by that memory and sets openFraction to 1 at once, with no slide to wait for.
    panel.drawer.Set(false);
    panel.Activate(nullptr);
    EXPECT_TRUE(panel.drawer.isOpen);
    EXPECT_EQ(panel.drawer.openFraction, 1.0f);
    // A campaign click blocks tooltips too.
    panel.CampaignBtn();
    EXPECT_TRUE(TooltipTrigger::blockTooltipTriger);
    // The flag is static and outlives this test, so it is left lowered for the tests that follow.
    TooltipTrigger::blockTooltipTriger = false;
}

// A campaign started from the districts plays its configured story list, or
// the packaged campaign's when the configuration names none.
TEST(PlayMenuRulesTest, ACampaignWithoutAConfiguredStoryListPlaysThePackagedOne) {
    engine::testing::TemporaryFolder user{"play-menu"};
    ASSERT_TRUE(engine::Paths::Configure(user.string(), CONTROLROOM_DATA_DIR));
    // A reference into the shared configuration section, so assigning to it changes what StartGame
    // reads. The copy on the next line is what puts the configured value back at the end.
    std::string& path = DevSection<StoryModulesConfig>().campaignPandemic.StoryModulesPath;
    const std::string configured = path;
    for (const std::string& named : {configured, std::string()}) {
        SCOPED_TRACE("configured: '" + named + "'");
        path = named;
        PlayMenu menu;
        std::shared_ptr<StartGameStrategy> started;
        // Takes the place of entering the game: StartGame hands over the strategy it built, and
        // the test keeps it to look inside.
        menu.enterGame = [&](std::shared_ptr<StartGameStrategy> s) { started = std::move(s); };
        // A campaign started from the districts is recognised by this flag; StartGame must then
        // build a StartNewCampaign.
        menu.CampaignPlay = true;
        menu.ChosenArea = std::make_shared<DistrictsData>();
        engine::LogCapture log;
        menu.StartGame(std::make_shared<DistrictsData>());
        // The cast gives null if StartGame chose another kind of strategy, and the ASSERT below
        // stops the test before the pointer is used.
        auto* campaign = dynamic_cast<StartNewCampaign*>(started.get());
        ASSERT_NE(campaign, nullptr);
        ASSERT_TRUE(campaign->storyModuleList && campaign->storyModuleList->storyModules);
        std::vector<std::string> ids;
        for (const auto& module : *campaign->storyModuleList->storyModules) ids.push_back(module->id);
        // Both passes must find the campaign's own module, so a fallback that gives an empty or
        // unrelated list fails here; the next check adds that falling back is not logged as an
        // error.
        EXPECT_THAT(ids, ::testing::Contains("sm_campaign"));
        EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    }
    path = configured;
    engine::Paths::Reset();
}

// The first row is the one combination that quits. Each other row changes exactly one of its five
// flags, so each condition is shown to be enough by itself to stop the quitting.
TEST(PlayMenuRulesTest, EscapeQuitsOnlyFromTheMainPanelWithNothingOpen) {
    struct Case {
        bool main, dialog, escape, credits, options, quits;
    } cases[] = {
        {true, false, true, false, false, true},   {false, false, true, false, false, false},
        {true, true, true, false, false, false},   {true, false, false, false, false, false},
        {true, false, true, true, false, false},   {true, false, true, false, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayMenu::EscapeQuits(c.main, c.dialog, c.escape, c.credits, c.options), c.quits)
            << c.main << c.dialog << c.escape << c.credits << c.options;
}

// A new LevelData counts as a free game without the modules, so it asks. Each of the other three
// differs from it by one flag, and that flag alone silences the question.
TEST(PlayMenuRulesTest, OnlyFreeGameSavesWithoutTheLastDutyModulesAsk) {
    LevelData free, campaign, scenario, withModules;
    campaign.campaignData->isCampaignPlay = true;
    scenario.isScenario = true;
    withModules.lastSMadded = true;
    EXPECT_TRUE(PlayMenu::AsksLastDutyQuestion(free));
    EXPECT_FALSE(PlayMenu::AsksLastDutyQuestion(campaign));
    EXPECT_FALSE(PlayMenu::AsksLastDutyQuestion(scenario));
    EXPECT_FALSE(PlayMenu::AsksLastDutyQuestion(withModules));
}

// The rows with game alone set fit (duty + 1) / 32 in per cent: duty 0 gives 3.125, shown as 3; 15
// gives 50; 19 gives 62.5, shown as 62 because a half goes to the even neighbour, where rounding
// up would show 63. Duty 31 is the full 100, 40 is held there and -5 is held at 0. The last two
// rows fit a longer campaign, 18 of 36, for duty 17. Success comes with 100.
TEST(PlayMenuRulesTest, CampaignProgressRoundsHalvesToEvenAndStopsAtTheEnds) {
    struct Case {
        bool game, pandemic;
        int duty, shown;
        bool success;
    } cases[] = {
        {true, false, 0, 3, false},   {true, false, 15, 50, false}, {true, false, 19, 62, false},
        {true, false, 31, 100, true}, {true, false, 40, 100, true}, {true, false, -5, 0, false},
        {true, true, 17, 50, false},  {false, false, 17, 50, false},
    };
    for (const Case& c : cases) {
        const CampaignProgress p = CampaignProgressSlider::Compute(c.game, c.pandemic, c.duty);
        EXPECT_EQ(p.shown, c.shown) << c.duty;
        EXPECT_EQ(p.success, c.success) << c.duty;
        EXPECT_EQ(p.text, std::to_string(c.shown) + "%");
    }
}

// The career configuration is shared by the whole test program, and the cases below change it. The
// fixture copies it before each test and writes it back in TearDown, which runs even when an
// ASSERT has ended the test early.
class CareerStagesTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = DevSection<CareerConfig>(); }
    void TearDown() override { DevSection<CareerConfig>() = saved_; }
    // Builds a window with the four stages in rising order, each with its own button. The tests
    // rely on that order: index 1 is MIDDLE and index 3 is PRINCIPAL.
    static CareerStageWindow Window() {
        CareerStageWindow w;
        for (auto s : {LevelDataCareerStage::JUNIOR, LevelDataCareerStage::MIDDLE, LevelDataCareerStage::SENIOR,
                       LevelDataCareerStage::PRINCIPAL}) {
            CareerStageLabel label;
            label.careerStage = s;
            label.button = std::make_shared<engine::Button>();
            w.carrerStages.push_back(label);
        }
        w.topInfo = std::make_shared<engine::Widget>();
        return w;
    }
    static std::vector<bool> Locks(const CareerStageWindow& w) {
        std::vector<bool> out;
        for (const auto& l : w.carrerStages) out.push_back(l.locked);
        return out;
    }
    CareerConfig saved_;
};

// Show locks the stages above the highest reached one, except that MIDDLE is open even when only
// JUNIOR is reached. With SENIOR and PRINCIPAL both locked the hint shown is still that of the
// last one, Milestone4. With nothing locked the key falls back to the window's title and the hint
// is hidden.
TEST_F(CareerStagesTest, StagesAboveTheReachedOneAreLockedWithTheLastHint) {
    const std::string title = "text.descriptions.Title_CareerStageWindow_UIRoot (DistrictsView)_DistrictsViewPanel_Canvas";
    struct Case {
        const char* what;
        LevelDataCareerStage highest;
        bool unlockAll;
        std::vector<bool> locks;
        std::string key;
    } cases[] = {
        {"below the entry stage: up to MIDDLE", LevelDataCareerStage::JUNIOR, false, {false, false, true, true},
         "text.descriptions.AvailInText_Milestone4_Labels_CareerStageWindow_UIRoot (DistrictsView)_DistrictsViewPanel_Canvas"},
        {"SENIOR reached", LevelDataCareerStage::SENIOR, false, {false, false, false, true},
         "text.descriptions.AvailInText_Milestone4_Labels_CareerStageWindow_UIRoot (DistrictsView)_DistrictsViewPanel_Canvas"},
        {"every stage reached", LevelDataCareerStage::PRINCIPAL, false, {false, false, false, false}, title},
        {"all unlocked by the configuration", LevelDataCareerStage::JUNIOR, true, {false, false, false, false}, title},
    };
    for (const Case& c : cases) {
        // Set before Show, which decides the locks. With it on, a player who has reached only
        // JUNIOR finds all four stages open.
        DevSection<CareerConfig>().unlockAllCareerStages = c.unlockAll;
        CareerStageWindow w = Window();
        // Starts at a stage other than MIDDLE, so the last check of the case can only pass if the
        // click on index 1 really reached OnSelect.
        LevelDataCareerStage picked = LevelDataCareerStage::JUNIOR;
        int picks = 0;
        w.OnSelect = [&](LevelDataCareerStage s) {
            picked = s;
            ++picks;
        };
        w.Show(c.highest);
        EXPECT_EQ(Locks(w), c.locks) << c.what;
        EXPECT_EQ(w.topInfoKey, c.key) << c.what;
        EXPECT_EQ(w.topInfo->activeSelf(), c.key != title) << c.what;
        // A locked stage's click only shows the hint.
        w.carrerStages[3].button->Press();
        // A press on PRINCIPAL counts either as a pick or as a warning, never as both: in the
        // first two cases it is locked and gives 0 picks and 1 warning, in the last two 1 pick and
        // 0 warnings.
        EXPECT_EQ(picks, c.locks[3] ? 0 : 1) << c.what;
        EXPECT_EQ(w.warnings, c.locks[3] ? 1 : 0) << c.what;
        w.carrerStages[1].button->Press();
        EXPECT_EQ(picked, LevelDataCareerStage::MIDDLE) << c.what;
    }
}

// The chosen difficulty lives in NewGameChoices::Current(), which is shared by all windows and
// tests. It is therefore reset at the start, so that "nothing chosen yet" is true, and again at
// the end.
TEST(DifficultyWindowTest, DifficultyIsNormalUntilTheWindowShowsItsDefault) {
    NewGameChoices::Current() = NewGameChoices{};
    EXPECT_EQ(LevelDificultyWindow::DifficultySelected(), LevelDataDificulty::NORMAL);
    LevelDificultyWindow window;
    window.dificultyDefault = LevelDataDificulty::HARD;
    int shows = 0;
    auto subscription = window.show.Subscribe([&] { ++shows; });
    window.Show(nullptr);
    EXPECT_TRUE(window.IsShow());
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(LevelDificultyWindow::DifficultySelected(), LevelDataDificulty::HARD);
    // A choice made earlier in the run stays over the default.
    window.OnSelectDificulty(LevelDataDificulty::EASY);
    window.Hide();
    window.Show(nullptr);
    EXPECT_EQ(LevelDificultyWindow::DifficultySelected(), LevelDataDificulty::EASY);
    NewGameChoices::Current() = NewGameChoices{};
}

TEST(DifficultyWindowTest, BeforeAControlsTypeEveryDifficultyAsksFirstAndStillStarts) {
    for (bool chosen : {true, false}) {
        // Reset on each pass, as the HARD chosen in the first pass would otherwise satisfy the
        // check of the second.
        NewGameChoices::Current() = NewGameChoices{};
        LevelDificultyWindow window;
        auto hard = std::make_shared<engine::Button>("HARD");
        window.levelDificulties.push_back({hard, LevelDataDificulty::HARD});
        int asked = 0;
        // The first function says whether a controls type was chosen already; the second is asked
        // when it was not, and receives the start as a function to call. Here it calls it at once,
        // so the difficulty is selected in both passes and only the number of questions differs.
        window.BindButtons([chosen] { return chosen; }, [&](std::function<void()> start) {
            ++asked;
            start();
        });
        hard->Press();
        EXPECT_EQ(asked, chosen ? 0 : 1);
        EXPECT_EQ(LevelDificultyWindow::DifficultySelected(), LevelDataDificulty::HARD);
    }
    NewGameChoices::Current() = NewGameChoices{};
}

TEST(DifficultyWindowTest, CustomisationNeverOpenedGivesJanuaryAndNoModuleChoices) {
    NewGameChoices::Current() = NewGameChoices{};
    CustomizeGameWindow window;
    window.PreparDataStatic();
    // A reference to the shared object, so it shows what PreparDataStatic wrote there. With no
    // rows the module choices are an empty list and not a null pointer, which is what the ASSERT
    // further down checks.
    const NewGameChoices& c = NewGameChoices::Current();
    ASSERT_TRUE(c.startDate);
    EXPECT_EQ(c.startDate->month, 1);
    EXPECT_EQ(c.startDate->day, 1);
    ASSERT_TRUE(c.userCanDeactivateValues);
    EXPECT_TRUE(c.userCanDeactivateValues->empty());
    EXPECT_FALSE(window.IsLastDutyEnabled());
    // A row switched off is recorded as switched off; "sm_last" on asks at start.
    window.rows = {{"sm_water", "", false, nullptr}, {"sm_last", "", true, nullptr}};
    window.PreparDataStatic();
    // The recorded value is the reverse of the row's: true means the player switched the module
    // off. So sm_water, whose row is off, is recorded as true, and sm_last, whose row is on, as
    // false.
    EXPECT_EQ(*NewGameChoices::Current().userCanDeactivateValues,
              (std::vector<std::pair<std::string, bool>>{{"sm_water", true}, {"sm_last", false}}));
    EXPECT_TRUE(window.IsLastDutyEnabled());
    // A first name equal to its placeholder is not taken; a surname alone is.
    window.nameField = LEManager::Get("text.descriptions.Name");
    window.lastNameField = "Rossi";
    window.PreparDataStatic();
    EXPECT_EQ(NewGameChoices::Current().firstName, "");
    EXPECT_EQ(NewGameChoices::Current().lastName, "Rossi");
    NewGameChoices::Current() = NewGameChoices{};
}

TEST(DifficultyWindowTest, OpeningTheCustomisationRebuildsItsRowsAndDefaults) {
    NewGameChoices::Current() = NewGameChoices{};
    // The month offered by default comes from this static function. Fixing it at 7 keeps the test
    // independent of the day it runs on; it is set back to null at the end.
    CustomizeGameWindow::currentMonth = [] { return 7; };
    // A module gets a row only if it has a free-game specification that lets the player switch it
    // off. The one made with optional false has no specification at all, so Open must cope with a
    // null one.
    auto module = [](const char* id, bool optional) {
        auto m = std::make_shared<StoryModule>();
        m->id = id;
        if (optional) {
            m->freegameSpecification = std::make_shared<FreegameSpecification>();
            m->freegameSpecification->userCanDeactivate = true;
        }
        return m;
    };
    auto list = [](std::vector<std::shared_ptr<StoryModule>> modules) {
        auto l = std::make_shared<StoryModuleListData>();
        l->storyModules = std::make_shared<std::vector<std::shared_ptr<StoryModule>>>(std::move(modules));
        return l;
    };
    // The null list in the middle must be skipped without losing the list after it. Joined, the
    // modules are sm_water, sm_fixed, sm_last; read backwards without sm_fixed they give the two
    // rows expected below.
    const std::vector<std::shared_ptr<StoryModuleListData>> lists = {
        list({module("sm_water", true), module("sm_fixed", false)}), nullptr, list({module("sm_last", true)})};
    CustomizeGameWindow window;
    window.cotent = std::make_shared<engine::Widget>();
    engine::LogCapture log;
    window.Open(lists);
    // Last module first; only the ones the player may switch off.
    ASSERT_EQ(window.rows.size(), 2u);
    EXPECT_EQ(window.rows[0].id, "sm_last");
    EXPECT_EQ(window.rows[1].id, "sm_water");
    EXPECT_EQ(window.cotent->childCount(), 2);
    // No description: the key is shown, with the two warnings.
    EXPECT_EQ(window.rows[1].text, "text.descriptions.sm_water");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "storyModule descriptio mising"));
    EXPECT_EQ(window.monthSelected, 7);
    // PreparDataStatic has not been called yet, so these values show that Open by itself writes
    // its defaults into the shared choices.
    const NewGameChoices& c = NewGameChoices::Current();
    EXPECT_EQ(c.forceAreaExpand, false);
    EXPECT_EQ(c.enable911Calls, false);
    EXPECT_EQ(c.answerCalls, true);
    EXPECT_EQ(c.incidentsMultiplier, 1.0f);
    EXPECT_TRUE(window.IsLastDutyEnabled());
    // A row switched off is on again after the next opening.
    window.rows[0].toggle->SetIsOn(false);
    window.monthSelected = 2;
    EXPECT_FALSE(window.IsLastDutyEnabled());
    window.Open(lists);
    // Two children and not four: the rows of the first opening are taken out of the content widget
    // before the new ones are added.
    EXPECT_EQ(window.cotent->childCount(), 2);
    EXPECT_TRUE(window.IsLastDutyEnabled());
    EXPECT_EQ(window.monthSelected, 7);
    window.PreparDataStatic();
    EXPECT_EQ(NewGameChoices::Current().startDate->month, 7);
    CustomizeGameWindow::currentMonth = nullptr;
    NewGameChoices::Current() = NewGameChoices{};
}

TEST(MenuServicesTest, ThePrivacyPageOpensOnlyForWebAddresses) {
    std::vector<std::string> opened;
    // Stands in for the system's browser: it notes the address and reports success, so no page
    // opens while the test runs.
    engine::SystemInfo::openUrlHandler = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    const std::string saved = MenuServices::privacyPolicyUrl;
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {{"https://example.org/privacy", true}, {"HTTP://example.org", true}, {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},          {"https://", false},           {"", false}};
    for (const Case& c : cases) {
        opened.clear();
        MenuServices::privacyPolicyUrl = c.url;
        EXPECT_EQ(MenuServices::OpenPrivacyPolicy(), c.opens) << c.url;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    }
    MenuServices::privacyPolicyUrl = saved;
    engine::SystemInfo::openUrlHandler = nullptr;
    EXPECT_GT(engine::SystemInfo::systemMemorySize(), 0);
}

// An empty address makes the press do nothing, not even run the action. A path that is no web
// address still runs the action but opens nothing, so the action must not be taken as a sign that
// a page opened.
TEST(MenuServicesTest, UrlButtonsOpenWebAddressesAndDoNothingWithoutOne) {
    std::vector<std::string> opened;
    engine::SystemInfo::openUrlHandler = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    struct Case {
        const char* url;
        int actions;
        std::size_t opens;
    } cases[] = {{"", 0, 0}, {"https://example.org", 1, 1}, {"/usr/bin/xterm", 1, 0}};
    for (const Case& c : cases) {
        opened.clear();
        int actions = 0;
        UrlButton button;
        button.btn = std::make_shared<engine::Button>();
        button.Set(c.url);
        button.SetAction([&] { ++actions; });
        button.Start();
        button.btn->Press();
        EXPECT_EQ(actions, c.actions) << c.url;
        EXPECT_EQ(opened.size(), c.opens) << c.url;
    }
    engine::SystemInfo::openUrlHandler = nullptr;
}

// Unescaped, the tags would be taken as formatting: the name would turn bold and the tags would
// vanish from the parsed text. Escaped, no run is bold and "b>" can be read as plain text. A name
// without tags must come back unchanged.
TEST(MenuServicesTest, NamesFromDataCannotOpenRichTextTags) {
    engine::Text text;
    text.SetText(DistrictDataTag::EscapeRichText("<b>Fontvieille</b> <color=red>x"));
    for (const auto& run : text.runs()) EXPECT_FALSE(run.bold);
    EXPECT_NE(text.GetParsedText().find("Fontvieille"), std::string::npos);
    EXPECT_NE(text.GetParsedText().find("b>"), std::string::npos);
    EXPECT_EQ(DistrictDataTag::EscapeRichText("La Turbie"), "La Turbie");
}

// Every text the menu shows has its English form, the composed keys included.
TEST(MenuTextsTest, EveryMenuKeyHasAnEnglishText) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    ASSERT_TRUE(in);
    // Reads the whole file into a string; the empty braces stand for the end-of-stream iterator.
    // Malformed JSON makes parse throw, which fails the test.
    const nlohmann::json texts = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    // Listed without the common "text.descriptions." prefix, which the last loop puts in front. A
    // new menu text should be added here, or its absence from the language file goes unnoticed.
    std::vector<std::string> keys = {
        "Title_PlayMenuPanel_Canvas", "WhiteButtonText_CampaignBtn_MainButtons_PlayMenuPanel_Canvas",
        "Text_ContinueBtn_MainButtons_PlayMenuPanel_Canvas", "Text_StartBtn_Buttons_Canvas", "Campaign", "Progress",
        "Free game", "Back", "Options", "Privacy policy", "More", "Credits", "Area", "DistrictType", "CareerPoints",
        "CareerPointsAvailableSpecial", "CareerPointsUsedSpecial", "CareerPointsSpecial", "Choose an area",
        "Choose starting area", "STARTING DISTRICTS", "START", "START NEW", "SpendMoreCareerPoints", "ToLowCareerPoints",
        "TooMuchDistricts", "Your current autosave will be deleted", "startLastDutyWarning", "OkPopUp",
        "Text_CancelBtn_Buttons_Canvas_UIRoot (AddDistricts)", "ChooseDifficulty", "LoadGamePopupLastSM", "loading",
        "Name", "LastName", "IncidentsMultiplier", "Add new area", "NewDistrictAdded", "Cancel",
        "Title_CareerStageWindow_UIRoot (DistrictsView)_DistrictsViewPanel_Canvas", "Extras", "MapDataPage",
        "CREDITS_MAP_DATA", "Load game", "CampaignInfo", "CustomizeGame", "CloseCustomizeGame"};
    for (const char* s : {"EASY", "NORMAL", "HARD", "EXPERT"}) keys.push_back(std::string("Difficulty_") + s);
    for (const char* s : {"JUNIOR", "MIDDLE", "SENIOR", "PRINCIPAL"}) keys.push_back(std::string("CareerStage_") + s);
    for (int n = 1; n <= 4; ++n)
        keys.push_back("AvailInText_Milestone" + std::to_string(n) +
                       "_Labels_CareerStageWindow_UIRoot (DistrictsView)_DistrictsViewPanel_Canvas");
    // Each packaged city: its campaign title and a description with its "[[" part.
    for (const char* city : {"Monaco", "Liechtenstein"}) {
        keys.push_back(std::string("Text_") + city + "Btn_Cities_CampaignMenuPanel_Canvas");
        std::string lower = city;
        // tolower is undefined for negative values, and a plain char may be negative, hence the
        // cast to unsigned char first.
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Checked on the spot because it also needs its "[[" part, so it carries the full prefix
        // itself: Monaco gives text.descriptions.city_monaco.
        const std::string description = "text.descriptions.city_" + lower;
        ASSERT_TRUE(texts.contains(description)) << description;
        EXPECT_NE(texts[description].get<std::string>().find("[["), std::string::npos) << description;
    }
    for (const std::string& k : keys) {
        const std::string key = "text.descriptions." + k;
        // An ASSERT, because texts is const and reading a missing key from a const json object
        // with [] is undefined; the test must stop before the next line does so.
        ASSERT_TRUE(texts.contains(key)) << key;
        EXPECT_FALSE(texts[key].get<std::string>().empty()) << key;
    }
}

}  // namespace
