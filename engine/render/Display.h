#pragma once
// The game's window and the device that draws into it (OpenGL, else SDL's
// 2D renderer), or a headless stand-in that has a size and draws nothing.
//
// Each frame the loop calls RenderFrame (clear, then every draw pass in
// ascending order) and Present. The world renderer, the interface and the
// console window each add a pass; passes run only when there is a window.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class RenderDevice;
class GlRenderDevice;

// One display mode the screen offers.
struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool operator==(const Resolution&) const = default;
};

// Which device draws a window: Gl falls back to Sdl when no OpenGL 3.3
// core context can be made.
enum class DisplayDevice { Sdl, Gl };

struct DisplayOptions {
    bool headless = false;
    int width = 1280;
    int height = 720;
    std::string title = "Control Room";
    DisplayDevice device = DisplayDevice::Sdl;
};

class Display {
public:
    // A window with its device (OpenGL when asked for and possible, else an
    // SDL renderer, accelerated or software), or the headless form. Nothing, with `error` set, when the window cannot be opened.
    static std::unique_ptr<Display> Create(const DisplayOptions& options, std::string* error = nullptr);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The game's display while one exists (the one made last), else null.
    // Renderers and the interface find it here to add their passes.
    static Display* Main();

    bool IsHeadless() const { return window_ == nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    Vector2Int Size() const { return {width_, height_}; }
    // Taller than wide: the interface uses its portrait layouts.
    bool IsPortrait() const { return height_ > width_; }

    SDL_Window* Window() const { return window_; }
    // The SDL renderer; null when OpenGL draws or headless.
    SDL_Renderer* Renderer() const { return renderer_; }
    // What draws into the window: a null device when headless.
    RenderDevice& Device() const { return *device_; }
    // The OpenGL device when it draws, else null.
    GlRenderDevice* Gl() const { return gl_; }

    // Raised with the new width and height when the window changes size.
    Event<int, int> onResized;

    // A pass is handed the SDL renderer (null when OpenGL draws); Device()
    // draws on either.
    using DrawPass = std::function<void(SDL_Renderer*)>;
    // Lower orders draw first; passes of equal order draw in the order added.
    int AddDrawPass(int order, DrawPass pass);
    void RemoveDrawPass(int id);

    void SetClearColor(Color32 color) { clearColor_ = color; }

    // Follows window events (size changes); other events are ignored.
    void HandleEvent(const SDL_Event& event);
    // Tells the display its new size (also how the headless form is resized).
    void Resize(int width, int height);

    // Clears and runs the draw passes. A pass that throws is logged and
    // skipped; the frame goes on.
    void RenderFrame();
    void Present();

    // The pixels drawn so far this frame (before Present), RGBA rows from the
    // top. False when headless or when the renderer cannot read back.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
    bool SaveScreenshotPng(const std::string& path) const;
    // The modes of the display the window opened on (none when headless).
    const std::vector<Resolution>& DisplayModes() const { return modes_; }

private:
    Display() = default;
    std::vector<Resolution> modes_;

    struct Pass {
        int id;
        int order;
        DrawPass draw;
    };

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
    GlRenderDevice* gl_ = nullptr;
    bool ownsVideo_ = false;
    int width_ = 0;
    int height_ = 0;
    Color32 clearColor_{20, 24, 30, 255};
    std::vector<Pass> passes_;
    int nextPassId_ = 1;
};

}  // namespace engine
