// The baker's water and pictures on small hand-made extracts: the sea closed
// from coastlines (islands, lines crossing the map, lines that must not flood
// the land), lakes with islands, rivers entering the map, the empty water
// tile, the data-style picture's water, and the picture bundle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"
#include "mapdata/tiles/TileCodec.h"
#include "tools/citybake/Baker.h"
#include "tools/citybake/Output.h"
#include "tools/citybake/Pictures.h"
#include "tools/citybake/TileEncoding.h"

namespace fs = std::filesystem;
using namespace citybake;

namespace {

// One district (lon 7.407..7.424, lat 43.727..43.736) with a road across it,
// inside the single zoom-14 tile 8529/5974 (lon 7.4048..7.4268, lat
// 43.7235..43.7394); the case adds its water.
std::string ExtractWith(const std::string& water) {
    // The case's text is spliced in just before the closing tag, so it can hold nodes, ways and
    // relations of its own. Its ids must stay clear of those used here: nodes 1 to 4 and 10 to 12,
    // ways 100 and 200, relation 500. The bounds reach well beyond the tile, so a line can leave
    // the tile and still lie inside the extract.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<osm version="0.6" generator="test">
  <bounds minlat="43.70" minlon="7.36" maxlat="43.76" maxlon="7.46"/>
  <node id="1" lat="43.727" lon="7.407"/>
  <node id="2" lat="43.727" lon="7.424"/>
  <node id="3" lat="43.736" lon="7.424"/>
  <node id="4" lat="43.736" lon="7.407"/>
  <node id="10" lat="43.731" lon="7.408"/>
  <node id="11" lat="43.731" lon="7.415"/>
  <node id="12" lat="43.731" lon="7.423"/>
  <way id="100"><nd ref="1"/><nd ref="2"/><nd ref="3"/><nd ref="4"/><nd ref="1"/></way>
  <way id="200"><nd ref="10"/><nd ref="11"/><nd ref="12"/><tag k="highway" v="primary"/></way>
  <relation id="500">
    <member type="way" ref="100" role="outer"/>
    <tag k="type" v="boundary"/><tag k="boundary" v="administrative"/><tag k="admin_level" v="8"/>
    <tag k="name" v="Square"/>
  </relation>
)" + water + "</osm>\n";
}

// The admin level has to match the one tagged on relation 500, as that relation is the extract's
// one district. The file name comes back in the bundle's name.
const char* kDescription = R"({
  "file": "square", "name": "Square City", "extract": "square.osm", "isoCode": "MC", "country": "Monaco",
  "currency": "EUR", "adminLevels": ["8"], "gridResolution": 8, "climate": {}, "countryIncidents": []
})";

// Nodes from 1000 on and a way through them, from lon/lat pairs.
std::string Line(int64_t wayId, const std::vector<std::pair<double, double>>& points, const std::string& tags,
                 bool closed = false) {
    std::ostringstream out;
    // The stream's default of six significant digits leaves just four decimals on a latitude such
    // as 43.7245; ten keep finer coordinates intact.
    out.precision(10);
    // Node ids follow from the way id: way 700 with two points gets nodes 70000 and 70001. Cases
    // rely on this when they join a handwritten way to the end of a generated one. Past 100 points
    // the ids would run into those of the next way id.
    const int64_t first = wayId * 100;
    for (std::size_t i = 0; i < points.size(); ++i)
        out << "<node id=\"" << first + static_cast<int64_t>(i) << "\" lon=\"" << points[i].first << "\" lat=\""
            << points[i].second << "\"/>\n";
    out << "<way id=\"" << wayId << "\">";
    for (std::size_t i = 0; i < points.size(); ++i) out << "<nd ref=\"" << first + static_cast<int64_t>(i) << "\"/>";
    // A ring is closed by naming its first node again, not by a second node at the same place, so
    // callers pass each corner once.
    if (closed) out << "<nd ref=\"" << first << "\"/>";
    out << tags << "</way>\n";
    return out.str();
}

const std::string kCoast = R"(<tag k="natural" v="coastline"/>)";

// The report keeps a pointer to the warnings stream beside it, so a copied or moved object would
// leave that pointer aimed at the old one. It is therefore built in place on the heap and handed
// round by pointer.
struct Baked {
    BakedCity city;
    std::ostringstream warnings;
    Report report{&warnings};
    WaterData water;  // the one tile's
    std::string waterBytes;
};

// Runs the whole path from text to tile: the extract is written to a file, read, baked and
// encoded, and the encoded bytes are decoded again. Cases thus check what a reader of the tile
// gets, not the baker's intermediate data.
std::unique_ptr<Baked> BakeWith(const std::string& water) {
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/citybake-water-XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    const fs::path file = folder / "square.osm";
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before ReadExtract opens it.
    std::ofstream(file) << ExtractWith(water);
    const Extract extract = ReadExtract(file.string());
    fs::remove_all(folder);
    auto out = std::make_unique<Baked>();
    BakeSettings settings;
    // The extract has a single highway, way 200, so the minimum is set to match it.
    settings.minRoadsCount = 1;
    out->city = Bake(ParseCityDescription(kDescription), extract, settings, out->report);
    EXPECT_EQ(out->city.waterJson.size(), 1u);
    out->waterBytes = EncodeWaterTile(out->city.waterJson.begin()->second);
    MessagePackOptions::InstallDefault();
    TileResult<WaterData> tile = TileCodec::DecodeWaterTile(
        std::span(reinterpret_cast<const std::uint8_t*>(out->waterBytes.data()), out->waterBytes.size()));
    // The ASSERT macros return without a value and cannot be used in a function that returns one.
    // A failed decode is recorded here and the water stays empty, so the case goes on to its own
    // checks.
    EXPECT_TRUE(tile.ok() && tile.record) << tile.error;
    if (tile.record) out->water = *tile.record;
    return out;
}

Polygon ToPolygon(const OsmPolygon& p) {
    Polygon out;
    for (std::size_t i = 0; i < p.x.size(); ++i) out.outer.push_back({p.x[i], p.y[i]});
    // The holes are a pointer that may be null for a polygon without any, which gives an empty
    // list here.
    if (p.holes)
        for (const OsmShape& h : *p.holes) {
            Ring ring;
            for (std::size_t i = 0; i < h.x.size(); ++i) ring.push_back({h.x[i], h.y[i]});
            out.holes.push_back(ring);
        }
    return out;
}

MultiPolygon ToMulti(const std::vector<std::shared_ptr<OsmPolygon>>& polygons) {
    MultiPolygon out;
    for (const auto& p : polygons) out.push_back(ToPolygon(*p));
    return out;
}

// Takes degrees and projects them first, because the tile's polygons are stored in projected
// coordinates.
bool In(const MultiPolygon& area, double lon, double lat) { return Contains(area, Project(lon, lat)); }

TEST(WaterTest, ACoastlineGivesSeaOnItsWaterSideOnly) {
    // Coastlines keep the land on their left.
    const std::string westToEast = Line(700, {{7.40, 43.7245}, {7.43, 43.7245}}, kCoast);
    // Heading west, the left hand points south, so the land would be the strip below 43.7245 and
    // the sea would be north of it, over the road at 43.731. Such a sea must be dropped with a
    // warning.
    const std::string eastToWest = Line(700, {{7.43, 43.7245}, {7.40, 43.7245}}, kCoast);
    // Stops at 7.415, about halfway across a tile that spans 7.4048 to 7.4268, so it does not
    // divide the tile into a land side and a sea side.
    const std::string endsInside = Line(700, {{7.40, 43.7245}, {7.415, 43.7245}}, kCoast);
    // Leaves through the map's south edge and comes back: two seas, the
    // land between them dry.
    const std::string dipping =
        Line(700, {{7.40, 43.7245}, {7.41, 43.7245}, {7.412, 43.720}, {7.414, 43.7245}, {7.43, 43.7245}}, kCoast);
    // Two ways of one coastline, joined where they meet.
    const std::string twoWays =
        "<node id=\"70101\" lon=\"7.43\" lat=\"43.7245\"/>\n" +
        Line(700, {{7.40, 43.7245}, {7.415, 43.7245}}, kCoast) +
        "<way id=\"701\"><nd ref=\"70001\"/><nd ref=\"70101\"/>" + kCoast + "</way>\n";
    // A closed coastline around the district: an island in the sea.
    const std::string island =
        Line(700, {{7.406, 43.7255}, {7.425, 43.7255}, {7.425, 43.737}, {7.406, 43.737}}, kCoast, true);
    // The polygon count doubles as the expected number of sea markers, and zero also selects the
    // check for an empty tile.
    struct Case {
        const char* name;
        std::string extract;
        std::size_t seaPolygons;
        bool warned;
    };
    for (const Case& c : {Case{"west to east", westToEast, 1, false}, Case{"two ways", twoWays, 1, false},
                          Case{"dipping out of the map", dipping, 2, false}, Case{"island", island, 1, false},
                          Case{"east to west: the sea would cover the roads", eastToWest, 0, true},
                          Case{"ends inside the map", endsInside, 0, true}}) {
        SCOPED_TRACE(c.name);
        auto baked = BakeWith(c.extract);
        const MultiPolygon sea = ToMulti(baked->water.sea);
        EXPECT_EQ(sea.size(), c.seaPolygons);
        EXPECT_EQ(baked->report.Count("coastline not closed") > 0, c.warned) << baked->warnings.str();
        EXPECT_FALSE(In(sea, 7.415, 43.731)) << "the district stays dry";
        if (c.seaPolygons == 0) {
            EXPECT_EQ(baked->waterBytes.size(), 35u) << "a tile without water is the empty record";
            // The checks below look inside the sea and read its first polygon, which this case
            // does not have.
            continue;
        }
        // Both probes lie between the tile's south edge at 43.7235 and the coast at 43.7245, one
        // near the west edge and one near the east. For the dipping line they fall in different
        // seas, so both must be present.
        EXPECT_TRUE(In(sea, 7.405, 43.724));
        EXPECT_TRUE(In(sea, 7.426, 43.724));
        // The sea is water too, with its marker.
        EXPECT_TRUE(In(ToMulti(baked->water.water), 7.405, 43.724));
        int seaMarkers = 0;
        for (const auto& p : baked->water.poi) seaMarkers += p->type == "sea";
        EXPECT_EQ(seaMarkers, static_cast<int>(c.seaPolygons));
        if (c.extract == dipping) {
            // At latitude 43.724 the line going down is at about 7.4102 and the one coming back at
            // about 7.4138, so 7.412 lies on the land between them.
            EXPECT_FALSE(In(sea, 7.412, 43.724));
        }
        if (c.extract == island) {
            // The island must appear as a hole in one surrounding sea. The pointer and the count
            // are asserted first because the sea is a single polygon whose hole list may be null.
            ASSERT_TRUE(baked->water.sea[0]->holes);
            ASSERT_EQ(baked->water.sea[0]->holes->size(), 1u);
            EXPECT_TRUE(In(sea, 7.415, 43.738)) << "sea north of the island";
        } else {
            // Just 0.0005 degrees north of the coastline, so a sea spilling slightly over its line
            // is caught, well before it would reach the road.
            EXPECT_FALSE(In(sea, 7.415, 43.7250)) << "north of the coastline is land";
        }
    }
}

TEST(WaterTest, LakesKeepTheirIslandsAsHoles) {
    // A lake with an inner ring, and a pond with an island mapped on its own.
    const std::string lake =
        Line(801, {{7.409, 43.7275}, {7.414, 43.7275}, {7.414, 43.7300}, {7.409, 43.7300}}, "", true) +
        Line(802, {{7.411, 43.728}, {7.412, 43.728}, {7.412, 43.729}, {7.411, 43.729}}, "", true) +
        R"(<relation id="900"><member type="way" ref="801" role="outer"/><member type="way" ref="802" role="inner"/>
           <tag k="type" v="multipolygon"/><tag k="natural" v="water"/><tag k="water" v="lake"/>
           <tag k="name" v="Test Lake"/></relation>
)" + Line(803, {{7.416, 43.7275}, {7.422, 43.7275}, {7.422, 43.7300}, {7.416, 43.7300}}, R"(<tag k="natural" v="water"/>)", true) +
        Line(804, {{7.418, 43.728}, {7.419, 43.728}, {7.419, 43.729}, {7.418, 43.729}}, R"(<tag k="place" v="islet"/>)", true);
    auto baked = BakeWith(lake);
    const MultiPolygon water = ToMulti(baked->water.water);
    EXPECT_EQ(water.size(), 2u);
    // The two holes come about differently: the lake's is the inner member of its relation, while
    // the pond's is way 804, which shares no relation with the pond and merely lies inside it.
    for (const Polygon& p : water) EXPECT_EQ(p.holes.size(), 1u);
    EXPECT_TRUE(In(water, 7.410, 43.728));
    EXPECT_TRUE(In(water, 7.417, 43.728));
    EXPECT_FALSE(In(water, 7.4115, 43.7285)) << "the lake's inner ring";
    EXPECT_FALSE(In(water, 7.4185, 43.7285)) << "the islet";
    EXPECT_TRUE(baked->water.sea.empty());
    // The checks in the loop run just for a marker with this name, so without the flag a tile
    // lacking the marker would pass.
    bool named = false;
    for (const auto& p : baked->water.poi)
        if (p->name == "Test Lake") {
            named = true;
            EXPECT_EQ(p->type, "lake");
            ASSERT_EQ(p->x.size(), 1u);
            EXPECT_TRUE(Contains(water, {p->x[0], p->y[0]})) << "the marker lies on the lake";
        }
    EXPECT_TRUE(named);
}

TEST(WaterTest, ANamedRiverEnteringTheMapIsKeptWholeFromOutside) {
    const std::string river = R"(<tag k="waterway" v="river"/><tag k="name" v="Test River"/>)";
    // Way 602 begins at node 60101, the last node of way 601, and that shared node is what links
    // the two into one line.
    const std::string rivers =
        // Enters from the west; way 602 continues it.
        "<node id=\"60201\" lon=\"7.420\" lat=\"43.732\"/>\n" +
        Line(601, {{7.39, 43.7285}, {7.410, 43.7285}}, river) + "<way id=\"602\"><nd ref=\"60101\"/><nd ref=\"60201\"/>" +
        river + "</way>\n" +
        // Rises inside the map; unnamed.
        Line(603, {{7.415, 43.733}, {7.43, 43.733}}, R"(<tag k="waterway" v="river"/><tag k="name" v="Brook"/>)") +
        Line(604, {{7.39, 43.734}, {7.43, 43.734}}, R"(<tag k="waterway" v="river"/>)") +
        // A river area around the lines, so that the tile has water.
        Line(605, {{7.40, 43.728}, {7.43, 43.728}, {7.43, 43.735}, {7.40, 43.735}}, R"(<tag k="waterway" v="riverbank"/>)", true);
    auto baked = BakeWith(rivers);
    // One river is expected out of three candidates: Brook starts at 7.415, inside the tile, and
    // way 604 crosses the whole tile but has no name.
    ASSERT_EQ(baked->water.rivers.size(), 1u);
    const OsmNamedPolygon& r = *baked->water.rivers[0];
    EXPECT_EQ(r.name, "Test River");
    // The joined line carries the id of the way that enters the map, not that of its continuation.
    EXPECT_EQ(r.id, 601);
    ASSERT_EQ(r.x.size(), 3u) << "both ways, joined";
    // The first point, at longitude 7.39, is west of the tile's edge at 7.4048, so the line must
    // not have been clipped to the tile.
    EXPECT_LT(r.x[0], TileBox(baked->city.topLeft).xMin) << "the line still starts outside the map";
    EXPECT_FLOAT_EQ(r.x[2], static_cast<float>(Project(7.420, 43.732).x));
    EXPECT_FALSE(baked->water.water.empty());
}

// Pixels of a PNG as the game reads them (rows from the bottom).
std::shared_ptr<engine::Texture2D> Decode(const std::string& png) {
    // The size given here is provisional: loading the image replaces it, which is why callers can
    // check the width and height afterwards.
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    EXPECT_TRUE(texture->LoadImage(png.data(), png.size()));
    return texture;
}

// Wide thresholds let blended or slightly shifted reds count, while a colour such as orange with
// green at 0.5 does not.
bool IsWater(engine::Color c) { return c.r > 0.6f && c.g < 0.4f && c.b < 0.4f; }

TEST(WaterPicturesTest, TheDataStyleMarksWaterRedOnlyWhereThereIsWater) {
    const Box tile = TileBox({8529, 5974});
    const double midY = (tile.yMin + tile.yMax) / 2;
    // The water rectangle overshoots the tile by 10 units to the west, east and south, so the one
    // shoreline inside the picture is the one at the middle height.
    MapLayers layers;
    // Sea on the south half; a park, a building and a road on land, a road
    // bridge and a path over the water.
    layers.water = {Polygon{{{tile.xMin - 10, tile.yMin - 10}, {tile.xMax + 10, tile.yMin - 10}, {tile.xMax + 10, midY}, {tile.xMin - 10, midY}}, {}}};
    const double w = tile.xMax - tile.xMin;
    layers.green = {Polygon{{{tile.xMin + w * 0.1, midY + w * 0.1}, {tile.xMin + w * 0.4, midY + w * 0.1}, {tile.xMin + w * 0.4, midY + w * 0.3}}, {}}};
    layers.buildings = {Polygon{{{tile.xMin + w * 0.6, midY + w * 0.1}, {tile.xMin + w * 0.7, midY + w * 0.1}, {tile.xMin + w * 0.7, midY + w * 0.2}}, {}}};
    layers.roads = {{{{tile.xMin, midY + w * 0.25}, {tile.xMax, midY + w * 0.25}}, 16},
                    {{{tile.xMin + w * 0.5, tile.yMin}, {tile.xMin + w * 0.5, tile.yMax}}, 8},
                    {{{tile.xMin, tile.yMin + w * 0.2}, {tile.xMax, tile.yMin + w * 0.2}}, -50}};
    const std::string data = DrawTilePicture(layers, tile, PictureStyle::Data);
    EXPECT_EQ(data, DrawTilePicture(layers, tile, PictureStyle::Data)) << "reproducible";
    auto picture = Decode(data);
    ASSERT_EQ(picture->width(), kPictureSize);
    ASSERT_EQ(picture->height(), kPictureSize);
    int redSouth = 0;
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x) {
            const bool water = IsWater(picture->GetPixelColor(x, y));
            // Rows count from the bottom, so the upper half of the indices is the land in the
            // north. Not one red pixel is allowed there, even along the shoreline.
            if (y >= kPictureSize / 2) EXPECT_FALSE(water) << x << "," << y << " is land";
            else redSouth += water;
        }
    // Everything south but the two lines crossing it.
    EXPECT_GT(redSouth, kPictureSize * kPictureSize / 2 * 9 / 10);

    // The look style is a picture of its own, with no such red anywhere.
    const std::string look = DrawTilePicture(layers, tile, PictureStyle::Look);
    EXPECT_NE(look, data);
    auto lookPicture = Decode(look);
    // Sampling one pixel in three along both axes is enough to notice a red area, and the ASSERT
    // stops at the first hit instead of reporting thousands.
    for (int y = 0; y < kPictureSize; y += 3)
        for (int x = 0; x < kPictureSize; x += 3) ASSERT_FALSE(IsWater(lookPicture->GetPixelColor(x, y)));
}

TEST(WaterPicturesTest, TheBundleHoldsBothStylesOfEveryTileAndItsRange) {
    auto baked = BakeWith(Line(700, {{7.40, 43.7245}, {7.43, 43.7245}}, kCoast));
    const std::vector<PackagedFile> files = PackagedFiles(baked->city, "square", EncodeTile, EncodeWaterTile);
    // The map is for finding files by path; the vector is still needed at the end, where the order
    // of the files is checked.
    std::map<std::string, std::string> byPath;
    for (const PackagedFile& f : files) byPath[f.path] = f.bytes;
    const std::string bundle = "BuiltinMaps/Bundles/graphictiles.square/";
    for (const char* style : {"tile", "shader"}) {
        const auto it = byPath.find(bundle + style + "_tx8529_ty5974_z14_v1.0.png");
        ASSERT_NE(it, byPath.end()) << style;
        EXPECT_EQ(Decode(it->second)->width(), kPictureSize);
    }
    EXPECT_TRUE(byPath.count("BuiltinMaps/water_tile_tx8529_ty5974_z14_v1.0"));
    const nlohmann::json index = nlohmann::json::parse(byPath.at(bundle + "bundle.json"));
    EXPECT_EQ(index["name"], "graphictiles.square");
    // The range is inclusive: with a single tile, start and end are the same number on both axes.
    EXPECT_EQ(index["startX"], 8529);
    EXPECT_EQ(index["endX"], 8529);
    EXPECT_EQ(index["startY"], 5974);
    EXPECT_EQ(index["endY"], 5974);
    EXPECT_EQ(files.back().path, "BuiltinMaps/DistrictsData/square.json") << "the districts file moves last";
}

}  // namespace
