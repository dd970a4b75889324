// The add-districts view after a promotion: held districts stay chosen and
// cost nothing, a free game's START follows its points and the forced
// expansion, a campaign adds its stage at once and shows its progress, the
// list names the districts left to buy, and the summary's seam hands
// over the chosen records and runs its actions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/DebugConfig.h"
#include "app/config/DevConfig.h"
#include "app/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "ui/menu/scenarios/CareerStageWindow.h"
#include "ui/menu/play/AreaLeftList.h"
#include "ui/menu/districts/DistrictDataTag.h"
#include "ui/menu/districts/DistrictsAddViewScreen.h"
#include "ui/menu/districts/DistrictsViewAddPanel.h"

namespace {

using S = DistrictTagState;

// Stands in for a running game. The view reads career points and the forced expansion from the
// game record supplied here, so tests change that record and then look at what the view allows.
class DistrictsAddViewTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        saved_ = DevSection<DevConfig>();
        DistrictsViewPanel::systemMemoryMb = [] { return 16000; };
        game = std::make_shared<LevelData>();
        // The provider captures its own shared pointer and not the fixture, yet it returns the
        // same record that the tests change through game.
        std::shared_ptr<LevelData> current = game;
        LevelDataHelper::levelDataProvider() = [current] { return current; };
        city = std::make_shared<DistrictsData>();
    }
    void TearDown() override {
        // The replacement provider returns null, which also drops the old one's hold on this
        // test's game.
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        DistrictsViewPanel::systemMemoryMb = nullptr;
        DevSection<DevConfig>() = saved_;
        EngineFixture::TearDown();
    }
    // A row of n square districts, each touching the next, at the given price.
    void Row(DistrictsViewAddPanel& view, int n, int32_t price) {
        // Ids start at 1 and the tag list at 0, so held districts {1, 2} are tags[0] and tags[1].
        for (int i = 0; i < n; ++i) {
            auto record = std::make_shared<DistrictBounds>();
            record->id = i + 1;
            record->name = "d" + std::to_string(i);
            record->roads = 100;
            record->sqrKm = 1;
            record->SetCareerPoints(price);
            // Neighbours need overlapping boxes and a small gap between outlines: the squares are
            // 0.005 apart, and each box reaches 0.003 past its square.
            const float x = i * 1.005f;
            record->bbox = {x - 0.003f, x + 1.003f, -0.003f, 1.003f};
            auto* tag = engine::GameObject::Create(record->name).Get()->AddComponent<DistrictDataTag>();
            tag->Init(record, &view, 0, 0);
            tag->polygon = Polygon::PolygonWithPoints({{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}});
            tags.push_back(tag);
            // The city gets the record as well, because the view compares its choice with all of
            // the city's districts.
            city->areas.push_back(record);
        }
    }
    DistrictsViewAddPanel& View() {
        return *engine::GameObject::Create("AddView").Get()->AddComponent<DistrictsViewAddPanel>();
    }
    // The set-up after drawing, with the game's held districts.
    void SetUp(DistrictsViewAddPanel& view, bool campaign, int stage, std::vector<int64_t> held) {
        // Flag and city data go in before SetUpTags, which uses them for the first choice and for
        // START.
        view.isCampaing = campaign;
        view.districtData = city;
        view.SetUpTags(tags, stage, held);
    }
    std::shared_ptr<LevelData> game;
    std::shared_ptr<DistrictsData> city;
    std::vector<DistrictDataTag*> tags;
    DevConfig saved_;
};

TEST_F(DistrictsAddViewTest, HeldDistrictsStayChosenAndOnlyNewOnesCost) {
    game->SetCareerPoints(20);
    game->forceAreaExpand = false;
    DistrictsViewAddPanel& view = View();
    Row(view, 4, 5);
    // The first two districts are held, so of the rest only the third touches them.
    SetUp(view, false, 1, {1, 2});
    EXPECT_EQ(view.InitialDistrictsCount(), 2);
    EXPECT_EQ(tags[2]->TagState(), S::Enabled) << "a held district's neighbour may be bought";
    EXPECT_EQ(tags[3]->TagState(), S::Disabled);
    EXPECT_EQ(view.CostInCareerPoints(), 0);
    EXPECT_TRUE(view.StartEnabled()) << "nothing new: START lets the summary cancel the promotion";
    view.DistrictClicked(tags[0]);
    EXPECT_EQ(tags[0]->TagState(), S::Chosen) << "a held district cannot be given up";
    EXPECT_EQ(view.ChosenDistricts().size(), 2u);
    view.DistrictClicked(tags[2]);
    EXPECT_EQ(view.CostInCareerPoints(), 5);
    EXPECT_TRUE(view.StartEnabled());
    // Clicking a new district again returns it and its 5 points, unlike the held one above.
    view.DistrictClicked(tags[2]);
    EXPECT_EQ(view.CostInCareerPoints(), 0) << "a new district can be given back";
    EXPECT_EQ(tags[2]->TagState(), S::Enabled);
}

// Each district costs 5 of 20 points. Two new ones leave 10, which still blocks START; three leave
// 5, which is below the limit of 10 and opens it.
TEST_F(DistrictsAddViewTest, AForcedExpansionMustSpendUntilFewerThanTheLimitRemain) {
    DevSection<GameConfig>().careerPointsConfig.obligationNewDistrictLimit = 10;
    const struct {
        int added;
        bool start;
        const char* key;
    } cases[] = {
        {0, false, "text.descriptions.SpendMoreCareerPoints"},
        {1, false, "text.descriptions.SpendMoreCareerPoints"},
        {2, false, "text.descriptions.SpendMoreCareerPoints"},  // 10 left is not fewer than 10
        {3, true, ""},
        {4, true, ""},
    };
    for (const auto& c : cases) {
        // Tags and city belong to the fixture and Row only appends, so without clearing, a round
        // would also contain the previous round's districts.
        tags.clear();
        city->areas.clear();
        game->SetCareerPoints(20);
        game->forceAreaExpand = true;
        DistrictsViewAddPanel& view = View();
        Row(view, 6, 5);
        SetUp(view, false, 1, {1});
        // Starts at 1 because tags[0] is the held district, and goes along the row so that each
        // one clicked touches the last.
        for (int i = 1; i <= c.added; ++i) view.DistrictClicked(tags[static_cast<std::size_t>(i)]);
        EXPECT_EQ(view.CostInCareerPoints(), 5 * c.added) << c.added;
        EXPECT_EQ(view.StartEnabled(), c.start) << c.added;
        EXPECT_EQ(view.StartInfoKey(), c.key) << c.added;
        // The tooltip that gives the reason is switched on exactly while START is off.
        EXPECT_EQ(view.startBtnTooltipTriger.enabled, !c.start) << c.added;
    }
}

TEST_F(DistrictsAddViewTest, TooFewPointsRefuseUnlessEveryDistrictIsChosen) {
    game->SetCareerPoints(4);
    game->forceAreaExpand = false;
    DevSection<ValidationConfig>().validateDistricts = true;
    DistrictsViewAddPanel& view = View();
    Row(view, 2, 5);
    SetUp(view, false, 1, {1});
    // The points fall after the choice: START checks them again.
    game->SetCareerPoints(10);
    view.DistrictClicked(tags[1]);
    game->SetCareerPoints(4);
    // Changing the game's points does not refresh the view by itself here, so START is worked out
    // again by hand. The new district costs 5 and only 4 points are left.
    view.SetStartButton();
    EXPECT_TRUE(view.StartEnabled()) << "every district of the city chosen";
    city->areas.push_back(std::make_shared<DistrictBounds>());  // one more district the view did not draw
    view.SetStartButton();
    EXPECT_FALSE(view.StartEnabled());
    EXPECT_EQ(view.StartInfoKey(), "text.descriptions.ToLowCareerPoints");
}

TEST_F(DistrictsAddViewTest, ACampaignAddsItsStageAtOnceAndIgnoresClicks) {
    // With no points at all the stage must still be added, since a campaign does not pay for its
    // districts.
    game->SetCareerPoints(0);
    DistrictsViewAddPanel& view = View();
    Row(view, 4, 5);
    city->stagesDistricts.resize(2);
    // Stage 2 reads entry 1, and id 3 is the third tag.
    city->stagesDistricts[1].list = {3};
    for (DistrictDataTag* t : tags) t->hasAnimator = true;
    SetUp(view, true, 2, {1, 2});
    EXPECT_EQ(tags[2]->TagState(), S::Chosen) << "the new stage's district";
    EXPECT_TRUE(tags[2]->added);
    // The stage's district counts as an initial one: two held plus one added.
    EXPECT_EQ(view.InitialDistrictsCount(), 3);
    EXPECT_TRUE(view.StartEnabled());
    // One click on a district not chosen and one on a chosen one: neither may change a campaign's
    // set.
    view.DistrictClicked(tags[3]);
    view.DistrictClicked(tags[2]);
    EXPECT_EQ(view.ChosenDistricts().size(), 3u);
}

TEST_F(DistrictsAddViewTest, TheSummarysSeamHandsOverTheChosenRecordsAndRunsItsActions) {
    game->SetCareerPoints(20);
    game->forceAreaExpand = false;
    DistrictsAddViewScreen screen;
    int started = 0, cancelled = 0;
    screen.Initialize([&] { ++started; }, [&] { ++cancelled; });
    EXPECT_FALSE(screen.IsActive());
    // Asking for the choice must work before Panel has been called and gives an empty list.
    EXPECT_TRUE(screen.ChosenDistricts().empty()) << "no view yet";
    DistrictsViewAddPanel& view = screen.Panel();
    EXPECT_EQ(&screen.Panel(), &view) << "one view per scene";
    Row(view, 3, 5);
    SetUp(view, false, 1, {1});
    // Whether the screen counts as active follows the view's canvas.
    view.canvas->SetActive(true);
    EXPECT_TRUE(screen.IsActive());
    view.DistrictClicked(tags[1]);
    const auto chosen = screen.ChosenDistricts();
    // The list includes the held district, first. The initial count of 1 tells the caller where
    // the new ones begin.
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0]->id, 1);
    EXPECT_EQ(chosen[1]->id, 2);
    EXPECT_EQ(screen.InitialDistrictsCount(), 1);
    EXPECT_EQ(screen.CostInCareerPoints(), 5);
    screen.PressStart();
    EXPECT_EQ(started, 1);
    // START was pressed through the screen, cancel on the view's own button; both must end in the
    // actions given to Initialize.
    view.cancelBtn->Press();
    EXPECT_EQ(cancelled, 1);
    screen.Deactivate();
    EXPECT_FALSE(screen.IsActive());
    EXPECT_TRUE(screen.ChosenDistricts().empty()) << "the areas went with the view";
}

TEST_F(DistrictsAddViewTest, TheListNamesWhatIsLeftToBuyAndACampaignShowsItsProgress) {
    game->SetCareerPoints(20);
    game->forceAreaExpand = false;
    DistrictsAddViewScreen screen;
    DistrictsViewAddPanel& view = screen.Panel();
    // Checked first because the rest of the test uses both, and the screen is expected to supply
    // them with its panel.
    ASSERT_TRUE(view.areaLeftList && view.campaignProgress);
    Row(view, 3, 5);
    SetUp(view, false, 1, {1});
    using Names = std::vector<std::string>;
    EXPECT_EQ(view.areaLeftList->Names(), (Names{"d1", "d2"})) << "the held district is not named";
    view.DistrictClicked(tags[1]);
    EXPECT_EQ(view.areaLeftList->Names(), (Names{"d2"}));
    view.DistrictClicked(tags[1]);
    EXPECT_EQ(view.areaLeftList->Names(), (Names{"d2", "d1"})) << "given back: named again, last";
    // Duty 18 of a campaign with the pandemic content: 18 of 36, not 18 of 32.
    game->dlcPandemic = true;
    // The stored number counts from 0, so 17 is the eighteenth duty, and 18 of 36 is 50%. Out of
    // 32 it would be about 56%.
    game->dutyNumber = 17;
    view.Activate(true, nullptr, 1, {});
    EXPECT_FALSE(view.areaLeftList->IsShown()) << "a campaign buys nothing";
    EXPECT_TRUE(view.campaignProgressBar->activeSelf());
    EXPECT_EQ(view.campaignProgress->progressText->text, "50%");
    // The same view goes back to a free game, so both parts must switch over again and not just
    // the first time.
    view.Activate(false, nullptr, 1, {});
    EXPECT_TRUE(view.areaLeftList->IsShown());
    EXPECT_FALSE(view.campaignProgressBar->activeSelf());
}

}  // namespace
