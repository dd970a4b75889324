#pragma once
// Drag and drop of list rows (the management screen's). A row dragged onto a part of a
// squad row does what its tap does there: the drop only selects through the
// management controller and then runs the dragged row's own click, so every
// rule, price, warning and sound of a tap applies. Drop targets are widgets
// marked with a Droppable; Draggable owns the press delay, the gating and
// the search for the target under the dragged copy.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Widget;
struct PointerEventData;
}  // namespace engine

class HoldableButton;
class Squad;
class TeamMember;

enum class DroppableType { TeamMemberTag = 0, AssignTeamMemberButton = 1, DistrictLabel = 2, Vehicle = 3 };

struct Droppable {
    DroppableType droppableType = DroppableType::TeamMemberTag;
    // What the target stands for, read at the drop (rows are reused, so not fixed at marking).
    std::function<std::shared_ptr<Squad>()> squad;
    std::function<std::shared_ptr<TeamMember>()> member;
    // A district row's dispatcher action: true when its district is then the selected one.
    std::function<bool()> districtAction;
    // A member tag's gear button: chooses that member for gear.
    std::function<void()> gearAction;

    // Marks the widget as a drop target; the marker goes with the widget.
    static void Mark(const std::shared_ptr<engine::Widget>& widget, Droppable marker);
    // The marker of the widget or, for a part of a target, of its nearest marked ancestor.
    static const Droppable* Of(const engine::Widget* widget);
};

class Draggable {
public:
    static constexpr int kMaxDropCandidates = 5;
    // Set by the row's template; false makes the drag inert.
    bool dragingEnabel = true;
    // Press time before a drag counts.
    float timeToStartDragging = 0.01f;
    float currentTimeToStartDragging = 0;
    // A drag is refused while this button's hold-to-confirm fill runs.
    HoldableButton* holdableButton = nullptr;
    // The copy that follows the pointer.
    std::shared_ptr<engine::Widget> DraggedObject;

    virtual ~Draggable() = default;
    // Takes the widget's begin, drag and end events; the gating flag is read now.
    void Attach(engine::Widget& widget);
    bool isEnableRuntime() const { return isEnableRuntime_; }
    // Off also ends the gesture in progress: no more drag or end reaches the subclass.
    void setEnableRuntime(bool on);

    void OnBeginDrag(const engine::PointerEventData& data);
    void OnDrag(const engine::PointerEventData& data);
    void OnEndDrag(const engine::PointerEventData& data);
    bool Started() const { return started_; }

    // The first marked target under the dragged copy among the first few hits, or none.
    const Droppable* GetDroppableObjUnderDraggableObj() const;

protected:
    virtual void InstantiateDraggedObject() = 0;
    virtual void MyOnBeginDrag(const engine::PointerEventData& data) = 0;
    virtual void MyOnDrag(const engine::PointerEventData& data) = 0;
    virtual void MyOnEndDrag(const engine::PointerEventData& data) = 0;
    // Where the copy is: it follows the pointer.
    engine::Vector2 copyPosition_;

private:
    bool Filling() const;
    // Counts the delay down by the frame time; starts the drag when it has run out.
    void CountDown(const engine::PointerEventData& begin);
    bool isEnable_ = false, isEnableRuntime_ = true;
    bool begun_ = false, notRefused_ = false, waiting_ = false, started_ = false;
};

// A drag that moves a copy of one of the row's pictures above every list,
// so that it can leave the list's scroll area; the copy is gone before the drop acts.
class CopyDraggable : public Draggable {
public:
    // The row whose picture is copied (the copy goes under the row's top widget).
    engine::Widget* row = nullptr;
    std::function<std::shared_ptr<engine::Widget>()> picture;
    // Places the copy at a screen point.
    void MoveCopyTo(engine::Vector2 screen);

protected:
    void InstantiateDraggedObject() override;
    void MyOnBeginDrag(const engine::PointerEventData& data) override;
    void MyOnDrag(const engine::PointerEventData& data) override;
    // The target under the copy, the copy destroyed.
    std::optional<Droppable> TakeDrop();
};
