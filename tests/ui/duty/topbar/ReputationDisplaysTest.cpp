// The reputation entry: the duty's total, the list of the last nine changes,
// the summary of the newest three, value texts and colours, debug changes
// and the duty end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "model/game/LevelDataHelper.h"
#include "ui/duty/topbar/ReputationDisplays.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

using Reason = ReputationInfo::Reason;

// Sends reputation changes through a static event into a ReputationLayerList put together from
// bare widgets, then reads back its rows, summary lines, texts and colours. SetUp fills the widget
// fields first and calls Start last, since Start subscribes the list to the event. The tests send
// changes with Change and mostly judge by what the widgets show, through RowTitles and
// SummaryTitles, rather than by the queue alone. The subscription ends with the list, so a list
// from one test does not hear the changes of the next.
class ReputationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The row template is registered before any change can ask for a row.
        UiTemplateDatabase::Main().Add(ReputationLabel::kTemplate, &ReputationLabel::BuildTemplate);
        content = std::make_shared<engine::Panel>("List");
        list.ContentRoot = content;
        list.allReputation = std::make_shared<engine::Text>();
        list.noReputationChangeObj = std::make_shared<engine::Widget>();
        list._reputationTooltipAll = std::make_shared<engine::Widget>();
        // Starts hidden, so the first press of the button opens it and the second closes it.
        list._reputationTooltipAll->SetActive(false);
        for (auto& s : list.summary) {
            s.line = std::make_shared<engine::Widget>();
            s.text = std::make_shared<engine::Text>();
            s.textValue = std::make_shared<engine::Text>();
        }
        list.buttonOpen = std::make_shared<engine::Button>();
        list.Start(nullptr);
    }
    void TearDown() override { UiTemplateDatabase::Main().Clear(); }

    // The event is static, so a change reaches every list subscribed at that moment, not just the
    // fixture's.
    static void Change(float value, Reason reason, const std::string& title) {
        LevelDataHelper::ReputationChanged2.Invoke(ReputationInfo{value, reason, title});
    }
    // Titles come in child order, which is oldest first; children that are not reputation labels
    // are skipped.
    std::vector<std::string> RowTitles() const {
        std::vector<std::string> titles;
        for (const auto& child : content->children())
            if (auto* row = dynamic_cast<ReputationLabel*>(child.get())) titles.push_back(row->incidentName->text);
        return titles;
    }
    // Lines that are switched off are left out, so with fewer than three changes the result is
    // shorter and with none it is empty.
    std::vector<std::string> SummaryTitles() const {
        std::vector<std::string> titles;
        for (const auto& s : list.summary)
            if (s.line->activeSelf()) titles.push_back(s.text->text);
        return titles;
    }

    std::shared_ptr<engine::Panel> content;
    // GoogleTest builds a new fixture for each test, so the total starts from 0 again and the
    // previous list is already destroyed.
    ReputationLayerList list;
};

TEST_F(ReputationTest, TenChangesListTheLastNineAndSummariseTheNewestThree) {
    // The tenth change pushes "scene 1" out of the queue and the rows, but its point stays in the
    // total, which reads 10 and not 9. Rows run from old to new, the summary from new to old.
    for (int i = 1; i <= 10; ++i) Change(1, Reason::finishScene, "scene " + std::to_string(i));
    EXPECT_EQ(list.queueReputationInfo.size(), 9u);
    EXPECT_THAT(RowTitles(), testing::ElementsAre("scene 2", "scene 3", "scene 4", "scene 5", "scene 6", "scene 7",
                                                  "scene 8", "scene 9", "scene 10"));
    EXPECT_THAT(SummaryTitles(), testing::ElementsAre("scene 10", "scene 9", "scene 8"));
    EXPECT_FALSE(list.noReputationChangeObj->activeSelf());
    EXPECT_EQ(list.allReputation->text, "10");
}

TEST_F(ReputationTest, ValueTextsAndColoursByTheSignOfTheChange) {
    const ReputationColors colors;
    // Gains keep their fraction and a plus sign, while losses are cut towards zero: -2.7 gives
    // "-2", where rounding would give "-3". Zero carries no sign and has a colour of its own.
    const struct {
        float change;
        const char* text;
        engine::Color color;
    } kCases[] = {
        {2.5f, "+2.5", colors.colorAdd},
        {-2.5f, "-2", colors.colorRemove},
        {-2.7f, "-2", colors.colorRemove},
        {0.0f, "0", colors.neutral},
    };
    for (const auto& c : kCases) {
        // The cases share one list, so the change just sent is read from the first summary line
        // and from the last row.
        Change(c.change, Reason::ignoreCall, "call");
        EXPECT_EQ(list.summary[0].textValue->text, c.text) << c.change;
        EXPECT_EQ(list.summary[0].textValue->color, c.color) << c.change;
        auto* row = dynamic_cast<ReputationLabel*>(content->children().back().get());
        ASSERT_TRUE(row);
        EXPECT_EQ(row->reputationChange->text, c.text) << c.change;
        EXPECT_EQ(row->reputationChange->color, c.color) << c.change;
    }
    EXPECT_EQ(colors.neutral, (engine::Color{13 / 255.0f, 240 / 255.0f, 190 / 255.0f, 1}));
}

TEST_F(ReputationTest, TheTotalIsTruncatedTowardsZero) {
    // The total of -0.4 shows as "0" without a minus sign, but the fraction is kept: -0.4 + 4.3 =
    // 3.9 shows "3". Had the stored total been cut to 0, the second text would be "4".
    Change(-0.4f, Reason::army, "army");
    EXPECT_EQ(list.allReputation->text, "0");
    Change(4.3f, Reason::finishScene, "fire");
    EXPECT_EQ(list.allReputation->text, "3") << "3.9 shows 3";
}

TEST_F(ReputationTest, ADebugChangeCountsButIsNotListed) {
    engine::LogCapture log;
    // A debug change of zero and one of five: neither gets a row, yet the five still reaches the
    // total.
    Change(0, Reason::debug, "");
    Change(5, Reason::debug, "");
    EXPECT_TRUE(list.queueReputationInfo.empty());
    EXPECT_TRUE(RowTitles().empty());
    EXPECT_TRUE(SummaryTitles().empty());
    EXPECT_TRUE(list.noReputationChangeObj->activeSelf()) << "no change to list";
    EXPECT_EQ(list.allReputation->text, "5");
    EXPECT_TRUE(log.Contains("not showing  add reputation from debug"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ReputationTest, AnUntitledChangeShowsQuestionMarks) {
    engine::LogCapture log;
    Change(1, Reason::ignoreCall, "");
    EXPECT_THAT(RowTitles(), testing::ElementsAre("???"));
    EXPECT_THAT(SummaryTitles(), testing::ElementsAre("???"));
    // The missing title is reported twice, once as a warning and once as an error.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Scene title is empty in reputationInfo"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene title is empty in reputationInfo"));
}

TEST_F(ReputationTest, OpeningTwiceClosesAgainAndRefreshesBothTimes) {
    int closedOthers = 0;
    // Counts the calls; the expected 2 means the other panels are closed on the press that shuts
    // this one too.
    list.closeOtherDropPanels = [&] { ++closedOthers; };
    Change(1, Reason::finishScene, "a");
    // The summary is already right after Change, so it is spoilt on purpose: only a refresh by the
    // press can bring "a" back.
    list.summary[0].text->SetText("stale");
    list.buttonOpen->Press();
    EXPECT_TRUE(list._reputationTooltipAll->activeSelf());
    EXPECT_THAT(SummaryTitles(), testing::ElementsAre("a"));
    list.summary[0].text->SetText("stale");
    list.buttonOpen->Press();
    EXPECT_FALSE(list._reputationTooltipAll->activeSelf());
    EXPECT_THAT(SummaryTitles(), testing::ElementsAre("a"));
    EXPECT_EQ(closedOthers, 2);
}

TEST_F(ReputationTest, TheDutyEndEmptiesTheListAndTheTotal) {
    Change(3, Reason::finishScene, "a");
    list.OnDutyEnded();
    EXPECT_TRUE(list.queueReputationInfo.empty());
    EXPECT_TRUE(RowTitles().empty());
    EXPECT_EQ(list.curentReputation, 0);
    EXPECT_EQ(list.allReputation->text, "0");
    // A total that had kept the earlier 3 would show "2" here.
    Change(-1, Reason::ignoreCall, "b");
    EXPECT_EQ(list.allReputation->text, "-1");
}

TEST_F(ReputationTest, AListGoneHearsNoMoreChanges) {
    // Compared with a starting count because the fixture's own list is already subscribed.
    const std::size_t before = LevelDataHelper::ReputationChanged2.SubscriberCount();
    {
        // None of this list's widgets are set, so no change is sent while it lives; it only
        // subscribes and goes out of scope.
        ReputationLayerList other;
        other.Start(nullptr);
        EXPECT_EQ(LevelDataHelper::ReputationChanged2.SubscriberCount(), before + 1);
    }
    EXPECT_EQ(LevelDataHelper::ReputationChanged2.SubscriberCount(), before);
    Change(1, Reason::finishScene, "after");  // would reach freed memory otherwise
}

}  // namespace
