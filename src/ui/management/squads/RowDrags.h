#pragma once
// The drags of the management rows: a member row (reserve or recruitment
// shop) onto a squad's member tag or add-member button, a dispatcher row onto
// a district row or a district of the map, a vehicle row
// (reserve or shop) onto a squad's vehicle slot, a gear row (reserve or
// shop) onto a member tag.
#include "ui/toolkit/input/Draggable.h"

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

// A row dropped onto one kind of target: the target is made ready for the
// row (the squad or member chosen), then the row's own tap runs. A drop on
// nothing only logs; on another kind of target it does nothing.
class RowOntoTargetDrag : public CopyDraggable {
protected:
    explicit RowOntoTargetDrag(DroppableType targetType) : targetType_(targetType) {}
    // false: the drop goes no further.
    virtual bool Prepare(const Droppable& target) = 0;
    virtual void ClickRow() = 0;
    void MyOnEndDrag(const engine::PointerEventData& data) final;

private:
    DroppableType targetType_;
};

class NewVehicleLabelBaseDrag : public RowOntoTargetDrag {
public:
    // Exactly one row; the reserve row wins when both are given.
    NewVehicleLabelBaseDrag(NewVehicleShopLabel* shop, NewVehicleLabel* reserve);
    NewVehicleShopLabel* newVehicleShopLabel = nullptr;
    NewVehicleLabel* newVehicleLabel = nullptr;

protected:
    bool Prepare(const Droppable& target) override;
    void ClickRow() override;
};

class GearLableDrag : public RowOntoTargetDrag {
public:
    explicit GearLableDrag(GearLabel& label);
    GearLabel* gearLabel = nullptr;

protected:
    bool Prepare(const Droppable& target) override;
    void ClickRow() override;
};
