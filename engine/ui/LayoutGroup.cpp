#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {

namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
float RectSize(const Widget& w, int axis) { return axis == 0 ? w.canvasRect().width : w.canvasRect().height; }
float PaddingSum(const RectOffset& p, int axis) { return axis == 0 ? p.left + p.right : p.top + p.bottom; }
float PaddingStart(const RectOffset& p, int axis) { return axis == 0 ? p.left : p.top; }

// Positions a child along one axis in the owner's top-left space and, when
// size is given, sizes it.
void SetAlong(Widget& child, int axis, float pos, const float* size) {
    Vector2 sizeDelta = child.sizeDelta, position = child.anchoredPosition;
    if (size) SetAxis(sizeDelta, axis, *size);
    const float s = Axis(sizeDelta, axis);
    if (axis == 0)
        position.x = pos + s * child.pivot.x;
    else
        position.y = -pos - s * (1 - child.pivot.y);
    child.PlaceByLayout({0, 1}, {0, 1}, position, sizeDelta);
}
}  // namespace

LayoutSizes MeasureWidget(const Widget& w, int axis) {
    LayoutSizes s;
    if (const LayoutGroup* g = w.layoutGroup()) {
        s = g->Measure(w, axis);
    } else {
        const float content = Axis(w.ContentPreferredSize(), axis);
        if (content >= 0) s.preferred = content;
    }
    const LayoutElement& e = w.layoutElement;
    const float mn = axis == 0 ? e.minWidth : e.minHeight;
    const float pr = axis == 0 ? e.preferredWidth : e.preferredHeight;
    const float fl = axis == 0 ? e.flexibleWidth : e.flexibleHeight;
    if (mn >= 0) s.min = mn;
    if (pr >= 0) s.preferred = pr;
    if (fl >= 0) s.flexible = fl;
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

namespace {
// The children a group places, visited in place: a parent's measure asks each
// nested group's sizes, so a list for every call was a list for every group
// at every depth on each layout pass.
template <class Visit>
std::size_t ForEachLayoutChild(const Widget& owner, Visit&& visit) {
    std::size_t n = 0;
    for (auto& c : owner.children())
        if (c->activeSelf() && !c->layoutElement.ignoreLayout) {
            visit(*c);
            ++n;
        }
    return n;
}
}  // namespace

namespace {
// The children a group places, in order, gathered into one buffer the pass
// shares: a group arranged inside another's arrangement appends after it and
// gives its part back, so each layout pass allocates nothing for them once
// the buffer has grown.
class PlacedChildren {
public:
    PlacedChildren(const Widget& owner, bool reversed) : begin_(Buffer().size()) {
        auto& buffer = Buffer();
        ForEachLayoutChild(owner, [&](const Widget& c) { buffer.push_back(const_cast<Widget*>(&c)); });
        end_ = buffer.size();
        if (reversed)
            std::reverse(buffer.begin() + static_cast<std::ptrdiff_t>(begin_), buffer.begin() + static_cast<std::ptrdiff_t>(end_));
    }
    ~PlacedChildren() { Buffer().resize(begin_); }
    PlacedChildren(const PlacedChildren&) = delete;
    PlacedChildren& operator=(const PlacedChildren&) = delete;

    std::size_t size() const { return end_ - begin_; }
    // By index: a nested gathering may grow the buffer.
    Widget& operator[](std::size_t i) const { return *Buffer()[begin_ + i]; }

private:
    static std::vector<Widget*>& Buffer() {
        thread_local std::vector<Widget*> buffer;
        return buffer;
    }
    std::size_t begin_;
    std::size_t end_ = 0;
};
}  // namespace

std::vector<Widget*> LayoutGroup::LayoutChildren(const Widget& owner) {
    std::vector<Widget*> out;
    for (auto& c : owner.children())
        if (c->activeSelf() && !c->layoutElement.ignoreLayout) out.push_back(c.get());
    return out;
}

void LayoutGroup::Place(Widget& child, float x, float y, float w, float h) {
    SetAlong(child, 0, x, &w);
    SetAlong(child, 1, y, &h);
}

float LayoutGroup::AlignOffset(int axis, float free) const {
    const int a = static_cast<int>(childAlignment);
    const float f = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
    return free * f;
}

namespace {
LayoutSizes ChildSizes(const Widget& child, int axis, bool control, bool forceExpand) {
    if (!control) {
        const float s = Axis(child.sizeDelta, axis);
        return {s, s, 0};
    }
    LayoutSizes s = MeasureWidget(child, axis);
    if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}
}  // namespace

LayoutSizes HorizontalOrVerticalLayoutGroup::Measure(const Widget& owner, int axis) const {
    const bool along = (axis == 1) == vertical_;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float pad = PaddingSum(padding, axis);
    LayoutSizes total{pad, pad, 0};
    const std::size_t count = ForEachLayoutChild(owner, [&](const Widget& c) {
        LayoutSizes s = ChildSizes(c, axis, control, expand);
        if (along) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    });
    if (along && count > 1) {
        total.min += spacing * static_cast<float>(count - 1);
        total.preferred += spacing * static_cast<float>(count - 1);
    }
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange(Widget& owner) const {
    const PlacedChildren kids(owner, reverseArrangement);
    // Cross axis first for a vertical group, so that children's widths are
    // known when their heights are measured (wrapped text).
    const int order[2] = {vertical_ ? 0 : 1, vertical_ ? 1 : 0};
    for (int axis : order) {
        const bool along = (axis == 1) == vertical_;
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        const float size = RectSize(owner, axis);
        const float alignment = AlignOffset(axis, 1.0f);
        if (!along) {
            const float inner = size - PaddingSum(padding, axis);
            for (std::size_t k = 0; k < kids.size(); ++k) {
                Widget* c = &kids[k];
                LayoutSizes s = ChildSizes(*c, axis, control, expand);
                const float required = std::clamp(inner, s.min, s.flexible > 0 ? size : std::max(s.preferred, s.min));
                const float start = PaddingStart(padding, axis) + (inner - required) * alignment;
                if (control) {
                    SetAlong(*c, axis, start, &required);
                } else {
                    SetAlong(*c, axis, start + (required - Axis(c->sizeDelta, axis)) * alignment, nullptr);
                }
            }
            continue;
        }
        const LayoutSizes total = Measure(owner, axis);
        float pos = PaddingStart(padding, axis);
        float flexMultiplier = 0;
        const float surplus = size - total.preferred;
        if (surplus > 0) {
            if (total.flexible == 0)
                pos += surplus * alignment;
            else
                flexMultiplier = surplus / total.flexible;
        }
        float lerp = 0;
        if (total.min != total.preferred) lerp = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
        for (std::size_t k = 0; k < kids.size(); ++k) {
            Widget* c = &kids[k];
            LayoutSizes s = ChildSizes(*c, axis, control, expand);
            float childSize = s.min + (s.preferred - s.min) * lerp + s.flexible * flexMultiplier;
            if (control)
                SetAlong(*c, axis, pos, &childSize);
            else
                SetAlong(*c, axis, pos + (childSize - Axis(c->sizeDelta, axis)) * alignment, nullptr);
            pos += childSize + spacing;
        }
    }
}

Vector2Int GridLayoutGroup::GridSize(int n, float innerWidth, float innerHeight) const {
    if (n <= 0) return {0, 0};
    int cols = 1, rows = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            cols = std::max(constraintCount, 1);
            rows = (n + cols - 1) / cols;
            break;
        case Constraint::FixedRowCount:
            rows = std::max(constraintCount, 1);
            cols = (n + rows - 1) / rows;
            break;
        case Constraint::Flexible:
            if (startAxis == Axis::Horizontal) {
                cols = std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
                cols = std::min(cols, n);
                rows = (n + cols - 1) / cols;
            } else {
                rows = std::max(1, static_cast<int>(std::floor((innerHeight + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
                rows = std::min(rows, n);
                cols = (n + rows - 1) / rows;
            }
            break;
    }
    return {cols, rows};
}

LayoutSizes GridLayoutGroup::Measure(const Widget& owner, int axis) const {
    const int n = static_cast<int>(ForEachLayoutChild(owner, [](const Widget&) {}));
    const float pad = PaddingSum(padding, axis);
    const float cell = axis == 0 ? cellSize.x : cellSize.y, gap = axis == 0 ? spacing.x : spacing.y;
    int count = 0;
    if (axis == 0) {
        if (constraint == Constraint::FixedColumnCount)
            count = std::min(std::max(constraintCount, 1), std::max(n, 1));
        else if (constraint == Constraint::FixedRowCount)
            count = (n + std::max(constraintCount, 1) - 1) / std::max(constraintCount, 1);
        else
            count = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        const float minCount = constraint == Constraint::Flexible ? 1.0f : static_cast<float>(count);
        LayoutSizes s;
        s.min = pad + minCount * cell + std::max(minCount - 1, 0.0f) * gap;
        s.preferred = pad + count * cell + std::max(count - 1, 0) * gap;
        s.preferred = std::max(s.preferred, s.min);
        return s;
    }
    const float innerW = owner.canvasRect().width - PaddingSum(padding, 0);
    count = GridSize(n, innerW, 0).y;
    const float v = pad + count * cell + std::max(count - 1, 0) * gap;
    return {v, v, 0};
}

void GridLayoutGroup::Arrange(Widget& owner) const {
    const PlacedChildren kids(owner, false);
    const int n = static_cast<int>(kids.size());
    const float innerW = owner.canvasRect().width - PaddingSum(padding, 0);
    const float innerH = owner.canvasRect().height - PaddingSum(padding, 1);
    const Vector2Int g = GridSize(n, innerW, innerH);
    if (n == 0) return;
    const float usedW = g.x * cellSize.x + (g.x - 1) * spacing.x;
    const float usedH = g.y * cellSize.y + (g.y - 1) * spacing.y;
    const float x0 = padding.left + AlignOffset(0, innerW - usedW);
    const float y0 = padding.top + AlignOffset(1, innerH - usedH);
    for (int i = 0; i < n; ++i) {
        const int cx = startAxis == Axis::Horizontal ? i % g.x : i / g.y;
        const int cy = startAxis == Axis::Horizontal ? i / g.x : i % g.y;
        Place(kids[static_cast<std::size_t>(i)], x0 + cx * (cellSize.x + spacing.x), y0 + cy * (cellSize.y + spacing.y),
              cellSize.x, cellSize.y);
    }
}

}  // namespace engine
