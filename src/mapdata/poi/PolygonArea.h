#pragma once
// Areas of triangulated map polygons and random points inside them.
#include <vector>

#include "engine/core/Math.h"
#include "foundation/random/PseudoRandom.h"
#include "mapdata/tiles/OsmPolygon.h"

namespace PolygonArea {

float triangleArea(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3);
// Triangles whose points cannot be found are logged and left out.
float polygonArea(const OsmPolygon& poly);
// Index i runs over the shape's own points, then over each hole's in order.
engine::Vector3 pointAtIndex(const OsmPolygon& poly, int i);
// Not uniform over the triangle: points crowd towards p3.
engine::Vector3 randomFromTriangle(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                   FloatStream& randomStream);
// Triangles are chosen in proportion to their area.
std::vector<engine::Vector3> randomFromArea(const std::vector<engine::Vector3>& points, const std::vector<int>& tri,
                                            int pointCount, FloatStream& randomStream);

}  // namespace PolygonArea
