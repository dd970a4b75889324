#include "calls/maptexts/MapScreenText.h"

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
    const bool inFront = screen.z > 0;
    panel->SetActive(inFront);
    panel->pivot = look.pivot;
    panel->anchoredPosition = canvas ? canvas->ScreenToCanvas({screen.x, screen.y}) : engine::Vector2{screen.x, screen.y};
    panel->sizeDelta = look.size;
    panel->color = look.panelColor;
    if (text) {
        text->color = look.textColor;
        text->SetText(look.text);
    }
    return inFront;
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
