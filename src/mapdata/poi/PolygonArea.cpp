/*
 * Measures triangulated polygons and draws random points from triangle lists. A triangulation is a
 * flat list of corner indices, three per triangle; polygonArea resolves them through pointAtIndex,
 * which also reaches into holes, while randomFromArea indexes one plain point list. Random numbers
 * come from the caller's stream, so the number and order of draws are part of the result.
 */
#include "mapdata/poi/PolygonArea.h"

#include <stdexcept>
#include <string>

#include "engine/log/Log.h"

namespace PolygonArea {

using engine::Vector3;

float triangleArea(Vector3 p1, Vector3 p2, Vector3 p3) {
    // The cross product's length is the parallelogram's area, hence the half. Corners (0,0,0),
    // (4,0,0), (0,0,3) give 12 / 2 = 6, whatever the winding.
    return Vector3::Cross(p1 - p2, p1 - p3).Magnitude() / 2.0f;
}

Vector3 pointAtIndex(const OsmPolygon& poly, int i) {
    if (i >= 0) {
        auto index = static_cast<std::size_t>(i);
        if (index < poly.worldCoordinates.size()) return poly.worldCoordinates[index];
        // The index becomes relative to the holes: with 4 outline points and a first hole of 3,
        // index 5 becomes 1, that hole's second point.
        index -= poly.worldCoordinates.size();
        if (!poly.holes)
            throw std::runtime_error("Cannot find point in triangulation (no holes) for " + std::to_string(poly.id));
        for (const OsmShape& hole : *poly.holes) {
            if (index < hole.worldCoordinates.size()) return hole.worldCoordinates[index];
            index -= hole.worldCoordinates.size();
        }
    } else if (!poly.holes) {
        throw std::runtime_error("Cannot find point in triangulation (no holes) for " + std::to_string(poly.id));
    }
    throw std::runtime_error("Cannot find point in triangulation for " + std::to_string(poly.id));
}

float polygonArea(const OsmPolygon& poly) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < poly.tri.size(); i += 3) {
        // The try sits inside the loop so that one bad index costs one triangle and not the whole
        // sum.
        try {
            sum += triangleArea(pointAtIndex(poly, poly.tri[i + 2]), pointAtIndex(poly, poly.tri[i + 1]),
                                pointAtIndex(poly, poly.tri[i]));
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        }
    }
    return sum;
}

Vector3 randomFromTriangle(Vector3 p1, Vector3 p2, Vector3 p3, FloatStream& randomStream) {
    // Two separate statements fix the order of the draws; inside one expression the compiler could
    // swap them.
    float r1 = randomStream();
    float r2 = randomStream();
    return p1 + (p3 - p1) * r1 + (p2 - p1) * (r2 * (1 - r1));
}

std::vector<Vector3> randomFromArea(const std::vector<Vector3>& points, const std::vector<int>& tri,
                                    int pointCount, FloatStream& randomStream) {
    std::vector<float> area;
    float total = 0;
    for (std::size_t k = 0; 3 * k + 2 < tri.size(); ++k) {
        area.push_back(triangleArea(points.at(tri[3 * k + 2]), points.at(tri[3 * k + 1]), points.at(tri[3 * k])));
        total += area.back();
    }
    std::vector<Vector3> result;
    // Asking for no points is valid even without triangles; only a real request needs one to
    // choose from.
    if (pointCount <= 0) return result;
    if (area.empty()) throw std::invalid_argument("randomFromArea needs at least one triangle");
    for (int n = 0; n < pointCount; ++n) {
        // Walks the areas until x falls inside one. With areas 1 and 3 and a draw of 0.5, x starts
        // at 2, passes the first triangle, and stops in the second with 1 left.
        float x = total * randomStream();
        std::size_t k = 0;
        // Rounding can leave x above every remaining area: take the last triangle.
        while (k + 1 < area.size() && area[k] < x) {
            x -= area[k];
            ++k;
        }
        result.push_back(randomFromTriangle(points.at(tri[3 * k]), points.at(tri[3 * k + 1]),
                                            points.at(tri[3 * k + 2]), randomStream));
    }
    return result;
}

}  // namespace PolygonArea
