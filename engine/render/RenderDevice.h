#pragma once
// Where drawing goes: the SDL renderer of a window, or nothing in headless runs.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;

namespace engine {

class Mesh;
struct Matrix4x4;
class Texture;
class Texture2D;
class RenderTexture;

// A vertex in target pixels, origin at the viewport's upper left (y down);
// texture coordinates with v = 0 at the top.
struct DeviceVertex {
    float x = 0, y = 0;
    Color32 color;
    float u = 0, v = 0;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    // Starts drawing into target (null: the window) within viewport (pixels,
    // origin at the target's upper left), clearing it when clear is given.
    virtual void BeginTarget(RenderTexture* target, Rect viewport, std::optional<Color> clear) = 0;
    virtual void DrawTriangles(Texture* texture, const std::vector<DeviceVertex>& vertices, const int* indices,
                               std::size_t indexCount) = 0;
    virtual void EndTarget() = 0;
    // Copies a render target (null: the window) into a texture of its size.
    virtual bool ReadPixels(RenderTexture* source, Texture2D& into) = 0;
    // Limits the next draws to clip (viewport pixels, origin at the upper
    // left); null lifts the limit. Ended with the target.
    virtual void SetClip(const Rect* clip) { (void)clip; }
    // Draws a sub-mesh that the device keeps on the card, transformed there
    // by mvp (object to clip space) and its colours times tint. False when
    // the device does not keep this mesh (yet): the caller then transforms it
    // and hands over triangles.
    virtual bool DrawMesh(const Mesh& mesh, int subMesh, const Matrix4x4& mvp, Color tint, Texture* texture) {
        (void)mesh, (void)subMesh, (void)mvp, (void)tint, (void)texture;
        return false;
    }
};

// Headless runs: accepts everything, draws nothing, counts what it was given.
class NullRenderDevice : public RenderDevice {
public:
    void BeginTarget(RenderTexture*, Rect, std::optional<Color>) override { ++targets; }
    void DrawTriangles(Texture*, const std::vector<DeviceVertex>&, const int*, std::size_t indexCount) override {
        ++drawCalls;
        triangles += indexCount / 3;
    }
    void EndTarget() override {}
    bool ReadPixels(RenderTexture* source, Texture2D& into) override;

    std::size_t targets = 0, drawCalls = 0, triangles = 0;
};

class SdlRenderDevice : public RenderDevice {
public:
    explicit SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {}
    void BeginTarget(RenderTexture* target, Rect viewport, std::optional<Color> clear) override;
    void DrawTriangles(Texture* texture, const std::vector<DeviceVertex>& vertices, const int* indices,
                       std::size_t indexCount) override;
    void EndTarget() override;
    bool ReadPixels(RenderTexture* source, Texture2D& into) override;
    void SetClip(const Rect* clip) override;
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Renderer* renderer_;
};

// Reads the window (or the current target) of an SDL renderer back into
// bottom-up pixels; false when the renderer cannot.
bool ReadRendererPixels(SDL_Renderer* renderer, int& width, int& height, std::vector<Color32>& pixels);

}  // namespace engine
