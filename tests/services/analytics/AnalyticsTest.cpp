// The analytics client's posts, the progress events, the exit tracker and the
// configured address; with no address nothing is sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "../LoopbackCollector.h"
#include "services/analytics/AnalyticsAlphaEvents.h"
#include "services/analytics/AnalyticsClient.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/LogExitState.h"
#include "services/config/ServicesConfig.h"

namespace {

// "category|action|label|value" of every post.
std::vector<std::string> Events(LoopbackCollector& collector) {
    std::vector<std::string> out;
    for (const auto& post : collector.Posts()) {
        // parse and the typed get calls throw on a broken body or a field of the wrong kind, so a
        // malformed post fails the test here.
        auto e = nlohmann::json::parse(post.body);
        out.push_back(e["category"].get<std::string>() + "|" + e["action"].get<std::string>() + "|" +
                      e["label"].get<std::string>() + "|" + std::to_string(e["value"].get<int64_t>()));
    }
    return out;
}

// Installs its own client as the process-wide one for each test. TearDown clears the pointer
// before the members are destroyed, so static callers cannot reach a client that is gone.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { AnalyticsClient::SetInstance(&client_); }
    void TearDown() override { AnalyticsClient::SetInstance(nullptr); }
    // The order of these two members matters: the client's initializer asks the collector for its
    // address, and the collector is destroyed last.
    LoopbackCollector collector_;
    AnalyticsClient client_{collector_.Url("/collect"), "1.7a"};
};

TEST_F(AnalyticsTest, AnEventIsOneJsonPostWithItsFourFieldsAndTheVersion) {
    // The byte 0xFF cannot occur in UTF-8, and nlohmann's dump throws on such text by default, so
    // the client has to serialize with a more lenient setting or repair the text first.
    client_.SendEvent("Cat", "Act", "L\xff", -3);  // a broken text byte never loses the event
    auto posts = collector_.Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "/collect");
    EXPECT_EQ(posts[0].contentType, "application/json");
    auto e = nlohmann::json::parse(posts[0].body);
    EXPECT_EQ(e["category"], "Cat");
    EXPECT_EQ(e["value"], -3);
    EXPECT_EQ(e["version"], "1.7a");
}

TEST_F(AnalyticsTest, TheProgressEventsCarryTheDutyTagAndTruncatedValues) {
    AnalyticsAlphaEvents::LogChosenCity("Monaco");
    // Values are cut toward zero, not rounded or floored: 87.4 becomes 87, -2.7 becomes -2 where
    // both floor and rounding would give -3, and 61.9 seconds become 61.
    AnalyticsAlphaEvents::LogDutyEfficiency(87.4f, 3, "Monaco");
    AnalyticsAlphaEvents::LogDutyEfficiency(-2.7f, 3, "Monaco");
    // The state is sent as a number: GAMEOVER gives 0 and CONGRATS 1. REGULAR also gives 1 in the
    // scenario event below.
    AnalyticsAlphaEvents::LogDutyResult(DutySummaryState::GAMEOVER, 4, "Vaduz");
    AnalyticsAlphaEvents::LogDutyResult(DutySummaryState::CONGRATS, 4, "Vaduz");
    AnalyticsAlphaEvents::LogDutyWallTimeDuration(61.9f, 1, "Monaco");
    // Here the scenario is the action and the duty tag the label, the other way round from a
    // duty's result.
    AnalyticsAlphaEvents::LogScenarioResult(DutySummaryState::REGULAR, 1, "sc_rain_HARD");
    std::vector<std::string> expected = {
        "Chosen city|Monaco||0",          "Efficiency|Duty3|Monaco|87",  "Efficiency|Duty3|Monaco|-2",
        "Duty result|Duty4|Vaduz|0",      "Duty result|Duty4|Vaduz|1",   "WallTime|Duty1|Monaco|61",
        "Scenario result|sc_rain_HARD|Duty1|1",
    };
    std::vector<std::string> got = Events(collector_);
    std::sort(got.begin(), got.end());  // posts run side by side
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
}

TEST_F(AnalyticsTest, TheExitTrackerReportsTheScreenTheDutyAndTheLastCall) {
    LogExitState state;
    state.currentStatus = "Duty";
    state.currentDuty = 3;
    state.NewCall("c_robbery");
    // false reports leaving the game, true going back to the menu. The label joins the screen and
    // the last call with a slash.
    state.LogExit(false);
    // Ending the duty forgets the last call, so the next label is "Management" alone. The duty
    // number stays, and the later events still say Duty3.
    state.OnDutyEnded();
    state.currentStatus = "Management";
    state.LogExit(true);
    state.currentStatus = "Summary_GAMEOVER";
    state.NewCall("c_fire");
    state.LogExit(true);
    std::vector<std::string> got = Events(collector_);
    std::sort(got.begin(), got.end());
    std::vector<std::string> expected = {"Alpha - Exit game|Duty3|Duty/c_robbery|0",
                                         "Alpha - Exit to menu|Duty3|Management|0",
                                         "Alpha - Exit to menu|Duty3|Summary_GAMEOVER/c_fire|0"};
    EXPECT_EQ(got, expected);
}

TEST_F(AnalyticsTest, TheSeamsOfTheMenuStartToolkitAndDutySendThroughTheClient) {
    // These small classes hold no client of their own and go through the installed one. Two events
    // from the menu and one each from start, toolkit and duty make the five counted at the end.
    MenuAnalytics menu;
    menu.LogChosenCity("Vaduz");
    menu.ReportEvent("Options", "music", "", 5);
    StartAnalytics().Event("StartType", "Campaign", "monaco", 0);
    ToolkitAnalytics().Event("Tab", "open", "mail", 1);
    DutyAnalytics duty;
    EXPECT_TRUE(duty.AnalyticsPresent());
    duty.AnalyticsEvent("Duty1", "money", "Monaco", 1200);
    EXPECT_EQ(Events(collector_).size(), 5u);
}

TEST(AnalyticsOff, WithNoClientNothingIsSentAndTheExitSaysWhy) {
    LoopbackCollector collector;
    // Cleared first, so that the null checked below shows that the empty address installed no
    // client.
    AnalyticsClient::SetInstance(nullptr);
    StartAnalyticsClient("");
    ASSERT_EQ(AnalyticsClient::Instance(), nullptr);
    engine::LogCapture log;
    AnalyticsAlphaEvents::LogChosenCity("Monaco");
    MenuAnalytics().ReportEvent("a", "b", "c", 1);
    DutyAnalytics duty;
    EXPECT_FALSE(duty.AnalyticsPresent());
    duty.LogDutyResult(DutySummaryState::REGULAR, 1, "Monaco");
    // An exit without a client ends in a warning in the log and does not throw.
    LogExitState().LogExit(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Error during sending analytics: "));
    EXPECT_TRUE(collector.Posts().empty());
}

TEST(AnalyticsAddress, OnlyAnHttpAddressTurnsAServiceOn) {
    // Each address is judged by itself: in the third case the number 5 drops the analytics address
    // while the report address survives. Another scheme, text that is not JSON and a root that is
    // no object leave the fields empty without an exception.
    struct Case {
        const char* json;
        const char* analytics;
        const char* reports;
    } cases[] = {
        {R"({})", "", ""},
        {R"({"analyticsAddress": "http://127.0.0.1:9/a"})", "http://127.0.0.1:9/a", ""},
        {R"({"errorReportAddress": "https://example.org/r", "analyticsAddress": 5})", "", "https://example.org/r"},
        {R"({"analyticsAddress": "file:///etc/passwd"})", "", ""},
        {R"({"analyticsAddress": "ftp://host/x"})", "", ""},
        {R"(not json)", "", ""},
        {R"([1, 2])", "", ""},
    };
    for (const Case& c : cases) {
        ServicesConfig config = ServicesConfig::FromJson(c.json);
        EXPECT_EQ(config.analyticsAddress, c.analytics) << c.json;
        EXPECT_EQ(config.errorReportAddress, c.reports) << c.json;
    }
    // The delimiter j is needed because the text contains a closing bracket followed by a quote,
    // in "alert(1)", which would end a plain raw string there.
    ServicesConfig launcher = ServicesConfig::FromJson(R"j({"launcherSettingsAddress": "http://h/s.json",
        "launcherPicturesAddress": "javascript:alert(1)", "launcherStorePageAddress": "https://store/app/",
        "lastDutyStorePageAddress": "https://store/velsharrow", "achievementsDryRun": true})j");
    EXPECT_EQ(launcher.launcherSettingsAddress, "http://h/s.json");
    EXPECT_EQ(launcher.launcherPicturesAddress, "") << "only web addresses";
    EXPECT_EQ(launcher.launcherStorePageAddress, "https://store/app/");
    EXPECT_EQ(launcher.lastDutyStorePageAddress, "https://store/velsharrow");
    EXPECT_TRUE(launcher.achievementsDryRun);
    // The text "yes" is not turned into a boolean; a value of the wrong type leaves the switch
    // off.
    EXPECT_FALSE(ServicesConfig::FromJson(R"({"achievementsDryRun": "yes"})").achievementsDryRun);
}

}  // namespace
