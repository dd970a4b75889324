/*
 * Connects the world scene and the interface to the display and the frame loop: one draw pass for
 * each, an interface update at every frame begin, and one size passed to cameras, Screen and the
 * interface.
 */
#include "engine/ui/GraphicsPasses.h"

#include <imgui.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/ImGuiLayer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiSystem.h"

namespace engine {

GraphicsPasses::GraphicsPasses(Display& display, ImGuiLayer* imgui, RenderScene& scene, UiSystem& ui)
    : display_(display), ui_(ui) {
    if (imgui) UiFonts::Use(imgui->RegularFont(), imgui->BoldFont());
    worldPass_ = display.AddDrawPass(kWorldOrder, [&display, &scene](SDL_Renderer*) { scene.Render(display.Device()); });
    uiPass_ = display.AddDrawPass(kInterfaceOrder, [&ui, imgui](SDL_Renderer*) {
        if (imgui && imgui->InFrame()) ui.DrawImGui(ImGui::GetBackgroundDrawList());
    });
    resized_ = display.onResized.Subscribe([this](int w, int h) { ApplySize(w, h); });
    // Input is fed before the update, which runs on unscaled time.
    frame_ = Engine::onFrameBegin.Subscribe([&ui] {
        ui.FeedFromInput();
        ui.Update(Time::unscaledDeltaTime());
    });
    // The subscription reports later resizes, so the current size is applied here.
    ApplySize(display.Width(), display.Height());
}

GraphicsPasses::~GraphicsPasses() {
    // The passes hold references to the scene and the interface, so both must live until here.
    display_.RemoveDrawPass(worldPass_);
    display_.RemoveDrawPass(uiPass_);
    UiFonts::Use(nullptr, nullptr);
}

void GraphicsPasses::ApplySize(int width, int height) {
    Camera::SetScreenSize(width, height);
    Screen::SetSize(width, height);
    ui_.SetScreenSize({width, height});
}

}  // namespace engine
