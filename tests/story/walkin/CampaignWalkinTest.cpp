// The duty start of the campaign's first duty is the walk-in: it runs as a
// first campaign duty, and no other start does.
#include <gtest/gtest.h>

#include <memory>

#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "story/walkin/CampaignWalkin.h"

namespace {

class CampaignWalkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        LevelDataHelper::levelDataProvider() = [this] { return game; };
    }
    void TearDown() override { LevelDataHelper::levelDataProvider() = nullptr; }

    std::shared_ptr<LevelData> game = std::make_shared<LevelData>();
};

TEST_F(CampaignWalkinTest, OnlyTheCampaignsFirstDutyStartsAsTheWalkIn) {
    struct Case {
        bool campaign;
        int dutyNumber;
        bool asked;
        bool expected;
    };
    const Case cases[] = {
        {true, 0, false, true},    // the first duty's management screen starts it
        {true, 1, false, false},   // later duties start as usual
        {false, 0, false, false},  // a free game or scenario has no walk-in
        {false, 0, true, true},    // a start that already is the walk-in stays one
        {true, 0, true, true},
    };
    for (const Case& c : cases) {
        game->campaignData->isCampaignPlay = c.campaign;
        game->dutyNumber = c.dutyNumber;
        EXPECT_EQ(CampaignWalkin::StartsAsWalkIn(c.asked), c.expected) << "campaign=" << c.campaign << " duty=" << c.dutyNumber;
    }
}

TEST_F(CampaignWalkinTest, WithoutAGameTheStartIsLeftAsAsked) {
    game = nullptr;
    EXPECT_FALSE(CampaignWalkin::StartsAsWalkIn(false));
    EXPECT_TRUE(CampaignWalkin::StartsAsWalkIn(true));
    EXPECT_FALSE(CampaignWalkin::WalksIn(nullptr));
}

}  // namespace
