#pragma once
// The management screen built as a gameplay scene builds it, over a current
// game of the test, with a game-state manager, a recording duty controller and
// the management screen's answers to the duty installed. Texts read as their keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/state/GameStateServices.h"
#include "app/state/LEManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/ui/UiSystem.h"
#include "model/duty/DutyServices.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/shell/ManagementDutyScreens.h"
#include "ui/management/shell/ManagementScreen.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/toolkit/layout/DeviceOrientationManager.h"

class RecordingDutyController : public IDutyController {
public:
    GameMode GetGameMode() const override { return mode; }
    void StartDuty(bool) override { ++dutiesStarted; }
    void LogExitState(bool) override {}
    bool HasDisplayedConversation() const override { return false; }
    void SetConversationRolling(bool) override {}
    GameMode mode = GameMode::MANAGEMENT;
    int dutiesStarted = 0;
};

class ManagementFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The language state is made on its first use, which clears the debug
        // flags: a test run alone would otherwise read empty texts.
        (void)LEManager::Get("text.descriptions.Credits");
        LEManager::debugShowKey = true;
        game = std::make_shared<LevelData>();
        LevelDataHelper::levelDataProvider() = [this] { return game; };
        GameStateManager::Create(StartOption::DontStart);
        GameStateServices::dutyController = &duty;
        DutyServices::managementScreens = &screens;
        orientationBefore_ = DeviceOrientationManager::m_currentOrientation;
        ManagementScreen::Build(engine::SceneManager::GetActiveScene());
        RunFrames(1);
        // A frame of the interface as the game's: laid out, then the layouts
        // that measure the laid-out sizes (the side panels' orientation
        // layout) take them; the gestures start from the settled screen.
        engine::UiSystem::Main().Update(0);
        controller = ManagementController::instance();
        ui = ManagementUI::instance();
        ASSERT_TRUE(controller && ui);
        infos.emplace_back(ManagementController::InfoToggled.Subscribe([this](InfoType t) { infoLog.push_back(t); }));
        infos.emplace_back(ManagementController::ShopToggled.Subscribe([this](ShopType t) { shopLog.push_back(t); }));
    }
    void TearDown() override {
        infos.clear();
        EngineFixture::TearDown();
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        LevelDataHelper::selectedSquad.reset();
        LevelDataHelper::selectedMember.reset();
        LevelDataHelper::memberToReplace.reset();
        LevelDataHelper::EmptySquad.reset();
        LEManager::debugShowKey = false;
        TimeController::UnStopGame();
        // A test that turned the screen leaves the orientation as it found it.
        DeviceOrientationManager::m_currentOrientation = orientationBefore_;
    }
    ScreenOrientation orientationBefore_ = ScreenOrientation::Unknown;
    SeamSwap<decltype(DutyServices::managementScreens)> keptManagementScreens_{DutyServices::managementScreens};
    SeamSwap<decltype(GameStateServices::dutyController)> keptDutyController_{GameStateServices::dutyController};
    // The screen's slots, filled by its live panels, and what its clicks
    // remember, empty for each test and given back after it.
    EmptiedSeams managementSeams_{ManagementSeams::squadsPanel, ManagementSeams::districts,
                                  ManagementSeams::datePanel,   ManagementSeams::memberViews,
                                  ManagementSeams::gearEditor,  ManagementSeams::addDistricts,
                                  ManagementSeams::tutorials,   ManagementSeams::dutyInterface};
    SeamSwap<decltype(ManagementSeams::lastClickedMember)> lastClickedMember_{ManagementSeams::lastClickedMember, nullptr};
    SeamSwap<decltype(ManagementSeams::openEmptyTag)> openEmptyTag_{ManagementSeams::openEmptyTag, false};
    SeamSwap<decltype(ManagementSeams::lastClickedSquad)> lastClickedSquad_{ManagementSeams::lastClickedSquad, nullptr};

    // A squad that passes the pre-duty check (a member who may go alone), or
    // one that fails it.
    std::shared_ptr<Squad> AddSquad(bool valid, const std::string& id) {
        auto squad = std::make_shared<Squad>(id, false);
        auto member = std::make_shared<TeamMember>();
        member->canBeAlone = valid;
        squad->members.push_back(member);
        game->squads.push_back(squad);
        return squad;
    }
    std::shared_ptr<Squad> AddEmptySquad(const std::string& id) {
        auto squad = std::make_shared<Squad>(id, false);
        game->squads.push_back(squad);
        return squad;
    }
    std::string Caption() const { return controller->startDeploymentButtonText->text; }
    bool InDutyState() const {
        GameStateManager* states = GameStateManager::instance();
        return states && states->CurrentState() && std::string(states->CurrentState()->Name()) == "DutyState";
    }
    // Runs the real seconds of the frame clock.
    static void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kStep + 0.5f)); }

    std::shared_ptr<LevelData> game;
    RecordingDutyController duty;
    ManagementDutyScreens screens;
    ManagementController* controller = nullptr;
    ManagementUI* ui = nullptr;
    std::vector<InfoType> infoLog;
    std::vector<ShopType> shopLog;
    std::vector<engine::Subscription> infos;
};
