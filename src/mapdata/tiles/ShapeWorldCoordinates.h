#pragma once
// World points of map shapes: vertex i becomes the mapper's scene point of
// (y[i], x[i], altitude). Lives with the shapes so that the map data (the
// water tiles) and the city builder convert them the same way.
#include "foundation/geo/IPosMapper.h"
#include "mapdata/tiles/OsmPolygon.h"
#include "mapdata/tiles/OsmShape.h"

namespace ShapeWorldCoordinates {

// Fills worldCoordinates and sets lengthM to the line's length in metres. A
// shape with fewer x than y values is refused (logged, no points).
void Create(OsmShape& shape, float alt, const IPosMapper& mapper);
// The outline and every hole.
void Create(OsmPolygon& polygon, float alt, const IPosMapper& mapper);

}  // namespace ShapeWorldCoordinates
