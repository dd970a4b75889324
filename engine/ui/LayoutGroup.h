#pragma once
// Layout groups place a widget's children; the layout pass asks every widget
// for its minimum, preferred and flexible sizes bottom-up, then sets
// rectangles top-down. Children placed by a group get top-left anchors, as
// the game's code reads their anchored positions (a row at the top of a list
// has y 0, further rows negative y).
#include "engine/ui/Widget.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

class LayoutGroup {
public:
    virtual ~LayoutGroup() = default;
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // axis 0 horizontal, 1 vertical
    virtual LayoutSizes Measure(const Widget& owner, int axis) const = 0;
    virtual void Arrange(Widget& owner) const = 0;

protected:
    static std::vector<Widget*> LayoutChildren(const Widget& owner);
    // Places child in owner-local top-left space: x from the left edge,
    // y down from the top edge.
    static void Place(Widget& child, float x, float y, float w, float h);
    float AlignOffset(int axis, float free) const;
};

// Vertical or horizontal stack.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;

    LayoutSizes Measure(const Widget& owner, int axis) const override;
    void Arrange(Widget& owner) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Axis { Horizontal, Vertical };  // which way cells fill first
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    Axis startAxis = Axis::Horizontal;

    LayoutSizes Measure(const Widget& owner, int axis) const override;
    void Arrange(Widget& owner) const override;
    // Columns and rows used for n children in the given inner width/height.
    Vector2Int GridSize(int n, float innerWidth, float innerHeight) const;
};

// Lays out a widget and its subtree inside its parent's rectangle (the
// layout pass; also used to settle a subtree moved after layout).
void LayoutWidget(Widget& w, const Rect& parentRect);

// The sizes a parent's layout asks of a widget.
LayoutSizes MeasureWidget(const Widget& w, int axis);

}  // namespace engine
