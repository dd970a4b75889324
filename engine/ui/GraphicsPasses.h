#pragma once
// Hooks the world and the interface into the application: at each frame's
// start the interface takes the frame's input and lays itself out (windowed
// or headless); in a window the render scene draws first and the widget trees
// next (through the ImGui frame, so the console window stays on top); the
// window's size reaches cameras, canvases and the screen orientation.
#include <memory>

#include "engine/core/Event.h"

namespace engine {

class Display;
class ImGuiLayer;
class RenderScene;
class UiSystem;

class GraphicsPasses {
public:
    static constexpr int kWorldOrder = 0;
    static constexpr int kInterfaceOrder = 500;

    GraphicsPasses(Display& display, ImGuiLayer* imgui, RenderScene& scene, UiSystem& ui);
    ~GraphicsPasses();
    GraphicsPasses(const GraphicsPasses&) = delete;
    GraphicsPasses& operator=(const GraphicsPasses&) = delete;

    // Sizes everything to the display (also done on each resize).
    void ApplySize(int width, int height);

private:
    Display& display_;
    UiSystem& ui_;
    int worldPass_ = 0, uiPass_ = 0;
    Subscription resized_, frame_;
};

}  // namespace engine
