#pragma once
// Reordering squads by dragging a squad row's vehicle slot up or down: the
// slot's drag settles the gesture's direction from its first movements and
// hands a vertical one to the row's reorder drag, which on release moves the
// squad between the two rows it was let go between.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Widget.h"
#include "ui/toolkit/input/Draggable.h"
#include "ui/management/squads/TrashSlide.h"

class NewSquadLabel;

class NewSquadLabelDrag : public Draggable {
public:
    // Scroll-bar units per second at an edge, and the factor's growth per frame spent there.
    static constexpr float EdgeScrollSpeed = 0.1f;
    static constexpr float OverTimeEdgeScrollSpeedIncrease = 0.05f;
    explicit NewSquadLabelDrag(NewSquadLabel& label) : newSquadLabel(&label) {}
    // A row destroyed while held leaves tooltips on.
    ~NewSquadLabelDrag() override;
    NewSquadLabel* newSquadLabel = nullptr;
    bool Dragged() const { return _isDragged; }

    // Driven by the vehicle slot's drag with its own pointer events; the row's
    // number shows where the squad would land.
    void MyOnBeginDrag(const engine::PointerEventData& data) override;
    void MyOnDrag(const engine::PointerEventData& data) override;
    void MyOnEndDrag(const engine::PointerEventData& data) override;
    // Each frame while dragged: the row stays under the pointer, and the pointer
    // beyond the list's top or bottom scrolls the list.
    void ScrollAtEdges(float deltaTime);
    // Ends a hold without moving the squad: the row back in its place and
    // tooltips on again; also when the list lets the row go mid-drag.
    void Release(bool fromList = false);
    // The empty row that keeps the held row's place in the list while it is held.
    const engine::Widget* Place() const { return place_ && place_->activeSelf() ? place_.get() : nullptr; }

protected:
    // The row itself is what moves: no copy.
    void InstantiateDraggedObject() override {}

private:
    struct Landing {
        bool samePlace = false, hasAbove = false;
        // The row whose place the squad takes; none: the bottom.
        NewSquadLabel* replaced = nullptr;
    };
    Landing WhereItLands() const;
    void ShowProspectiveNumber();
    // The shown rows top to bottom, the held row where its place is.
    std::vector<NewSquadLabel*> Rows() const;
    void FollowPointer();
    bool _isDragged = false;
    float _overTimeEdgeScrollSpeed = 1;
    int _currentSquadLabelIndex = 0;
    engine::Vector2 pointer_;
    std::shared_ptr<engine::Widget> place_;
};

// A squad row's vehicle part: slid sideways onto the row's trash it removes
// the squad (as the row's delete button); up or down it reorders.
class DragVehicle : public TrashSlide {
public:
    DragVehicle(NewSquadLabel& label, NewSquadLabelDrag& reorder);
    NewSquadLabel* newSquadLabel = nullptr;

protected:
    MoveLeftRight* Trash() override;
    void Delete() override;
};
