// What a packaged city shows beyond its grid and where its roads leave it:
// the sea carried on past the box it was closed in, palette pictures and the
// unloaded colour for one that cannot be drawn, roads an extract cuts, each
// district's own country; and the packaged cities' ring pictures, district
// view pictures, border roads and countries.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"
#include "foundation/geo/MercatorProjection.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "mapdata/tiles/TileCodec.h"
#include "tools/citybake/Baker.h"
#include "tools/citybake/Pictures.h"
#include "tools/citybake/Water.h"

namespace fs = std::filesystem;
using namespace citybake;
using nlohmann::json;

namespace {

// Checks the city baking in two ways: by running its steps on tiny hand-made input, and by reading
// the finished files of the packaged cities from the folder named here. The first tests call the
// sea, picture and bake functions directly and compare points, pixels and JSON. The later ones
// build the expected file names from each city's grid, load the files with ReadAll and then decode
// them. Colours are judged by IsRed, which stands for water in the data style, and by comparison
// with the unloaded colour.
const std::string kMaps = std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/";

// A file that cannot be opened gives an empty string instead of an error, so callers notice a
// missing file by the empty result or by the decoding that fails after it. Binary mode keeps the
// bytes of pictures and tiles unchanged.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The 2 by 2 size is a placeholder that loading replaces with the picture's own size. Returns null
// when the bytes are not a picture, so callers assert the result before they use it.
std::shared_ptr<engine::Texture2D> Decode(const std::string& png) {
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    if (!texture->LoadImage(png.data(), png.size())) return nullptr;
    return texture;
}

// The limits are strict and alpha is ignored: (154, 101, 101) counts as red, (153, 0, 0) does not.
bool IsRed(engine::Color32 c) { return c.r > 153 && c.g < 102 && c.b < 102; }

// A square of sea along the box's south side, two fifths of its height.
TEST(CarriedSeaTest, TheSeaGoesOnPastTheSidesThatAreSea) {
    // The sea covers y from 0 to 40 of 100. The west and east sides are therefore part sea and
    // part land, and the carried sea has to keep that split at y = 40 outside the box too.
    const Box box{0, 0, 100, 100};
    const MultiPolygon sea = {Polygon{{{0, 0}, {100, 0}, {100, 40}, {0, 40}}, {}}};
    const MultiPolygon carried = CarriedSea(sea, box, 1000);
    struct Case {
        Vec2 at;
        bool sea;
        const char* where;
    };
    // The outer points lie 400 to 500 units from the box, within the 1000 passed above. Beyond a
    // corner, the corner itself decides: (0, 0) is sea, so the south-west is sea, while (0, 100)
    // is land.
    const Case cases[] = {
        {{50, 20}, true, "the sea inside the box"},        {{50, 70}, false, "the land inside the box"},
        {{50, -500}, true, "south of the sea side"},       {{50, 500}, false, "north of the land side"},
        {{-500, 20}, true, "west of the side's sea"},       {{-500, 70}, false, "west of the side's land"},
        {{500, 20}, true, "east of the side's sea"},        {{500, 70}, false, "east of the side's land"},
        {{-500, -500}, true, "beyond the sea corner (SW)"}, {{500, -500}, true, "beyond the sea corner (SE)"},
        {{-500, 500}, false, "beyond a land corner (NW)"},  {{500, 500}, false, "beyond a land corner (NE)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Contains(carried, c.at), c.sea) << c.where;
    EXPECT_TRUE(CarriedSea({}, box, 1000).empty()) << "a box without sea gives land all round";
}

// Pictures are palette PNGs the game decodes; one that cannot be drawn is the
// unloaded colour all over, never a hole, and is reported.
TEST(TilePicturesTest, APictureIsAPalettePngAndOneThatCannotBeDrawnIsTheUnloadedColour) {
    MapLayers layers;
    // The pictures are drawn from a real tile's box. The water fills its lower half and sticks out
    // 10 units past the west, east and south sides, so no strip of land can show along those
    // edges.
    const Box tile = TileBox({8529, 5974});
    const double midY = (tile.yMin + tile.yMax) / 2;
    layers.water = {Polygon{{{tile.xMin - 10, tile.yMin - 10}, {tile.xMax + 10, tile.yMin - 10},
                             {tile.xMax + 10, midY}, {tile.xMin - 10, midY}},
                            {}}};
    // Lies 500 units north of the middle, on the land half, so the road is drawn without crossing
    // the water sampled below.
    layers.roads.push_back({{{tile.xMin, midY + 500}, {tile.xMax, midY + 500}}, 16});
    Report report;
    for (PictureStyle style : {PictureStyle::Look, PictureStyle::Data}) {
        const std::string png = TilePictureOrPlain(layers, tile, style, "test", report);
        // Guards the read of byte 25 in the next check.
        ASSERT_GT(png.size(), 26u);
        // The colour type follows the 8-byte signature, the chunk's length and name (4 + 4), width
        // and height (4 + 4) and the bit depth (1), which puts it at index 25. The value 3 means
        // indexed colour.
        EXPECT_EQ(static_cast<int>(png[25]), 3) << "PNG colour type: palette";
        auto picture = Decode(png);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), kPictureSize);
        EXPECT_EQ(picture->height(), kPictureSize);
        if (style == PictureStyle::Data) {
            // Row 0 is the bottom of the picture, so y = 30 lies in the south and y = 230 in the
            // north.
            EXPECT_TRUE(IsRed(picture->GetPixel(128, 30))) << "south half: water";
            EXPECT_FALSE(IsRed(picture->GetPixel(128, 230))) << "north half: land";
        }
    }
    EXPECT_EQ(report.Total(), 0);

    // A default box has no area to draw. The result must still be a full-size picture, and the
    // report, which had no entries up to here, must gain exactly one of this kind.
    const std::string plain = TilePictureOrPlain(layers, Box{}, PictureStyle::Look, "empty box", report);
    EXPECT_EQ(report.Count("pictures that cannot be drawn"), 1);
    auto picture = Decode(plain);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), kPictureSize);
    for (const engine::Color32& c : picture->GetPixels32())
        ASSERT_TRUE(c.r == kUnloadedColour[0] && c.g == kUnloadedColour[1] && c.b == kUnloadedColour[2]);
}

// Two districts side by side, the lower id abroad. The primary road runs out
// 16 m past the east edge and stops there; a residential dead end lies deep
// inside; in the south a road ends in a small loop 11 m past the edge (two
// one-way ways, as an extract cut at a border leaves a dual carriageway).
const char* kCutExtract = R"(<?xml version="1.0" encoding="UTF-8"?>
<osm version="0.6" generator="test">
  <bounds minlat="43.70" minlon="7.38" maxlat="43.76" maxlon="7.56"/>
  <node id="1" lat="43.725" lon="7.405"/>
  <node id="2" lat="43.725" lon="7.415"/>
  <node id="3" lat="43.725" lon="7.425"/>
  <node id="4" lat="43.735" lon="7.425"/>
  <node id="5" lat="43.735" lon="7.415"/>
  <node id="6" lat="43.735" lon="7.405"/>
  <node id="11" lat="43.730" lon="7.410"/>
  <node id="12" lat="43.730" lon="7.420"/>
  <node id="13" lat="43.730" lon="7.4252"/>
  <node id="14" lat="43.7315" lon="7.420"/>
  <node id="20" lat="43.7249" lon="7.410"/>
  <node id="21" lat="43.7247" lon="7.4102"/>
  <node id="22" lat="43.7247" lon="7.4098"/>
  <way id="100"><nd ref="1"/><nd ref="2"/><nd ref="5"/><nd ref="6"/><nd ref="1"/></way>
  <way id="101"><nd ref="2"/><nd ref="3"/><nd ref="4"/><nd ref="5"/><nd ref="2"/></way>
  <way id="210"><nd ref="11"/><nd ref="12"/><nd ref="13"/><tag k="highway" v="primary"/><tag k="name" v="Bridge Road"/></way>
  <way id="211"><nd ref="12"/><nd ref="14"/><tag k="highway" v="residential"/></way>
  <way id="212"><nd ref="11"/><nd ref="20"/><tag k="highway" v="secondary"/><tag k="name" v="Loop Road"/></way>
  <way id="213"><nd ref="20"/><nd ref="21"/><nd ref="22"/><tag k="highway" v="secondary"/><tag k="oneway" v="yes"/></way>
  <way id="214"><nd ref="22"/><nd ref="20"/><tag k="highway" v="secondary"/><tag k="oneway" v="yes"/></way>
  <relation id="500">
    <member type="way" ref="101" role="outer"/>
    <tag k="type" v="boundary"/><tag k="boundary" v="administrative"/><tag k="admin_level" v="8"/>
    <tag k="name" v="Abroad"/><tag k="population" v="2500"/>
  </relation>
  <relation id="501">
    <member type="way" ref="100" role="outer"/>
    <tag k="type" v="boundary"/><tag k="boundary" v="administrative"/><tag k="admin_level" v="8"/>
    <tag k="name" v="Home"/>
  </relation>
</osm>
)";

// Bakes the small extract above with a chosen cut distance and picks the border points out of the
// result. Bakes made in one test add to the same report.
class CutRoadsTest : public ::testing::Test {
protected:
    BakedCity BakeWith(double cutRoadsWithin) {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string and must end with them.
        std::string pattern = (fs::temp_directory_path() / "citybake-cut-XXXXXX").string();
        const fs::path folder = mkdtemp(pattern.data());
        // The unnamed stream is closed at the end of this statement, so the whole text is on disk
        // before ReadExtract opens the file.
        std::ofstream(folder / "cut.osm") << kCutExtract;
        const Extract extract = ReadExtract((folder / "cut.osm").string());
        // The extract has been read into memory by now and the bake works from that, so the folder
        // can go before anything below can throw.
        fs::remove_all(folder);
        // The populations test which source wins: Abroad is given 900 here but 2500 by its tag in
        // the extract, while Home has no tag and keeps its 1200.
        json doc = json::parse(R"({
          "file": "cut", "name": "Cut City", "extract": "cut.osm", "isoCode": "LI", "country": "Liechtenstein",
          "region": "Liechtenstein", "currency": "CHF", "adminLevels": ["8"], "gridResolution": 4,
          "climate": {"windSpeed": [1,1,1,1,1,1,1,1,1,1,1,1]}, "countryIncidents": [],
          "countries": {"CH": {"country": "Switzerland", "region": "St. Gallen"}},
          "districts": {"Abroad": {"isoCode": "CH", "population": 900}, "Home": {"population": 1200}}
        })");
        doc["cutRoadsWithin"] = cutRoadsWithin;
        BakeSettings settings;
        // The extract has just five road ways, so the minimum is set as low as one.
        settings.minRoadsCount = 1;
        return Bake(ParseCityDescription(doc.dump()), extract, settings, report);
    }
    // Goes through the JSON of each baked tile, because a border point is stored in the tile it
    // falls in and not in a list for the city.
    static std::vector<json> BorderPoints(const BakedCity& city) {
        std::vector<json> out;
        for (const auto& [name, text] : city.tilesJson) {
            const json tile = json::parse(text);
            for (const json& p : tile["poi"])
                if (p["type"] == "border_road") out.push_back(p);
        }
        return out;
    }
    Report report;
};

TEST_F(CutRoadsTest, ARoadThatLeadsOnNowhereNearTheEdgeLeavesTheMapThere) {
    // With 50 m, both cuts are in reach: the primary road ends 0.0002° east of the edge, about 16
    // m, and the loop begins 0.0001° south of it, about 11 m. The residential dead end is some 390
    // m from the nearest edge and must give no point.
    const BakedCity city = BakeWith(50);
    const std::vector<json> points = BorderPoints(city);
    ASSERT_EQ(points.size(), 2u) << "the east road's end and one point for the southern loop";
    EXPECT_EQ(city.summary.cutRoads, 2);
    bool east = false, loop = false;
    for (const json& p : points) {
        // Points store their position as arrays of projected metres, which are turned back into
        // degrees to compare them with the extract's nodes.
        const double lat = LatOf(p["y"][0].get<double>()), lon = LonOf(p["x"][0].get<double>());
        if (std::abs(lat - 43.730) < 1e-4 && std::abs(lon - 7.4252) < 1e-4) {
            east = true;
            EXPECT_EQ(p["name"], "Bridge Road");
        }
        // The wider tolerance, about 33 m in latitude, accepts a point on any node of the loop,
        // since which one is chosen is not fixed here.
        if (std::abs(lat - 43.7248) < 3e-4 && std::abs(lon - 7.410) < 3e-4) loop = true;
    }
    EXPECT_TRUE(east) << "at the cut end of the primary road";
    EXPECT_TRUE(loop) << "at the loop past the southern edge";

    // A distance of 0 turns the search for cut roads off: the same extract then gives no border
    // points.
    EXPECT_TRUE(BorderPoints(BakeWith(0)).empty()) << "an extract that cuts no road inside the grid";
}

TEST_F(CutRoadsTest, EachDistrictHasItsOwnCountryAndTheCitysOwnComeFirst) {
    const BakedCity city = BakeWith(0);
    std::shared_ptr<DistrictsData> districts = DistrictsData::FromJson(city.districtsJson);
    ASSERT_TRUE(districts);
    ASSERT_EQ(districts->areas.size(), 2u);
    // Abroad has the lower relation id in the extract, so finding Home first shows that the city's
    // own country decides the order, not the id.
    const DistrictBounds& home = *districts->areas[0];
    const DistrictBounds& abroad = *districts->areas[1];
    EXPECT_EQ(home.name, "Home") << "the game takes the first district's country for the city's";
    EXPECT_EQ(home.isoCode, "LI");
    EXPECT_EQ(home.country, "Liechtenstein");
    EXPECT_EQ(abroad.name, "Abroad");
    EXPECT_EQ(abroad.isoCode, "CH");
    EXPECT_EQ(abroad.country, "Switzerland");
    EXPECT_EQ(abroad.region, "St. Gallen");
    // Both are dereferenced below, so a missing population has to stop the test here.
    ASSERT_TRUE(home.population && abroad.population);
    EXPECT_EQ(home.population->value, 1200) << "no population tag: the authored figure";
    EXPECT_EQ(abroad.population->value, 2500) << "the extract's population tag wins";

    // AT is neither the city's own LI nor described by a "countries" entry. Parsing the
    // description alone must refuse it, before any extract is opened.
    const char* unknownCountry = R"({"file": "x", "name": "x", "extract": "x.pbf", "isoCode": "LI",
        "country": "Liechtenstein", "currency": "CHF", "adminLevels": ["8"], "climate": {},
        "districts": {"Abroad": {"isoCode": "AT"}}})";
    EXPECT_THROW(ParseCityDescription(unknownCountry), std::runtime_error);
}

// ---- the packaged cities ---------------------------------------------------

struct PackagedCity {
    const char* file;
    // Tile numbers grow to the east and to the south, so the grid runs from here to tx + w - 1 and
    // ty + h - 1. For Monaco that is 8527 to 8530 and 5972 to 5975.
    TileId topLeft;
    int64_t w, h;
};
// Later tests pick a city by its index, 0 for Monaco and 1 for Liechtenstein, so the order has to
// stay.
const PackagedCity kCities[] = {{"monaco", {8527, 5972}, 4, 4}, {"liechtenstein", {8623, 5744}, 8, 16}};

std::shared_ptr<DistrictsData> PackagedDistricts(const char* file) {
    return DistrictsData::FromJson(ReadAll(kMaps + "DistrictsData/" + file + ".json"));
}

// Must match the packaged file names to the letter: tile (8526, 5971) at zoom 14 gives
// _tx8526_ty5971_z14_v1.0.png, with the style put in front by the caller.
std::string Suffix(TileId t, int zoom) {
    return "_tx" + std::to_string(t.tx) + "_ty" + std::to_string(t.ty) + "_z" + std::to_string(zoom) + "_v1.0.png";
}

// Every picture the map and the district view ask for is packaged, drawn (no
// quad left in the unloaded colour) and stored compactly.
TEST(PackagedCityPicturesTest, TheRingAndTheDistrictViewHaveTheirPicturesPackaged) {
    for (const PackagedCity& c : kCities) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> files;
        // Runs one tile past the grid on each side. For Monaco that is 6 × 6 tiles less the 4 × 4
        // of the grid, so 20 ring tiles and 40 files in two styles.
        for (int64_t ix = -1; ix <= c.w; ++ix)
            for (int64_t iy = -1; iy <= c.h; ++iy) {
                // Skips the grid's own tiles and leaves the ring with its corners.
                if (ix >= 0 && ix < c.w && iy >= 0 && iy < c.h) continue;
                for (const char* style : {"tile", "shader"})
                    files.push_back(style + Suffix({c.topLeft.tx + ix, c.topLeft.ty + iy}, kZoom));
            }
        std::shared_ptr<DistrictsData> districts = PackagedDistricts(c.file);
        ASSERT_TRUE(districts);
        const DistrictViewTiles view = DistrictViewTilesOf(*districts);
        EXPECT_EQ(view.zoom, 11);
        // Both corners are included in the view, so a difference of 2 means at least three
        // columns.
        EXPECT_GE(view.bottomRight.tx - view.topLeft.tx, 2) << "the view reaches 20 km beyond the city";
        for (int64_t tx = view.topLeft.tx; tx <= view.bottomRight.tx; ++tx)
            for (int64_t ty = view.topLeft.ty; ty <= view.bottomRight.ty; ++ty)
                for (const char* style : {"tile", "shader"}) files.push_back(style + Suffix({tx, ty}, view.zoom));
        std::size_t bytes = 0;
        for (const std::string& name : files) {
            const std::string png = ReadAll(kMaps + name);
            ASSERT_FALSE(png.empty()) << name;
            bytes += png.size();
            EXPECT_EQ(static_cast<int>(png[25]), 3) << name << ": a palette picture";
            auto picture = Decode(png);
            ASSERT_TRUE(picture) << name;
            EXPECT_EQ(picture->width(), kPictureSize) << name;
            // One pixel is enough to recognise a plain picture, because that one has the unloaded
            // colour all over.
            const engine::Color32 c0 = picture->GetPixel(0, 0);
            EXPECT_FALSE(c0.r == kUnloadedColour[0] && c0.g == kUnloadedColour[1] && c0.b == kUnloadedColour[2])
                << name << " was drawn";
        }
        // This limits the average to 8192 bytes per picture, so a single larger one may pass.
        EXPECT_LT(bytes / files.size(), 8u << 10) << "pictures beyond the grid stay small";
    }
}

// Monaco's ring in the data style: the sea (red) fills the row south of the
// grid, the row north of it is land; the district view shows the sea south.
TEST(PackagedCityPicturesTest, MonacosRingHasTheSeaSouthAndLandNorth) {
    const PackagedCity& monaco = kCities[0];
    // Takes every fourth pixel in both directions, so a picture of 256 by 256 gives 64 × 64 = 4096
    // samples. The cast comes before the division, which would otherwise cut the share to 0 or 1.
    auto redShare = [](const engine::Texture2D& picture) {
        int red = 0, all = 0;
        for (int y = 0; y < picture.height(); y += 4)
            for (int x = 0; x < picture.width(); x += 4, ++all) red += IsRed(picture.GetPixel(x, y));
        return static_cast<double>(red) / all;
    };
    // Starts at -1 and ends at the grid's width, so the ring's corner tiles are checked as well.
    for (int64_t ix = -1; ix <= monaco.w; ++ix) {
        // The row south of the grid is topLeft.ty + h = 5976, the row north of it topLeft.ty - 1 =
        // 5971.
        auto south = Decode(ReadAll(kMaps + "shader" + Suffix({monaco.topLeft.tx + ix, monaco.topLeft.ty + monaco.h}, kZoom)));
        auto north = Decode(ReadAll(kMaps + "shader" + Suffix({monaco.topLeft.tx + ix, monaco.topLeft.ty - 1}, kZoom)));
        ASSERT_TRUE(south && north) << ix;
        EXPECT_GT(redShare(*south), 0.9) << "south of the grid, column " << ix;
        EXPECT_EQ(redShare(*north), 0.0) << "north of the grid, column " << ix;
    }
    std::shared_ptr<DistrictsData> districts = PackagedDistricts("monaco");
    ASSERT_TRUE(districts);
    const DistrictViewTiles view = DistrictViewTilesOf(*districts);
    // Combines the western column of one corner with the southern row of the other.
    auto southWest = Decode(ReadAll(kMaps + "shader" + Suffix({view.topLeft.tx, view.bottomRight.ty}, view.zoom)));
    auto northWest = Decode(ReadAll(kMaps + "shader" + Suffix(view.topLeft, view.zoom)));
    ASSERT_TRUE(southWest && northWest);
    EXPECT_GT(redShare(*southWest), 0.9);
    EXPECT_EQ(redShare(*northWest), 0.0);
}

// Liechtenstein's extract is cut at the national border: its main roads leave
// the country at border points.
TEST(PackagedCityRoadsTest, LiechtensteinsMainRoadsLeaveTheCountryAtBorderPoints) {
    // Done before the first tile is decoded, as the tiles below are in MessagePack form.
    MessagePackOptions::InstallDefault();
    const PackagedCity& li = kCities[1];
    std::vector<std::pair<double, double>> points;  // lat, lon
    for (int64_t tx = li.topLeft.tx; tx < li.topLeft.tx + li.w; ++tx)
        for (int64_t ty = li.topLeft.ty; ty < li.topLeft.ty + li.h; ++ty) {
            const std::string bytes = ReadAll(kMaps + "tile_tx" + std::to_string(tx) + "_ty" + std::to_string(ty) + "_z14_v1.0");
            // The span only refers to the bytes, so the string has to live until decoding is done.
            TileResult<CityData> tile = TileCodec::DecodeCityDataTile(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), DataFormat::MSGPACK);
            ASSERT_TRUE(tile.ok() && tile.record);
            // Entries may be null or have no coordinates, and both are passed over before the
            // first x and y are read.
            for (const auto& p : tile.record->poi)
                if (p && p->type == "border_road" && !p->x.empty())
                    points.push_back({MercatorProjection::metersToLat(p->y[0]), MercatorProjection::metersToLon(p->x[0])});
        }
    struct Place {
        const char* road;
        double lat, lon;
    };
    const Place places[] = {
        {"Rhine bridge Ruggell - Salez", 47.2439, 9.5192},     {"Rhine bridge Bendern - Haag", 47.2103, 9.4979},
        {"Rhine bridge Schaan - Buchs", 47.1690, 9.4887},      {"Rhine bridge Vaduz - Sevelen", 47.1304, 9.5112},
        {"Rhine bridge Balzers - Trübbach", 47.0733, 9.4890}, {"the road to Feldkirch", 47.2186, 9.5713},
    };
    for (const Place& place : places) {
        // If no border point was found at all, this start value stays and the check below fails
        // for each place.
        double nearest = 1e9;
        // A flat approximation that is good enough over short distances: a degree of latitude is
        // taken as 111320 m, and a degree of longitude shrinks with the cosine of the latitude. At
        // 47.24° north, 0.001° is about 111 m in latitude but 76 m in longitude.
        for (const auto& [lat, lon] : points)
            nearest = std::min(nearest, std::hypot((lat - place.lat) * 111320.0,
                                                   (lon - place.lon) * 111320.0 * std::cos(place.lat * M_PI / 180)));
        EXPECT_LT(nearest, 60.0) << place.road;
    }
}

TEST(PackagedCityDistrictsTest, EachDistrictNamesItsOwnCountry) {
    std::shared_ptr<DistrictsData> monaco = PackagedDistricts("monaco");
    ASSERT_TRUE(monaco);
    ASSERT_FALSE(monaco->areas.empty());
    EXPECT_EQ(monaco->areas.front()->isoCode, "MC") << "the city's own country first";
    // Counting the French districts makes sure all three are present; the loop alone would also
    // pass if one were missing.
    int french = 0;
    for (const auto& area : monaco->areas) {
        const bool inFrance = area->name == "Beausoleil" || area->name == "Cap-d'Ail" || area->name == "La Turbie";
        french += inFrance;
        EXPECT_EQ(area->isoCode, inFrance ? "FR" : "MC") << area->name;
        EXPECT_EQ(area->country, inFrance ? "France" : "Monaco") << area->name;
        EXPECT_TRUE(area->population) << area->name;
    }
    EXPECT_EQ(french, 3);
    std::shared_ptr<DistrictsData> li = PackagedDistricts("liechtenstein");
    ASSERT_TRUE(li);
    for (const auto& area : li->areas) {
        EXPECT_EQ(area->isoCode, "LI") << area->name;
        EXPECT_EQ(area->country, "Liechtenstein") << area->name;
    }
}

}  // namespace
