#pragma once
// Deleting a list entry by swiping it sideways onto its trash area. The first
// movement of a gesture decides its direction: a mostly vertical one goes to
// the enclosing scroll view, so the list still scrolls by dragging its
// entries; a sideways one moves the entry's movable part with the pointer
// and shows the trash area. Let go over the trash, the owner deletes the
// entry; elsewhere the part springs back in 0.2 s.
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "ui/toolkit/input/Draggable.h"

namespace engine {
class ScrollView;
}  // namespace engine
class MoveLeftRight;

// What a swiped entry deletes: the row that owns it.
class IDelete {
public:
    virtual ~IDelete() = default;
    virtual void Delete() = 0;
};

class DeleteLabel : public Draggable {
public:
    static constexpr float kSpringBackSeconds = 0.2f;

    // The movable part; its parent's space is where it moves.
    engine::Widget* toMoveee = nullptr;
    // The trash area; with an animator (whose strip it is) opened and closed
    // by it, else shown only during a sideways gesture.
    engine::Widget* rectTrash = nullptr;
    MoveLeftRight* moveLeftRight = nullptr;
    // Off during a gesture, so that the release is no click.
    engine::Widget* button = nullptr;
    // false: a sideways gesture is taken as a vertical one (a row with
    // nothing to delete still scrolls its list). Unset: always true.
    std::function<bool()> canSlide;
    int count = 0;

    // Binds the entry to its owner and to the gesture events of `entry`.
    void MyInit(IDelete& target, engine::Widget& entry);
    // The part's current place becomes its rest. Ignored while the part is
    // away from it (a sideways gesture or the spring-back), whose place is no rest.
    void SetStartPositionLocal();
    // One frame of the spring-back (after the frame's layout).
    void Step();
    // The part at its rest at once, the spring-back forgotten (the entry
    // hidden, reused or taken away).
    void OnDisable();
    // Ends a sideways gesture that can no longer delete anything: the part at
    // its rest, the trash closed, the rest of the gesture deletes nothing.
    void CancelSlide();

    bool Sliding() const { return dragingHorizontal.value_or(false); }
    bool SpringingBack() const { return springBack_.has_value(); }

protected:
    void InstantiateDraggedObject() override {}
    void MyOnBeginDrag(const engine::PointerEventData& data) override;
    void MyOnDrag(const engine::PointerEventData& data) override;
    void MyOnEndDrag(const engine::PointerEventData& data) override;

private:
    struct SpringBack {
        double t0 = 0;
        engine::Vector2 from;
    };
    void ShowTrash();
    void HideTrash();
    void ReturnToDefaultPosition();
    void PlaceAt(engine::Vector2 local);

    IDelete* delete_ = nullptr;
    engine::ScrollView* scrollRectToSendVertialScroll = nullptr;
    // Where the part was when the gesture began, and its rest.
    engine::Vector2 _startPosition, _startPositionLocal;
    bool restTaken_ = false;
    std::optional<bool> dragingHorizontal;
    // Started, not ended: a gesture the base refused sends no end either.
    bool gesture_ = false, buttonTurnedOff_ = false, trashShown_ = false;
    std::optional<float> delta;
    std::optional<SpringBack> springBack_;
};
