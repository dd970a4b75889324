#pragma once
// The drop-to-delete strip of a list row: while something is dragged it
// slides open beside the row and pushes one of the row's controls aside; the
// drop code asks whether the pointer ended over it. Real-time animations,
// stepped by the owning row each frame.
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Widget.h"

class MoveLeftRight {
public:
    std::shared_ptr<engine::Widget> rectTrash;
    // The row's control pushed aside (the squad row's dispatcher toggle, the
    // district row's control or the gear row's edit button); may be none.
    std::shared_ptr<engine::Widget> toMove;
    float moveByRectTrash = 54;
    float timeShowHideTrash = 0.2f;
    bool activeAndEnabled = true;

    bool Showing() const { return cShowTrash; }
    bool Hiding() const { return cHideTrash; }

    void ShowTrash();
    void HideTrash();
    // One step of a running animation (the end of a frame).
    void Step();
    void OnDisable();

    // The left and bottom edges count as inside, the right and top edges not.
    static bool IsOnRectTransform(const engine::Rect& bounds, engine::Vector2 pointer);
    static bool IsOnRectTransform(const engine::Widget& rect, engine::Vector2 pointer);

private:
    void Apply(float t, bool opening);
    bool cShowTrash = false, cHideTrash = false;
    float showStart = 0, hideStart = 0;
};
