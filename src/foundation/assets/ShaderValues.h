#pragma once
// The nine-value arrays through which a grid cell's value and its eight
// neighbours pass to the tiled overlay shaders, apart from the functions that
// fill them: a cell holds them, and every grid's header reaches the cell.
// Positions, for cell (ix, iy):
// 0 (ix, iy), 1 (ix-1, iy), 2 (ix, iy-1), 3 (ix, iy+1), 4 (ix+1, iy),
// 5 (ix-1, iy-1), 6 (ix-1, iy+1), 7 (ix+1, iy-1), 8 (ix+1, iy+1).
#include <array>

namespace ShaderUtils {

using ValuesArray = std::array<float, 9>;
using ChangeFlags = std::array<bool, 9>;

}  // namespace ShaderUtils
