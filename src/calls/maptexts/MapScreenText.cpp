#include "calls/maptexts/MapScreenText.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>

#include "app/CameraManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetRenderer.h"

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
// Where each panel of the shared canvas was placed, and in which frame.
struct Placed {
    long frame = -1;
    engine::Rect rect;
};
std::unordered_map<const engine::Widget*, Placed>& PlacedPanels() {
    static std::unordered_map<const engine::Widget*, Placed> placed;
    return placed;
}
bool Crosses(const engine::Rect& a, const engine::Rect& b) {
    // A pixel's touch is rounding, not one text over another.
    constexpr float kTouch = 1.0f;
    return a.x + a.width - kTouch > b.x && b.x + b.width - kTouch > a.x && a.y + a.height - kTouch > b.y &&
           b.y + b.height - kTouch > a.y;
}
}  // namespace

std::optional<engine::Vector2> MapScreenText::MakeWay(const engine::Widget* self, engine::Rect rect, float top) {
    const long frame = engine::Time::frameCount();
    // Each pass moves the text past one it meets; a crowd of texts ends
    // after as many passes as there are texts placed. Up the screen first, as
    // the units' tags climb; a column reaching the window's top goes down
    // from the point instead, and a text with room neither way is not drawn.
    const std::size_t passes = PlacedPanels().size() + 1;
    for (const bool up : {true, false}) {
        engine::Rect moving = rect;
        bool clear = false;
        for (std::size_t pass = 0; pass < passes; ++pass) {
            bool moved = false;
            for (const auto& [panel, placed] : PlacedPanels()) {
                if (panel == self || placed.frame != frame || !Crosses(moving, placed.rect)) continue;
                moving.y = up ? placed.rect.y + placed.rect.height : placed.rect.y - moving.height;
                moved = true;
            }
            if (!moved) {
                clear = true;
                break;
            }
        }
        if (clear && moving.y >= 0 && moving.y + moving.height <= top) return engine::Vector2{moving.x, moving.y};
    }
    return std::nullopt;
}

bool MapScreenText::Show(engine::Vector3 world, const Look& look) {
    CameraManager* cameras = CameraManager::instance();
    CameraBase* camera = cameras ? cameras->GameCamera() : nullptr;
    if (!camera) {
        Hide();
        return false;
    }
    const engine::Vector2Int screen = engine::UiSystem::Main().screenSize();
    std::shared_ptr<engine::Canvas> shared;
    engine::Canvas* canvas = nullptr;
    if (world_) {
        canvas = &world_->canvas();
        canvas->Layout(screen);
        if (!listed_) {
            engine::MainRenderScene().Add(world_);
            listed_ = true;
        }
    } else {
        shared = SharedCanvas().lock();
        canvas = shared.get();
    }
    if (!panel) {
        if (!canvas) {
            shared = engine::UiSystem::Main().CreateCanvas(kCanvasName, kCanvasOrder);
            shared->worldLabels = true;
            SharedCanvas() = shared;
            canvas = shared.get();
        }
        if (!world_) {
            ++Users();
            counted_ = true;
        }
        panel = canvas->AddChild<engine::Panel>(name_);
        panel->SetAnchors({0, 0}, {0, 0});
        panel->raycastTarget = false;
        text = panel->AddChild<engine::Text>("Text");
        text->Stretch(6, 2, 6, 2);
        text->SetFontSize(fontSize_);
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->raycastTarget = false;
        if (!world_) Place(*panel, order_);
    }
    const engine::Vector3 seen = camera->Cam()->WorldToScreenPoint(world);
    engine::Vector2 at = canvas ? canvas->ScreenToCanvas({seen.x, seen.y}) : engine::Vector2{seen.x, seen.y};
    bool shown = seen.z > 0;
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
    // Texts of the shared canvas make way for one another: one drawn where a
    // text shown earlier this frame stands goes up over it, as the units'
    // tags climb up the screen in their stacks.
    if (canvas && shown && !world_) {
        const engine::Rect wanted{at.x - look.pivot.x * look.size.x, at.y - look.pivot.y * look.size.y, look.size.x,
                                  look.size.y};
        const engine::Rect area = canvas->canvasRect();
        const float top = area.height > 0 ? area.height : std::numeric_limits<float>::max();
        if (const std::optional<engine::Vector2> corner = MakeWay(panel.get(), wanted, top)) {
            at.y += corner->y - wanted.y;
            PlacedPanels()[panel.get()] = {engine::Time::frameCount(), {corner->x, corner->y, look.size.x, look.size.y}};
        } else {
            shown = false;
            PlacedPanels().erase(panel.get());
        }
    }
    panel->SetActive(shown);
    panel->SetPivot(look.pivot);
    panel->SetAnchoredPosition(at);
    panel->SetSizeDelta(look.size);
    panel->color = look.panelColor;
    if (text) {
        text->color = look.textColor;
        text->SetText(look.text);
    }
    if (world_) {
        world_->enabled = shown;
        if (shown) world_->Place(*camera->Cam(), screen, world);
    }
    return shown;
}

void MapScreenText::Hide() {
    if (panel) {
        panel->SetActive(false);
        PlacedPanels().erase(panel.get());
    }
    if (world_) world_->enabled = false;
}

bool MapScreenText::Shown() const { return panel && panel->activeSelf(); }

void MapScreenText::SetOrder(int order) {
    if (order == order_ && !world_) return;
    order_ = order;
    if (world_)
        world_->sortingOrder = order;
    else if (panel)
        Place(*panel, order_);
}

void MapScreenText::SortWithRenderers() {
    if (world_ || panel) return;
    world_ = std::make_shared<engine::WidgetRenderer>();
    world_->sortingOrder = order_;
    world_->enabled = false;
}

void MapScreenText::SetLayer(int layer) {
    if (world_) world_->layer = layer;
}

void MapScreenText::Release() {
    if (world_ && listed_) {
        engine::MainRenderScene().Remove(world_.get());
        listed_ = false;
    }
    if (world_) world_->enabled = false;
    if (panel) {
        Orders().erase(panel.get());
        PlacedPanels().erase(panel.get());
        panel->Destroy();
    }
    panel.reset();
    text.reset();
    if (!counted_) return;
    counted_ = false;
    if (--Users() == 0)
        if (auto canvas = SharedCanvas().lock()) engine::UiSystem::Main().RemoveCanvas(canvas.get());
}
