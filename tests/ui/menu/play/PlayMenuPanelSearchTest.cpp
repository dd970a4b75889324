// The city search panel's rules: display names, region lines, the order of a
// web answer, the road minimum, and the recent cities it keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Paths.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/web/CitySearchCache.h"
#include "mapdata/web/CitySuggestion.h"
#include "ui/menu/play/PlayMenuPanelSearch.h"

namespace {

namespace fs = std::filesystem;

std::shared_ptr<CitySuggestion> City(int64_t id, const std::string& name, float lat, float lon, int32_t langScore = 0) {
    auto city = std::make_shared<CitySuggestion>();
    city->osmId = id;
    city->name = name;
    city->lat = lat;
    city->lon = lon;
    city->langScore = langScore;
    city->country = "Liechtenstein";
    city->region = "Oberland";
    city->iso = "LI";
    return city;
}

// One bar answers every search that finds nothing (a name, a point on the
// globe, a random place, a chosen city's districts): its text speaks of no
// name, in every language.
TEST(PlayMenuPanelSearchTest, TheNotFoundTextFitsEverySearch) {
    for (const auto& [language, nameWord] : {std::pair{"en-US", "name"}, std::pair{"pl-PL", "nazw"}}) {
        std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/" + language + ".json");
        const nlohmann::json texts = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        ASSERT_TRUE(texts.contains("text.descriptions.CityNotFound")) << language;
        const std::string text = texts["text.descriptions.CityNotFound"].get<std::string>();
        EXPECT_FALSE(text.empty()) << language;
        EXPECT_EQ(text.find(nameWord), std::string::npos) << language << ": " << text;
    }
}

TEST(PlayMenuPanelSearchTest, DisplayNamesAndRegionLines) {
    CitySuggestion city;
    city.name = "Warszawa";
    city.nameTags = {{"en", "Warsaw"}, {"pl", "Warszawa"}, {"de", ""}};
    struct Case {
        std::vector<std::string> langs;
        const char* shown;
    };
    const Case cases[] = {
        {{"en", "pl"}, "Warsaw (Warszawa)"},
        {{"fr", "en"}, "Warsaw (Warszawa)"},  // the first language that has a tag decides
        {{"pl", "en"}, "Warszawa"},           // a tag equal to the name shows it once
        {{"de", "en"}, "Warszawa"},           // an empty tag name gives the plain name
        {{"fr"}, "Warszawa"},
    };
    for (const Case& c : cases) EXPECT_EQ(CitySuggestionTag::GetCityName(city, c.langs), c.shown) << c.langs.front();
    EXPECT_EQ(CitySuggestionTag::RegionLine("Poland", "Mazovia", "en-US"), "Poland, Mazovia");
    EXPECT_EQ(CitySuggestionTag::RegionLine("Poland", "Mazovia", "pl-PL"), "Mazovia");
}

TEST(PlayMenuPanelSearchTest, AnAnswerKeepsItsBestLanguageScoreNearestFirst) {
    const auto far = City(1, "Far", 10, 10), near = City(2, "Near", 47, 9), other = City(3, "Other", 47, 9, 2);
    auto names = [](const std::vector<std::shared_ptr<CitySuggestion>>& list) {
        std::string out;
        for (const auto& c : list) out += c->name + " ";
        return out;
    };
    // Scores 0, 0 and 2: two rows; the unknown position (1000) keeps the service's order.
    EXPECT_EQ(names(PlayMenuPanelSearch::OrderAnswer({far, near, other}, 1000, 1000)), "Far Near ");
    EXPECT_EQ(names(PlayMenuPanelSearch::OrderAnswer({far, near, other}, 47.1f, 9.5f)), "Near Far ");
    EXPECT_EQ(names(PlayMenuPanelSearch::OrderAnswer({other}, 1000, 1000)), "Other ");
}

TEST(PlayMenuPanelSearchTest, ACityNeedsADistrictAboveTheRoadMinimum) {
    auto city = [](std::vector<int> roads, ResponseStatus status) {
        DistrictsData d;
        d.status = status;
        for (int r : roads) {
            auto area = std::make_shared<DistrictBounds>();
            area->roads = r;
            d.areas.push_back(area);
        }
        return d;
    };
    using V = PlayMenuPanelSearch::DistrictsVerdict;
    EXPECT_EQ(PlayMenuPanelSearch::JudgeDistricts(city({500, 20}, ResponseStatus::OK), 500), V::TO_SMALL);
    EXPECT_EQ(PlayMenuPanelSearch::JudgeDistricts(city({500, 501}, ResponseStatus::OK), 500), V::PLAYABLE);
    EXPECT_EQ(PlayMenuPanelSearch::JudgeDistricts(city({}, ResponseStatus::OK), 500), V::TO_SMALL);
    EXPECT_EQ(PlayMenuPanelSearch::JudgeDistricts(city({900}, ResponseStatus::NOT_FOUND), 500), V::NOT_FOUND);
}

class PanelCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("search-panel-" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
        ASSERT_TRUE(engine::Paths::Configure(dir, CONTROLROOM_DATA_DIR));
        panel.userDir = dir;
        list = std::make_shared<engine::Widget>("Suggestions");
        panel.suggestionContent = list;
        panel.suggestionPanel = list;
    }
    void TearDown() override {
        engine::Paths::Reset();
        fs::remove_all(dir);
    }

    std::string dir;
    std::shared_ptr<engine::Widget> list;
    PlayMenuPanelSearch panel;
};

TEST_F(PanelCacheTest, AChosenCityIsKeptListedAndOpenedFromTheCache) {
    DistrictsData districts;
    districts.name = "Vaduz";
    auto area = std::make_shared<DistrictBounds>();
    area->name = "Vaduz";
    area->roads = 519;
    districts.areas.push_back(area);

    // Nothing is kept without a chosen city (the network location's districts).
    panel.SaveToCache(districts);
    EXPECT_FALSE(fs::exists(CitySearchCache::FilePath(dir, CitySearchCache::DISTRICTS_DIRECTORY, 11)));

    panel.chosenSuggestion = City(11, "Vaduz", 47.14f, 9.52f);
    panel.SaveToCache(districts);
    panel.chosenSuggestion = City(12, "Schaan", 47.16f, 9.51f);
    panel.SaveToCache(districts);
    panel.chosenSuggestion = nullptr;

    panel.LoadSuggestions();
    ASSERT_EQ(panel.suggestionRows.size(), 2u);
    EXPECT_EQ(panel.suggestionRows[0]->citySuggestion->name, "Schaan");
    EXPECT_TRUE(panel.suggestionRows[0]->fromCache);
    EXPECT_EQ(list->childCount(), 2);
    EXPECT_EQ(panel.state, PlayMenuPanelSearch::CurrentState::SUGGESTIONS);

    // Choosing Vaduz again reads its districts and makes it the newest.
    EXPECT_TRUE(panel.LoadDistrictsDataFromCache(11, City(11, "Vaduz", 47.14f, 9.52f)));
    panel.LoadSuggestions();
    EXPECT_EQ(panel.suggestionRows.at(0)->citySuggestion->name, "Vaduz");

    // Deleting a recent city takes its row and suggestion file; its districts stay.
    panel.suggestionRows.at(0)->Delete();
    EXPECT_EQ(panel.suggestionRows.size(), 1u);
    EXPECT_FALSE(fs::exists(CitySearchCache::FilePath(dir, CitySearchCache::SUGGESTIONS_DIRECTORY, 11)));
    EXPECT_TRUE(fs::exists(CitySearchCache::FilePath(dir, CitySearchCache::DISTRICTS_DIRECTORY, 11)));
    // A city never chosen is a miss.
    EXPECT_FALSE(panel.LoadDistrictsDataFromCache(99, nullptr));
}

// Every town listed gets its row (the list scrolls): a fifth and a sixth can
// be chosen too.
TEST_F(PanelCacheTest, EveryTownOfAnAnswerGetsItsRow) {
    std::vector<std::shared_ptr<CitySuggestion>> towns;
    for (int i = 0; i < 6; ++i) towns.push_back(City(20 + i, "Town " + std::to_string(i + 1), 47.0f + i, 9.5f));
    panel.TranslateResponse(towns, true);
    ASSERT_EQ(panel.suggestionRows.size(), 6u);
    EXPECT_EQ(list->childCount(), 6);
    EXPECT_EQ(panel.suggestionRows[5]->citySuggestion->name, "Town 6");
}

}  // namespace
