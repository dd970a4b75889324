// The city search's caches: what is kept, what is read back, what is refused.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/web/CitySearchCache.h"
#include "mapdata/web/CitySuggestion.h"

namespace {

namespace fs = std::filesystem;

// Checks the file caches behind the city search by writing, reading and listing real files in a
// temporary folder. Records go out through the save calls and come back through the read calls,
// which pass over what is unfit and give a reason in an error text. Some cases write files by hand
// to bring in broken or foreign content. Suggestions are ordered by file time, so one case sets
// these times itself. Each test starts with an empty folder and removes it at the end.
class CitySearchCacheTest : public ::testing::Test {
protected:
    // The process id and the test's name make the folder its own, so test programs running side by
    // side do not share files.
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("city-cache-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
        // Clears what an earlier, interrupted run with the same process id may have left, before
        // the subfolders are made.
        fs::remove_all(dir);
        CitySearchCache::CreateFolders(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static DistrictsData City(const std::string& name, int roads) {
        DistrictsData d;
        d.name = name;
        auto area = std::make_shared<DistrictBounds>();
        area->name = name + " centre";
        area->roads = roads;
        d.areas.push_back(area);
        return d;
    }
    // The path must begin with a slash, as dir has none at its end. The stream is a temporary and
    // closes with the statement, so the file is complete before the next line reads it.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(dir + relative) << text;
    }

    std::string dir;
};

TEST_F(CitySearchCacheTest, DistrictsAreKeptPerCityAndVersionAndReadBack) {
    std::string error;
    ASSERT_TRUE(CitySearchCache::SaveDistricts(dir, 42, City("Vaduz", 600), &error)) << error;
    // The version is part of the file name, so records of another version are not found under the
    // same city id.
    EXPECT_TRUE(fs::exists(dir + "/DistrictsData/42_v1.0.json"));
    const auto back = CitySearchCache::ReadDistricts(dir, 42, &error);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "Vaduz");
    ASSERT_EQ(back->areas.size(), 1u);
    EXPECT_EQ(back->areas[0]->roads, 600);

    // A miss is silent; a status other than OK is a miss too.
    EXPECT_FALSE(CitySearchCache::ReadDistricts(dir, 43, &error));
    // The error text tells a plain miss from a bad file: empty here, filled for the broken record
    // below.
    EXPECT_TRUE(error.empty());
    DistrictsData failed = City("Nowhere", 600);
    failed.status = ResponseStatus::ERROR;
    // Saving accepts a failed answer; it is the read that turns it down.
    ASSERT_TRUE(CitySearchCache::SaveDistricts(dir, 44, failed, &error));
    EXPECT_FALSE(CitySearchCache::ReadDistricts(dir, 44, &error));
    EXPECT_TRUE(error.empty());
    // A broken file is a miss that says why.
    Write("/DistrictsData/45_v1.0.json", "{\"areas\": [");
    EXPECT_FALSE(CitySearchCache::ReadDistricts(dir, 45, &error));
    EXPECT_NE(error.find("not a districts record"), std::string::npos) << error;
}

TEST_F(CitySearchCacheTest, AnswersOfTheWrongShapeOrSizeAreRefused) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // The oversized text is one byte over the limit and all blanks. That it is refused for its
    // size, not as a bad record, shows that the length is checked before parsing.
    const Case districts[] = {
        {"not JSON", "<html>busy</html>", "not a districts record"},
        {"far too large", std::string(CitySearchCache::kMaxDistrictsBytes + 1, ' '), "more than the"},
        {"negative roads", R"({"name":"X","areas":[{"name":"a","roads":-5}],"status":0})", "negative road count"},
    };
    for (const Case& c : districts) {
        std::string error;
        EXPECT_FALSE(CitySearchCache::ParseDistricts(c.text, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    // A latitude of 400 is well-formed JSON but no place on Earth, as latitudes end at 90.
    const Case suggestions[] = {
        {"not JSON", "busy", "not a suggestion list"},
        {"far too large", std::string(CitySearchCache::kMaxSuggestionsBytes + 1, ' '), "more than the"},
        {"no place", R"({"cities":[{"name":"X","lat":400,"lon":0}],"status":0})", "valid position"},
    };
    for (const Case& c : suggestions) {
        std::string error;
        EXPECT_FALSE(CitySearchCache::ParseSuggestions(c.text, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    const auto list = CitySearchCache::ParseSuggestions(
        R"({"cities":[{"osmId":7,"name":"Vaduz","lat":47.1,"lon":9.5,"langScore":0}],"status":0})", &error);
    ASSERT_TRUE(list) << error;
    EXPECT_EQ(list->cities.at(0)->osmId, 7);
}

TEST_F(CitySearchCacheTest, RecentCitiesAreTheNewestFirstOfThisVersion) {
    std::string error;
    for (int64_t id : {1, 2, 3}) {
        CitySuggestion city;
        city.osmId = id;
        city.name = "City " + std::to_string(id);
        ASSERT_TRUE(CitySearchCache::SaveCitySuggestion(dir, city, &error)) << error;
    }
    const auto now = fs::file_time_type::clock::now();
    // Saves made in quick succession could share a time, so the ages are set: 1, 3 and 2 hours for
    // cities 1, 2 and 3. The newest first is then 1, 3, 2, which is neither the order of ids nor
    // of writing.
    fs::last_write_time(dir + "/CitySuggestions/1_v1.0.json", now - std::chrono::hours(1));
    fs::last_write_time(dir + "/CitySuggestions/2_v1.0.json", now - std::chrono::hours(3));
    fs::last_write_time(dir + "/CitySuggestions/3_v1.0.json", now - std::chrono::hours(2));
    // Another version's file is neither listed nor removed; a broken one is skipped and named.
    Write("/CitySuggestions/9_v0.9.json", R"({"osmId":9,"name":"Old"})");
    Write("/CitySuggestions/8_v1.0.json", "not json");
    fs::last_write_time(dir + "/CitySuggestions/8_v1.0.json", now - std::chrono::hours(4));

    std::vector<std::string> failures;
    const auto listed = CitySearchCache::ListSuggestions(dir, &failures);
    // Five files lie in the folder; the old version and the broken one are left out.
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].city->osmId, 1);
    EXPECT_EQ(listed[1].city->osmId, 3);
    EXPECT_EQ(listed[2].city->osmId, 2);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("8_v1.0.json - "), std::string::npos) << failures[0];
    EXPECT_TRUE(fs::exists(dir + "/CitySuggestions/9_v0.9.json"));

    // Writing a city again makes it the newest.
    CitySuggestion again;
    // City 2 was the oldest at three hours; saving it again renews its file time and moves it
    // ahead of city 1, now an hour old.
    again.osmId = 2;
    again.name = "City 2";
    ASSERT_TRUE(CitySearchCache::SaveCitySuggestion(dir, again, &error));
    // The failure list may be null, even though the broken file is still there and is skipped
    // again.
    EXPECT_EQ(CitySearchCache::ListSuggestions(dir, nullptr).at(0).city->osmId, 2);
}

}  // namespace
