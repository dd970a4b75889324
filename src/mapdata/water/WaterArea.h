#pragma once
// The water of the loaded city: the water tiles turned into water bodies
// large enough to play on, one set of water-district polygons per body, with
// the sea areas, water markers, beaches and rivers handed to their sets.
//
// Tile polygons are checked before any recursive or quadratic step: a ring
// needs three points and finite coordinates, rings beyond kMaxRingPoints are
// thinned out in linear passes to kMaxReducedRingPoints (or, when that is not
// enough, skipped with a warning) and the
// whole water holds at most kMaxWaterPoints points. Tile polygons carry one
// level of holes, so the water polygon nests one level deep by construction.
#include <memory>
#include <vector>

#include "foundation/maths/Polygon.h"
#include "foundation/geo/WebMercatorMapper.h"
#include "mapdata/tiles/OsmNamedPolygon.h"
#include "mapdata/tiles/OsmPOI.h"
#include "mapdata/tiles/WaterData.h"
#include "mapdata/water/WaterDistrictPolygons.h"

namespace WaterDataReader {

constexpr std::size_t kMaxRingPoints = 100000;
// What a ring beyond kMaxRingPoints must be thinned down to.
constexpr std::size_t kMaxReducedRingPoints = kMaxRingPoints / 10;
constexpr std::size_t kMaxWaterPoints = 1000000;

struct WaterRings {
    // The tiles' water polygons and their holes (islands), in tile order.
    std::vector<Polygon::Ptr> water;
    std::vector<Polygon::Ptr> holes;
};

// The water rings of all tiles; none when no tile has water. Tiles without
// water polygons are not read at all. Beaches (equal points once) and river
// lines (by map id) come back in order of first appearance.
WaterRings ReadWaterData(const std::vector<std::shared_ptr<WaterData>>& tiles, const IPosMapper& mapper,
                         std::vector<std::shared_ptr<OsmPOI>>& beaches, std::vector<Polygon::Ptr>& seaPolygons,
                         std::vector<std::shared_ptr<OsmNamedPolygon>>& rivers);

// All water as one polygon: the water rings united, the holes cut out, each
// resulting ring simplified at the tolerance. Islands stay holes whichever
// tile polygon holds them, and overlapping water rings merge.
Polygon::Ptr UniteWater(const WaterRings& rings, float simplification);

}  // namespace WaterDataReader

class WaterArea {
public:
    // mapWidth and mapHeight: the map grid's size in tiles times the quad size.
    WaterArea(std::vector<std::shared_ptr<WaterData>> tiles, std::shared_ptr<const WebMercatorMapper> mapper,
              bool hadWaterPreviously, float mapWidth, float mapHeight);

    bool IsValid() const { return !waterDistrictPolygons.empty(); }
    float TotalAreaOfWater() const;
    float TotalAreaOfDeepWater() const;
    // The first set's water with the other sets' water as sub-polygons (copies),
    // made on first request; none without sets.
    Polygon::Ptr GetTotalPolygon();

    // The water bodies kept, largest first; nothing above minWaterArea keeps nothing.
    static std::vector<Polygon::Ptr> SplitPolygon(const Polygon& polygon, float minWaterArea, bool dontSimplify);

    std::vector<Polygon::Ptr> waterPolygons;
    std::vector<Polygon::Ptr> seaPolygons;
    std::vector<std::shared_ptr<OsmPOI>> beaches;
    std::vector<std::shared_ptr<OsmNamedPolygon>> rivers;
    std::shared_ptr<const WebMercatorMapper> posMapper;
    Polygon::Ptr totalPolygon;
    std::vector<std::shared_ptr<WaterDistrictPolygons>> waterDistrictPolygons;

private:
    void GeneratePolygons(bool hadWaterPreviously);
    void CreateWaterDistrictPolygons();
    void AssignWaterPoiMarkers();
    void AssignBeachesToWater();
    void AssignRiversToWater();

    std::vector<std::shared_ptr<WaterData>> tiles_;
    float width_;
    float height_;
};
