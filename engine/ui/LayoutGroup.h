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
    bool operator==(const RectOffset&) const = default;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// Settings are read here and written through the setters, which mark the
// owning widget when a value changes.
class LayoutGroup {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = delete;
    LayoutGroup& operator=(const LayoutGroup&) = delete;
    virtual ~LayoutGroup() = default;
    const RectOffset& padding = padding_;
    const TextAnchor& childAlignment = childAlignment_;
    void SetPadding(const RectOffset& v) { Assign(padding_, v); }
    void SetChildAlignment(TextAnchor v) { Assign(childAlignment_, v); }

    // axis 0 horizontal, 1 vertical
    virtual LayoutSizes Measure(const Widget& owner, int axis) const = 0;
    virtual void Arrange(Widget& owner) const = 0;

protected:
    static std::vector<Widget*> LayoutChildren(const Widget& owner);
    // Places child in owner-local top-left space: x from the left edge,
    // y down from the top edge.
    static void Place(Widget& child, float x, float y, float w, float h);
    float AlignOffset(int axis, float free) const;
    template <class T>
    void Assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        if (owner_) owner_->MarkLayoutDirty();
    }

private:
    friend class Widget;
    Widget* owner_ = nullptr;
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

// Vertical or horizontal stack.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    const float& spacing = spacing_;
    const bool& childControlWidth = childControlWidth_;
    const bool& childControlHeight = childControlHeight_;
    const bool& childForceExpandWidth = childForceExpandWidth_;
    const bool& childForceExpandHeight = childForceExpandHeight_;
    const bool& reverseArrangement = reverseArrangement_;
    void SetSpacing(float v) { Assign(spacing_, v); }
    void SetChildControlWidth(bool v) { Assign(childControlWidth_, v); }
    void SetChildControlHeight(bool v) { Assign(childControlHeight_, v); }
    void SetChildForceExpandWidth(bool v) { Assign(childForceExpandWidth_, v); }
    void SetChildForceExpandHeight(bool v) { Assign(childForceExpandHeight_, v); }
    void SetReverseArrangement(bool v) { Assign(reverseArrangement_, v); }

    LayoutSizes Measure(const Widget& owner, int axis) const override;
    void Arrange(Widget& owner) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
    float spacing_ = 0;
    bool childControlWidth_ = true, childControlHeight_ = true;
    bool childForceExpandWidth_ = true, childForceExpandHeight_ = true;
    bool reverseArrangement_ = false;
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
    const Vector2& cellSize = cellSize_;
    const Vector2& spacing = spacing_;
    const Constraint& constraint = constraint_;
    const int& constraintCount = constraintCount_;
    const Axis& startAxis = startAxis_;
    void SetCellSize(Vector2 v) { Assign(cellSize_, v); }
    void SetSpacing(Vector2 v) { Assign(spacing_, v); }
    void SetConstraint(Constraint v) { Assign(constraint_, v); }
    void SetConstraintCount(int v) { Assign(constraintCount_, v); }
    void SetStartAxis(Axis v) { Assign(startAxis_, v); }

    LayoutSizes Measure(const Widget& owner, int axis) const override;
    void Arrange(Widget& owner) const override;
    // Columns and rows used for n children in the given inner width/height.
    Vector2Int GridSize(int n, float innerWidth, float innerHeight) const;

private:
    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
    Axis startAxis_ = Axis::Horizontal;
};

// Lays out a widget and its subtree inside its parent's rectangle (the
// layout pass; also used to settle a subtree moved after layout).
void LayoutWidget(Widget& w, const Rect& parentRect);

// The sizes a parent's layout asks of a widget.
LayoutSizes MeasureWidget(const Widget& w, int axis);

}  // namespace engine
