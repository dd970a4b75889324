#pragma once
// Drawing through an OpenGL 3.3 core context on the game's window. Triangles
// handed over each frame go through one stream vertex buffer; meshes that
// stay the same from one frame to the next are kept in vertex buffers of
// their own and transformed by the vertex shader; textures are uploaded once
// (again only when their pixels change) and render textures are framebuffers.
// Its pictures match the SDL device's: the same blending, clamped texture
// edges and no depth buffer. Main thread only, with its context current.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/AtlasPacker.h"
#include "engine/render/ChannelShading.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ShaderEffects.h"
#include "engine/render/StaticBatch.h"

struct SDL_Window;

namespace engine {

struct GlTextureCopy;
enum class FilterMode;

class GlRenderDevice : public RenderDevice {
public:
    // A 3.3 core context on window (made with SDL_WINDOW_OPENGL), made
    // current. Null, with why set, when the driver cannot give one.
    static std::unique_ptr<GlRenderDevice> Create(SDL_Window* window, std::string* why = nullptr);
    ~GlRenderDevice() override;
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;

    void BeginTarget(RenderTexture* target, Rect viewport, std::optional<Color> clear) override;
    void DrawTriangles(Texture* texture, const std::vector<DeviceVertex>& vertices, const int* indices,
                       std::size_t indexCount) override;
    void EndTarget() override;
    bool ReadPixels(RenderTexture* source, Texture2D& into) override;
    void SetClip(const Rect* clip) override;
    bool DrawMesh(const Mesh& mesh, int subMesh, const Matrix4x4& mvp, Color tint, Texture* texture) override;
    // Draws a batch's combined mesh (world space) with the camera's matrix;
    // its owner rebuilds it on every change, so its contents go unchecked.
    // inAtlasPage: its texture coordinates are already those of texture's
    // atlas page (its members' pictures are neighbours there).
    bool DrawBatch(const Mesh& combined, const Matrix4x4& viewProj, Color tint, Texture* texture,
                   bool inAtlasPage = false);
    // What draws that may share a batch have in common: texture's atlas
    // page once it has one, else texture itself.
    const void* BatchTextureKey(const Texture* texture) const;
    // Where texture sits in its atlas page, if it has one.
    std::optional<AtlasRegion> AtlasRegionOf(const Texture* texture) const;
    // The batches the scenes draw on this device.
    StaticBatches& batches() { return batches_; }
    // Copies viewport's pixels of from, a render target of the current
    // target's size, to the same place in the current target.
    bool CopyFromTarget(RenderTexture& from, Rect viewport);
    // The size of what is being drawn into (the window outside BeginTarget).
    int TargetWidth() const { return targetWidth_; }
    int TargetHeight() const { return targetHeight_; }
    // Colours the next draws' textures by shading (null: as they are).
    void SetChannelShading(const ChannelShading* shading);
    // Draws the next draws through the effects (null: none) on plane, the
    // place of the mesh they come from (needed by the reveal and the tiles).
    void SetEffects(const ShaderEffects* effects, const EffectPlane* plane);
    // Blurs the current target's viewport by pass, mixed into the band
    // [start, end] of its width that fades over border on an inner side.
    void BlurViewport(float start, float end, float border, const CameraBlurPass& pass);
    // Draws the next draws with the replacement shader of that name (null:
    // as their materials say). False, drawing as they say, when the name is
    // not registered or its source does not build.
    bool UseReplacementShader(const std::string* name);
    // Draw calls handed to the card since the last call.
    std::size_t TakeFrameDrawCalls();

    // Draw calls of the last frame presented (from the present before it).
    std::size_t PresentedFrameDrawCalls() const { return presentedFrameCalls_; }

    // Clears the whole window (before a frame's passes).
    void ClearWindow(Color32 color);
    void Present();
    // Waits until the card has drawn everything handed to it.
    void Finish();

    // A mesh is kept on the card once it was drawn unchanged this many times.
    static constexpr int kFramesBeforeKept = 2;
    struct Stats {
        std::size_t meshUploads = 0, textureUploads = 0, streamDraws = 0, keptDraws = 0;
        // Draws made with blending on, and those wholly opaque made without.
        std::size_t blendedDraws = 0, opaqueDraws = 0;
    };
    const Stats& stats() const { return stats_; }
    std::string Describe() const;  // the driver's renderer and version

private:
    GlRenderDevice();
    bool Init(std::string* why);
    void ApplyTarget();
    // The texture to sample texture from, bound: its atlas page (region then
    // says where in it) when atlasAllowed and it has one, else its own.
    unsigned TextureName(Texture* texture, bool atlasAllowed = false, const AtlasRegion** region = nullptr);
    bool PlaceInAtlas(GlTextureCopy& copy, FilterMode filter);
    // Gives an atlas picture a texture of its own, up to date.
    void OwnCopy(GlTextureCopy& copy, Texture2D& picture);
    // Hands the stream draws waiting to be merged to the card as one call.
    void FlushStream();
    bool BindTarget(RenderTexture* target, int& width, int& height);
    void WindowSize(int& width, int& height) const;
    // Hands the current channel shading to program 0 (stream) or 1 (mesh),
    // in use, when it changed since that program last had it.
    void ApplyShading(int program);
    // Hands the effects to the effect program 0 (stream) or 1 (mesh), in use.
    void ApplyEffects(int program, bool textured);
    // Whether texture (bound as name, 0: none) draws only alpha-255 texels
    // under the current shading.
    bool TextureOpaque(Texture* texture, unsigned name) const;
    void SetBlending(bool on);
    void CountBlending(bool on);
    bool DrawKept(const Mesh& mesh, int subMesh, const Matrix4x4& mvp, Color tint, Texture* texture, bool trustRevision,
                  bool inAtlasPage);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    unsigned serial_ = 0;
    // Textured (with channel shading) and flat (vertex colour only) programs.
    unsigned streamProgram_ = 0, meshProgram_ = 0, flatStreamProgram_ = 0, flatMeshProgram_ = 0;
    int streamViewport_ = -1, meshMvp_ = -1, meshTint_ = -1, meshUvRect_ = -1;
    int flatStreamViewport_ = -1, flatMeshMvp_ = -1, flatMeshTint_ = -1;
    unsigned streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0;
    std::size_t vboCapacity_ = 0, iboCapacity_ = 0, vboUsed_ = 0, iboUsed_ = 0;

    // The target being drawn: its framebuffer, size and the viewport (pixels,
    // origin at the upper left); outside BeginTarget, the whole window.
    unsigned framebuffer_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    Rect viewport_;
    std::optional<Rect> clip_;  // the scissor in use (none: off)
    std::uint64_t targetSerial_ = 1;  // counts BeginTarget calls
    Stats stats_;

    std::optional<ChannelShading> shading_;
    std::uint64_t shadingSerial_ = 1;
    struct ShadingUniforms {
        int shaded = -1, base = -1, red = -1, green = -1, blue = -1;
        std::uint64_t serial = 0;
    };
    // The stream, mesh, effect stream and effect mesh programs.
    ShadingUniforms shadingUniforms_[4];
    unsigned effectStreamProgram_ = 0, effectMeshProgram_ = 0;
    int effectStreamViewport_ = -1, effectMeshMvp_ = -1, effectMeshTint_ = -1, effectMeshUvRect_ = -1;
    struct EffectUniforms {
        int textured = -1, viewportGl = -1, ndcToPlane = -1, origin = -1, across = -1, along = -1;
        int reveal = -1, revealAt = -1, tile = -1, tileValues = -1, traffic = -1, trafficRange = -1;
        std::uint64_t serial = 0;
    };
    EffectUniforms effectUniforms_[2];
    // The replacement shaders compiled so far, by name (a failed build is
    // kept, with no programs, until the name is registered anew).
    struct ReplacementPrograms {
        std::uint64_t revision = 0;
        unsigned stream = 0, mesh = 0;
        int viewport = -1, streamTextured = -1, mvp = -1, tint = -1, uvRect = -1, meshTextured = -1;
    };
    std::unordered_map<std::string, ReplacementPrograms> replacementPrograms_;
    const ReplacementPrograms* replacement_ = nullptr;
    std::optional<ShaderEffects> effects_;
    EffectPlane plane_;
    std::uint64_t effectsSerial_ = 1;
    // The blur's programs and its three pictures of the viewport's size:
    // the sharp copy and two that the passes go back and forth between.
    unsigned blurProgram_ = 0, bandProgram_ = 0;
    int blurStep_ = -1, bandBand_ = -1;
    unsigned blurTextures_[3] = {}, blurFramebuffers_[3] = {};
    int blurWidth_ = 0, blurHeight_ = 0;
    std::size_t frameDrawCalls_ = 0;
    bool blending_ = true;
    std::size_t callsSincePresent_ = 0, presentedFrameCalls_ = 0;
    StaticBatches batches_;

    // Atlas pages, and a framebuffer for copying a picture out of one.
    struct AtlasPages;
    std::unique_ptr<AtlasPages> atlas_;
    unsigned copyFramebuffer_ = 0;
    std::vector<Color32> uploadScratch_;
    // Stream draws that only differ by where in one texture they sample go
    // to the card as one call, in the order they came.
    struct StreamKey {
        unsigned texture = 0;
        bool blend = true;
        std::uint64_t shading = 0;
        std::uint64_t effects = 0;  // 0: none
        bool operator==(const StreamKey&) const = default;
    };
    StreamKey pendingKey_;
    std::vector<DeviceVertex> pendingVertices_;
    std::vector<int> pendingIndices_;
};

}  // namespace engine
