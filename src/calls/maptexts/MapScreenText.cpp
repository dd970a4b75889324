#include "calls/maptexts/MapScreenText.h"

#include <algorithm>
#include <unordered_map>

#include "app/CameraManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {
// Under the duty interface's canvases, over the map.
constexpr int kCanvasOrder = 50;
std::weak_ptr<engine::Canvas>& SharedCanvas() {
    static std::weak_ptr<engine::Canvas> canvas;
    return canvas;
}
int& Users() {
    static int count = 0;
    return count;
}
// Every shown panel's order, for placing a panel among the others.
std::unordered_map<const engine::Widget*, int>& Orders() {
    static std::unordered_map<const engine::Widget*, int> orders;
    return orders;
}
// The canvas's panels stay sorted by order: the panel goes after every other
// whose order is not above its own.
void Place(engine::Widget& panel, int order) {
    engine::Widget* canvas = panel.parent();
    if (!canvas) return;
    Orders()[&panel] = order;
    int index = 0;
    for (const auto& child : canvas->children()) {
        if (child.get() == &panel) continue;
        const auto found = Orders().find(child.get());
        if ((found == Orders().end() ? 0 : found->second) <= order) ++index;
    }
    panel.SetSiblingIndex(index);
}
}  // namespace

bool MapScreenText::Show(engine::Vector3 world, const Look& look) {
    CameraManager* cameras = CameraManager::instance();
    CameraBase* camera = cameras ? cameras->GameCamera() : nullptr;
    if (!camera) {
        Hide();
        return false;
    }
    std::shared_ptr<engine::Canvas> canvas = SharedCanvas().lock();
    if (!panel) {
        if (!canvas) {
            canvas = engine::UiSystem::Main().CreateCanvas(kCanvasName, kCanvasOrder);
            SharedCanvas() = canvas;
        }
        ++Users();
        counted_ = true;
        panel = canvas->AddChild<engine::Panel>(name_);
        panel->SetAnchors({0, 0}, {0, 0});
        panel->raycastTarget = false;
        text = panel->AddChild<engine::Text>("Text");
        text->Stretch(6, 2, 6, 2);
        text->fontSize = fontSize_;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->raycastTarget = false;
        Place(*panel, order_);
    }
    const engine::Vector3 screen = camera->Cam()->WorldToScreenPoint(world);
    engine::Vector2 at = canvas ? canvas->ScreenToCanvas({screen.x, screen.y}) : engine::Vector2{screen.x, screen.y};
    bool shown = screen.z > 0;
    // A text belongs to a point the player sees: off the window it goes, and
    // near the window's edge it is pushed inside rather than cut off.
    if (canvas && shown) {
        const engine::Rect area = canvas->canvasRect();
        if (area.width > 0 && area.height > 0) {
            shown = at.x >= 0 && at.y >= 0 && at.x <= area.width && at.y <= area.height;
            at.x = std::clamp(at.x, look.pivot.x * look.size.x, std::max(area.width - (1 - look.pivot.x) * look.size.x,
                                                                          look.pivot.x * look.size.x));
            at.y = std::clamp(at.y, look.pivot.y * look.size.y, std::max(area.height - (1 - look.pivot.y) * look.size.y,
                                                                          look.pivot.y * look.size.y));
        }
    }
    panel->SetActive(shown);
    panel->pivot = look.pivot;
    panel->anchoredPosition = at;
    panel->sizeDelta = look.size;
    panel->color = look.panelColor;
    if (text) {
        text->color = look.textColor;
        text->SetText(look.text);
    }
    return shown;
}

void MapScreenText::Hide() {
    if (panel) panel->SetActive(false);
}

bool MapScreenText::Shown() const { return panel && panel->activeSelf(); }

void MapScreenText::SetOrder(int order) {
    if (order == order_) return;
    order_ = order;
    if (panel) Place(*panel, order_);
}

void MapScreenText::Release() {
    if (panel) {
        Orders().erase(panel.get());
        panel->Destroy();
    }
    panel.reset();
    text.reset();
    if (!counted_) return;
    counted_ = false;
    if (--Users() == 0)
        if (auto canvas = SharedCanvas().lock()) engine::UiSystem::Main().RemoveCanvas(canvas.get());
}
