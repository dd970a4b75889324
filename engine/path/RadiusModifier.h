#pragma once
// Rounds the corners of a path's points: a tight path (the funnel's) turns
// on the very corners of what it bends around, so each interior corner is
// replaced by an arc of `radius` around it on the turn's outer side: the
// point where the incoming leg's offset meets the circle, `detail` points
// along the arc and the point where the outgoing leg's offset leaves it. The
// path then keeps the radius from each corner it turned on. Runs after the
// funnel.
#include <vector>

#include "engine/core/Math.h"
#include "engine/path/PathModifier.h"

namespace engine {

class RadiusModifier : public PathModifier {
public:
    float radius = 1;
    int detail = 1;

    int Order() const override { return 20; }
    void Apply(Path& path) override;
    // The rounded form of a list of points (ground plane; a corner's arc keeps
    // the corner's height).
    static std::vector<Vector3> Round(const std::vector<Vector3>& points, float radius, int detail);
};

}  // namespace engine
