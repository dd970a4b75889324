/*
 * Carries triangles to SDL's renderer and reads pixels back, with a null device that answers reads
 * without drawing. A pass runs from BeginTarget, through SetClip and DrawTriangles, to EndTarget,
 * which returns to the default target with no clip or viewport set. The renderer's target is
 * shared state, so ReadPixels saves and restores it.
 */
#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstddef>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/DriverCalls.h"
#include "engine/render/Texture.h"

namespace engine {

// DrawTriangles hands vertex colours to SDL through a pointer cast, which needs the two types to
// match in layout; this checks the size.
static_assert(sizeof(Color32) == sizeof(SDL_Color));

// Fills the texture with transparent black and reports success, so callers take their usual path.
// Without a source the texture keeps its own size.
bool NullRenderDevice::ReadPixels(RenderTexture* source, Texture2D& into) {
    Vector2Int size = source ? Vector2Int{source->width(), source->height()} : Vector2Int{into.width(), into.height()};
    into.Resize(size.x, size.y);
    std::vector<Color32> clear(static_cast<std::size_t>(size.x) * size.y, Color32{0, 0, 0, 0});
    into.SetPixels32(clear);
    return true;
}

void SdlRenderDevice::BeginTarget(RenderTexture* target, Rect viewport, std::optional<Color> clear) {
    SDL_Texture* t = target ? target->DeviceTexture(renderer_) : nullptr;
    // A change of target draws what the renderer has queued.
    DriverCalls::Scope inDriver;
    SDL_SetRenderTarget(renderer_, t);
    // The casts drop fractions, so a viewport at 10.9 starts at 10.
    SDL_Rect vp{static_cast<int>(viewport.x), static_cast<int>(viewport.y), static_cast<int>(viewport.width),
                static_cast<int>(viewport.height)};
    SDL_RenderSetViewport(renderer_, &vp);
    if (clear) {
        // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and 1 becomes 255.5, which is
        // cut to 255.
        auto to8 = [](float f) { return static_cast<Uint8>(Mathf::Clamp01(f) * 255.0f + 0.5f); };
        // Without blending, the clear colour replaces the pixels and its alpha is stored; blended,
        // a transparent clear would change nothing.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, to8(clear->r), to8(clear->g), to8(clear->b), to8(clear->a));
        // Drawing coordinates are relative to the viewport, hence the 0, 0. A filled rectangle
        // stays inside the viewport, while SDL_RenderClear would wipe the whole target.
        SDL_Rect all{0, 0, vp.w, vp.h};
        SDL_RenderFillRect(renderer_, &all);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
}

void SdlRenderDevice::DrawTriangles(Texture* texture, const std::vector<DeviceVertex>& v, const int* indices,
                                    std::size_t indexCount) {
    if (v.empty() || indexCount == 0) return;
    SDL_Texture* tex = texture ? texture->DeviceTexture(renderer_) : nullptr;
    constexpr int stride = sizeof(DeviceVertex);
    const auto* base = reinterpret_cast<const std::byte*>(v.data());
    DriverCalls::CountDraw();
    DriverCalls::CountUpload(v.size() * sizeof(DeviceVertex) + indexCount * sizeof(int));
    // Queued, drawn when the renderer flushes (a target change, the
    // present): not timed, as reading the thread's clock around each of
    // thousands of draws would cost more than queueing them.
    if (SDL_RenderGeometryRaw(renderer_, tex, reinterpret_cast<const float*>(base + offsetof(DeviceVertex, x)), stride,
                              reinterpret_cast<const SDL_Color*>(base + offsetof(DeviceVertex, color)), stride,
                              reinterpret_cast<const float*>(base + offsetof(DeviceVertex, u)), stride,
                              static_cast<int>(v.size()), indices, static_cast<int>(indexCount), 4) != 0) {
        Log::Error(fmt::format("Drawing failed: {}", SDL_GetError()));
    }
}

// A null clip turns clipping off. The rectangle is relative to the current viewport, as SDL
// expects.
void SdlRenderDevice::SetClip(const Rect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(clip->x), static_cast<int>(clip->y), static_cast<int>(clip->width),
               static_cast<int>(clip->height)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderDevice::EndTarget() {
    DriverCalls::Scope inDriver;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
}

bool ReadRendererPixels(SDL_Renderer* renderer, int& w, int& h, std::vector<Color32>& pixels) {
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    // The output size is not that of a bound texture, so the target's own size replaces it.
    if (target) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    std::vector<Color32> top(static_cast<std::size_t>(w) * h);
    DriverCalls::Scope inDriver;
    // On a little-endian machine this format lays the bytes out as r, g, b, a, the order of
    // SDL_Color. A row is w * 4 bytes, without padding.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, top.data(), w * 4) != 0) {
        Log::Error(fmt::format("Reading pixels failed: {}", SDL_GetError()));
        return false;
    }
    // SDL delivers the top row first and the result starts with the bottom one, so rows are copied
    // in reverse: with h = 3, row 0 goes to row 2. The vector is touched only after a successful
    // read, though w and h may already have changed.
    pixels.resize(top.size());
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(h - 1 - y) * w], &top[static_cast<std::size_t>(y) * w],
                    static_cast<std::size_t>(w) * sizeof(Color32));
    return true;
}

bool SdlRenderDevice::ReadPixels(RenderTexture* source, Texture2D& into) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, source ? source->DeviceTexture(renderer_) : nullptr);
    int w = 0, h = 0;
    std::vector<Color32> px;
    const bool ok = ReadRendererPixels(renderer_, w, h, px);
    // Restored before the result is checked, so a failed read also leaves the caller's target
    // bound. The texture is changed only on success.
    SDL_SetRenderTarget(renderer_, previous);
    if (!ok) return false;
    into.Resize(w, h);
    into.SetPixels32(px);
    into.Apply();
    return true;
}

}  // namespace engine
