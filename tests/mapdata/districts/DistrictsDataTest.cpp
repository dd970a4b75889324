/*
 * Feeds districts answers, from fixture files or inline JSON, through DistrictsData::FromJson and
 * checks the records, the log lines and the copy that Serializer writes back. A LogCapture is
 * declared before each parse whose messages matter, since skipped entries and refusals are
 * reported while reading. The DistrictBounds tests then call the lazy getters on hand-filled
 * records: the first call derives a value and stores it, later calls return what is stored.
 * Localised names need a language loaded first, which the fixture class at the end waits for. The
 * last test reads a city search answer through Serializer directly.
 */
#include "mapdata/districts/DistrictsData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/state/LEManager.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/serialization/Serializer.h"
#include "mapdata/web/CitySuggestion.h"

namespace {

// CONTROLROOM_TEST_DIR has to be defined by the build as a string; both the JSON answers and the
// language folder are found under it.
const std::string kFixtures = std::string(CONTROLROOM_TEST_DIR) + "/fixtures";

// A file that cannot be opened gives an empty string, which FromJson refuses like any other
// unreadable answer.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(kFixtures + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps the order of StoredFields, so the comparisons below notice a moved field as well as a
// missing or added one.
std::vector<std::string> StoredFieldNames(const engine::TypeInfo* type) {
    std::vector<std::string> names;
    for (const engine::FieldInfo* f : type->StoredFields()) names.push_back(f->name);
    return names;
}

TEST(DistrictsDataRecordTest, StoredFieldsAreTheDocumentKeysInDeclarationOrder) {
    EXPECT_EQ(StoredFieldNames(engine::typeOf<DistrictsData>()),
              (std::vector<std::string>{"name", "bigCity", "bbox", "initialBounds", "initialId", "climate", "lat",
                                        "lon", "areas", "countryIncidents", "fake", "stagesDistricts", "status",
                                        "error"}));
    // The names are the keys looked up in the JSON, so spellings such as percBuisness have to stay
    // as the documents have them; a corrected member name would no longer match its key.
    EXPECT_EQ(StoredFieldNames(engine::typeOf<DistrictBounds>()),
              (std::vector<std::string>{"id", "name", "isoCode", "country", "region", "lon", "lat", "population",
                                        "intName", "bounds", "bbox", "sqrKm", "roads", "percBuisness",
                                        "percIndustrial", "percPark", "percResidential", "popularities", "races",
                                        "districtTypeID"}))
        << "careerPoints is never stored";
    EXPECT_EQ(StoredFieldNames(engine::typeOf<CitySuggestion>()),
              (std::vector<std::string>{"id", "osmId", "name", "country", "iso", "region", "lat", "lon",
                                        "population", "englishName", "intName", "langScore", "nameTags"}))
        << "the obsolete names are not read";
    EXPECT_EQ(StoredFieldNames(engine::typeOf<SuggestionList>()),
              (std::vector<std::string>{"resolvedIp", "cities", "status", "error"}));
    EXPECT_EQ(StoredFieldNames(engine::typeOf<CityClimate>()),
              (std::vector<std::string>{"temperature", "precipitation", "windSpeed", "clouds"}));
}

// Walks one complete answer, then its two surviving districts: the first with its optional parts
// filled, the second with a null population and no outlines.
TEST(DistrictsDataRecordTest, ReadsAWebAnswerKeepingDefaultsForAbsentKeys) {
    engine::LogCapture log;
    auto data = DistrictsData::FromJson(ReadFixture("districts_answer.json"));
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->Succeeded());
    EXPECT_EQ(data->name, "Monaco");
    // Fractions of .5 and .25 are exact in a float of this size, so the box can be compared with
    // plain equality.
    EXPECT_EQ(data->bbox, (Bbox{823000.5f, 826000.25f, 5340000, 5343000}));
    ASSERT_TRUE(data->initialId);
    // This id lies above the 32-bit range (4294967295 at most), so it only survives if it is read
    // and held as 64 bits.
    EXPECT_EQ(data->initialId->value, 9000000001LL);
    ASSERT_EQ(data->initialBounds.size(), 1u);
    EXPECT_EQ(data->initialBounds[0].tri, (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(data->initialBounds[0].lengthM, 12.5f);
    // A missing hole array stays null instead of becoming an empty list; the first district below
    // has the array and gets a list.
    EXPECT_FALSE(data->initialBounds[0].holes) << "no hole array in the answer";
    EXPECT_FLOAT_EQ(data->climate.temperature.absMin[0], -3);
    // Index 11 is the last of the twelve months, so this also shows that the list was read to its
    // end.
    EXPECT_FLOAT_EQ(data->climate.precipitation.wetDays[11], 7);
    EXPECT_FLOAT_EQ(data->lat, 43.7384f);
    ASSERT_EQ(data->countryIncidents.size(), 1u);
    EXPECT_EQ(data->countryIncidents[0].incidents[0].id, "it_theft");
    ASSERT_EQ(data->stagesDistricts.size(), 2u);
    EXPECT_EQ(data->stagesDistricts[1].list, (std::vector<int64_t>{1001, 1002}));

    // The empty entry is dropped with a warning; the others keep their order.
    ASSERT_EQ(data->areas.size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "1 empty district entries were skipped"));
    const DistrictBounds& ville = *data->areas[0];
    EXPECT_EQ(ville.id, 1001);
    EXPECT_EQ(ville.isoCode, "MC");
    ASSERT_TRUE(ville.population);
    EXPECT_EQ(ville.population->value, 975);
    ASSERT_EQ(ville.bounds.size(), 1u);
    EXPECT_EQ(ville.bounds[0].meta, (std::vector<std::string>{"boundary=administrative"}));
    ASSERT_TRUE(ville.bounds[0].holes);
    EXPECT_EQ((*ville.bounds[0].holes)[0].id, 12);
    EXPECT_EQ(ville.roads, 2000);
    EXPECT_FLOAT_EQ(ville.races.white, 80);
    EXPECT_EQ(ville.popularities.at(0).id, "it_fire");

    const DistrictBounds& condamine = *data->areas[1];
    EXPECT_EQ(condamine.Name(), "Condamine");
    EXPECT_FALSE(condamine.population) << "null stays absent";
    EXPECT_FLOAT_EQ(condamine.races.white, 34);
    EXPECT_FLOAT_EQ(condamine.races.afam, 33);
    EXPECT_FLOAT_EQ(condamine.races.asian, 33);
    EXPECT_TRUE(condamine.bounds.empty());
    // Dropping the empty entry is a warning only; an answer that could be read logs no error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Separates two outcomes: a null result means that the text could not be read, while a record with
// Succeeded() false means that a readable answer reported a failure. A missing status counts as
// success, as {"name": "x"} shows. One value of the wrong type, such as 1.5 for the whole-number
// population, refuses the entire document and not just its district.
TEST(DistrictsDataRecordTest, StatusAndUnreadableAnswers) {
    struct Case {
        const char* json;
        bool parses;
        bool succeeded;
    } cases[] = {
        {R"({"status": 0})", true, true},
        {R"({"name": "x"})", true, true},
        {R"({"status": 1, "error": "not found"})", true, false},
        {R"({"status": 2})", true, false},
        {R"({"status": "OK"})", false, false},
        {R"({"areas": {"id": 1}})", false, false},
        {R"({"areas": [{"population": 1.5}]})", false, false},
        {R"({"name": )", false, false},
        {"null", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case keeps the error of one refused text from satisfying the
        // check of the next.
        engine::LogCapture log;
        auto data = DistrictsData::FromJson(c.json);
        EXPECT_EQ(data != nullptr, c.parses) << c.json;
        if (data) {
            EXPECT_EQ(data->Succeeded(), c.succeeded) << c.json;
        }
        // Checks both directions: the error appears for each refused text and stays away for each
        // accepted one.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Districts data could not be read"), !c.parses) << c.json;
    }
}

TEST(DistrictsDataRecordTest, HostileDocumentsAreRefusedOrLoseTheirOutOfWorldDistricts) {
    // A float beyond the float range would read as infinity (a game on it
    // could never be saved): the document is refused.
    {
        engine::LogCapture log;
        // The largest float is about 3.4e38, so a latitude of 1e39 has no finite float value.
        EXPECT_FALSE(DistrictsData::FromJson(ReadFixture("hostile/districts-lat-1e39-unsaveable.json")));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Districts data could not be read"));
    }
    // An outline point off the Mercator square has no tile: its district goes.
    for (const char* name : {"hostile/districts-outline-x-1e23-tile-range.json",
                             "hostile/districts-outline-y-1e9-tile-row.json"}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        auto data = DistrictsData::FromJson(ReadFixture(name));
        ASSERT_TRUE(data);
        EXPECT_TRUE(data->areas.empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "1 districts with an outline outside the world"));
    }
    // Points on the edge of the world are kept, and so are the districts
    // beside a refused one; an initial outline off the world goes too.
    auto data = DistrictsData::FromJson(
        R"({"areas": [{"id": 1, "bounds": [{"x": [-20037508, 20037508], "y": [20037508, 0]}]},
                      {"id": 2, "bounds": [{"x": [0], "y": [0]}, {"x": [0], "y": [-2.1e7]}]}],
            "initialBounds": [{"x": [1], "y": [1]}, {"x": [3e7], "y": [1]}]})");
    // District 1 has points exactly at 20037508 and -20037508 and stays. District 2 goes as a
    // whole because its second outline reaches y -2.1e7, although its first is fine. Initial
    // outlines are judged one by one: the one at x 3e7 goes and the other stays.
    ASSERT_TRUE(data);
    ASSERT_EQ(data->areas.size(), 1u);
    EXPECT_EQ(data->areas[0]->id, 1);
    EXPECT_EQ(data->initialBounds.size(), 1u);
}

TEST(DistrictsDataRecordTest, KeptCopyRoundTripWritesNullablesBareAndKeepsEveryField) {
    auto data = DistrictsData::FromJson(ReadFixture("districts_answer.json"));
    ASSERT_TRUE(data);
    // Fills careerPoints first; otherwise its absence from the copy could merely mean that it was
    // still null.
    data->areas[0]->CareerPoints();
    const std::string copy = Serializer::ObjectToJsonFast(data, false);
    // A nullable is written as the bare number, not as an object with a value member, so that
    // FromJson can read the copy like a web answer.
    EXPECT_NE(copy.find(R"("population":975)"), std::string::npos) << copy.substr(0, 400);
    EXPECT_NE(copy.find(R"("initialId":9000000001)"), std::string::npos);
    EXPECT_EQ(copy.find("careerPoints"), std::string::npos);
    EXPECT_EQ(copy.find("unknownKey"), std::string::npos);

    auto again = DistrictsData::FromJson(copy);
    ASSERT_TRUE(again);
    // Comparing the two texts covers every written field at once: whatever reading the copy lost
    // or altered would show up here.
    EXPECT_EQ(Serializer::ObjectToJsonFast(again, false), copy);
}

TEST(DistrictsDataRecordTest, ClimateListsAreBroughtToTwelveMonthsInRange) {
    engine::LogCapture log;
    auto data = DistrictsData::FromJson(
        R"({"name": "c", "climate": {"windSpeed": [1, 2, 3], "temperature": {"frostDays": [40, -1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0]},
            "clouds": [1,2,3,4,5,6,7,8,9,10,11,12,13]}})");
    ASSERT_TRUE(data);
    const CityClimate& climate = data->climate;
    // A short list keeps its values in front and is filled up with zeros to twelve; the thirteen
    // clouds values are cut to twelve instead.
    EXPECT_EQ(climate.windSpeed, (std::vector<float>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(climate.clouds.size(), 12u);
    // Day counts are held between 0 and 31: 40 becomes 31, -1 becomes 0, and 3 is left alone.
    EXPECT_FLOAT_EQ(climate.temperature.frostDays[0], 31);
    EXPECT_FLOAT_EQ(climate.temperature.frostDays[1], 0);
    EXPECT_FLOAT_EQ(climate.temperature.frostDays[2], 3);
    // Absent lists are filled silently, so that every month can be read.
    EXPECT_EQ(climate.precipitation.normP.size(), 12u);
    EXPECT_EQ(climate.temperature.avg.size(), 12u);
    // The three lists are windSpeed (too short), frostDays (values out of range) and clouds (too
    // long). Absent lists are not counted.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Climate of c: 3 monthly lists"));
}

// The expected prices follow trunc(sqrt(sqrKm) * roads / 4000 + 1), held between 2 and 25. For 25
// km2 and 4799 roads that is 5 * 1.19975 + 1 = 6.998, cut to 6, which shows truncation rather than
// rounding. A negative area has no root and costs the minimum of 2.
TEST(DistrictBoundsTest, CareerPointsRule) {
    struct Case {
        float sqrKm;
        int32_t roads;
        int32_t points;
    } cases[] = {
        {100, 2000, 6},       {100, 0, 2},   {10000, 40000, 25}, {16, 4000, 5},  {0, 0, 2},
        {-4, 4000, 2},        {1e30f, 4000, 25}, {100, -8000, 2},  {25, 4799, 6},  {9, 3999, 3},
    };
    for (const auto& c : cases) {
        DistrictBounds d;
        d.sqrKm = c.sqrKm;
        d.roads = c.roads;
        EXPECT_EQ(d.CareerPoints(), c.points) << c.sqrKm << " km2, " << c.roads << " roads";
        ASSERT_TRUE(d.careerPoints) << "computed once and stored";
        // These figures alone would give 25, so an unchanged answer proves that the stored price
        // is used.
        d.sqrKm = 10000;
        d.roads = 40000;
        EXPECT_EQ(d.CareerPoints(), c.points) << "later changes do not move the price";
    }
    DistrictBounds d;
    d.sqrKm = 100;
    d.roads = 2000;
    // 40 lies above the maximum of 25: the limits apply to the calculation, not to a value set
    // from outside.
    d.SetCareerPoints(40);
    EXPECT_EQ(d.CareerPoints(), 40) << "a stored value is returned as it is";
    // Null means "not computed yet", so clearing the field makes the next call calculate again: 10
    // * 0.5 + 1 = 6.
    d.careerPoints = nullptr;
    EXPECT_EQ(d.CareerPoints(), 6);
}

TEST(DistrictBoundsTest, NameIsTheInternationalNameWhenSet) {
    DistrictBounds d;
    d.name = "Monte-Carlo";
    EXPECT_EQ(d.Name(), "Monte-Carlo");
    d.intName = "Monte Carlo";
    EXPECT_EQ(d.Name(), "Monte Carlo");
    // SetName writes the plain name only, so Name() keeps answering with the international name
    // while one is set.
    d.SetName("Larvotto");
    EXPECT_EQ(d.name, "Larvotto");
    EXPECT_EQ(d.Name(), "Monte Carlo");
}

// The shares are tested in the order business, industrial, park, residential, and reaching a
// threshold exactly is enough. With park 60 and residential 80 the answer is park, because the
// order decides and not the larger share. In the last case each share is one below its threshold,
// which leaves "mixed".
TEST(DistrictBoundsTest, DistrictTypeIsTheFirstShareReachingItsThreshold) {
    DistrictBounds::ThresholdsSource() = [] { return DistrictTypes{}; };  // 7, 9, 50, 25
    struct Case {
        float business, industrial, park, residential;
        const char* type;
    } cases[] = {
        {7, 100, 100, 100, "buisness"}, {6.9f, 9, 100, 100, "industrial"}, {1, 2, 60, 80, "park"},
        {1, 2, 49, 25, "residential"},  {6, 8, 49, 24, "mixed"},
    };
    for (const auto& c : cases) {
        DistrictBounds d;
        d.percBuisness = c.business;
        d.percIndustrial = c.industrial;
        d.percPark = c.park;
        d.percResidential = c.residential;
        EXPECT_EQ(d.DistrictTypeID(), c.type);
        EXPECT_EQ(d.districtTypeID, c.type) << "stored";
        // A business share of 100 would now win, but the stored type is returned.
        d.percBuisness = 100;
        EXPECT_EQ(d.DistrictTypeID(), c.type);
    }
    DistrictBounds given;
    given.districtTypeID = "harbour";
    given.percBuisness = 100;
    EXPECT_EQ(given.DistrictTypeID(), "harbour");
    // The source is reached through a static function and outlives this test, so it is cleared
    // again.
    DistrictBounds::ThresholdsSource() = nullptr;
}

class LocalizedNameTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(kFixtures + "/Languages"));
        int changed = 0;
        // Subscribes before the language is chosen, so that the change cannot be missed. The
        // handler writes to a local of SetUp, so it must not run after SetUp returns.
        auto sub = LEManager::OnLanguageChanged.Subscribe([&] { ++changed; });
        LEManager::SetCurrentLocSet("en-US");
        // The language is not taken as ready when SetCurrentLocSet returns; the engine is run
        // until the change is announced, and the tests of this class look up texts only after
        // that.
        ASSERT_TRUE(RunUntil([&] { return changed > 0; }, 10));
    }
};

TEST_F(LocalizedNameTest, CampaignMenuTextOrThePlainName) {
    DistrictsData city;
    city.name = "Monaco";
    EXPECT_EQ(city.LocalizedName(), "Principality of Monaco");
    city.name = "Empty";
    EXPECT_EQ(city.LocalizedName(), "Empty") << "an empty text falls back to the name";
    city.name = "Nowhere";
    EXPECT_EQ(city.LocalizedName(), "Nowhere");

    DistrictBounds park;
    // Setting the stored id fixes the type without any shares or thresholds; DistrictType() then
    // gives the text shown for that id.
    park.districtTypeID = "park";
    EXPECT_EQ(park.DistrictType(), "Park district");
    DistrictBounds other;
    other.districtTypeID = "mixed";
    EXPECT_EQ(other.DistrictType(), "Mixed district");
}

// Unknown keys such as "extra" are passed over, and a key that is absent leaves its nullable
// empty, as the second city's population shows.
TEST(SuggestionListTest, ReadsTheCitySearchAnswer) {
    auto list = Serializer::ParseJsonFast<SuggestionList>(R"({
        "resolvedIp": "127.0.0.1", "status": 0, "extra": 1,
        "cities": [{"id": 5, "osmId": 1124039, "name": "Monaco", "iso": "MC", "lat": 43.7, "lon": 7.4,
                    "population": 38000, "sysName": "old", "langScore": 2,
                    "nameTags": [{"lang": "fr", "name": "Monaco"}]},
                   {"id": 6, "osmId": 7}]})");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->resolvedIp, "127.0.0.1");
    ASSERT_EQ(list->cities.size(), 2u);
    const CitySuggestion& first = *list->cities[0];
    EXPECT_EQ(first.osmId, 1124039);
    ASSERT_TRUE(first.population);
    EXPECT_EQ(first.population->value, 38000);
    EXPECT_EQ(first.sysName, "") << "obsolete, not read";
    EXPECT_EQ(first.nameTags.at(0).lang, "fr");
    EXPECT_FALSE(list->cities[1]->population);
}

}  // namespace
