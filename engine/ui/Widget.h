#pragma once
// The retained widget tree. Every widget has a rectangle given by anchors,
// pivot, anchored position and size delta relative to its parent (y up, as
// screen points are), an active flag, colour, sibling order and interactable
// state. All state lives here; drawing only reads it, so screen logic runs
// and is tested headless.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Canvas;
class LayoutGroup;
class Animator;
class UiDrawContext;

enum class PointerEventType { Enter, Exit, Down, Up, Click, BeginDrag, Drag, EndDrag, Scroll, Count };

struct PointerEventData {
    int pointerId = -1;       // −1 the mouse, 0 and up the touches
    Vector2 position;         // screen pixels, origin lower left
    Vector2 delta;            // movement since the last event
    Vector2 pressPosition;    // where the pointer went down
    Vector2 scrollDelta;      // wheel notches
    bool dragging = false;
};

// Sizes a layout group asks of a child; negative means unset.
struct LayoutElement {
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    bool ignoreLayout = false;
    bool operator==(const LayoutElement&) const = default;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// What a widget deliberately lies over: the layout check lets such a subtree
// overlap the interface under it.
enum class OverlayKind { None, Tooltip, ModalDialog, TutorialHighlight };

class Widget : public std::enable_shared_from_this<Widget> {
public:
    explicit Widget(std::string widgetName = {});
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    std::string name;

    // Hierarchy. Children are owned; the parent pointer is not.
    Widget* parent() const { return parent_; }
    const std::vector<std::shared_ptr<Widget>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Widget* GetChild(int index) const;
    template <class T = Widget, class... A>
    std::shared_ptr<T> AddChild(A&&... args) {
        auto w = std::make_shared<T>(std::forward<A>(args)...);
        Attach(w);
        return w;
    }
    void Attach(const std::shared_ptr<Widget>& child, int index = -1);
    // Moves this widget under another parent (null: detached), last sibling.
    void SetParent(Widget* newParent);
    // Detaches from the parent; the returned pointer keeps the widget alive.
    std::shared_ptr<Widget> Detach();
    // Detaches and marks destroyed; event routing forgets it.
    void Destroy();
    bool destroyed() const { return destroyed_; }
    void DestroyChildren();

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Puts the given children first, in the given order, in one pass; the
    // other children follow in their present order. Widgets that are not
    // children, and repeats, are ignored.
    void MoveChildrenToFront(const std::vector<Widget*>& order);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    // A descendant by a slash-separated path of names ("list/row/label").
    Widget* Find(std::string_view path) const;
    // A descendant (or this) of a type, depth first.
    template <class T>
    T* FindOfType(bool includeInactive = true) {
        if (auto* t = dynamic_cast<T*>(this)) return t;
        for (auto& c : children_)
            if (includeInactive || c->activeSelf())
                if (T* t = c->template FindOfType<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* FindInParents() {
        for (Widget* w = this; w; w = w->parent_)
            if (auto* t = dynamic_cast<T*>(w)) return t;
        return nullptr;
    }
    Canvas* canvas();

    // Active flags.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Color color = Color::White();
    // Group values that apply to the whole subtree.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // This widget itself can be hit by the pointer.
    bool raycastTarget = false;
    // Clips hits and drawing of the children to this rectangle.
    bool mask = false;
    // Reaches past its parent on purpose (a picture covering it whole): a
    // clipping parent's cut is its look, not a fault of the layout check.
    bool coversParent = false;
    // Set on the root of a tooltip, a modal dialog or a tutorial's highlight.
    OverlayKind overlay = OverlayKind::None;

    bool IsInteractableInHierarchy() const;
    float AlphaInHierarchy() const;

    // Rectangle. Read here, written only through the setters, which mark
    // the widget for the next layout pass when a value changes: a tracked
    // pass would miss a write that bypassed them.
    const Vector2& anchorMin = anchorMin_;
    const Vector2& anchorMax = anchorMax_;
    const Vector2& pivot = pivot_;
    const Vector2& anchoredPosition = anchoredPosition_;
    const Vector2& sizeDelta = sizeDelta_;
    void SetAnchors(Vector2 min, Vector2 max) {
        SetAnchorMin(min);
        SetAnchorMax(max);
    }
    void SetAnchorMin(Vector2 v) { Assign(anchorMin_, v); }
    void SetAnchorMax(Vector2 v) { Assign(anchorMax_, v); }
    void SetPivot(Vector2 v) { Assign(pivot_, v); }
    void SetAnchoredPosition(Vector2 v) { Assign(anchoredPosition_, v); }
    void SetSizeDelta(Vector2 v) { Assign(sizeDelta_, v); }
    // Fills the parent, inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void SetSize(Vector2 size) { SetSizeDelta(size); }
    // Rectangle in canvas units (origin at the canvas's lower left), as of the
    // last layout pass.
    const Rect& canvasRect() const { return rect_; }
    // Rectangle relative to the pivot, as rect of a rect transform.
    Rect rect() const;
    Rect screenRect() const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // The screen point relative to this widget's pivot, in canvas units.
    Vector2 ScreenToLocalPoint(Vector2 screen) const;
    float canvasScale() const;

    // Layout, read-only as the rectangle is.
    const LayoutElement& layoutElement = layoutElement_;
    const FitMode& horizontalFit = horizontalFit_;
    const FitMode& verticalFit = verticalFit_;
    void SetLayoutElement(const LayoutElement& e) { Assign(layoutElement_, e); }
    void SetMinWidth(float v) { Assign(layoutElement_.minWidth, v); }
    void SetMinHeight(float v) { Assign(layoutElement_.minHeight, v); }
    void SetPreferredWidth(float v) { Assign(layoutElement_.preferredWidth, v); }
    void SetPreferredHeight(float v) { Assign(layoutElement_.preferredHeight, v); }
    void SetFlexibleWidth(float v) { Assign(layoutElement_.flexibleWidth, v); }
    void SetFlexibleHeight(float v) { Assign(layoutElement_.flexibleHeight, v); }
    void SetIgnoreLayout(bool v) { Assign(layoutElement_.ignoreLayout, v); }
    void SetHorizontalFit(FitMode mode) { Assign(horizontalFit_, mode); }
    void SetVerticalFit(FitMode mode) { Assign(verticalFit_, mode); }
    template <class L>
    L& SetLayoutGroup() {
        auto g = std::make_unique<L>();
        L& ref = *g;
        AdoptLayoutGroup(std::move(g));
        return ref;
    }
    LayoutGroup* layoutGroup() const { return layoutGroup_.get(); }
    // Size this widget would like from its content alone (text, a sprite).
    virtual Vector2 ContentPreferredSize() const { return {-1, -1}; }

    // Animator stand-in, ticked with the tree: a widget with one ticks.
    const std::shared_ptr<Animator>& animator() const { return animator_; }
    void SetAnimator(std::shared_ptr<Animator> animator);

    // Pointer handlers a screen attaches (like an event trigger).
    UiEvent<const PointerEventData&>& On(PointerEventType type) { return triggers_[static_cast<int>(type)]; }
    virtual bool HandlesEvent(PointerEventType type) const;
    virtual void OnPointerEvent(PointerEventType type, const PointerEventData& data);
    // The point is over something this widget draws.
    virtual bool HitTest(Vector2 screen) const;

    // Per-frame work (caret blink, animators); the tree calls it while active,
    // on the widgets that tick: a class whose Tick acts says so with SetTicks.
    virtual void Tick(float deltaTime);
    bool ticks() const { return ticks_; }
    // Widgets that tick in this subtree, this one included: the tick walk
    // enters only the subtrees that have some.
    int tickingInSubtree() const { return tickingInSubtree_; }
    // Drawing of the widget itself; children are drawn after (on top).
    virtual void Draw(UiDrawContext& context) const;
    // Drawing over the children (a caret over its text).
    virtual void DrawAfterChildren(UiDrawContext&) const {}
    // Where the widget's own drawing (both calls) may reach, in canvas units;
    // false when it may reach anywhere. A class that draws past its rectangle
    // says how far, and marks (MarkDrawBoundsStale) what moves that reach.
    virtual bool DrawExtent(Rect& extent) const {
        extent = rect_;
        return true;
    }
    // The union of the drawn extents of this widget and its shown subtree, or
    // false when some of it may draw anywhere: the draw walk passes over a
    // subtree that lies wholly outside a clipping parent's cut. Kept until
    // something in the subtree moves, changes its look or comes and goes.
    bool SubtreeDrawBounds(Rect& bounds) const;
    void MarkDrawBoundsStale();
    // Called by the layout pass before the widget's rectangle is computed, and
    // once the subtree has its rectangles.
    virtual void BeforeLayout() {}
    virtual void AfterLayout() {}
    // Keyboard focus.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    // Internal to the layout pass.
    void SetCanvasRect(const Rect& r) {
        if (r == rect_) return;
        rect_ = r;
        MarkDrawBoundsStale();
    }
    // Where a group or a fit places the widget: the pass's own result, no
    // change to lay out again, so it leaves no mark.
    void PlaceByLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta) {
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
        anchoredPosition_ = anchoredPosition;
        sizeDelta_ = sizeDelta;
    }

    // Layout marks. A widget is marked when something that places it
    // changes: a field through its setter, its activation, its group's
    // children coming, going or moving, or (MarkLayoutDirty) a change a
    // widget makes to what it sizes itself by (its text, its group's
    // settings). A group that places its children by their sizes is marked
    // with a marked child. A canvas that lays out only changes enters only
    // the subtrees holding a mark and lays out a widget only when it is
    // marked or its parent's rectangle moved; its children follow as they
    // need. A new widget is marked.
    void MarkLayoutDirty();
    bool layoutDirty() const { return layoutDirty_; }
    // Some widget under this one is marked.
    bool layoutDirtyBelow() const { return layoutDirtyBelow_; }
    // The pass's own: whether the widget is to be laid out again in that
    // parent rectangle, and the marks taken off as it is.
    bool NeedsLayoutIn(const Rect& parentRect) const { return layoutDirty_ || !(parentRect == layoutParent_); }
    void TakeLayoutMarks(const Rect& parentRect) {
        layoutDirty_ = layoutDirtyBelow_ = false;
        layoutParent_ = parentRect;
    }
    void TakeLayoutMarkBelow() { layoutDirtyBelow_ = false; }

protected:
    virtual void OnActiveChanged() {}
    void SetTicks(bool ticks);
    // A widget whose layout hooks read its subtree's rectangles is marked
    // with any mark below it.
    void SetLaysOutWithSubtree(bool follows) { laysOutWithSubtree_ = follows; }

private:
    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    LayoutElement layoutElement_;
    FitMode horizontalFit_ = FitMode::Unconstrained, verticalFit_ = FitMode::Unconstrained;
    // Takes the group and tells it its owner, whose mark its setters set.
    void AdoptLayoutGroup(std::unique_ptr<LayoutGroup> group);
    Widget* parent_ = nullptr;
    std::vector<std::shared_ptr<Widget>> children_;
    bool active_ = true;
    bool destroyed_ = false;
    Rect rect_;
    std::unique_ptr<LayoutGroup> layoutGroup_;
    std::shared_ptr<Animator> animator_;
    bool ownTicks_ = false;
    bool ticks_ = false;
    int tickingInSubtree_ = 0;
    void UpdateTicks();
    void AddTicking(int delta);
    bool layoutDirty_ = true;
    bool layoutDirtyBelow_ = false;
    bool laysOutWithSubtree_ = false;
    Rect layoutParent_;
    // The subtree's drawn bounds as of the last time they were asked for;
    // stale on a widget means stale on its shown ancestors.
    mutable Rect drawBounds_;
    mutable bool drawBoundsStale_ = true;
    mutable bool drawBoundsKnown_ = false;
    // A change to the children a group places re-places them.
    void ChildrenMoved() {
        if (layoutGroup_) MarkLayoutDirty();
    }
    template <class T>
    void Assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        MarkLayoutDirty();
    }
    std::array<UiEvent<const PointerEventData&>, static_cast<int>(PointerEventType::Count)> triggers_;
};

}  // namespace engine
