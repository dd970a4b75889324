#include "ui/management/squads/TrashSlide.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/ui/ScrollView.h"
#include "ui/management/squads/SquadDrags.h"
#include "ui/toolkit/input/MoveLeftRight.h"
#include "ui/management/members/TeamMemberPanel.h"
#include "ui/management/squads/NewSquadLabel.h"

TrashSlide::Direction TrashSlide::EstablinshDragingHorizontalOrVertical(engine::Vector2& delta, int& count,
                                                                       engine::Vector2 step) {
    delta = {delta.x + step.x, delta.y + step.y};
    ++count;
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    if (length <= countEstablinshDragDeltaMagnitude && count <= countEstablinshDragingHorizontalOrVerticalMax)
        return Direction::Undecided;
    if (std::abs(delta.x) > std::abs(delta.y)) return Direction::Horizontal;
    if (std::abs(delta.x) < std::abs(delta.y)) return Direction::Vertical;
    return Direction::Undecided;
}

void TrashSlide::InstantiateDraggedObject() { engine::Log::Info("InstantiateDraggedObject"); }

void TrashSlide::SetStartPositionLocal() {
    // Mid-slide the part is aside: its place is no rest.
    if (!transformToMove || Sliding()) return;
    startLocalPosition = transformToMove->anchoredPosition;
    restTaken_ = true;
}

void TrashSlide::CancelSlide() {
    if (!Sliding()) return;
    // The rest of the gesture is taken as a vertical one.
    dragingHorizontal = false;
    if (transformToMove) {
        transformToMove->SetAnchoredPosition(startLocalPosition);
        transformToMove->SetSiblingIndex(siblinIndexBefore);
    }
    if (MoveLeftRight* trash = Trash()) trash->HideTrash();
    SlideEnded();
}

void TrashSlide::MyOnBeginDrag(const engine::PointerEventData& data) {
    isDragingEstablish = false;
    delta = {};
    countEstablinshDragingHorizontalOrVertical = 0;
    if (transformToMove) {
        if (!restTaken_) startLocalPosition = transformToMove->anchoredPosition;
        // The part keeps where it was taken under the pointer (the press, not
        // where the pointer was when the motion counted as a drag).
        const engine::Widget* parent = transformToMove->parent();
        const engine::Vector2 press = data.dragging ? data.pressPosition : data.position;
        pressLocal_ = parent ? parent->ScreenToLocalPoint(press) : press;
    }
    if (settlesDirection_) return;
    isDragingEstablish = dragingHorizontal = true;
    BeginSlide();
}

void TrashSlide::BeginSlide() {
    if (transformToMove) {
        siblinIndexBefore = transformToMove->GetSiblingIndex();
        // Drawn above the row's other parts while it slides.
        transformToMove->SetAsLastSibling();
    }
    SlideBegun();
    if (MoveLeftRight* trash = Trash()) trash->ShowTrash();
}

void TrashSlide::MyOnDrag(const engine::PointerEventData& data) {
    if (isDragingEstablish) {
        if (!dragingHorizontal) {
            if (newSquadLabelDrag) newSquadLabelDrag->MyOnDrag(data);
            else ToScroll(engine::PointerEventType::Drag, data);
        } else if (transformToMove && transformToMove->parent()) {
            // Only sideways: the part keeps its height.
            const engine::Vector2 at = transformToMove->parent()->ScreenToLocalPoint(data.position);
            transformToMove->SetAnchoredPosition({startLocalPosition.x + (at.x - pressLocal_.x), startLocalPosition.y});
        }
        return;
    }
    Direction d = EstablinshDragingHorizontalOrVertical(delta, countEstablinshDragingHorizontalOrVertical, data.delta);
    if (d == Direction::Undecided) return;
    if (d == Direction::Horizontal && !CanSlide()) d = Direction::Vertical;
    isDragingEstablish = true;
    dragingHorizontal = d == Direction::Horizontal;
    if (dragingHorizontal) BeginSlide();
    else if (newSquadLabelDrag) newSquadLabelDrag->MyOnBeginDrag(data);
    else {
        // The motion that settled the direction scrolls too.
        engine::PointerEventData settled = data;
        settled.delta = delta;
        ToScroll(engine::PointerEventType::BeginDrag, data);
        ToScroll(engine::PointerEventType::Drag, settled);
    }
}

void TrashSlide::ToScroll(engine::PointerEventType type, const engine::PointerEventData& data) {
    engine::ScrollView* scroll = transformToMove ? transformToMove->FindInParents<engine::ScrollView>() : nullptr;
    if (scroll) scroll->OnPointerEvent(type, data);
}

void TrashSlide::MyOnEndDrag(const engine::PointerEventData& data) {
    if (dragingHorizontal && transformToMove) transformToMove->SetAnchoredPosition(startLocalPosition);
    if (!isDragingEstablish) return;
    isDragingEstablish = false;
    if (!dragingHorizontal) {
        if (newSquadLabelDrag) newSquadLabelDrag->MyOnEndDrag(data);
        else ToScroll(engine::PointerEventType::EndDrag, data);
        return;
    }
    MoveLeftRight* trash = Trash();
    const bool overTrash = trash && trash->rectTrash && MoveLeftRight::IsOnRectTransform(*trash->rectTrash, data.position);
    if (trash) {
        trash->activeAndEnabled = trash->rectTrash && trash->rectTrash->activeInHierarchy();
        trash->HideTrash();
    }
    if (transformToMove) transformToMove->SetSiblingIndex(siblinIndexBefore);
    SlideEnded();
    if (overTrash) Delete();
}

// --- a member tag out of its squad --------------------------------------------------------------

DragTeamMember::DragTeamMember(TeamMemberTag& tag) : TrashSlide(false), tmt(&tag) {
    transformToMove = &tag;
    Attach(tag);
}

void DragTeamMember::Released() {
    tmt->SetIgnoreLayout(false);
    if (place_) place_->SetActive(false);
}

MoveLeftRight* DragTeamMember::Trash() {
    // Looked up at every gesture: tags are reused by other rows.
    NewSquadLabel* newSquadLabel = tmt ? tmt->FindInParents<NewSquadLabel>() : nullptr;
    return newSquadLabel ? &newSquadLabel->moveLeftRight : nullptr;
}

void DragTeamMember::SlideBegun() {
    // Out of the row's layout, an empty place of its size where it stood.
    if (place_) place_->Destroy();
    place_ = std::make_shared<engine::Widget>("TeamMemberTagPlace");
    place_->SetSizeDelta(tmt->sizeDelta);
    place_->SetLayoutElement(tmt->layoutElement);
    place_->SetPreferredWidth(tmt->canvasRect().width);
    place_->SetPreferredHeight(tmt->canvasRect().height);
    if (engine::Widget* row = tmt->parent()) row->Attach(place_, siblinIndexBefore);
    tmt->SetIgnoreLayout(true);
    // The member strip goes above the row's other parts and its trash strip.
    if (engine::Widget* members = tmt->parent()) {
        siblinIndexBeforeSquadMembersList = members->GetSiblingIndex();
        members->SetAsLastSibling();
    }
}

void DragTeamMember::SlideEnded() {
    // The tag is back at its index, the place just after it.
    tmt->SetIgnoreLayout(false);
    if (place_) place_->Destroy();
    place_.reset();
    if (engine::Widget* members = tmt->parent()) members->SetSiblingIndex(siblinIndexBeforeSquadMembersList);
}

void DragTeamMember::Delete() {
    if (!tmt) {
        engine::Log::Error("tmtis null");
        return;
    }
    // Not while the tag's remove button is locked.
    if (tmt->removeFromSquadButtonInteractableChange && tmt->removeFromSquadButtonInteractableChange->Blocking()) return;
    tmt->RemoveFromSquadAction();
}

// --- a reserve member row --------------------------------------------------------------------------

DragTeamMemberGridLabel::DragTeamMemberGridLabel(TeamMemberLabel& label) : TrashSlide(true), teamMemberLabel(&label) {
    // The card slides; the row's background stays behind it.
    transformToMove = label.button ? label.button.get() : static_cast<engine::Widget*>(&label);
    Attach(label);
}

MoveLeftRight* DragTeamMemberGridLabel::Trash() { return teamMemberLabel->moveLeftRight.get(); }

void DragTeamMemberGridLabel::Delete() { teamMemberLabel->MyDelete(); }
