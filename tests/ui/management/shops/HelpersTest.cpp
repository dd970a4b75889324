// The trash strip's pointer test and animations, and the tutorial replay buttons.
#include <gtest/gtest.h>

#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/toolkit/input/MoveLeftRight.h"
#include "ui/management/shops/ReplayTutorialButtons.h"

namespace {

TEST(TrashStrip, LeftAndBottomEdgesAreInsideRightAndTopOutside) {
    // The rectangle is x, y, width, height, so the right edge is 100 + 54 = 154 and the top edge
    // is 50 + 30 = 80. A point is inside when 100 <= x < 154 and 50 <= y < 80, so strips that
    // touch never both claim a point on their shared edge.
    const engine::Rect strip{100, 50, 54, 30};
    const struct {
        float x, y;
        bool inside;
    } kCases[] = {
        {100, 60, true},    // left edge
        {120, 50, true},    // bottom edge
        {100, 50, true},    // lower-left corner
        {154, 60, false},   // right edge
        {120, 80, false},   // top edge
        {153.9f, 79.9f, true},
        {99.9f, 60, false},
        {120, 49.9f, false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(MoveLeftRight::IsOnRectTransform(strip, {c.x, c.y}), c.inside) << c.x << "," << c.y;
}

using TrashAnimation = engine::testing::EngineFixture;

TEST_F(TrashAnimation, OpensOverItsTimePushingTheControlAndAnInactiveStripDoesNotClose) {
    MoveLeftRight trash;
    trash.rectTrash = std::make_shared<engine::Widget>("Trash");
    trash.toMove = std::make_shared<engine::Widget>("Toggle");
    trash.ShowTrash();
    // Step takes no time argument, so the frame is run first to move the clock on. After six
    // frames the strip must be partly open, and after eighteen it must have reached its full 54.
    for (int i = 0; i < 6; ++i) {
        RunFrames(1);
        trash.Step();
    }
    EXPECT_GT(trash.rectTrash->sizeDelta.x, 0.0f);
    EXPECT_LT(trash.rectTrash->sizeDelta.x, 54.0f);
    for (int i = 0; i < 12; ++i) {
        RunFrames(1);
        trash.Step();
    }
    EXPECT_FLOAT_EQ(trash.rectTrash->sizeDelta.x, 54.0f);
    // The control ends up pushed left by exactly the strip's full width.
    EXPECT_FLOAT_EQ(trash.toMove->anchoredPosition.x, -54.0f);
    EXPECT_FALSE(trash.Showing());
    trash.activeAndEnabled = false;
    trash.HideTrash();
    EXPECT_FALSE(trash.Hiding()) << "no animation on an inactive strip";
    // With no closing animation to bring them back, OnDisable itself must put the width and the
    // control's offset to 0 at once.
    trash.OnDisable();
    EXPECT_FLOAT_EQ(trash.rectTrash->sizeDelta.x, 0.0f);
    EXPECT_FLOAT_EQ(trash.toMove->anchoredPosition.x, 0.0f);
}

// Stands in for the tutorial system and keeps the requested ids in order, so a test can look at
// the latest one.
class RecordingTutorials : public IManagementTutorials {
public:
    void StartTutorialFromConsole(const std::string& id) override { started.push_back(id); }
    std::vector<std::string> started;
};

TEST(ReplayButtons, EachInfoPanelReplaysItsTutorialAndPanelsWithoutOneHideTheButton) {
    RecordingTutorials tutorials;
    SeamSwap tutorialsSwap(ManagementSeams::tutorials, &tutorials);
    const struct {
        InfoType type;
        const char* id;
    } kCases[] = {
        {InfoType::SQUADS, "tutorial_v2_management"},       {InfoType::OBJECTIVES, "tutorial_v2_mgmt_missions"},
        {InfoType::MAIL, "tutorial_v2_mgmt_mails"},         {InfoType::WEATHER, "tutorial_v2_mgmt_weather"},
        {InfoType::GENERAL_STATS, "tutorial_v2_mgmt_stats"}, {InfoType::DISTRICTS, "tutorial_v2_mgmt_districts"},
        {InfoType::FACILITIES, "tutorial_v2_mgmt_facilities"},
    };
    // The button is created before the first event because it learns the current panel from
    // InfoToggled.
    ReplayManagementTutorialButton button(std::make_shared<engine::Button>("Replay"));
    for (const auto& c : kCases) {
        ManagementController::InfoToggled.Invoke(c.type);
        button.ReplayTutorial();
        ASSERT_FALSE(tutorials.started.empty());
        EXPECT_EQ(tutorials.started.back(), c.id);
        EXPECT_TRUE(button.button->activeSelf());
    }
    for (InfoType none : {InfoType::INCIDENTS_STATS, InfoType::NONE}) {
        // The button is switched on by hand each round. Otherwise the NONE round would find it
        // already hidden by the round before and prove nothing.
        button.button->SetActive(true);
        ManagementController::InfoToggled.Invoke(none);
        EXPECT_FALSE(button.button->activeSelf()) << Name(none);
        engine::LogCapture log;
        const std::size_t before = tutorials.started.size();
        // Replaying is called although the button is hidden: it must start nothing and leave a
        // warning that names the panel.
        button.ReplayTutorial();
        EXPECT_EQ(tutorials.started.size(), before);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("No tutorial for ") + Name(none)));
    }

    auto game = std::make_shared<LevelData>();
    LevelDataHelper::levelDataProvider() = [game] { return game; };
    ReplayAddDistrictsTutorialButton districts(std::make_shared<engine::Button>("ReplayDistricts"));
    districts.ReplayTutorial();
    // The same button is used before and after the flag changes, so the id has to be chosen at the
    // moment of the replay and not when the button is built.
    game->campaignData->isCampaignPlay = true;
    districts.ReplayTutorial();
    // The recorder still holds the ids from the loop above, so only the last two entries are
    // compared.
    EXPECT_EQ(std::vector<std::string>(tutorials.started.end() - 2, tutorials.started.end()),
              (std::vector<std::string>{"tutorial_v2_add_district_freegame", "tutorial_v2_add_district_campaign"}));
    // The provider is global and its lambda shares ownership of the level, so it is replaced to
    // keep this level from reaching later tests.
    LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
}

}  // namespace
