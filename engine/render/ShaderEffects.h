#pragma once
// Shader values that change which pixels a draw covers rather than its
// colours: the city reveal's circle, a grid tile's blend with its eight
// neighbours, a traffic segment's stretch of its road, and a camera's blur.
// The OpenGL device draws them; SDL's renderer has no shaders and draws the
// items as they are.
#include <array>
#include <memory>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class Camera;
class Mesh;
struct Matrix4x4;
struct ResolvedProperties;

namespace ShaderProperty {
// A material (or block) with _Reveal 1 or an _Extent of its own hides what lies
// farther than its _Extent, else the global _GlobalExtent, from the global
// _GlobalCenter (x, y, z, 1); without a centre or an extent it hides nothing.
inline constexpr const char* Reveal = "_Reveal";
inline constexpr const char* GlobalCenter = "_GlobalCenter";
inline constexpr const char* GlobalExtent = "_GlobalExtent";
inline constexpr const char* Extent = "_Extent";
// A tile whose block carries _V blends it, across the tile, with its
// neighbours' values towards its edges and corners; its opacity is the blend.
inline constexpr const char* TileValues[9] = {"_V",    "_V_N",  "_V_E",  "_V_W", "_V_S",
                                              "_V_NE", "_V_NW", "_V_SE", "_V_SW"};
// A road with _MinV and _MaxV shows only the stretch of its texture's v
// between them, fading in over _RampUp and out over _RampDown (v units).
inline constexpr const char* MinV = "_MinV";
inline constexpr const char* MaxV = "_MaxV";
inline constexpr const char* RampUp = "_RampUp";
inline constexpr const char* RampDown = "_RampDown";
// The screen band a camera's blur covers (shares of its width) and the
// share over which it fades at a side inside the screen.
inline constexpr const char* ScreenBlurStart = "_ScreenBlurStart";
inline constexpr const char* ScreenBlurEnd = "_ScreenBlurEnd";
inline constexpr const char* ScreenBlurBorder = "_ScreenBlurBorder";
// A blur material's reach in pixels per pass.
inline constexpr const char* BlurSize = "_BlurSize";
}  // namespace ShaderProperty

// An extent or a stretch end at least this large bounds nothing: that
// effect is off.
inline constexpr float kUnbounded = 1e30f;

struct ShaderEffects {
    std::optional<Vector4> reveal;               // centre x, y, z and extent
    std::optional<std::array<float, 9>> tile;    // in TileValues' order
    std::optional<Vector4> traffic;              // min v, max v, ramp up, ramp down
    bool any() const { return reveal || tile || traffic; }
};

ShaderEffects ResolveShaderEffects(const ResolvedProperties& properties);

// Where a flat mesh lies: a fragment's place on it from its position in
// normalised device coordinates (ndcToPlane, column-major 3x3, applied to
// (x, y, 1) then divided by the third component) as shares (a, b) of the
// mesh's bounds, and the world point origin + a·across + b·along.
struct EffectPlane {
    float ndcToPlane[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Vector3 origin, across, along;
};
// The plane of the mesh's two widest local axes (a sprite's x and y), seen
// through viewProj; a mesh that is not flat is taken at its middle depth.
EffectPlane PlaneOf(const Mesh& mesh, const Matrix4x4& localToWorld, const Matrix4x4& viewProj);

// A blur over what a camera draws: iterations passes, each reaching
// radius pixels, over the band the ScreenBlur globals give, or over a band
// of its own (a lens's blur covers the whole view: (0, 1)).
struct CameraBlurPass {
    int iterations = 1;
    float radius = 3;
    std::optional<Vector2> band;
    float border = 0;
};
// Held weakly: a camera gone takes its blur with it; none removes it.
void SetCameraBlur(const std::shared_ptr<Camera>& camera, std::optional<CameraBlurPass> blur);
std::optional<CameraBlurPass> CameraBlurOf(const Camera& camera);

}  // namespace engine
