// The duty interface root built as the gameplay scene builds it: the side
// panels' closing table, the drop panels' exclusion and the outside-click
// rule, the time buttons' highlight and their lock during a call, the fades,
// the overtime pulse, the weather bar and its change shine, and that nothing
// stays subscribed once the interface is gone, and the call's question
// whether to end the duty.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "app/config/Config.h"
#include "app/state/LEManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "incidents/IncidentsServices.h"
#include "incidents/generation/DutyConditions.h"
#include "model/duty/TimeController.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelServicesSwap.h"
#include "ui/duty/UiDutyWiring.h"
#include "ui/duty/radio/RadioBar.h"
#include "engine/ui/LayoutCheck.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/radio/RadioNewsPanel.h"
#include "ui/duty/root/InGameUIUnitPanels.h"
#include "ui/duty/topbar/ReputationDisplays.h"
#include "ui/duty/root/DutyScreens.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/root/InGameUIBuilder.h"
#include "ui/duty/root/QuitDutyDialog.h"
#include "ui/duty/topbar/TimeSpeedControls.h"
#include "ui/duty/topbar/TopPanelInfo.h"
#include "ui/toolkit/input/BlockingForReason.h"
#include "ui/toolkit/popup/PopUpWindow.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

using Panel = InGameUI::EPanel;
using Speeds = TimeController::TimeSpeeds;

// Takes the place of the side panels. Panels it is told to close are kept in order in closed, and
// the other calls are kept by name in calls, so a test can check what the interface asked for
// without real panels. It changes nothing on screen: a test that needs a panel to react must
// install the real ones.
struct RecordingPanels : IInGameUIPanels {
    std::vector<Panel> closed;
    std::vector<std::string> calls;
    std::vector<ISquadUnit*> units;
    void SetUnits(const std::vector<ISquadUnit*>& u) override {
        units = u;
        calls.push_back("SetUnits");
    }
    void InitReinforcements() override { calls.push_back("InitReinforcements"); }
    void RemoveUnitsListReference() override { calls.push_back("RemoveUnitsListReference"); }
    void OpenUnitsList() override { calls.push_back("OpenUnitsList"); }
    void OpenCloseIncidentsList() override { calls.push_back("OpenCloseIncidentsList"); }
    void ClosePanel(Panel p) override { closed.push_back(p); }
    void HideRadioTopBotomObject() override { calls.push_back("HideRadio"); }
};

// A call window whose two events the tests raise by hand, which takes the interface into and out
// of a call without a real call.
struct FakeCallWindow : ICallWindowEvents {
    ChangeEvent<> pickedUp, ended;
    ChangeEvent<>& CallPickedUp() override { return pickedUp; }
    ChangeEvent<>& CallEnded() override { return ended; }
};

// Installs the recorders and a fresh LevelData before any interface exists. Building is left to
// each test, so that it can first set what the interface reads at its start, such as the
// difficulty or the duty screens.
class InGameUITest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TimeController::Reset();
        InGameUIServices::panels = &panels;
        InGameUIServices::callWindow = &calls;
        DutyServices::screens = &UiDutyWiring::Screens();
        game = std::make_shared<LevelData>();
        // The provider holds its own shared pointer to the same object as game. A test that writes
        // game->dificulty therefore changes the level the interface is given, and the object stays
        // alive as long as the provider does.
        std::shared_ptr<LevelData> current = game;
        LevelDataHelper::levelDataProvider() = [current] { return current; };
        // 3 is the landscape value in the closing table below and 1 is portrait. Tests that care
        // about the other layout set it themselves.
        Config::instance().playerConfig.options.graphics.screenOrientation = 3;
    }
    void TearDown() override {
        // The base teardown goes first so that the interface is destroyed while the level provider
        // and the recorders are still in place. Resetting the provider earlier would let the
        // interface's own cleanup meet a null level.
        EngineFixture::TearDown();  // destroys the interface
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        IncidentsServices::dutyConditions.reset();
        TimeController::Reset();
        UiTemplateDatabase::Main().Clear();
        Config::instance().playerConfig.options.graphics.screenOrientation = 0;
    }
    SeamSwap<decltype(InGameUIServices::panels)> keptPanels_{InGameUIServices::panels};
    SeamSwap<decltype(InGameUIServices::callWindow)> keptCallWindow_{InGameUIServices::callWindow};
    EmptiedSeams dutySeams_{DutyServices::units,          DutyServices::incidents,
                            DutyServices::calls,          DutyServices::city,
                            DutyServices::toolkitScreens, DutyServices::screens,
                            DutyServices::managementScreens, DutyServices::story,
                            DutyServices::platform,       DutyServices::facilities};
    // Builds the interface and runs its start.
    InGameUI& Build() {
        // The single frame after building is what runs the start code. Tests that press a button
        // or raise an event right after Build() rely on it.
        ui = InGameUIBuilder::Build();
        engine::Engine::Frame();
        return *ui;
    }
    // A missing widget counts as not shown. Only the widget's own flag is read, not its parents'
    // state, so a drop panel can count as shown while the whole HUD is still faded out. That is
    // why most drop panel tests need not show the HUD first.
    bool Shown(const std::shared_ptr<engine::Widget>& w) const { return w && w->activeSelf(); }
    bool TimeShown() const { return Shown(ui->timeTopBotomObjectToActive); }
    bool WeatherShown() const { return Shown(ui->weatherTopObject); }
    bool ReputationShown() const { return Shown(ui->reputationLayerList->_reputationTooltipAll); }

    RecordingPanels panels;
    FakeCallWindow calls;
    std::shared_ptr<LevelData> game;
    // Not owned by the fixture. It dangles once a test destroys the interface, so such a test must
    // build again before using it or leave it alone.
    InGameUI* ui = nullptr;
};

TEST_F(InGameUITest, AnOpeningSidePanelClosesThoseSharingItsPlaceInBothOrientations) {
    Build();
    // Each row gives the panels that must close, in the order of the calls. In portrait an opening
    // panel closes the other three. In landscape the panels form two pairs, incidentsList with
    // incidentInfo and unitsList with selectUnitPanel, and only the partner closes: opening
    // unitsList closes three panels with orientation 1 but just selectUnitPanel with 3.
    const struct {
        Panel opening;
        std::vector<Panel> portrait, landscape;
    } kCases[] = {
        {Panel::incidentsList, {Panel::unitsList, Panel::incidentInfo, Panel::selectUnitPanel}, {Panel::incidentInfo}},
        {Panel::unitsList,
         {Panel::incidentsList, Panel::incidentInfo, Panel::selectUnitPanel},
         {Panel::selectUnitPanel}},
        {Panel::incidentInfo, {Panel::incidentsList, Panel::unitsList, Panel::selectUnitPanel}, {Panel::incidentsList}},
        {Panel::selectUnitPanel, {Panel::incidentsList, Panel::unitsList, Panel::incidentInfo}, {Panel::unitsList}},
    };
    for (const auto& c : kCases)
        for (int orientation : {1, 3}) {
            // The orientation changes after the interface was built, so HidesPanels() must read
            // the setting on each call. A value kept from the start would fail the portrait half
            // of the table.
            Config::instance().playerConfig.options.graphics.screenOrientation = orientation;
            panels.closed.clear();
            ui->HidesPanels(c.opening);
            EXPECT_EQ(panels.closed, orientation == 1 ? c.portrait : c.landscape)
                << static_cast<int>(c.opening) << " orientation " << orientation;
        }
    panels.closed.clear();
    // The loop leaves the orientation at landscape, yet all four panels close: hiding without an
    // opening panel does not use the pairs.
    ui->HidePanels();
    EXPECT_THAT(panels.closed, testing::ElementsAre(Panel::incidentsList, Panel::unitsList, Panel::incidentInfo,
                                                    Panel::selectUnitPanel));
}

TEST_F(InGameUITest, ShowPanelTogglesTheListsAndRefusesTheOtherPanels) {
    Build();
    ui->ShowPanel(Panel::unitsList);
    ui->ShowPanel(Panel::incidentsList);
    EXPECT_THAT(panels.calls, testing::Contains("OpenUnitsList"));
    EXPECT_THAT(panels.calls, testing::Contains("OpenCloseIncidentsList"));
    // These two panels cannot be opened by kind alone. The message is compared as well as the
    // type, so an out_of_range thrown by some lookup inside does not pass for the refusal.
    for (Panel p : {Panel::incidentInfo, Panel::selectUnitPanel}) {
        try {
            ui->ShowPanel(p);
            ADD_FAILURE() << "no refusal";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "panel");
        }
    }
}

TEST_F(InGameUITest, TheDropPanelsExcludeEachOther) {
    Build();
    // Holding the speed button is what opens the time panel. Raising OnHold directly spares the
    // test from simulating the length of a hold.
    ui->speedButton->OnHold.Invoke();
    EXPECT_TRUE(TimeShown());
    ui->weatherTopButton->Press();
    EXPECT_TRUE(WeatherShown());
    EXPECT_FALSE(TimeShown());
    ui->reputationLayerList->buttonOpen->Press();
    EXPECT_TRUE(ReputationShown());
    EXPECT_FALSE(WeatherShown());
    ui->speedButton->OnHold.Invoke();
    EXPECT_TRUE(TimeShown());
    EXPECT_FALSE(ReputationShown());
    ui->CloseForRadioOpening();
    EXPECT_FALSE(TimeShown() || WeatherShown() || ReputationShown());
    // Every opener closes the radio bar's panel too.
    EXPECT_EQ(std::count(panels.calls.begin(), panels.calls.end(), "HideRadio"), 4);
    ui->weatherTopButton->Press();
    ui->weatherTopButton->Press();
    EXPECT_FALSE(WeatherShown()) << "a second press closes it";
}

TEST_F(InGameUITest, AMapHoverInTheFrameOfATopBarClickKeepsTheOpenedPanel) {
    Build();
    ui->weatherTopButton->Press();
    // The click that opens the panel and the hover that would close it fall in the same frame.
    // Without the exception for that frame, one click on the top bar would open the panel and shut
    // it at once.
    DutyServices::Screens().CloseDropDownPanels();  // the map input's outside-click rule
    EXPECT_TRUE(WeatherShown());
    engine::Engine::Frame();
    // Opening the time panel closes the weather panel, so the press that follows opens it again
    // instead of toggling it shut. The frame after that ends the protection of the click but
    // leaves the panel open, and only the next hover closes it.
    ui->speedButton->OnHold.Invoke();
    ui->weatherTopButton->Press();
    engine::Engine::Frame();
    EXPECT_TRUE(WeatherShown());
    DutyServices::Screens().CloseDropDownPanels();
    EXPECT_FALSE(WeatherShown()) << "a later hover closes it";
    ui->speedButton->OnHold.Invoke();
    engine::Engine::Frame();
    DutyServices::Screens().CloseDropDownPanels();
    EXPECT_TRUE(TimeShown()) << "the time panel is not closed by the outside-click rule";
}

// The scene's radio bar is the fourth drop panel: its button closes the
// other three and survives the hide-all of its own frame; the others close it.
TEST_F(InGameUITest, TheRadioBarsDropPanelTakesPartInTheExclusion) {
    // The recorder would only note the request to hide the radio's panel. The real panels pass it
    // on, which the last part of the exclusion needs.
    InGameUIUnitPanels real;
    InGameUIServices::panels = &real;
    Build();
    RadioBar* radio = RadioBar::Build();
    engine::Engine::Frame();
    auto radioShown = [radio] { return radio->_radioTooltipAll->activeSelf(); };
    ui->weatherTopButton->Press();
    engine::Engine::Frame();
    radio->button->Press();
    EXPECT_TRUE(radioShown());
    EXPECT_FALSE(WeatherShown());
    DutyServices::Screens().CloseDropDownPanels();
    EXPECT_TRUE(radioShown()) << "the hover of the click's frame keeps it";
    engine::Engine::Frame();
    DutyServices::Screens().CloseDropDownPanels();
    EXPECT_FALSE(radioShown()) << "a later hover closes it";
    const struct {
        const char* opener;
        std::function<void()> open;
    } openers[] = {
        {"time", [this] { ui->speedButton->OnHold.Invoke(); }},
        {"weather", [this] { ui->weatherTopButton->Press(); }},
        {"reputation", [this] { ui->reputationLayerList->buttonOpen->Press(); }},
    };
    // Each round starts with the radio's panel closed, since the opener of the round before has
    // just closed it. The press therefore opens it, and the opener under test then has something
    // to close.
    for (const auto& c : openers) {
        engine::Engine::Frame();
        radio->button->Press();
        ASSERT_TRUE(radioShown()) << c.opener;
        engine::Engine::Frame();
        c.open();
        EXPECT_FALSE(radioShown()) << c.opener;
    }
    // The reputation panel is still open from the last round, so this press shows that the radio's
    // button closes a panel that was really there.
    radio->button->Press();
    EXPECT_FALSE(ReputationShown());
    EXPECT_FALSE(TimeShown());
    radio->button->Press();
    EXPECT_FALSE(radioShown()) << "a second press closes it";
    InGameUIServices::panels = &panels;  // the interface outlives this test's panels
}

// The radio bar is part of the duty's screen: hidden and unclickable while
// the HUD is (management, the summary), shown with it, and clear of the top
// bar's drop panels.
TEST_F(InGameUITest, TheRadioBarFollowsTheHudAndStaysClearOfTheDropPanels) {
    Build();
    RadioBar* radio = RadioBar::Build();
    // Twelve frames are 0.2 s on this clock, so forty are about 0.67 s. That is more than the 26
    // frames after which the fade test below finds the HUD at full alpha, so any fade has ended by
    // then.
    for (int i = 0; i < 40; ++i) engine::Engine::Frame();
    // The HUD's own alpha is asserted first, because the radio bar's value only shows that it
    // follows the HUD if the HUD is known to be in that state.
    ASSERT_EQ(ui->canvasGroup->alpha, 0);
    EXPECT_EQ(radio->canvas->alpha, 0) << "the HUD starts hidden";
    EXPECT_FALSE(radio->canvas->blocksRaycasts);
    ui->InitInGameUI({});
    for (int i = 0; i < 40; ++i) engine::Engine::Frame();
    ASSERT_EQ(ui->canvasGroup->alpha, 1);
    EXPECT_EQ(radio->canvas->alpha, 1);
    EXPECT_TRUE(radio->canvas->blocksRaycasts);
    EXPECT_TRUE(radio->canvas->interactable);
    const struct {
        const char* name;
        std::function<void()> open;
        engine::Widget* panel;
    } drops[] = {
        {"time", [this] { ui->speedButton->OnHold.Invoke(); }, ui->timeTopBotomObjectToActive.get()},
        {"weather", [this] { ui->weatherTopButton->Press(); }, ui->weatherTopObject.get()},
    };
    for (const auto& drop : drops) {
        engine::Engine::Frame();
        drop.open();
        ASSERT_TRUE(drop.panel->activeSelf()) << drop.name;
        // The layout is run again after the panel opens, so that the rectangles compared below
        // belong to the opened state.
        engine::UiSystem::Main().Layout();
        const engine::Rect window = radio->canvas->canvasRect();
        const engine::Rect d = drop.panel->canvasRect();
        for (engine::Widget* bar : {static_cast<engine::Widget*>(radio->button.get()),
                                    static_cast<engine::Widget*>(radio->news->radioButton.get())}) {
            const engine::Rect r = bar->canvasRect();
            EXPECT_TRUE(r.x >= window.x && r.y >= window.y && r.xMax() <= window.xMax() && r.yMax() <= window.yMax())
                << bar->name << " inside the window";
            // Two rectangles are apart when they are separated on at least one axis. With <= a
            // shared edge is allowed: a bar ending at x = 100 and a panel starting at x = 100 do
            // not overlap.
            const bool apart = r.xMax() <= d.x || d.xMax() <= r.x || r.yMax() <= d.y || d.yMax() <= r.y;
            EXPECT_TRUE(apart) << bar->name << " under the " << drop.name << " panel";
        }
    }
    ui->CloseInGameUI();
    for (int i = 0; i < 40; ++i) engine::Engine::Frame();
    EXPECT_EQ(radio->canvas->alpha, 0);
    EXPECT_FALSE(radio->canvas->interactable);
}

// The radio's drop panel (three reports) and its full list open while the
// incident panel shows a scene that can be ignored: no control of the one
// under a control of the other.
TEST_F(InGameUITest, TheRadioBarsListsOpenClearOfTheIncidentPanel) {
    Build();
    RadioBar* radio = RadioBar::Build();
    ui->InitInGameUI({});
    for (int i = 0; i < 40; ++i) engine::Engine::Frame();
    // The panel and its ignore button are switched on directly, so the layout is checked with that
    // button present and no incident has to be set up.
    ui->incidentInfo->panel->SetActive(true);
    ui->incidentInfo->ignoreButtonContainer->SetActive(true);
    RadioMessage report;
    report.id = "go";
    for (int i = 0; i < 3; ++i) radio->NewReport(report, "rvoice_go_1", {});
    const struct {
        const char* name;
        std::function<void()> open;
    } lists[] = {
        {"drop panel", [radio] { radio->FindSource(); }},
        {"full list", [radio] { radio->_uiToggler->ToggleTarget(); }},
    };
    for (const auto& list : lists) {
        engine::Engine::Frame();
        list.open();
        engine::UiSystem::Main().Layout();
        std::vector<std::string> faults;
        // Keeps an overlap only if exactly one of its two paths begins with RadioBarCanvas: find()
        // == 0 tests for the prefix and != makes it one or the other. Overlaps inside the radio
        // bar, or between two other parts of the HUD, are not counted here.
        for (const auto& f : engine::CheckLayout(engine::UiSystem::Main()))
            if (f.kind == engine::LayoutFaultKind::Overlap &&
                (f.path.find("RadioBarCanvas") == 0) != (f.other.find("RadioBarCanvas") == 0))
                faults.push_back(engine::Describe(f));
        EXPECT_TRUE(faults.empty()) << list.name << ": " << ::testing::PrintToString(faults);
    }
    // A list that failed to open would overlap nothing and pass the loop unnoticed. Both must be
    // active here, which also shows that the second round was checked with the drop panel still
    // open beside the full list.
    ASSERT_TRUE(radio->_radioTooltipAll->activeInHierarchy());
    ASSERT_TRUE(radio->radioMessageFeed->activeInHierarchy());
}

TEST_F(InGameUITest, TheWeatherOpenerClosesTheTimePanelWithoutRefreshingTheSpeedIcon) {
    Build();
    TimeController::StopGame();
    // The empty sprite serves as a marker: any refresh of the speed icon would fill it. Opening
    // the time panel and closing it through the weather button must leave it empty, while the
    // closing call with true puts in the pause icon, as the clock is stopped.
    ui->timeTopImage->SetSprite(nullptr);
    ui->speedButton->OnHold.Invoke();
    ui->weatherTopButton->Press();
    EXPECT_FALSE(TimeShown());
    EXPECT_EQ(ui->timeTopImage->sprite, nullptr);
    ui->HideTimeTopBotomObject(true);
    EXPECT_EQ(ui->timeTopImage->sprite, ui->spritePause) << "a refreshing close while paused shows the pause icon";
}

// A speed icon that closes the time panel again, as a scene control might.
struct LoopingScreens : DutyScreens {
    // The base class sets the icon first, then the closing call is entered again while the outer
    // one is still running. As a refreshing close shows the speed icon, the two would call each
    // other without end if the interface did not stop the inner call.
    void ShowSpeedIcon(SpeedIcon icon) override {
        DutyScreens::ShowSpeedIcon(icon);
        if (InGameUI* ui = InGameUI::Current()) ui->HideTimeTopBotomObject(true);
    }
};

TEST_F(InGameUITest, ClosingTheTimePanelFromInsideItsOwnRefreshIsStopped) {
    LoopingScreens screens;
    DutyServices::screens = &screens;
    Build();
    TimeController::StopGame();
    engine::LogCapture log;
    ui->HideTimeTopBotomObject(true);
    EXPECT_TRUE(log.Contains("PreventLooping"));
    // Stopping the inner call must not undo the outer one: the icon it asked for is still set.
    EXPECT_EQ(ui->timeTopImage->sprite, ui->spritePause);
    // The looping screens are a local, but the interface is only destroyed in TearDown. The seam
    // must point at lasting screens again before this body ends.
    DutyServices::screens = &UiDutyWiring::Screens();
}

TEST_F(InGameUITest, TheClocksSpeedHighlightsItsButtonAndPauseReturnsToTheLastSpeed) {
    Build();
    TimeController::SetTimeSpeed3();
    EXPECT_TRUE(ui->speed3ButtonSwitcher->highlighted());
    // The pause has to remember speed three, because the second toggle takes no argument that
    // could name it.
    TimeController::TogglePause();
    EXPECT_TRUE(ui->pauseButtonSwitcher->highlighted());
    EXPECT_FALSE(ui->speed3ButtonSwitcher->highlighted());
    EXPECT_EQ(ui->timeTopImage->sprite, ui->spritePause);
    TimeController::TogglePause();
    EXPECT_TRUE(ui->speed3ButtonSwitcher->highlighted()) << "unpausing returns to the speed before the pause";
    EXPECT_FALSE(ui->pauseButtonSwitcher->highlighted());
    EXPECT_EQ(ui->timeTopImage->sprite, ui->spriteTimeSpeed3);
    // The clock has a fifth speed but the bar has only four speed buttons, so the fifth shares the
    // button and the icon of the fourth.
    TimeController::SetTimeSpeed5();
    EXPECT_TRUE(ui->speed4ButtonSwitcher->highlighted()) << "the highest speed lights the x20 button";
    EXPECT_EQ(ui->timeTopImage->sprite, ui->spriteTimeSpeed4);
    // No button belongs to this speed, so the last highlight has to stay instead of leaving the
    // bar with none lit.
    TimeController::SetDeploymentTimeSpeed();
    EXPECT_TRUE(ui->speed4ButtonSwitcher->highlighted()) << "the management speed changes nothing";
    // The checks above look at single buttons. Counting all five also catches an old highlight
    // that was never cleared, for example speed three still lit next to speed four.
    int lit = 0;
    for (auto* s : {ui->pauseButtonSwitcher.get(), ui->speed1ButtonSwitcher.get(), ui->speed2ButtonSwitcher.get(),
                    ui->speed3ButtonSwitcher.get(), ui->speed4ButtonSwitcher.get()})
        lit += s->highlighted() ? 1 : 0;
    EXPECT_EQ(lit, 1);
}

TEST_F(InGameUITest, TheTimeButtonsAreBoundToTheClock) {
    Build();
    ui->ShowInGameUI();
    for (int i = 0; i < 30; ++i) engine::Engine::Frame();
    ui->speedButton->OnHold.Invoke();  // the buttons are on the time panel
    const struct {
        // A pointer to member, so that the table can name the buttons and one loop can press them
        // through ui->*c.button.
        std::shared_ptr<engine::Button> InGameUI::*button;
        Speeds speed;
    } kCases[] = {{&InGameUI::speed1Button, Speeds::ONE},
                  {&InGameUI::speed2Button, Speeds::TWO},
                  {&InGameUI::speed3Button, Speeds::THREE},
                  {&InGameUI::speed4Button, Speeds::FOUR}};
    for (const auto& c : kCases) {
        (ui->*c.button)->Press();
        EXPECT_EQ(TimeController::CurrentTimeSpeed(), c.speed);
    }
    ui->pauseButtonInteractableChange->Button()->Press();
    EXPECT_EQ(TimeController::CurrentTimeSpeed(), Speeds::PAUSE);
}

TEST_F(InGameUITest, ACallLocksTheSpeedButtonsAndANoPauseDifficultyKeepsPauseBlocked) {
    // Two separate reasons can block the pause, the call and the difficulty. On NORMAL it goes
    // free, blocked, free; on EXPERT it stays blocked throughout. The call's end may lift only the
    // call's own block: clearing every reason would free the pause on EXPERT.
    const struct {
        LevelDataDificulty difficulty;
        bool pauseBlockedAfterTheCall;
    } kCases[] = {{LevelDataDificulty::NORMAL, false}, {LevelDataDificulty::EXPERT, true}};
    for (const auto& c : kCases) {
        // Set before Build(), because the pause's state is already checked at the start, before
        // any call.
        game->dificulty = c.difficulty;
        InGameUI& hud = Build();
        ButtonInteractableChange& pause = *hud.pauseButtonInteractableChange;
        EXPECT_EQ(pause.Blocking(), c.pauseBlockedAfterTheCall) << "at start";
        // The id carries the operator mark, so the icon leaves its normal look and the check after
        // the call proves a real restoration.
        hud.SetCallIconSprite("call_c_op_3");
        calls.pickedUp.Invoke();
        EXPECT_TRUE(pause.Blocking());
        for (auto* b : {hud.speed1Button.get(), hud.speed2Button.get(), hud.speed3Button.get(), hud.speed4Button.get()})
            EXPECT_FALSE(b->interactable);
        calls.ended.Invoke();
        EXPECT_EQ(pause.Blocking(), c.pauseBlockedAfterTheCall) << static_cast<int>(c.difficulty);
        for (auto* b : {hud.speed1Button.get(), hud.speed2Button.get(), hud.speed3Button.get(), hud.speed4Button.get()})
            EXPECT_TRUE(b->interactable);
        EXPECT_EQ(hud.callIconImage->sprite, hud.callNormalSprite) << "the call's end restores the call icon";
        // Every row builds its own interface. The old one must be gone, with the frame run to
        // complete its removal, before the next row raises the shared call events, or two
        // interfaces would answer them.
        engine::Destroy(hud.gameObject());
        engine::Engine::Frame();
    }
}

TEST_F(InGameUITest, TheCallIconTellsOperatorCallsByACaseSensitiveMark) {
    Build();
    // The mark is the text c_op at any place in the id, at the front in the first row and at the
    // end in the second. The third row has the same letters in capitals and must keep the normal
    // look.
    const struct {
        const char* id;
        bool operatorLook;
    } kCases[] = {{"c_op_intro", true}, {"story_c_op", true}, {"C_OP_intro", false}, {"call_12", false}};
    for (const auto& c : kCases) {
        ui->SetCallIconSprite(c.id);
        EXPECT_EQ(ui->callIconImage->sprite, c.operatorLook ? ui->callOperatorSprite : ui->callNormalSprite) << c.id;
    }
}

TEST_F(InGameUITest, TheHudStartsHiddenAndFadesOnTheFrameClock) {
    Build();
    engine::Widget& hud = *ui->canvasGroup;
    engine::Time::SetTimeScale(0);  // a paused engine clock does not hold the fade
    for (int i = 0; i < 30; ++i) engine::Engine::Frame();
    EXPECT_EQ(hud.alpha, 0);
    EXPECT_FALSE(hud.blocksRaycasts);
    EXPECT_FALSE(hud.interactable);
    ui->InitInGameUI({});
    // Starting the show does not move the alpha by itself; only the frames that follow do.
    EXPECT_EQ(hud.alpha, 0);
    EXPECT_THAT(panels.calls, testing::IsSupersetOf({"SetUnits", "InitReinforcements"}));
    for (int i = 0; i < 12; ++i) engine::Engine::Frame();  // 0.2 s
    // Twelve frames are roughly half of the fade, and the range from 0.3 to 0.7 leaves room for
    // its exact length and a frame more or less. Fourteen further frames must then be enough to
    // finish it.
    EXPECT_GT(hud.alpha, 0.3f);
    EXPECT_LT(hud.alpha, 0.7f);
    EXPECT_FALSE(hud.blocksRaycasts) << "not clickable during the fade in";
    for (int i = 0; i < 14; ++i) engine::Engine::Frame();
    EXPECT_EQ(hud.alpha, 1);
    EXPECT_TRUE(hud.blocksRaycasts);
    EXPECT_TRUE(hud.interactable);
    // A hide started during a show begins at full alpha.
    ui->ShowInGameUI();
    engine::Engine::Frame();
    // The show is only one frame old here. It has to be stopped, as showRunning() confirms,
    // because two fades running together would both write the same alpha.
    ui->CloseInGameUI();
    EXPECT_EQ(hud.alpha, 1);
    EXPECT_FALSE(ui->showRunning());
    EXPECT_TRUE(hud.blocksRaycasts) << "a fading-out HUD stays as clickable as it was";
    engine::Time::SetTimeScale(1);
}

TEST_F(InGameUITest, TheOvertimePulseRunsOnlyWhileTheDutyIsOverItsLength) {
    Build();
    // The bar is filled with time / length and the pulse needs the time to be strictly greater.
    // 100 of 100 fills the bar without a pulse, and 100.5 of 100 starts it. With the length raised
    // to 200 the bar falls back to 100.5 / 200, about half, and the pulse stops.
    TimeController::SetDutyTime(100);
    TimeController::SetTimeSinceDutyStart(100);
    engine::Engine::Frame();
    EXPECT_EQ(ui->timeFillBar->fillAmount, 1);
    EXPECT_FALSE(ui->overtimePulseRunning()) << "exactly the duty's length is not overtime";
    TimeController::SetTimeSinceDutyStart(100.5f);
    engine::Engine::Frame();
    EXPECT_TRUE(ui->overtimePulseRunning());
    // Thirty frames give the pulse time to move both colours away from their start values, so the
    // later check that they return is not met by colours that never changed.
    for (int i = 0; i < 30; ++i) engine::Engine::Frame();
    EXPECT_NE(ui->textToChangeColor->color, ui->colorStartText);
    EXPECT_NE(ui->imageToChangeColor->color, ui->colorStart);
    TimeController::SetDutyTime(200);  // the duty was lengthened
    engine::Engine::Frame();
    EXPECT_FALSE(ui->overtimePulseRunning());
    // The pulse can be stopped at any point of its swing, so stopping must put the start colours
    // back or the text and the image would keep a half-changed tint.
    EXPECT_EQ(ui->textToChangeColor->color, ui->colorStartText);
    EXPECT_EQ(ui->imageToChangeColor->color, ui->colorStart);
    EXPECT_FLOAT_EQ(ui->timeFillBar->fillAmount, 100.5f / 200);
}

// Every series gets one entry per sample, so that any step can be read from all of them.
// Temperature, clouds and wind direction never change; the rain is 0 for steps 0 to 2 and 6 from
// step 3 on, and the wind is strong at step 5 only. A change seen at step 3 can therefore come
// from nothing but the rain.
std::shared_ptr<WeatherForecast> RainFromStepThree() {
    auto f = std::make_shared<WeatherForecast>();
    f->temperature.assign(WeatherForecast::kSamples, 12);
    f->precipitation.assign(WeatherForecast::kSamples, 0);
    for (std::size_t i = 3; i < f->precipitation.size(); ++i) f->precipitation[i] = 6;
    // Nearly calm but not exactly zero: the text must still read Windless, so a comparison with 0
    // would not be enough.
    f->windSpeed.assign(WeatherForecast::kSamples, 0.004f);
    f->windSpeed[5] = 16;
    f->windDir.assign(WeatherForecast::kSamples, 200);
    f->clouds.assign(WeatherForecast::kSamples, 50);
    f->storm.assign(WeatherForecast::kSamples, false);
    return f;
}

TEST_F(InGameUITest, TheWeatherBarShinesWhenTheActiveConditionsChangeButNeverAtStepZero) {
    // With this set the texts appear as their keys, so the expected strings below do not depend on
    // a language.
    LEManager::debugShowKey = true;
    Build();
    auto forecast = RainFromStepThree();
    // The conditions are made from the same forecast that the event then announces, so the bar and
    // the active conditions agree at each step.
    IncidentsServices::dutyConditions = std::make_shared<DutyConditions>(forecast, game);
    LevelDataHelper::WeatherForecastChanged.Invoke(forecast);
    // Counts by name, so that other children of the same parent do not matter.
    auto shines = [this] {
        int n = 0;
        for (const auto& c : ui->weatherShineParent->children()) n += c->name == "WeatherShine" ? 1 : 0;
        return n;
    };
    // The counts are running totals, and no frame runs between the steps. Step 0 never shines,
    // step 1 brings the first shine, step 2 has the same conditions and adds none, step 3 starts
    // the rain and brings the second, and step 4 again adds none.
    const struct {
        int step;
        int shinesAfter;
    } kSteps[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}};
    for (const auto& s : kSteps) {
        LevelDataHelper::WeatherTimeChanged.Invoke(s.step);
        EXPECT_EQ(shines(), s.shinesAfter) << "step " << s.step;
    }
    EXPECT_EQ(ui->weatherShineParent->GetChild(0)->name, "WeatherShine") << "the shine goes first under its parent";
    EXPECT_EQ(ui->rainText->text, "6.0 mm/h, text.descriptions.Rain");
    EXPECT_EQ(ui->windText->text, "text.descriptions.Windless");
    EXPECT_TRUE(ui->windlessArrow->activeSelf());
    EXPECT_TRUE(static_cast<engine::Image&>(*ui->windlessArrow).sprite) << "calm air shows its ring, not a grey square";
    // The only windy sample: speed 16 replaces the calm text with a strength and a direction and
    // hides the calm ring. The direction given for 200 degrees is the opposite side of the
    // compass, 200 - 180 = 20, close to north-northeast.
    LevelDataHelper::WeatherTimeChanged.Invoke(5);
    EXPECT_EQ(ui->windText->text,
              "text.descriptions.Very Strong Wind\ntext.descriptions.Strongtext.descriptions.North-Northeast");
    EXPECT_FALSE(ui->windlessArrow->activeSelf());
    // Stepping back must show the samples of step 1 again, with no rain, 12 degrees and half
    // clouded, and nothing left over from step 5.
    LevelDataHelper::WeatherTimeChanged.Invoke(1);
    EXPECT_EQ(ui->rainText->text, "text.descriptions.No precipitation");
    EXPECT_EQ(ui->weatherText->text, "12°C, text.descriptions.Cloudy day");
    EXPECT_TRUE(ui->weatherIcon->sprite);
    LEManager::debugShowKey = false;
}

TEST_F(InGameUITest, TheWeatherModeButtonCyclesTheThreeViews) {
    Build();
    // The cycle is entered at WIND, so the first press gives WEATHER and the third returns to the
    // start. In every mode exactly one of the three blocks is active.
    EXPECT_EQ(ui->currentMode, InGameUI::WeatherBarModes::WIND);
    const struct {
        InGameUI::WeatherBarModes mode;
        bool weather, wind, rain;
    } kCycle[] = {{InGameUI::WeatherBarModes::WEATHER, true, false, false},
                  {InGameUI::WeatherBarModes::RAIN, false, false, true},
                  {InGameUI::WeatherBarModes::WIND, false, true, false}};
    for (const auto& c : kCycle) {
        ui->weatherModeToggle->Press();
        EXPECT_EQ(ui->currentMode, c.mode);
        EXPECT_EQ(ui->weatherInfo->activeSelf(), c.weather);
        EXPECT_EQ(ui->windInfo->activeSelf(), c.wind);
        EXPECT_EQ(ui->rainInfo->activeSelf(), c.rain);
    }
}

TEST_F(InGameUITest, NothingStaysSubscribedOnceTheInterfaceIsGone) {
    struct Count {
        const char* name;
        std::function<std::size_t()> count;
    };
    // Functions instead of numbers, because each count is read three times: before the interface
    // exists, while it lives and after it is gone.
    const Count kEvents[] = {
        {"WeatherForecastChanged", [] { return LevelDataHelper::WeatherForecastChanged.SubscriberCount(); }},
        {"WeatherTimeChanged", [] { return LevelDataHelper::WeatherTimeChanged.SubscriberCount(); }},
        {"ReputationChanged2", [] { return LevelDataHelper::ReputationChanged2.SubscriberCount(); }},
        {"TimeSpeedChanged", [] { return TimeController::TimeSpeedChanged.SubscriberCount(); }},
        {"CallPickedUp", [this] { return calls.pickedUp.SubscriberCount(); }},
        {"CallEnded", [this] { return calls.ended.SubscriberCount(); }},
    };
    std::vector<std::size_t> before;
    // The counts before the build are the baseline, not zero, because most of these events are
    // static and may have other subscribers.
    for (const Count& e : kEvents) before.push_back(e.count());
    Build();
    // Shows that the interface does subscribe to each event. Without this, the equality after its
    // destruction would also hold for an interface that never listened.
    for (std::size_t i = 0; i < std::size(kEvents); ++i)
        EXPECT_GT(kEvents[i].count(), before[i]) << kEvents[i].name << " is followed while the interface lives";
    // Taken while the interface lives, so exactly one canvas fewer must remain afterwards.
    const std::size_t canvases = engine::UiSystem::Main().canvases().size();
    engine::Destroy(ui->gameObject());
    engine::Engine::Frame();
    for (std::size_t i = 0; i < std::size(kEvents); ++i) EXPECT_EQ(kEvents[i].count(), before[i]) << kEvents[i].name;
    EXPECT_EQ(engine::UiSystem::Main().canvases().size(), canvases - 1) << "the HUD canvas leaves with it";
    EXPECT_EQ(InGameUI::Current(), nullptr);
    EXPECT_THAT(panels.calls, testing::Contains("RemoveUnitsListReference"));
    // Raised after a scene change: nothing reaches the destroyed HUD.
    LevelDataHelper::WeatherForecastChanged.Invoke(RainFromStepThree());
    LevelDataHelper::WeatherTimeChanged.Invoke(2);
    TimeController::SetTimeSpeed3();
    calls.pickedUp.Invoke();
    calls.ended.Invoke();
    LevelDataHelper::ReputationChanged2.Invoke(ReputationInfo{1, ReputationInfo::Reason::army, "x"});
    // The duty screens outlive the interface and can still be called. With InGameUI::Current()
    // null, both calls must simply do nothing.
    DutyServices::Screens().InitInGameUI();
    DutyServices::Screens().ShowSpeedIcon(IDutyScreens::SpeedIcon::PAUSE);
}

TEST_F(InGameUITest, ThePublicOrderNoticeIsTheToolkitsDialogOverTheHud) {
    EXPECT_FALSE(DutyServices::Screens().ShowPublicOrderPopup([] {})) << "nothing to show it over";
    LEManager::debugShowKey = true;
    // The dialog is made from a template in the database. TearDown empties that database, so each
    // test that opens a dialog has to add the template itself.
    UiTemplateDatabase::Main().Add(PopUpWindow::kTemplate, &PopUpWindow::BuildTemplate);
    Build();
    bool confirmed = false;
    ASSERT_TRUE(DutyServices::Screens().ShowPublicOrderPopup([&] { confirmed = true; }));
    PopUpWindowVariables* dialog = PopUpWindow::Variables();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->parent(), ui->gameUICanvas.get());
    EXPECT_EQ(dialog->text->text, "text.descriptions.PublicOrderPopup");
    EXPECT_EQ(dialog->confirmationText->text, "text.descriptions.OkPopUp");
    // One press has to do two things: run the caller's callback and close the dialog.
    dialog->confirmationButton->Press();
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(PopUpWindow::IsPopUpWindowActive());
    LEManager::debugShowKey = false;
}

// Writes each forced end of the duty as one string, so a case can compare both flags and the
// reason together. ForceFinishDuty(true, false, key) is recorded as "ignore/on/" followed by the
// key.
struct RecordingFinish : IModelServices {
    std::vector<std::string> finishes;
    void ForceFinishDuty(bool ignoreAll, bool gameOver, const std::string& reasonKey) override {
        finishes.push_back(std::string(ignoreAll ? "ignore" : "solve") + (gameOver ? "/over/" : "/on/") + reasonKey);
    }
};

// Both answers give the clock back at the speed it had; only "Yes" ends the
// duty, ignoring what is open and not as a lost game. Escape is "No".
TEST_F(InGameUITest, TheQuitDutyQuestionStopsTheClockAndOnlyYesEndsTheDuty) {
    QuitDutyDialog dialog;
    TimeController::SetTimeSpeed3();
    // Asked before any interface is built. The clock may stop only once the question can be shown,
    // otherwise it would stay stopped with no answer to start it again.
    dialog.AskQuitDuty();
    EXPECT_EQ(TimeController::CurrentTimeSpeed(), Speeds::THREE) << "nobody to ask: the clock runs on";

    LEManager::debugShowKey = true;
    UiTemplateDatabase::Main().Add(PopUpWindow::kTemplate, &PopUpWindow::BuildTemplate);
    Build();
    auto recorder = std::make_shared<RecordingFinish>();
    ModelServicesSwap swap(recorder);
    const struct {
        const char* answer;
        std::vector<std::string> finishes;
    } cases[] = {{"no", {}}, {"escape", {}}, {"yes", {"ignore/on/"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // One dialog and one recorder serve all three cases, so the recorded ends and the speed
        // are set afresh each time. The speed must read PAUSE while the question is open and THREE
        // after any answer.
        recorder->finishes.clear();
        TimeController::SetTimeSpeed3();
        dialog.AskQuitDuty();
        EXPECT_EQ(TimeController::CurrentTimeSpeed(), Speeds::PAUSE);
        PopUpWindowVariables* shown = PopUpWindow::Variables();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->parent(), ui->gameUICanvas.get());
        EXPECT_EQ(shown->text->text, "text.descriptions.Confirm Exit Duty");
        if (std::string(c.answer) == "yes") shown->confirmationButton->Press();
        else if (std::string(c.answer) == "no") shown->cancelButton->Press();
        else {
            // The dialog looks for the key in its own update, which is called here directly in
            // place of a whole engine frame. The key goes down in a fresh input frame and is
            // released afterwards, so that the "yes" case does not begin with Escape still held.
            engine::Input::BeginFrame();
            engine::Input::InjectKey(engine::Input::KeyFromName("Escape"), true);
            PopUpWindow::PsedoUpdate();
            engine::Input::InjectKey(engine::Input::KeyFromName("Escape"), false);
        }
        EXPECT_FALSE(PopUpWindow::IsPopUpWindowActive());
        EXPECT_EQ(TimeController::CurrentTimeSpeed(), Speeds::THREE);
        EXPECT_EQ(recorder->finishes, c.finishes);
    }
    LEManager::debugShowKey = false;
}

}  // namespace
