// The rules of choice of the new-game district view: start districts,
// neighbours only, a connected set, career-point prices and spending, the
// memory warning, and what START does.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/config/DevSection.h"
#include "app/config/CareerConfig.h"
#include "app/config/DevConfig.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "mapdata/districts/DistrictsData.h"
#include "start/StartServices.h"
#include "tests/ui/menu/DistrictFixture.h"
#include "ui/menu/play/PlayMenu.h"

namespace {

using S = DistrictTagState;

// Each test lays out its own squares with DistrictFixture, runs the view's set-up and then clicks
// districts, reading back the tag states, the chosen list and the cost. What the tests change
// outside that fixture is static or shared, so this class puts the developer settings and the
// static hooks back after each test.
class DistrictChoiceTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Copied by value, because DevSection hands out the shared section itself and TearDown has
        // to assign the old contents back.
        saved_ = DevSection<DevConfig>();
        // A fixed figure keeps the memory budgets, and so the warning of free games, the same on
        // every machine.
        DistrictsViewPanel::systemMemoryMb = [] { return 16000; };
    }
    void TearDown() override {
        // The hooks are static and would outlive the test. The autosave hook is cleared here too,
        // although only the campaign test sets it.
        DevSection<DevConfig>() = saved_;
        DistrictsViewPanel::systemMemoryMb = nullptr;
        DistrictsViewSelectPanel::hasCampaignAutosave = nullptr;
        EngineFixture::TearDown();
    }
    // Squares in a row, each touching only the next.
    static void Row(DistrictFixture& f, std::vector<SquareDistrict> specs) {
        // Squares one unit wide at steps of 1.005 leave a gap of 0.005, and boxes grown by 0.003
        // still overlap: the first box ends at 1.003, the second starts at 1.002. Any x the caller
        // gives is overwritten.
        for (std::size_t i = 0; i < specs.size(); ++i) {
            specs[i].x = i * 1.005f;
            f.Add(specs[i], 0.003f, "d" + std::to_string(i));
        }
    }
    DevConfig saved_;
};

// The states come out in the order the squares were added, so a whole row can be compared with one
// literal list.
std::vector<S> States(const DistrictFixture& f) {
    std::vector<S> out;
    for (DistrictDataTag* t : f.tags) out.push_back(t->TagState());
    return out;
}

// The corner at (0, 0) stands for the eight outer squares, which all have the same roads. In the
// second case 496 misses the minimum of 500 but is the highest count, so the centre alone opens;
// with equal counts every square ties for the most and all of them open.
TEST_F(DistrictChoiceTest, FreeGameStartDistrictsFollowTheRoadMinimumOrTheMostRoads) {
    struct Case {
        const char* what;
        int32_t centre, others;
        S centreState, otherState;
    } cases[] = {
        {"the centre reaches 500", 600, 100, S::Enabled, S::Disabled},
        {"none reaches 500: those with the most roads", 496, 100, S::Enabled, S::Disabled},
        {"none reaches 500, all equal", 100, 100, S::Enabled, S::Enabled},
    };
    for (const Case& c : cases) {
        DistrictFixture f;
        f.Grid3x3(c.centre, c.others);
        f.SetUp();
        EXPECT_EQ(f.At(1, 1)->TagState(), c.centreState) << c.what;
        EXPECT_EQ(f.At(0, 0)->TagState(), c.otherState) << c.what;
        EXPECT_TRUE(f.view->ChosenDistricts().empty()) << c.what;
    }
}

TEST_F(DistrictChoiceTest, AfterTheFirstPickOnlyNeighboursOfTheChosenSetMayBeChosen) {
    DistrictFixture f;
    f.Grid3x3(100, 100);
    // Changed before the set-up, which is where the start districts are worked out. Only this
    // corner reaches 500 roads, so it is the single start.
    f.At(0, 0)->DistrictsData->roads = 600;
    f.SetUp();
    // Not a start district: nothing happens.
    f.view->DistrictClicked(f.At(2, 2));
    EXPECT_TRUE(f.view->ChosenDistricts().empty());
    f.view->DistrictClicked(f.At(0, 0));
    ASSERT_EQ(f.view->ChosenDistricts().size(), 1u);
    // These two have only 100 roads and were no start districts; touching the chosen corner is now
    // what counts, and (1, 1) touches it only diagonally.
    EXPECT_EQ(f.At(0, 1)->TagState(), S::Enabled);
    EXPECT_EQ(f.At(1, 1)->TagState(), S::Enabled);
    EXPECT_EQ(f.At(2, 2)->TagState(), S::Disabled);
    f.view->DistrictClicked(f.At(2, 2));
    EXPECT_EQ(f.view->ChosenDistricts().size(), 1u);
    // The centre touches all eight others, so choosing it opens the far corner that was refused a
    // moment ago.
    f.view->DistrictClicked(f.At(1, 1));
    EXPECT_EQ(f.At(2, 2)->TagState(), S::Enabled);
    // Choice order is kept; the first is the root.
    EXPECT_EQ(f.view->ChosenDistricts(), (std::vector<DistrictDataTag*>{f.At(0, 0), f.At(1, 1)}));
}

TEST_F(DistrictChoiceTest, ClicksBeforeTheSetUpOrOverEmptyMapDoNothing) {
    DistrictFixture f;
    f.Grid3x3();
    // Handing over the tags without running SetUp gives a view that has districts and neighbours
    // but does not yet accept clicks.
    f.view->availableDistricts = f.tags;
    f.view->DistrictClicked(f.At(1, 1));  // not loaded yet
    EXPECT_TRUE(f.view->ChosenDistricts().empty());
    f.SetUp();
    // A null tag is what a click on empty map amounts to.
    f.view->DistrictClicked(nullptr);
    EXPECT_TRUE(f.view->ChosenDistricts().empty());
}

TEST_F(DistrictChoiceTest, ARefusedClickBlinksForPointEightSecondsAndChangesNothing) {
    DistrictFixture f;
    Row(f, {{0, 0, 1, 600, 2}, {0, 0, 1, 100, 2}});
    // The 3 is the number of career points. The first district takes 2 of them, and a second at 2
    // would bring the total to 4.
    f.SetUp(false, 3);
    f.view->DistrictClicked(f.tags[0]);  // 1 point left
    ASSERT_EQ(f.tags[1]->TagState(), S::Enabled);
    f.view->DistrictClicked(f.tags[1]);  // costs 2: refused
    EXPECT_EQ(f.view->topInfoPopUps, 1);
    EXPECT_EQ(f.view->StartInfo(), "text.descriptions.ToLowCareerPoints");
    EXPECT_EQ(f.tags[1]->TagState(), S::Chosen);  // the blink's first step
    RunFrames(13);                                 // past 0.2 s
    EXPECT_EQ(f.tags[1]->TagState(), S::Enabled);
    // Between flashes the tag looks normal although the blink is still running, so the counter is
    // checked beside the state.
    EXPECT_EQ(f.view->blinking, 1);
    // The frames add up with the 13 above, 53 in all since the refused click.
    RunFrames(40);  // past 0.8 s
    EXPECT_EQ(f.view->blinking, 0);
    EXPECT_EQ(f.tags[1]->TagState(), S::Enabled);
    // The Chosen state seen during the blink was only a look: the district never entered the
    // chosen list and its price was never added.
    EXPECT_EQ(f.view->ChosenDistricts().size(), 1u);
    EXPECT_EQ(f.view->CostInCareerPoints(), 2);
}

TEST_F(DistrictChoiceTest, UnchoosingAMiddleDistrictUnmarksTheCutOffBranchAndTheRootResetsAll) {
    DistrictFixture f;
    Row(f, {{0, 0, 1, 600, 2}, {0, 0, 1, 100, 2}, {0, 0, 1, 100, 2}, {0, 0, 1, 100, 2}});
    // Twelve points cover all four districts at 2 each, so no click below is refused for its
    // price.
    f.SetUp(false, 12);
    // Row order matters, because each district only opens once the one before it is chosen.
    for (DistrictDataTag* t : f.tags) f.view->DistrictClicked(t);
    ASSERT_EQ(f.view->ChosenDistricts().size(), 4u);
    f.view->DistrictClicked(f.tags[1]);
    // The third and fourth were joined to the root only through the second, so they are dropped
    // with it. The second still touches the root and stays open to choice; the other two touch
    // nothing chosen and close.
    EXPECT_EQ(States(f), (std::vector<S>{S::Chosen, S::Enabled, S::Disabled, S::Disabled}));
    EXPECT_EQ(f.view->ChosenDistricts(), std::vector<DistrictDataTag*>{f.tags[0]});
    // Chosen again so that removing the root has another district to clear away.
    f.view->DistrictClicked(f.tags[1]);
    f.view->DistrictClicked(f.tags[0]);  // the root
    EXPECT_TRUE(f.view->ChosenDistricts().empty());
    // With nothing chosen the start rule applies again, and only the first district has the 600
    // roads for it.
    EXPECT_EQ(States(f), (std::vector<S>{S::Enabled, S::Disabled, S::Disabled, S::Disabled}));
}

TEST_F(DistrictChoiceTest, MiddleStageSpendingDecidesWhetherStartIsAvailable) {
    DistrictFixture f;
    // Prices 4, 4, 2, 5 in a row; MIDDLE gives 12 points and asks for 9.
    Row(f, {{0, 0, 1, 600, 4}, {0, 0, 1, 100, 4}, {0, 0, 1, 100, 2}, {0, 0, 1, 100, 5}});
    f.SetUp();
    // Called after the set-up, so that the stage's points and minimum are the ones in force when
    // the clicks start.
    f.view->SetCareerPointsForStage(LevelDataCareerStage::MIDDLE);
    EXPECT_EQ(f.view->initialCareerPoints, 12);
    EXPECT_EQ(f.view->minCPToSpend, 9);
    f.view->DistrictClicked(f.tags[0]);
    f.view->DistrictClicked(f.tags[1]);
    EXPECT_EQ(f.view->CostInCareerPoints(), 8);
    // 4 + 4 = 8 is still below the 9 to be spent.
    EXPECT_FALSE(f.view->StartEnabled());
    EXPECT_EQ(f.view->StartInfo(), "text.descriptions.SpendMoreCareerPoints");
    f.view->DistrictClicked(f.tags[2]);
    EXPECT_EQ(f.view->CostInCareerPoints(), 10);
    EXPECT_TRUE(f.view->StartEnabled());
    // The cost is also written to the shared start services, which must follow each choice.
    EXPECT_EQ(StartServices::menu.costInCareerPointsStatic, 10);
    // 5 more would make 15 of 12: refused, the total never passes the points.
    f.view->DistrictClicked(f.tags[3]);
    EXPECT_EQ(f.view->CostInCareerPoints(), 10);
}

// The minimum is waived in two situations. Two districts at 3 cost 6 of the required 9, but
// nothing is left to choose. With both prices at 12, one pick uses up all 12 points and no
// district is cheaper than that. The third case shows that the comparison is with the stage's full
// points and not with what remains: after the pick 0 points are left, yet the district at 5 still
// keeps START off.
TEST_F(DistrictChoiceTest, StartIsForcedWhenAllAreChosenOrNothingIsCheaperThanThePoints) {
    struct Case {
        const char* what;
        std::vector<int32_t> prices;
        int32_t minToSpend;
        std::size_t clicks;
        bool enabled;
    } cases[] = {
        {"every district chosen, below the minimum", {3, 3}, 9, 2, true},
        {"nothing cheaper than the points, below the minimum", {12, 12}, 20, 1, true},
        {"a cheaper district exists, below the minimum", {12, 5}, 20, 1, false},
    };
    for (const Case& c : cases) {
        // Entry 1 is the MIDDLE milestone. It has to be changed before SetCareerPointsForStage
        // reads it below.
        DevSection<CareerConfig>().milestones[1].minToSpendCareerPoints = c.minToSpend;
        DistrictFixture f;
        std::vector<SquareDistrict> specs;
        // Only the first square gets enough roads to be a start district, so the clicks can simply
        // run along the row.
        for (std::size_t i = 0; i < c.prices.size(); ++i) specs.push_back({0, 0, 1, i == 0 ? 600 : 100, c.prices[i]});
        Row(f, specs);
        f.SetUp();
        f.view->SetCareerPointsForStage(LevelDataCareerStage::MIDDLE);
        for (std::size_t i = 0; i < c.clicks; ++i) f.view->DistrictClicked(f.tags[i]);
        EXPECT_EQ(f.view->ChosenDistricts().size(), c.clicks) << c.what;
        EXPECT_EQ(f.view->StartEnabled(), c.enabled) << c.what;
    }
}

TEST_F(DistrictChoiceTest, AStageWithoutAMilestoneGivesNoPoints) {
    DevSection<CareerConfig>().milestones.resize(1);  // JUNIOR only
    DistrictFixture f;
    f.Grid3x3();
    f.SetUp();
    // The list now ends before this stage's entry; the view must fall back to zero for both
    // figures instead of reading past the end.
    f.view->SetCareerPointsForStage(LevelDataCareerStage::SENIOR);
    EXPECT_EQ(f.view->initialCareerPoints, 0);
    EXPECT_EQ(f.view->minCPToSpend, 0);
}

TEST_F(DistrictChoiceTest, MemoryBudgetsAndTheWarningOfFreeGames) {
    EXPECT_EQ(DistrictsViewPanel::TileBudget(4000), 999);
    EXPECT_EQ(DistrictsViewPanel::RoadBudget(4000), 139860);
    EXPECT_EQ(DistrictsViewPanel::MemoryCostPercent(0, 139860, 4000), 100);
    EXPECT_EQ(DistrictsViewPanel::MemoryCostPercent(999, 0, 4000), 100);
    // Tiles and roads are each cut to a whole percent before they are added: 998 of 999 and 139859
    // of 139860 both give 99, together 198. Adding first and cutting afterwards would give 199.
    EXPECT_EQ(DistrictsViewPanel::MemoryCostPercent(998, 139859, 4000), 198);
    // A budget that rounds to 0 gives no figure, so no warning (and no division by 0).
    EXPECT_EQ(DistrictsViewPanel::MemoryCostPercent(5, 5, 1), std::nullopt);

    // The one square carries 139860 roads, which by itself uses the whole road budget at 4000 MB.
    struct Case {
        const char* what;
        bool campaign;
        int memory;
        bool warning;
    } cases[] = {
        {"free game at 4000 MB", false, 4000, true},
        {"campaign at 4000 MB", true, 4000, false},
        {"free game with more memory", false, 400000, false},
        {"free game, budget 0", false, 1, false},
    };
    for (const Case& c : cases) {
        DistrictsViewPanel::systemMemoryMb = [m = c.memory] { return m; };
        DistrictFixture f;
        Row(f, {{0, 0, 1, 139860, 2}});
        f.view->isCampaing = c.campaign;
        f.view->availableDistricts = f.tags;
        // The full set-up is skipped here, and a click would be ignored without it, so the tag is
        // opened by hand and chosen directly.
        f.tags[0]->SetState(S::Enabled);
        f.view->ChooseDistrict(f.tags[0]);
        EXPECT_EQ(f.view->useTempMinCareerPoints, c.warning) << c.what;
        // The road total is recorded in every case, whether or not a warning follows.
        EXPECT_EQ(f.view->lastRoadAmount, 139860) << c.what;
    }
}

TEST_F(DistrictChoiceTest, CampaignStageDistrictsAreChosenAndStartIsAvailableAtOnce) {
    for (bool autosave : {false, true}) {
        DistrictsViewSelectPanel::hasCampaignAutosave = [autosave](const std::string&) { return autosave; };
        DistrictFixture f;
        f.Grid3x3();
        auto city = std::make_shared<DistrictsData>();
        city->stagesDistricts.resize(1);
        // Stage numbers start at 1, so stage 1 reads entry 0. The list holds record ids, not
        // positions in the grid.
        city->stagesDistricts[0].list = {f.At(0, 0)->DistrictsData->id, f.At(0, 1)->DistrictsData->id};
        f.view->districtData = city;
        f.view->isCampaing = true;
        // The city data and the campaign flag must be in place first, because this call already
        // chooses the stage's districts.
        f.view->SetUpTags(f.tags, 1, {});
        EXPECT_EQ(f.view->ChosenDistricts().size(), 2u);
        EXPECT_TRUE(f.view->StartEnabled());
        EXPECT_EQ(f.view->StartLabelKey(), autosave ? "text.descriptions.START NEW" : "text.descriptions.START");
        EXPECT_EQ(f.view->StartAsksAutosave(), autosave);
        // Campaign districts are fixed.
        f.view->DistrictClicked(f.At(0, 0));
        EXPECT_EQ(f.view->ChosenDistricts().size(), 2u);
        f.view->DisableContinueFunctionality();
        // With an autosave the label goes back from START NEW to START; without one it stays as it
        // was.
        EXPECT_EQ(f.view->StartLabelKey(), "text.descriptions.START");
    }
}

TEST_F(DistrictChoiceTest, StartingAreasKeepTheChoiceOrderAndTheCityFields) {
    auto city = std::make_shared<DistrictsData>();
    city->lat = 43.7f;
    city->lon = 7.4f;
    city->fake = true;
    city->countryIncidents.resize(2);
    city->climate.windSpeed = {1, 2, 3};
    auto a = std::make_shared<DistrictBounds>(), b = std::make_shared<DistrictBounds>();
    a->id = 1;
    b->id = 2;
    // The second record is passed first, so a result sorted by id would be caught.
    std::shared_ptr<DistrictsData> areas = PlayMenu::BuildStartingAreas({b, a}, *city, "Monaco");
    ASSERT_TRUE(areas);
    ASSERT_EQ(areas->areas.size(), 2u);
    EXPECT_EQ(areas->areas[0]->id, 2);
    EXPECT_EQ(areas->areas[1]->id, 1);
    EXPECT_EQ(areas->name, "Monaco");
    EXPECT_FLOAT_EQ(areas->lat, 43.7f);
    EXPECT_FLOAT_EQ(areas->lon, 7.4f);
    EXPECT_TRUE(areas->fake);
    EXPECT_EQ(areas->countryIncidents.size(), 2u);
    EXPECT_EQ(areas->climate.windSpeed, (std::vector<float>{1, 2, 3}));

    engine::LogCapture log;
    // One null record voids the whole result; the valid one beside it is not returned alone.
    EXPECT_EQ(PlayMenu::BuildStartingAreas({a, nullptr}, *city, "Monaco"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "this is error why DistrictBounds is null PlayMenuPanelDistricts"));
}

}  // namespace
