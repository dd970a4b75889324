// The overlay lattice, its templates and what it draws, the packaged fire
// curves, and the grids holder's FIRE layer.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GridsTestSupport.h"
#include "city/grids/BigFireCurvesConfig.h"
#include "city/grids/GridTemplates.h"
#include "city/grids/GridsParent.h"
#include "city/grids/SearchGrids.h"
#include "city/grids/MapGridGenerator.h"
#include "city/grids/ZombiGrid.h"
#include "city/view/ViewData.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "model/game/LevelDataHelper.h"
#include "engine/render/Mesh.h"
#include "foundation/maths/Array2D.h"
#include "foundation/assets/TemplateDatabase.h"

using namespace gridtest;

namespace {

class MapGridTest : public engine::testing::EngineFixture {};

TEST_F(MapGridTest, ALatticeOfThreeByTwoTilesHasTwelveByEightOneUnitCells) {
    auto grid = MapGridGenerator::Builder().SetCellsPerTile(4).Build();
    grid->Init(nullptr, 3, 2, false, false, "lattice");
    EXPECT_EQ(grid->Columns(), 12);
    EXPECT_EQ(grid->Rows(), 8);
    EXPECT_FLOAT_EQ(grid->CellSize(), 1);
    EXPECT_EQ(grid->GetPositionInGridSpace(0, 0), engine::Vector2(-5.5f, 3.5f));
    EXPECT_EQ(grid->GetPositionInGridSpace(11, 7), engine::Vector2(5.5f, -3.5f));
    ASSERT_NE(grid->GetMapGrid(), nullptr);
    EXPECT_EQ(grid->GetMapGrid()->name, "lattice");
    EXPECT_EQ(grid->GetMapGrid()->transform()->position(), engine::Vector3(6, 0, -4)) << "the city's centre";
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{12, 0}, std::pair{0, 8}})
        EXPECT_EQ(grid->GetOrSpawnCell(x, y), nullptr) << x << "," << y;
    EXPECT_EQ(grid->SpawnedCount(), 0u);
    GridCell* cell = grid->GetOrSpawnCell(2, 3);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(grid->GetOrSpawnCell(2, 3), cell) << "a second call gives the same cell";
    EXPECT_EQ(grid->SpawnedCount(), 1u);
    EXPECT_TRUE(cell->wasInit);

    auto spaced = MapGridGenerator::Builder().SetCellsPerTile(4).SetGridSpacing(0.05f).Build();
    spaced->Init(nullptr, 3, 2, true, true, "spaced");
    EXPECT_EQ(spaced->SpawnedCount(), 96u);
    EXPECT_FLOAT_EQ(spaced->GetOrSpawnCell(0, 0)->Sprite().size, 0.95f);
    EXPECT_FALSE(spaced->Active()) << "hidden";
}

TEST_F(MapGridTest, ShadedCellsAreDrawnFromTheirNineValuesAndBlankOnesNotAtAll) {
    auto grid = MapGridGenerator::Builder().SetCellsPerTile(4).SetPrefabName(GridTemplates::kMapGridFloodCell).Build();
    grid->Init(nullptr, 1, 1, false, false, "flood");
    auto* wet = dynamic_cast<MpbTransform*>(grid->GetOrSpawnCell(1, 1));
    ASSERT_NE(wet, nullptr);
    grid->GetOrSpawnCell(2, 2);  // stays dry
    wet->targetValues = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    grid->Tick(0.5f);  // a step of half a second reaches the target
    const engine::Mesh* mesh = grid->LayerMesh(0);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertices.size(), 18u) << "two cells of 2 x 2 quads";
    EXPECT_EQ(mesh->IndexCount(), 48u);
    for (std::size_t v = 9; v < 18; ++v) EXPECT_EQ(mesh->colors[v].a, 0) << "the dry cell shows nothing";
    EXPECT_TRUE(mesh->Validate().empty()) << mesh->Validate();
    // Centre vertex full blue, corners a quarter as strong (one of four cells wet).
    const engine::Color32 centre = mesh->colors[4], corner = mesh->colors[0];
    wet->targetValues = {};
    grid->Tick(0.5f);
    EXPECT_EQ(grid->LayerMesh(0)->colors[4].a, 0) << "a cell that dried is coloured again";
    EXPECT_EQ(centre.b, 242);
    EXPECT_NEAR(centre.a, 0.7 * 255, 1);
    EXPECT_NEAR(corner.a, 0.7 * 255 / 4, 1);
    EXPECT_EQ(mesh->vertices[4], engine::Vector3(-0.5f, 0, 0.5f)) << "cell (1, 1) of a 4 x 4 lattice";
}

// Each layer of a burn cell is coloured from its own values: a change of one
// layer shows in that layer alone, and a later change of another layer is not
// lost behind it.
TEST_F(MapGridTest, EachLayerIsRecolouredWhenItsOwnValuesGlide) {
    auto grid = MapGridGenerator::Builder().SetCellsPerTile(4).SetPrefabName(GridTemplates::kMapGridBurnCell).Build();
    grid->Init(nullptr, 1, 1, false, false, "burn");
    auto* cell = dynamic_cast<MpbTransform*>(grid->GetOrSpawnCell(1, 1));
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->Childs().size(), 2u);
    grid->Tick(0.5f);
    cell->Childs()[1]->targetValues = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    grid->Tick(0.5f);
    EXPECT_EQ(grid->LayerMesh(0)->colors[4].a, 0) << "the fire layer did not change";
    EXPECT_GT(grid->LayerMesh(2)->colors[4].a, 0) << "burned out";
    cell->targetValues = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    grid->Tick(0.5f);
    EXPECT_GT(grid->LayerMesh(0)->colors[4].a, 0) << "fire";
    EXPECT_GT(grid->LayerMesh(2)->colors[4].a, 0) << "still burned out";
    EXPECT_EQ(grid->LayerMesh(1)->colors[4].a, 0) << "never burning out";
}

// Tiled targets: a cell's targets are its 3 x 3 block of values; with the
// list of changed values only cells whose block holds one are set again, and
// cells spawned since the last call are set in full. Cells spawned later add
// their geometry without losing the earlier cells' and grow the bounds.
TEST_F(MapGridTest, TiledTargetsFollowChangedValuesAndLaterCellsExtendTheMesh) {
    auto grid = MapGridGenerator::Builder().SetCellsPerTile(4).SetPrefabName(GridTemplates::kMapGridFloodCell).Build();
    grid->Init(nullptr, 2, 1, false, false, "tiled");
    auto* near = dynamic_cast<MpbTransform*>(grid->GetOrSpawnCell(1, 1));
    auto* far = dynamic_cast<MpbTransform*>(grid->GetOrSpawnCell(5, 1));
    ASSERT_TRUE(near && far);
    Array2D<float> values(8, 4, 0.0f);
    values(2, 2) = 0.5f;
    values(5, 1) = 0.25f;
    grid->SetTiledTargets(0, values);
    EXPECT_FLOAT_EQ(near->targetValues[8], 0.5f) << "the south-east neighbour, position 8";
    EXPECT_FLOAT_EQ(far->targetValues[0], 0.25f);
    grid->Tick(0.5f);
    const engine::Bounds before = grid->LayerMesh(0)->bounds();

    // A changed value beside the near cell; the far cell's own value changed
    // too but is not listed, so it keeps its targets.
    values(2, 2) = 1;
    values(5, 1) = 0.75f;
    auto* later = dynamic_cast<MpbTransform*>(grid->GetOrSpawnCell(6, 2));
    const std::vector<engine::Vector2Int> changed{{2, 2}};
    grid->SetTiledTargets(0, values, &changed);
    EXPECT_FLOAT_EQ(near->targetValues[8], 1);
    EXPECT_FLOAT_EQ(far->targetValues[0], 0.25f);
    EXPECT_FLOAT_EQ(later->targetValues[5], 0.75f) << "a new cell is set in full: (5, 1) is its north-west";
    grid->Tick(0.5f);
    const engine::Mesh* mesh = grid->LayerMesh(0);
    ASSERT_EQ(mesh->vertices.size(), 27u);
    EXPECT_TRUE(mesh->Validate().empty()) << mesh->Validate();
    EXPECT_EQ(mesh->IndexCount(), 72u);
    EXPECT_GT(mesh->bounds().max().x, before.max().x);
    EXPECT_LT(mesh->bounds().min().z, before.min().z);
    EXPECT_FLOAT_EQ(mesh->bounds().min().x, before.min().x);
}

// The cells' values live in per-layer arrays that the cell objects view: a
// cell written before the rest of the lattice was spawned (and re-initialised
// lattices) must still drive its own slot, in its own layer only.
TEST_F(MapGridTest, ACellsValuesStayItsOwnWhileTheLatticeFillsAndAfterItIsLaidAgain) {
    auto grid = MapGridGenerator::Builder().SetCellsPerTile(4).SetPrefabName(GridTemplates::kMapGridBurnCell).Build();
    for (int round = 0; round < 2; ++round) {
        grid->Init(nullptr, 2, 2, false, false, "burn");
        auto* first = dynamic_cast<MpbTransform*>(grid->GetOrSpawnCell(3, 2));
        ASSERT_NE(first, nullptr);
        first->Childs()[0]->targetValues = {1, 0, 0, 0, 0, 0, 0, 0, 0};
        grid->SpawnAllCells();  // 63 more cells after it
        ASSERT_EQ(grid->SpawnedCount(), 64u);
        auto* last = dynamic_cast<MpbTransform*>(grid->GetOrSpawnCell(7, 7));
        last->targetValues = {0.5f, 0, 0, 0, 0, 0, 0, 0, 0};
        grid->Tick(0.5f);
        EXPECT_FLOAT_EQ(first->Childs()[0]->drawnValues[0], 1) << round;
        EXPECT_FLOAT_EQ(first->drawnValues[0], 0) << "the fire layer of the first cell stays empty";
        const engine::Mesh* burningOut = grid->LayerMesh(1);
        const engine::Mesh* fire = grid->LayerMesh(0);
        ASSERT_EQ(burningOut->colors.size(), 64u * 9);
        EXPECT_GT(burningOut->colors[4].a, 0) << "the first cell's centre, burning out";
        EXPECT_EQ(fire->colors[4].a, 0);
        EXPECT_GT(fire->colors[63 * 9 + 4].a, 0) << "the last cell's centre, on fire";
        EXPECT_EQ(burningOut->colors[63 * 9 + 4].a, 0);
    }
}

TEST_F(MapGridTest, TheTemplatesAreRegisteredWithTheirLooks) {
    engine::GameObject* dbObject = engine::GameObject::Create("TemplateDatabase").Get();
    dbObject->AddComponent<TemplateDatabase>();
    ASSERT_NE(TemplateDatabase::instance(), nullptr);
    GridTemplates::Register();
    for (const char* id : {"MapGrid", "MapGridCell", "MapGridValueCell", "MapGridBurnCell", "MapGridAnimatedCell",
                           "MapGridFloodCell", "MapGridSearchCell"})
        EXPECT_NE(TemplateDatabase::instance()->GetItem(id), nullptr) << id;
    const GridTemplates::CellLook burn = GridTemplates::LookOf("MapGridBurnCell");
    ASSERT_TRUE(burn.shaded);
    ASSERT_EQ(burn.layers.size(), 3u);
    EXPECT_GT(burn.layers[0].r, burn.layers[0].g) << "fire orange";
    EXPECT_GT(burn.layers[0].g, burn.layers[0].b);
    EXPECT_LT(burn.layers[1].r, 0.7f) << "burning out: dark red";
    EXPECT_GT(burn.layers[1].r, 4 * burn.layers[1].g);
    EXPECT_NEAR(burn.layers[2].r, burn.layers[2].b, 0.01) << "burned out: charcoal grey";
    const GridTemplates::CellLook flood = GridTemplates::LookOf("MapGridFloodCell");
    ASSERT_EQ(flood.layers.size(), 1u);
    EXPECT_GT(flood.layers[0].b, 2 * flood.layers[0].r) << "flood blue";
    EXPECT_FALSE(GridTemplates::LookOf("MapGridValueCell").shaded);
}

TEST(BigFireCurvesConfigTest, ThePackagedFileGivesFiveCurvesAndBrokenOnesAreRefused) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Config/BigFireCurvesConfig.json");
    ASSERT_TRUE(in) << "packaged curves";
    std::stringstream text;
    text << in.rdbuf();
    const BigFireCurvesConfig c = BigFireCurvesConfig::Parse(text.str());
    for (const AnimationCurve* curve :
         {&c.fireCurve, &c.burningOutCurve, &c.burnedOutCurve, &c.fireDecayOnRain, &c.fireDecayOnFuel})
        EXPECT_GE(curve->keys.size(), 2u);
    EXPECT_FLOAT_EQ(c.EvaluateDecayRain(0), 1) << "dry air spreads fully";
    EXPECT_LT(c.EvaluateDecayFuel(0), 1) << "without fuel a fire dies down";
    for (const char* broken : {"[]", R"({"fireCurve": [[0, 1]]})", R"({"fireCurve": [[1, 0], [0, 1]], "burningOutCurve": [[0,0]],
         "burnedOutCurve": [[0,0]], "fireDecayOnRain": [[0,0]], "fireDecayOnFuel": [[0,0]]})"})
        EXPECT_ANY_THROW(BigFireCurvesConfig::Parse(broken)) << broken;
}

class PackagedCurvesTest : public GridsFixture {
protected:
    std::shared_ptr<const BigFireCurvesConfig> Packaged() {
        std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Config/BigFireCurvesConfig.json");
        std::stringstream text;
        text << in.rdbuf();
        return std::make_shared<BigFireCurvesConfig>(BigFireCurvesConfig::Parse(text.str()));
    }
    // Game seconds (at most a limit) until a neighbour of the start burns.
    int SecondsToSpread(float rain, int limit) {
        Make(Data(12, 12, 100, 50), FakeRoads::Everywhere(12, 12), Packaged(), Weather(0, 0, rain));
        Light(6, 6, 10);
        for (int s = 1; s <= limit; ++s) {
            grid->UpdateFire(1);
            runner.RunToEnd();
            if (grid->BurningTiles().size() > 1) return s;
        }
        return limit + 1;
    }
};

TEST_F(PackagedCurvesTest, AFireOfTenInADryBuildingSpreadsWithinMinutesRainStopsItAndBurnedCellsGoOut) {
    EXPECT_LE(SecondsToSpread(0, 240), 240) << "dry: within four game minutes";
    EXPECT_GT(SecondsToSpread(4, 1200), 1200) << "4 mm/h of rain: no spreading";
    // Let a dry fire run its course in a 12 x 12 block: every cell goes out.
    Make(Data(12, 12, 100, 50), FakeRoads::Everywhere(12, 12), Packaged(), Weather(0, 0, 0));
    Light(6, 6, 10);
    int s = 0;
    for (; s < 7200 && !grid->BurningTiles().empty(); ++s) {
        grid->UpdateFire(1);
        runner.RunToEnd();
    }
    EXPECT_TRUE(grid->BurningTiles().empty()) << "still burning after " << s << " s";
    EXPECT_LT(grid->GetInitEnergy({0, 0}), 0) << "the fire reached the block's corner";
    EXPECT_EQ(grid->GetFuel({6, 6}), 0) << "burned out";
}

TEST_F(GridsFixture, TheHolderShowsTheBurnOverlayWithTheFireLayerAndIgnoresOthers) {
    GridsParent* holder = GridsParent::CreateGridsParent(nullptr, 2, 2, nullptr, NeutralCurves(), nullptr, nullptr);
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->FireGrid, nullptr);
    EXPECT_EQ(holder->TileDebugGrid->SpawnedCount(), 4u) << "one debug cell per tile";
    EXPECT_FALSE(holder->HasFloodGrid());
    holder->ResetFloodGrid(true);  // nothing to reset
    holder->FireGrid->Init(holder->transform(), 2, 2, NeutralCurves(), Data(8, 8, 100, 50), nullptr, nullptr);
    MapGridGenerator* burn = holder->FireGrid->FireBurnGrid();
    ASSERT_NE(burn, nullptr);
    ViewData::ChangeLayerVisibility(MapLayer::FIRE, true);
    EXPECT_TRUE(burn->Active());
    ViewData::ChangeLayerVisibility(MapLayer::WATER_BORDER, false);
    EXPECT_TRUE(burn->Active()) << "other layers are ignored";
    ViewData::ChangeLayerVisibility(MapLayer::FIRE, false);
    EXPECT_FALSE(burn->Active());
    ASSERT_NE(holder->CreateFloodGrid(FloodConfig()), nullptr);
    EXPECT_TRUE(holder->HasFloodGrid());
    holder->ResetFloodGrid(true);
    EXPECT_FALSE(holder->HasFloodGrid());
    ViewData::Clear();
}

// The developer's fire-tile grid is made once, at 16 cells a tile: the first
// toggle shows it, the second hides it, and each labels every cell with its
// fire-grid cell counted from the map's top-left tile. The fire grid's
// potential-area search paints what it visits there.
TEST_F(GridsFixture, TheFireTileDebugGridIsMadeOnceTogglesAndLabelsItsCells) {
    GridsParent* holder = GridsParent::CreateGridsParent(nullptr, 2, 1, nullptr, NeutralCurves(), nullptr, nullptr);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->FireTileDebugGrid, nullptr) << "made on first use";
    MapGridGenerator& grid = holder->ToggleFireTileDebugGrid(100, 7);
    EXPECT_EQ(grid.Columns(), 32);
    EXPECT_EQ(grid.Rows(), 16);
    EXPECT_TRUE(grid.Active());
    GridCell* corner = grid.GetOrSpawnCell(3, 5);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->Sprite().label, "1603\n117");
    EXPECT_EQ(corner->Sprite().color, (engine::Color{0, 1, 1, 0.3f}));
    MapGridGenerator& again = holder->ToggleFireTileDebugGrid(101, 7);
    EXPECT_EQ(&again, &grid) << "the second toggle reuses the grid";
    EXPECT_FALSE(again.Active());
    EXPECT_EQ(again.GetOrSpawnCell(3, 5)->Sprite().label, "1619\n117");

    holder->FireGrid->Init(holder->transform(), 2, 1, NeutralCurves(), Data(32, 16, 100, 50), nullptr, nullptr);
    ASSERT_EQ(holder->FireGrid->fireTileDebugGrid, &grid) << "the fire grid paints its searches here";
    holder->FireGrid->CountPotentialArea({4, 4});
    EXPECT_EQ(grid.GetOrSpawnCell(5, 4)->Sprite().color.a, 1) << "a searched neighbour is painted opaque";
}

// Leftover listeners of StartBurning are reported after a scene change.
TEST(BigFireGridEvents, TheSceneChangeCheckCountsStartBurningsListeners) {
    struct Recording : IVerifyEventHandlers {
        std::vector<std::pair<std::size_t, std::string>> reports;
        void VerifyUnhooked(std::size_t count, const std::string& name) override { reports.push_back({count, name}); }
    };
    Recording none;
    BigFireGrid::VerifyHandlers(none);
    EXPECT_EQ(none.reports, (std::vector<std::pair<std::size_t, std::string>>{{0, "StartBurning"}}));
    {
        auto listening = BigFireGrid::StartBurning.Subscribe([] {});
        Recording one;
        BigFireGrid::VerifyHandlers(one);
        EXPECT_EQ(one.reports, (std::vector<std::pair<std::size_t, std::string>>{{1, "StartBurning"}}));
    }
    Recording after;
    BigFireGrid::VerifyHandlers(after);
    EXPECT_EQ(after.reports.front().first, 0u) << "an ended subscription is gone";
}

// An infected spot plays the cell's effect while marked; a look without an
// effect only logs, below error level.
TEST(ZombiGridCell, MarkingPlaysTheEffectAndUnmarkingStopsIt) {
    engine::LogCapture log;
    ZombiGrid withEffect;
    // Not emplace(): Clang judges the nested type not default-constructible
    // (its member initialiser) inside the enclosing class.
    withEffect.particleSystemZombi = ZombiGrid::ParticleEffect{};
    withEffect.MarkZombi();
    EXPECT_TRUE(withEffect.particleSystemZombi->playing);
    withEffect.UnMarkZombi();
    EXPECT_FALSE(withEffect.particleSystemZombi->playing);
    ZombiGrid plain;
    plain.MarkZombi();
    plain.UnMarkZombi();
    EXPECT_FALSE(plain.particleSystemZombi.has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "MarkZombi"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "UnMarkZombi"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "MarkZombi"));
}

}  // namespace
