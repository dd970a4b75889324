/*
 * Fills a cell's neighbourhood array through a getter and shapes fire values.
 */
#include "foundation/ShaderUtils.h"

#include <algorithm>

namespace ShaderUtils {

void SetMaterialPropsInTiledShader(const std::function<float(int, int)>& valueGetter, int ix, int iy,
                                   ValuesArray& valuesArray) {
    for (int p : kSetOrder) valuesArray[static_cast<std::size_t>(p)] = valueGetter(ix + kOffsets[p][0], iy + kOffsets[p][1]);
}

float ClampFire(double v) {
    float a = static_cast<float>(std::clamp(v, 0.0, 1.0)) + static_cast<float>(v / 10.0);
    a = std::min(a, 2.9f);
    // The limit applies to the sum: 0.3 gives 0.33 and becomes 1.33, while 0.5 gives 0.55 and
    // stays.
    if (a != 0 && a <= 0.5f) a += 1;
    return a;
}

}  // namespace ShaderUtils
