/*
 * Keeps a tree of widgets in which parents own children through shared pointers and children point
 * back with a raw one. Edits to the tree go through Attach, Detach and the reordering methods,
 * which keep three things in step: the tick counts, the layout marks and the cached drawing
 * bounds. Changes are pushed up the parent chain as they happen, so later walks down can skip
 * subtrees where nothing is marked or ticking. Flags and alpha are not cached but worked out by
 * climbing to the root on each call.
 */
#include "engine/ui/Widget.h"

#include <unordered_map>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/ui/ChildrenSnapshot.h"
#include "engine/ui/ChildrenWatch.h"

#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {
// Never freed: widgets may outlive static destruction.
std::unordered_map<const Widget*, std::shared_ptr<std::function<void()>>>& ChildWatchers() {
    static auto* watchers = new std::unordered_map<const Widget*, std::shared_ptr<std::function<void()>>>();
    return *watchers;
}

// Called last in Attach and Detach, when the list and the parent pointer already have their new
// values, so a handler sees the finished change. Reordering siblings does not come through here.
void ChildrenChanged(const Widget* widget) {
    auto& watchers = ChildWatchers();
    if (watchers.empty()) return;
    auto it = watchers.find(widget);
    if (it == watchers.end()) return;
    // Held by itself: the handler may replace or clear its own entry.
    const std::shared_ptr<std::function<void()>> handler = it->second;
    (*handler)();
}
}  // namespace

// A widget has at most one handler: a second call replaces the first, and an empty function
// removes it.
void WatchChildren(Widget& widget, std::function<void()> handler) {
    if (handler)
        ChildWatchers()[&widget] = std::make_shared<std::function<void()>>(std::move(handler));
    else
        ChildWatchers().erase(&widget);
}

Widget::Widget(std::string widgetName) : name(std::move(widgetName)) {}

Widget::~Widget() {
    // Children may be held elsewhere and live on, so their back pointers must not be left
    // dangling.
    for (auto& c : children_) c->parent_ = nullptr;
    // The map is keyed by address, so an entry left behind would pass to a later widget allocated
    // at the same place.
    if (auto& watchers = ChildWatchers(); !watchers.empty()) watchers.erase(this);
}

Widget* Widget::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

void Widget::Attach(const std::shared_ptr<Widget>& child, int index) {
    if (!child || child.get() == this) return;
    for (Widget* a = this; a; a = a->parent_)
        if (a == child.get()) return;  // would make a cycle
    auto keep = child;
    if (child->parent_) child->Detach();
    child->parent_ = this;
    AddTicking(child->tickingInSubtree_);
    // Its rectangles were laid out in another parent, if any.
    child->MarkLayoutDirty();
    ChildrenSnapshot::BeforeChange(children_);
    // The index counts in the list without the child, which has been detached by now. Moving A to
    // 2 in A, B, C finds two children left, so A is appended: B, C, A.
    if (index < 0 || index >= childCount())
        children_.push_back(keep);
    else
        children_.insert(children_.begin() + index, keep);
    ChildrenChanged(this);
}

void Widget::SetParent(Widget* newParent) {
    auto self = shared_from_this();
    if (newParent)
        newParent->Attach(self);
    else
        Detach();
}

std::shared_ptr<Widget> Widget::Detach() {
    std::shared_ptr<Widget> self;
    // Without a parent there is nothing to undo. The result is null if no shared pointer owns the
    // widget.
    if (!parent_) return weak_from_this().lock();
    Widget* formerParent = parent_;
    ChildrenSnapshot::BeforeChange(formerParent->children_);
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& c) { return c.get() == this; });
    if (it != sib.end()) {
        self = *it;
        sib.erase(it);
    }
    parent_ = nullptr;
    // The count goes down by the whole subtree's tickers, from the former parent up to its root,
    // and the widget keeps its own count for the next Attach.
    formerParent->AddTicking(-tickingInSubtree_);
    formerParent->MarkDrawBoundsStale();
    formerParent->ChildrenMoved();
    ChildrenChanged(formerParent);
    return self;
}

void Widget::Destroy() {
    std::vector<Widget*> stack{this};
    while (!stack.empty()) {
        Widget* w = stack.back();
        stack.pop_back();
        // The whole subtree is marked before the detach, while the parent's reference still keeps
        // it alive.
        w->destroyed_ = true;
        for (auto& c : w->children_) stack.push_back(c.get());
    }
    // The returned pointer is dropped at once, so if the parent held the last reference this
    // widget is gone after this line and no member may be touched.
    Detach();
}

void Widget::DestroyChildren() {
    // Each Destroy erases from children_, which would invalidate a loop running over it directly.
    auto copy = children_;
    for (auto& c : copy) c->Destroy();
}

int Widget::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Widget::SetSiblingIndex(int index) {
    if (!parent_) return;
    ChildrenSnapshot::BeforeChange(parent_->children_);
    auto& sib = parent_->children_;
    const int from = GetSiblingIndex();
    // Holds the widget while it is out of the list.
    auto self = sib[static_cast<std::size_t>(from)];
    sib.erase(sib.begin() + from);
    // Clamped after the erase, so the largest index means last: with three siblings, 1 << 30
    // becomes 2, the end of the remaining two.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, self);
    parent_->ChildrenMoved();
}

// With children A, B, C, D and the order C, X, A, C the result is C, A, B, D: X is no child and
// the second C is already taken. The map from pointer to position avoids a search of the list for
// each entry.
void Widget::MoveChildrenToFront(const std::vector<Widget*>& order) {
    std::unordered_map<const Widget*, std::size_t> index;
    index.reserve(children_.size());
    for (std::size_t i = 0; i < children_.size(); ++i) index.emplace(children_[i].get(), i);
    std::vector<bool> taken(children_.size(), false);
    std::vector<std::shared_ptr<Widget>> result;
    result.reserve(children_.size());
    for (Widget* w : order) {
        auto it = index.find(w);
        if (it == index.end() || taken[it->second]) continue;
        taken[it->second] = true;
        result.push_back(children_[it->second]);
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (!taken[i]) result.push_back(children_[i]);
    ChildrenSnapshot::BeforeChange(children_);
    children_.swap(result);
    ChildrenMoved();
}

// An empty path gives this widget. At each level the first child of that name is taken with no
// backtracking, so a later sibling of the same name is not tried when the rest of the path fails.
Widget* Widget::Find(std::string_view path) const {
    const Widget* cur = this;
    while (!path.empty() && cur) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Widget* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Widget*>(cur);
}

Canvas* Widget::canvas() { return FindInParents<Canvas>(); }

bool Widget::activeInHierarchy() const {
    for (const Widget* w = this; w; w = w->parent_)
        if (!w->active_) return false;
    return true;
}

void Widget::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // A subtree coming back was not laid out while it was inactive.
    MarkLayoutDirty();
    // Runs on this widget alone; descendants are not told, though their activeInHierarchy may have
    // changed.
    OnActiveChanged();
}

bool Widget::IsInteractableInHierarchy() const {
    for (const Widget* w = this; w; w = w->parent_)
        if (!w->interactable) return false;
    return true;
}

float Widget::AlphaInHierarchy() const {
    float a = 1;
    for (const Widget* w = this; w; w = w->parent_) a *= w->alpha;
    return a;
}

void Widget::Stretch(float left, float bottom, float right, float top) {
    SetAnchors({0, 0}, {1, 1});
    // With left 10, right 30 and a pivot of 0.5, the width delta is -40 and the x position 5 - 15
    // = -10.
    SetSizeDelta({-(left + right), -(bottom + top)});
    // With the anchors at the parent's corners the pivot point moves by the
    // insets weighted by the pivot; this keeps the insets exact for any pivot.
    SetAnchoredPosition({left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y});
}

void Widget::AdoptLayoutGroup(std::unique_ptr<LayoutGroup> group) {
    group->owner_ = this;
    layoutGroup_ = std::move(group);
    MarkLayoutDirty();
}

void Widget::MarkLayoutDirty() {
    // What places or sizes a widget (its text, its activation, its coming
    // into a parent) is what its drawing covers.
    MarkDrawBoundsStale();
    Widget* w = this;
    w->layoutDirty_ = true;
    // The parents whose groups size their children by theirs.
    while (w->parent_ && w->parent_->layoutGroup_) {
        w = w->parent_;
        w->layoutDirty_ = true;
    }
    // The marks above stand on a whole path up to the root, so the first one
    // already there ends the walk.
    for (Widget* a = w->parent_; a && !a->layoutDirtyBelow_; a = a->parent_) {
        a->layoutDirtyBelow_ = true;
        if (a->laysOutWithSubtree_) a->layoutDirty_ = true;
    }
}

void Widget::MarkDrawBoundsStale() {
    drawBoundsStale_ = true;
    // A stale widget is stale up to its root, but for one under an inactive
    // widget (its bounds count for no one until SetActive marks it again).
    for (Widget* a = parent_; a && !a->drawBoundsStale_; a = a->parent_) a->drawBoundsStale_ = true;
}

namespace {
// Corners in order whatever the sign of the size: a rectangle drawn with a
// negative size still covers its pixels.
Rect Ordered(const Rect& r) {
    // A rectangle at x 10 with width -4 becomes x 6 with width 4. Union relies on this order of
    // corners.
    return {std::min(r.x, r.xMax()), std::min(r.y, r.yMax()), std::fabs(r.width), std::fabs(r.height)};
}

Rect Union(const Rect& a, const Rect& b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
}
}  // namespace

bool Widget::SubtreeDrawBounds(Rect& bounds) const {
    if (drawBoundsStale_) {
        Rect own;
        bool known = DrawExtent(own);
        Rect all = Ordered(own);
        // Stops at the first part with unknown reach, since the whole is then unknown. The bounds
        // mean something only when the result is true.
        for (std::size_t i = 0; known && i < children_.size(); ++i) {
            const Widget& c = *children_[i];
            // An inactive child is left stale, which is why marks from below it may stop there.
            if (!c.active_) continue;
            Rect below;
            known = c.SubtreeDrawBounds(below);
            all = Union(all, below);
        }
        drawBounds_ = all;
        drawBoundsKnown_ = known;
        drawBoundsStale_ = false;
    }
    bounds = drawBounds_;
    return drawBoundsKnown_;
}

Rect Widget::rect() const { return {-pivot.x * rect_.width, -pivot.y * rect_.height, rect_.width, rect_.height}; }

float Widget::canvasScale() const {
    for (const Widget* w = this; w; w = w->parent_)
        if (auto* c = dynamic_cast<const Canvas*>(w)) return c->scaleFactor();
    return 1.0f;
}

Rect Widget::screenRect() const {
    const float s = canvasScale();
    return {rect_.x * s, rect_.y * s, rect_.width * s, rect_.height * s};
}

bool Widget::ContainsScreenPoint(Vector2 p) const {
    Rect r = screenRect();
    // All four edges count as inside, so two widgets that touch both contain a point on the shared
    // edge.
    return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

Vector2 Widget::ScreenToLocalPoint(Vector2 screen) const {
    const float s = canvasScale();
    const Vector2 c{screen.x / s, screen.y / s};
    // At scale 2, screen x 300 is 150 in canvas units; a rectangle at 100, 80 wide with pivot 0.5,
    // has its pivot at 140, giving 10.
    return {c.x - (rect_.x + pivot.x * rect_.width), c.y - (rect_.y + pivot.y * rect_.height)};
}

bool Widget::HandlesEvent(PointerEventType type) const { return triggers_[static_cast<int>(type)].listenerCount() > 0; }

void Widget::OnPointerEvent(PointerEventType type, const PointerEventData& data) {
    triggers_[static_cast<int>(type)].Invoke(data);
}

bool Widget::HitTest(Vector2 screen) const { return raycastTarget && ContainsScreenPoint(screen); }

void Widget::Tick(float deltaTime) {
    if (animator_) animator_->Update(deltaTime, *this);
}

void Widget::SetAnimator(std::shared_ptr<Animator> animator) {
    animator_ = std::move(animator);
    UpdateTicks();
}

void Widget::SetTicks(bool ticks) {
    ownTicks_ = ticks;
    UpdateTicks();
}

void Widget::UpdateTicks() {
    const bool ticks = ownTicks_ || animator_ != nullptr;
    // A widget counts once however many reasons it has to tick, so giving an animator to one that
    // already ticks must not add again.
    if (ticks == ticks_) return;
    ticks_ = ticks;
    AddTicking(ticks ? 1 : -1);
}

void Widget::AddTicking(int delta) {
    if (delta == 0) return;
    for (Widget* w = this; w; w = w->parent_) w->tickingInSubtree_ += delta;
}

void Widget::Draw(UiDrawContext&) const {}

}  // namespace engine
