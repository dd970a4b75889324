#pragma once
// The drags of the management rows: a member row (reserve or recruitment
// shop) onto a squad's member tag or add-member button, a dispatcher row onto
// a district row or a district of the map, a vehicle row
// (reserve or shop) onto a squad's vehicle slot, a gear row (reserve or
// shop) onto a member tag.
#include "ui/management/dragdrop/Draggable.h"

class GearLabel;
class NewVehicleLabel;
class NewVehicleShopLabel;
class TeamMemberLabel;
class TeamMemberShopLabel;

class TeamMemberGridLabelDrag : public CopyDraggable {
public:
    // The row it sits on and moves a copy of the card's service badge from.
    explicit TeamMemberGridLabelDrag(TeamMemberLabel& label);
    TeamMemberLabel* teamMemberLabel = nullptr;

protected:
    void MyOnEndDrag(const engine::PointerEventData& data) override;

private:
    void HandelTeamMemberTag(const Droppable& target);
    // A dispatcher let go over a district of the map that the districts tab
    // lists goes to that district; false when that does not apply.
    bool HandelDispatcherDropOnDistrict();
};

class NewVehicleLabelBaseDrag : public CopyDraggable {
public:
    // Exactly one row; the reserve row wins when both are given.
    NewVehicleLabelBaseDrag(NewVehicleShopLabel* shop, NewVehicleLabel* reserve);
    NewVehicleShopLabel* newVehicleShopLabel = nullptr;
    NewVehicleLabel* newVehicleLabel = nullptr;

protected:
    void MyOnEndDrag(const engine::PointerEventData& data) override;
};

class GearLableDrag : public CopyDraggable {
public:
    explicit GearLableDrag(GearLabel& label);
    GearLabel* gearLabel = nullptr;

protected:
    void MyOnEndDrag(const engine::PointerEventData& data) override;
};
