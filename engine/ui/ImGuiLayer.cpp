/*
 * Runs one Dear ImGui context from its fonts to the screen. Construction loads two fonts, builds
 * their atlas and, in a window, starts the SDL back-end and registers Draw as a draw pass;
 * headless it stops at the atlas. A windowed frame then runs from NewFrame through the interface's
 * ImGui calls to Draw, which closes it and hands the draw lists to the display's device as clipped
 * triangles. inFrame_ ties the steps together: NewFrame sets it, EndFrame clears it, and Draw does
 * nothing without it.
 */
#include "engine/ui/ImGuiLayer.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/log/Log.h"
#include "engine/ui/UiFonts.h"
#include "engine/render/Display.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

ImGuiLayer* g_main = nullptr;

// Falls back to the given font, or to ImGui's built-in one when there is none. The regular font is
// loaded first and passed as the bold one's fallback, so a missing bold file reuses it and adds
// nothing to the atlas.
ImFont* LoadFont(const char* path, ImFont* fallback) {
    ImGuiIO& io = ImGui::GetIO();
    // With an error code the file check returns false on failure instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        // ImGui keeps the pointer to the glyph ranges, not a copy, so they must stay valid until
        // the atlas is built.
        if (ImFont* font = io.Fonts->AddFontFromFileTTF(path, ImGuiLayer::kFontSize, nullptr, UiFonts::GlyphRanges()))
            return font;
    }
    Log::Warning(std::string("Font '") + path + "' is missing (install fonts-dejavu-core); using the built-in font");
    return fallback ? fallback : io.Fonts->AddFontDefault();
}

}  // namespace

ImGuiLayer* ImGuiLayer::Main() { return g_main; }

ImGuiLayer::ImGuiLayer(Display& display) : display_(display) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing is written into the working folder.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(static_cast<float>(display.Width()), static_cast<float>(display.Height()));
    ImGui::StyleColorsDark();

    regular_ = LoadFont(kRegularFontPath, nullptr);
    bold_ = LoadFont(kBoldFontPath, regular_);
    io.FontDefault = regular_;
    // Asking for the pixels builds the atlas, which ImGui::NewFrame requires. It has to follow the
    // font loading, and it runs headless too, where CreateFontTexture is not called.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);

    if (!display.IsHeadless()) {
        platform_ = ImGui_ImplSDL2_InitForSDLRenderer(display.Window());
        if (!CreateFontTexture()) Log::Error("ImGui: cannot create the font texture");
        passId_ = display.AddDrawPass(kDrawOrder, [this](SDL_Renderer*) { Draw(); });
    }
    g_main = this;
}

ImGuiLayer::~ImGuiLayer() {
    if (g_main == this) g_main = nullptr;
    // The pass holds a pointer to this layer, so it goes first. The back-end goes before the
    // context, because its state hangs on the context's IO.
    if (passId_) display_.RemoveDrawPass(passId_);
    if (platform_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool ImGuiLayer::CreateFontTexture() {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    if (!pixels || w <= 0 || h <= 0) return false;
    auto texture = std::make_shared<Texture2D>(w, h);
    texture->name = "ImGui fonts";
    texture->filterMode = FilterMode::Bilinear;
    // The atlas's rows run from the top; a texture's from the bottom.
    std::vector<Color32> rows(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&rows[static_cast<std::size_t>(h - 1 - y) * w], pixels + static_cast<std::size_t>(y) * w * 4,
                    static_cast<std::size_t>(w) * 4);
    texture->SetPixels32(rows);
    texture->Apply();
    // The atlas keeps only a raw pointer as its texture id, so this member must own the texture
    // for as long as ImGui may draw with it.
    fontTexture_ = texture;
    // Draw casts the id back to Texture*, so the base pointer is what must be stored: the trip
    // through an untyped id does not adjust a derived pointer.
    io.Fonts->SetTexID(static_cast<ImTextureID>(static_cast<Texture*>(texture.get())));
    return true;
}

// ImGui sees the event whatever the answer is. The capture flags are worked out in
// ImGui::NewFrame, so the answer reflects the latest frame begun, not this event.
bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    if (!platform_) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return WantsKeyboard();
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: return WantsMouse();
        default: return false;
    }
}

void ImGuiLayer::NewFrame(float deltaTime) {
    // A frame nobody drew is still open here; ImGui needs it closed before the next one starts.
    if (inFrame_) EndFrame();
    ImGuiIO& io = ImGui::GetIO();
    // ImGui expects a positive step, so a delta of 0 becomes 1/60 second.
    io.DeltaTime = deltaTime > 0 ? deltaTime : 1.0f / 60.0f;
    if (platform_) {
        ImGui_ImplSDL2_NewFrame();
    } else {
        // The back-end reads the size from the window; without one it has to be refreshed here
        // each frame.
        io.DisplaySize = ImVec2(static_cast<float>(display_.Width()), static_cast<float>(display_.Height()));
    }
    ImGui::NewFrame();
    inFrame_ = true;
}

void ImGuiLayer::EndFrame() {
    if (!inFrame_) return;
    ImGui::Render();
    inFrame_ = false;
}

bool ImGuiLayer::WantsKeyboard() const { return ImGui::GetIO().WantCaptureKeyboard; }
bool ImGuiLayer::WantsMouse() const { return ImGui::GetIO().WantCaptureMouse; }

// Draws the frame's draw lists through the display's device. Texture ids are
// engine textures (the font atlas, and any picture the interface shows).
void ImGuiLayer::Draw() {
    if (!inFrame_) return;
    EndFrame();
    ImDrawData* data = ImGui::GetDrawData();
    if (!data || display_.IsHeadless()) return;
    RenderDevice& device = display_.Device();

    float rsx = 1.0f, rsy = 1.0f;
    // On an axis the renderer already scales, the factor stays 1, so the framebuffer scale is not
    // applied to the clip a second time.
    if (SDL_Renderer* renderer = display_.Renderer()) SDL_RenderGetScale(renderer, &rsx, &rsy);
    ImVec2 scale(rsx == 1.0f ? data->FramebufferScale.x : 1.0f, rsy == 1.0f ? data->FramebufferScale.y : 1.0f);
    const float fbWidth = data->DisplaySize.x * scale.x;
    const float fbHeight = data->DisplaySize.y * scale.y;
    if (fbWidth <= 0 || fbHeight <= 0) return;
    const ImVec2 origin = data->DisplayPos;

    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // The reset value is a marker, not a function: calling it would crash.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            float x0 = std::max(0.0f, (cmd.ClipRect.x - origin.x) * scale.x);
            float y0 = std::max(0.0f, (cmd.ClipRect.y - origin.y) * scale.y);
            float x1 = std::min(fbWidth, (cmd.ClipRect.z - origin.x) * scale.x);
            float y1 = std::min(fbHeight, (cmd.ClipRect.w - origin.y) * scale.y);
            if (x1 <= x0 || y1 <= y0) continue;
            // Corner and size are cut to whole pixels separately: a span from 10.6 to 20.4 becomes
            // x 10, width 9.
            const Rect clip{static_cast<float>(static_cast<int>(x0)), static_cast<float>(static_cast<int>(y0)),
                            static_cast<float>(static_cast<int>(x1 - x0)), static_cast<float>(static_cast<int>(y1 - y0))};
            device.SetClip(&clip);

            if (cmd.ElemCount == 0) continue;
            // Only the vertices this command's triangles use: the device
            // checks every vertex it is handed, and handing each command the
            // rest of the list made a frame of many commands (a long list of
            // rows with icons) quadratic in the list's vertices.
            const ImDrawIdx* own = indices + cmd.IdxOffset;
            // Needs at least one index, hence the check above. Indices 40 41 42 42 43 40 become 0
            // 1 2 2 3 0, with four vertices copied starting at VtxOffset + 40.
            const auto [low, high] = std::minmax_element(own, own + cmd.ElemCount);
            const unsigned lowest = *low;
            indices_.resize(cmd.ElemCount);
            for (unsigned i = 0; i < cmd.ElemCount; ++i) indices_[i] = static_cast<int>(own[i] - lowest);
            const ImDrawVert* first = vertices + cmd.VtxOffset + lowest;
            vertices_.resize(static_cast<std::size_t>(*high - lowest) + 1);
            for (std::size_t i = 0; i < vertices_.size(); ++i) {
                const ImDrawVert& v = first[i];
                DeviceVertex& d = vertices_[i];
                d.x = v.pos.x;
                d.y = v.pos.y;
                // ImGui packs red in the low byte: RGBA in memory, as Color32.
                d.color = {static_cast<std::uint8_t>(v.col), static_cast<std::uint8_t>(v.col >> 8),
                           static_cast<std::uint8_t>(v.col >> 16), static_cast<std::uint8_t>(v.col >> 24)};
                d.u = v.uv.x;
                d.v = v.uv.y;
            }
            device.DrawTriangles(static_cast<Texture*>(cmd.GetTexID()), vertices_, indices_.data(), indices_.size());
        }
    }
    // The clip stays set on the device, so the last command's rectangle would otherwise cut
    // whatever is drawn next.
    device.SetClip(nullptr);
}

}  // namespace engine
