#include "engine/ui/WorldText.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Under every interface canvas: the texts belong to the map.
constexpr int kCanvasOrder = -100;
constexpr const char* kCanvasName = "WorldTexts";
// Letters smaller than this many pixels are not drawn.
constexpr float kSmallest = 4;

// One canvas per interface holds every world text shown in it; it goes with
// the last of them.
struct SharedCanvas {
    UiSystem* system = nullptr;
    std::weak_ptr<Canvas> canvas;
    int users = 0;
};
std::vector<SharedCanvas>& Canvases() {
    static std::vector<SharedCanvas> canvases;
    return canvases;
}

std::shared_ptr<Canvas> Acquire(UiSystem& ui) {
    for (SharedCanvas& shared : Canvases())
        if (shared.system == &ui) {
            std::shared_ptr<Canvas> canvas = shared.canvas.lock();
            if (!canvas) {
                canvas = ui.CreateCanvas(kCanvasName, kCanvasOrder);
                shared.canvas = canvas;
            }
            ++shared.users;
            return canvas;
        }
    std::shared_ptr<Canvas> canvas = ui.CreateCanvas(kCanvasName, kCanvasOrder);
    Canvases().push_back({&ui, canvas, 1});
    return canvas;
}

void Release(UiSystem& ui) {
    auto& canvases = Canvases();
    for (auto it = canvases.begin(); it != canvases.end(); ++it) {
        if (it->system != &ui) continue;
        if (--it->users > 0) return;
        if (std::shared_ptr<Canvas> canvas = it->canvas.lock()) ui.RemoveCanvas(canvas.get());
        canvases.erase(it);
        return;
    }
}

}  // namespace

WorldText::WorldText(std::string name) : name_(std::move(name)) {}

WorldText::~WorldText() {
    if (widget_) widget_->Destroy();
    widget_.reset();
    canvas_.reset();
    if (system_) Release(*system_);
}

bool WorldText::Place(UiSystem& ui, const Camera& camera, Vector3 world) {
    if (system_ != &ui) {
        if (widget_) widget_->Destroy();
        widget_.reset();
        if (system_) Release(*system_);
        system_ = &ui;
        canvas_ = Acquire(ui);
    }
    if (!widget_) {
        widget_ = canvas_->AddChild<Text>(name_);
        widget_->SetAnchors({0, 0}, {0, 0});
        widget_->pivot = {0.5f, 0.5f};
        widget_->alignment = TextAnchor::MiddleCenter;
        widget_->wordWrap = false;
        widget_->richText = false;
        widget_->raycastTarget = false;
    }
    const Vector3 centre = camera.WorldToScreenPoint(world);
    const Vector3 top = camera.WorldToScreenPoint(world + Vector3{0, 0, lineHeight});
    const float pixels = std::hypot(top.x - centre.x, top.y - centre.y);
    const float scale = canvas_->scaleFactor() > 0 ? canvas_->scaleFactor() : 1.0f;
    const Vector2Int screen = ui.screenSize();
    if (centre.z <= 0 || top.z <= 0 || text.empty() || pixels < kSmallest || pixels > static_cast<float>(screen.y)) {
        widget_->SetActive(false);
        return false;
    }
    widget_->fontSize = pixels / scale;
    widget_->color = color;
    if (widget_->text != text) widget_->SetText(text);
    // A little room around the letters, so the laid-out text stays inside its box.
    const Vector2 size{widget_->preferredWidth() + 4, widget_->preferredHeight() + 4};
    const Vector2 at = canvas_->ScreenToCanvas({centre.x, centre.y});
    const float width = static_cast<float>(screen.x) / scale, height = static_cast<float>(screen.y) / scale;
    const bool inside = at.x - size.x / 2 >= 0 && at.y - size.y / 2 >= 0 && at.x + size.x / 2 <= width &&
                        at.y + size.y / 2 <= height;
    widget_->anchoredPosition = at;
    widget_->sizeDelta = size;
    widget_->SetActive(inside);
    return inside;
}

void WorldText::Hide() {
    if (widget_) widget_->SetActive(false);
}

bool WorldText::shown() const { return widget_ && widget_->activeSelf(); }

}  // namespace engine
