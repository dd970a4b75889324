#include "ui/toolkit/input/DeleteLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/Widget.h"
#include "ui/toolkit/input/MoveLeftRight.h"

namespace {
// The frame clock, not the game's: the spring-back runs while the game is paused.
double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }
}  // namespace

void DeleteLabel::MyInit(IDelete& target, engine::Widget& entry) {
    delete_ = &target;
    if (!toMoveee) toMoveee = &entry;
    Attach(entry);
    if (rectTrash && !moveLeftRight) rectTrash->SetActive(false);
    SetStartPositionLocal();
}

void DeleteLabel::SetStartPositionLocal() {
    if (!toMoveee || Sliding() || springBack_) return;
    _startPositionLocal = toMoveee->anchoredPosition;
    restTaken_ = true;
}

void DeleteLabel::PlaceAt(engine::Vector2 local) {
    if (toMoveee) toMoveee->SetAnchoredPosition(local);
}

void DeleteLabel::ShowTrash() {
    trashShown_ = true;
    if (moveLeftRight) moveLeftRight->ShowTrash();
    else if (rectTrash) rectTrash->SetActive(true);
}

void DeleteLabel::HideTrash() {
    // Only a shown trash animates out: the animator's close starts from open.
    if (!trashShown_) return;
    trashShown_ = false;
    if (moveLeftRight) {
        // A strip no longer shown closes at once rather than animating.
        moveLeftRight->activeAndEnabled = rectTrash && rectTrash->activeInHierarchy();
        moveLeftRight->HideTrash();
    } else if (rectTrash) {
        rectTrash->SetActive(false);
    }
}

void DeleteLabel::MyOnBeginDrag(const engine::PointerEventData& data) {
    if (!toMoveee) return;
    gesture_ = true;
    scrollRectToSendVertialScroll = toMoveee->FindInParents<engine::ScrollView>();
    ++count;
    if (scrollRectToSendVertialScroll) scrollRectToSendVertialScroll->OnPointerEvent(engine::PointerEventType::BeginDrag, data);
    // A spring-back still running would pull the part from under the pointer.
    if (springBack_) OnDisable();
    _startPosition = toMoveee->anchoredPosition;
    // Once taken, the rest stays: a gesture whose end never came may have
    // left the part aside, and that place must not become its rest.
    if (!restTaken_) SetStartPositionLocal();
    // After a gesture whose end never came the button is still off by us.
    if (!buttonTurnedOff_ && button && button->interactable) {
        buttonTurnedOff_ = true;
        button->interactable = false;
    }
    dragingHorizontal.reset();
    delta.reset();
}

void DeleteLabel::MyOnDrag(const engine::PointerEventData& data) {
    if (!gesture_ || !scrollRectToSendVertialScroll || !toMoveee) return;
    if (!dragingHorizontal) {
        const bool vertical = std::abs(data.delta.y) > std::abs(data.delta.x) || (canSlide && !canSlide());
        dragingHorizontal = !vertical;
        if (!vertical) ShowTrash();
        return;
    }
    if (!*dragingHorizontal) {
        scrollRectToSendVertialScroll->OnPointerEvent(engine::PointerEventType::Drag, data);
        return;
    }
    const engine::Widget* parent = toMoveee->parent();
    const float pointerX = parent ? parent->ScreenToLocalPoint(data.position).x : data.position.x;
    if (!delta) delta = toMoveee->anchoredPosition.x - pointerX;
    PlaceAt({pointerX + *delta, _startPosition.y});
}

void DeleteLabel::MyOnEndDrag(const engine::PointerEventData& data) {
    if (!gesture_) return;
    gesture_ = false;
    ++count;
    if (scrollRectToSendVertialScroll) scrollRectToSendVertialScroll->OnPointerEvent(engine::PointerEventType::EndDrag, data);
    const bool horizontal = Sliding();
    const bool overTrash = horizontal && rectTrash && rectTrash->activeInHierarchy() &&
                           MoveLeftRight::IsOnRectTransform(*rectTrash, data.position);
    if (button && buttonTurnedOff_) button->interactable = true;
    buttonTurnedOff_ = false;
    dragingHorizontal.reset();
    delta.reset();
    HideTrash();
    if (horizontal) ReturnToDefaultPosition();
    // Last: deleting may rebuild the list the entry is in.
    if (overTrash && delete_) delete_->Delete();
}

void DeleteLabel::ReturnToDefaultPosition() {
    // A new spring-back replaces the running one, from where the part is now.
    if (toMoveee) springBack_ = SpringBack{Now(), toMoveee->anchoredPosition};
}

void DeleteLabel::Step() {
    if (!springBack_) return;
    const float elapsed = static_cast<float>(Now() - springBack_->t0);
    if (elapsed >= kSpringBackSeconds) {
        springBack_.reset();
        PlaceAt(_startPositionLocal);
        engine::Log::Info("Swiped entry back at rest");
        return;
    }
    const float f = std::clamp(elapsed / kSpringBackSeconds, 0.0f, 1.0f);
    const engine::Vector2 from = springBack_->from;
    PlaceAt({from.x + (_startPosition.x - from.x) * f, from.y + (_startPosition.y - from.y) * f});
}

void DeleteLabel::OnDisable() {
    springBack_.reset();
    if (restTaken_) PlaceAt(_startPositionLocal);
}

void DeleteLabel::CancelSlide() {
    if (!Sliding()) return;
    // The rest of the gesture is taken as a vertical one.
    dragingHorizontal = false;
    delta.reset();
    springBack_.reset();
    PlaceAt(_startPositionLocal);
    HideTrash();
}
