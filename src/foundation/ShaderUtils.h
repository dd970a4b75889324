#pragma once
// The nine-value arrays through which a grid cell's value and its eight
// neighbours pass to the tiled overlay shaders. Positions, for cell (ix, iy):
// 0 (ix, iy), 1 (ix-1, iy), 2 (ix, iy-1), 3 (ix, iy+1), 4 (ix+1, iy),
// 5 (ix-1, iy-1), 6 (ix-1, iy+1), 7 (ix+1, iy-1), 8 (ix+1, iy+1).
#include <array>
#include <functional>

#include "foundation/Array2D.h"
#include "foundation/ArrayExtensions.h"

namespace ShaderUtils {

using ValuesArray = std::array<float, 9>;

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
