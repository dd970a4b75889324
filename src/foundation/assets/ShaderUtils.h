#pragma once
// Fills the nine-value arrays of the tiled overlay shaders (ShaderValues.h
// says what each position is) and sets them on a material.
#include <array>
#include <functional>

#include "engine/core/Math.h"
#include "foundation/assets/ShaderValues.h"
#include "foundation/maths/Array2D.h"
#include "foundation/collections/ArrayExtensions.h"

namespace engine {
class MaterialPropertyBlock;
}

namespace ShaderUtils {

// The shader property of each of the nine positions.
inline constexpr const char* kPositionProperties[9] = {"_V",    "_V_N",  "_V_E",  "_V_W", "_V_S",
                                                       "_V_NE", "_V_NW", "_V_SE", "_V_SW"};
// Global values: the wind that moves noise, and the tutorial highlight (the
// shaders spell "Turorial" so).
inline constexpr const char* kNoiseVector = "_NoiseVector";
inline constexpr const char* kTutorialDotPosition = "_TutorialDotPosition";
inline constexpr const char* kTutorialDotRadius = "_TutorialDotRadius";
inline constexpr const char* kTutorialDotShape = "_TutorialDotShape";
inline constexpr const char* kTutorialDotInteriorX = "_TurorialDotInteriorX";
inline constexpr const char* kTutorialDotInteriorY = "_TurorialDotInteriorY";
inline constexpr const char* kTutorialShowPulse = "_TutorialShowPulse";

// Marks a cell and its eight neighbours on a renderer's block: 1 where the
// value is above 0, else 0; cells outside the grid (the cell itself included)
// give 0.
void SetMaterialPropsInTiledShader(const Array2D<float>& values, int ix, int iy, engine::MaterialPropertyBlock& block);
void SetMaterialPropsInTiledShader(const Array2D<double>& values, int ix, int iy,
                                   engine::MaterialPropertyBlock& block);
// Sets the nine properties from the nine positions.
void SetMaterialPropsInTiledShader(const ValuesArray& valuesArray, engine::MaterialPropertyBlock& block);
// Sets only the positions whose flag is set, in kSetOrder.
void SetMaterialPropsInTiledShader(const ValuesArray& valuesArray, engine::MaterialPropertyBlock& block,
                                   const ChangeFlags& change);

void SetWindDirection(engine::Vector3 d);
void SetTutorialDot(engine::Vector2 pos, float r, float shp, float intX, float intY, bool pulse);

// The cell offsets (first index, second index) of the nine positions.
inline constexpr int kOffsets[9][2] = {{0, 0},  {-1, 0}, {0, -1}, {0, 1}, {1, 0},
                                       {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
// The order in which getters are asked and changed positions are set.
inline constexpr int kSetOrder[9] = {0, 2, 1, 4, 3, 5, 6, 7, 8};

// Fills the nine positions from the grid's elements; cells outside the grid give 0.
template <class T, class Getter>
void SetMaterialPropsInTiledShader(const Array2D<T>& values, Getter valueGetter, int ix, int iy,
                                   ValuesArray& valuesArray) {
    for (int p = 0; p < 9; ++p) {
        int a = ix + kOffsets[p][0], b = iy + kOffsets[p][1];
        valuesArray[static_cast<std::size_t>(p)] =
            ArrayExtensions::InBounds(values, a, b) ? static_cast<float>(valueGetter(values(a, b))) : 0.0f;
    }
}

// Fills the nine positions by asking the getter, which handles cells outside the grid.
void SetMaterialPropsInTiledShader(const std::function<float(int, int)>& valueGetter, int ix, int iy,
                                   ValuesArray& valuesArray);

// clamp(v, 0, 1) + v / 10, at most 2.9; values in (0, 0.5] are lifted by 1.
float ClampFire(double v);

}  // namespace ShaderUtils
