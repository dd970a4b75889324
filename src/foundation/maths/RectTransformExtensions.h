/*
 * Works out where the edges of a UI rectangle lie relative to its anchors and moves them. Position
 * and size are the only stored state, so an edge is derived from them through the pivot, and the
 * side setters go through the two offset setters.
 */
#pragma once
// Moves the edges of a UI rectangle: its lower-left and upper-right offsets
// from the anchors, kept through the anchored position and size.
#include "engine/core/Math.h"

namespace RectTransformExtensions {

template <class W>
engine::Vector2 OffsetMin(const W& rt) {
    return {rt.anchoredPosition.x - rt.sizeDelta.x * rt.pivot.x, rt.anchoredPosition.y - rt.sizeDelta.y * rt.pivot.y};
}
template <class W>
engine::Vector2 OffsetMax(const W& rt) {
    return {rt.anchoredPosition.x + rt.sizeDelta.x * (1 - rt.pivot.x),
            rt.anchoredPosition.y + rt.sizeDelta.y * (1 - rt.pivot.y)};
}
// The upper-right offset stays.
template <class W>
void SetOffsetMin(W& rt, engine::Vector2 value) {
    engine::Vector2 shift = value - OffsetMin(rt);
    rt.SetSizeDelta(rt.sizeDelta - shift);
    // The pivot moves by the part of the shift that keeps the other edge still. With position 10,
    // size 100 and pivot 0.25 the edges are -15 and 85; setting the lower one to 5 gives shift 20,
    // size 80, position 25, and the upper edge stays 85.
    rt.SetAnchoredPosition(rt.anchoredPosition + engine::Vector2{shift.x * (1 - rt.pivot.x), shift.y * (1 - rt.pivot.y)});
}
// The lower-left offset stays.
template <class W>
void SetOffsetMax(W& rt, engine::Vector2 value) {
    engine::Vector2 shift = value - OffsetMax(rt);
    rt.SetSizeDelta(rt.sizeDelta + shift);
    rt.SetAnchoredPosition(rt.anchoredPosition + engine::Vector2{shift.x * rt.pivot.x, shift.y * rt.pivot.y});
}

template <class W>
void SetLeft(W& rt, float left) {
    SetOffsetMin(rt, {left, OffsetMin(rt).y});
}
template <class W>
void SetRight(W& rt, float right) {
    // The right inset counts inwards, so 10 becomes an upper offset of -10.
    SetOffsetMax(rt, {-right, OffsetMax(rt).y});
}
template <class W>
void SetTop(W& rt, float top) {
    SetOffsetMax(rt, {OffsetMax(rt).x, -top});
}
template <class W>
void SetBottom(W& rt, float bottom) {
    SetOffsetMin(rt, {OffsetMin(rt).x, bottom});
}
template <class W>
void ResetOffsets(W& rt) {
    SetLeft(rt, 0);
    SetRight(rt, 0);
    SetTop(rt, 0);
    SetBottom(rt, 0);
}

}  // namespace RectTransformExtensions
