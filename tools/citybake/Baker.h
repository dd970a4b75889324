#pragma once
// Turns an extract and a city description into the city's packaged files:
// the districts file and one city-data tile per tile of the grid that covers
// the districts. Everything is made in memory, in a fixed order, so the same
// input always gives the same bytes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/citybake/CityDescription.h"
#include "tools/citybake/Extract.h"
#include "tools/citybake/Geometry.h"
#include "tools/citybake/Pictures.h"
#include "tools/citybake/Report.h"

class DistrictsData;

namespace citybake {

constexpr int kZoom = 14;

// Road class codes written into the tiles; see tools/citybake/README.md.
// Larger for larger roads; negative for ways that are not roads. Ways of
// other highway values are not written.
std::optional<int16_t> RoadClass(const std::string& highway);

// The map's name of a point of interest's kind, or empty when the element is
// none of the kinds the game places.
std::string PoiType(const Tags& tags);

struct TileId {
    int64_t tx = 0, ty = 0;
    auto operator<=>(const TileId&) const = default;
};

// Zoom-14 tile numbering in Mercator metres: columns eastward, rows southward.
TileId TileOf(Vec2 p);
Box TileBox(TileId tile);
// The box of a tile of any zoom.
Box TileBoxAt(TileId tile, int zoom);

// The tiles the main menu's district view lays under a city: at its own zoom,
// 20 km beyond the city's box on every side.
struct DistrictViewTiles {
    int zoom = 11;
    TileId topLeft, bottomRight;
};
DistrictViewTiles DistrictViewTilesOf(const DistrictsData& districts);

struct Summary {
    int64_t districts = 0, tiles = 0, roads = 0, buildings = 0, pois = 0, borderPoints = 0, constructionAreas = 0;
    // Border points where the extract cut a road (counted in borderPoints too).
    int64_t cutRoads = 0;
    int64_t skipped = 0;
    // Water tiles: polygons of water (sea included) and of open sea, river
    // lines, beaches and water markers, counted per tile.
    int64_t waterPolygons = 0, seaPolygons = 0, riverLines = 0, beaches = 0, waterMarkers = 0;
    int64_t pictures = 0;
    // Which box the sea beyond the grid was closed in ("extract", "ring" or
    // "grid": the first where the coastline closes soundly).
    std::string outerSeaFrom;
};

struct BakedCity {
    std::string districtsJson;
    // Tile name ("tile_tx{X}_ty{Y}_z14") to the tile's JSON form.
    std::map<std::string, std::string> tilesJson;
    // Tile name to the JSON form of its water tile.
    std::map<std::string, std::string> waterJson;
    // Picture file name ("{tile|shader}_tx{X}_ty{Y}_z14_v1.0.png") to PNG
    // bytes: the bundle's pictures, of the grid's tiles.
    std::map<std::string, std::string> pictures;
    // The pictures packaged as single files: the ring around the grid and the
    // district view's ("shader_tx{X}_ty{Y}_z11_v1.0.png").
    std::map<std::string, std::string> packagedPictures;
    TileId topLeft, bottomRight;
    Summary summary;
};

struct BakeSettings {
    int32_t minRoadsCount = 300;
};

// Throws std::runtime_error when the city cannot be made (no district, too
// few roads, a stage naming an unknown district); skipped input is counted
// in `report`.
BakedCity Bake(const CityDescription& description, const Extract& extract, const BakeSettings& settings,
               Report& report);

}  // namespace citybake
