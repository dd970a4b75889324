// The city search's device location: the poll once a second until the
// service runs, fails or times out, the search at its position, the start-up
// proposal's switch and permission wait, and the saves that make it pointless.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/WebServiceConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/ui/Toggle.h"
#include "mapdata/web/CitySuggestion.h"
#include "engine/core/testing/SeamSwap.h"
#include "ui/menu/play/PlayMenuPanelSearch.h"
#include "ui/menu/scene/MenuServices.h"

namespace {

using Status = IDeviceLocation::Status;

// Answers its statuses one poll each, the last one from then on.
class ScriptedLocation : public IDeviceLocation {
public:
    std::vector<Status> statuses{Status::RUNNING};
    bool permission = true;
    int grantAfterRequests = -1;  // permission checks after the request until granted; -1 never
    int starts = 0, stops = 0, polls = 0, requests = 0, checks = 0;

    bool HasCoarsePermission() override {
        if (requests > 0 && grantAfterRequests >= 0 && ++checks > grantAfterRequests) permission = true;
        return permission;
    }
    void RequestCoarsePermission() override { ++requests; }
    void Start() override { ++starts; }
    void Stop() override { ++stops; }
    Status CurrentStatus() override {
        const size_t i = std::min<size_t>(static_cast<size_t>(polls), statuses.size() - 1);
        ++polls;
        return statuses[i];
    }
    float Latitude() const override { return 47.141f; }
    float Longitude() const override { return 9.5215f; }
};

class PanelLocationTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        host = engine::GameObject::Create("SearchHost")->AddComponent<engine::Component>();
        panel = std::make_unique<PlayMenuPanelSearch>();
        panel->host = host;
        before = Config::instance().playerConfig.options.gameplay.dontShowSuggestedCityPopUp;
    }
    void TearDown() override {
        panel.reset();
        Config::instance().playerConfig.options.gameplay.dontShowSuggestedCityPopUp = before;
        EngineFixture::TearDown();
    }
    // Engine seconds at the fixed step.
    static void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kStep) + 2); }

    ScriptedLocation location;
    SeamSwap<decltype(MenuServices::location)> swap{MenuServices::location, &location};
    engine::Component* host = nullptr;
    std::unique_ptr<PlayMenuPanelSearch> panel;
    bool before = false;
};

// Started, the service is polled at once and then once a second, at most 20
// times more: a failure or the time-out is only logged; a running service's
// position is searched.
TEST_F(PanelLocationTest, TheLocationButtonPollsUntilTheServiceRunsFailsOrTimesOut) {
    std::vector<Status> runsOnTheLastPoll(20, Status::INITIALISING);
    runsOnTheLastPoll.push_back(Status::RUNNING);
    const struct {
        const char* name;
        std::vector<Status> statuses;
        int polls;
        const char* logged;
        bool searched;
    } cases[] = {
        {"fails at once", {Status::FAILED}, 1, "Unable to determine device location", false},
        {"fails while starting", {Status::INITIALISING, Status::INITIALISING, Status::FAILED}, 3,
         "Unable to determine device location", false},
        {"never runs", {Status::STOPPED, Status::INITIALISING}, 21, "Timed out", false},
        {"runs on the third poll", {Status::STOPPED, Status::INITIALISING, Status::RUNNING}, 3,
         "Device location: 47", true},
        {"runs on the last poll", runsOnTheLastPoll, 21, "Device location: 47", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        location = ScriptedLocation{};
        location.statuses = c.statuses;
        engine::LogCapture log;
        panel->GetDistrictsDataByLocation();
        EXPECT_EQ(location.starts, 1);
        EXPECT_EQ(location.polls, 1);
        RunSeconds(25);
        EXPECT_EQ(location.polls, c.polls);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(log.Contains("TranslateLoc?small=False&lat=47.141&lon=9.5215"), c.searched);
        // Failures change nothing the player sees.
        if (!c.searched) {
            EXPECT_EQ(panel->state, PlayMenuPanelSearch::CurrentState::NONE);
        }
    }
    // The panel that started the service stops it when it goes.
    panel.reset();
    EXPECT_EQ(location.stops, 1);
}

// One query at a time: a search the player starts while the location is
// awaited stops the wait, so the late position replaces no rows.
TEST_F(PanelLocationTest, ASearchStartedWhileTheLocationIsAwaitedStopsTheWait) {
    location.statuses = {Status::INITIALISING, Status::INITIALISING, Status::RUNNING};
    engine::LogCapture log;
    panel->GetDistrictsDataByLocation();
    RunSeconds(1);
    EXPECT_EQ(location.polls, 2);
    panel->SearchByLatLon(43.7f, 7.4f);
    RunSeconds(3);
    EXPECT_EQ(location.polls, 2);
    EXPECT_FALSE(log.Contains("Device location"));
    EXPECT_FALSE(log.Contains("lat=47.141"));
}

TEST_F(PanelLocationTest, ThePolledSecondsAreEngineSeconds) {
    location.statuses = {Status::INITIALISING};
    panel->GetDistrictsDataByLocation();
    RunFrames(59);
    EXPECT_EQ(location.polls, 1);
    RunFrames(2);
    EXPECT_EQ(location.polls, 2);
}

// The proposal asks nothing when the player turned it off; without the
// permission it asks once and waits eleven seconds for it.
TEST_F(PanelLocationTest, TheProposalHonoursItsSwitchAndWaitsElevenSecondsForThePermission) {
    Config::instance().playerConfig.options.gameplay.dontShowSuggestedCityPopUp = true;
    panel->SuggestCityToPlayer();
    RunSeconds(25);
    EXPECT_EQ(location.starts, 0);

    Config::instance().playerConfig.options.gameplay.dontShowSuggestedCityPopUp = false;
    location.permission = false;
    {
        engine::LogCapture log;
        panel->SuggestCityToPlayer();
        RunSeconds(10.5f);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "StartLocationService2"));
        RunSeconds(1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "StartLocationService2 count > 10 wait 10 second you not give premision end"));
        EXPECT_EQ(location.requests, 1);
        EXPECT_EQ(location.starts, 0);
    }
    // Granted on the fifth check, the service starts.
    location = ScriptedLocation{};
    location.permission = false;
    location.grantAfterRequests = 4;
    location.statuses = {Status::FAILED};
    engine::LogCapture log;
    panel->SuggestCityToPlayer();
    RunSeconds(6);
    EXPECT_EQ(location.starts, 1);
    EXPECT_TRUE(log.Contains("Unable to determine device location"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

class RecordedAnalytics : public IMenuAnalytics {
public:
    struct Event {
        std::string category, action, label;
        int value;
    };
    std::vector<Event> events;
    void ReportEvent(const std::string& category, const std::string& action, const std::string& label,
                     int value) override {
        events.push_back({category, action, label, value});
    }
};

// Each request the player starts reports its time, named by the request and
// labelled by the small-cities switch (searches) or not at all (districts),
// whether it was answered or not.
TEST_F(PanelLocationTest, EverySearchAndDistrictsFetchReportsItsRequestTime) {
    RecordedAnalytics analytics;
    SeamSwap recorded(MenuServices::analytics, &analytics);
    WebServiceConfig& web = DevSection<WebServiceConfig>();
    SeamSwap<bool> skip(web.skipCache, true);
    panel->smallCity = std::make_shared<engine::Toggle>("SmallCity");

    panel->SearchByLatLon(47.141f, 9.5215f);
    RunFrames(5);
    panel->smallCity->SetIsOnWithoutNotify(true);
    panel->GenerateRandomPlace();
    RunFrames(5);
    auto city = std::make_shared<CitySuggestion>();
    city->osmId = 58243;
    city->name = "Vaduz";
    panel->GetDistrictsDataSuggestion(city);
    RunFrames(5);

    ASSERT_EQ(analytics.events.size(), 3u);
    const struct {
        const char* action;
        const char* label;
    } expected[] = {{"translateLatLon", "withoutSmallCities"}, {"randomSuggestion", "withSmallCities"},
                    {"LocToDistricts", ""}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].action);
        EXPECT_EQ(analytics.events[i].category, "ClientRequests");
        EXPECT_EQ(analytics.events[i].action, expected[i].action);
        EXPECT_EQ(analytics.events[i].label, expected[i].label);
        EXPECT_GE(analytics.events[i].value, 0);
    }
    EXPECT_EQ(panel->state, PlayMenuPanelSearch::CurrentState::ERROR);
}

// A save within 50 km of the proposed city (by its summary's position) makes
// the proposal pointless; the first such save in the list is the one named.
TEST(PlayMenuPanelSaveNearTest, OnlyASaveWithinFiftyKilometresCounts) {
    auto save = [](const char* name, float lat, float lon) {
        auto data = std::make_shared<SavesData::SaveData>();
        data->fileName = name;
        data->lat = lat;
        data->lon = lon;
        return data;
    };
    // Along a meridian one degree is 111.19 km.
    const float lat = 47.0f, lon = 9.5f;
    const auto at49 = save("at49", lat + 49.0f / 111.19f, lon), at51 = save("at51", lat - 51.0f / 111.19f, lon),
               here = save("here", lat, lon);
    EXPECT_EQ(PlayMenuPanelSearch::SaveNear({at51}, lat, lon, 50), nullptr);
    EXPECT_EQ(PlayMenuPanelSearch::SaveNear({at51, at49}, lat, lon, 50), at49);
    EXPECT_EQ(PlayMenuPanelSearch::SaveNear({at51, here, at49}, lat, lon, 50), here);
    EXPECT_EQ(PlayMenuPanelSearch::SaveNear({nullptr, at51}, lat, lon, 50), nullptr);
}

}  // namespace
