/*
 * Converts pointer positions into values and values into the anchors of a fill or handle. A press
 * or drag goes through Along to a fraction and on to the setter, which clamps it, marks the layout
 * dirty and notifies listeners; BeforeLayout later places the parts with PlaceHandle. Setters
 * return early on an unchanged value, so a listener that writes the same value back does not start
 * a loop.
 */
#include "engine/ui/Slider.h"

#include <cmath>

namespace engine {

namespace {
bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

// Position of a pointer along a control, 0 at its start and 1 at its end.
float Along(const Widget& w, SliderDirection d, Vector2 screen, float handleFraction = 0) {
    const Rect r = w.screenRect();
    const bool h = Horizontal(d);
    // The handle's centre travels only the bar's length less one handle. On a bar 200 long
    // starting at 0, with fraction 0.2, the travel is 160 from 20, so a pointer at 100 gives 0.5.
    const float len = (h ? r.width : r.height) * (1 - handleFraction);
    // A handle as long as the bar leaves no travel, and dividing by it must be avoided.
    if (len <= 0) return 0;
    const float start = (h ? r.x : r.y) + (h ? r.width : r.height) * handleFraction * 0.5f;
    float t = Mathf::Clamp01(((h ? screen.x : screen.y) - start) / len);
    return Reversed(d) ? 1 - t : t;
}

// Anchors a fill or handle between two fractions; with keepSize the handle
// keeps its own length across the axis of movement.
void PlaceHandle(Widget& handle, SliderDirection d, float from, float to, bool keepSize = false) {
    // Mirrors the span and swaps its ends so that from stays the lower one: 0 to 0.3 becomes 0.7
    // to 1.
    if (Reversed(d)) {
        const float a = 1 - to, b = 1 - from;
        from = a;
        to = b;
    }
    if (Horizontal(d)) {
        handle.SetAnchors({from, 0}, {to, 1});
        handle.SetAnchoredPosition({0, handle.anchoredPosition.y});
        // With zero offset and zero size delta the part spans exactly its anchors. A slider's
        // handle has both anchors at one point, so its length is the size delta and must be kept.
        if (!keepSize) handle.SetSizeDelta({0, handle.sizeDelta.y});
    } else {
        handle.SetAnchors({0, from}, {1, to});
        handle.SetAnchoredPosition({handle.anchoredPosition.x, 0});
        if (!keepSize) handle.SetSizeDelta({handle.sizeDelta.x, 0});
    }
}
}  // namespace

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN equals nothing, so it would pass the unchanged test below and be stored.
    if (std::isnan(v)) return;
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    // The fill and the handle follow in the layout.
    MarkLayoutDirty();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value_);
}

// Also works for a descending range: from 10 to 0, a fraction of 0.25 gives 7.5.
void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(n)); }

bool Slider::HandlesEvent(PointerEventType type) const {
    return type == PointerEventType::BeginDrag || type == PointerEventType::Drag || Selectable::HandlesEvent(type);
}

void Slider::OnInteract(PointerEventType type, const PointerEventData& data) {
    if (type == PointerEventType::Down || type == PointerEventType::Drag)
        SetNormalizedValue(Along(*this, direction, data.position));
}

void Slider::BeforeLayout() {
    const float n = normalizedValue();
    if (auto f = fillRect.lock()) PlaceHandle(*f, direction, 0, n);
    if (auto h = handleRect.lock()) PlaceHandle(*h, direction, n, n, true);
}

void Scrollbar::SetValue(float v) {
    v = Mathf::Clamp01(v);
    if (v == value_) return;
    value_ = v;
    MarkLayoutDirty();
    onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    v = Mathf::Clamp01(v);
    if (v == value_) return;
    value_ = v;
    MarkLayoutDirty();
}

void Scrollbar::SetSize(float s) {
    if (s == size) return;
    size = s;
    MarkLayoutDirty();
}

bool Scrollbar::HandlesEvent(PointerEventType type) const {
    return type == PointerEventType::BeginDrag || type == PointerEventType::Drag || Selectable::HandlesEvent(type);
}

void Scrollbar::OnInteract(PointerEventType type, const PointerEventData& data) {
    if (type == PointerEventType::Down || type == PointerEventType::Drag)
        SetValue(Along(*this, direction, data.position, Mathf::Clamp01(size)));
}

void Scrollbar::BeforeLayout() {
    const float s = Mathf::Clamp01(size);
    // Inverse of the mapping in Along: value 0.5 with size 0.2 spans 0.4 to 0.6, and value 1 spans
    // 0.8 to 1.
    if (auto h = handleRect.lock()) PlaceHandle(*h, direction, value_ * (1 - s), value_ * (1 - s) + s);
}

}  // namespace engine
