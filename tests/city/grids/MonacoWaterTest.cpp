// Monaco's water cells come from the data-style pictures of its packaged
// map: the harbour of Port Hercule is water, La Condamine beside it is not,
// and the look-style pictures (which draw water blue) would give none.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GridsTestSupport.h"
#include "citybuilder/loading/CityTileMaterial.h"
#include "engine/core/GameObject.h"
#include "mapdata/web/MapBundles.h"
#include "tests/mapdata/PackagedCity.h"

using namespace gridtest;

namespace {

class MonacoWaterTest : public GridsFixture {
protected:
    // The tiles of Monaco's grid, from its picture bundle.
    std::vector<CityTileMaterial*> Quads(TileStyle style) {
        // The quads are listed column by column, and each keeps two addresses: geoTile is the map
        // tile, offset by the grid's corner tx, ty, while ix and iy count from that corner and
        // place the picture in the fire grid. All of them share one opened bundle.
        const PackagedGrid& monaco = MonacoGrid();
        auto bundle = std::make_shared<MapBundle>("graphictiles.monaco",
                                                  std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/Bundles/graphictiles.monaco");
        std::vector<CityTileMaterial*> quads;
        for (int ix = 0; ix < monaco.w; ++ix)
            for (int iy = 0; iy < monaco.h; ++iy) {
                auto* q = engine::GameObject::Create("quad").Get()->AddComponent<CityTileMaterial>();
                q->geoTile = GeoTile(monaco.tx + ix, monaco.ty + iy, 0, 0, 0, 0, monaco.zoom);
                q->tileStyle = style;
                q->mapBundle = bundle;
                q->ix = static_cast<float>(ix);
                q->iy = static_cast<float>(iy);
                quads.push_back(q);
            }
        return quads;
    }
    // The fire grid's cells: a tile's picture gives kCellsPerTile a side.
    static constexpr int kCellsPerTile = 32;
    // The lattice's size in fire cells: a map w tiles wide gives w * 32 columns.
    static int CellsWide() { return MonacoGrid().w * kCellsPerTile; }
    static int CellsHigh() { return MonacoGrid().h * kCellsPerTile; }
    // Builds the fire grid and fills its water cells from the quads. Each WaterTile carries a
    // function instead of a finished mask, so the grid asks for an n x n array itself.
    // SetWaterArray gives back a routine, which has to run to its end before IsInWater is asked.
    void MarkWater(const std::vector<CityTileMaterial*>& quads, bool dataStyle) {
        auto data = Data(CellsWide(), CellsHigh(), 20, 10);
        data->resolution = kCellsPerTile;
        Make(data, nullptr);
        std::vector<BigFireGrid::WaterTile> tiles;
        for (CityTileMaterial* q : quads)
            tiles.push_back({static_cast<int>(q->ix), static_cast<int>(q->iy), [q, dataStyle](int n) {
                                 return dataStyle ? q->GetDataStyleWaterArray(n) : std::vector<std::vector<bool>>(n, std::vector<bool>(n, false));
                             }});
        runner.Start(grid->SetWaterArray(tiles));
        runner.RunToEnd();
    }
};

// All five named cells lie in one picture: 91 = 2 * 32 + 27 and 72 = 2 * 32 + 8 put the first in
// tile (2, 2), and 80 = 2 * 32 + 16 puts the town in the same one. A mask that is uniform over a
// tile, or mirrored in it, therefore fails here.
TEST_F(MonacoWaterTest, TheHarbourIsWaterAndTheTownBesideItIsNot) {
    MarkWater(Quads(TileStyle::Quorvane), true);
    EXPECT_TRUE(grid->HasWaterCell);
    for (engine::Vector2Int harbour : {engine::Vector2Int{91, 72}, engine::Vector2Int{93, 70}, engine::Vector2Int{92, 74}})
        EXPECT_TRUE(grid->IsInWater(harbour)) << harbour.x << "," << harbour.y;
    for (engine::Vector2Int town : {engine::Vector2Int{80, 72}, engine::Vector2Int{78, 68}})
        EXPECT_FALSE(grid->IsInWater(town)) << town.x << "," << town.y;
    int water = 0;
    for (int x = 0; x < CellsWide(); ++x)
        for (int y = 0; y < CellsHigh(); ++y) water += grid->IsInWater({x, y});
    EXPECT_GT(water, 2000) << "the sea south and east of the town";
    // The upper bound catches a mask that takes land for water too.
    EXPECT_LT(water, CellsWide() * CellsHigh() / 2);
}

// Hands the built-in pictures straight to WaterArrayOf, without the fire grid, so a single cell
// read as water in any tile fails the test.
TEST_F(MonacoWaterTest, TheLookStylePicturesHoldNoRedWater) {
    int red = 0;
    for (CityTileMaterial* q : Quads(TileStyle::Quorvane)) {
        auto picture = q->TextureFromBuiltin();
        ASSERT_NE(picture, nullptr);
        for (const auto& column : CityTileMaterial::WaterArrayOf(picture.get(), kCellsPerTile))
            for (bool w : column) red += w;
    }
    EXPECT_EQ(red, 0);
}

}  // namespace
