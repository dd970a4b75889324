/*
 * Turns the loose shader values on a draw into the few effects a device has to apply, and works
 * out where a flat mesh lies on the screen so that a fragment can be placed on it.
 * ResolveShaderEffects reads the draw's block, then its material, and for the reveal the globals;
 * an effect left unset is off. PlaneOf inverts the mesh's projection. The blur settings are a
 * separate table by camera.
 */
#include "engine/render/ShaderEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/PerCamera.h"

namespace engine {

namespace {
// A draw's own value (its block's, else its material's): every draw asks for
// these each frame, and only the reveal's centre and extent are global. The
// names are strings made once: a lookup by a literal built one each time.
std::optional<float> Own(const ResolvedProperties& p, const std::string& name) {
    // A block that lacks the name falls through to the material, so a block may override one value
    // and leave the others alone.
    if (p.block && !p.block->empty())
        if (auto v = p.block->FindFloat(name)) return v;
    if (p.material && !p.material->properties.empty()) return p.material->properties.FindFloat(name);
    return std::nullopt;
}

struct EffectNames {
    std::string extent = ShaderProperty::Extent, reveal = ShaderProperty::Reveal,
                globalExtent = ShaderProperty::GlobalExtent, globalCenter = ShaderProperty::GlobalCenter,
                minV = ShaderProperty::MinV, maxV = ShaderProperty::MaxV, rampUp = ShaderProperty::RampUp,
                rampDown = ShaderProperty::RampDown;
    std::array<std::string, 9> tile;
    EffectNames() {
        for (std::size_t i = 0; i < tile.size(); ++i) tile[i] = ShaderProperty::TileValues[i];
    }
};
const EffectNames& Names() {
    // Built on the first call and shared from then on, so later draws look values up without
    // making strings.
    static const EffectNames names;
    return names;
}
}  // namespace

ShaderEffects ResolveShaderEffects(const ResolvedProperties& p) {
    using namespace ShaderProperty;
    ShaderEffects e;
    // Most draws carry no value of their own.
    if ((!p.block || p.block->empty()) && (!p.material || p.material->properties.empty())) return e;
    const EffectNames& n = Names();
    const std::optional<float> own = Own(p, n.extent);
    // An extent of the draw's own switches the reveal on by itself; otherwise a non-zero _Reveal
    // is needed, and the extent then comes from the globals. A negative extent becomes 0.
    if (own || Own(p, n.reveal).value_or(0) != 0) {
        const std::optional<float> extent = own ? own : Shader::Globals().FindFloat(n.globalExtent);
        const std::optional<Vector4> centre = Shader::Globals().FindVector(n.globalCenter);
        if (extent && centre && *extent < kUnbounded)
            e.reveal = Vector4{centre->x, centre->y, centre->z, std::max(*extent, 0.0f)};
    }
    // The tile's own _V decides whether there is a blend at all; a neighbour without a value
    // counts as 0.
    if (const std::optional<float> v = Own(p, n.tile[0])) {
        std::array<float, 9> values{*v};
        for (std::size_t i = 1; i < 9; ++i) values[i] = Own(p, n.tile[i]).value_or(0);
        e.tile = values;
    }
    // Both ends are needed. They may come in either order: _MinV 5 with _MaxV 2 gives the stretch
    // 2 to 5. A stretch open at one end only is still an effect.
    const std::optional<float> lo = Own(p, n.minV), hi = lo ? Own(p, n.maxV) : std::nullopt;
    // A range over the whole road leaves it as it is.
    if (lo && hi && !(std::min(*lo, *hi) <= -kUnbounded && std::max(*lo, *hi) >= kUnbounded))
        e.traffic = Vector4{std::min(*lo, *hi), std::max(*lo, *hi), std::max(Own(p, n.rampUp).value_or(0), 0.0f),
                            std::max(Own(p, n.rampDown).value_or(0), 0.0f)};
    return e;
}

EffectPlane PlaneOf(const Mesh& mesh, const Matrix4x4& localToWorld, const Matrix4x4& viewProj) {
    EffectPlane plane;
    // The bounds start from the first vertex, so an empty mesh has to leave here, with the default
    // plane.
    if (mesh.vertices.empty()) return plane;
    Vector3 lo = mesh.vertices.front(), hi = lo;
    for (const Vector3& v : mesh.vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    const float size[3] = {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
    // The axis of least extent is taken as the depth. Sizes of 4, 2 and 0 give thin = 2, and the
    // loop below leaves axes 0 and 1 for across and along.
    const int thin = static_cast<int>(std::min_element(std::begin(size), std::end(size)) - std::begin(size));
    int axes[2], n = 0;
    for (int a = 0; a < 3; ++a)
        if (a != thin) axes[n++] = a;
    // A side of no length gets 1 instead: a zero vector would make a zero column in the matrix
    // below, which then has no inverse.
    auto unit = [](int axis, float length) {
        Vector3 v;
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = length > 0 ? length : 1.0f;
        return v;
    };
    // The origin is the lower corner, moved to the middle of the depth: with z from 0 to 2 the
    // plane lies at z = 1. Shares (0, 0) and (1, 1) are thus opposite corners of the bounds.
    Vector3 origin = lo;
    (thin == 0 ? origin.x : thin == 1 ? origin.y : origin.z) += size[thin] * 0.5f;
    plane.origin = localToWorld.MultiplyPoint3x4(origin);
    plane.across = localToWorld.MultiplyVector(unit(axes[0], size[axes[0]]));
    plane.along = localToWorld.MultiplyVector(unit(axes[1], size[axes[1]]));
    // (a, b, 1) to clip x, y and w.
    const Vector4 cols[3] = {viewProj * Vector4{plane.across.x, plane.across.y, plane.across.z, 0},
                             viewProj * Vector4{plane.along.x, plane.along.y, plane.along.z, 0},
                             viewProj * Vector4{plane.origin.x, plane.origin.y, plane.origin.z, 1}};
    // Clip z is left out, since a place on the plane needs only x, y and w; that makes the mapping
    // a square matrix that can be inverted.
    double h[3][3];  // h[row][col]
    for (int c = 0; c < 3; ++c) {
        h[0][c] = cols[c].x;
        h[1][c] = cols[c].y;
        h[2][c] = cols[c].w;
    }
    const double det = h[0][0] * (h[1][1] * h[2][2] - h[1][2] * h[2][1]) -
                       h[0][1] * (h[1][0] * h[2][2] - h[1][2] * h[2][0]) +
                       h[0][2] * (h[1][0] * h[2][1] - h[1][1] * h[2][0]);
    if (std::fabs(det) < 1e-20) return plane;  // seen edge on: nothing of it shows
    double inv[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // The cofactor of (c, r), for the transposed adjugate.
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            // Taking the rows and columns cyclically gives each cofactor its sign, so no separate
            // minus is needed.
            inv[r][c] = (h[r1][c1] * h[r2][c2] - h[r1][c2] * h[r2][c1]) / det;
        }
    // Column-major: inv[0][1] goes to slot 3.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) plane.ndcToPlane[c * 3 + r] = static_cast<float>(inv[r][c]);
    return plane;
}

namespace {
PerCamera<CameraBlurPass>& BlurSettings() {
    static PerCamera<CameraBlurPass> settings;
    return settings;
}
}  // namespace

void SetCameraBlur(const std::shared_ptr<Camera>& camera, std::optional<CameraBlurPass> blur) {
    BlurSettings().Set(camera, std::move(blur));
}

std::optional<CameraBlurPass> CameraBlurOf(const Camera& camera) { return BlurSettings().Of(camera); }

}  // namespace engine
