#pragma once
// The root of a widget tree: fills the screen, scaled to it, and ordered
// against other canvases by sortingOrder (higher is on top).
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

class UiSystem;
class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

struct CanvasScaler {
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    Vector2 referenceResolution{800, 600};
    // 0 follows the width, 1 the height, between blends (logarithmically).
    float matchWidthOrHeight = 0.0f;
};

class Canvas : public Widget {
public:
    explicit Canvas(std::string widgetName = "Canvas") : Widget(std::move(widgetName)) {}
    int sortingOrder = 0;
    CanvasScaler scaler;
    // With a camera the canvas is sized to that camera's pixel rectangle
    // instead of the screen.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    std::shared_ptr<Camera> worldCamera;
    void SetCamera(std::shared_ptr<Camera> camera);
    // The system the canvas was added to (set by it).
    UiSystem* system = nullptr;
    // Its children are labels of points in the world (the map's texts), which
    // must not stand on each other.
    bool worldLabels = false;
    // Each pass lays out only what the widgets' layout marks say changed
    // (Widget::MarkLayoutDirty); otherwise the whole tree. Only for a tree
    // whose every change to what places its widgets goes through the marking
    // setters.
    bool layoutOnlyChanges = false;

    float scaleFactor() const { return scale_; }
    Vector2Int screenSize() const { return screen_; }
    // Sizes the canvas to the screen and lays out the whole tree.
    void Layout(Vector2Int screen);
    // The check of the marks: lays the tree out whole, as a pass without
    // marks would, and names each shown widget whose rectangle the pass
    // before left elsewhere (a change that bypassed the marking setters).
    std::vector<std::string> LayoutWholeAndCompare();
    Vector2 ScreenToCanvas(Vector2 screen) const { return screen / scale_; }

private:
    float scale_ = 1.0f;
    Vector2Int screen_{1280, 720};
};

}  // namespace engine
