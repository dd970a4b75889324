#include "ui/management/squads/RowDrags.h"

#include "app/CameraManager.h"
#include "city/view/MapCamera.h"
#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/nextduty/DistrictsPanel.h"
#include "ui/management/members/GearPanel.h"
#include "ui/management/members/TeamMemberPanel.h"
#include "ui/management/shops/VehiclePanel.h"

namespace {
constexpr const char* kNoTarget = "Not found any collider under draggable object";

// The row's click event, as a tap raises it: it runs also on a blocked button;
// only the checks inside the action apply.
template <class Row>
void Click(Row* row) {
    if (row && row->button) row->button->onClick.Invoke();
}
}  // namespace

TeamMemberGridLabelDrag::TeamMemberGridLabelDrag(TeamMemberLabel& label)
    : teamMemberLabel(&label) {
    row = &label;
    // Taken by the face; the rest of the row slides.
    picture = [this]() -> std::shared_ptr<engine::Widget> { return teamMemberLabel->PersonImage; };
    Attach(*label.PersonImage);
}

void TeamMemberGridLabelDrag::HandelTeamMemberTag(const Droppable& target) {
    ManagementController* controller = ManagementController::instance();
    const std::shared_ptr<TeamMember> replaced = target.member ? target.member() : nullptr;
    const std::shared_ptr<Squad> squad = target.squad ? target.squad() : nullptr;
    const std::shared_ptr<PersonResource>& dragged = teamMemberLabel->Element;
    if (!controller || !replaced || !dragged) return;
    const bool fromShop = dynamic_cast<TeamMemberShopLabel*>(teamMemberLabel) != nullptr;
    controller->SelectTeamMember(squad, replaced, false);
    // Same service: the tag's member makes room; a recruit only when it can be paid.
    if (replaced->type == dragged->type && (!fromShop || LevelDataHelper::CanBuy(dragged->GetPrice())))
        controller->Unassign(squad, replaced);
    Click(teamMemberLabel);
}

bool TeamMemberGridLabelDrag::HandelDispatcherDropOnDistrict() {
    const std::shared_ptr<PersonResource>& dragged = teamMemberLabel->Element;
    if (!dragged || dragged->type != ManagementObject::ObjectType::DISPATCHER) return false;
    CameraManager* cameras = CameraManager::instance();
    auto* camera = cameras ? dynamic_cast<CityMapCamera*>(cameras->gameCamera) : nullptr;
    DistrictsPanel* districts = DistrictsPanel::instance();
    if (!camera || !districts || !ManagementController::instance()) return false;
    const engine::Vector3 ground = camera->GetMousePosition();
    DistrictLabel* label = districts->GetLabelAt({ground.x, ground.z});
    if (!label) return false;
    if (label->DispatcherImageClicked()) Click(teamMemberLabel);
    return true;
}

void TeamMemberGridLabelDrag::MyOnEndDrag(const engine::PointerEventData&) {
    // An unassignment refreshes the lists and may free this row before its click runs.
    const std::shared_ptr<engine::Widget> keep = row->shared_from_this();
    const std::optional<Droppable> target = TakeDrop();
    if (!target) {
        if (!HandelDispatcherDropOnDistrict()) engine::Log::Info(kNoTarget);
        return;
    }
    ManagementController* controller = ManagementController::instance();
    switch (target->droppableType) {
        case DroppableType::TeamMemberTag: HandelTeamMemberTag(*target); break;
        case DroppableType::AssignTeamMemberButton:
            if (controller && target->squad) controller->SelectAddingMembers(target->squad());
            Click(teamMemberLabel);
            break;
        case DroppableType::DistrictLabel:
            // Only into the district under the pointer: while the panels slide the
            // selection stays where it was, and the hire would go there.
            if (target->districtAction && target->districtAction()) Click(teamMemberLabel);
            break;
        case DroppableType::Vehicle: break;
    }
}

void RowOntoTargetDrag::MyOnEndDrag(const engine::PointerEventData&) {
    // The row's tap refills its list and may free this row.
    const std::shared_ptr<engine::Widget> keep = row->shared_from_this();
    const std::optional<Droppable> target = TakeDrop();
    if (!target) {
        engine::Log::Info(kNoTarget);
        return;
    }
    if (target->droppableType == targetType_ && Prepare(*target)) ClickRow();
}

NewVehicleLabelBaseDrag::NewVehicleLabelBaseDrag(NewVehicleShopLabel* shop, NewVehicleLabel* reserve)
    : RowOntoTargetDrag(DroppableType::Vehicle), newVehicleShopLabel(reserve ? nullptr : shop), newVehicleLabel(reserve) {
    if (newVehicleLabel) {
        row = newVehicleLabel;
        picture = [this]() -> std::shared_ptr<engine::Widget> { return newVehicleLabel->vehicleIcon.Icon; };
    } else if (newVehicleShopLabel) {
        row = newVehicleShopLabel;
        picture = [this]() -> std::shared_ptr<engine::Widget> { return newVehicleShopLabel->vehicleIcon.Icon; };
    }
    if (row) Attach(*row);
}

bool NewVehicleLabelBaseDrag::Prepare(const Droppable& target) {
    // Affordable and not locked, as the shop row's own check.
    if (newVehicleShopLabel && !newVehicleShopLabel->CanBuyVehicle()) return false;
    // The squad under the pointer, as a single click on its vehicle slot chooses it.
    if (ManagementController* controller = ManagementController::instance(); controller && target.squad)
        controller->SelectVehicle(target.squad());
    return true;
}

void NewVehicleLabelBaseDrag::ClickRow() {
    if (newVehicleLabel) Click(newVehicleLabel);
    else Click(newVehicleShopLabel);
}

GearLableDrag::GearLableDrag(GearLabel& label) : RowOntoTargetDrag(DroppableType::TeamMemberTag), gearLabel(&label) {
    row = &label;
    picture = [this]() -> std::shared_ptr<engine::Widget> { return gearLabel->gearIcon; };
    Attach(label);
}

bool GearLableDrag::Prepare(const Droppable& target) {
    // The tag chooses its member for gear; the row's tap equips (and in the shop buys) for them.
    if (!target.gearAction) return false;
    target.gearAction();
    return true;
}

void GearLableDrag::ClickRow() { Click(gearLabel); }
