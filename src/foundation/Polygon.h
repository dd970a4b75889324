#pragma once
// A 2D polygon with optional part polygons.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

class Polygon {
public:
    std::vector<engine::Vector2> points;
    std::vector<Polygon> polygons;

    // Odd-even rule over the edges of this polygon and of its parts, with a
    // ray from the left towards the point.
    bool ContainsPoint(engine::Vector2 p) const {
        bool inside = false;
        Toggle(p, inside);
        return inside;
    }

private:
    void Toggle(engine::Vector2 p, bool& inside) const {
        const std::size_t n = points.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            engine::Vector2 a = points[i], b = points[j];
            if ((a.y > p.y) != (b.y > p.y)) {
                float crossX = (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x;
                if (crossX < p.x) inside = !inside;
            }
        }
        for (const Polygon& part : polygons) part.Toggle(p, inside);
    }
};
