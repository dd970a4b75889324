#pragma once
// A small panel with a text drawn on screen where the game camera sees a
// point of the map: the units' and districts' bubbles and the markers' texts.
// Every one shares a canvas under the duty interface, made with the first and
// removed with the last. A text shown where one shown before it in the same
// frame stands goes up the screen until it is clear (down,
// when the column would leave the window's top; not drawn without room). Within the canvas the
// panels draw by their order, lowest first (equal orders as first shown), so
// overlapping owners draw as their map objects sort. A panel sorted with the renderers instead draws
// among the map's sprites at its order, looking the same: a sprite sorted
// above it covers it. The parts are made when first shown; Release drops
// them (the owner's OnDestroy). Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Panel;
class Widget;
class Text;
class WidgetRenderer;
}  // namespace engine

class MapScreenText {
public:
    static constexpr const char* kCanvasName = "MapTextsCanvas";

    // How the shown panel looks this frame.
    struct Look {
        std::string text;
        engine::Vector2 size{60, 24};    // pixels
        engine::Vector2 pivot{0, 0};     // the panel's point on the map point
        engine::Color panelColor{1, 1, 1, 1};
        engine::Color textColor{0, 0, 0, 1};
    };

    explicit MapScreenText(std::string name, float fontSize = 13) : name_(std::move(name)), fontSize_(fontSize) {}
    MapScreenText(const MapScreenText&) = delete;
    MapScreenText& operator=(const MapScreenText&) = delete;

    // Draws the panel over the world point; hidden without a game camera or
    // with the point behind it. Answers whether it is shown.
    bool Show(engine::Vector3 world, const Look& look);
    void Hide();
    bool Shown() const;
    void Release();

    // The panel's place among the canvas's panels (its owner's sorting order),
    // or among the renderers once sorted with them.
    void SetOrder(int order);
    int Order() const { return order_; }
    // Draws the panel among the map's renderers at its order rather than on
    // the shared canvas (before it is first shown).
    void SortWithRenderers();
    // The layer a panel sorted with the renderers is drawn on, so that a
    // camera's culling mask can leave it out (a district's preview picture).
    void SetLayer(int layer);

    // The drawn parts (none until first shown).
    std::shared_ptr<engine::Panel> panel;
    std::shared_ptr<engine::Text> text;

private:
    // The lower left corner a panel wanting the rectangle takes so that it
    // stands clear of the texts placed before it this frame, within the
    // canvas's height `top`; none when no place fits.
    static std::optional<engine::Vector2> MakeWay(const engine::Widget* self, engine::Rect rect, float top);

    std::string name_;
    float fontSize_;
    bool counted_ = false;
    int order_ = 0;
    std::shared_ptr<engine::WidgetRenderer> world_;
    bool listed_ = false;
};
