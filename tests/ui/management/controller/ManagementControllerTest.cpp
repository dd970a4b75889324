// The management controller's duty start, view-only mode, district-adding
// prompt and the life of its static events.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/config/Config.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "city/area/CityArea.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/duty/GameManager.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/ProgressData.h"
#include "tests/ui/management/ManagementFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using R = EButtonInteractableReson;

// Tests a single bit of the reason mask, so a control blocked for several reasons at once still
// answers true for each of them, and a mask of zero answers false for every reason.
bool BlockedFor(const BlockingForReason& b, R reason) { return (b.buttonBlockReason & static_cast<int32_t>(reason)) != 0; }

// Seven panels form the ring, from SQUADS through OBJECTIVES, MAIL, WEATHER, GENERAL_STATS and
// DISTRICTS to FACILITIES and back. NONE and INCIDENTS_STATS stand outside it: both lead into the
// ring in at least one direction, but no value steps to INCIDENTS_STATS. Next and Previous are
// therefore inverses only within the ring, and the table spells out both columns.
TEST(InfoTypeCycle, NextAndPreviousOfEveryValue) {
    const struct {
        InfoType value, next, previous;
    } kCases[] = {
        {InfoType::NONE, InfoType::SQUADS, InfoType::SQUADS},
        {InfoType::SQUADS, InfoType::OBJECTIVES, InfoType::FACILITIES},
        {InfoType::OBJECTIVES, InfoType::MAIL, InfoType::SQUADS},
        {InfoType::MAIL, InfoType::WEATHER, InfoType::OBJECTIVES},
        {InfoType::WEATHER, InfoType::GENERAL_STATS, InfoType::MAIL},
        {InfoType::GENERAL_STATS, InfoType::DISTRICTS, InfoType::WEATHER},
        {InfoType::INCIDENTS_STATS, InfoType::NONE, InfoType::DISTRICTS},
        {InfoType::DISTRICTS, InfoType::FACILITIES, InfoType::GENERAL_STATS},
        {InfoType::FACILITIES, InfoType::SQUADS, InfoType::DISTRICTS},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(InfoTypeEnumExtension::Next(c.value), c.next) << Name(c.value);
        EXPECT_EQ(InfoTypeEnumExtension::Previous(c.value), c.previous) << Name(c.value);
    }
    // The exception is caught by hand because its text is checked as well as its type. ADD_FAILURE
    // is reached only when Next returns normally.
    try {
        InfoTypeEnumExtension::Next(static_cast<InfoType>(9));
        ADD_FAILURE() << "no error for a value outside the enumeration";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "infoType");
    }
    // The other end of the range: a negative value must be refused as well as one that is too
    // large.
    EXPECT_THROW(InfoTypeEnumExtension::Previous(static_cast<InfoType>(-1)), std::out_of_range);
}

using DutyStart = ManagementFixture;

// StartDuty depends on what is on screen: with the side panels shown it only hides them and
// changes the caption, and with them hidden it goes on to the duty. The log is cleared before the
// first press so that it holds that press's announcements alone. Exactly one NONE is expected
// because no frame runs in between; the one sent at the end of the slide needs time to pass.
TEST_F(DutyStart, TheFirstPressOnlyClearsTheViewTheSecondEntersTheDutyState) {
    AddSquad(true, "1");
    ASSERT_EQ(Caption(), "text.descriptions.DeployOrder");
    infoLog.clear();
    controller->StartDuty();
    EXPECT_EQ(Caption(), "text.descriptions.Text_StartButton_Bottom_ManagementCanvas");
    EXPECT_TRUE(controller->ArePanelsHidden());
    EXPECT_FALSE(InDutyState());
    EXPECT_EQ(duty.dutiesStarted, 0);
    EXPECT_EQ(game->squads.size(), 1u);
    EXPECT_EQ(infoLog, std::vector<InfoType>{InfoType::NONE}) << "only the panels' hiding is announced";

    controller->StartDuty();
    EXPECT_TRUE(InDutyState());
    EXPECT_EQ(duty.dutiesStarted, 1);
    EXPECT_FALSE(controller->CanSwipeBetweenPanel());
}

// DutyStarting hands its handlers the arguments by reference, and a handler refuses by setting
// canStart to false. The question comes before the panels are touched, so after a refusal the
// panels are still shown and the caption is unchanged.
TEST_F(DutyStart, AVetoedStartLogsAndChangesNothing) {
    int asked = 0;
    auto veto = controller->DutyStarting.Subscribe([&](StartDutyEventArgs& args) {
        ++asked;
        args.canStart = false;
    });
    LogCapture log;
    controller->StartDuty();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "New duty not started"));
    EXPECT_FALSE(controller->ArePanelsHidden());
    EXPECT_EQ(Caption(), "text.descriptions.DeployOrder");
    controller->StartDutyFromScript();
    EXPECT_FALSE(controller->ArePanelsHidden()) << "a scripted start is vetoed the same way";
    EXPECT_FALSE(InDutyState());
    // The arguments belong to the controller, so the refusal can still be read after the call has
    // returned.
    EXPECT_TRUE(controller->startDutyArgs.canStart == false);
}

// Unlike the button, the scripted start doesn't stop after hiding the panels: one call reaches the
// duty state, with no second press and no frame run.
TEST_F(DutyStart, AScriptedStartStartsTheDutyInOneCommand) {
    AddSquad(true, "1");
    controller->StartDutyFromScript();
    EXPECT_TRUE(InDutyState());
    EXPECT_EQ(duty.dutiesStarted, 1);
}

// The squads panel's rows, as far as the duty start reaches them: removing a
// row's squad removes it through the controller, as a confirmed removal does.
class FakeLabel : public INewSquadLabel {
public:
    // The label shares ownership of the squad but only borrows the controller, which must outlive
    // any call to RemoveSquad.
    FakeLabel(std::shared_ptr<Squad> s, ManagementController* c) : squad(std::move(s)), controller(c) {}
    std::shared_ptr<Squad> LabelSquad() const override { return squad; }
    void RemoveSquad() override { controller->Remove(squad); }
    std::shared_ptr<Squad> squad;
    ManagementController* controller;
};
// The panel owns the labels it hands out as raw pointers. Each label is allocated separately, so a
// pointer stays valid when the vector grows and lasts until the panel is destroyed.
class FakeSquadsPanel : public ISquadsPanel {
public:
    INewSquadLabel* GetNewSquadLabel(const std::shared_ptr<Squad>& squad) override {
        labels.push_back(std::make_unique<FakeLabel>(squad, ManagementController::instance()));
        return labels.back().get();
    }
    std::vector<std::unique_ptr<FakeLabel>> labels;
};

// One call removes at most one empty squad, the last in the list. With one empty, [kept, e0]
// becomes [kept] and no error is logged. With two, [kept, e0, e1] becomes [kept, e0] and the error
// is logged.
TEST_F(DutyStart, OneEmptySquadIsRemovedBeforeValidationOfTwoOnlyTheLater) {
    FakeSquadsPanel panel;
    ManagementSeams::squadsPanel = &panel;
    const struct {
        int empties;
        bool twoLogged;
    } kCases[] = {{1, false}, {2, true}};
    for (const auto& c : kCases) {
        // Each case starts from an empty list; otherwise the squads left by the case before would
        // upset the exact comparison below.
        game->squads.clear();
        auto kept = AddSquad(true, "1");
        std::vector<std::shared_ptr<Squad>> empties;
        for (int i = 0; i < c.empties; ++i) empties.push_back(AddEmptySquad("e" + std::to_string(i)));
        LogCapture log;
        controller->DeleteEmtySquads();
        EXPECT_EQ(log.Contains(LogLevel::Error, "thisis error two emty squads pls fix this"), c.twoLogged) << c.empties;
        std::vector<std::shared_ptr<Squad>> expected = {kept};
        // Everything but the last empty squad is expected to stay, in its original order. The
        // end() - 1 needs at least one empty squad, which both cases provide.
        expected.insert(expected.end(), empties.begin(), empties.end() - 1);
        EXPECT_EQ(game->squads, expected) << "the last empty squad goes, " << c.empties;
    }
    // Without a row nothing is removed.
    ManagementSeams::squadsPanel = nullptr;
    LogCapture log;
    // The last case left [kept, e0]. The empty squad is still found, but removal goes through the
    // row's label, so with no panel to supply one both squads stay.
    controller->DeleteEmtySquads();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "nsl is null"));
    EXPECT_EQ(game->squads.size(), 2u);
}

// The first press clears the view and the second goes on to validation. Two squads go in and one
// comes out, so the duty starts with the filled squad alone.
TEST_F(DutyStart, TheStartRemovesTheEmptySquadAndThenPassesValidation) {
    FakeSquadsPanel panel;
    ManagementSeams::squadsPanel = &panel;
    AddSquad(true, "1");
    AddEmptySquad("2");
    controller->StartDuty();
    controller->StartDuty();
    EXPECT_EQ(game->squads.size(), 1u);
    EXPECT_TRUE(InDutyState()) << "the empty squad would have failed the check";
}

// A squad added with false fails validation, while those added with true pass. The logs are
// cleared between the presses so that their first entries come from the failed start and not from
// the hiding of the panels.
TEST_F(DutyStart, AFailedValidationOpensTheSquadsPanelAndValidatesAgainAtTheFramesEnd) {
    AddSquad(false, "1");
    int warnings = 0;
    auto counted = LevelDataHelper::DisplayWarningMessage.Subscribe(
        [&](const std::shared_ptr<Squad>&, const std::string&, bool) { ++warnings; });
    controller->StartDuty();
    infoLog.clear();
    shopLog.clear();
    controller->StartDuty();
    EXPECT_FALSE(InDutyState());
    EXPECT_EQ(warnings, 1);
    ASSERT_FALSE(infoLog.empty());
    EXPECT_EQ(infoLog.front(), InfoType::SQUADS) << "the squads panel opens";
    EXPECT_FALSE(shopLog.empty());
    EXPECT_EQ(shopLog.front(), ShopType::NONE) << "the squad filter is cleared and the shops close";
    EXPECT_FALSE(controller->ArePanelsHidden()) << "the side panels come back";
    RunFrames(2);
    EXPECT_EQ(warnings, 2) << "validated once more so the warnings land on the rebuilt rows";
    // Five further frames show that the repeat happens once and isn't renewed every frame.
    RunFrames(5);
    EXPECT_EQ(warnings, 2);
}

class FakeCalls : public IDutyCalls {
public:
    bool HasCurrentConversation() const override { return inCall; }
    bool inCall = false;
};

using ViewOnly = ManagementFixture;

// The screen is hidden and the clock set to speed three beforehand, so that the later checks mean
// something: showManagementUI has to change to true, and THREE has to be a restored speed.
TEST_F(ViewOnly, EnteringStopsTheClockBlocksEditingAndRaisesTheEventOnce) {
    duty.mode = GameMode::DUTY;
    controller->HideManagementUI();  // as the duty start does
    RunFrames(10);
    TimeController::SetTimeSpeed3();
    int raised = 0;
    std::vector<bool> states;
    auto heard = ManagementController::viewOnlyChange.Subscribe([&](bool on) {
        ++raised;
        states.push_back(on);
    });
    controller->ChangeViewOnlny(true);
    controller->ChangeViewOnlny(true);
    EXPECT_EQ(raised, 1) << "a second entry only sets the facilities button";
    EXPECT_TRUE(controller->ViewOnlny());
    EXPECT_TRUE(screens.IsViewOnly());
    EXPECT_TRUE(TimeController::Paused());
    // The refused speed must not be remembered either: on the return to duty the clock goes back
    // to THREE, not to FOUR.
    TimeController::SetTimeSpeed4();
    EXPECT_EQ(TimeController::CurrentTimeSpeed(), TimeController::TimeSpeeds::PAUSE) << "speed changes are refused";
    EXPECT_TRUE(BlockedFor(*controller->addDistrict, R::ReasonOnlyView));
    EXPECT_TRUE(BlockedFor(*controller->newSquadButtonInteractable, R::ReasonOnlyView));
    EXPECT_TRUE(BlockedFor(*controller->predefinedSquadsButtonInteractable, R::ReasonOnlyView));
    // The facilities button carries no reason mask here; its own interactable flag is switched off
    // and on again.
    EXPECT_FALSE(controller->facilitiesPanelButton->interactable);
    EXPECT_TRUE(controller->showManagementUI) << "the screen is shown for reading";
    EXPECT_TRUE(screens.ReturnToDutyButtonShown());

    // Leaving through the button raises the same event with false, which makes the recorded states
    // true, then false. The second entry above added nothing.
    controller->GoToDutyOnClick();
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_FALSE(TimeController::Paused());
    EXPECT_EQ(TimeController::CurrentTimeSpeed(), TimeController::TimeSpeeds::THREE) << "the speed from before";
    EXPECT_FALSE(BlockedFor(*controller->newSquadButtonInteractable, R::ReasonOnlyView));
    EXPECT_TRUE(controller->facilitiesPanelButton->interactable);
    EXPECT_FALSE(controller->showManagementUI);
    RunFrames(10);
    EXPECT_FALSE(screens.ReturnToDutyButtonShown()) << "the bottom bar is refreshed once the screen has faded out";
}

// Two conditions refuse entry: a campaign whose duty number is still 0, and a call in progress.
// The duty number doesn't matter in a free game, so 0 is accepted there. A refused entry must
// raise no event.
TEST_F(ViewOnly, IsRefusedInACampaignBeforeItsFirstDutyAndDuringACall) {
    FakeCalls calls;
    SeamSwap callsSwap(DutyServices::calls, &calls);
    const struct {
        const char* name;
        bool campaign;
        int dutyNumber;
        bool inCall;
        bool entered;
    } kCases[] = {
        {"campaign duty 0", true, 0, false, false},
        {"campaign duty 1", true, 1, false, true},
        {"free game during a call", false, 0, true, false},
        {"free game", false, 0, false, true},
    };
    for (const auto& c : kCases) {
        game->campaignData->isCampaignPlay = c.campaign;
        game->dutyNumber = c.dutyNumber;
        calls.inCall = c.inCall;
        int raised = 0;
        // The counter and its handler are made anew for each case, and the count is checked before
        // the mode is left again, so leaving can't add to it.
        auto heard = ManagementController::viewOnlyChange.Subscribe([&](bool) { ++raised; });
        controller->ChangeViewOnlny(true);
        EXPECT_EQ(controller->ViewOnlny(), c.entered) << c.name;
        EXPECT_EQ(raised, c.entered ? 1 : 0) << c.name;
        calls.inCall = false;
        game->campaignData->isCampaignPlay = false;
        controller->ChangeViewOnlny(false);
    }
}

TEST_F(ViewOnly, TheExpertBlurIsOnExactlyWhileViewOnly) {
    for (auto difficulty : {LevelData::Dificulty::EXPERT, LevelData::Dificulty::EASY}) {
        game->dificulty = difficulty;
        // The blur is switched off before each entry, so finding it on can only be the work of
        // that entry. For EASY it must stay off throughout.
        controller->ExpertModeBlur.enabled = false;
        controller->ChangeViewOnlny(true);
        EXPECT_EQ(controller->ExpertModeBlur.enabled, difficulty == LevelData::Dificulty::EXPERT);
        controller->ChangeViewOnlny(false);
        EXPECT_FALSE(controller->ExpertModeBlur.enabled);
    }
}

// Progress and view-only each own one bit of the same mask. The new squad button goes from
// progress, to progress plus view-only, back to progress, and then to zero. The predefined squads
// button goes from zero to view-only and back. Clearing the whole mask on leaving would unlock a
// button that progress still locks.
TEST_F(ViewOnly, ProgressAndViewOnlyReasonsClearIndependently) {
    game->progressData = std::make_shared<ProgressData>();
    game->progressData->newSquadUnlocked = false;
    game->progressData->predefinedSquadsUnlocked = true;
    controller->LockByProgress(game->progressData.get());
    auto& newSquad = *controller->newSquadButtonInteractable;
    auto& predefined = *controller->predefinedSquadsButtonInteractable;
    EXPECT_TRUE(newSquad.Blocking());
    EXPECT_FALSE(predefined.Blocking());
    controller->ChangeViewOnlny(true);
    EXPECT_TRUE(predefined.Blocking());
    controller->ChangeViewOnlny(false);
    EXPECT_FALSE(predefined.Blocking());
    EXPECT_TRUE(newSquad.Blocking()) << "still locked by progress";
    // Comparing the whole mask, not just one bit, proves that progress is the only reason left.
    EXPECT_EQ(newSquad.buttonBlockReason, static_cast<int32_t>(R::ReasonProgresData));
    game->progressData->newSquadUnlocked = true;
    // The button follows the event, so the changed flag is announced here by hand.
    ProgressData::UnlockedFeatures.Invoke(*game->progressData);
    EXPECT_FALSE(newSquad.Blocking()) << "an unlock reaches the button";
}

using AddDistrictPrompt = ManagementFixture;

TEST_F(AddDistrictPrompt, MustAddDistictValueTable) {
    // The duty controller holds a city whose districts give no career points
    // (at most the threshold of 80).
    auto managerObject = engine::GameObject::Create("GameManager");
    // MustAddDistictValue is static and is given only the level; it gets the city from this
    // component, so one has to exist before the table runs.
    GameManager* manager = managerObject->AddComponent<GameManager>();
    manager->cityArea = std::make_shared<CityArea>();
    const struct {
        const char* name;
        bool hasGame, campaign, force, withDistrictData, allOwned, withCity;
        int careerPoints;
        bool expected;
        const char* line;
        LogLevel level;
    } kCases[] = {
        {"free game, points for the dearest neighbour", true, false, true, true, false, true, 70, true, nullptr, LogLevel::Info},
        {"too few points", true, false, true, true, false, true, 69, false, nullptr, LogLevel::Info},
        {"campaign", true, true, true, true, false, true, 100, false, nullptr, LogLevel::Info},
        {"not forced", true, false, false, true, false, true, 100, false, nullptr, LogLevel::Info},
        {"without a city", true, false, true, true, false, false, 100, false, nullptr, LogLevel::Info},
        {"every neighbour owned", true, false, true, true, true, true, 100, false, "Change mustAddDistict to false",
         LogLevel::Info},
        {"missing district data", true, false, true, false, false, true, 100, false, "shoud not hapend", LogLevel::Error},
        {"no game", false, false, true, true, false, true, 100, false, "shoud not hapend", LogLevel::Error},
    };
    for (const auto& c : kCases) {
        // The pointer stays null for the "no game" row, which must log the error and return false
        // rather than fail.
        std::shared_ptr<LevelData> level;
        if (c.hasGame) {
            level = std::make_shared<LevelData>();
            level->campaignData->isCampaignPlay = c.campaign;
            level->forceAreaExpand = c.force;
            level->SetCareerPoints(c.careerPoints);
            if (c.withDistrictData) {
                level->districtsData = std::make_shared<DistrictsData>();
                level->neighboursData = std::make_shared<DistrictsData>();
                // One area in districtsData with none in neighboursData is the layout that can
                // prompt. With an area in both lists every neighbour counts as owned, and even 100
                // points give no prompt. The price here is 70: 70 points are enough and 69 are
                // not.
                level->districtsData->areas.push_back(std::make_shared<DistrictBounds>());
                if (c.allOwned) level->neighboursData->areas.push_back(std::make_shared<DistrictBounds>());
            }
        }
        // The local copy keeps the city alive while the manager's pointer is reset, so it can be
        // put back for the next case.
        std::shared_ptr<CityArea> city = manager->cityArea;
        if (!c.withCity) manager->cityArea.reset();
        LogCapture log;
        EXPECT_EQ(ManagementController::MustAddDistictValue(level), c.expected) << c.name;
        // The result is logged on every path, including the error rows; a row's own line comes in
        // addition to it.
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.expected ? "mustAddDistict=True" : "mustAddDistict=False")) << c.name;
        if (c.line) EXPECT_TRUE(log.Contains(c.level, c.line)) << c.name;
        else EXPECT_FALSE(log.Contains(LogLevel::Error, "shoud not hapend")) << c.name;
        manager->cityArea = city;
    }
    // A district to add covers the start button.
    game->SetCareerPoints(80);
    game->districtsData = std::make_shared<DistrictsData>();
    game->neighboursData = std::make_shared<DistrictsData>();
    game->districtsData->areas.push_back(std::make_shared<DistrictBounds>());
    // The game now has the layout of the table's first row, and its 80 points cover the price of
    // 70, so the prompt is on and blocks the start.
    controller->OnCareerPointsUpdated(false, 80);
    EXPECT_TRUE(controller->startButtonBlocker->activeSelf());
    ASSERT_TRUE(controller->startButtonBlockerTooltip->tooltip);
    EXPECT_EQ(controller->startButtonBlockerTooltip->tooltip->text, "text.descriptions.NOT AVAILABLE BUY DISTRICT");
}

// 2147483647 is the largest signed 32-bit value, a cost that no number of points can exceed. With
// a neighbour area present, the update replaces it by 1, so 0 points block the button and 5
// release it.
TEST_F(AddDistrictPrompt, TheUnreachableNeighbourCostIsResetWhenNeighboursAreLeft) {
    game->districtsData = std::make_shared<DistrictsData>();
    game->neighboursData = std::make_shared<DistrictsData>();
    game->neighboursData->areas.push_back(std::make_shared<DistrictBounds>());
    game->SetDistictNeighberCostMin(2147483647);
    game->SetCareerPoints(0);
    controller->OnCareerPointsUpdated(false, 0);
    EXPECT_EQ(game->DistictNeighberCostMin(), 1);
    EXPECT_TRUE(controller->addDistrictButtonInteractableChange->Blocking()) << "0 points cannot pay 1";
    game->SetCareerPoints(5);
    // The first update called the controller directly; this one goes through the static event,
    // which also proves that the controller is subscribed to it.
    LevelDataHelper::CareerPointsUpdated.Invoke(false, 5);
    EXPECT_FALSE(controller->addDistrictButtonInteractableChange->Blocking()) << "the controller follows the facade's event";
    EXPECT_FALSE(controller->startButtonBlocker->activeSelf());
}

// Keeps the reports in the order they arrive, because the test below picks events by index as well
// as by name.
struct CountingVerifier : IVerifyEventHandlers {
    void VerifyUnhooked(std::size_t count, const std::string& name) override { counts.emplace_back(name, count); }
    std::vector<std::pair<std::string, std::size_t>> counts;
};

TEST_F(DutyStart, EveryStaticEventLosesItsHandlersWhenTheScreenGoes) {
    CountingVerifier alive;
    ManagementController::VerifyHandlers(alive);
    ASSERT_EQ(alive.counts.size(), 5u);
    EXPECT_EQ(alive.counts[0].first, "ShopToggled");
    EXPECT_EQ(alive.counts[4].first, "viewOnlyChange");
    // Handlers must be present while the screen lives; without this the zeros at the end would
    // prove nothing.
    EXPECT_GT(alive.counts[0].second, 0u);
    EXPECT_GT(alive.counts[1].second, 0u);
    infos.clear();
    // A panel that never unsubscribed.
    auto leftover = ManagementController::viewOnlyChange.Subscribe([](bool) {});
    auto leftover2 = ManagementController::ElementSelected.Subscribe(
        [](SelectionType, bool, const std::shared_ptr<Squad>&, const std::shared_ptr<TeamMember>&, bool) {});
    // The two leftover handles are still in scope here, so their handlers can't have vanished on
    // their own. A zero count means the screen's end empties the events completely instead of
    // removing only its own handlers.
    engine::Destroy(controller->gameObject());
    RunFrames(1);
    EXPECT_EQ(ManagementController::instance(), nullptr);
    CountingVerifier gone;
    ManagementController::VerifyHandlers(gone);
    for (const auto& [name, count] : gone.counts) EXPECT_EQ(count, 0u) << name;
}

}  // namespace
