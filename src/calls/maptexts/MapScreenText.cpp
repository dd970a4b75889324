#include "calls/maptexts/MapScreenText.h"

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

void MapScreenText::Release() {
    if (panel) panel->Destroy();
    panel.reset();
    text.reset();
    if (!counted_) return;
    counted_ = false;
    if (--Users() == 0)
        if (auto canvas = SharedCanvas().lock()) engine::UiSystem::Main().RemoveCanvas(canvas.get());
}
