/*
 * Sends clicks on the label, and touches that begin while the tooltip is active, to OpenAt, which
 * looks up the link at that point and hands it to the system.
 */
#include "ui/toolkit/input/OpenLink.h"

#include "engine/core/Input.h"
#include "engine/core/SystemInfo.h"
#include "engine/ui/UiSystem.h"

void OpenLink::Start() {
    if (!text) return;
    // The label must take raycasts, or the click listener would get no clicks.
    text->raycastTarget = true;
    listeners_.Listen(text, engine::PointerEventType::Click,
                      [this](const engine::PointerEventData& data) { OpenAt(data.position); });
    hook_ = AfterLayoutHook([this] { CheckTouches(); });
}

bool OpenLink::OpenAt(engine::Vector2 screen) const {
    if (!text) return false;
    const std::string link = text->GetLinkAt(screen);
    if (link.empty()) return false;
    return engine::SystemInfo::OpenURL(link);
}

void OpenLink::CheckTouches() const {
    std::shared_ptr<engine::Widget> shown = tooltip.lock();
    // Without a visible tooltip touches are ignored here, and the label's click is the only way
    // in.
    if (!shown || !shown->activeInHierarchy()) return;
    const float height = static_cast<float>(engine::UiSystem::Main().screenSize().y);
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        // Every finger is checked, not just the first.
        const engine::Touch touch = engine::Input::GetTouch(i);
        // Touches are in window pixels from the top.
        if (touch.phase == engine::TouchPhase::Began) OpenAt({touch.position.x, height - touch.position.y});
    }
}
