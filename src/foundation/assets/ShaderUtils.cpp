/*
 * Carries grid values and a few global settings into shader properties. A cell's surroundings are
 * either marked straight onto a property block as 0 or 1, or first gathered into a ValuesArray and
 * then written in full or by change flags. Position p means the same cell throughout, because
 * kOffsets and kPositionProperties are indexed by the same p.
 */
#include "foundation/assets/ShaderUtils.h"

#include <algorithm>

#include "engine/render/Material.h"

namespace ShaderUtils {
namespace {

// All nine properties are written on each call, so nothing from an earlier cell remains in the
// block. For cell (0, 0), position 1 is (-1, 0), outside the grid, and gets 0.
template <class T>
void MarkCells(const Array2D<T>& values, int ix, int iy, engine::MaterialPropertyBlock& block) {
    for (int p : kSetOrder) {
        const int a = ix + kOffsets[p][0], b = iy + kOffsets[p][1];
        // The bounds test must come first, as it keeps values(a, b) from being read outside the
        // grid.
        const bool marked = ArrayExtensions::InBounds(values, a, b) && values(a, b) > 0;
        block.SetFloat(kPositionProperties[p], marked ? 1.0f : 0.0f);
    }
}

}  // namespace

void SetMaterialPropsInTiledShader(const Array2D<float>& values, int ix, int iy, engine::MaterialPropertyBlock& block) {
    MarkCells(values, ix, iy, block);
}

void SetMaterialPropsInTiledShader(const Array2D<double>& values, int ix, int iy,
                                   engine::MaterialPropertyBlock& block) {
    MarkCells(values, ix, iy, block);
}

void SetMaterialPropsInTiledShader(const ValuesArray& valuesArray, engine::MaterialPropertyBlock& block) {
    for (int p = 0; p < 9; ++p) block.SetFloat(kPositionProperties[p], valuesArray[static_cast<std::size_t>(p)]);
}

// Positions without a flag keep what the block already holds, so the flags must cover each value
// that differs from it; a new block needs all nine.
void SetMaterialPropsInTiledShader(const ValuesArray& valuesArray, engine::MaterialPropertyBlock& block,
                                   const ChangeFlags& change) {
    for (int p : kSetOrder)
        if (change[static_cast<std::size_t>(p)])
            block.SetFloat(kPositionProperties[p], valuesArray[static_cast<std::size_t>(p)]);
}

// Set globally rather than on one block, so shaders that read this name share the value.
void SetWindDirection(engine::Vector3 d) {
    engine::Shader::SetGlobalVector(kNoiseVector, engine::Vector4{d.x, d.y, d.z, 0});
}

void SetTutorialDot(engine::Vector2 pos, float r, float shp, float intX, float intY, bool pulse) {
    engine::Shader::SetGlobalVector(kTutorialDotPosition, engine::Vector4{pos.x, pos.y, 0, 0});
    engine::Shader::SetGlobalFloat(kTutorialDotRadius, r);
    engine::Shader::SetGlobalFloat(kTutorialDotShape, shp);
    engine::Shader::SetGlobalFloat(kTutorialDotInteriorX, intX);
    engine::Shader::SetGlobalFloat(kTutorialDotInteriorY, intY);
    engine::Shader::SetGlobalFloat(kTutorialShowPulse, pulse ? 1.0f : 0.0f);
}

void SetMaterialPropsInTiledShader(const std::function<float(int, int)>& valueGetter, int ix, int iy,
                                   ValuesArray& valuesArray) {
    // The getter is called nine times, for the cell itself first and then (ix, iy-1), (ix-1, iy)
    // and so on. It gets coordinates outside the grid at the edges.
    for (int p : kSetOrder) valuesArray[static_cast<std::size_t>(p)] = valueGetter(ix + kOffsets[p][0], iy + kOffsets[p][1]);
}

// The lift tests the sum, not v: 0.2 gives 0.22 and becomes 1.22, while 0.6 gives 0.66 and stays.
// 5 gives 1.5, and from 19 upwards the cap of 2.9 holds. Zero stays zero.
float ClampFire(double v) {
    float a = static_cast<float>(std::clamp(v, 0.0, 1.0)) + static_cast<float>(v / 10.0);
    a = std::min(a, 2.9f);
    if (a != 0 && a <= 0.5f) a += 1;
    return a;
}

}  // namespace ShaderUtils
