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
#include "foundation/collections/IenumerableExtensions.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "model/statistics/Statistics.h"
#include "model/squads/VehicleInstance.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/members/TeamMemberPanel.h"
#include "ui/management/shops/PredefinedSquadsPanel.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/management/squads/NewSquadLabel.h"
#include "ui/management/squads/SquadsPanel.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/management/summary/SummaryLists.h"
#include "ui/management/shops/VehiclePanel.h"
#include "ui/toolkit/looks/UiToggler.h"
#include "ui/tutorials/manager/TutorialManager.h"
#include "model/people/PersonDetails.h"

using TM = TutorialManager;
using Slot = TutorialPanelScreenPositions;
using Shape = FocusOnRect::FocusType;

namespace {

std::shared_ptr<engine::Widget> Shared(engine::Widget* w) { return w ? w->shared_from_this() : nullptr; }

// The first shown row of a list: filtered rows stay as hidden children.
std::shared_ptr<engine::Widget> FirstShown(const std::shared_ptr<engine::Widget>& parent) {
    if (!parent) return nullptr;
    for (const std::shared_ptr<engine::Widget>& child : parent->children())
        if (child && child->activeSelf()) return child;
    return nullptr;
}

template <class ListT>
std::shared_ptr<engine::Widget> RowsOf(const ListT& list) {
    return list.ContentRoot.lock();
}

template <class Label>
std::shared_ptr<engine::Button> ButtonOf(const std::shared_ptr<engine::Widget>& row) {
    auto* label = dynamic_cast<Label*>(row.get());
    return label ? label->button : nullptr;
}

}  // namespace

TutorialMissionMessage::TutorialMissionMessage() : FixedTutorial(TM::TUTORIAL_MISSION_MESSAGE) {}

TaskRoutine TutorialMissionMessage::Execute() {
    ManagementController* controller = ManagementController::instance();
    ManagementUI* ui = ManagementUI::instance();
    if (!controller || !ui) co_return;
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
        controller = ManagementController::instance();
        ui = ManagementUI::instance();
        if (!controller || !ui) co_return;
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

void TutorialStartGame::TaskEnded() {
    ClearHighlight();
    GenericTutorial::TaskEnded();
}

// A squad built by hand.

TutorialManagement::TutorialManagement() : FixedTutorial(TM::TUTORIAL_MANAGEMENT) {}

void TutorialManagement::CheckVehicleFromGarage(LevelData& game, ObjectType type) {
    if (!game.ReserveVehicles().empty()) return;
    for (const std::shared_ptr<VehicleType>& vehicle : GameContent::instance().allTypeVehicle)
        if (vehicle && vehicle->Type == type) {
            game.vehicles.push_back(std::make_shared<VehicleInstance>(vehicle->Id));
            return;
        }
}

void TutorialManagement::AddMemberToReserve(LevelData& game, ObjectType type) {
    if (!game.ReserveMembers().empty()) return;
    std::shared_ptr<TeamMember> member;
    switch (type) {
        case ObjectType::FIRE: member = std::make_shared<Fireman>(); break;
        case ObjectType::MEDICAL: member = std::make_shared<Medic>(); break;
        case ObjectType::POLICE: member = std::make_shared<Policeman>(); break;
        default: return;
    }
    PersonDetails::Builder builder;
    member->InitNew(builder);
    game.members.push_back(std::move(member));
    LevelDataHelper::PopulateTeamMemberShop();
}

void TutorialManagement::TaskStarted() {
    GenericTutorial::TaskStarted();
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) {
        CheckVehicleFromGarage(*game, newSquadType);
        AddMemberToReserve(*game, newSquadType);
    }
}

TaskRoutine TutorialManagement::ManagementBeginning() { co_yield Confirm("start", Slot::RIGHT); }

TaskRoutine TutorialManagement::CreateNewSquad() {
    ManagementController* controller = ManagementController::instance();
    if (!controller || !controller->addSquadListOfButtons || controller->addSquadListOfButtons->buttons.empty()) co_return;
    // The new-squad button lives in the add-squad list: the list opens first.
    if (!controller->addSquadListOfButtons->isShown) controller->addSquadListOfButtons->ToggleListState();
    std::shared_ptr<engine::Button> newSquadButton = controller->addSquadListOfButtons->buttons.front();
    Text("add_emptySquad", Slot::MIDDLE);
    co_yield HighlightClick(newSquadButton, newSquadButton, Shape::RECT);
    SquadsPanel* squads = SquadsPanel::instance();
    std::shared_ptr<engine::Widget> rows = squads ? RowsOf(*squads) : nullptr;
    if (!rows || rows->childCount() == 0) co_return;
    createdSquadPanel = rows->children().back();
    Text("newSquad", Slot::RIGHT);
    co_yield HighlightConfirm(createdSquadPanel.lock(), Shape::RECT);
    Text("shop", Slot::LEFT);
    co_yield HighlightConfirm(controller->rightPanel, Shape::RECT);
}

TaskRoutine TutorialManagement::FrameRowThenPress(std::shared_ptr<engine::Widget> row,
                                                  std::shared_ptr<engine::Button> button, std::string frameOption,
                                                  std::string pressOption, std::string missing) {
    if (!row) {
        engine::Log::Warning("Squad tutorial: no " + missing + " in the reserve");
        co_return;
    }
    Text(frameOption, Slot::LEFT);
    co_yield HighlightConfirm(row, Shape::RECT);
    if (!button) co_return;
    Text(pressOption, Slot::LEFT);
    co_yield HighlightClick(button, button, Shape::RECT);
}

TaskRoutine TutorialManagement::AssignVehicle() {
    VehiclePanel* vehicles = VehiclePanel::instance();
    std::shared_ptr<engine::Widget> label = vehicles ? FirstShown(RowsOf(vehicles->vehicleReserve)) : nullptr;
    co_yield FrameRowThenPress(label, ButtonOf<NewVehicleLabel>(label), "vehicle_label", "assign_vehicle", "vehicle");
}

TaskRoutine TutorialManagement::AssignMember() {
    // The member reserve shows once the squad has its vehicle; the squad's
    // seats are opened when the screen did not go on by itself.
    TeamMemberPanel* members = TeamMemberPanel::instance();
    std::shared_ptr<engine::Widget> rows = members ? RowsOf(members->teamMemberReserve) : nullptr;
    if (ManagementController* controller = ManagementController::instance();
        controller && LevelDataHelper::EmptySquad && !(rows && rows->activeInHierarchy()))
        controller->SelectAddingMembers(LevelDataHelper::EmptySquad);
    co_yield NextFrame();
    std::shared_ptr<engine::Widget> label = FirstShown(rows);
    co_yield FrameRowThenPress(label, ButtonOf<TeamMemberLabel>(label), "newMember", "assign_Member", "member");
}

TaskRoutine TutorialManagement::FinishTeamEdit() {
    std::shared_ptr<engine::Widget> created = createdSquadPanel.lock();
    if (!created) co_return;
    Text("teamReady", Slot::MIDDLE);
    co_yield HighlightConfirm(created, Shape::RECT);
    created = createdSquadPanel.lock();
    auto* label = dynamic_cast<NewSquadLabel*>(created.get());
    if (!label || !label->nameInput) co_return;
    Text("teamName", Slot::RIGHT);
    co_yield HighlightConfirm(label->nameInput, Shape::RECT);
}

TaskRoutine TutorialManagement::Execute() {
    co_yield ManagementBeginning();
    co_yield CreateNewSquad();
    co_yield AssignVehicle();
    co_yield AssignMember();
    co_yield FinishTeamEdit();
    createdSquadPanel.reset();
}

// A ready-made squad bought.

TutorialPredefinedSquads::TutorialPredefinedSquads() : FixedTutorial(TM::TUTORIAL_PREDEFINED_SQUADS) {}

TaskRoutine TutorialPredefinedSquads::Execute() {
    co_yield Confirm("start", Slot::MIDDLE);
    ManagementController* controller = ManagementController::instance();
    if (!controller || !controller->addSquadListOfButtons || controller->addSquadListOfButtons->buttons.size() < 2)
        co_return;
    if (!controller->addSquadListOfButtons->isShown) controller->addSquadListOfButtons->ToggleListState();
    std::shared_ptr<engine::Button> addPredefinedSquad = controller->addSquadListOfButtons->buttons[1];
    Text("button", Slot::MIDDLE);
    co_yield HighlightClick(addPredefinedSquad, addPredefinedSquad, Shape::RECT);
    PredefinedSquadsPanel* shop = PredefinedSquadsPanel::instance();
    // The shop fills its rows on the frame it opens.
    co_yield NextFrame();
    std::shared_ptr<engine::Widget> first = shop ? FirstShown(RowsOf(*shop)) : nullptr;
    if (!first) {
        engine::Log::Warning("Ready-made squad tutorial: no squad in the shop");
        co_return;
    }
    Text("squad", Slot::MIDDLE);
    co_yield HighlightConfirm(first, Shape::RECT);
    if (std::shared_ptr<engine::Button> buy = ButtonOf<PredefinedSquadLabel>(first)) {
        Text("buy", Slot::MIDDLE);
        co_yield HighlightClick(buy, buy, Shape::RECT);
    }
}

// A squad deployed on the map before the duty.

TutorialDeployment::TutorialDeployment() : FixedTutorial(TM::TUTORIAL_DEPLOYMENT) {}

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

void TutorialDeployment::MoveSelectedUnits() {
    CameraManager* cameras = CameraManager::instance();
    CameraBase* camera = cameras ? cameras->gameCamera : nullptr;
    GameManager* duty = GameManager::instance();
    if (!camera || !camera->Cam() || !camera->transform() || !duty) return;
    const engine::Vector2 pointer = engine::Camera::ScreenPointFromWindow(engine::Input::MousePosition());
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
    auto* label = dynamic_cast<NewSquadLabel*>(first.get());
    if (!label) {
        engine::Log::Warning("Deployment tutorial: no squad in the list");
        co_return;
    }
    std::weak_ptr<Squad> squad = label->LabelSquad();
    // Named before the step: a lambda in the step's own expression is freed
    // twice by the compiler when the routine is ended while it waits there.
    std::function<void()> select = [squad] {
        if (GameManager* duty = GameManager::instance(); duty && squad.lock()) duty->SelectUnit(squad.lock(), false, false);
    };
    Text("select_unit", Slot::RIGHT);
    TaskValue step = HighlightClick(first, std::move(select), Shape::RECT);
    co_yield step;
    step.reset();
    if (CameraManager* cameras = CameraManager::instance())
        if (auto* camera = dynamic_cast<CityMapCamera*>(cameras->gameCamera)) camera->SetManagementClamp(false);
    if (!mapGrid) co_return;
    // The grid spans the map: the press is taken over most of the view, about
    // the ground point under the view's middle.
    CameraBase* camera = CameraManager::instance() ? CameraManager::instance()->gameCamera : nullptr;
    std::optional<engine::Vector3> middle =
        camera && camera->Cam()
            ? camera->Cam()->ScreenToGround({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f})
            : std::nullopt;
    engine::Handle<engine::GameObject> point = engine::GameObject::Create("DeploymentPoint", mapGrid->transform());
    if (middle && point) point->transform()->SetPosition(*middle);
    std::optional<engine::Vector2> view;
    if (manager->Overlay)
        view = engine::Vector2{manager->Overlay->canvasRect().width * 0.6f, manager->Overlay->canvasRect().height * 0.6f};
    Text("send_unit", manager->GetPositionForTutorialWindow(Slot::LEFT, point ? point->transform()->position()
                                                                                : mapGrid->transform()->position()));
    co_yield manager->FocusOnMapElement(point ? point : mapGrid, 1, [] { MoveSelectedUnits(); }, false, view);
    if (point) engine::Object::Destroy(point.Get());
    co_yield Confirm("unit_going", Slot::LEFT);
    co_yield Confirm("finish_deploy", Slot::LEFT);
}

TaskRoutine TutorialDeployment::Execute() { co_yield DeployUnit(); }

// The end-of-duty summary.

TutorialSummary::TutorialSummary() : FixedTutorial(TM::TUTORIAL_SUMMARY) {}

void TutorialSummary::EnsureMemberEvent(LevelData& game) {
    if (game.members.empty() || !game.activeStatistics) return;
    game.activeStatistics->NotifyTeamMemberEvent(IenumerableExtensions::RandomElement(game.members),
                                                 TeamMemberEvent::TeamMemberEventType::NEW_LEVEL);
}

void TutorialSummary::TaskStarted() {
    GenericTutorial::TaskStarted();
    DutySummary* summary = DutySummary::instance();
    std::shared_ptr<engine::Widget> rows = summary && summary->memberEventsList ? RowsOf(*summary->memberEventsList) : nullptr;
    if (!rows || rows->childCount() > 0) return;
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) EnsureMemberEvent(*game);
    summary->FillMemberEvents();
}

TaskRoutine TutorialSummary::Execute() {
    co_yield Confirm("start", Slot::MIDDLE);
    DutySummary* summary = DutySummary::instance();
    std::shared_ptr<engine::Widget> incidents = summary && summary->incidentList ? RowsOf(*summary->incidentList) : nullptr;
    if (!incidents) co_return;
    Text("incidents", Slot::RIGHT);
    co_yield HighlightConfirm(Shared(incidents->parent()), Shape::RECT);
    std::shared_ptr<engine::Widget> first = FirstShown(incidents);
    auto* label = dynamic_cast<IncidentLabelNew*>(first.get());
    if (!label || !label->button) {
        engine::Log::Warning("Summary tutorial: no incident in the summary");
        co_return;
    }
    Text("first_incident", Slot::RIGHT);
    co_yield HighlightClick(label->button, label->button, Shape::RECT);
    // The label lays its details out on the frame after the click.
    co_yield NextFrame();
    if (label->detailsHolder && label->detailsHolder->childCount() > 0) {
        Text("incident_details", Slot::RIGHT);
        co_yield HighlightConfirm(label->detailsHolder->children().front(), Shape::RECT);
    }
    summary = DutySummary::instance();
    if (!summary) co_return;
    if (summary->statisticsText) {
        Text("last_duty", Slot::LEFT);
        co_yield HighlightConfirm(Shared(summary->statisticsText->parent()), Shape::RECT);
    }
    std::shared_ptr<engine::Widget> events =
        summary->memberEventsList ? FirstShown(RowsOf(*summary->memberEventsList)) : nullptr;
    if (events) {
        Text("members_events", Slot::LEFT);
        co_yield HighlightConfirm(events, Shape::RECT);
    }
}

std::vector<std::shared_ptr<GenericTutorial>> MakeFixedManagementTutorials() {
    return {std::make_shared<TutorialManagement>(),     std::make_shared<TutorialPredefinedSquads>(),
            std::make_shared<TutorialDeployment>(),     std::make_shared<TutorialMissionMessage>(),
            std::make_shared<TutorialDispatcher>(),     std::make_shared<TutorialStartGame>(),
            std::make_shared<TutorialSummary>()};
}
