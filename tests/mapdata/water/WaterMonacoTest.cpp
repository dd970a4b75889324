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
    // Monaco's grid, from its packaged bundle; each tile is 4 units a side.
    std::shared_ptr<WaterArea> Load() {
        const PackagedGrid& grid = MonacoGrid();
        MessagePackOptions::InstallDefault();
        std::vector<std::shared_ptr<WaterData>> tiles;
        for (std::int64_t y = grid.ty; y < grid.ty + grid.h; ++y)
            for (std::int64_t x = grid.tx; x < grid.tx + grid.w; ++x) {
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
        const GeoTile topLeft = GeoTiling().tileForXY(grid.tx, grid.ty, grid.zoom);
        monaco = std::make_shared<WebMercatorMapper>(-topLeft.my, topLeft.mx, grid.zoom, 4.0f);
        return std::make_shared<WaterArea>(tiles, monaco, false, grid.w * 4.0f, grid.h * 4.0f);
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
