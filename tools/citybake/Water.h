#pragma once
// The water of a packaged city: inland water areas (lakes, reservoirs, river
// areas, harbour basins, marinas) with their islands cut out, the open sea
// closed from the coastline against the map's box, named rivers entering the
// map, and beaches.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/citybake/Extract.h"
#include "tools/citybake/Geometry.h"
#include "tools/citybake/Report.h"

namespace citybake {

struct WaterBody {
    int64_t id = 0;  // way id, or the negated relation id
    std::string name;
    std::string type;  // "lake", "riverbank", "reservoir", "marina", ...
    MultiPolygon area;  // islands cut out
    Tags tags;
};

struct RiverLine {
    int64_t id = 0;  // the first way's id
    std::string name;
    std::vector<Vec2> points;  // in flow direction, not clipped
    Tags tags;
};

struct Beach {
    int64_t id = 0;
    std::string name;
    MultiPolygon area;
    Tags tags;
};

// The marker type of a water area's tags, or empty when the tags name no
// water area the game plays on.
std::string WaterType(const Tags& tags);

// Inland water areas of the extract; islands (natural=island/islet,
// place=island/islet) lying in an area are cut out of it.
std::vector<WaterBody> WaterBodies(const Extract& extract, Report& report);

std::vector<Beach> Beaches(const Extract& extract, Report& report);

// Named rivers (waterway=river) joined way to way in flow direction, kept when
// the joined line starts outside the box, or continues a kept one, and passes
// through the box.
std::vector<RiverLine> RiversEnteringBox(const Extract& extract, const Box& box, Report& report);

// The sea inside the box. Coastlines have the land on their left: a line
// crossing the box is closed along the box's edge clockwise, keeping the sea
// on the right; a closed coastline inside the box is an island (counter-
// clockwise) or a sea inlet (clockwise). A box crossed by no coastline is sea
// when its largest closed coastline is an island, else land.
//
// Coastline that cannot be closed soundly (a line ending inside the box,
// crossings that do not alternate between land and sea) gives no sea and a
// warning ("coastline not closed") rather than water over the land.
MultiPolygon SeaInBox(const std::vector<std::vector<Vec2>>& coastlines, const Box& box, Report& report);

// The sea inside the box carried on beyond it for `reach`: each stretch of a
// side that is sea goes on straight outward, and a corner that is sea fills
// the quarter beyond it; land sides stay land.
MultiPolygon CarriedSea(const MultiPolygon& seaInBox, const Box& box, double reach);

// The natural=coastline ways joined end to start into lines (closed rings
// repeat their first point at the end). Ways lacking nodes are warned about.
std::vector<std::vector<Vec2>> CoastlineLines(const Extract& extract, Report& report);

// A point inside the area (on the widest inside span of a line across it);
// the mean vertex for a degenerate area.
Vec2 InsidePoint(const MultiPolygon& area);

}  // namespace citybake
