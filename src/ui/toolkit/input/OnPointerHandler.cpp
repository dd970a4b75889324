/*
 * Ties callbacks to the lifetime of their owner: WidgetListeners remembers each registration and
 * removes it when destroyed, and the enter/exit relay is built on it. The hover watcher uses no
 * widget events; it compares the pointer with its rectangles after each layout pass and acts only
 * when the answer changes.
 */
#include "ui/toolkit/input/OnPointerHandler.h"

#include "engine/core/Input.h"

void WidgetListeners::Listen(const std::shared_ptr<engine::Widget>& widget, engine::PointerEventType type,
                             std::function<void()> fn) {
    if (!widget) return;
    const int id = widget->On(type).AddListener([fn = std::move(fn)](const engine::PointerEventData&) { fn(); });
    entries_.push_back({widget, type, id});
}

void WidgetListeners::Listen(const std::shared_ptr<engine::Widget>& widget, engine::PointerEventType type,
                             std::function<void(const engine::PointerEventData&)> fn) {
    if (!widget) return;
    entries_.push_back({widget, type, widget->On(type).AddListener(std::move(fn))});
}

void WidgetListeners::Clear() {
    // An entry whose widget has already gone is skipped, as its listeners went with it.
    for (const Entry& e : entries_)
        if (std::shared_ptr<engine::Widget> w = e.widget.lock()) w->On(e.type).RemoveListener(e.id);
    entries_.clear();
}

void OnPointerHandler::Attach(const std::shared_ptr<engine::Widget>& widget) {
    // The callbacks hold this handler's address; listeners_ removes them when the handler is
    // destroyed.
    listeners_.Listen(widget, engine::PointerEventType::Enter, [this] { OnPointerEnter(); });
    listeners_.Listen(widget, engine::PointerEventType::Exit, [this] { OnPointerExit(); });
}

void OnPointerHandler::OnPointerEnter() const {
    if (onPointerEnter) onPointerEnter();
}

void OnPointerHandler::OnPointerExit() const {
    if (onPointerExit) onPointerExit();
}

void SetActiveOnHoverCondishion::Start() {
    hook_ = AfterLayoutHook([this] {
        // The mouse is in window pixels from the top; rectangles from the bottom.
        const engine::Vector2 m = engine::Input::MousePosition();
        // On a screen 1080 high a mouse y of 100 becomes 980.
        Watch({m.x, static_cast<float>(engine::UiSystem::Main().screenSize().y) - m.y});
    });
}

void SetActiveOnHoverCondishion::MyInit(std::function<void()> enterAction, std::function<void()> exitAction) {
    actionEnter = std::move(enterAction);
    actionExit = std::move(exitAction);
    activeEnterExit = true;
}

bool SetActiveOnHoverCondishion::Inside(engine::Vector2 pointer) const {
    // Being over either rectangle counts as inside. A widget that has gone is skipped, so losing
    // both reads as the pointer leaving.
    for (const auto* watched : {&rectTransform, &rectTransformHelper})
        if (std::shared_ptr<engine::Widget> w = watched->lock())
            if (w->ContainsScreenPoint(pointer)) return true;
    return false;
}

void SetActiveOnHoverCondishion::OnEnterAction() {
    if (activeEnterExit && actionEnter) actionEnter();
}

void SetActiveOnHoverCondishion::OnExitAction() {
    if (!activeEnterExit) return;
    // Disarmed before the action runs, so that an action which arms the watcher again is not
    // undone. Unless the flag keeps it armed, one arming gives one exit.
    if (!activeEnterExitNotSettingOnFalse) activeEnterExit = false;
    if (actionExit) actionExit();
}

void SetActiveOnHoverCondishion::Watch(engine::Vector2 pointer) {
    const bool inside = Inside(pointer);
    if (inside == enter) return;
    // Recorded even while disarmed: arming with the pointer already inside does not run the enter
    // action, but leaving afterwards runs the exit action.
    enter = inside;
    inside ? OnEnterAction() : OnExitAction();
}
