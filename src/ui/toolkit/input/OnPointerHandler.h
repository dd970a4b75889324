#pragma once
// Pointer relays: listeners on a widget's pointer events that end with their
// owner (a widget that goes first takes its listeners with it), the plain
// enter/exit relay to code, and the hover watcher that closes lists and
// toggled panels when the pointer moves away from them.
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/Widget.h"
#include "ui/toolkit/layout/AfterLayoutHook.h"

class WidgetListeners {
public:
    WidgetListeners() = default;
    ~WidgetListeners() { Clear(); }
    WidgetListeners(const WidgetListeners&) = delete;
    WidgetListeners& operator=(const WidgetListeners&) = delete;

    void Listen(const std::shared_ptr<engine::Widget>& widget, engine::PointerEventType type,
                std::function<void()> fn);
    void Listen(const std::shared_ptr<engine::Widget>& widget, engine::PointerEventType type,
                std::function<void(const engine::PointerEventData&)> fn);
    void Clear();

private:
    struct Entry {
        std::weak_ptr<engine::Widget> widget;
        engine::PointerEventType type;
        int id;
    };
    std::vector<Entry> entries_;
};

class OnPointerHandler {
public:
    std::function<void()> onPointerEnter, onPointerExit;
    // Relays the widget's pointer enter and exit.
    void Attach(const std::shared_ptr<engine::Widget>& widget);
    void OnPointerEnter() const;
    void OnPointerExit() const;

private:
    WidgetListeners listeners_;
};

class SetActiveOnHoverCondishion {
public:
    std::weak_ptr<engine::Widget> rectTransform, rectTransformHelper;
    std::vector<std::weak_ptr<engine::Widget>> elements;
    bool activeEnterExit = false;
    std::function<void()> actionEnter, actionExit;
    bool activeEnterExitNotSettingOnFalse = false;
    bool enter = false;

    // Starts watching the pointer after every layout pass.
    void Start();
    void MyInit(std::function<void()> enterAction, std::function<void()> exitAction);
    void SetActiveEnterExit(bool armed) { activeEnterExit = armed; }
    void OnEnterAction();
    void OnExitAction();
    // One frame's look at the pointer (screen pixels, origin lower left).
    void Watch(engine::Vector2 pointer);

private:
    bool Inside(engine::Vector2 pointer) const;
    AfterLayoutHook hook_;
};
