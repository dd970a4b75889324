/*
 * Runs the management tutorials as coroutines: a script sets the panel's text, yields a step, and
 * goes on when the player has confirmed or clicked. The controller and the UI are reached through
 * their instance() calls, and a script ends early when one it needs is absent. The factory at the
 * end makes a new object for each of the three scripts.
 */
#include "ui/tutorials/fixed/ManagementScripts.h"

#include "ui/management/controller/ManagementController.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/tutorials/manager/TutorialManager.h"

using TM = TutorialManager;
using Slot = TutorialPanelScreenPositions;
using Shape = FocusOnRect::FocusType;

namespace {

// Turns the plain pointer that parent() returns into the shared one the highlight steps take; null
// stays null.
std::shared_ptr<engine::Widget> Shared(engine::Widget* w) { return w ? w->shared_from_this() : nullptr; }

}  // namespace

TutorialMissionMessage::TutorialMissionMessage() : FixedTutorial(TM::TUTORIAL_MISSION_MESSAGE) {}

TaskRoutine TutorialMissionMessage::Execute() {
    ManagementController* controller = ManagementController::instance();
    ManagementUI* ui = ManagementUI::instance();
    if (!controller || !ui) co_return;
    // Holds pointers to members, not widgets: the table below is static and built once, while the
    // controller and UI it is applied to are looked up again for every stop.
    struct Stop {
        std::shared_ptr<engine::Button> ManagementController::*button;
        InfoType info;
        const char* option;
        std::shared_ptr<engine::Widget> ManagementUI::*target;
    };
    // The row of panel buttons first, then each panel opened in turn.
    Text("start", Slot::RIGHT);
    co_yield HighlightConfirm(Shared(controller->squadsPanelButton ? controller->squadsPanelButton->parent() : nullptr),
                              Shape::RECT);
    Text("squad", Slot::RIGHT);
    co_yield HighlightConfirm(ui->squadsPanel, Shape::RECT);
    static const Stop kStops[] = {
        {&ManagementController::objectivesPanelButton, InfoType::OBJECTIVES, "mission", &ManagementUI::objectivesPanel},
        {&ManagementController::mailPanelButton, InfoType::MAIL, "message", &ManagementUI::mailPanel},
        {&ManagementController::weatherPanelButton, InfoType::WEATHER, "weather", &ManagementUI::weatherPanel},
        {&ManagementController::statisticsPanelButton, InfoType::GENERAL_STATS, "statistics", &ManagementUI::generalStatsPanel},
        {&ManagementController::districtsPanelButton, InfoType::DISTRICTS, "districts", &ManagementUI::districtsPanel},
    };
    for (const Stop& stop : kStops) {
        // The script was suspended at the previous highlight, and the screen may have gone in the
        // meantime, so both pointers are fetched again before use.
        controller = ManagementController::instance();
        ui = ManagementUI::instance();
        if (!controller || !ui) co_return;
        // The panel is opened before its text and frame. The first stop opens the objectives panel
        // through its button, shows "mission" and frames objectivesPanel.
        controller->ToggleInfoPanel((controller->*stop.button).get(), stop.info, false);
        Text(stop.option, Slot::RIGHT);
        co_yield HighlightConfirm(ui->*stop.target, Shape::RECT);
    }
}

TutorialDispatcher::TutorialDispatcher() : FixedTutorial(TM::TUTORIAL_DISPATCHER) {}

TaskRoutine TutorialDispatcher::Execute() {
    co_yield Confirm("start", Slot::RIGHT);
    co_yield Confirm("usefull", Slot::RIGHT);
    ManagementController* controller = ManagementController::instance();
    if (!controller || !controller->districtsPanelButton) co_return;
    Text("click_on_district", Slot::RIGHT);
    // The first argument is the widget to frame and the second the button whose click ends the
    // step; here they are the same.
    co_yield HighlightClick(controller->districtsPanelButton, controller->districtsPanelButton, Shape::RECT);
    ClearHighlight();
    ManagementUI* ui = ManagementUI::instance();
    if (!ui) co_return;
    Text("select_district", Slot::RIGHT);
    co_yield HighlightConfirm(ui->districtsPanel, Shape::RECT);
}

TutorialStartGame::TutorialStartGame() : FixedTutorial(TM::TUTORIAL_START_GAME) {}

TaskRoutine TutorialStartGame::Execute() {
    ManagementController* controller = ManagementController::instance();
    if (!controller || !controller->startDeploymentButton) co_return;
    Text("startButton", Slot::RIGHT);
    co_yield HighlightClick(controller->startDeploymentButton, controller->startDeploymentButton, Shape::RECT);
}

// Execute finishes on its highlight step without clearing it, so the frame is removed here, before
// the base class ends the task.
void TutorialStartGame::TaskEnded() {
    ClearHighlight();
    GenericTutorial::TaskEnded();
}

std::vector<std::shared_ptr<GenericTutorial>> MakeFixedManagementTutorials() {
    return {std::make_shared<TutorialMissionMessage>(), std::make_shared<TutorialDispatcher>(),
            std::make_shared<TutorialStartGame>()};
}
