// The area-fire action on the grids holder's fire grid: every cell burns,
// the routine kept is the last cell's, and a fire of several cells says so.
#include <gtest/gtest.h>

#include <algorithm>

#include "city/grids/BigFireGrid.h"
#include "city/grids/GridsParent.h"
#include "story/actions/HazardActions.h"
#include "tests/city/grids/GridsTestSupport.h"
#include "tests/story/StoryTestSupport.h"

namespace {

// Each test lights cells through the action and reads the result from the 8 by 8 fire grid that
// the grids holder owns.
class AreaFireActionTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        holder = engine::GameObject::Create("grids")->AddComponent<GridsParent>();
        FreshGrid();
    }
    // Replaces the holder's fire grid and takes its address again; a pointer kept from before the
    // call must not be used afterwards.
    void FreshGrid() {
        grid = &gridtest::HolderFireGrid(*holder, gridtest::Data(8, 8, 50, 1000), gridtest::FakeRoads::Everywhere(8, 8),
                                         gridRunner);
    }
    // Counts the warnings that contain the text, so a message that holds it twice still counts
    // once.
    static std::size_t Warned(const engine::LogCapture& capture, const std::string& text) {
        const std::vector<std::string> warnings = capture.Messages(engine::LogLevel::Warning);
        return static_cast<std::size_t>(
            std::count_if(warnings.begin(), warnings.end(), [&](const std::string& m) { return m.find(text) != std::string::npos; }));
    }
    engine::RoutineRunnerForTests gridRunner;
    GridsParent* holder = nullptr;
    BigFireGrid* grid = nullptr;
};

TEST_F(AreaFireActionTest, EveryCellBurnsAndSeveralCellsWarnFromTheSecondOn) {
    struct Case {
        const char* name;
        std::vector<engine::Vector2Int> cells;
        std::size_t severalWarnings;
    };
    // The first cell is lit silently and each further one warns, so three cells give 3 - 1 = 2
    // warnings and one cell gives none.
    const Case cases[] = {
        {"one cell", {{2, 2}}, 0},
        {"three cells", {{1, 1}, {4, 5}, {6, 2}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new grid and a new capture for each case: the fires and warnings of the case before
        // would otherwise count here as well.
        FreshGrid();
        engine::LogCapture capture;
        int started = 0;
        auto action = std::make_shared<SpawnAreaFireEventAction>(c.cells, ActionDelay(), [&] { ++started; });
        EXPECT_FALSE(action->WaitForFinish());
        action->Execute();
        // The callback belongs to the action and not to the cells: it runs once for three cells,
        // and within Execute, before any frame.
        EXPECT_EQ(started, 1);
        // Cells may catch fire over several frames, so up to 20 are allowed. The assertion stops
        // the test before fire values are read from cells that do not burn.
        ASSERT_GE(FramesUntil([&] { return std::all_of(c.cells.begin(), c.cells.end(), [&](auto cell) { return grid->IsBurning(cell); }); }, 20), 0);
        for (const auto& cell : c.cells) EXPECT_NEAR(grid->GetFire(cell), SpawnAreaFireEventAction::FIRE_VALUE, 0.01);
        EXPECT_EQ(Warned(capture, "Several cells lit for one area fire"), c.severalWarnings);
    }
}

TEST_F(AreaFireActionTest, WithoutCellsNothingIsLitAndNoRoutineKept) {
    int started = 0;
    auto action = std::make_shared<SpawnAreaFireEventAction>(std::vector<engine::Vector2Int>{}, ActionDelay(), [&] { ++started; });
    action->Execute();
    // An empty list still counts as a start, so a story step hanging on the callback is not held
    // up. ActionRoutine stays empty, which code reading it has to allow for.
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(action->ActionRoutine);
    EXPECT_TRUE(grid->BurningTiles().empty());
}

}  // namespace
