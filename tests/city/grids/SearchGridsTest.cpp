// The search-area cells: which cells a search claims, how units, cameras and
// a unit working the scene itself use their work up, how the target ends the
// search once, and which cells are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "GridsTestSupport.h"
#include "city/grids/GridsParent.h"
#include "city/grids/SearchGrids.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/maths/GridCell.h"
#include "mapdata/SearchGridParent.h"

using namespace gridtest;

namespace {

// A search scene that keeps its cells as the incidents' search does.
class FakeSearch : public ISearchScene {
public:
    // Each flag is the answer of one query below, except throws, which makes SearchResolved() fail
    // to stand for a broken scene.
    bool onWater = false, resolved = false, mainResolving = false, finishing = false, throws = false;
    // Cells still to be searched, in the order they were claimed. The grids own them; the search
    // only lists them, and RemoveSearchGrid shortens the list while cells are being worked.
    std::vector<SearchGrid*> cells;
    float timeToReact = 0;
    int resolveStarts = 0;

    bool IsOnWater() const override { return onWater; }
    std::string IncidentTypeId() const override { return "lost_child"; }
    bool SearchResolved() const override {
        if (throws) throw std::runtime_error("broken search");
        return resolved;
    }
    bool MainSceneIsResolving() const override { return mainResolving; }
    bool IsSearchFinishing() const override { return finishing; }
    // Nothing in this fake clears the flag again, so a second finish of the same search can be
    // told from the first.
    void SetSearchFinishing() override { finishing = true; }
    int SearchCellCount() const override { return static_cast<int>(cells.size()); }
    void RemoveSearchGrid(SearchGrid& cell) override { std::erase(cells, &cell); }
    void AddTimeToReact(float seconds) override { timeToReact += seconds; }
    // A plain function, not a coroutine: the start is counted at the call, even if the routine it
    // returns is never run.
    engine::Routine ResolveSearch(bool) override {
        ++resolveStarts;
        return ISearchScene::ResolveSearch(false);
    }

    // Claims the block with one work record per cell; the target in none
    // unless a cell is named.
    void Claim(SearchGrids& grids, int area, engine::Vector2 marker, float work,
               std::optional<engine::Vector2Int> target = std::nullopt) {
        // GetCellsForIncident asks this scene whether it is on water, so onWater has to be set
        // before Claim. Each record points back to this search, which must outlive any frame that
        // works the record.
        cells = grids.GetCellsForIncident(area, marker, *this);
        for (SearchGrid* cell : cells) {
            auto record = std::make_shared<GridResolver>(this, work);
            record->SetIfContainsTarget(target && cell->x == target->x && cell->y == target->y);
            cell->AssignGridResolver(record);
        }
    }
};

// A unit the test moves by writing position; the cell it searches is then found anew at the next
// Tick. The rate is work per game second, so a rate of 2 takes 1 off a record in a half-second
// frame.
class SearchUnit : public IHazardUnit {
public:
    SearchUnit(engine::Vector3 p, float rate) : position(p), rate(rate) {}
    engine::Vector3 position;
    float rate;
    int finishLines = 0;
    engine::Vector3 Position() const override { return position; }
    float SearchWorkRate() const override { return rate; }
    void TellOnRadioFinishSearch() override { ++finishLines; }
};

// Adds 1.5 work per game second, 0.75 a frame, but only while a unit searches the cell.
class Camera : public ISearchFacility {
public:
    float GetSearchEfficiency() const override { return 1.5f; }
};

class ActiveScene : public ISearchDuty {
public:
    ISearchScene* scene = nullptr;
    ISearchScene* ActiveSearchScene() const override { return scene; }
};

// 80 x 80 cells of 1 unit (20 x 20 tiles of 4, 4 cells per tile), half a
// game second per frame.
class SearchGridsTest : public engine::testing::EngineFixture {
protected:
    // The base fixture comes up first. The fixed time step makes the work per frame exact, and
    // startRoutine only counts: the routine it is given is dropped, so the end of a search never
    // runs on and its records stay in the cells until a test removes them.
    void SetUp() override {
        EngineFixture::SetUp();
        grids.gameTimeDelta = [] { return 0.5f; };
        grids.startRoutine = [this](engine::Routine) { ++routinesStarted; };
    }
    // The duty and the collider flag are static and outlive a test. The duty a test sets is a
    // local of its body, already gone when this runs, so the pointer must be cleared before
    // another test ticks.
    void TearDown() override {
        SearchServices::SetDuty(nullptr);
        SearchGridParent::AllColliderNeedToBeEnable = false;
        EngineFixture::TearDown();
    }
    // Roads and water are given as world positions, where a row counts downwards: row 20 lies at a
    // z between -20 and -21.
    void Lay(std::vector<engine::Vector3> roads, std::vector<engine::Vector3> water = {}) {
        grids.Init(nullptr, 20, 20, roads, water);
    }
    // The list is the whole duty for these frames: a unit missing from it counts as gone, even if
    // it stood in a cell the frame before.
    void Frames(int n, std::vector<IHazardUnit*> units) {
        for (int i = 0; i < n; ++i) grids.Tick(units);
    }
    // Compares addresses only; the cell itself is not read.
    static bool Listed(const FakeSearch& s, const SearchGrid* cell) {
        return std::find(s.cells.begin(), s.cells.end(), cell) != s.cells.end();
    }
    SearchGrids grids;
    int routinesStarted = 0;
};

// The block starts area / 2 cells, rounded down, before the marker's cell. Marker (10.5, -20.5) is
// cell (10, 20), so area 3 gives columns 9 to 11 and area 4 gives 8 to 11, with the extra cell on
// the low side.
TEST_F(SearchGridsTest, TheBlockAroundTheMarkerGoesColumnByColumnAndTruncatesTowardZero) {
    Lay({});
    struct Case {
        int area;
        engine::Vector2 marker;
        engine::Vector2Int first, last;
    };
    // The last two cases lie half a unit outside the map. Truncation turns -0.5 into 0, the edge
    // cell, where rounding down would give -1.
    for (const Case& c : {Case{3, {10.5f, -20.5f}, {9, 19}, {11, 21}}, Case{4, {10.5f, -20.5f}, {8, 18}, {11, 21}},
                          Case{1, {-0.5f, -3.5f}, {0, 3}, {0, 3}}, Case{1, {3.5f, 0.5f}, {3, 0}, {3, 0}}}) {
        const std::vector<engine::Vector2Int> block = grids.GetSearchGridIndexes(c.area, c.marker);
        ASSERT_EQ(block.size(), static_cast<std::size_t>(c.area * c.area)) << c.area;
        EXPECT_EQ(block.front(), c.first) << c.area;
        EXPECT_EQ(block.back(), c.last) << c.area;
        // Column by column: the row runs fastest.
        if (c.area > 1) {
            EXPECT_EQ(block[1], (engine::Vector2Int{c.first.x, c.first.y + 1})) << c.area;
            EXPECT_EQ(block[static_cast<std::size_t>(c.area)], (engine::Vector2Int{c.first.x + 1, c.first.y})) << c.area;
        }
    }
}

TEST_F(SearchGridsTest, LandSearchesClaimRoadCellsWaterSearchesWaterCells) {
    // Two road cells inside the block (one with two nodes), one outside; two water points.
    Lay({Centre(9, 19), Centre(11, 21), {11.2f, 0, -21.7f}, Centre(30, 30)}, {Centre(10, 20), Centre(60, 60)});
    // Four road nodes fall into three cells, since (11, 21) has two; the water points are not
    // counted here.
    EXPECT_EQ(grids.PositionByIndex().size(), 3u);
    EXPECT_EQ(grids.PositionByIndex().at(grids.CellKey({11, 21})).x, Centre(11, 21).x) << "the first node of a cell";
    FakeSearch land;
    land.Claim(grids, 3, {10.5f, -20.5f}, 120);
    ASSERT_EQ(land.cells.size(), 2u);
    EXPECT_EQ(land.cells[0]->x, 9);
    EXPECT_EQ(land.cells[1]->x, 11);
    FakeSearch sea;
    sea.onWater = true;
    sea.Claim(grids, 3, {10.5f, -20.5f}, 120);
    ASSERT_EQ(sea.cells.size(), 1u);
    EXPECT_EQ(sea.cells[0]->y, 20);
}

// A search whose block holds no road (a yard deep in a district) is searched
// from the nearest road: a cell without one is never reached by a squad, and
// the search could never end.
TEST_F(SearchGridsTest, ABlockWithoutRoadsMovesOntoTheNearestRoad) {
    // Roads at (20, 20) and (21, 21), one further at (40, 40); water at (60, 60).
    Lay({Centre(20, 20), Centre(21, 21), Centre(40, 40)}, {Centre(60, 60)});
    // Opened before the claims, so the check at the end covers every case.
    engine::LogCapture log;
    struct Case {
        const char* what;
        bool onWater;
        engine::Vector2 marker;
        std::vector<engine::Vector2Int> cells;
    };
    // The block is centred anew on the nearest road cell: around (20, 20) it covers 19 to 21 and
    // so takes in (21, 21) as well. In the tie, marker cell (30, 31) is 9 and 10 cells from (21,
    // 21) and 10 and 9 from (40, 40); column 21 wins, and its block of 20 to 22 holds both roads.
    for (const Case& c : {Case{"the block moved onto the nearest road", false, {10.5f, -10.5f}, {{20, 20}, {21, 21}}},
                          Case{"a tie goes to the lower column", false, {30.5f, -31.5f}, {{20, 20}, {21, 21}}},
                          Case{"water searches move onto water", true, {10.5f, -10.5f}, {{60, 60}}}}) {
        FakeSearch search;
        search.onWater = c.onWater;
        search.Claim(grids, 3, c.marker, 120);
        std::vector<engine::Vector2Int> got;
        for (const SearchGrid* cell : search.cells) got.push_back({cell->x, cell->y});
        EXPECT_EQ(got, c.cells) << c.what;
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "There is no road")) << "an expected move is no error";
}

// Without roads there is nowhere to move the block, so the search gets the one cell under its
// marker and can still be worked. With the marker off the lattice it gets no cells, and callers
// must cope with an empty list.
TEST_F(SearchGridsTest, ACityWithoutRoadsFallsBackToTheMarkerOrToNone) {
    Lay({});
    engine::LogCapture log;
    FakeSearch nowhere;
    nowhere.Claim(grids, 3, {50.5f, -50.5f}, 120);
    ASSERT_EQ(nowhere.cells.size(), 1u) << "the cell under the marker";
    EXPECT_EQ(nowhere.cells[0]->x, 50);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "There is no road for any search grid, creating search grid under sceneMarker: lost_child"));
    // A marker off the lattice has no cell under it.
    FakeSearch outside;
    outside.Claim(grids, 3, {-40.5f, -20.5f}, 120);
    EXPECT_TRUE(outside.cells.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "lies off the search grid"));
    EXPECT_EQ(grids.GetSearchColliders().size(), 1u) << "cells are spawned once each";
}

// Two per second over half-second frames takes 1 a frame, so 120 frames use up 120 exactly and the
// cell is still listed; the next frame takes it below 0. Over the same 120 frames the countdown is
// given back 120 * 0.5 = 60 seconds.
TEST_F(SearchGridsTest, AUnitInACellClearsItJustAfterTheWorkRunsOutAndHoldsTheCountdown) {
    Lay({Centre(10, 20), Centre(11, 20)});
    FakeSearch search;
    search.Claim(grids, 3, {10.5f, -20.5f}, 120);
    ASSERT_EQ(search.cells.size(), 2u);
    SearchGrid* cell = search.cells[0];
    SearchUnit unit(Centre(10, 20), 2);
    // 2 per second, half a second a frame: 120 frames leave exactly 0.
    Frames(120, {&unit});
    EXPECT_TRUE(Listed(search, cell)) << "the work must fall below 0";
    EXPECT_EQ(unit.UnitSearchGrid(), cell);
    EXPECT_FLOAT_EQ(search.timeToReact, 60) << "one step back per frame";
    Frames(1, {&unit});
    EXPECT_FALSE(Listed(search, cell));
    EXPECT_TRUE(cell->GetGridResolvers().empty());
    // The neighbour (11, 20) was never entered and stays to be searched.
    EXPECT_EQ(search.cells.size(), 1u);
    // A cell without work is let go at the unit's next step.
    Frames(1, {&unit});
    EXPECT_FALSE(cell->active);
    EXPECT_TRUE(cell->UnitsInGrid().empty());
    // Walking away leaves the cell.
    FakeSearch again;
    // The new search claims the very cell object the first one finished, so a cell has to be
    // usable again after it was let go.
    again.Claim(grids, 1, {10.5f, -20.5f}, 120);
    Frames(1, {&unit});
    EXPECT_EQ(unit.UnitSearchGrid(), cell);
    // The unit stays on the duty's list here, so it is its position alone that makes it leave the
    // cell.
    unit.position = Centre(40, 40);
    Frames(1, {&unit});
    EXPECT_EQ(unit.UnitSearchGrid(), nullptr);
    EXPECT_TRUE(cell->UnitsInGrid().empty());
}

TEST_F(SearchGridsTest, UnitsAndACameraAddTheirRatesInOneFrame) {
    Lay({Centre(5, 5)});
    FakeSearch search;
    search.Claim(grids, 1, {5.5f, -5.5f}, 120);
    SearchGrid* cell = search.cells.at(0);
    // The second unit stands off the centre, yet x 5.1 and z -5.9 are still cell (5, 5).
    SearchUnit a(Centre(5, 5), 2), b({5.1f, 0, -5.9f}, 1);
    Camera camera;
    cell->AddFacility(&camera);
    // Counted twice, the camera would take 1.5 instead of 0.75 and leave 117 rather than 117.75.
    cell->AddFacility(&camera);  // once only
    Frames(1, {&a, &b});
    // Units 3 per second and the camera 1.5, for half a second.
    EXPECT_FLOAT_EQ(cell->GetGridResolvers().at(0)->remainedSearchWork, 120 - 1.5f - 0.75f);
    cell->RemoveFacility(&camera);
    Frames(1, {});
    EXPECT_FLOAT_EQ(cell->GetGridResolvers().at(0)->remainedSearchWork, 120 - 1.5f - 0.75f) << "nobody searches";
    EXPECT_TRUE(cell->UnitsInGrid().empty());
}

TEST_F(SearchGridsTest, WorkingTheSceneSplitsTheEffortOverTheCellsStillListed) {
    struct Case {
        float firstWork;
        int firstDoneAt, secondDoneAt;
    };
    // Equal cells: both done together just after 120 s; a smaller first cell
    // leaves the split, and the second then gets the whole rate.
    for (const Case& c : {Case{120, 241, 241}, Case{60, 121, 181}}) {
        Lay({Centre(9, 20), Centre(10, 20)});
        FakeSearch search;
        search.Claim(grids, 2, {10.5f, -20.5f}, 120);
        ASSERT_EQ(search.cells.size(), 2u);
        SearchGrid* first = search.cells[0];
        SearchGrid* second = search.cells[1];
        first->GetGridResolvers()[0]->SetSearchWork(c.firstWork);
        // Standing elsewhere keeps Tick from adding the unit's direct work to what SearchingLoop
        // does.
        SearchUnit unit(Centre(40, 40), 2);  // away from the cells
        int firstDone = 0, secondDone = 0;
        for (int step = 1; step <= 300 && !secondDone; ++step) {
            grids.Tick({&unit});
            // Loops over a copy, because SearchingLoop can finish a cell, and RemoveSearchGrid
            // then erases it from search.cells in the middle of the loop.
            for (SearchGrid* cell : std::vector<SearchGrid*>(search.cells)) cell->SearchingLoop(unit, true);
            if (!firstDone && !Listed(search, first)) firstDone = step;
            if (!secondDone && !Listed(search, second)) secondDone = step;
        }
        EXPECT_EQ(firstDone, c.firstDoneAt) << c.firstWork;
        EXPECT_EQ(secondDone, c.secondDoneAt) << c.firstWork;
    }
}

TEST_F(SearchGridsTest, TheTargetCellEndsTheSearchOnceAndKeepsItsRecord) {
    Lay({Centre(10, 20), Centre(11, 20)});
    FakeSearch search;
    // Area 2 covers columns 9 and 10 only, so the road at (11, 20) is left out and the target is
    // the sole cell.
    search.Claim(grids, 2, {10.5f, -20.5f}, 1, engine::Vector2Int{10, 20});
    SearchGrid* target = search.cells.at(0);
    // Both units are needed to finish in one frame: together they take 2 off a work of 1, while
    // one alone would leave exactly 0, which does not end it.
    SearchUnit unit(Centre(10, 20), 2), other(Centre(10, 20), 2);
    Frames(1, {&unit, &other});
    EXPECT_TRUE(search.finishing);
    EXPECT_EQ(search.resolveStarts, 1);
    EXPECT_EQ(routinesStarted, 1);
    EXPECT_EQ(unit.finishLines, 1) << "the first unit in the cell reports";
    EXPECT_EQ(other.finishLines, 0);
    EXPECT_EQ(target->GetGridResolvers().size(), 1u) << "the search's end takes the records";
    // Another frame, and another record of the same search, finish nothing more.
    auto second = std::make_shared<GridResolver>(&search, 0.1f);
    second->SetIfContainsTarget(true);
    target->AssignGridResolver(second);
    Frames(3, {&unit});
    EXPECT_EQ(search.resolveStarts, 1);
    EXPECT_EQ(unit.finishLines, 1);
    // A resolved search is left alone; the search's end takes its records back.
    search.resolved = true;
    // The unit is still in the cell, so unchanged work shows that the resolved flag stops it.
    const float left = target->GetGridResolvers()[0]->remainedSearchWork;
    Frames(1, {&unit});
    EXPECT_EQ(target->GetGridResolvers()[0]->remainedSearchWork, left);
    target->RemoveGridResolversOf(&search);
    EXPECT_TRUE(target->GetGridResolvers().empty());
}

TEST_F(SearchGridsTest, ABrokenRecordIsLoggedAndTheOthersGoOn) {
    Lay({Centre(5, 5)});
    FakeSearch broken, sound;
    broken.throws = true;
    // Claimed first, so the throwing record is worked before the sound one and would keep it from
    // its turn if the exception left the cell's loop.
    broken.Claim(grids, 1, {5.5f, -5.5f}, 120);
    sound.Claim(grids, 1, {5.5f, -5.5f}, 120);
    SearchGrid* cell = sound.cells.at(0);
    ASSERT_EQ(cell->GetGridResolvers().size(), 2u);
    engine::LogCapture log;
    SearchUnit unit(Centre(5, 5), 2);
    Frames(1, {&unit});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken search"));
    EXPECT_FLOAT_EQ(cell->GetGridResolvers()[1]->remainedSearchWork, 119);
}

TEST_F(SearchGridsTest, AUnitTheDutyLetGoIsForgottenWithoutBeingTouched) {
    Lay({Centre(5, 5)});
    FakeSearch search;
    search.Claim(grids, 1, {5.5f, -5.5f}, 120);
    SearchGrid* cell = search.cells.at(0);
    auto unit = std::make_unique<SearchUnit>(Centre(5, 5), 2);
    Frames(1, {unit.get()});
    ASSERT_EQ(cell->UnitsInGrid().size(), 1u);
    // The cell still holds the address of the destroyed unit. The next frame must drop it by
    // comparing with the units it is given, without calling anything on it.
    unit.reset();
    SearchUnit stayer(Centre(5, 5), 1);
    Frames(1, {&stayer});
    ASSERT_EQ(cell->UnitsInGrid().size(), 1u);
    EXPECT_EQ(cell->UnitsInGrid()[0], &stayer);
    // The first frame took 2 * 0.5 = 1 and the second 1 * 0.5.
    EXPECT_FLOAT_EQ(cell->GetGridResolvers()[0]->remainedSearchWork, 120 - 1 - 0.5f) << "only the stayer searched";
}

TEST_F(SearchGridsTest, WithTheSearchAreasLayerOffOnlyTheActiveScenesCellsAreDrawn) {
    Lay({Centre(5, 5), Centre(20, 20)});
    FakeSearch active, other;
    active.Claim(grids, 1, {5.5f, -5.5f}, 120);
    other.Claim(grids, 1, {20.5f, -20.5f}, 120);
    ActiveScene duty;
    // The layer setting and the active scene decide together: with the layer off a cell is drawn
    // only if the duty's scene lists it, with the layer on the other search's cells appear too.
    duty.scene = &active;
    SearchServices::SetDuty(&duty);
    SearchGridParent::HandleLayerChange(SearchGridParent::SEARCH_AREAS, false);
    Frames(1, {});
    EXPECT_TRUE(active.cells[0]->SpriteEnabled());
    EXPECT_FALSE(other.cells[0]->SpriteEnabled());
    SearchGridParent::HandleLayerChange(SearchGridParent::SEARCH_AREAS, true);
    Frames(1, {});
    EXPECT_TRUE(other.cells[0]->SpriteEnabled());
    EXPECT_FALSE(other.cells[0]->ShowsSearching());
    // Searched by a unit, or by its scene worked from outside: the searching look.
    SearchUnit unit(Centre(20, 20), 0.1f);
    // At a rate of 0.1 a frame takes 0.05 of the 120, so the cell keeps its work and stays visible
    // through the checks that follow.
    Frames(1, {&unit});
    EXPECT_TRUE(other.cells[0]->ShowsSearching());
    unit.position = Centre(60, 60);
    Frames(1, {&unit});
    EXPECT_FALSE(other.cells[0]->ShowsSearching());
    // No unit stands in the cell now, so the searching look can come only from the scene's own
    // answer, which the cell reads during the next frame.
    other.mainResolving = true;
    Frames(1, {});
    EXPECT_TRUE(other.cells[0]->ShowsSearching());
    // A cell whose work is gone is hidden.
    other.cells[0]->RemoveGridResolversOf(&other);
    Frames(1, {});
    EXPECT_FALSE(other.cells[0]->SpriteEnabled());
}

// Two by two tiles of 4 cells a side give an 8 x 8 lattice, and with a road in every cell all 64
// have a position. The root object must carry a SearchGridParent component, and the grid starts
// shown, so the first toggle hides it.
TEST_F(SearchGridsTest, TheHolderLaysTheSearchCellsOverItsRoadsAndTicksThem) {
    auto roads = FakeRoads::Everywhere(8, 8);
    GridsParent* holder = GridsParent::CreateGridsParent(nullptr, 2, 2, nullptr, NeutralCurves(), nullptr, roads);
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->SearchGrids, nullptr);
    SearchGrids& search = *holder->SearchGrids;
    EXPECT_EQ(search.GridWidth(), 8);
    EXPECT_EQ(search.PositionByIndex().size(), 64u);
    ASSERT_NE(search.GetMapGrid(), nullptr);
    engine::GameObject* root = search.GetMapGrid()->GetMapGrid();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "searchGrid");
    EXPECT_NE(root->GetComponent<SearchGridParent>(), nullptr);
    EXPECT_TRUE(search.GetMapGrid()->Active());
    search.ToggleMapGrid();
    EXPECT_FALSE(search.GetMapGrid()->Active());
}

}  // namespace
