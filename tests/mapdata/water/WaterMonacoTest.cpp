// The packaged Monaco water tiles: the sea with its harbour basins, and ports on it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <iterator>

#include "foundation/geo/GeoTiling.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "mapdata/tiles/TileCodec.h"
#include "mapdata/water/WaterArea.h"
#include "mapdata/water/WaterPOI.h"
#include "engine/log/Log.h"
#include "../PackagedCity.h"
#include "../WaterTestData.h"

using namespace watertest;

namespace {

class MonacoWaterTest : public WaterFixture {
protected:
    // Monaco's grid, from its packaged bundle, or the window of it from tile
    // (x0, y0) w by h tiles; each tile is 4 units a side.
    std::shared_ptr<WaterArea> Load(int x0 = 0, int y0 = 0, int w = 0, int h = 0) {
        const PackagedGrid& grid = MonacoGrid();
        if (w == 0) w = static_cast<int>(grid.w);
        if (h == 0) h = static_cast<int>(grid.h);
        MessagePackOptions::InstallDefault();
        std::vector<std::shared_ptr<WaterData>> tiles;
        for (std::int64_t y = grid.ty + y0; y < grid.ty + y0 + h; ++y)
            for (std::int64_t x = grid.tx + x0; x < grid.tx + x0 + w; ++x) {
                const std::string path = std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/water_tile_tx" +
                                         std::to_string(x) + "_ty" + std::to_string(y) + "_z" +
                                         std::to_string(grid.zoom) + "_v1.0";
                std::ifstream in(path, std::ios::binary);
                EXPECT_TRUE(in) << path;
                const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
                auto tile = TileCodec::DecodeWaterTile(bytes);
                EXPECT_TRUE(tile.ok()) << path << ": " << tile.error;
                tiles.push_back(tile.record);
            }
        const GeoTile topLeft = GeoTiling().tileForXY(grid.tx + x0, grid.ty + y0, grid.zoom);
        monaco = std::make_shared<WebMercatorMapper>(-topLeft.my, topLeft.mx, grid.zoom, 4.0f);
        return std::make_shared<WaterArea>(tiles, monaco, false, w * 4.0f, h * 4.0f);
    }
    std::shared_ptr<WebMercatorMapper> monaco;
};

TEST_F(MonacoWaterTest, SeaWithItsHarbourBasinsGetsPortsOnItsShore) {
    auto area = Load();
    ASSERT_TRUE(area->IsValid());
    // The harbours are united with the sea: one body, and it is the largest.
    const WaterDistrictPolygons& sea = *area->waterDistrictPolygons.front();
    EXPECT_GT(sea.Water->absArea(), 50);
    ASSERT_TRUE(sea.SeaPolygon) << "the open sea lies in the body";
    EXPECT_GT(sea.DeepWaterArea(), 30);
    EXPECT_FALSE(sea.ReinforcementPoints.empty()) << "the sea reaches the map edge";
    std::map<std::string, Vector3> harbours;
    for (const auto& marker : sea.poiMarkers)
        if (marker->type == "marina") harbours[marker->name] = marker->GetPoint();
    for (const char* name : {"Port Hercule", "Port de Fontvieille", "Port de Cap d'Ail"}) {
        ASSERT_TRUE(harbours.count(name)) << name;
        const Vector3 at = harbours[name];
        EXPECT_TRUE(sea.Water->ContainsPoint({at.x, at.z})) << name;
    }
    EXPECT_EQ(sea.WaterPOI->indexes.GetNearestAddress(harbours["Port de Fontvieille"]), "Port de Fontvieille");

    engine::LogCapture log;
    ExistingWater saved;
    sea.WaterPOI->AddPorts(saved, std::nullopt, std::nullopt, *monaco);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    ASSERT_FALSE(sea.WaterPOI->ports.empty());
    EXPECT_EQ(saved.ports.size(), sea.WaterPOI->ports.size());
    for (const auto& port : sea.WaterPOI->ports) {
        EXPECT_FALSE(sea.IsPointOnBorder(port->point));
        EXPECT_TRUE(sea.Water->PermiterContainsPoint({port->point.x, port->point.z}, 1e-3f)) << "on the shore";
    }
}

}  // namespace

// A short game's map holds a few of the grid's tiles: two by two of its east
// side hold 25.8 units of water, the sea among them running off the map's
// edges. Its open sea keeps off the coast only, so the sea's
// incidents (the jet skis) have water to happen on.
TEST_F(MonacoWaterTest, ASmallMapOfTheHarbourHasOpenSea) {
    auto area = Load(2, 1, 2, 2);
    ASSERT_EQ(area->waterDistrictPolygons.size(), 1u);
    const WaterDistrictPolygons& sea = *area->waterDistrictPolygons.front();
    EXPECT_NEAR(sea.Water->absArea(), 25.8, 0.1);
    ASSERT_TRUE(sea.SeaPolygon) << "no open sea on the small map";
    EXPECT_GE(sea.SeaPolygon->absArea(), 5.0f);
}
