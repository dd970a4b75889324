/*
 * Projects a shape's vertices into scene space and measures the path through them, for an outline
 * and then each of its holes.
 */
#include "mapdata/tiles/ShapeWorldCoordinates.h"

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "foundation/maths/MetricUnits.h"

namespace ShapeWorldCoordinates {

void Create(OsmShape& shape, float alt, const IPosMapper& mapper) {
    std::size_t n = shape.y.size();
    if (shape.x.size() < n) {
        // The mapper would read past the x values: refuse the shape.
        engine::Log::Error("Fail 2 createWorldCoordinates shape.x shorter than shape.y shape.id=" +
                           std::to_string(shape.id));
        // Going on with no points replaces any earlier world coordinates with an empty list and
        // sets the length to 0.
        n = 0;
    }
    std::vector<engine::Vector3> world(n);
    for (std::size_t i = 0; i < n; ++i) world[i] = mapper.toSceneSpace(shape.y[i], shape.x[i], alt);
    double length = 0;
    // The path is left open: points 3 and then 4 units apart give 7, without the edge back to the
    // start.
    for (std::size_t i = 1; i < n; ++i) length += engine::Vector3::Distance(world[i - 1], world[i]);
    shape.worldCoordinates = std::move(world);
    shape.lengthM = n < 2 ? 0.0f : static_cast<float>(length) * MetricUnits::METERS_PER_UNIT();
}

void Create(OsmPolygon& polygon, float alt, const IPosMapper& mapper) {
    // The cast picks the shape overload; without it this function would call itself forever.
    Create(static_cast<OsmShape&>(polygon), alt, mapper);
    if (polygon.holes)
        for (OsmShape& hole : *polygon.holes) Create(hole, alt, mapper);
}

}  // namespace ShapeWorldCoordinates
