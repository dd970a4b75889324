#include "engine/ui/Canvas.h"

#include <cmath>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/render/Camera.h"
#include "engine/ui/ChildrenSnapshot.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {
Rect ChildRect(const Widget& w, const Rect& parent) {
    const Vector2 aMin{parent.x + parent.width * w.anchorMin.x, parent.y + parent.height * w.anchorMin.y};
    const Vector2 aMax{parent.x + parent.width * w.anchorMax.x, parent.y + parent.height * w.anchorMax.y};
    const Vector2 size = (aMax - aMin) + w.sizeDelta;
    const Vector2 pivotPos{aMin.x + (aMax.x - aMin.x) * w.pivot.x + w.anchoredPosition.x,
                           aMin.y + (aMax.y - aMin.y) * w.pivot.y + w.anchoredPosition.y};
    return {pivotPos.x - size.x * w.pivot.x, pivotPos.y - size.y * w.pivot.y, size.x, size.y};
}

// Fits width first, so that the height can be measured at the fitted width.
void Fit(Widget& w, const Rect& parent) {
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode mode = axis == 0 ? w.horizontalFit : w.verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        const LayoutSizes s = MeasureWidget(w, axis);
        const float want = mode == FitMode::MinSize ? s.min : s.preferred;
        Vector2 sizeDelta = w.sizeDelta;
        if (axis == 0)
            sizeDelta.x = want - (w.anchorMax.x - w.anchorMin.x) * parent.width;
        else
            sizeDelta.y = want - (w.anchorMax.y - w.anchorMin.y) * parent.height;
        w.PlaceByLayout(w.anchorMin, w.anchorMax, w.anchoredPosition, sizeDelta);
        w.SetCanvasRect(ChildRect(w, parent));
    }
}

void VisitChanges(Widget& w, const Rect& parent, bool placed);

struct GroupSizes {
    LayoutSizes across, down;
    bool operator==(const GroupSizes& o) const {
        const auto same = [](const LayoutSizes& a, const LayoutSizes& b) {
            return a.min == b.min && a.preferred == b.preferred && a.flexible == b.flexible;
        };
        return same(across, o.across) && same(down, o.down);
    }
};

GroupSizes MeasureGroup(const Widget& w) { return {MeasureWidget(w, 0), MeasureWidget(w, 1)}; }

// Lays out a widget and its subtree; with onlyChanges its children are laid
// out only where they need it.
void LayoutSubtree(Widget& w, const Rect& parent, bool onlyChanges) {
    // Taken first: what the widget's own hooks change is for the next pass.
    w.TakeLayoutMarks(parent);
    w.BeforeLayout();
    LayoutGroup* g = w.layoutGroup();
    // A group sizes its children by what they measure at the sizes they had;
    // a wrapping text it narrows is taller at its new width. It places them
    // again until their sizes hold (twice more at most: a tree whose sizes
    // chase each other is not worth a frame), so one pass settles the tree
    // and no later mark is needed for it.
    constexpr int kPlacings = 3;
    for (int placing = 1;; ++placing) {
        const GroupSizes measured = g ? MeasureGroup(w) : GroupSizes{};
        w.SetCanvasRect(ChildRect(w, parent));
        // A fitted widget inside a group is sized by the group, not by itself.
        if (!w.parent() || !w.parent()->layoutGroup() || w.layoutElement.ignoreLayout) Fit(w, parent);
        w.SetCanvasRect(ChildRect(w, parent));
        if (g) g->Arrange(w);
        const Rect own = w.canvasRect();
        const ChildrenSnapshot kids(w);
        for (std::size_t i = 0; i < kids.size(); ++i) {
            if (!kids[i].activeSelf()) continue;
            if (onlyChanges)
                VisitChanges(kids[i], own, g != nullptr);
            else
                LayoutSubtree(kids[i], own, false);
        }
        if (!g || placing == kPlacings || MeasureGroup(w) == measured) break;
    }
    // A fitter that depends on children's sizes settles once they are placed.
    w.AfterLayout();
}

// A widget whose group has just placed it is laid out whatever its marks: the
// group wrote its fields.
void VisitChanges(Widget& w, const Rect& parent, bool placed) {
    if (placed || w.NeedsLayoutIn(parent)) {
        LayoutSubtree(w, parent, true);
        return;
    }
    if (!w.layoutDirtyBelow()) return;
    w.TakeLayoutMarkBelow();
    const Rect own = w.canvasRect();
    const ChildrenSnapshot kids(w);
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (kids[i].activeSelf()) VisitChanges(kids[i], own, false);
}
}  // namespace

void LayoutWidget(Widget& w, const Rect& parentRect) { LayoutSubtree(w, parentRect, false); }

void Canvas::SetCamera(std::shared_ptr<Camera> camera) {
    worldCamera = std::move(camera);
    renderMode = worldCamera ? RenderMode::ScreenSpaceCamera : RenderMode::ScreenSpaceOverlay;
}

void Canvas::Layout(Vector2Int screen) {
    if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera) {
        const Rect r = worldCamera->pixelRect();
        screen = {static_cast<int>(r.width), static_cast<int>(r.height)};
    }
    screen_ = {std::max(screen.x, 1), std::max(screen.y, 1)};
    if (scaler.uiScaleMode == ScaleMode::ConstantPixelSize) {
        scale_ = scaler.scaleFactor > 0 ? scaler.scaleFactor : 1.0f;
    } else {
        const float lw = std::log2(screen_.x / std::max(scaler.referenceResolution.x, 1.0f));
        const float lh = std::log2(screen_.y / std::max(scaler.referenceResolution.y, 1.0f));
        scale_ = std::pow(2.0f, lw + (lh - lw) * Mathf::Clamp01(scaler.matchWidthOrHeight));
    }
    const Rect r{0, 0, screen_.x / scale_, screen_.y / scale_};
    SetCanvasRect(r);
    TakeLayoutMarks(r);
    LayoutGroup* g = layoutGroup();
    if (g) g->Arrange(*this);
    const ChildrenSnapshot kids(*this);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        if (!kids[i].activeSelf()) continue;
        if (layoutOnlyChanges)
            VisitChanges(kids[i], r, g != nullptr);
        else
            LayoutSubtree(kids[i], r, false);
    }
    AfterLayout();
}

namespace {
void CollectRects(const Widget& w, std::unordered_map<const Widget*, Rect>& rects) {
    if (!w.activeSelf()) return;
    rects[&w] = w.canvasRect();
    for (const auto& c : w.children()) CollectRects(*c, rects);
}

std::string RectText(const Rect& r) {
    // Formatted, not joined: GCC 12 at -O3 warns (-Wrestrict) of a literal
    // added to a temporary string.
    return fmt::format("({:f}, {:f}, {:f} x {:f})", r.x, r.y, r.width, r.height);
}

bool Near(const Rect& a, const Rect& b) {
    constexpr float kTolerance = 0.01f;
    return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance &&
           std::fabs(a.width - b.width) <= kTolerance && std::fabs(a.height - b.height) <= kTolerance;
}

void CompareRects(const Widget& w, const std::unordered_map<const Widget*, Rect>& before,
                  std::vector<std::string>& differ) {
    if (!w.activeSelf()) return;
    const auto it = before.find(&w);
    if (it != before.end() && !Near(it->second, w.canvasRect()))
        differ.push_back(WidgetPath(w) + " at " + RectText(it->second) + ", laid out whole at " +
                         RectText(w.canvasRect()));
    for (const auto& c : w.children()) CompareRects(*c, before, differ);
}
}  // namespace

std::vector<std::string> Canvas::LayoutWholeAndCompare() {
    std::unordered_map<const Widget*, Rect> before;
    CollectRects(*this, before);
    const bool tracked = layoutOnlyChanges;
    layoutOnlyChanges = false;
    Layout(screen_);
    layoutOnlyChanges = tracked;
    std::vector<std::string> differ;
    CompareRects(*this, before, differ);
    return differ;
}

}  // namespace engine
