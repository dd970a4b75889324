// The management screen's calendar: the coming duty's start and number, the
// running duty's clock when management is only looked at, and the day or
// night picture the story modules switch.
#include <gtest/gtest.h>

#include <chrono>

#include "app/state/LEManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/duty/DutyDateUtil.h"
#include "tests/ui/management/ManagementFixture.h"
#include "ui/management/nextduty/DateTimePanel.h"

namespace {

using namespace std::chrono;

class DateTimePanelTest : public ManagementFixture {
protected:
    void SetUp() override {
        ManagementFixture::SetUp();
        // A fixed Tuesday, so the free game's calendar is the same every run.
        DutyDateUtil::Now() = [] { return LocalDateTime(local_days(year{2026} / March / 3) + hours(10)); };
        panel = dynamic_cast<DateTimePanel*>(&ManagementSeams::DatePanel());
        ASSERT_TRUE(panel) << "the management screen's date panel answers the seam";
    }
    void TearDown() override {
        TimeController::SetDutyTime(0);
        TimeController::SetTimeSinceDutyStart(0);
        DutyDateUtil::Now() = [] { return TimeCampaneConfig::Now(); };
        ManagementFixture::TearDown();
    }
    void ExpectShows(LocalDateTime when) const {
        EXPECT_EQ(panel->timeText->text, DutyDateUtil::FormatTime(when));
        EXPECT_EQ(panel->amPmText->text, DutyDateUtil::FormatAmPm(when));
        EXPECT_EQ(panel->dayText->text, DutyDateUtil::FormatDateDay(when));
        EXPECT_EQ(panel->MonthText->text, DutyDateUtil::FormatMonth(when));
    }

    DateTimePanel* panel = nullptr;
};

TEST_F(DateTimePanelTest, ManagementShowsTheComingDutyAndViewOnlyTheRunningClock) {
    game->dutyNumber = 0;
    DutyServices::ManagementScreens().SetDateTimePanel(0);
    EXPECT_EQ(panel->dutyNumberText->text, "1") << "duties are counted from one";
    EXPECT_FALSE(panel->dutyNumberSuffixText->activeSelf());
    const LocalDateTime start = DutyDateUtil::GetDutyStartTime(0, *game);
    ExpectShows(start);

    game->dutyNumber = 3;
    DutyServices::ManagementScreens().SetDateTimePanel(3);
    EXPECT_EQ(panel->dutyNumberText->text, "4");
    ExpectShows(DutyDateUtil::GetDutyStartTime(3, *game));

    // Half of a 600 s duty is six hours of the twelve a duty spans.
    TimeController::SetDutyTime(600);
    TimeController::SetTimeSinceDutyStart(300);
    ManagementController::viewOnlyChange.Invoke(true);
    ExpectShows(DutyDateUtil::GetDutyStartTime(3, *game) + hours(6));
}

// The clock reads "HH:mm" in every language; only a language whose clock
// counts twelve hours adds the morning's or afternoon's designator.
TEST_F(DateTimePanelTest, APolishClockHasNoDesignator) {
    LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(std::string(CONTROLROOM_DATA_DIR) + "/Languages"));
    game->dutyNumber = 0;
    game->isNight = true;
    for (const auto& [language, designator] : {std::pair{"en-US", "PM"}, std::pair{"pl-PL", ""}}) {
        LEManager::SetCurrentLocSet(language);
        ASSERT_EQ(LEManager::CurrentLocSet(), language);
        DutyServices::ManagementScreens().SetDateTimePanel(0);
        EXPECT_EQ(panel->timeText->text, "20:00") << language;
        EXPECT_EQ(panel->amPmText->text, designator) << language;
    }
    LEManager::SetCurrentLocSet("en-US");
}

TEST_F(DateTimePanelTest, TheWeatherPictureFollowsTheNightShift) {
    ASSERT_TRUE(panel->daySprite && panel->nightSprite);
    ASSERT_NE(panel->daySprite, panel->nightSprite);
    game->isNight = true;
    ManagementSeams::DatePanel().ChangeWeatherImage();
    EXPECT_EQ(panel->weatherImage->sprite, panel->nightSprite);
    game->isNight = false;
    ManagementSeams::DatePanel().ChangeWeatherImage();
    EXPECT_EQ(panel->weatherImage->sprite, panel->daySprite);
}

}  // namespace
