// The tutorial manager: when a tutorial may start, what is remembered in the
// player's file, how runs queue and end, the confirm buttons and the
// condition watch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/TutorialsConfig.h"
#include "engine/core/testing/SeamSwap.h"
#include "model/duty/DutyServices.h"
#include "model/duty/TimeController.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/IncidentScene.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "tests/app/ConfigTestSupport.h"
#include "tests/calls/dispatchers/DispatcherFakes.h"
#include "tests/ui/tutorials/TutorialFixture.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "ui/duty/reinforcements/UnitsReinforcementsPanel.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/management/summary/SummaryLists.h"
#include "ui/tutorials/lessons/DutyTutorials.h"
#include "ui/tutorials/lessons/ManagementTutorials.h"

namespace {

using Slot = TutorialPanelScreenPositions;

class TutorialManagerTest : public TutorialFixture {
public:
    void SetUp() override {
        TutorialFixture::SetUp();
        game = std::make_shared<LevelData>();
        LevelDataHelper::levelDataProvider() = [this] { return game; };
    }
    void TearDown() override {
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        TutorialFixture::TearDown();
    }
    std::vector<std::string>& Played() { return Config::instance().playerConfig.tutorialsToSkip; }
    std::string PlayerFile() {
        const Config& c = Config::instance();
        return ReadText(Config::Environment().userDataFolder() + c.configDirectory + c.playerConfigPath);
    }

    std::shared_ptr<LevelData> game;
};

TEST_F(TutorialManagerTest, StartFollowsTheSettingsAndThePlayedList) {
    struct Case {
        const char* name;
        std::function<void(TutorialManagerTest&, ScriptedTutorial&)> arrange;
        const char* id;
        bool started;
        bool recorded;
        const char* logged;
    };
    const Case cases[] = {
        {"a new tutorial", [](auto&, auto&) {}, "t_a", true, true, ""},
        {"tutorials off in the options",
         [](auto&, auto&) { Config::instance().playerConfig.options.gameplay.runTutorials = false; }, "t_a", false,
         false, ""},
        {"a game without tutorials", [](auto& f, auto&) { f.game->showTutorial = false; }, "t_a", false, false, ""},
        {"already played", [](auto& f, auto&) { f.Played().push_back("t_a"); }, "t_a", false, true, ""},
        {"conditions not met", [](auto&, auto& t) { t.conditionsMet = false; }, "t_a", false, false,
         "Tutorial t_a execution conditions wasn't met at start"},
        {"played ones not remembered",
         [](auto&, auto&) { DevSection<TutorialsConfig>().skipFinishedTutorials = false; }, "t_a", true,
         false, ""},
        {"an unknown id", [](auto&, auto&) {}, "t_none", false, false, "Incorrect tutorial id: t_none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto tutorial = Scripted("t_a");
        Make({tutorial});
        c.arrange(*this, *tutorial);
        engine::LogCapture log;
        EXPECT_EQ(manager->StartTutorial(c.id, true), c.started);
        Frame();
        EXPECT_EQ(tutorial->started, c.started ? 1 : 0);
        EXPECT_EQ(manager->tutorialObj->activeSelf(), c.started);
        EXPECT_EQ(std::count(Played().begin(), Played().end(), std::string(c.id)), c.recorded ? 1 : 0);
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        }
        if (c.started && c.recorded) {
            EXPECT_NE(PlayerFile().find("\"t_a\""), std::string::npos) << "the played list is saved at once";
        }
    }
}

// The console and the replay buttons start a tutorial whatever the options and
// the played list say, and leave the list as it was.
TEST_F(TutorialManagerTest, AConsoleStartIgnoresTheSettingsAndRemembersNothing) {
    auto tutorial = Scripted("t_a");
    Make({tutorial});
    Config::instance().playerConfig.options.gameplay.runTutorials = false;
    Played() = {"t_a"};
    manager->StartTutorialFromConsole("t_a");
    Frame();
    EXPECT_EQ(tutorial->started, 1);
    EXPECT_EQ(Played(), std::vector<std::string>{"t_a"});

    engine::LogCapture log;
    manager->StartTutorialFromConsole("t_nothing");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Incorrect tutorial id: t_nothing"));
}

// Tutorials started while one runs wait their turn; the run ends once, when
// the last has ended: the interface goes and the generation lock is lifted.
TEST_F(TutorialManagerTest, TutorialsRunOneAfterAnotherAndTheRunEndsOnce) {
    auto first = Scripted("t_first"), second = Scripted("t_second");
    Make({first, second});
    engine::LogCapture log;
    ASSERT_TRUE(manager->StartTutorial("t_first", true));
    ASSERT_TRUE(manager->StartTutorial("t_second", true));
    Frame();
    EXPECT_EQ(manager->runningTutorial, "t_first");
    EXPECT_EQ(second->started, 0);
    EXPECT_EQ(manager->Panel->Text->text, "text.descriptionsMobie.t_first");

    // A click in the panel's first second was meant for what stood there before.
    Frames(30);
    manager->confirmButton->Press();
    Frames(20);
    EXPECT_EQ(manager->runningTutorial, "t_first") << "a confirm in the first second is ignored";

    ConfirmAfterASecond();
    EXPECT_EQ(manager->runningTutorial, "t_second");
    EXPECT_FALSE(log.Contains("Tutorials ended"));

    IncidentSpawner::LockGenerationAllIncidents();
    ConfirmAfterASecond();
    EXPECT_FALSE(Running());
    EXPECT_FALSE(manager->tutorialObj->activeSelf());
    EXPECT_TRUE(manager->runningTutorial.empty());
    EXPECT_FALSE(IncidentSpawner::locked) << "the end of the run unlocks the incident generation";
    const auto ended = log.Messages(engine::LogLevel::Info);
    EXPECT_EQ(std::count(ended.begin(), ended.end(), std::string("Tutorials ended")), 1);
}

// The skip button and a tutorial that takes precedence abandon the running one
// and every queued one; a clock stopped by a tutorial is given back either way.
TEST_F(TutorialManagerTest, SkippingEndsEveryTutorialAndGivesTheClockBack) {
    const struct {
        const char* how;
    } cases[] = {{"skip button"}, {"precedence"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TearDown();
        SetUp();
        auto pausing = std::make_shared<ConfirmTutorial>("t_pause", std::vector<ConfirmTutorial::Step>{{"", Slot::TOP_LEFT}}, true);
        auto queued = Scripted("t_queued");
        auto first = std::make_shared<ConfirmTutorial>("t_first", std::vector<ConfirmTutorial::Step>{{"", Slot::TOP_LEFT}},
                                                       false, nullptr, true);
        Make({pausing, queued, first});
        TimeController::SetTimeSpeed3();
        manager->StartTutorial("t_pause", true);
        manager->StartTutorial("t_queued", true);
        Frames(2);
        EXPECT_EQ(TimeController::CurrentTimeSpeed(), TimeController::TimeSpeeds::PAUSE);
        if (std::string(c.how) == "skip button") {
            manager->SkipTutorialButton->Press();
            Frames(2);
            EXPECT_FALSE(Running());
            EXPECT_FALSE(manager->tutorialObj->activeSelf());
        } else {
            manager->StartTutorial("t_first", true);
            Frames(2);
            EXPECT_EQ(manager->runningTutorial, "t_first");
        }
        EXPECT_EQ(queued->started, 0) << "the queued tutorial never runs";
        EXPECT_EQ(TimeController::CurrentTimeSpeed(), TimeController::TimeSpeeds::THREE);
    }
}

// A watched tutorial whose conditions fail while its first confirm waits:
// either only that step closes and the tutorial ends at its next step, or
// every tutorial is abandoned.
TEST_F(TutorialManagerTest, FailingConditionsCloseTheStepOrAbandonEverything) {
    const struct {
        bool abortAll;
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.abortAll ? "abort all" : "close the step");
        TearDown();
        SetUp();
        auto watched = Scripted("t_watched", [](ScriptedTutorial& t) -> TaskRoutine {
            co_yield t.ConfirmStep("", Slot::TOP_LEFT);
            co_yield t.ConfirmStep("second", Slot::TOP_LEFT);
        });
        watched->CheckExecutionCondition = true;
        watched->AbortTutorialOnExecutionConditionsNotMet = c.abortAll;
        auto queued = Scripted("t_queued");
        Make({watched, queued});
        manager->StartTutorial("t_watched", true);
        manager->StartTutorial("t_queued", true);
        Frames(10);
        watched->conditionsMet = false;
        Frames(60);
        EXPECT_NE(manager->Panel->Text->text, "text.descriptionsMobie.t_watched_second") << "the second step never shows";
        EXPECT_EQ(queued->started, c.abortAll ? 0 : 1);
    }
}

// A step's text, title and voice clip are named by the tutorial's id and the
// step's option; a missing text shows its key, a missing title hides it.
TEST_F(TutorialManagerTest, AStepsTextAndVoiceAreNamedByTheIdAndTheOption) {
    Make({});
    ScriptedTutorial reputation("tutorial_v2_duty_reputation", OneConfirm);
    DevSection<GameConfig>().useTutorialVO = true;
    const struct {
        const char* option;
        const char* key;
        const char* clip;
    } cases[] = {{"", "text.descriptionsMobie.tutorial_v2_duty_reputation", "tutorial_v2_duty_reputation"},
                 {"2", "text.descriptionsMobie.tutorial_v2_duty_reputation_2", "tutorial_v2_duty_reputation_2"}};
    LEManager::debugShowKey = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        engine::LogCapture log;
        manager->SetTutorialOption(c.option, reputation, Slot::RIGHT);
        EXPECT_EQ(manager->Panel->Text->text, c.key);
        EXPECT_EQ(manager->Panel->parent(), manager->Panel->GetRect(Slot::RIGHT));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("Missing audio file for tutorial with id = ") + c.clip));
    }
    LEManager::debugShowKey = false;

    DevSection<GameConfig>().useTutorialVO = false;
    engine::LogCapture log;
    ScriptedTutorial unknown("t_no_texts", OneConfirm);
    manager->SetTutorialOption("", unknown, Slot::NONE);
    EXPECT_EQ(manager->Panel->Text->text, "text.descriptionsMobie.t_no_texts");
    EXPECT_EQ(manager->Panel->parent(), manager->Panel->GetRect(Slot::MIDDLE)) << "a slot without a container of its own";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "no voice looked up with voice-over off";
    manager->SetTutorialTitle("");
    EXPECT_FALSE(manager->tutorialTitleText->activeSelf());
}

// The management events' tutorials: the first management of a campaign
// starts nothing; the info panels start theirs, other panels nothing.
TEST_F(TutorialManagerTest, ManagementEventsStartTheirTutorials) {
    Make(MakeManagementTutorials());
    game->campaignData = std::make_shared<LevelData::CampaignData>();
    game->campaignData->isCampaignPlay = true;
    game->progressData->dispatchersUnlocked = true;
    engine::LogCapture log;
    manager->ManagementStarted(0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "the campaign's first management starts nothing";
    // Without the management screen their conditions fail: the warning names
    // each tutorial asked for.
    manager->ManagementStarted(1);
    EXPECT_TRUE(log.Contains("Tutorial tutorial_v2_management execution conditions"));
    EXPECT_TRUE(log.Contains("Tutorial tutorial_v2_dispatcher_assign execution conditions"));

    const struct {
        InfoType type;
        const char* id;
    } cases[] = {{InfoType::OBJECTIVES, "tutorial_v2_mgmt_missions"}, {InfoType::MAIL, "tutorial_v2_mgmt_mails"},
                 {InfoType::WEATHER, "tutorial_v2_mgmt_weather"},     {InfoType::GENERAL_STATS, "tutorial_v2_mgmt_stats"},
                 {InfoType::DISTRICTS, "tutorial_v2_mgmt_districts"}, {InfoType::INCIDENTS_STATS, nullptr},
                 {InfoType::FACILITIES, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id ? c.id : "nothing");
        log.Clear();
        ManagementController::InfoToggled.Invoke(c.type);
        if (c.id) {
            EXPECT_TRUE(log.Contains(std::string("Tutorial ") + c.id + " execution conditions"));
        } else {
            EXPECT_EQ(log.Records().size(), 0u);
        }
    }
}


// The radio list's tutorial comes after the list has stood a second of real
// time, and only when no other tutorial runs.
TEST_F(TutorialManagerTest, TheRadioTutorialWaitsASecondAndForAnIdleRunner) {
    const struct {
        const char* name;
        bool closeEarly;
        bool otherRunning;
        bool started;
    } cases[] = {{"list kept open", false, false, true},
                 {"list closed within the second", true, false, false},
                 {"another tutorial runs", false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto radio = Scripted(TutorialManager::TUTORIAL_V2_RADIO);
        auto other = Scripted("t_other");
        Make({radio, other});
        auto list = manager->canvas->AddChild<engine::Widget>("RadioList");
        if (c.otherRunning) manager->StartTutorial("t_other", true);
        manager->RunRadioTutorial(list.get());
        manager->RunRadioTutorial(list.get());  // a second show while one waits adds nothing
        Frames(30);
        if (c.closeEarly) list->SetActive(false);
        Frames(40);
        EXPECT_EQ(radio->started, c.started ? 1 : 0);
        EXPECT_FALSE(manager->radioTutorialPending);
    }
}


// A spawned scene starts the VIP tutorial for the VIP call whatever its
// suspects, the shoot-out one for a scene with any dangerous suspect, else
// the new-incident one; a scene without its incident starts nothing.
TEST_F(TutorialManagerTest, ASpawnedSceneStartsTheTutorialOfItsKind) {
    const struct {
        const char* type;
        uint32_t dangerous;
        bool withIncident;
        const char* started;
    } cases[] = {{"c_op_vip", 3, true, "tutorial_v2_vip"},
                 {"rep_armedassault", 1, true, "tutorial_v2_shootout_start"},
                 {"rep_car_theft", 0, true, "tutorial_v2_new_incident"},
                 {"rep_car_theft", 0, false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        TearDown();
        SetUp();
        std::vector<std::shared_ptr<ScriptedTutorial>> stubs = {
            Scripted("tutorial_v2_vip"), Scripted("tutorial_v2_shootout_start"), Scripted("tutorial_v2_new_incident")};
        Make({stubs.begin(), stubs.end()});
        auto instance = std::make_shared<IncidentInstance>();
        instance->Type = std::make_shared<IncidentType>();
        instance->Type->id = c.type;
        auto scene = std::make_shared<IncidentScene>();
        scene->dangerousSuspects = c.dangerous;
        if (c.withIncident) scene->incident = instance;
        IncidentSpawner::OnSceneSpawned.Invoke(*scene);
        Frame();
        for (const auto& stub : stubs)
            EXPECT_EQ(stub->started, c.started && stub->Id() == c.started ? 1 : 0) << stub->Id();
    }
}

TEST_F(TutorialManagerTest, OpeningTheReinforcementsTabStartsItsTutorial) {
    auto stub = Scripted("tutorial_v2_reinforcements");
    Make({stub});
    UnitsReinforcementsPanel::OnReinforcementsPanelOpen.Invoke();
    Frame();
    EXPECT_EQ(stub->started, 1);
}

// With no incident on the map whose first scene has more than one dangerous
// suspect, the shoot-out tutorial ends at once and still counts as played.
TEST_F(TutorialManagerTest, AShootoutTutorialWithoutItsSceneEndsAtOnceAndIsPlayed) {
    Make(MakeDutyTutorials());
    ASSERT_TRUE(manager->StartTutorial(TutorialManager::TUTORIAL_V2_SHOOTOUT_START, true));
    Frames(3);
    EXPECT_FALSE(Running());
    EXPECT_FALSE(manager->tutorialObj->activeSelf());
    EXPECT_TRUE(manager->IsTutorialHasBeenStarted(TutorialManager::TUTORIAL_V2_SHOOTOUT_START));
}

// A first duty outside the campaign (whose first duty is the guided one) is
// introduced; later duties are not.
TEST_F(TutorialManagerTest, AFirstFreeGameDutyIsIntroduced) {
    auto* duty = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto first = Scripted(TutorialManager::TUTORIAL_V2_FIRST_DUTY);
    auto guided = Scripted(TutorialManager::TUTORIAL_DUTY);
    Make({first, guided});

    const struct {
        bool campaign;
        int32_t dutyNumber;
        int first, guided;  // started so far
    } starts[] = {{false, 1, 0, 0}, {true, 1, 0, 0}, {true, 0, 0, 1}, {false, 0, 1, 1}};
    for (const auto& c : starts) {
        SCOPED_TRACE(std::string(c.campaign ? "campaign" : "free game") + " duty " + std::to_string(c.dutyNumber));
        game->campaignData = std::make_shared<LevelData::CampaignData>();
        game->campaignData->isCampaignPlay = c.campaign;
        game->dutyNumber = c.dutyNumber;
        duty->DutyStarted.Invoke();
        Frame();
        EXPECT_EQ(first->started, c.first);
        EXPECT_EQ(guided->started, c.guided);
        if (Running()) ConfirmAfterASecond();
        EXPECT_FALSE(Running());
    }
}

// A duty that leaves the player nothing to do for half a minute of game time
// (no scene on the map, no call, the clock running) shows the speeds; a
// scene, a call, a stopped clock or management keep the lesson back.
TEST_F(TutorialManagerTest, AWaitWithNothingToDoShowsTheSpeeds) {
    struct Incidents : IDutyIncidents {
        std::size_t scenes = 0;
        std::size_t SceneCount() const override { return scenes; }
    } incidents;
    SeamSwap<decltype(DutyServices::incidents)> keptIncidents{DutyServices::incidents};
    DutyServices::incidents = &incidents;
    auto* duty = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto speeds = Scripted(TutorialManager::TUTORIAL_V2_SPEED_MENU);
    Make({speeds});
    TimeController::SetTimeSpeed4();
    // One after another, each a whole wait long at the clock's x20: the lesson
    // starts once, in the last.
    const int wait = static_cast<int>(TutorialManager::kIdleDutySecondsBeforeSpeedMenu / (20 * kStep));
    const struct {
        const char* name;
        GameManager::GameMode mode;
        std::size_t scenes;
        bool paused;
        int started;
    } waits[] = {
        {"management", GameManager::GameMode::MANAGEMENT, 0, false, 0},
        {"a scene on the map", GameManager::GameMode::DUTY, 1, false, 0},
        {"a stopped clock", GameManager::GameMode::DUTY, 0, true, 0},
        {"nothing to do", GameManager::GameMode::DUTY, 0, false, 1},
    };
    for (const auto& w : waits) {
        SCOPED_TRACE(w.name);
        duty->SetGameMode(w.mode);
        incidents.scenes = w.scenes;
        if (w.paused != TimeController::Paused()) TimeController::TogglePause();
        Frames(wait - 5);
        EXPECT_EQ(speeds->started, 0);
        Frames(10);
        EXPECT_EQ(speeds->started, w.started);
    }
    EXPECT_TRUE(manager->IsTutorialHasBeenStarted(TutorialManager::TUTORIAL_V2_SPEED_MENU));
    ConfirmAfterASecond();
}

// The regular summary shown starts its tutorial, which is read and
// confirmed, or ends when the summary is left without its OK: it would hold
// every later tutorial behind it.
TEST_F(TutorialManagerTest, TheSummarysTutorialEndsWithItsOkOrWhenTheSummaryIsLeft) {
    auto* summary = engine::GameObject::Create("DutySummary")->AddComponent<DutySummary>();
    std::shared_ptr<engine::Canvas> canvas = engine::UiSystem::Main().CreateCanvas("SummaryCanvas", 10);
    summary->root = canvas->AddChild<engine::Widget>("Root");
    auto rows = summary->root->AddChild<engine::Widget>("Rows");
    rows->AddChild<engine::Widget>("Row");
    IncidentRowList list;
    list.ContentRoot = rows;
    summary->incidentList = &list;
    Make(MakeManagementTutorials());
    auto byId = [this](const char* id) {
        for (const auto& t : manager->GetTutorials())
            if (t && t->Id() == id) return t;
        return std::shared_ptr<GenericTutorial>();
    };
    ASSERT_TRUE(byId(TutorialManager::TUTORIAL_V2_END_DUTY));

    for (const bool confirmed : {true, false}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "summary left");
        summary->root->SetActive(true);
        Played().clear();
        summary->DutySummaryShown.Invoke();
        Frame();
        ASSERT_TRUE(Running());
        EXPECT_EQ(manager->runningTutorial, TutorialManager::TUTORIAL_V2_END_DUTY);
        if (confirmed) {
            ConfirmAfterASecond();
        } else {
            summary->root->SetActive(false);
            Frames(120);
        }
        EXPECT_FALSE(Running());
    }
    summary->incidentList = nullptr;
    engine::UiSystem::Main().RemoveCanvas(canvas.get());
}

// A selection starts the selected-squad tutorial only in a duty, and once
// that tutorial is recorded selections no longer reach the manager.
TEST_F(TutorialManagerTest, UnitSelectionsStopReachingTheManagerOnceItsTutorialIsPlayed) {
    auto* duty = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto selected = Scripted(TutorialManager::TUTORIAL_V2_UNIT_SELECTED);
    Make({selected});
    dispatchtest::RecordingSquadUnit unit;
    duty->SetGameMode(GameManager::GameMode::MANAGEMENT);
    duty->OnUnitSelected.Invoke(unit);
    Frame();
    EXPECT_EQ(selected->started, 0) << "not in management";

    duty->SetGameMode(GameManager::GameMode::DUTY);
    duty->OnUnitSelected.Invoke(unit);
    Frame();
    EXPECT_EQ(selected->started, 1);
    ConfirmAfterASecond();
    // Even with the played list emptied (an options reset), the manager no
    // longer hears of selections in this scene.
    Played().clear();
    duty->OnUnitSelected.Invoke(unit);
    Frame();
    EXPECT_EQ(selected->started, 1);
}

}  // namespace
