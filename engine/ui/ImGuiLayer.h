#pragma once
// Dear ImGui for the game: the context, the DejaVu Sans fonts, the SDL2
// platform back-end for input, and the drawing of ImGui's draw lists through
// the display's device.
//
// One ImGui frame per engine frame: the loop calls NewFrame after the frame's
// events; interface code issues ImGui calls during the frame and in its draw
// passes; the layer's own pass (order kDrawOrder, after everything else) ends
// the frame and draws it. Headless, the context and the font atlas exist (so
// interface logic and text measuring work) and EndFrame closes the frame
// without drawing.
// Main thread only; one layer at a time.
#include <memory>
#include <string>
#include <vector>

struct ImFont;
union SDL_Event;

namespace engine {

class Display;
class Texture2D;
struct DeviceVertex;

class ImGuiLayer {
public:
    static constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr float kFontSize = 16.0f;
    static constexpr int kDrawOrder = 1000000;

    explicit ImGuiLayer(Display& display);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // The layer while one exists, else null.
    static ImGuiLayer* Main();

    // Feeds a window event to ImGui; true when ImGui wants that input for
    // itself (the game should then ignore it).
    bool ProcessEvent(const SDL_Event& event);

    void NewFrame(float deltaTime);
    // Ends the frame without drawing (headless); with a window the draw pass
    // does this.
    void EndFrame();
    bool InFrame() const { return inFrame_; }

    ImFont* RegularFont() const { return regular_; }
    ImFont* BoldFont() const { return bold_; }

    bool WantsKeyboard() const;
    bool WantsMouse() const;

private:
    void Draw();
    bool CreateFontTexture();

    Display& display_;
    ImFont* regular_ = nullptr;
    ImFont* bold_ = nullptr;
    std::shared_ptr<Texture2D> fontTexture_;
    std::vector<DeviceVertex> vertices_;  // kept: one command's vertices, every frame
    std::vector<int> indices_;
    int passId_ = 0;
    bool platform_ = false;
    bool inFrame_ = false;
};

}  // namespace engine
