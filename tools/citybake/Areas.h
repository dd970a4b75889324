#pragma once
// Areas of the extract: closed ways and multipolygon or boundary relations
// assembled into polygons with their holes. Broken input (a member way or
// node the extract lacks, a ring that does not close) yields no area and a
// counted warning.
#include <optional>
#include <string>
#include <vector>

#include "tools/citybake/Extract.h"
#include "tools/citybake/Geometry.h"
#include "tools/citybake/Report.h"

namespace citybake {

// The way's points, or none when a node is missing (warned as "way with
// missing nodes").
std::optional<std::vector<Vec2>> WayLine(const Extract& extract, const Way& way, Report& report);

bool IsClosed(const Way& way);

// A closed way as a polygon; none (warned) when it does not close or lacks
// nodes.
std::optional<MultiPolygon> WayArea(const Extract& extract, const Way& way, Report& report);

// The relation's outer and inner rings joined from its member ways. `what`
// names the kind of area in warnings ("boundary", "multipolygon").
std::optional<MultiPolygon> RelationArea(const Extract& extract, const Relation& relation, const std::string& what,
                                         Report& report);

}  // namespace citybake
