/*
 * Leads the player through building a squad by hand. TaskStarted first stocks the reserve, so that
 * the assigning phases have a row to frame, and Execute then yields five phases in a fixed order:
 * greeting, new squad, vehicle, member, finishing. The phases are linked by createdSquadPanel,
 * which CreateNewSquad fills and FinishTeamEdit reads. A phase that cannot find its widgets
 * returns early, and the next one still gets its turn.
 */
#include "ui/tutorials/lessons/ManagementScripts.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/collections/IenumerableExtensions.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "model/statistics/Statistics.h"
#include "model/squads/VehicleInstance.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/members/TeamMemberPanel.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/management/squads/NewSquadLabel.h"
#include "ui/management/squads/SquadsPanel.h"
#include "ui/management/shops/VehiclePanel.h"
#include "ui/toolkit/looks/UiToggler.h"
#include "ui/tutorials/manager/TutorialManager.h"
#include "model/people/PersonDetails.h"
#include "ui/tutorials/lessons/ScriptRows.h"

using TM = TutorialManager;
using Slot = TutorialPanelScreenPositions;
using Shape = FocusOnRect::FocusType;

using ScriptRows::ButtonOf;
using ScriptRows::FirstShown;
using ScriptRows::RowsOf;
using ScriptRows::Shared;

// A squad built by hand: the management tutorial. Apart from the other
// fixed management tutorials: only it works in the member shop.

TutorialManagement::TutorialManagement() : FixedTutorial(TM::TUTORIAL_MANAGEMENT) {}

// A reserve with any vehicle at all is left alone, whatever its type. Otherwise the first
// catalogue entry of the wanted type is used, null entries are skipped, and with no match nothing
// is added.
void TutorialManagement::CheckVehicleFromGarage(LevelData& game, ObjectType type) {
    if (!game.ReserveVehicles().empty()) return;
    for (const std::shared_ptr<VehicleType>& vehicle : GameContent::instance().allTypeVehicle)
        if (vehicle && vehicle->Type == type) {
            game.vehicles.push_back(std::make_shared<VehicleInstance>(vehicle->Id));
            return;
        }
}

// Follows the same rule as the vehicles: one member of any kind in the reserve is enough to add
// nobody.
void TutorialManagement::AddMemberToReserve(LevelData& game, ObjectType type) {
    if (!game.ReserveMembers().empty()) return;
    std::shared_ptr<TeamMember> member;
    switch (type) {
        case ObjectType::FIRE: member = std::make_shared<Fireman>(); break;
        case ObjectType::MEDICAL: member = std::make_shared<Medic>(); break;
        case ObjectType::POLICE: member = std::make_shared<Policeman>(); break;
        // Only the three services above have a member class here; for another type the reserve
        // stays as it was and the shop is not refilled.
        default: return;
    }
    PersonDetails::Builder builder;
    // The member is initialised before it joins the level's list, so the list does not receive a
    // half-made person.
    member->InitNew(builder);
    game.members.push_back(std::move(member));
    LevelDataHelper::PopulateTeamMemberShop();
}

void TutorialManagement::TaskStarted() {
    GenericTutorial::TaskStarted();
    // Without level data the reserve is not stocked; the assigning phases then work with whatever
    // rows they find.
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) {
        CheckVehicleFromGarage(*game, newSquadType);
        AddMemberToReserve(*game, newSquadType);
    }
}

TaskRoutine TutorialManagement::ManagementBeginning() { co_yield Confirm("start", Slot::RIGHT); }

TaskRoutine TutorialManagement::CreateNewSquad() {
    ManagementController* controller = ManagementController::instance();
    // An empty button list ends the phase, because front() on an empty vector is undefined.
    if (!controller || !controller->addSquadListOfButtons || controller->addSquadListOfButtons->buttons.empty()) co_return;
    // The new-squad button lives in the add-squad list: the list opens first.
    if (!controller->addSquadListOfButtons->isShown) controller->addSquadListOfButtons->ToggleListState();
    std::shared_ptr<engine::Button> newSquadButton = controller->addSquadListOfButtons->buttons.front();
    Text("add_emptySquad", Slot::MIDDLE);
    co_yield HighlightClick(newSquadButton, newSquadButton, Shape::RECT);
    SquadsPanel* squads = SquadsPanel::instance();
    std::shared_ptr<engine::Widget> rows = squads ? RowsOf(*squads) : nullptr;
    // Guards the back() below, which needs at least one child.
    if (!rows || rows->childCount() == 0) co_return;
    // The new squad is taken to be the last row: with three squads before the press, the fourth
    // child is the one kept. It is a weak reference, so the list remains free to drop the label.
    createdSquadPanel = rows->children().back();
    Text("newSquad", Slot::RIGHT);
    co_yield HighlightConfirm(createdSquadPanel.lock(), Shape::RECT);
    Text("shop", Slot::LEFT);
    co_yield HighlightConfirm(controller->rightPanel, Shape::RECT);
}

// The parameters are taken by value on purpose: a coroutine copies them into its frame, where they
// outlast the caller's temporaries. References could dangle once the routine is suspended.
TaskRoutine TutorialManagement::FrameRowThenPress(std::shared_ptr<engine::Widget> row,
                                                  std::shared_ptr<engine::Button> button, std::string frameOption,
                                                  std::string pressOption, std::string missing) {
    // The "missing" word only feeds this warning, for example "no vehicle in the reserve".
    if (!row) {
        engine::Log::Warning("Squad tutorial: no " + missing + " in the reserve");
        co_return;
    }
    Text(frameOption, Slot::LEFT);
    co_yield HighlightConfirm(row, Shape::RECT);
    // A row without a button is still framed and confirmed; only the pressing step is left out.
    if (!button) co_return;
    Text(pressOption, Slot::LEFT);
    co_yield HighlightClick(button, button, Shape::RECT);
}

TaskRoutine TutorialManagement::AssignVehicle() {
    VehiclePanel* vehicles = VehiclePanel::instance();
    std::shared_ptr<engine::Widget> label = vehicles ? FirstShown(RowsOf(vehicles->vehicleReserve)) : nullptr;
    // A null label needs no check here: ButtonOf passes the null on, and FrameRowThenPress logs it
    // and returns.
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
    // Gives the reserve a frame to show its rows after the switch, so the first shown row is
    // looked for afterwards and not before.
    co_yield NextFrame();
    std::shared_ptr<engine::Widget> label = FirstShown(rows);
    co_yield FrameRowThenPress(label, ButtonOf<TeamMemberLabel>(label), "newMember", "assign_Member", "member");
}

// Returns at once when no squad label was recorded or the label has since been destroyed.
TaskRoutine TutorialManagement::FinishTeamEdit() {
    std::shared_ptr<engine::Widget> created = createdSquadPanel.lock();
    if (!created) co_return;
    Text("teamReady", Slot::MIDDLE);
    co_yield HighlightConfirm(created, Shape::RECT);
    created = createdSquadPanel.lock();
    auto* label = dynamic_cast<NewSquadLabel*>(created.get());
    // The naming step needs the concrete label type, since nameInput belongs to it and not to a
    // plain widget.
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
    // Forgets the label at the end. Otherwise a later run whose CreateNewSquad returned early
    // could frame this run's squad in FinishTeamEdit.
    createdSquadPanel.reset();
}
