/*
 * Starts campaign, free and one-district games and checks which welcome mail each receives, for
 * which duty and month, and what is logged when none can be given. Mail types come from the
 * GameContent singleton, which a test fills by id before it starts a game. A start that cannot
 * find its mail still has to produce a game.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "start/StartNewCampaign.h"
#include "app/config/DevSection.h"
#include "app/config/CareerConfig.h"
#include "start/StartOnNewCityArea.h"
#include "start/StartSteps.h"
#include "start/StartWithoutChoosingCity.h"
#include "engine/core/testing/SeamSwap.h"
#include "model/duty/DutyDateUtil.h"
#include "model/catalogue/GameContent.h"
#include "model/story/mail/MailInstance.h"
#include "model/story/mail/MailType.h"
#include "StartFixture.h"
#include "StartGames.h"

namespace {

class WelcomeMailTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        // Emptied so that only the ids a test adds can be found.
        GameContent::instance().allMailTypes.clear();
    }
    void TearDown() override {
        // The singleton outlives the fixture, so types left here would reach later tests in the
        // same process.
        GameContent::instance().allMailTypes.clear();
        StartFixture::TearDown();
    }
    static void AddMailTypes(const std::vector<std::string>& ids) {
        for (const std::string& id : ids) {
            auto type = std::make_shared<MailType>();
            type->id = id;
            GameContent::instance().allMailTypes.push_back(type);
        }
    }
    static std::vector<std::string> MailIds(const LevelData& game) {
        std::vector<std::string> ids;
        for (const auto& mail : game.mails) ids.push_back(mail->id);
        return ids;
    }
    std::shared_ptr<LevelData> FreeGame(LevelDataCareerStage stage) {
        // The start stays in the fixture, so it is still alive when a test finishes the map after
        // this returns. A second call replaces it.
        free = std::make_shared<StartOnNewCityArea>(MakeDistricts({{1, "Ochota"}}), MakeDistricts({{1, "Ochota"}}),
                                                    stage);
        free->InitializeManagement();
        return Current();
    }

    std::shared_ptr<StartOnNewCityArea> free;
};

// The same two mail types are on offer to all three games, so the choice between them is the
// start's: the middle stage takes the career mail, while the campaign and the junior stage take
// mail_start.
TEST_F(WelcomeMailTest, EachNewGameGetsItsWelcomeMailForDutyOneInTheFirstDutysMonth) {
    AddMailTypes({"mail_start", "mail_career_startok_freegame"});
    StartNewCampaign campaign("warsaw", MakeDistricts({{1, "Ochota"}}), MakeDistricts({{1, "Ochota"}}),
                              std::shared_ptr<StoryModuleListData>());
    campaign.InitializeManagement();
    ASSERT_TRUE(Current());
    ASSERT_EQ(MailIds(*Current()), (std::vector<std::string>{"mail_start"}));
    EXPECT_EQ(Current()->mails[0]->dutyNr, 1);
    EXPECT_EQ(Current()->mails[0]->monthNr, StartSteps::CampaignMonthOfFirstDuty());

    // A free game's mail is its career stage's.
    EXPECT_EQ(MailIds(*FreeGame(LevelDataCareerStage::MIDDLE)), (std::vector<std::string>{"mail_career_startok_freegame"}));
    EXPECT_EQ(MailIds(*FreeGame(LevelDataCareerStage::JUNIOR)), (std::vector<std::string>{"mail_start"}));
}

// A free game's first month is the duties' clock's, which a seeded run fixes:
// the machine's own month would give the welcome mail another month than the
// duties have, and the same seed another game on another day.
TEST_F(WelcomeMailTest, AFreeGamesFirstMonthFollowsTheDutiesClockNotTheMachinesDate) {
    using namespace std::chrono;
    const unsigned machine = static_cast<unsigned>(year_month_day(floor<days>(TimeCampaneConfig::Now())).month());
    // The following month, which is never the machine's own: 3 gives 4, and 12 gives 0 + 1 = 1.
    const unsigned other = machine % 12 + 1;
    // The middle of the month keeps the date far from either end, so no time zone shift can move
    // it into a neighbouring month.
    SeamSwap clock(DutyDateUtil::Now(), [other] { return LocalDateTime(local_days(year{2026} / month{other} / 15) + hours(10)); });
    LevelData game;
    EXPECT_EQ(StartSteps::DutyStartMonth(game), static_cast<int>(other));
    // A customised date keeps its own month.
    game.monthFreeGameCustomize = static_cast<int32_t>(machine);
    EXPECT_EQ(StartSteps::DutyStartMonth(game), static_cast<int>(machine));
}

TEST_F(WelcomeMailTest, AFreeGameWhoseStageHasNoMilestoneGetsNoMailAndWarnsWhenTheMapIsLoaded) {
    AddMailTypes({"mail_start"});
    // Without milestones the lookup for the stage fails; the warning names the senior stage by its
    // number, 2.
    DevSection<CareerConfig>().milestones.clear();
    std::shared_ptr<LevelData> game = FreeGame(LevelDataCareerStage::SENIOR);
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->mails.empty());
    map.Finish();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no career stage with id 2"));
}

TEST_F(WelcomeMailTest, TheOneDistrictStartReportsAMissingWelcomeMail) {
    // No mail type is added in this test and SetUp has emptied the list, so the start has nothing
    // to find.
    StartWithoutChoosingCity start;
    start.InitializeManagement();
    ASSERT_TRUE(Current());
    EXPECT_TRUE(Current()->mails.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "StartWithoutChoosingCityt mail is null"));
}

}  // namespace
