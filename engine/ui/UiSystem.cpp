/*
 * Keeps the list of canvases and runs them each frame: Update lays them out, tells the listeners,
 * then ticks the widgets. Pointer calls hit-test the trees from the topmost canvas down, and the
 * hit widget's ancestors are searched for one that handles the event. What a press found is kept
 * in that pointer's state as weak references, so moves and the release go to the same widgets, or
 * to none if they are gone. Pressing also moves the keyboard focus, and keys and text go only to a
 * selected input field.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/ui/ChildrenSnapshot.h"

namespace engine {

UiSystem& UiSystem::Main() {
    static UiSystem main;
    return main;
}

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() {
    // Canvases are shared and may outlive the system; clearing the back pointer makes Of return
    // null for their widgets instead of a dead system.
    for (auto& c : canvases_) c->system = nullptr;
}

UiSystem* UiSystem::Of(Widget& w) {
    Widget* root = &w;
    while (root->parent()) root = root->parent();
    // Null when the topmost ancestor is not a canvas, as in a detached subtree, or when the canvas
    // was never added or has been removed.
    auto* c = dynamic_cast<Canvas*>(root);
    return c ? c->system : nullptr;
}

std::shared_ptr<Canvas> UiSystem::CreateCanvas(std::string name, int sortingOrder) {
    auto c = std::make_shared<Canvas>(std::move(name));
    c->sortingOrder = sortingOrder;
    // Every writer of what places a widget goes through a marking setter, so
    // a pass lays out only what changed; a scripted run checks that against a
    // whole layout (layoutMarkCheckEvery).
    c->layoutOnlyChanges = true;
    AddCanvas(c);
    return c;
}

void UiSystem::AddCanvas(const std::shared_ptr<Canvas>& canvas) {
    // Null and repeated canvases are ignored, so each is laid out, ticked and drawn once per pass.
    if (!canvas || std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end()) return;
    canvas->system = this;
    canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(const Canvas* canvas) {
    std::erase_if(canvases_, [&](const auto& c) {
        if (c.get() != canvas) return false;
        c->system = nullptr;
        return true;
    });
}

std::vector<std::shared_ptr<Canvas>> UiSystem::canvases() const {
    auto sorted = canvases_;
    // Stable, so canvases of equal order stay in the order they were added, the later one on top.
    // The result is a copy holding shared pointers: loops over it survive a canvas being added or
    // removed meanwhile.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->sortingOrder < b->sortingOrder; });
    return sorted;
}

namespace {
// Empty parts are dropped: "/PopUp//OkBtn/" gives PopUp and OkBtn. The parts are views into the
// path and must not outlive its text.
std::vector<std::string_view> PathParts(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const auto slash = path.find('/');
        if (slash != 0) parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// Compares from the last part upwards through the parents. Ancestors above the first part are not
// looked at, so "PopUp/OkBtn" matches at any depth, but no level between the two may be left out.
bool EndsWithPath(const Widget& w, const std::vector<std::string_view>& parts) {
    const Widget* cur = &w;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!cur || cur->name != *it) return false;
        cur = cur->parent();
    }
    return true;
}

Widget* FindShownIn(Widget& w, const std::vector<std::string_view>& parts) {
    // An inactive widget hides its whole subtree from the search.
    if (!w.activeSelf()) return nullptr;
    if (EndsWithPath(w, parts)) return &w;
    for (auto& c : w.children())
        if (Widget* found = FindShownIn(*c, parts)) return found;
    return nullptr;
}
}  // namespace

Widget* UiSystem::FindShown(std::string_view path) const {
    const std::vector<std::string_view> parts = PathParts(path);
    if (parts.empty()) return nullptr;
    auto sorted = canvases();
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        if (Widget* found = FindShownIn(**it, parts)) return found;
    return nullptr;
}

void UiSystem::Layout() {
    for (auto& c : canvases_)
        if (c->activeSelf()) c->Layout(screen_);
    // With a setting of 3 the counter reaches 3 on every third pass, which runs the check and
    // starts again from zero. At zero or below the counter does not move.
    if (layoutMarkCheckEvery <= 0 || ++passesSinceMarkCheck_ < layoutMarkCheckEvery) return;
    passesSinceMarkCheck_ = 0;
    for (auto& c : canvases_) {
        // Only canvases that lay out just their changes can miss one, so the others are skipped.
        if (!c->activeSelf() || !c->layoutOnlyChanges) continue;
        const std::vector<std::string> differ = c->LayoutWholeAndCompare();
        // The first few name the widget whose change went unmarked; the rest
        // are mostly its subtree.
        constexpr std::size_t kNamed = 4;
        for (std::size_t i = 0; i < differ.size() && i < kNamed; ++i)
            Log::Error("Layout marks: a change went unmarked: " + differ[i]);
    }
}

namespace {
// Enters only the subtrees that hold a widget that ticks, in the tree's
// order: a duty's interface has thousands of widgets and a few dozen that act.
void TickTree(Widget& w, float dt) {
    if (!w.activeSelf() || w.tickingInSubtree() == 0) return;
    if (w.ticks()) w.Tick(dt);
    // Taken after the widget's own Tick, so the walk sees the children as that Tick left them.
    const ChildrenSnapshot kids(w);
    for (std::size_t i = 0; i < kids.size(); ++i) TickTree(kids[i], dt);
}

// Children are tried last to first because they are drawn first to last, over their parent: the
// first hit is the topmost. A widget that does not block raycasts takes its whole subtree out of
// the test, and a mask does the same for points outside it.
Widget* HitTree(Widget& w, Vector2 p) {
    if (!w.activeSelf() || !w.blocksRaycasts) return nullptr;
    if (w.mask && !w.ContainsScreenPoint(p)) return nullptr;
    const auto& kids = w.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Widget* h = HitTree(**it, p)) return h;
    return w.HitTest(p) ? &w : nullptr;
}

// The same walk and exclusions as HitTree, but it goes on after a hit, so the list runs from
// topmost to lowest.
void HitAll(Widget& w, Vector2 p, std::vector<Widget*>& out) {
    if (!w.activeSelf() || !w.blocksRaycasts) return;
    if (w.mask && !w.ContainsScreenPoint(p)) return;
    const auto& kids = w.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) HitAll(**it, p, out);
    if (w.HitTest(p)) out.push_back(&w);
}

// A destroyed widget can still be held by a shared pointer, so a non-null pointer alone is not
// enough.
bool Alive(const std::shared_ptr<Widget>& w) { return w && !w->destroyed(); }
}  // namespace

void UiSystem::Update(float dt) {
    // Layout comes first so that listeners and ticks work with this frame's rectangles.
    Layout();
    onLaidOut.Invoke();
    for (auto& c : canvases()) TickTree(*c, dt);
}

Widget* UiSystem::Raycast(Vector2 p) const {
    auto sorted = canvases();
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        if (Widget* h = HitTree(**it, p)) return h;
    return nullptr;
}

std::vector<Widget*> UiSystem::RaycastAll(Vector2 p) const {
    std::vector<Widget*> out;
    auto sorted = canvases();
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) HitAll(**it, p, out);
    return out;
}

// The nearest widget from the hit one upwards that handles the event, so a press on a button's
// label reaches the button. A widget not owned by a shared pointer is passed over.
std::shared_ptr<Widget> UiSystem::HandlerFor(Widget* hit, PointerEventType type) {
    for (Widget* w = hit; w; w = w->parent())
        if (w->HandlesEvent(type)) if (auto s = w->weak_from_this().lock()) return s;
    return nullptr;
}

void UiSystem::Send(const std::shared_ptr<Widget>& w, PointerEventType type, const PointerEventData& data) {
    // The shared pointer keeps the widget alive while its handlers run, even
    // if they destroy it.
    if (Alive(w)) w->OnPointerEvent(type, data);
}

PointerEventData UiSystem::MakeData(int pointerId, const PointerState& st, Vector2 delta) const {
    PointerEventData d;
    d.pointerId = pointerId;
    d.position = st.position;
    d.pressPosition = st.pressPosition;
    d.delta = delta;
    d.dragging = st.dragging;
    return d;
}

void UiSystem::UpdateHover(PointerState& st, int pointerId, Widget* hit) {
    // Both lists run from the hit widget out to the root. Moving from one button to its neighbour
    // in a panel sends Exit to the first and Enter to the second; the panel is in both lists and
    // gets neither.
    std::vector<std::shared_ptr<Widget>> now;
    for (Widget* w = hit; w; w = w->parent()) if (auto s = w->weak_from_this().lock()) now.push_back(s);
    std::vector<std::shared_ptr<Widget>> before;
    for (auto& w : st.hovered)
        if (auto s = w.lock()) before.push_back(s);
    const PointerEventData data = MakeData(pointerId, st);
    auto contains = [](const auto& list, const std::shared_ptr<Widget>& w) {
        return std::find(list.begin(), list.end(), w) != list.end();
    };
    // Exits from the innermost outwards, then enters from the outermost inwards.
    for (auto& w : before)
        if (!contains(now, w) && w->HandlesEvent(PointerEventType::Exit)) Send(w, PointerEventType::Exit, data);
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (!contains(before, *it) && (*it)->HandlesEvent(PointerEventType::Enter))
            Send(*it, PointerEventType::Enter, data);
    st.hovered.clear();
    for (auto& w : now) st.hovered.push_back(w);
}

void UiSystem::PointerMove(int id, Vector2 pos) {
    PointerState& st = pointers_[id];
    // A pointer not seen before starts at the origin, so its first delta is its whole position.
    const Vector2 delta = pos - st.position;
    st.position = pos;
    UpdateHover(st, id, Raycast(pos));
    if (!st.down) return;
    auto drag = st.drag.lock();
    if (!Alive(drag)) return;
    // Measured from where the press began, not from the last move: with a threshold of 10, a total
    // shift of (6, 8) is just enough. That same move sends both BeginDrag and Drag.
    if (!st.dragging && (pos - st.pressPosition).Magnitude() >= dragThreshold) {
        st.dragging = true;
        Send(drag, PointerEventType::BeginDrag, MakeData(id, st, delta));
        // A drag taken by another widget than the pressed one ends the press.
        auto press = st.press.lock();
        // When a list is dragged by one of its buttons, the button gets Up here and is then
        // forgotten, so the release does not send it a second one.
        if (press != drag) {
            if (Alive(press)) Send(press, PointerEventType::Up, MakeData(id, st));
            st.press.reset();
        }
        st.eligibleForClick = false;
    }
    if (st.dragging) Send(drag, PointerEventType::Drag, MakeData(id, st, delta));
}

void UiSystem::PointerDown(int id, Vector2 pos) {
    PointerState& st = pointers_[id];
    st.position = pos;
    st.pressPosition = pos;
    st.down = true;
    st.dragging = false;
    st.eligibleForClick = true;
    Widget* hit = Raycast(pos);
    UpdateHover(st, id, hit);

    auto press = HandlerFor(hit, PointerEventType::Down);
    auto click = HandlerFor(hit, PointerEventType::Click);
    // A widget that handles only Click still counts as pressed, though Down goes only to one that
    // handles it.
    if (!press) press = click;
    st.press = press;
    st.clickTarget = click;
    st.drag = HandlerFor(hit, PointerEventType::Drag);

    // The pressed widget sees the press before the focus moves, so that a
    // field can tell a first click (select all) from a click while editing.
    if (press && press->HandlesEvent(PointerEventType::Down)) Send(press, PointerEventType::Down, MakeData(id, st));
    // Focus moves to what was pressed (or nowhere).
    Widget* focus = nullptr;
    for (Widget* w = hit; w; w = w->parent())
        if (auto* field = dynamic_cast<InputField*>(w)) {
            // The search ends at the nearest field even if it is not interactable; focus then goes
            // nowhere rather than to a field further up.
            if (field->IsInteractable()) focus = w;
            break;
        }
    if (focus != selected()) SetSelected(focus);
}

void UiSystem::PointerUp(int id, Vector2 pos) {
    PointerState& st = pointers_[id];
    st.position = pos;
    Widget* hit = Raycast(pos);
    auto press = st.press.lock();
    if (Alive(press) && press->HandlesEvent(PointerEventType::Up)) Send(press, PointerEventType::Up, MakeData(id, st));
    auto click = st.clickTarget.lock();
    // The release must resolve to the same click handler as the press. Pressing a button's icon
    // and releasing on its label counts; sliding off the button does not, nor does a press that
    // became a drag.
    if (st.eligibleForClick && Alive(click) && HandlerFor(hit, PointerEventType::Click) == click)
        Send(click, PointerEventType::Click, MakeData(id, st));
    if (st.dragging) {
        auto drag = st.drag.lock();
        if (Alive(drag)) Send(drag, PointerEventType::EndDrag, MakeData(id, st));
    }
    // Cleared only after Up, Click and EndDrag, whose data still reports whether the pointer was
    // dragging.
    st.down = st.dragging = st.eligibleForClick = false;
    st.press.reset();
    st.drag.reset();
    st.clickTarget.reset();
    // A lifted finger leaves everything it was over.
    UpdateHover(st, id, id >= 0 ? nullptr : Raycast(pos));
    // Touch ids are reused, so a new finger must start from fresh state. The mouse keeps its entry
    // and position.
    if (id >= 0) pointers_.erase(id);
}

void UiSystem::Scroll(Vector2 pos, Vector2 delta) {
    PointerState& st = pointers_[-1];
    st.position = pos;
    // The wheel belongs to the mouse pointer and goes to the nearest handler upwards, so turning
    // it over a row can scroll the list around it.
    auto target = HandlerFor(Raycast(pos), PointerEventType::Scroll);
    if (!target) return;
    PointerEventData d = MakeData(-1, st);
    d.scrollDelta = delta;
    Send(target, PointerEventType::Scroll, d);
}

bool UiSystem::IsPointerOverWidget(int id) const {
    auto it = pointers_.find(id);
    // Unknown pointers, lifted touches among them, are over nothing.
    if (it == pointers_.end()) return false;
    return Raycast(it->second.position) != nullptr;
}

Vector2 UiSystem::pointerPosition(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? Vector2{} : it->second.position;
}

Widget* UiSystem::selected() const {
    auto s = selected_.lock();
    return s && !s->destroyed() ? s.get() : nullptr;
}

void UiSystem::SetSelected(Widget* w) {
    auto old = selected_.lock();
    if (old.get() == w) return;
    // Cleared before OnDeselect, so during that call selected() is already null.
    selected_.reset();
    if (old && !old->destroyed()) old->OnDeselect();
    if (w) {
        selected_ = w->weak_from_this();
        w->OnSelect();
    }
}

bool UiSystem::KeyDown(Key key, KeyMods mods) {
    // The result is the field's own answer; without a selected field the key counts as unused.
    if (auto* field = dynamic_cast<InputField*>(selected())) return field->ProcessKey(key, mods);
    return false;
}

void UiSystem::TextInput(std::string_view utf8) {
    if (auto* field = dynamic_cast<InputField*>(selected())) field->ProcessText(utf8);
}

}  // namespace engine
