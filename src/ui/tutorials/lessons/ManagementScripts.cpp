/*
 * Runs guided tours of the management screen as coroutines: a script sets the panel text, then
 * yields a step and goes on when that step is done. Screen objects come from instance() lookups
 * and may be absent, so a script ends early with co_return when something it needs is missing. The
 * deployment script also keeps state between its start and its run: TaskStarted stores the map
 * grid that DeployUnit later hangs its marker on. MakeFixedManagementTutorials at the end creates
 * the scripts as a list.
 */
#include "ui/tutorials/lessons/ManagementScripts.h"

#include <fmt/format.h>

#include "app/CameraManager.h"
#include "city/grids/GridsParent.h"
#include "city/view/MapCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/GameManager.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/shops/PredefinedSquadsPanel.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/management/squads/NewSquadLabel.h"
#include "ui/management/squads/SquadsPanel.h"
#include "ui/management/shops/VehiclePanel.h"
#include "ui/toolkit/looks/UiToggler.h"
#include "ui/tutorials/manager/TutorialManager.h"
#include "ui/tutorials/lessons/ScriptRows.h"

using TM = TutorialManager;
using Slot = TutorialPanelScreenPositions;
using Shape = FocusOnRect::FocusType;

using ScriptRows::ButtonOf;
using ScriptRows::FirstShown;
using ScriptRows::RowsOf;
using ScriptRows::Shared;

TutorialMissionMessage::TutorialMissionMessage() : FixedTutorial(TM::TUTORIAL_MISSION_MESSAGE) {}

TaskRoutine TutorialMissionMessage::Execute() {
    ManagementController* controller = ManagementController::instance();
    ManagementUI* ui = ManagementUI::instance();
    if (!controller || !ui) co_return;
    // One stop of the tour. The pointers to members name a field, not an object, so each stop is
    // resolved against whichever controller and UI exist when its turn comes.
    struct Stop {
        std::shared_ptr<engine::Button> ManagementController::*button;
        InfoType info;
        const char* option;
        std::shared_ptr<engine::Widget> ManagementUI::*target;
    };
    // The row of panel buttons first, then each panel opened in turn.
    Text("start", Slot::RIGHT);
    // The frame goes round the button's parent, which holds the whole row, not the single button.
    // Shared turns the raw parent pointer into a shared one and passes null through.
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
        // Both singletons are read again on each pass, because the confirm before it may have
        // lasted many frames and the screen can be gone by then.
        controller = ManagementController::instance();
        ui = ManagementUI::instance();
        if (!controller || !ui) co_return;
        // The script opens the panel itself, before the frame is asked for. On the first pass this
        // toggles OBJECTIVES, sets the text "mission" and then frames objectivesPanel.
        controller->ToggleInfoPanel((controller->*stop.button).get(), stop.info, false);
        Text(stop.option, Slot::RIGHT);
        co_yield HighlightConfirm(ui->*stop.target, Shape::RECT);
    }
}

TutorialDispatcher::TutorialDispatcher() : FixedTutorial(TM::TUTORIAL_DISPATCHER) {}

TaskRoutine TutorialDispatcher::Execute() {
    co_yield Confirm("start", Slot::RIGHT);
    co_yield Confirm("usefull", Slot::RIGHT);
    // Looked up only after the two confirms, so no raw pointer is carried across those waits.
    ManagementController* controller = ManagementController::instance();
    if (!controller || !controller->districtsPanelButton) co_return;
    Text("click_on_district", Slot::RIGHT);
    // The same button is passed twice: once as the widget to frame and once as the button whose
    // press finishes the step.
    co_yield HighlightClick(controller->districtsPanelButton, controller->districtsPanelButton, Shape::RECT);
    // Drops the frame round the button before the district panel is looked up, so it does not
    // linger when the script ends on the next check.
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

// Execute has nothing after its single step, so the highlight is removed here, before the base
// class does its own ending work.
void TutorialStartGame::TaskEnded() {
    ClearHighlight();
    GenericTutorial::TaskEnded();
}

// A ready-made squad bought.

TutorialPredefinedSquads::TutorialPredefinedSquads() : FixedTutorial(TM::TUTORIAL_PREDEFINED_SQUADS) {}

TaskRoutine TutorialPredefinedSquads::Execute() {
    co_yield Confirm("start", Slot::MIDDLE);
    ManagementController* controller = ManagementController::instance();
    // The ready-made squad button is the second entry, so at least two must exist: with one
    // button, index 1 would read past the end.
    if (!controller || !controller->addSquadListOfButtons || controller->addSquadListOfButtons->buttons.size() < 2)
        co_return;
    // The call is a toggle, so it is made only on a closed list; an open one must stay open for
    // its button to be framed.
    if (!controller->addSquadListOfButtons->isShown) controller->addSquadListOfButtons->ToggleListState();
    std::shared_ptr<engine::Button> addPredefinedSquad = controller->addSquadListOfButtons->buttons[1];
    Text("button", Slot::MIDDLE);
    co_yield HighlightClick(addPredefinedSquad, addPredefinedSquad, Shape::RECT);
    PredefinedSquadsPanel* shop = PredefinedSquadsPanel::instance();
    // The shop fills its rows on the frame it opens.
    co_yield NextFrame();
    // A missing shop, an expired content root and a list with no shown row all end up as null
    // here, so the one check below covers the three cases.
    std::shared_ptr<engine::Widget> first = shop ? FirstShown(RowsOf(*shop)) : nullptr;
    if (!first) {
        engine::Log::Warning("Ready-made squad tutorial: no squad in the shop");
        co_return;
    }
    Text("squad", Slot::MIDDLE);
    co_yield HighlightConfirm(first, Shape::RECT);
    // ButtonOf gives null when the row is not a PredefinedSquadLabel or has no button; the
    // tutorial then finishes after framing the squad, without the buying step.
    if (std::shared_ptr<engine::Button> buy = ButtonOf<PredefinedSquadLabel>(first)) {
        Text("buy", Slot::MIDDLE);
        co_yield HighlightClick(buy, buy, Shape::RECT);
    }
}

// A squad deployed on the map before the duty.

TutorialDeployment::TutorialDeployment() : FixedTutorial(TM::TUTORIAL_DEPLOYMENT) {}

// The handle is emptied first, so a failed lookup leaves it empty instead of keeping the grid of
// an earlier start. DeployUnit tests for that before it touches the map.
void TutorialDeployment::AssignMapGrid() {
    mapGrid = {};
    GridsParent* grids = GridsParent::instance();
    engine::Transform* root = grids && grids->gameObject() ? grids->gameObject()->transform() : nullptr;
    if (engine::Transform* first = root ? root->GetChild(0) : nullptr) mapGrid = engine::Handle<engine::GameObject>(first->gameObject());
}

void TutorialDeployment::TaskStarted() {
    GenericTutorial::TaskStarted();
    AssignMapGrid();
}

// Static, so the press callback in DeployUnit needs no tutorial object. Without a usable camera or
// a GameManager the press moves nothing.
void TutorialDeployment::MoveSelectedUnits() {
    CameraManager* cameras = CameraManager::instance();
    CameraBase* camera = cameras ? cameras->gameCamera : nullptr;
    GameManager* duty = GameManager::instance();
    if (!camera || !camera->Cam() || !camera->transform() || !duty) return;
    const engine::Vector2 pointer = engine::Camera::ScreenPointFromWindow(engine::Input::MousePosition());
    // The camera's height serves as the depth of the point: with the camera at y = 50, the third
    // coordinate handed to ScreenToWorldPoint is 50.
    const float depth = camera->transform()->position().y;
    duty->SelectedUnitsMove(camera->Cam()->ScreenToWorldPoint({pointer.x, pointer.y, depth}));
}

TaskRoutine TutorialDeployment::DeployUnit() {
    TutorialManager* manager = Manager();
    if (!manager) co_return;
    ClearHighlight();
    co_yield Confirm("start", Slot::RIGHT);
    SquadsPanel* squads = SquadsPanel::instance();
    // The first label is framed: the list shows it, however far it was scrolled.
    if (squads && squads->scrollRect) squads->scrollRect->SetVerticalNormalizedPosition(1);
    co_yield NextFrame();
    squads = SquadsPanel::instance();
    std::shared_ptr<engine::Widget> first = squads ? FirstShown(RowsOf(*squads)) : nullptr;
    // dynamic_cast on a null pointer gives null, so an empty list and a row of another type both
    // stop at the check that follows.
    auto* label = dynamic_cast<NewSquadLabel*>(first.get());
    if (!label) {
        engine::Log::Warning("Deployment tutorial: no squad in the list");
        co_return;
    }
    // Held weakly so that the waiting step does not keep the squad alive. If the squad is gone
    // when the label is pressed, the callback selects nothing.
    std::weak_ptr<Squad> squad = label->LabelSquad();
    // Named before the step: a lambda in the step's own expression is freed
    // twice by the compiler when the routine is ended while it waits there.
    std::function<void()> select = [squad] {
        if (GameManager* duty = GameManager::instance(); duty && squad.lock()) duty->SelectUnit(squad.lock(), false, false);
    };
    Text("select_unit", Slot::RIGHT);
    // Here the second argument is an action to run on the press, not a button. The step stays in a
    // named local until the wait is over.
    TaskValue step = HighlightClick(first, std::move(select), Shape::RECT);
    co_yield step;
    // Lets go of this script's hold on the finished step before the map part begins.
    step.reset();
    // Lifts the management clamp from the camera before the player is sent to the map. A camera
    // that is not a CityMapCamera is left as it is.
    if (CameraManager* cameras = CameraManager::instance())
        if (auto* camera = dynamic_cast<CityMapCamera*>(cameras->gameCamera)) camera->SetManagementClamp(false);
    if (!mapGrid) co_return;
    // The grid spans the map: the press is taken over most of the view, about
    // the ground point under the view's middle.
    CameraBase* camera = CameraManager::instance() ? CameraManager::instance()->gameCamera : nullptr;
    // Projects the middle of the screen on to the ground: on a 1920 by 1080 screen that is the
    // pixel (960, 540). It stays empty when there is no camera or no ground point is returned.
    std::optional<engine::Vector3> middle =
        camera && camera->Cam()
            ? camera->Cam()->ScreenToGround({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f})
            : std::nullopt;
    // A temporary marker under the grid gives the focus step and the text window a place to aim
    // at. When it cannot be made, the grid itself stands in for it below.
    engine::Handle<engine::GameObject> point = engine::GameObject::Create("DeploymentPoint", mapGrid->transform());
    if (middle && point) point->transform()->SetPosition(*middle);
    // The press area is 60 percent of the canvas each way: a canvas of 1000 by 500 gives 600 by
    // 300. Without an overlay no size is passed.
    std::optional<engine::Vector2> view;
    if (manager->Overlay)
        view = engine::Vector2{manager->Overlay->canvasRect().width * 0.6f, manager->Overlay->canvasRect().height * 0.6f};
    Text("send_unit", manager->GetPositionForTutorialWindow(Slot::LEFT, point ? point->transform()->position()
                                                                                : mapGrid->transform()->position()));
    co_yield manager->FocusOnMapElement(point ? point : mapGrid, 1, [] { MoveSelectedUnits(); }, false, view);
    // The marker is needed only while the focus step waits on it, so it goes before the closing
    // confirms.
    if (point) engine::Object::Destroy(point.Get());
    co_yield Confirm("unit_going", Slot::LEFT);
    co_yield Confirm("finish_deploy", Slot::LEFT);
}

TaskRoutine TutorialDeployment::Execute() { co_yield DeployUnit(); }

// Each call makes new objects, so state such as mapGrid or createdSquadPanel is not shared between
// two lists.
std::vector<std::shared_ptr<GenericTutorial>> MakeFixedManagementTutorials() {
    return {std::make_shared<TutorialManagement>(),     std::make_shared<TutorialPredefinedSquads>(),
            std::make_shared<TutorialDeployment>(),     std::make_shared<TutorialMissionMessage>(),
            std::make_shared<TutorialDispatcher>(),     std::make_shared<TutorialStartGame>(),
            std::make_shared<TutorialSummary>()};
}
