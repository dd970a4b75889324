// The starts that name the packaged campaign city find it in the packaged
// data folder, with the districts they play.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "start/StartNewCampaign.h"
#include "start/StartSteps.h"
#include "start/StartWithMultipleDistricts.h"
#include "start/StartWithoutChoosingCity.h"
#include "engine/core/Paths.h"
#include "mapdata/districts/DistrictsData.h"

namespace {

// Reads the packaged data folder through the same StartSteps calls for three starts, then checks
// that the districts each names can be picked from its city and have an outline.
TEST(PackagedCampaignCityTest, TheCampaignAndDeveloperStartsFindTheirCityAndDistricts) {
    const std::filesystem::path user =
        std::filesystem::temp_directory_path() / ("controlroom-packaged-city-" + std::to_string(::getpid()));
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's user folder.
    ASSERT_TRUE(engine::Paths::Configure(user.string(), CONTROLROOM_DATA_DIR));
    struct Case {
        std::string city;
        std::vector<std::string> districts;
    };
    // The second case builds a StartWithMultipleDistricts because its district list is read from
    // an object, while the other names are read from the classes.
    const std::vector<Case> cases = {
        {CAMPAIGN_CITY_FILE, {CAMPAIGN_START_DISTRICT}},
        {StartWithMultipleDistricts::TEST_CITY_NAME, StartWithMultipleDistricts().TEST_CITY_DISTRICTS},
        {StartWithoutChoosingCity::TEST_CITY_NAME, {StartWithoutChoosingCity::TEST_CITY_DISTRICT}},
    };
    for (const Case& c : cases) {
        std::shared_ptr<DistrictsData> city = StartSteps::ReadPackagedDistricts(c.city);
        // Has to be an ASSERT, because the next lines dereference the city.
        ASSERT_TRUE(city) << c.city;
        EXPECT_TRUE(city->Succeeded());
        std::shared_ptr<DistrictsData> chosen = StartSteps::SelectDistrictsNamed(*city, c.districts);
        ASSERT_EQ(chosen->areas.size(), c.districts.size()) << c.city;
        for (const auto& area : chosen->areas) EXPECT_FALSE(area->bounds.empty()) << area->Name();
    }
    // The campaign opens its districts stage by stage.
    std::shared_ptr<DistrictsData> campaign = StartSteps::ReadPackagedDistricts(CAMPAIGN_CITY_FILE);
    // The pointer is tested first, so a city that was not found fails here and is not
    // dereferenced.
    ASSERT_TRUE(campaign && !campaign->stagesDistricts.empty());
    std::error_code ec;
    std::filesystem::remove_all(user, ec);
}

}  // namespace
