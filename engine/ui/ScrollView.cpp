/*
 * Scrolls a content widget inside a view by comparing their canvas rectangles. Drags, the wheel,
 * the scroll bars and the normalized setters all end in Shift, which moves the content, and then
 * in SyncScrollbars, which updates the bars and tells listeners. After each layout AfterLayout
 * pulls the content back into range. The content, viewport and bars are held weakly, so methods
 * lock them at each use.
 */
#include "engine/ui/ScrollView.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"

namespace engine {

ScrollView::ScrollView(std::string widgetName) : Image(std::move(widgetName)) {
    color = Color::Clear();
    mask = true;
    // Its clamp and scroll bars follow the content's size.
    SetLaysOutWithSubtree(true);
}

// Without a live viewport the scroll view's own rectangle is the window onto the content.
Widget* ScrollView::View() const {
    if (auto v = viewport.lock()) return v.get();
    return const_cast<ScrollView*>(this);
}

namespace {
// Range the content can move, and how far it has moved from its start.
struct AxisState {
    float range = 0, moved = 0;
};
// Canvas y grows upward, so moved is positive once the content's top has risen above the view's
// top. A view 100 high with content 300 high has a range of 200; content that fits has a range of
// 0.
AxisState Vertical(const Widget& view, const Widget& content) {
    const Rect v = view.canvasRect(), c = content.canvasRect();
    return {std::max(c.height - v.height, 0.0f), c.yMax() - v.yMax()};
}
AxisState HorizontalState(const Widget& view, const Widget& content) {
    const Rect v = view.canvasRect(), c = content.canvasRect();
    return {std::max(c.width - v.width, 0.0f), v.x - c.x};
}
// Changes the canvas rectangle along with the anchored position, so range and position read right
// afterwards already reflect the move without a layout pass. Only the content's own rectangle is
// updated here.
void Shift(Widget& content, Vector2 d) {
    content.SetAnchoredPosition(content.anchoredPosition + d);
    Rect r = content.canvasRect();
    r.x += d.x;
    r.y += d.y;
    content.SetCanvasRect(r);
}
}  // namespace

float ScrollView::verticalNormalizedPosition() const {
    auto c = content.lock();
    if (!c) return 0;
    AxisState s = Vertical(*View(), *c);
    // Position 1 is the top, so content that fits reports 1. On the horizontal axis 0 is the left
    // edge, so there the same case reports 0.
    if (s.range <= 0) return 1;
    return Mathf::Clamp01(1 - s.moved / s.range);
}

float ScrollView::horizontalNormalizedPosition() const {
    auto c = content.lock();
    if (!c) return 0;
    AxisState s = HorizontalState(*View(), *c);
    if (s.range <= 0) return 0;
    return Mathf::Clamp01(s.moved / s.range);
}

void ScrollView::SetVerticalNormalizedPosition(float v) {
    auto c = content.lock();
    if (!c) return;
    AxisState s = Vertical(*View(), *c);
    // Shifts by the distance from the current to the wanted offset. With range 200 and moved 50, v
    // = 0.25 asks for 150 and moves the content up by 100.
    Shift(*c, {0, (1 - Mathf::Clamp01(v)) * s.range - s.moved});
    SyncScrollbars();
}

void ScrollView::SetHorizontalNormalizedPosition(float v) {
    auto c = content.lock();
    if (!c) return;
    AxisState s = HorizontalState(*View(), *c);
    // The sign is reversed because content moves left, toward negative x, to show what lies to its
    // right.
    Shift(*c, {-(Mathf::Clamp01(v) * s.range - s.moved), 0});
    SyncScrollbars();
}

// Each axis syncs separately, so onValueChanged can be raised twice.
void ScrollView::SetNormalizedPosition(Vector2 v) {
    SetHorizontalNormalizedPosition(v.x);
    SetVerticalNormalizedPosition(v.y);
}

// Positive x reveals what is further right, positive y what is further down. A disabled axis
// ignores its part of d.
void ScrollView::ScrollBy(Vector2 d) {
    auto c = content.lock();
    if (!c) return;
    Shift(*c, {horizontal ? -d.x : 0.0f, vertical ? d.y : 0.0f});
    Clamp();
    SyncScrollbars();
}

bool ScrollView::Clamp() {
    auto c = content.lock();
    if (!c) return false;
    Vector2 d;
    AxisState v = Vertical(*View(), *c);
    // The correction is the clamped offset minus the current one: with range 200, moved 230 gives
    // -30 and moved -10 gives 10.
    d.y = std::clamp(v.moved, 0.0f, v.range) - v.moved;
    AxisState h = HorizontalState(*View(), *c);
    d.x = -(std::clamp(h.moved, 0.0f, h.range) - h.moved);
    if (d.x == 0 && d.y == 0) return false;
    Shift(*c, d);
    return true;
}

void ScrollView::SyncScrollbars() {
    auto c = content.lock();
    if (!c) return;
    const Rect vr = View()->canvasRect(), cr = c->canvasRect();
    if (auto b = vbar_.lock()) {
        // Set without notifying, since the bar's listener would otherwise call back into the
        // position setter.
        b->SetValueWithoutNotify(verticalNormalizedPosition());
        b->SetSize(cr.height > 0 ? Mathf::Clamp01(vr.height / cr.height) : 1);
    }
    if (auto b = hbar_.lock()) {
        b->SetValueWithoutNotify(horizontalNormalizedPosition());
        b->SetSize(cr.width > 0 ? Mathf::Clamp01(vr.width / cr.width) : 1);
    }
    const Vector2 n = normalizedPosition();
    if (!(n == lastNormalized_)) {
        // Positions are clamped to 0..1, so a negative x marks that none has been recorded yet;
        // that first sync is stored silently. The new value is stored before Invoke so that a
        // listener which scrolls again is compared with it.
        const bool first = lastNormalized_.x < 0;
        lastNormalized_ = n;
        if (!first) onValueChanged.Invoke(n);
    }
}

void ScrollView::SetVerticalScrollbar(const std::shared_ptr<Scrollbar>& bar) {
    // The old bar must lose its listener or it would go on moving this view. Passing null just
    // detaches, and a new bar gets its value and size at the next sync.
    if (auto old = vbar_.lock()) old->onValueChanged.RemoveListener(vbarListener_);
    vbar_ = bar;
    if (bar) vbarListener_ = bar->onValueChanged.AddListener([this](float v) { SetVerticalNormalizedPosition(v); });
}

void ScrollView::SetHorizontalScrollbar(const std::shared_ptr<Scrollbar>& bar) {
    if (auto old = hbar_.lock()) old->onValueChanged.RemoveListener(hbarListener_);
    hbar_ = bar;
    if (bar) hbarListener_ = bar->onValueChanged.AddListener([this](float v) { SetHorizontalNormalizedPosition(v); });
}

bool ScrollView::HandlesEvent(PointerEventType type) const {
    switch (type) {
        case PointerEventType::BeginDrag:
        case PointerEventType::Drag:
        case PointerEventType::EndDrag:
        case PointerEventType::Scroll:
            return true;
        default:
            return Image::HandlesEvent(type);
    }
}

void ScrollView::OnPointerEvent(PointerEventType type, const PointerEventData& data) {
    Image::OnPointerEvent(type, data);
    if (!IsInteractableInHierarchy()) return;
    const float s = canvasScale();
    switch (type) {
        case PointerEventType::BeginDrag: dragging_ = true; break;
        // Pointer movement is divided by the canvas scale so the content keeps up with the
        // pointer: 20 to the right at scale 2 moves it 10 canvas units right.
        case PointerEventType::Drag: ScrollBy({-data.delta.x / s, data.delta.y / s}); break;
        case PointerEventType::EndDrag: dragging_ = false; break;
        case PointerEventType::Scroll:
            ScrollBy({data.scrollDelta.x * scrollSensitivity, -data.scrollDelta.y * scrollSensitivity});
            break;
        default: break;
    }
}

void ScrollView::AfterLayout() {
    // Clamping needs the final sizes, so it runs after layout, and the bars are synced last to
    // show the corrected position.
    if (Clamp()) {
        // Settle the moved content's subtree in the same pass.
        if (auto c = content.lock(); c && c->parent()) LayoutWidget(*c, c->parent()->canvasRect());
    }
    SyncScrollbars();
}

}  // namespace engine
