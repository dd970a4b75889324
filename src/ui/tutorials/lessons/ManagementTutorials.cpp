/*
 * Ties each tutorial to what the management screen is showing. CheckExecutionConditions answers
 * whether the tutorial still fits the screen, while Execute sets the text and waits, either on a
 * confirm step or by yielding frames until taskEnded is set. Two of the classes remember the info
 * panel they began on, so that a change of panel makes their condition fail.
 * MakeManagementTutorials assembles these classes together with simpler confirm tutorials that
 * take their condition as a lambda.
 */
#include "ui/tutorials/lessons/ManagementTutorials.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "model/duty/GameManager.h"
#include "model/statistics/AchievementsGranter.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/management/summary/SummaryLists.h"
#include "ui/menu/districts/DistrictsAddViewScreen.h"
#include "ui/tutorials/manager/TutorialManager.h"
#include "ui/tutorials/steps/TutorialSteps.h"

using Slot = TutorialPanelScreenPositions;
using TM = TutorialManager;

namespace {

// Asks for the whole parent chain, so a widget that is switched on under a hidden parent counts as
// not shown.
bool Active(const std::shared_ptr<engine::Widget>& w) { return w && w->activeInHierarchy(); }

// Visibility is read from the group's alpha: at 0 the screen counts as hidden, while a half-faded
// 0.5 already counts as shown.
bool ManagementShown(ManagementUI& ui) { return ui.managementGroup && ui.managementGroup->alpha > 0; }

// The info panel shown now is the one the tutorial began on.
bool SameInfo(InfoType started, const ManagementUI& ui) {
    // NONE is the value before Execute has recorded a panel, and it matches everything. After a
    // start on MAIL, a current WEATHER gives false.
    return started == InfoType::NONE || started == ui.CurrentInfo;
}

void AbortRunning() {
    if (TutorialManager* manager = TutorialManager::instance()) manager->AbortTutorial();
}

// The info-panel tutorials: one confirm while their panel stands.
std::shared_ptr<GenericTutorial> InfoPanelTutorial(const char* id, std::shared_ptr<engine::Widget> ManagementUI::*first,
                                                   std::shared_ptr<engine::Widget> ManagementUI::*second = nullptr) {
    // The lambda captures pointers to members instead of widgets, so each call looks at the panels
    // of the UI that exists at that moment.
    auto condition = [first, second] {
        ManagementUI* ui = ManagementUI::instance();
        // With a second panel given, either one is enough, so switching between the two keeps the
        // condition true.
        return ui && (Active(ui->*first) || (second && Active(ui->*second)));
    };
    return std::make_shared<ConfirmTutorial>(id, std::vector<ConfirmTutorial::Step>{{"", Slot::RIGHT}}, false, condition);
}

}  // namespace

TutorialV2Management::TutorialV2Management() : TutorialV2(TM::TUTORIAL_V2_MANAGEMENT) {}

bool TutorialV2Management::CheckExecutionConditions() {
    ManagementUI* ui = ManagementUI::instance();
    return ui && ManagementShown(*ui) && SameInfo(startingInfo, *ui);
}

TaskRoutine TutorialV2Management::Execute() {
    // Cleared at the start, or a flag left from an earlier run would end the loop below at once.
    taskEnded = false;
    // Recorded before the wait begins, since SameInfo compares every later check with this panel.
    if (ManagementUI* ui = ManagementUI::instance()) startingInfo = ui->CurrentInfo;
    Text("", Slot::RIGHT);
    while (!taskEnded) co_yield NextFrame();
}

TutorialV2DispatcherAssign::TutorialV2DispatcherAssign() : TutorialV2(TM::TUTORIAL_V2_DISPATCHER_ASSIGN) {}

bool TutorialV2DispatcherAssign::CheckExecutionConditions() {
    ManagementUI* ui = ManagementUI::instance();
    // An open districts panel makes the condition false: the tutorial points the way to that panel
    // and has no purpose once it stands.
    if (!ui || Active(ui->districtsPanel) || !ManagementShown(*ui)) return false;
    return SameInfo(startingInfo, *ui);
}

TaskRoutine TutorialV2DispatcherAssign::Execute() {
    if (ManagementUI* ui = ManagementUI::instance()) startingInfo = ui->CurrentInfo;
    co_yield Confirm("", Slot::TOP_LEFT);
    // Looked up afresh after the confirm. The player may have opened the districts panel in the
    // meantime, and then the hint towards its button is skipped.
    ManagementUI* ui = ManagementUI::instance();
    if (!ui || Active(ui->districtsPanel)) co_return;
    Text("goto", Slot::MIDDLE);
    ManagementController* controller = ManagementController::instance();
    if (!controller || !controller->districtsPanelButton) co_return;
    co_yield TaskValue(std::make_shared<FocusOnRect>(controller->districtsPanelButton, FocusOnRect::FocusType::RECT, true, nullptr));
}

TutorialV2CreateUnit::TutorialV2CreateUnit() : TutorialV2(TM::TUTORIAL_V2_CREATE_UNIT) {}

bool TutorialV2CreateUnit::CheckExecutionConditions() {
    // The first asks come while the new squad's panel still slides in.
    if (skipCheck < 6) {
        // The counter goes from 0 to 6, so the first six calls answer true unseen and the seventh
        // is the first to look at the controller.
        ++skipCheck;
        return true;
    }
    ManagementController* controller = ManagementController::instance();
    // From then on the tutorial holds only while no panel is sliding and no left panel is set.
    return controller && !controller->leftRightMove() && !controller->curentleftPanel;
}

// Aborts the tutorial in progress, if there is a manager, so that this one does not have to wait
// behind it.
void TutorialV2CreateUnit::PreStart() { AbortRunning(); }

TaskRoutine TutorialV2CreateUnit::Execute() { co_yield Confirm("", Slot::TOP_LEFT); }

TutorialV2DeploymentTip::TutorialV2DeploymentTip() : TutorialV2(TM::TUTORIAL_V2_DEPLOY_TIP) {}

bool TutorialV2DeploymentTip::CheckExecutionConditions() {
    // Until Execute has run the answer is true regardless of the screen, because the hidden panels
    // asked for below are brought about by Execute itself.
    if (!wasExecute) return true;
    GameManager* duty = GameManager::instance();
    ManagementController* controller = ManagementController::instance();
    // Once started, the tip lasts while the game is in management mode and the panels stay hidden;
    // bringing them back makes the condition false.
    return duty && duty->GetGameMode() == GameManager::GameMode::MANAGEMENT && controller && controller->arePanelsHidden;
}

void TutorialV2DeploymentTip::PreStart() { AbortRunning(); }

TaskRoutine TutorialV2DeploymentTip::Execute() {
    // Set before the panels are toggled, so checks from here on look at the real state of the
    // screen.
    wasExecute = true;
    if (ManagementController* controller = ManagementController::instance()) controller->ToggleManagementPanelsState();
    co_yield Confirm("", Slot::DOWN);
}

TutorialV2EndDuty::TutorialV2EndDuty() : TutorialV2(TM::TUTORIAL_V2_END_DUTY) {
    // Leaving the summary without its OK ends it: it would hold the runner,
    // and every management tutorial behind it, for good.
    CheckExecutionCondition = true;
}

bool TutorialV2EndDuty::CheckExecutionConditions() {
    DutySummary* summary = DutySummary::instance();
    return summary && Active(summary->root);
}

TaskRoutine TutorialV2EndDuty::Execute() {
    taskEnded = false;
    DutySummary* summary = DutySummary::instance();
    // The list's content root is a weak reference. A missing summary, a missing list and an
    // expired root all become null and share the check below.
    std::shared_ptr<engine::Widget> rows = summary && summary->incidentList ? summary->incidentList->ContentRoot.lock() : nullptr;
    // With no incident row there is nothing to explain, so the routine logs an error and ends
    // before any text is set.
    if (!rows || rows->childCount() == 0) {
        engine::Log::Error(fmt::format("Tutorial error - no incients in {0}", Id()));
        co_return;
    }
    Text("", Slot::TOP1_Android);
    while (!taskEnded) co_yield NextFrame();
}

// Grants the achievement first and then lets the base class finish. The override replaces the base
// method, so the call to it has to stay.
void TutorialV2EndDuty::TaskEnded() {
    AchievementsGranter::GrantAchivField();
    TutorialV2::TaskEnded();
}

std::vector<std::shared_ptr<GenericTutorial>> MakeManagementTutorials() {
    std::vector<std::shared_ptr<GenericTutorial>> list;
    list.push_back(std::make_shared<TutorialV2Management>());
    list.push_back(std::make_shared<TutorialV2DispatcherAssign>());
    list.push_back(std::make_shared<TutorialV2CreateUnit>());
    list.push_back(std::make_shared<TutorialV2DeploymentTip>());
    list.push_back(InfoPanelTutorial(TM::TUTORIAL_V2_MGMT_MISSIONS, &ManagementUI::objectivesPanel));
    list.push_back(InfoPanelTutorial(TM::TUTORIAL_V2_MGMT_MAILS, &ManagementUI::mailPanel));
    list.push_back(InfoPanelTutorial(TM::TUTORIAL_V2_MGMT_WEATHER, &ManagementUI::weatherPanel));
    // Statistics is the one entry with two panels: moving from the general to the incident
    // statistics does not break its condition.
    list.push_back(InfoPanelTutorial(TM::TUTORIAL_V2_MGMT_STATS, &ManagementUI::generalStatsPanel, &ManagementUI::incidentStatsPanel));
    list.push_back(InfoPanelTutorial(TM::TUTORIAL_V2_MGMT_DISTRICTS, &ManagementUI::districtsPanel));
    list.push_back(std::make_shared<ConfirmTutorial>(TM::TUTORIAL_V2_ADD_DISTRICT_CAMPAIGN,
                                                     std::vector<ConfirmTutorial::Step>{{"", Slot::TOP3_Android}}));
    list.push_back(std::make_shared<ConfirmTutorial>(
        TM::TUTORIAL_V2_ADD_DISTRICT_FREEGAME, std::vector<ConfirmTutorial::Step>{{"", Slot::TOP2_Android}}, false, [] {
            // The first canvas with the wanted name decides the answer, shown or hidden. When no
            // canvas bears that name the condition is false.
            for (const auto& canvas : engine::UiSystem::Main().canvases())
                if (canvas->name == DistrictsAddViewScreen::kCanvasName) return canvas->activeInHierarchy();
            return false;
        }));
    list.push_back(std::make_shared<TutorialV2EndDuty>());
    return list;
}
