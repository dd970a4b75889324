// The baker on a small hand-made extract: route splitting, border points,
// districts and their points of interest, holes, tile numbering, skipped
// input, reproducible and all-or-nothing output; and the packaged cities.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/config/world/CityGeometryConfig.h"
#include "foundation/geo/GeoTiling.h"
#include "foundation/geo/MercatorProjection.h"
#include "mapdata/tiles/TileCodec.h"
#include "mapdata/districts/DistrictsData.h"
#include "tools/citybake/Baker.h"
#include "tools/citybake/Output.h"
#include "tools/citybake/TileEncoding.h"

namespace fs = std::filesystem;
using namespace citybake;
using nlohmann::json;

namespace {

// Gives each fixture a folder of its own: the constructor makes it and the destructor deletes it
// with all it holds, so tests that run side by side never meet on the same path.
struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "citybake-XXXXXX").string();
        // mkdtemp writes the folder's real name over the six X's in the buffer it is given, so the
        // pattern must be a modifiable string and not a literal.
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // With an error_code, remove_all reports a failure instead of throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A district square (admin_level 8) with a crossroads, a road running far
// east out of the grid, a police station, a park, a courtyard building (a
// multipolygon with a hole), and broken input of each kind.
const char* kExtract = R"(<?xml version="1.0" encoding="UTF-8"?>
<osm version="0.6" generator="test">
  <bounds minlat="43.70" minlon="7.38" maxlat="43.76" maxlon="7.56"/>
  <node id="1" lat="43.725" lon="7.405"/>
  <node id="2" lat="43.725" lon="7.425"/>
  <node id="3" lat="43.735" lon="7.425"/>
  <node id="4" lat="43.735" lon="7.405"/>
  <node id="10" lat="43.730" lon="7.407"/>
  <node id="11" lat="43.730" lon="7.415"/>
  <node id="12" lat="43.730" lon="7.423"/>
  <node id="13" lat="43.727" lon="7.415"/>
  <node id="14" lat="43.733" lon="7.415"/>
  <node id="15" lat="43.731" lon="7.480"/>
  <node id="16" lat="43.731" lon="7.550"/>
  <node id="20" lat="43.728" lon="7.410"><tag k="amenity" v="police"/><tag k="name" v="Station"/></node>
  <node id="30" lat="43.7320" lon="7.4170"/>
  <node id="31" lat="43.7320" lon="7.4190"/>
  <node id="32" lat="43.7340" lon="7.4190"/>
  <node id="33" lat="43.7340" lon="7.4170"/>
  <node id="34" lat="43.7325" lon="7.4175"/>
  <node id="35" lat="43.7325" lon="7.4185"/>
  <node id="36" lat="43.7335" lon="7.4185"/>
  <node id="37" lat="43.7335" lon="7.4175"/>
  <node id="40" lat="43.7255" lon="7.4055"/>
  <node id="41" lat="43.7255" lon="7.4085"/>
  <node id="42" lat="43.7275" lon="7.4085"/>
  <node id="43" lat="43.7275" lon="7.4055"/>
  <way id="100"><nd ref="1"/><nd ref="2"/><nd ref="3"/></way>
  <way id="101"><nd ref="3"/><nd ref="4"/><nd ref="1"/></way>
  <way id="200"><nd ref="10"/><nd ref="11"/><nd ref="12"/><tag k="highway" v="primary"/><tag k="name" v="East Street"/></way>
  <way id="201"><nd ref="13"/><nd ref="11"/><nd ref="14"/><tag k="highway" v="residential"/></way>
  <way id="202"><nd ref="12"/><nd ref="15"/><nd ref="16"/><tag k="highway" v="secondary"/></way>
  <way id="203"><nd ref="14"/><nd ref="999"/><tag k="highway" v="residential"/></way>
  <way id="300"><nd ref="30"/><nd ref="31"/><nd ref="32"/><nd ref="33"/><nd ref="30"/></way>
  <way id="301"><nd ref="34"/><nd ref="35"/><nd ref="36"/><nd ref="37"/><nd ref="34"/></way>
  <way id="302"><nd ref="34"/><nd ref="35"/><nd ref="36"/></way>
  <way id="400"><nd ref="40"/><nd ref="41"/><nd ref="42"/><nd ref="43"/><nd ref="40"/><tag k="leisure" v="park"/><tag k="name" v="Garden"/></way>
  <relation id="500">
    <member type="way" ref="100" role="outer"/><member type="way" ref="101" role="outer"/>
    <tag k="type" v="boundary"/><tag k="boundary" v="administrative"/><tag k="admin_level" v="8"/>
    <tag k="name" v="Square"/>
  </relation>
  <relation id="501">
    <member type="way" ref="100" role="outer"/><member type="way" ref="888" role="outer"/>
    <tag k="type" v="boundary"/><tag k="boundary" v="administrative"/><tag k="admin_level" v="8"/>
    <tag k="name" v="Broken"/>
  </relation>
  <relation id="600">
    <member type="way" ref="300" role="outer"/><member type="way" ref="301" role="inner"/>
    <tag k="type" v="multipolygon"/><tag k="building" v="yes"/><tag k="height" v="21 m"/>
  </relation>
  <relation id="601">
    <member type="way" ref="302" role="outer"/>
    <tag k="type" v="multipolygon"/><tag k="building" v="yes"/>
  </relation>
</osm>
)";

// Goes with kExtract: "Square" is the name tag of relation 500 and admin level 8 is the level of
// both boundary relations. The tests read several values back, such as population 1200, isoCode MC
// and the grid of 8 cells a side, so a change here must be followed there.
const char* kDescription = R"({
  "file": "square", "name": "Square City", "extract": "square.osm", "isoCode": "MC", "country": "Monaco",
  "currency": "EUR", "adminLevels": ["8"], "gridResolution": 8,
  "climate": {"windSpeed": [1,1,1,1,1,1,1,1,1,1,1,1]},
  "countryIncidents": [],
  "districts": {"Square": {"population": 1200, "popularities": [{"id": "rep_concert", "popularity": 2}]}},
  "stagesDistricts": [["Square"]]
})";

// Writes the extract to a file, reads it and bakes it afresh for every test, then keeps the result
// in two forms: the raw BakedCity, and the same JSON parsed into districts and tiles. Most checks
// go through the parsed form.
class CitybakeTest : public ::testing::Test {
protected:
    // Elements added to the extract (before its end).
    virtual std::string Extra() const { return ""; }

    // The steps depend on each other: the extract must be on disk before it is read, and the
    // description and settings filled in before Bake. Extra is called here and not in a
    // constructor, because a virtual call from the base constructor would not reach the override
    // in a derived fixture.
    void SetUp() override {
        const fs::path file = folder.path / "square.osm";
        std::string text = kExtract;
        // Inserting before the last closing tag keeps the document well formed. An empty Extra
        // leaves the text as it was.
        text.insert(text.rfind("</osm>"), Extra());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before ReadExtract opens the same file.
        std::ofstream(file) << text;
        extract = ReadExtract(file.string());
        description = ParseCityDescription(kDescription);
        // The small extract bakes to five routes, so the least count is lowered to let it through;
        // with 300 the same bake is refused, as a later test shows.
        settings.minRoadsCount = 1;
        city = Bake(description, extract, settings, report);
        districts = DistrictsData::FromJson(city.districtsJson);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use districts
        // without a null check.
        ASSERT_TRUE(districts);
        for (const auto& [name, text] : city.tilesJson) tiles[name] = json::parse(text);
    }

    // Copies every item listed under one key, tile after tile. An item held by two tiles would
    // come back twice, so a test that expects a count of one also proves that the item sits in a
    // single tile. The key must be present in each tile, since the tiles are const here and
    // reading a missing key of a const json object is undefined.
    std::vector<json> All(const char* key) const {
        std::vector<json> out;
        for (const auto& [name, tile] : tiles)
            for (const json& item : tile[key]) out.push_back(item);
        return out;
    }
    std::vector<json> Routes() const { return All("highways"); }

    // Declared first and so destroyed last, after every other member of the fixture.
    TempFolder folder;
    Extract extract;
    CityDescription description;
    BakeSettings settings;
    // Must stay above report, which is given its address: members are built in the order they are
    // declared and destroyed in reverse, so the stream outlives the report.
    std::ostringstream warnings;
    Report report{&warnings};
    BakedCity city;
    std::shared_ptr<DistrictsData> districts;
    std::map<std::string, json> tiles;
};

// Each route is reduced to source node, target node and road class. Way 200 (primary, class 16)
// gives two routes and way 201 (residential, class 8) two more, both cut at node 11, while way 202
// (secondary, class 14) stays whole. Way 203 gives none, as one of its two nodes is missing.
TEST_F(CitybakeTest, RoutesAreSplitWhereTheyShareANode) {
    std::set<std::tuple<int64_t, int64_t, int16_t>> ends;
    for (const json& r : Routes()) ends.insert({r["source"].get<int64_t>(), r["target"].get<int64_t>(), r["roadClass"].get<int16_t>()});
    // 200 and 201 cross at node 11; 202 starts where 200 ends and runs on
    // unshared through 15.
    const std::set<std::tuple<int64_t, int64_t, int16_t>> expected = {
        {10, 11, 16}, {11, 12, 16}, {13, 11, 8}, {11, 14, 8}, {12, 16, 14}};
    EXPECT_EQ(ends, expected);
    // The set above already requires a route from node 10 to 11, so this loop cannot pass by
    // finding nothing.
    for (const json& r : Routes())
        if (r["source"] == 10) {
            EXPECT_EQ(r["name"], "East Street");
            EXPECT_EQ(r["x"].size(), 2u);
            // From 7.407 to 7.415 is 0.008 degrees of longitude: 0.008 x 111320 x cos(43.73) is
            // about 644 ground metres. In Mercator metres the same stretch is about 891, far
            // outside the tolerance of 5, so the check also fixes which kind of metre lengthM
            // holds.
            EXPECT_NEAR(r["lengthM"].get<double>(), 8.0 / 1000 * 111320 * std::cos(43.73 * M_PI / 180), 5.0);
        }
}

TEST_F(CitybakeTest, ARoadLeavingTheGridLeavesABorderPointOnTheGridsEdge) {
    // The outer box of the grid from its two corner tiles. The top-left tile gives the west and
    // north edges and the bottom-right one the east and south edges, because ty grows southward
    // while Mercator y grows northward.
    const Box grid{TileBox(city.topLeft).xMin, TileBox(city.bottomRight).yMin, TileBox(city.bottomRight).xMax,
                   TileBox(city.topLeft).yMax};
    int borders = 0;
    for (const json& p : All("poi")) {
        if (p["type"] != "border_road") continue;
        ++borders;
        EXPECT_FALSE(p["isBuilding"].get<bool>());
        // A border point has a single coordinate, which is what makes reading x[0] and y[0] below
        // enough.
        ASSERT_EQ(p["x"].size(), 1u);
        EXPECT_NEAR(p["x"][0].get<double>(), grid.xMax, 1.0) << "on the east edge, where way 202 leaves";
        const double y = p["y"][0].get<double>();
        EXPECT_TRUE(y > grid.yMin && y < grid.yMax);
    }
    EXPECT_EQ(borders, 1);
}

// Follows relation 500 through the bake: its id becomes the district's id, the description adds
// population and popularity, and the starting district and the stage list, written with names,
// come out as ids.
TEST_F(CitybakeTest, TheDistrictComesFromItsBoundaryAndHoldsItsOwnPointsOfInterest) {
    ASSERT_EQ(districts->areas.size(), 1u);
    const DistrictBounds& square = *districts->areas[0];
    EXPECT_EQ(square.id, 500);
    EXPECT_EQ(square.Name(), "Square");
    EXPECT_EQ(square.isoCode, "MC");
    ASSERT_TRUE(square.population);
    EXPECT_EQ(square.population->value, 1200);
    ASSERT_EQ(square.popularities.size(), 1u);
    // The road figure is the ground length of the routes whose centre lies
    // inside: East Street's 0.016 degrees of longitude and the residential
    // street's 0.006 of latitude (way 202 runs out east, its centre outside).
    const double metresPerDegree = 111320.0;
    // The sum is (0.01156 + 0.006) x 111320, about 1955 m. The routes of way 202 and of the
    // dropped way 203 must add nothing to it.
    EXPECT_NEAR(square.roads, (0.016 * std::cos(43.73 * M_PI / 180) + 0.006) * metresPerDegree, 15.0);
    // 0.02 degrees by 0.01 degrees at 43.73 degrees north.
    EXPECT_NEAR(square.sqrKm, 0.02 * 111.32 * std::cos(43.73 * M_PI / 180) * 0.01 * 111.32, 0.05);
    // Falls back to 0 when no starting district is set, so a missing one shows as a failed
    // comparison and not as a null dereference.
    ASSERT_EQ(districts->initialId ? districts->initialId->value : 0, 500);
    ASSERT_EQ(districts->stagesDistricts.size(), 1u);
    EXPECT_EQ(districts->stagesDistricts[0].list, std::vector<int64_t>{500});

    // Builds the outline again from the baked coordinates, so that the police station is tested
    // against the district as the game receives it and not against the extract.
    MultiPolygon outline;
    for (const OsmPolygon& p : square.bounds) {
        Polygon polygon;
        for (std::size_t i = 0; i < p.x.size(); ++i) polygon.outer.push_back({p.x[i], p.y[i]});
        outline.push_back(polygon);
        EXPECT_FALSE(p.tri.empty());
    }
    int police = 0;
    for (const json& p : All("poi"))
        if (p["type"] == "police") {
            ++police;
            EXPECT_TRUE(Contains(outline, {p["x"][0].get<double>(), p["y"][0].get<double>()}));
        }
    EXPECT_EQ(police, 1);
    // The bake has one district, so every tile of the grid must list exactly that one, whether or
    // not anything else lies in the tile.
    for (const auto& [name, tile] : tiles) EXPECT_EQ(tile["intersectingAreas"], json::array({500})) << name;
}

// A park is its outline and a lattice of park points inside it, one every 60
// Mercator metres: the big area fire finds a park by how densely its points
// lie, which one point per park never shows.
TEST_F(CitybakeTest, AParkIsAlsoALatticeOfParkPointsInsideIt) {
    MultiPolygon outline;
    std::vector<Vec2> points;
    std::set<int64_t> ids;
    for (const json& p : All("poi")) {
        if (p["type"] != "park") continue;
        ids.insert(p["id"].get<int64_t>());
        // The outline and the lattice points share the type "park"; only the number of coordinates
        // tells them apart, one for a lattice point and more for the outline.
        if (p["x"].size() == 1) {
            points.push_back({p["x"][0].get<double>(), p["y"][0].get<double>()});
            continue;
        }
        Polygon polygon;
        for (std::size_t i = 0; i < p["x"].size(); ++i) polygon.outer.push_back({p["x"][i], p["y"][i]});
        outline.push_back(polygon);
    }
    ASSERT_EQ(outline.size(), 1u);
    // 334 by 308 Mercator metres: five or six points a side.
    EXPECT_GE(points.size(), 25u);
    // With a step of 60, 334 / 60 is 5.6 and 308 / 60 is 5.1, so a side holds five or six points
    // wherever the lattice starts: between 5 x 5 and 6 x 6 in all.
    EXPECT_LE(points.size(), 36u);
    for (const Vec2& p : points) EXPECT_TRUE(Contains(outline, p)) << p.x << "," << p.y;
    // The ids sit in a set, where two points with the same id would count once. The extra one is
    // the id of the outline.
    EXPECT_EQ(ids.size(), points.size() + 1) << "each point its own id";
}

TEST_F(CitybakeTest, AMultipolygonKeepsItsHoleAndItsTrianglesLeaveItOut) {
    std::vector<json> buildings = All("buildings");
    ASSERT_EQ(buildings.size(), 1u) << "the building whose ring does not close is skipped";
    const json& b = buildings[0];
    // A building made from a relation carries the relation's id negated, so it cannot equal the
    // positive id of an OSM way.
    EXPECT_EQ(b["id"], -600);
    // The height tag reads "21 m", so the unit has to be split off for the number to come through.
    EXPECT_FLOAT_EQ(b["height"].get<float>(), 21.0f);
    ASSERT_EQ(b["holes"].size(), 1u);
    const json& hole = b["holes"][0];
    Ring holeRing;
    std::vector<Vec2> points;
    // The triangle indices run through the outline's points first and then the hole's. The points
    // must be collected in that same order, or each index of 4 and above would name the wrong
    // corner.
    for (std::size_t i = 0; i < b["x"].size(); ++i) points.push_back({b["x"][i], b["y"][i]});
    for (std::size_t i = 0; i < hole["x"].size(); ++i) {
        holeRing.push_back({hole["x"][i], hole["y"][i]});
        points.push_back(holeRing.back());
    }
    const std::vector<int> tri = b["tri"].get<std::vector<int>>();
    // Four outer and four inner corners with one hole give 8 + 2 - 2 = 8 triangles. The count
    // holds only if the closing point of each ring is not stored a second time.
    ASSERT_EQ(tri.size(), 8u * 3) << "a square ring around a square hole is eight triangles";
    for (std::size_t t = 0; t < tri.size(); t += 3) {
        // The centre of a triangle lies inside it. If the hole were ignored, the outline would be
        // cut into two halves: on a square from 0 to 4 with a hole from 1 to 3, the half (0,0),
        // (4,0), (4,4) has its centre at (2.67, 1.33), in the hole.
        const Vec2 c{(points[tri[t]].x + points[tri[t + 1]].x + points[tri[t + 2]].x) / 3,
                     (points[tri[t]].y + points[tri[t + 1]].y + points[tri[t + 2]].y) / 3};
        EXPECT_FALSE(RingContains(holeRing, c));
    }
}

// Each kind of broken input is counted under its own heading, and the summary adds them up: 1 + 1
// + 1 = 3. Way 100 belongs to both the good boundary 500 and the broken 501, and the district test
// shows that 500 does not suffer from it.
TEST_F(CitybakeTest, BrokenInputIsSkippedAndCounted) {
    EXPECT_EQ(report.Count("broken boundaries"), 1) << "relation 501 lacks way 888";
    EXPECT_EQ(report.Count("ways with missing nodes"), 1) << "way 203 lacks node 999";
    EXPECT_EQ(report.Count("unclosed rings"), 1) << "relation 601";
    EXPECT_EQ(city.summary.skipped, 3);
    // The warning must name the missing way, so that whoever bakes a city can find the gap in the
    // extract.
    EXPECT_NE(warnings.str().find("888"), std::string::npos);
}

// Holds the baker's own tile arithmetic against the game's GeoTiling. If the two differed by one
// tile anywhere, the game would look for files under names the baker never wrote.
TEST_F(CitybakeTest, TilesFollowTheZoom14NumberingAndCoverTheDistricts) {
    GeoTiling tiling;
    struct Case {
        double lon, lat;
    };
    // The points cover east and west longitudes, one just west of the zero meridian, and both
    // hemispheres, where a wrong sign or a wrong rounding would show.
    for (const Case& c : {Case{7.4128, 43.7311}, Case{9.5209, 47.1410}, Case{-73.9857, 40.7484}, Case{151.2153, -33.8568},
                          Case{-0.1276, 51.5072}}) {
        // Mind the order of the arguments: tileForLatLon takes latitude first, Project takes
        // longitude first.
        const GeoTile expected = tiling.tileForLatLon(static_cast<float>(c.lat), static_cast<float>(c.lon), kZoom);
        const TileId tile = TileOf(Project(c.lon, c.lat));
        EXPECT_EQ(tile.tx, expected.tx) << c.lon << "," << c.lat;
        EXPECT_EQ(tile.ty, expected.ty) << c.lon << "," << c.lat;
        const Box box = TileBox(tile);
        EXPECT_TRUE(box.Contains(Project(c.lon, c.lat)));
    }
    // The police station lies in the tile its position numbers.
    const GeoTile police = tiling.tileForLatLon(43.728f, 7.410f, kZoom);
    // The keys of the baked tiles carry no version suffix, unlike the packaged file names, which
    // end in _v1.0. A missing key makes at() throw, which fails the test.
    const json& tile = tiles.at("tile_tx" + std::to_string(police.tx) + "_ty" + std::to_string(police.ty) + "_z14");
    bool found = false;
    for (const json& p : tile["poi"]) found = found || p["id"] == 20;
    EXPECT_TRUE(found);
    // Every tile of the grid is there, each with its fire grid.
    const int64_t count = (city.bottomRight.tx - city.topLeft.tx + 1) * (city.bottomRight.ty - city.topLeft.ty + 1);
    EXPECT_EQ(static_cast<int64_t>(tiles.size()), count);
    for (const auto& [name, t] : tiles) {
        EXPECT_EQ(t["minigridData"]["resolution"], 8);
        EXPECT_EQ(t["minigridData"]["fireFuel"].size(), 8u);
        EXPECT_EQ(t["minigridData"]["hasWater"][7].size(), 8u);
    }
}

// Fire cells of the fixture's grid (8 a tile side) south-east of the square's
// crossroads, where nothing else lies: a building over all of one, a building
// over a third of the next, a park over the third.
class FireCellsTest : public CitybakeTest {
protected:
    // One fire cell: the tile it lies in, its column and row there, and its box in Mercator
    // metres.
    struct CellBox {
        TileId tile;
        int col, row;
        Box box;
    };
    // Finds the cell that holds a point and then moves by whole cells. Rows count from the north
    // edge, as in the baked grid. Longitude 7.4215 lies 0.76 of the way across its tile, and 0.76
    // x 8 is 6.09, so column 6; a dCol of -1 gives column 5. The shift does not carry over into
    // the next tile, so the result must stay within 0 to 7.
    static CellBox CellAt(double lon, double lat, int dCol = 0, int dRow = 0) {
        const Vec2 p = Project(lon, lat);
        const TileId t = TileOf(p);
        const Box tb = TileBox(t);
        const double side = (tb.xMax - tb.xMin) / 8;
        const int col = static_cast<int>((p.x - tb.xMin) / side) + dCol;
        const int row = static_cast<int>((tb.yMax - p.y) / side) + dRow;
        const double x0 = tb.xMin + col * side, y1 = tb.yMax - row * side;
        return {t, col, row, {x0, y1 - side, x0 + side, y1}};
    }
    // A closed way over the part [from, to) of a cell's width, 5 % inside it.
    static std::string Way(int id, const CellBox& c, double from, double to, const std::string& tag) {
        const double w = c.box.xMax - c.box.xMin, h = c.box.yMax - c.box.yMin;
        // The margin limits what is covered. A way from 0 to 1 spans 0.05 to 0.95 and fills 0.9 x
        // 0.9 = 81 % of the cell; one from 0 to 0.34 spans 0.05 to 0.34 and fills 0.29 x 0.9,
        // about 26 %.
        const double x0 = c.box.xMin + w * std::max(from, 0.05), x1 = c.box.xMin + w * std::min(to, 0.95);
        const double y0 = c.box.yMin + h * 0.05, y1 = c.box.yMax - h * 0.05;
        const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        std::string out;
        // Node ids are ten times the way's id plus the corner, so way 9001 owns 90010 to 90013 and
        // meets no id of the main extract. to_string keeps six decimals, about 0.1 m, which is
        // small beside the margin of some 15 m in a cell 306 Mercator metres wide.
        for (int i = 0; i < 4; ++i)
            out += "<node id=\"" + std::to_string(id * 10 + i) + "\" lat=\"" + std::to_string(LatOf(corners[i].y)) +
                   "\" lon=\"" + std::to_string(LonOf(corners[i].x)) + "\"/>\n";
        out += "<way id=\"" + std::to_string(id) + "\">";
        // Names the first corner again at the end, which is what closes the ring.
        for (int i : {0, 1, 2, 3, 0}) out += "<nd ref=\"" + std::to_string(id * 10 + i) + "\"/>";
        return out + tag + "</way>\n";
    }
    // The three cells touch: Third is the one south of Whole, and Park the one west of Third. The
    // margin in Way keeps each shape out of its neighbours' cells.
    static CellBox Whole() { return CellAt(7.4215, 43.7275); }
    static CellBox Third() { return CellAt(7.4215, 43.7275, 0, 1); }
    static CellBox Park() { return CellAt(7.4215, 43.7275, -1, 1); }
    std::string Extra() const override {
        const std::string building = "<tag k=\"building\" v=\"yes\"/>";
        return Way(9001, Whole(), 0, 1, building) + Way(9002, Third(), 0, 0.34, building) +
               Way(9003, Park(), 0, 1, "<tag k=\"leisure\" v=\"park\"/>");
    }
    // Returns the fuel and the ignition energy of a cell, in that order. The grids are indexed by
    // row first, then by column.
    std::pair<double, double> Figures(const CellBox& c) const {
        const json& g = tiles.at("tile_tx" + std::to_string(c.tile.tx) + "_ty" + std::to_string(c.tile.ty) + "_z14")["minigridData"];
        return {g["fireFuel"][c.row][c.col], g["fireInitEnergy"][c.row][c.col]};
    }
};

// The fire grid marks a building for evacuation only on a fire-safe cell (no
// fuel, ignition energy not negative): a cell that is mostly building must be,
// or an area fire evacuates no one; the ground around buildings still burns.
TEST_F(FireCellsTest, ACellMostlyUnderABuildingIsFireSafeAndTheGroundAroundBuildingsBurns) {
    struct Case {
        const char* name;
        CellBox cell;
        bool fireSafe;
        double fuelMin, fuelMax;
    };
    // The fuel limits tell a cell that burns from one that merely is not fire-safe: a building
    // over a quarter of its cell must leave at least 15, while under a building that fills the
    // cell, and under the road alone, the fuel must be exactly 0.
    const Case cases[] = {
        {"a building over the whole cell", Whole(), true, 0, 0},
        {"a building over a third of the cell", Third(), false, 15, 45},
        {"a park over the whole cell", Park(), false, 15, 20},
        {"only way 200 passes here", CellAt(7.408, 43.730), true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [fuel, ignition] = Figures(c.cell);
        EXPECT_EQ(fuel <= 0 && ignition >= 0, c.fireSafe) << fuel << " / " << ignition;
        EXPECT_GE(fuel, c.fuelMin);
        EXPECT_LE(fuel, c.fuelMax);
        // A cell also fails to be fire-safe when its ignition energy is negative, so the cells
        // that should burn must show a positive one as well.
        if (!c.fireSafe) {
            EXPECT_GT(ignition, 0);
        }
    }
}

// Compares the text itself and not the parsed JSON, so the order of items and the way numbers are
// printed count too. The second bake gets a report of its own, which leaves the fixture's counts
// alone.
TEST_F(CitybakeTest, TheSameInputGivesTheSameBytes) {
    Report again;
    const BakedCity second = Bake(description, extract, settings, again);
    EXPECT_EQ(second.districtsJson, city.districtsJson);
    EXPECT_EQ(second.tilesJson, city.tilesJson);
}

TEST_F(CitybakeTest, ACityWithTooFewRoadsOrUnknownDistrictsIsRefused) {
    BakeSettings strict;
    strict.minRoadsCount = 300;
    Report quiet;
    EXPECT_THROW(Bake(description, extract, strict, quiet), std::runtime_error);
    // Works on a copy with the fixture's lenient settings, so the unknown district name is the
    // only thing left that can make this bake throw.
    CityDescription unknown = description;
    unknown.stages = {{"Atlantis"}};
    EXPECT_THROW(Bake(unknown, extract, settings, quiet), std::runtime_error);
}

// Writes the city once into a new folder, where it must match file for file, and once into a
// folder prepared so that the write has to fail, where nothing may be left behind.
TEST_F(CitybakeTest, OutputIsWrittenWholeOrNotAtAll) {
    const std::vector<PackagedFile> files = PackagedFiles(city, "square", EncodeTile, EncodeWaterTile);
    const fs::path data = folder.path / "data";
    WritePackaged(files, data.string(), "square");
    EXPECT_TRUE(DifferingFiles(files, data.string()).empty());
    EXPECT_TRUE(fs::exists(data / "BuiltinMaps/DistrictsData/square.json"));
    for (const auto& entry : fs::directory_iterator(data / "BuiltinMaps"))
        EXPECT_EQ(entry.path().filename().string().find(".citybake"), std::string::npos) << "no staging folder left";

    // A target that cannot be replaced stops the run before anything moves.
    const fs::path other = folder.path / "other";
    // Makes a folder where the first file should go, which a plain file cannot replace.
    fs::create_directories(other / files.front().path);
    EXPECT_THROW(WritePackaged(files, other.string(), "square"), std::runtime_error);
    EXPECT_FALSE(fs::exists(other / "BuiltinMaps/DistrictsData/square.json"));
    // The first and the last file both matter: the obstacle sits at the front of the list, and a
    // writer that carried on past it would have left the last file in place.
    EXPECT_FALSE(fs::exists(other / files.back().path));
    // Counts plain files at any depth, so leftovers in a staging folder are found as well. Empty
    // folders are allowed to remain.
    std::size_t left = 0;
    for (const auto& entry : fs::recursive_directory_iterator(other / "BuiltinMaps")) left += entry.is_regular_file();
    EXPECT_EQ(left, 0u);
}

TEST_F(CitybakeTest, TwoWritersOfOneCityBothWriteItWhole) {
    const std::vector<PackagedFile> files = PackagedFiles(city, "square", EncodeTile, EncodeWaterTile);
    const fs::path data = folder.path / "shared";
    // Each writes the city several times over while the other does.
    std::atomic<int> failed{0};
    // Both threads only read the shared file list. The exception is caught inside the thread,
    // because one that leaves a thread's function ends the program; the count is atomic as both
    // threads may raise it.
    auto write = [&] {
        for (int i = 0; i < 5; ++i) {
            try {
                WritePackaged(files, data.string(), "square");
            } catch (const std::exception&) {
                ++failed;
            }
        }
    };
    std::thread first(write), second(write);
    first.join();
    second.join();
    EXPECT_EQ(failed.load(), 0);
    // Compared only after both threads have been joined, when nothing is being written any more.
    EXPECT_TRUE(DifferingFiles(files, data.string()).empty());
}

TEST(CityDescriptionTest, ADescriptionMustNameItsFileAndLevelsPlainly) {
    // In order: a file name that leads out of its folder, an empty list of levels, no climate at
    // all, and a document that is not an object.
    const char* bad[] = {
        R"({"file": "../escape", "name": "x", "extract": "x.pbf", "isoCode": "MC", "country": "c", "currency": "EUR", "adminLevels": ["8"], "climate": {}})",
        R"({"file": "x", "name": "x", "extract": "x.pbf", "isoCode": "MC", "country": "c", "currency": "EUR", "adminLevels": [], "climate": {}})",
        R"({"file": "x", "name": "x", "extract": "x.pbf", "isoCode": "MC", "country": "c", "currency": "EUR", "adminLevels": ["8"]})",
        R"([1, 2])",
    };
    for (const char* text : bad) EXPECT_THROW(ParseCityDescription(text), std::runtime_error) << text;
}

// A hand-written description the baker cannot use is refused with the
// field it must mend named by its path; the smallest one that bakes needs
// only the names, codes, levels and climate.
TEST(CityDescriptionTest, ARefusalNamesTheFieldToMend) {
    // Each case below changes this one description in a single place, so it must be accepted by
    // itself; otherwise a refusal could come from something other than the patch.
    const json least = json::parse(R"({"file": "x", "name": "X", "extract": "x.pbf", "isoCode": "MC", "country": "c",
                                       "currency": "EUR", "adminLevels": ["8"], "climate": {}})");
    const CityDescription plain = ParseCityDescription(least.dump());
    // These are the values a description gets for fields it leaves out. A changed default alters
    // every city that relies on it, so it should fail here first.
    EXPECT_EQ(plain.minInsideShare, 0.5);
    EXPECT_EQ(plain.gridResolution, 32);
    EXPECT_EQ(plain.defaultBuildingHeight, 10.0f);
    EXPECT_EQ(plain.levelHeight, 3.0f);
    EXPECT_EQ(plain.cutRoadsWithin, 0.0);
    EXPECT_TRUE(plain.initialDistrict.empty());
    struct Case {
        const char* patch;  // merged into the least description
        const char* named;  // the message must hold it
    };
    // Indices in the messages count from zero: climate.temperature.avg[11] is the twelfth month.
    const Case cases[] = {
        {R"({"currency": null})", "\"currency\""},
        {R"({"climate": null})", "\"climate\""},
        {R"({"adminLevels": [8]})", "\"adminLevels[0]\" must be a text"},
        {R"({"minInsideShare": "half"})", "\"minInsideShare\" must be a number"},
        {R"({"minInsideShare": 2})", "\"minInsideShare\" must lie in"},
        {R"({"gridResolution": 32.5})", "\"gridResolution\" must be a whole number"},
        {R"({"bigCity": "yes"})", "\"bigCity\" must be true or false"},
        {R"({"exclude": ["123"]})", "\"exclude[0]\" must be a whole number"},
        {R"({"climate": {"windSpeed": [1, 2, 3]}})", "\"climate.windSpeed\" must list 12 months"},
        {R"({"climate": {"temperature": {"avg": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, "warm"]}}})",
         "\"climate.temperature.avg[11]\" must be a number"},
        {R"({"climate": {"precipitation": {"wetDays": [40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]}}})",
         "\"climate.precipitation.wetDays[0]\" must be a day count"},
        {R"({"races": {"white": "most"}})", "\"races.white\" must be a number"},
        {R"({"districts": {"Vaduz": {"population": "5400"}}})", "\"districts.Vaduz.population\" must be a whole number"},
        {R"({"districts": {"Vaduz": {"isoCode": "CH"}}})", "\"districts.Vaduz.isoCode\" names CH"},
        {R"({"districts": {"Vaduz": {"popularities": [{"popularity": 2}]}}})",
         "lacks \"districts.Vaduz.popularities[0].id\""},
        {R"({"countries": {"CH": {"region": "r"}}})", "lacks \"countries.CH.country\""},
        {R"({"stagesDistricts": [["Vaduz"], "Schaan"]})", "\"stagesDistricts[1]\" must be a list"},
        {R"({"cutRoadsWithin": -1})", "\"cutRoadsWithin\" must lie in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patch);
        json doc = least;
        // A merge patch removes a key set to null, merges objects key by key and replaces lists
        // whole. So {"currency": null} tests a missing currency, and {"adminLevels": [8]} swaps
        // the text "8" for a number.
        doc.merge_patch(json::parse(c.patch));
        try {
            ParseCityDescription(doc.dump());
            // Reached only when the parser accepts the patched description. The call is wrapped by
            // hand and not in EXPECT_THROW, because the text of the exception is needed below.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

// The packaged cities: every tile of the grid the game works out from the
// districts is packaged and decodes, every district has a road, and each city
// has the roads a map needs.
struct PackagedCityGrid {
    // Null when the districts could not be loaded. The corners are then not filled in, so callers
    // must check this first.
    std::shared_ptr<DistrictsData> city;
    GeoTile topLeft, bottomRight;
};

// A packaged city's districts and the tile grid the game works out from them.
PackagedCityGrid GridOf(const std::string& file) {
    const std::string maps = std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/";
    std::ifstream in(maps + "DistrictsData/" + file + ".json");
    std::stringstream text;
    text << in.rdbuf();
    PackagedCityGrid out;
    out.city = DistrictsData::FromJson(text.str());
    if (!out.city) return out;
    // Start beyond any possible degree, so that the first point replaces all four.
    float lonMin = 1e9f, latMin = 1e9f, lonMax = -1e9f, latMax = -1e9f;
    for (const auto& area : out.city->areas)
        for (const OsmPolygon& p : area->bounds)
            for (std::size_t i = 0; i < p.x.size(); ++i) {
                lonMin = std::min(lonMin, MercatorProjection::metersToLon(p.x[i]));
                lonMax = std::max(lonMax, MercatorProjection::metersToLon(p.x[i]));
                latMin = std::min(latMin, MercatorProjection::metersToLat(p.y[i]));
                latMax = std::max(latMax, MercatorProjection::metersToLat(p.y[i]));
            }
    GeoTiling tiling;
    // The north-west corner takes the largest latitude with the smallest longitude, since tile
    // rows are numbered from the north.
    out.topLeft = tiling.tileForLatLon(latMax, lonMin, kZoom);
    out.bottomRight = tiling.tileForLatLon(latMin, lonMax, kZoom);
    return out;
}

// The name is relative to BuiltinMaps. A file that does not open is read as zero bytes and left to
// the decoder, so callers check both ok() and record before they use the tile.
TileResult<CityData> DecodePackagedTile(const std::string& name) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/" + name, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return TileCodec::DecodeCityDataTile(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                                         DataFormat::MSGPACK);
}

TEST(PackagedCitiesTest, EveryTileOfTheGridDecodesAndEachCityHasItsRoads) {
    // Every test that decodes packaged tiles does this before its first decode. Each does it for
    // itself, as gtest can run any one of them alone.
    MessagePackOptions::InstallDefault();
    for (const char* file : {"monaco", "liechtenstein"}) {
        const std::string maps = std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/";
        const PackagedCityGrid grid = GridOf(file);
        const std::shared_ptr<DistrictsData>& city = grid.city;
        ASSERT_TRUE(city) << file;
        EXPECT_TRUE(city->Succeeded());
        for (const auto& area : city->areas) EXPECT_GE(area->roads, 1) << file << " " << area->Name();

        GeoTiling tiling;
        const GeoTile& topLeft = grid.topLeft;
        const GeoTile& bottomRight = grid.bottomRight;
        std::size_t roads = 0, buildings = 0, pois = 0;
        std::set<int64_t> areas;
        for (int64_t ty = topLeft.ty; ty <= bottomRight.ty; ++ty)
            for (int64_t tx = topLeft.tx; tx <= bottomRight.tx; ++tx) {
                const std::string name = tiling.tileForXY(tx, ty, kZoom).ToString() + "_v1.0";
                std::ifstream tileIn(maps + name, std::ios::binary);
                // Checked apart from the decoding, so that a tile that was never packaged is told
                // from one that is damaged.
                ASSERT_TRUE(tileIn) << name;
                const std::string bytes((std::istreambuf_iterator<char>(tileIn)), std::istreambuf_iterator<char>());
                TileResult<CityData> tile = TileCodec::DecodeCityDataTile(
                    std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), DataFormat::MSGPACK);
                ASSERT_TRUE(tile.ok() && tile.record) << name << ": " << tile.error;
                roads += tile.record->highways.size();
                buildings += tile.record->buildings.size();
                pois += tile.record->poi.size();
                areas.insert(tile.record->intersectingAreas.begin(), tile.record->intersectingAreas.end());
                ASSERT_TRUE(tile.record->minigridData) << name;
            }
        // The floor is the game's own default for the least number of roads.
        EXPECT_GE(roads, static_cast<std::size_t>(CityGeometryConfig{}.minRoadsCount)) << file;
        EXPECT_GT(buildings, 0u) << file;
        EXPECT_GT(pois, 0u) << file;
        // The set gathers the district ids of all tiles. If it is smaller than the city's list,
        // some district appears in no tile.
        EXPECT_EQ(areas.size(), city->areas.size()) << file << ": every district is handed some tile";
    }
}

// The packaged cities hold buildings on fire-safe cells, the only ones the
// fire grid marks for evacuation (a bake that gave building ground fuel left
// Monaco 1403 and Liechtenstein 149), and keep the fire load of their streets
// and green: the cells with fuel above 15, where a scene may start an area
// fire (a bake that gave buildings no fuel at all left Monaco 3330).
TEST(PackagedCitiesTest, SomeBuildingsStandOnFireSafeCellsAndTheStreetsKeepTheirFireLoad) {
    MessagePackOptions::InstallDefault();
    for (const char* file : {"monaco", "liechtenstein"}) {
        const PackagedCityGrid grid = GridOf(file);
        ASSERT_TRUE(grid.city) << file;
        struct Least {
            std::size_t safeBuildings, fireLoad;
        };
        // Each floor lies above the count named in the comment on this test: 2000 over 1403 and
        // 4000 over 3330 for Monaco, 200 over 149 for Liechtenstein. Either mistake would
        // therefore fail at least one check.
        const Least least = std::string(file) == "monaco" ? Least{2000, 4000} : Least{200, 19000};
        std::size_t buildings = 0, safe = 0, loaded = 0;
        GeoTiling tiling;
        for (int64_t ty = grid.topLeft.ty; ty <= grid.bottomRight.ty; ++ty)
            for (int64_t tx = grid.topLeft.tx; tx <= grid.bottomRight.tx; ++tx) {
                const std::string name = tiling.tileForXY(tx, ty, kZoom).ToString() + "_v1.0";
                TileResult<CityData> tile = DecodePackagedTile(name);
                ASSERT_TRUE(tile.ok() && tile.record && tile.record->minigridData) << name;
                const MinigridData& g = *tile.record->minigridData;
                const int res = g.resolution;
                const Box box = TileBox({tx, ty});
                for (const auto& row : g.fireFuel)
                    for (double f : row) loaded += f > 15;
                for (const auto& b : tile.record->buildings) {
                    // Leaves out buildings with an amenity, so only the plain ones are counted,
                    // and those without usable coordinates, which would otherwise divide by zero
                    // or read past the end of y.
                    if (!b || !b->amenity.empty() || b->x.empty() || b->x.size() != b->y.size()) continue;
                    // The mean of the corners stands for the building's position. It is not the
                    // true centre of the area, but near enough to choose a cell.
                    double x = 0, y = 0;
                    for (std::size_t i = 0; i < b->x.size(); ++i) {
                        x += b->x[i];
                        y += b->y[i];
                    }
                    x /= static_cast<double>(b->x.size());
                    y /= static_cast<double>(b->y.size());
                    // A building may reach over the edge of its tile, so its mean can fall outside
                    // the grid. With a resolution of 32, a mean on the east edge gives 1.0 x 32 =
                    // 32, which is clamped to the last column, 31.
                    const int col = std::clamp(static_cast<int>((x - box.xMin) / (box.xMax - box.xMin) * res), 0, res - 1);
                    // Measured down from yMax, because row 0 is the northern one, as in CellAt.
                    const int row = std::clamp(static_cast<int>((box.yMax - y) / (box.yMax - box.yMin) * res), 0, res - 1);
                    ++buildings;
                    // The same rule for a fire-safe cell as in FireCellsTest; the two must change
                    // together.
                    safe += g.fireFuel[row][col] <= 0 && g.fireInitEnergy[row][col] >= 0;
                }
            }
        EXPECT_GE(safe, least.safeBuildings) << file << ": " << safe << " of " << buildings << " buildings on fire-safe cells";
        EXPECT_GE(loaded, least.fireLoad) << file << ": cells with fuel above 15";
    }
}

}  // namespace

namespace {

// The credits carry the map data's attribution in every packaged language.
TEST(PackagedCitiesTest, TheCreditsAttributeTheMapData) {
    for (const char* language : {"en-US", "pl-PL"}) {
        std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/" + language + ".json");
        ASSERT_TRUE(in) << language;
        const json table = json::parse(in);
        // The dotted name is one flat key, not a path through nested objects. It is asserted
        // before the lookup, since reading a missing key of a const json object is undefined.
        ASSERT_TRUE(table.contains("text.descriptions.CREDITS_MAP_DATA")) << language;
        const std::string text = table["text.descriptions.CREDITS_MAP_DATA"];
        EXPECT_NE(text.find("OpenStreetMap"), std::string::npos) << language;
        EXPECT_NE(text.find("ODbL"), std::string::npos) << language;
    }
}

}  // namespace

namespace {

// The packaged cities' water and pictures: every tile of the grid has its
// water tile and both pictures in the city's bundle; Monaco has its sea and
// harbours, Liechtenstein the Rhine entering the map.
TEST(PackagedCitiesTest, EveryTileHasItsWaterTileAndBothPictures) {
    MessagePackOptions::InstallDefault();
    struct City {
        const char* file;
        int64_t tx0, ty0, tx1, ty1;
    };
    // The grids are written out here and not worked out from the districts: 4 x 4 tiles for Monaco
    // and 8 x 16 for Liechtenstein. A bake that changes a city's grid needs new numbers here, and
    // the bundle's index is held against them.
    for (const City& c : {City{"monaco", 8527, 5972, 8530, 5975}, City{"liechtenstein", 8623, 5744, 8630, 5759}}) {
        SCOPED_TRACE(c.file);
        const std::string maps = std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/";
        const std::string bundle = maps + "Bundles/graphictiles." + c.file + "/";
        std::ifstream indexIn(bundle + "bundle.json");
        ASSERT_TRUE(indexIn);
        const json index = json::parse(indexIn);
        EXPECT_EQ(index["startX"], c.tx0);
        EXPECT_EQ(index["startY"], c.ty0);
        EXPECT_EQ(index["endX"], c.tx1);
        EXPECT_EQ(index["endY"], c.ty1);
        std::size_t sea = 0, harbours = 0;
        std::set<std::string> rivers;
        for (int64_t ty = c.ty0; ty <= c.ty1; ++ty)
            for (int64_t tx = c.tx0; tx <= c.tx1; ++tx) {
                // The water tile and the two pictures of a tile share this ending and differ only
                // in their prefix, and the pictures add .png.
                const std::string suffix = "_tx" + std::to_string(tx) + "_ty" + std::to_string(ty) + "_z14_v1.0";
                std::ifstream in(maps + "water_tile" + suffix, std::ios::binary);
                ASSERT_TRUE(in) << suffix;
                const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                TileResult<WaterData> tile = TileCodec::DecodeWaterTile(
                    std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
                ASSERT_TRUE(tile.ok() && tile.record) << suffix << ": " << tile.error;
                sea += tile.record->sea.size();
                // Counted tile by tile, so a marina listed in two tiles counts twice.
                for (const auto& p : tile.record->poi) harbours += p->type == "marina";
                const double gridWest = TileBox({c.tx0, c.ty0}).xMin, gridEast = TileBox({c.tx1, c.ty1}).xMax;
                for (const auto& r : tile.record->rivers) {
                    EXPECT_FALSE(tile.record->water.empty()) << "the game reads rivers only beside water";
                    // A river enters the map when its first point lies beyond one of the grid's
                    // four edges. Only that end is looked at, so a river that starts inside and
                    // flows out does not count. The names go into a set, as a river may turn up in
                    // many tiles.
                    if (r->x.front() < gridWest || r->x.front() > gridEast || r->y.front() > TileBox({c.tx0, c.ty0}).yMax ||
                        r->y.front() < TileBox({c.tx1, c.ty1}).yMin)
                        rivers.insert(r->name);
                }
                for (const char* style : {"tile", "shader"})
                    EXPECT_TRUE(fs::is_regular_file(bundle + style + suffix + ".png")) << style << suffix;
            }
        if (std::string(c.file) == "monaco") {
            EXPECT_GT(sea, 0u);
            EXPECT_GE(harbours, 2u) << "Port Hercule and Fontvieille";
        } else {
            // Liechtenstein has no coast, so a single piece of sea would mean that land was taken
            // for water.
            EXPECT_EQ(sea, 0u);
            EXPECT_TRUE(rivers.count("Rhein")) << "the Rhine enters the map from outside";
        }
    }
}

}  // namespace
