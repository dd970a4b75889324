#pragma once
// A map polygon: the shape's vertices are its outer ring; triangulation
// indices run over the outer ring first and then over the points of each
// hole in order.
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "mapdata/tiles/OsmShape.h"

struct OsmPolygon : OsmShape {
    static void Describe(engine::ClassBuilder<OsmPolygon>& c);

    // The element's tags as free text.
    std::vector<std::string> meta;
    // Inner rings; none: the polygon has no hole array.
    std::shared_ptr<std::vector<OsmShape>> holes;

    void CleanStaticLocal() override {
        if (holes)
            for (auto& hole : *holes) hole.CleanStaticLocal();
        meta = {};
        OsmShape::CleanStaticLocal();
    }
};
