/*
 * Opens the window and picks what draws in it, then keeps an ordered list of draw passes and runs
 * them each frame between a clear and a present. Create tries OpenGL when asked, falls back to an
 * SDL renderer, and in headless form opens no window; afterwards at most one of gl_ and renderer_
 * is set, and the frame, present and read-back methods branch on that pair. The display made last
 * is published through g_main, which the destructor withdraws. Window events end in Resize, which
 * tells listeners of a real change.
 */
#include "engine/render/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include "engine/log/Log.h"
#include "engine/render/DriverCalls.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
Display* g_main = nullptr;
}  // namespace

// The modes of the display the window is on, for the options' resolution list.
static std::vector<Resolution> ReadDisplayModes(SDL_Window* window) {
    // SDL gives a negative index on failure, which becomes display 0; a failed mode count is
    // negative too, so the loop is skipped and the list stays empty.
    const int index = std::max(0, SDL_GetWindowDisplayIndex(window));
    std::vector<Resolution> modes;
    const int count = SDL_GetNumDisplayModes(index);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(index, i, &mode) == 0) modes.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    return modes;
}

Display* Display::Main() { return g_main; }

std::unique_ptr<Display> Display::Create(const DisplayOptions& options, std::string* error) {
    // A failing return below destroys this half-built display, so the destructor has to cope with
    // whichever members are still unset.
    std::unique_ptr<Display> display(new Display());
    display->width_ = std::max(1, options.width);
    display->height_ = std::max(1, options.height);
    if (options.headless) {
        display->device_ = std::make_unique<NullRenderDevice>();
        g_main = display.get();
        return display;
    }

    auto fail = [&](const std::string& what) -> std::unique_ptr<Display> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start the video system");
    display->ownsVideo_ = true;
    auto open = [&](Uint32 flags) {
        return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                display->width_, display->height_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | flags);
    };
    if (options.device == DisplayDevice::Gl) {
        std::string why = "no OpenGL window";
        display->window_ = open(SDL_WINDOW_OPENGL);
        if (display->window_) {
            if (auto gl = GlRenderDevice::Create(display->window_, &why)) {
                display->gl_ = gl.get();
                Log::Info("Drawing with " + gl->Describe());
                display->device_ = std::move(gl);
            }
        }
        if (!display->device_) {
            Log::Warning("No OpenGL 3.3 (" + why + "); drawing with SDL's renderer");
            // A window opened for OpenGL is closed, not reused: the SDL path opens its own without
            // that flag.
            if (display->window_) SDL_DestroyWindow(display->window_);
            display->window_ = nullptr;
        }
    }
    if (!display->device_) {
        display->window_ = open(0);
        if (!display->window_) return fail("cannot open a window");
        display->renderer_ = SDL_CreateRenderer(display->window_, -1,
                                                SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!display->renderer_) {
            Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
            display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!display->renderer_) return fail("cannot create a renderer");
        SDL_SetRenderDrawBlendMode(display->renderer_, SDL_BLENDMODE_BLEND);
        display->device_ = std::make_unique<SdlRenderDevice>(display->renderer_);
    }
    SDL_GetWindowSize(display->window_, &display->width_, &display->height_);
    display->modes_ = ReadDisplayModes(display->window_);
    // Published last, so a Create that fails leaves the earlier main display in place.
    g_main = display.get();
    return display;
}

Display::~Display() {
    // The test keeps an older display's end from withdrawing a newer one.
    if (g_main == this) g_main = nullptr;
    device_.reset();  // the GL context goes before its window
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Display::AddDrawPass(int order, DrawPass pass) {
    int id = nextPassId_++;
    // The first pass with a greater order marks the spot: into orders 0, 10, 20 a new 10 goes
    // after the old 10 and before the 20. Ids come from a counter and are not reused after a
    // removal.
    auto at = std::upper_bound(passes_.begin(), passes_.end(), order,
                               [](int o, const Pass& p) { return o < p.order; });
    passes_.insert(at, Pass{id, order, std::move(pass)});
    return id;
}

void Display::RemoveDrawPass(int id) {
    std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

void Display::HandleEvent(const SDL_Event& event) {
    // Events of other windows carry another id and must not resize this one.
    if (event.type != SDL_WINDOWEVENT || !window_ || event.window.windowID != SDL_GetWindowID(window_))
        return;
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resize(event.window.data1, event.window.data2);
}

void Display::Resize(int width, int height) {
    // The floor of one comes before the comparison, so a run of zero sizes raises the event once
    // at most.
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == width_ && height == height_) return;
    // Stored before the event is raised, so listeners that ask for the size get the new one.
    width_ = width;
    height_ = height;
    onResized.Invoke(width_, height_);
}

void Display::RenderFrame() {
    if (IsHeadless()) return;
    if (gl_) {
        gl_->ClearWindow(clearColor_);
    } else if (renderer_) {
        DriverCalls::Scope inDriver;
        SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
    } else {
        return;
    }
    // A pass may add or remove passes: run over a copy.
    std::vector<Pass> passes = passes_;
    // A pass removed during the frame still draws in it, and one added then first draws in the
    // next.
    for (const Pass& pass : passes) {
        try {
            pass.draw(renderer_);
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Error("A draw pass failed");
        }
        // Each pass starts on the whole window, unclipped.
        if (gl_) gl_->EndTarget();
        else SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void Display::Present() {
    if (gl_) gl_->Present();
    if (renderer_) {
        DriverCalls::Scope inDriver;
        SDL_RenderPresent(renderer_);
    }
}

bool Display::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    if (gl_) {
        // The device resizes this one-texel texture to the window's drawable size, which may
        // differ from Width() and Height().
        Texture2D window(1, 1);
        if (!gl_->ReadPixels(nullptr, window)) return false;
        width = window.width();
        height = window.height();
        // Rows from the top, as a picture file has them.
        const std::vector<Color32> px = window.GetPixels32();
        rgba.resize(px.size() * 4);
        // The texture's rows run from the bottom, so output row 0 is copied from row height - 1.
        for (int y = 0; y < height; ++y)
            std::memcpy(&rgba[static_cast<std::size_t>(y) * width * 4],
                        &px[static_cast<std::size_t>(height - 1 - y) * width], static_cast<std::size_t>(width) * 4);
        return true;
    }
    if (!renderer_) return false;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

bool Display::SaveScreenshotPng(const std::string& path) const {
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    if (!ReadPixels(pixels, w, h)) {
        Log::Error("Screenshot: " + std::string(IsHeadless() ? "no window to capture" : SDL_GetError()));
        return false;
    }
    // The surface borrows the memory of pixels, which must outlive it; freeing the surface leaves
    // the vector's memory alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Screenshot: ") + SDL_GetError());
        return false;
    }
    // Written beside the target and renamed, so a failed write leaves no half file.
    std::string temp = path + ".tmp";
    bool ok = IMG_SavePNG(surface, temp.c_str()) == 0;
    SDL_FreeSurface(surface);
    // ok is tested first, so a failed write is not renamed over an existing picture.
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        std::remove(temp.c_str());
        Log::Error("Screenshot: cannot write '" + path + "'");
    }
    return ok;
}

}  // namespace engine
