/*
 * Draws random directions and offsets from the shared random source.
 */
#include "foundation/maths/Vector3Extensions.h"

#include "foundation/random/RandomSource.h"

namespace Vector3Extensions {

engine::Vector2 RandomInsideUnitCircle() {
    IRandomSource& random = GameRandom::Shared();
    for (;;) {
        // Points of the square outside the circle are drawn again, which keeps the spread uniform
        // but makes the number of draws vary.
        engine::Vector2 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

engine::Vector3 OffsetInRandomRangeXZ(engine::Vector3 p, float min, float max) {
    engine::Vector2 dir = RandomInsideUnitCircle().Normalized();  // (0, 0) at length <= 0.00001
    // A zero direction leaves p where it is, yet this draw still happens.
    float d = GameRandom::Shared().Range(min, max);
    return {p.x + dir.x * d, p.y, p.z + dir.y * d};
}

}  // namespace Vector3Extensions
