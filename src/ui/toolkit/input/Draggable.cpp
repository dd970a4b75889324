/*
 * Tracks a drag gesture and finds the drop target under it. The On... handlers filter a widget's
 * events by the enable flags and by a hold-to-confirm fill, wait out the start delay in CountDown
 * and pass the rest to the MyOn... methods. CopyDraggable moves a picture with the pointer, and
 * its TakeDrop asks which marked widget lies there. The marks sit in one shared list that
 * Droppable::Mark fills.
 */
#include "ui/toolkit/input/Draggable.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "ui/toolkit/input/HoldableButton.h"
#include "ui/toolkit/input/SwipeManager.h"

namespace {
// The key is compared as an address; the weak pointer tells whether that address still belongs to
// the marked widget, since a new widget may reuse it.
struct Marked {
    std::weak_ptr<engine::Widget> widget;
    const engine::Widget* key = nullptr;
    Droppable marker;
};
std::vector<Marked>& Markers() {
    static std::vector<Marked> markers;
    return markers;
}
void SetSwipes(bool on) {
    if (SwipeManager* swipes = SwipeManager::detector) swipes->isEnable = on;
}
}  // namespace

void Droppable::Mark(const std::shared_ptr<engine::Widget>& widget, Droppable marker) {
    if (!widget) return;
    auto& markers = Markers();
    // Marking a widget again replaces its old marker; entries of dead widgets go in the same pass.
    std::erase_if(markers, [&](const Marked& m) { return m.widget.expired() || m.key == widget.get(); });
    markers.push_back({widget, widget.get(), std::move(marker)});
}

// The nearest marked widget wins, starting with the given one and going up its parents. The result
// points into the shared list, so the next Mark may invalidate it.
const Droppable* Droppable::Of(const engine::Widget* widget) {
    for (const engine::Widget* w = widget; w; w = w->parent())
        for (const Marked& m : Markers())
            if (m.key == w && !m.widget.expired()) return &m.marker;
    return nullptr;
}

void Draggable::Attach(engine::Widget& widget) {
    // Copied here, so set dragingEnabel before Attach. The listeners hold this object by raw
    // pointer: it must live as long as the widget can send events.
    isEnable_ = dragingEnabel;
    widget.On(engine::PointerEventType::BeginDrag).AddListener([this](const engine::PointerEventData& d) { OnBeginDrag(d); });
    widget.On(engine::PointerEventType::Drag).AddListener([this](const engine::PointerEventData& d) { OnDrag(d); });
    widget.On(engine::PointerEventType::EndDrag).AddListener([this](const engine::PointerEventData& d) { OnEndDrag(d); });
}

void Draggable::setEnableRuntime(bool on) {
    isEnableRuntime_ = on;
    // Switching on again in mid-gesture does not resume the drag; the next accepted begin event is
    // needed.
    if (!on) begun_ = false;
}

bool Draggable::Filling() const { return holdableButton && holdableButton->FillingInImageCorutineOn(); }

void Draggable::OnBeginDrag(const engine::PointerEventData& data) {
    if (!dragingEnabel || !isEnable_ || !isEnableRuntime_) return;
    started_ = false;
    if (Filling()) {
        // The hold-to-confirm gesture wins until the pointer is pressed again.
        notRefused_ = false;
        return;
    }
    begun_ = notRefused_ = true;
    waiting_ = true;
    currentTimeToStartDragging = timeToStartDragging;
    CountDown(data);
}

void Draggable::CountDown(const engine::PointerEventData& begin) {
    // With a delay of 0.1 s and frames of 0.04 s, the begin event leaves 0.06, the first drag
    // event 0.02 and the second -0.02, which starts the drag. With no delay the begin event itself
    // starts it.
    currentTimeToStartDragging -= engine::Time::deltaTime();
    if (currentTimeToStartDragging > 0) return;
    waiting_ = false;
    started_ = true;
    engine::Log::Info("Started dragging");
    SetSwipes(false);
    SwipeManager::BlockNextSwipe();
    // Set before the copy is made, because CopyDraggable places its copy at this position.
    copyPosition_ = begin.position;
    InstantiateDraggedObject();
    MyOnBeginDrag(begin);
}

void Draggable::OnDrag(const engine::PointerEventData& data) {
    if (!dragingEnabel || !isEnable_ || !isEnableRuntime_ || !begun_ || !notRefused_ || Filling()) return;
    // The delay runs by frames; drag events come once a frame while the pointer moves.
    if (waiting_) {
        CountDown(data);
        return;
    }
    if (started_) MyOnDrag(data);
}

void Draggable::OnEndDrag(const engine::PointerEventData& data) {
    // Done before the checks, so swipes come back even when dragging was switched off during the
    // gesture.
    SetSwipes(true);
    if (!dragingEnabel) return;
    engine::Log::Info("Ended dragging");
    const bool accepted = isEnable_ && isEnableRuntime_ && begun_ && notRefused_;
    begun_ = false;
    if (!accepted) return;
    if (waiting_) {
        // A press, not a drag.
        waiting_ = false;
        return;
    }
    const bool started = started_;
    started_ = false;
    // The drop's action may rebuild the list this row belongs to: nothing of this object is used after it.
    if (!Filling() && started) MyOnEndDrag(data);
}

const Droppable* Draggable::GetDroppableObjUnderDraggableObj() const {
    if (!DraggedObject) return nullptr;
    // The search uses the copy's last place, not the end event's, and hits past the limit are
    // ignored even if marked.
    const std::vector<engine::Widget*> hits = engine::UiSystem::Main().RaycastAll(copyPosition_);
    const std::size_t n = std::min<std::size_t>(hits.size(), kMaxDropCandidates);
    for (std::size_t i = 0; i < n; ++i)
        if (hits[i] != DraggedObject.get())
            if (const Droppable* marker = Droppable::Of(hits[i])) return marker;
    return nullptr;
}

// --- the copy ---------------------------------------------------------------------------------------

void CopyDraggable::InstantiateDraggedObject() {
    std::shared_ptr<engine::Widget> source = picture ? picture() : nullptr;
    engine::Widget* top = row;
    while (top && top->parent()) top = top->parent();
    if (!top) return;
    auto copy = top->AddChild<engine::Image>("DraggedObject");
    if (auto* image = dynamic_cast<engine::Image*>(source.get())) {
        copy->SetSprite(image->sprite);
        copy->color = image->color;
    }
    copy->SetSizeDelta(source ? source->sizeDelta : engine::Vector2{48, 48});
    // Keeps the copy itself from being hit by the pointer while it lies over the targets.
    copy->raycastTarget = false;
    copy->SetIgnoreLayout(true);
    // Anchored at the root's pivot, so that MoveCopyTo can use the parent's local point as the
    // anchored position.
    copy->SetAnchors(top->pivot, top->pivot);
    DraggedObject = copy;
    MoveCopyTo(copyPosition_);
}

void CopyDraggable::MoveCopyTo(engine::Vector2 screen) {
    copyPosition_ = screen;
    if (!DraggedObject || !DraggedObject->parent()) return;
    DraggedObject->SetAnchoredPosition(DraggedObject->parent()->ScreenToLocalPoint(screen));
}

void CopyDraggable::MyOnBeginDrag(const engine::PointerEventData& data) { MoveCopyTo(data.position); }

void CopyDraggable::MyOnDrag(const engine::PointerEventData& data) {
    if (DraggedObject) MoveCopyTo(data.position);
}

std::optional<Droppable> CopyDraggable::TakeDrop() {
    // A copy: the click that follows may mark new targets.
    std::optional<Droppable> target;
    if (const Droppable* marker = GetDroppableObjUnderDraggableObj()) target = *marker;
    // Destroyed after the lookup, which finds nothing once DraggedObject is null.
    if (DraggedObject) DraggedObject->Destroy();
    DraggedObject.reset();
    return target;
}
