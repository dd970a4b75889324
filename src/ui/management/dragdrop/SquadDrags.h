#pragma once
// Reordering squads by dragging a squad row's vehicle slot up or down: the
// slot's drag settles the gesture's direction from its first movements and
// hands a vertical one to the row's reorder drag, which on release moves the
// squad between the two rows it was let go between.
#include "engine/core/Math.h"
#include "ui/management/dragdrop/Draggable.h"

class NewSquadLabel;

class NewSquadLabelDrag : public Draggable {
public:
    explicit NewSquadLabelDrag(NewSquadLabel& label) : newSquadLabel(&label) {}
    NewSquadLabel* newSquadLabel = nullptr;
    bool Dragged() const { return _isDragged; }

    // Driven by the vehicle slot's drag with its own pointer events.
    void MyOnBeginDrag(const engine::PointerEventData& data) override;
    void MyOnDrag(const engine::PointerEventData& data) override;
    void MyOnEndDrag(const engine::PointerEventData& data) override;

protected:
    // The row itself is what moves: no copy.
    void InstantiateDraggedObject() override {}

private:
    bool _isDragged = false;
    int _currentSquadLabelIndex = 0;
    engine::Vector2 pointer_;
};

class DragVehicle : public Draggable {
public:
    static constexpr int countEstablinshDragingHorizontalOrVerticalMax = 3;
    static constexpr float countEstablinshDragDeltaMagnitude = 15;
    enum class Direction { Undecided, Horizontal, Vertical };
    // Adds one event's movement; the direction is settled once the movement
    // exceeds 15 pixels or from the fourth event on (equal axes wait).
    static Direction EstablinshDragingHorizontalOrVertical(engine::Vector2& delta, int& count, engine::Vector2 step);

    DragVehicle(NewSquadLabel& label, NewSquadLabelDrag& reorder);
    NewSquadLabel* newSquadLabel = nullptr;
    NewSquadLabelDrag* newSquadLabelDrag = nullptr;

protected:
    void InstantiateDraggedObject() override {}
    void MyOnBeginDrag(const engine::PointerEventData& data) override;
    void MyOnDrag(const engine::PointerEventData& data) override;
    void MyOnEndDrag(const engine::PointerEventData& data) override;

private:
    bool isDragingEstablish = false, dragingHorizontal = false;
    engine::Vector2 delta;
    int countEstablinshDragingHorizontalOrVertical = 0;
};
