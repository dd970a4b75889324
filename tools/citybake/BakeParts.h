#pragma once
// The baker's own pieces, shared by its files (Baker.cpp makes the grid, the
// roads, the fire grid and the pictures; BakeAreas.cpp the areas;
// BakeWater.cpp the water): the shapes a bake passes between its steps and
// the JSON each shape is written as. Nothing outside the baker includes it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/serialization/Json.h"
#include "tools/citybake/Baker.h"
#include "tools/citybake/DistrictsFile.h"
#include "tools/citybake/Water.h"

namespace citybake::bake {

using Json = nlohmann::ordered_json;

enum class Cover : uint8_t { BARE = 0, ROAD, GRASS, WOOD, BUILDING, WATER };

struct Route {
    int64_t id, source, target;
    int16_t roadClass;
    bool bridge;
    std::string name;
    std::vector<std::string> meta;
    std::vector<Vec2> points;
};

struct Feature {
    Polygon polygon;
    Cover cover;
};

// The grid of tiles, worked out as the game does from the districts' box.
struct Grid {
    Box districts;  // the districts' box
    TileId topLeft, bottomRight;
    int64_t w = 0, h = 0;
    Box box;

    bool Contains(TileId t) const {
        return t.tx >= topLeft.tx && t.tx <= bottomRight.tx && t.ty >= topLeft.ty && t.ty <= bottomRight.ty;
    }
    // A shape goes to the tile of its centre (the mean of its points, as the
    // game places it); one reaching into the grid from outside goes to the
    // nearest tile of the grid; one wholly outside is left out.
    std::optional<TileId> Place(const std::vector<Vec2>& points) const {
        TileId t = TileOf(MeanVertex(points));
        if (Contains(t)) return t;
        if (!BoxOf(points).Intersects(box)) return std::nullopt;
        return Clamped(t);
    }
    TileId Clamped(TileId t) const {
        return {std::clamp(t.tx, topLeft.tx, bottomRight.tx), std::clamp(t.ty, topLeft.ty, bottomRight.ty)};
    }
};

struct TileContent {
    Json buildings = Json::array(), highways = Json::array(), construction = Json::array(), poi = Json::array();
};

using Tiles = std::map<TileId, TileContent>;

// Areas: buildings, construction sites, land cover, land use and
// points of interest, from closed ways and multipolygon relations.
struct Areas {
    std::vector<Feature> cover;
    std::map<Use, std::vector<MultiPolygon>> uses;
};

struct WaterContent {
    Json water = Json::array(), beaches = Json::array(), poi = Json::array(), sea = Json::array(),
         rivers = Json::array();
};

// Water: inland areas and the sea closed from the coastline inside the
// grid. A sea that would cover much of the roads means the coastline was
// read wrongly: then there is no sea rather than a flooded city.
struct Water {
    std::vector<WaterBody> bodies;
    std::vector<std::vector<Vec2>> coastlines;
    MultiPolygon sea, all;  // the grid's sea, and all its water
    std::map<TileId, WaterContent> tiles;
};

// The tags worth keeping as a shape's metadata, as "key=value".
std::vector<std::string> Meta(const Tags& tags);
// Leading number of a tag value ("12", "12.5 m", "4;5"); none when it has none.
std::optional<double> Number(const std::string& text);
Json ShapeJson(int64_t id, const std::vector<Vec2>& points, const std::vector<int>& tri, bool closed);
// The polygon's holes as shapes; null when it has none.
Json HolesJson(const Polygon& polygon);
// A point of the map: a border point, a point of interest, a water marker.
Json MarkerJson(int64_t id, const std::string& name, const std::string& type, Vec2 at, const Json& meta);

// The share, in percent, of the road points in the box (bridges aside)
// that would lie in the water.
int64_t FloodedRoads(const std::vector<Route>& routes, const MultiPolygon& water, const Box& box);

// The areas of the extract placed in the grid's tiles.
Areas PlaceAreas(const CityDescription& description, const Extract& extract, const Grid& grid, Tiles& tiles,
                 Summary& summary, Report& report);

// The grid's water: its bodies, the sea and each tile's water content.
Water BakeWater(const Extract& extract, const std::vector<Route>& routes, const Grid& grid, Report& report);

}  // namespace citybake::bake
