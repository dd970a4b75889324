#pragma once
// Removing by sliding: a member tag out of its squad row, a squad row by its
// vehicle part, a reserve member row. The part follows the pointer sideways
// while the row's trash strip is open; let go over the strip, the row's
// delete runs (the same as its delete button). The squad and reserve rows
// first settle the gesture's direction: a vertical one goes to the squads'
// reorder drag when the row has one.
#include <memory>

#include "engine/core/Math.h"
#include "ui/toolkit/input/Draggable.h"

namespace engine {
enum class PointerEventType;
}
class MoveLeftRight;
class NewSquadLabelDrag;
class TeamMemberLabel;
class TeamMemberTag;

class TrashSlide : public Draggable {
public:
    static constexpr int countEstablinshDragingHorizontalOrVerticalMax = 3;
    static constexpr float countEstablinshDragDeltaMagnitude = 15;
    enum class Direction { Undecided, Horizontal, Vertical };
    // Adds one event's movement; the direction is settled once the movement
    // exceeds 15 pixels or from the fourth event on (equal axes wait).
    static Direction EstablinshDragingHorizontalOrVertical(engine::Vector2& delta, int& count, engine::Vector2 step);

    // What slides (its parent's child order puts it on top while it does).
    engine::Widget* transformToMove = nullptr;
    // Where a vertical gesture goes; none: to the list's scroll view around
    // the part, so that the list still scrolls by dragging its rows.
    NewSquadLabelDrag* newSquadLabelDrag = nullptr;
    bool Sliding() const { return isDragingEstablish && dragingHorizontal; }
    // The moved part's rest position becomes its current place: from then on
    // each slide starts from it and ends back on it, even after a gesture
    // whose end never came left the part aside. Untaken, each slide starts
    // from wherever the part is.
    void SetStartPositionLocal();
    // Ends a slide that can no longer remove anything: the part goes back to
    // its rest, the strip closes, and the rest of the gesture removes nothing.
    void CancelSlide();

protected:
    // settlesDirection false: every gesture slides.
    explicit TrashSlide(bool settlesDirection) : settlesDirection_(settlesDirection) {}
    void InstantiateDraggedObject() override;
    void MyOnBeginDrag(const engine::PointerEventData& data) override;
    void MyOnDrag(const engine::PointerEventData& data) override;
    void MyOnEndDrag(const engine::PointerEventData& data) override;

    // The strip the part is slid onto; none: nothing is removed.
    virtual MoveLeftRight* Trash() = 0;
    // false: a sideways gesture does not slide the part (it goes on as a
    // vertical one would), so the row still takes no-slide gestures.
    virtual bool CanSlide() const { return true; }
    virtual void SlideBegun() {}
    virtual void SlideEnded() {}
    // Let go over the strip. Runs last: it may rebuild the list the row is in.
    virtual void Delete() = 0;

    bool dragingHorizontal = false, isDragingEstablish = false;
    engine::Vector2 delta;
    int countEstablinshDragingHorizontalOrVertical = 0;
    engine::Vector2 startLocalPosition;
    // The moved part's index before it was drawn last.
    int siblinIndexBefore = 0;

private:
    void BeginSlide();
    // The vertical gesture's part outside the squads' reorder drag.
    void ToScroll(engine::PointerEventType type, const engine::PointerEventData& data);
    bool settlesDirection_;
    bool restTaken_ = false;
    engine::Vector2 pressLocal_;
};

// A member tag slid out of its squad row: the member goes to the reserve.
class DragTeamMember : public TrashSlide {
public:
    explicit DragTeamMember(TeamMemberTag& tag);
    TeamMemberTag* tmt = nullptr;
    // The list lets the tag go mid-slide: back into the layout (its empty
    // place only deactivated, as the list may be walking its children).
    void Released();

protected:
    MoveLeftRight* Trash() override;
    void SlideBegun() override;
    void SlideEnded() override;
    void Delete() override;

private:
    int siblinIndexBeforeSquadMembersList = 0;
    // Keeps the tag's seat in the member row while the tag itself slides.
    std::shared_ptr<engine::Widget> place_;
};

// A reserve member row slid aside: the member is dismissed.
class DragTeamMemberGridLabel : public TrashSlide {
public:
    explicit DragTeamMemberGridLabel(TeamMemberLabel& label);
    TeamMemberLabel* teamMemberLabel = nullptr;

protected:
    MoveLeftRight* Trash() override;
    void Delete() override;
};
