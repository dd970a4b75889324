#include "engine/render/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/log/Log.h"

namespace engine {
namespace {
Display* g_main = nullptr;
}  // namespace

// The modes of the display the window is on, for the options' resolution list.
static std::vector<Resolution> ReadDisplayModes(SDL_Window* window) {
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
    std::unique_ptr<Display> display(new Display());
    display->width_ = std::max(1, options.width);
    display->height_ = std::max(1, options.height);
    if (options.headless) {
        g_main = display.get();
        return display;
    }

    auto fail = [&](const std::string& what) -> std::unique_ptr<Display> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start the video system");
    display->ownsVideo_ = true;
    display->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, display->width_, display->height_,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!display->window_) return fail("cannot open a window");
    display->renderer_ = SDL_CreateRenderer(display->window_, -1,
                                            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!display->renderer_) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!display->renderer_) return fail("cannot create a renderer");
    SDL_SetRenderDrawBlendMode(display->renderer_, SDL_BLENDMODE_BLEND);
    SDL_GetWindowSize(display->window_, &display->width_, &display->height_);
    display->modes_ = ReadDisplayModes(display->window_);
    g_main = display.get();
    return display;
}

Display::~Display() {
    if (g_main == this) g_main = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Display::AddDrawPass(int order, DrawPass pass) {
    int id = nextPassId_++;
    auto at = std::upper_bound(passes_.begin(), passes_.end(), order,
                               [](int o, const Pass& p) { return o < p.order; });
    passes_.insert(at, Pass{id, order, std::move(pass)});
    return id;
}

void Display::RemoveDrawPass(int id) {
    std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

void Display::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || !window_ || event.window.windowID != SDL_GetWindowID(window_))
        return;
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resize(event.window.data1, event.window.data2);
}

void Display::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    onResized.Invoke(width_, height_);
}

void Display::RenderFrame() {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    // A pass may add or remove passes: run over a copy.
    std::vector<Pass> passes = passes_;
    for (const Pass& pass : passes) {
        try {
            pass.draw(renderer_);
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Error("A draw pass failed");
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void Display::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

bool Display::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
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
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        std::remove(temp.c_str());
        Log::Error("Screenshot: cannot write '" + path + "'");
    }
    return ok;
}

}  // namespace engine
