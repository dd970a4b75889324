// Registration of the map shapes and boxes: their stored fields, in order.
#include "mapdata/tiles/OsmShape.h"

#include "engine/reflect/Reflect.h"
#include "mapdata/tiles/OsmPOI.h"
#include "mapdata/tiles/OsmPolygon.h"

CR_REGISTER(OsmShape);
CR_REGISTER(OsmPolygon);
CR_REGISTER(OsmPOI);

// The cached centre is left out; GetPoint works it out again from the world coordinates.
void OsmShape::Describe(engine::ClassBuilder<OsmShape>& c) {
    c.field("id", &OsmShape::id);
    c.field("x", &OsmShape::x);
    c.field("y", &OsmShape::y);
    c.field("tri", &OsmShape::tri);
    c.field("worldCoordinates", &OsmShape::worldCoordinates).notStored();
    c.field("lengthM", &OsmShape::lengthM);
}

void OsmPolygon::Describe(engine::ClassBuilder<OsmPolygon>& c) {
    // The shape's fields are named ahead of the polygon's own here, while the tile codec's tables
    // put meta and holes first.
    c.base<OsmShape>();
    c.field("meta", &OsmPolygon::meta);
    c.field("holes", &OsmPolygon::holes);
}

void OsmPOI::Describe(engine::ClassBuilder<OsmPOI>& c) {
    c.base<OsmPolygon>();
    c.field("name", &OsmPOI::name);
    c.field("type", &OsmPOI::type);
    // The marker object is not listed, since it exists only once made on the map.
    c.field("isBuilding", &OsmPOI::isBuilding);
}
