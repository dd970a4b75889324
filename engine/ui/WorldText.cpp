/*
 * Keeps map texts as widgets on a shared canvas and bends their letters onto the ground plane as
 * they are drawn. Place projects the world point and a second point one line height towards +z,
 * takes the pixels between them as the letter size and stores the camera and scale in ground_. At
 * draw time GroundText sets a point map that calls back into OnGround, which reads that stored
 * placement. Canvases are counted per UiSystem in one static list: a WorldText acquires on its
 * first Place in a system and releases when it moves to another system or is destroyed.
 */
#include "engine/ui/WorldText.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawContext.h"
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
    // Weak, so the list does not keep a canvas alive; Acquire makes a new one when it has expired.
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
            // The count carries on even when the canvas was just remade, because earlier users
            // will still call Release on this entry.
            ++shared.users;
            return canvas;
        }
    std::shared_ptr<Canvas> canvas = ui.CreateCanvas(kCanvasName, kCanvasOrder);
    Canvases().push_back({&ui, canvas, 1});
    return canvas;
}

// Must be called once for each Acquire; the last call removes the canvas and its entry.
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

// The placement the letters are laid by: the camera, the world point, the
// window pixel it shows at and the pixels of one world unit there.
struct WorldText::Ground {
    Camera camera;
    Vector3 world;
    Vector2 centre;
    // With a lineHeight of 2 shown 48 pixels tall this is 24.
    float pixelsPerUnit = 1;
};

namespace {

// The interface text whose letters go through its ground placement.
class GroundText : public Text {
public:
    using Text::Text;
    // Points back at the owner, which clears it before it goes; null draws as a plain Text.
    const WorldText* text = nullptr;
    bool DrawnAsLaidOut() const override { return text == nullptr; }
    void Draw(UiDrawContext& ctx) const override {
        if (!text) {
            Text::Draw(ctx);
            return;
        }
        const WorldText* laid = text;
        // The context's own map is put back afterwards, so widgets drawn later with the same
        // context are not bent.
        auto saved = std::move(ctx.textPointMap);
        ctx.textPointMap = [laid](Vector2 p) { return laid->OnGround(p); };
        Text::Draw(ctx);
        ctx.textPointMap = std::move(saved);
    }
};

}  // namespace

WorldText::WorldText(std::string name) : name_(std::move(name)) {}

// Turns the pixel offset from the centre into a ground offset and projects that point again. At 24
// pixels per unit, a point 12 right of and 48 above the centre lies at world + (0.5, 0, 2).
// Without a placement the point is returned unchanged.
Vector2 WorldText::OnGround(Vector2 upright) const {
    if (!ground_ || ground_->pixelsPerUnit <= 0) return upright;
    const Vector2 d{upright.x - ground_->centre.x, upright.y - ground_->centre.y};
    const Vector3 at = ground_->world + Vector3{d.x, 0, d.y} * (1.0f / ground_->pixelsPerUnit);
    const Vector3 shown = ground_->camera.WorldToScreenPoint(at);
    // A point behind the camera keeps its upright place.
    return shown.z > 0 ? Vector2{shown.x, shown.y} : upright;
}

WorldText::~WorldText() {
    // Cleared before Destroy, so a widget still held elsewhere cannot call into a destroyed
    // WorldText.
    if (auto* laid = dynamic_cast<GroundText*>(widget_.get())) laid->text = nullptr;
    if (widget_) widget_->Destroy();
    widget_.reset();
    canvas_.reset();
    if (system_) Release(*system_);
}

bool WorldText::Place(UiSystem& ui, const Camera& camera, Vector3 world) {
    if (system_ != &ui) {
        if (auto* laid = dynamic_cast<GroundText*>(widget_.get())) laid->text = nullptr;
        if (widget_) widget_->Destroy();
        widget_.reset();
        if (system_) Release(*system_);
        system_ = &ui;
        canvas_ = Acquire(ui);
    }
    if (!widget_) {
        auto laid = canvas_->AddChild<GroundText>(name_);
        laid->text = this;
        widget_ = laid;
        // Anchored at the corner with its pivot in the middle, the widget's anchored position is
        // the text's centre in canvas units.
        widget_->SetAnchors({0, 0}, {0, 0});
        widget_->SetPivot({0.5f, 0.5f});
        widget_->alignment = TextAnchor::MiddleCenter;
        widget_->SetWordWrap(false);
        widget_->SetRichText(false);
        widget_->raycastTarget = false;
    }
    const Vector3 centre = camera.WorldToScreenPoint(world);
    const Vector3 top = camera.WorldToScreenPoint(world + Vector3{0, 0, lineHeight});
    const float pixels = std::hypot(top.x - centre.x, top.y - centre.y);
    const float scale = canvas_->scaleFactor() > 0 ? canvas_->scaleFactor() : 1.0f;
    const Vector2Int screen = ui.screenSize();
    // Also guards the division below: a lineHeight of 0 gives 0 pixels and stops here.
    if (centre.z <= 0 || top.z <= 0 || text.empty() || pixels < kSmallest || pixels > static_cast<float>(screen.y)) {
        widget_->SetActive(false);
        return false;
    }
    if (!ground_) ground_ = std::make_shared<Ground>();
    *ground_ = Ground{camera, world, {centre.x, centre.y}, pixels / lineHeight};
    // Font sizes are in canvas units: 48 pixels at a scale factor of 2 need size 24.
    widget_->SetFontSize(pixels / scale);
    widget_->color = color;
    if (widget_->text != text) widget_->SetText(text);
    // A little room around the letters, so the laid-out text stays inside its box.
    const Vector2 size{widget_->preferredWidth() + 4, widget_->preferredHeight() + 4};
    const Vector2 at = canvas_->ScreenToCanvas({centre.x, centre.y});
    const float width = static_cast<float>(screen.x) / scale, height = static_cast<float>(screen.y) / scale;
    // Tests the upright box in canvas units. In a 1280 pixel window at scale 2 the width is 640; a
    // box 100 wide centred at x 40 starts at -10, so the text is hidden.
    const bool inside = at.x - size.x / 2 >= 0 && at.y - size.y / 2 >= 0 && at.x + size.x / 2 <= width &&
                        at.y + size.y / 2 <= height;
    widget_->SetAnchoredPosition(at);
    widget_->SetSizeDelta(size);
    widget_->SetActive(inside);
    return inside;
}

void WorldText::Hide() {
    if (widget_) widget_->SetActive(false);
}

bool WorldText::shown() const { return widget_ && widget_->activeSelf(); }

}  // namespace engine
