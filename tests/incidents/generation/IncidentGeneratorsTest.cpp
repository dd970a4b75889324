// The district-weighted generator: popularity tables by country, district
// type and district, points of interest, the district and type draws, repeat
// avoidance, failed builds, and draws that cannot give anything.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/generation/DutyConditions.h"
#include "incidents/generation/IncidentPopularities.h"
#include "incidents/catalogue/ParsedIncidentTags.h"
#include "mapdata/poi/POI.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelDataHelper.h"
#include "incidents/generation/IncidentGenerators.h"
#include "incidents/live/IncidentScene.h"
#include "mapdata/districts/DistrictBounds.h"
#include "tests/incidents/IncidentsTestSupport.h"

namespace {

using engine::LogLevel;
using incidentstest::FakeDistrictPOI;

// Each place kind becomes one scene, so a type given two kinds has two scenes. The id goes into
// the scene ids as well, which keeps them distinct between types.
std::shared_ptr<IncidentType> Type(const std::string& id, float popularity, std::vector<std::string> pois = {"ROAD"},
                                   int lastDuty = 0) {
    auto type = std::make_shared<IncidentType>();
    type->id = id;
    type->popularity = popularity;
    type->stage = 1;
    type->lastDuty = lastDuty;
    for (const std::string& poi : pois) {
        auto scene = std::make_shared<IncidentSceneTemplate>();
        scene->id = id + "_" + poi;
        scene->poiType = poi;
        type->scenes.push_back(scene);
    }
    return type;
}

class GeneratorTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        incidentstest::InstallNames();
        city = engine::GameObject::Create("city")->AddComponent<CityArea>();
        catalogue = std::make_shared<IncidentTypes>();
    }

    // The number of roads does double duty: it is the district's incident area, which weighs the
    // district draw, and the x of the position given to its fake points. ROAD is always added to
    // the kinds, so a plain type can be placed in a district made with an empty set.
    District* AddDistrict(const std::string& name, int roads, std::set<PoiType> kinds, const std::string& iso = "",
                          const std::string& districtType = "mixed") {
        auto* d = engine::GameObject::Create(name)->AddComponent<District>();
        d->DistrictBounds = std::make_shared<DistrictBounds>();
        d->DistrictBounds->name = name;
        d->DistrictBounds->roads = roads;
        d->DistrictBounds->isoCode = iso;
        d->DistrictBounds->districtTypeID = districtType;
        kinds.insert(PoiType::ROAD);
        d->SetPoiProvider(std::make_shared<FakeDistrictPOI>(kinds, engine::Vector3{static_cast<float>(roads), 0, 0}));
        city->Districts.emplace_back(d);
        return d;
    }
    // Keyed by id, so adding a second type with the same id replaces the first. A test that wants
    // two entries with one id has to write to the map under another key.
    void Add(const std::shared_ptr<IncidentType>& type) { catalogue->incidentTypes[type->id] = type; }

    // Call this after the districts and types are added, because Init builds the tables from what
    // is there. A second call destroys the previous generator, so a reference from an earlier call
    // must not be used afterwards. No duty conditions are passed, so weather plays no part.
    PerDistrictIncidentGenerator& Make(std::vector<CountryIncidents> countries = {},
                                       std::vector<DistrictTypeMultiplier> multipliers = {}) {
        generator = std::make_unique<PerDistrictIncidentGenerator>();
        generator->cityArea = city->SharedHandle();
        generator->Init(city->LandDistricts(), catalogue, std::move(countries), {}, nullptr, std::move(multipliers));
        return *generator;
    }
    // Reads the base popularity, before the game's rules are applied to it. A type without a row
    // answers -1, which no expected value here equals.
    static float Base(const PerDistrictIncidentGenerator::DistrictProbabilities& d, const std::string& id) {
        for (const auto& [type, record] : d.Probabilities)
            if (type->id == id) return record->BasePopularity();
        return -1;
    }
    // Runs a generator routine to its end; answers the steps it took.
    static int Run(engine::Routine routine) {
        // The cap turns a routine that never ends into a failed check instead of a hanging test:
        // it would answer 1000, and the callers that care expect fewer than 10.
        int steps = 0;
        while (routine.Step() && steps < 1000) ++steps;
        return steps;
    }

    CityArea* city = nullptr;
    std::shared_ptr<IncidentTypes> catalogue;
    std::unique_ptr<PerDistrictIncidentGenerator> generator;
};

TEST_F(GeneratorTest, CountryDistrictTypeAndDistrictOverridesInTheirOrder) {
    Add(Type("A", 1));
    Add(Type("B", 1));
    AddDistrict("country", 10, {}, "XX", "park");
    District* own = AddDistrict("own", 10, {}, "XX", "park");
    own->DistrictBounds->popularities = {IncidentPopularityOverride{"A", 5}};
    AddDistrict("mixed", 10, {}, "XX", "mixed");
    AddDistrict("elsewhere", 10, {}, "YY", "park");
    DistrictTypeMultiplier parks;
    parks.parkMultiplier = 3;
    parks.incidentId = "A";
    DistrictTypeMultiplier parksB = parks;
    parksB.incidentId = "B";
    CountryIncidents xx;
    xx.isoCode = "XX";
    xx.incidents = {IncidentPopularityOverride{"A", 2}};
    // Overrides replace, they do not multiply. For A in "own" the result is 5, not 5 * 3 or 2 * 3;
    // for A in "country" it is 2, not 2 * 3.
    PerDistrictIncidentGenerator& g = Make({xx}, {parks, parksB});
    const auto& d = g.districtIncidentData.Elements();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(Base(*d[0], "A"), 2) << "the country's 2 beats the park's x3";
    EXPECT_EQ(Base(*d[0], "B"), 3) << "B has no country override: the park's x3";
    EXPECT_EQ(Base(*d[1], "A"), 5) << "the district's own 5 beats both";
    EXPECT_EQ(Base(*d[2], "A"), 2) << "a mixed district applies no multiplier";
    EXPECT_EQ(Base(*d[2], "B"), 1);
    EXPECT_EQ(Base(*d[3], "A"), 3) << "another country: the multiplier applies";
    // Compares the pointers, not the values: a record shared between districts would carry a
    // change made for one into the other.
    EXPECT_NE(d[0]->Probabilities.front().second, d[1]->Probabilities.front().second) << "each district owns its records";
}

TEST_F(GeneratorTest, TypesNeedTheirPointsButByIdIgnoresTheWeights) {
    Add(Type("H", 1, {"HOSPITAL"}));
    Add(Type("R", 1));
    Add(Type("Z", 0));
    AddDistrict("plain", 10, {});
    District* withHospital = AddDistrict("hospital", 10, {PoiType::HOSPITAL});
    // Every district lists ROAD; this one has no road point to place anything on.
    District* roadless = AddDistrict("roadless", 10, {});
    dynamic_cast<FakeDistrictPOI*>(roadless->POI().get())->kinds.erase(PoiType::ROAD);
    PerDistrictIncidentGenerator& g = Make();
    const auto& d = g.districtIncidentData.Elements();
    auto listed = [](const PerDistrictIncidentGenerator::DistrictProbabilities& p, const std::string& id) {
        for (const auto& [i, w] : p.IncidentTypes)
            if (i == id) return true;
        return false;
    };
    EXPECT_FALSE(listed(*d[0], "H")) << "no hospital, no hospital type";
    EXPECT_TRUE(listed(*d[1], "H"));
    EXPECT_TRUE(listed(*d[0], "R"));
    EXPECT_FALSE(listed(*d[2], "R")) << "a listed kind without points";
    // One district that lists the type is enough, whatever its weight there. An id that no
    // district lists is refused.
    EXPECT_TRUE(g.CanSpawnIncident("H"));
    EXPECT_TRUE(g.CanSpawnIncident("Z")) << "listed with weight 0";
    EXPECT_FALSE(g.CanSpawnIncident("nothing"));

    // Repeated because a single hit could be luck. Were the district drawn blindly among three
    // equal areas, ten hits in a row would come up about once in 59,000 runs.
    for (int i = 0; i < 10; ++i) {
        auto result = std::make_shared<IIncidentGenerator::Response>();
        Run(g.NewIncidentByID("H", result));
        ASSERT_TRUE(result->responseObject);
        ASSERT_TRUE(result->responseObject->Scenes.front()->location);
        EXPECT_EQ(result->responseObject->Scenes.front()->location->district, withHospital) << "only districts with one";
    }
    auto zero = std::make_shared<IIncidentGenerator::Response>();
    Run(g.NewIncidentByID("Z", zero));
    EXPECT_TRUE(zero->responseObject) << "weight 0 is still built by id";
}

// The places a type requires are read once per catalogue list: a type added
// later is still weighed by its own places, and a lacking id leaves the
// table with every row that carries it.
TEST_F(GeneratorTest, AnUpdateReadsTheCataloguesNewTypesPlaces) {
    Add(Type("R", 1));
    AddDistrict("plain", 10, {});
    AddDistrict("hospital", 10, {PoiType::HOSPITAL});
    PerDistrictIncidentGenerator& g = Make();
    // Gives the ids in table order and keeps repeats, so the checks below see both a missing row
    // and a doubled one.
    const auto ids = [&g](std::size_t district) {
        std::vector<std::string> out;
        for (const auto& [type, record] : g.districtIncidentData.Elements()[district]->Probabilities)
            out.push_back(type->id);
        return out;
    };
    using Ids = std::vector<std::string>;
    ASSERT_EQ(ids(0), (Ids{"R"}));
    // The generator shares this catalogue, so a type added after Make is seen at the next
    // UpdatePopularity without another Init.
    Add(Type("H", 1, {"HOSPITAL"}));
    g.UpdatePopularity();
    EXPECT_EQ(ids(0), (Ids{"R"})) << "no hospital, no hospital type";
    EXPECT_EQ(ids(1), (Ids{"H", "R"}));

    // Two catalogue entries with one id: the one needing a hospital takes
    // the other out where there is none.
    catalogue->incidentTypes["R2"] = Type("R", 1, {"HOSPITAL"});
    g.UpdatePopularity();
    // Rows are removed by id. The entry under "R2" lacks its hospital here and takes the plain R,
    // which could be placed, out with it. The other district has a hospital and keeps both rows.
    EXPECT_EQ(ids(0), Ids{});
    EXPECT_EQ(ids(1), (Ids{"H", "R", "R"}));
}

TEST_F(GeneratorTest, DistrictsAreDrawnByAreaAndInfectionByTheGamesRatio) {
    Add(Type("R", 1));
    District* big = AddDistrict("big", 20, {});
    AddDistrict("small", 10, {});
    PerDistrictIncidentGenerator& g = Make();
    // A fixed seed makes the count the same on each run, so the tolerance below cannot fail now
    // and then.
    GameRandom::SeedDefault(7);
    int bigDraws = 0;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) bigDraws += g.districtIncidentData.RandomElement()->District.Get() == big;
    // With areas 20 and 10, about 2000 of the 3000 draws should go to "big", and 2000 / 1000 = 2.
    // The spread to expect at this number of draws is about 0.08, well inside the tolerance.
    const double ratio = static_cast<double>(bigDraws) / (draws - bigDraws);
    EXPECT_NEAR(ratio, 2.0, 0.25) << "twice the incident area, twice the draws";

    // The infection content, drawn apart with the game's ratio.
    PerDistrictIncidentGenerator::Table table;
    for (auto type : {Type("plain", 1), Type("infected", 1, {"ROAD"}, 1)})
        table.emplace_back(type, std::make_shared<IncidentPopularities>(type->popularity, type));
    // The draw of a type reads only the district's tables, so no real district is needed.
    PerDistrictIncidentGenerator::DistrictProbabilities district(nullptr, table, 1);
    // The infection type counts only once the game has reached its stage.
    district.ZombieIncidents = {{"infected", 1}};
    district.ZombieSum = 1;
    // The weighted generator gets its own number source, so its results do not depend on how many
    // numbers the district draws above used up. The lambda refers to this engine, which must
    // outlive the generator.
    std::mt19937_64 engine(11);
    WeightedIncidentGenerator weighted([&engine] { return std::uniform_real_distribution<double>(0, 1)(engine); });
    // A share of 0 must give no infection at all. At 0.25 about 1000 of the 4000 draws are
    // expected, with a spread of roughly 0.007 around the share.
    for (const float share : {0.0f, 0.25f}) {
        weighted.infectedsRatio = [share] { return share; };
        int infected = 0;
        for (int i = 0; i < 4000; ++i) infected += weighted.GetNewIncidentType(district) == std::optional<std::string>("infected");
        EXPECT_NEAR(infected / 4000.0, share, 0.03) << share;
    }
}

// Answers the ids it was given, one per draw, the last one for ever.
class ScriptedDraws : public IDistrictIncidentGenerator {
public:
    // Needs at least one id, since the last one is repeated once the list runs out.
    explicit ScriptedDraws(std::vector<std::optional<std::string>> ids) : ids(std::move(ids)) {}
    std::optional<std::string> GetNewIncidentType(const PerDistrictIncidentGenerator::DistrictProbabilities&) override {
        ++draws;
        // The counter is raised first, so this call's index is draws - 1. With F and G, the third
        // call takes min(2, 1) = 1 and answers G again. An empty optional stands for a draw that
        // gives nothing.
        return ids[std::min<std::size_t>(draws - 1, ids.size() - 1)];
    }
    std::vector<std::optional<std::string>> ids;
    std::size_t draws = 0;
};

TEST_F(GeneratorTest, WeatherTimeStepsChangeTypeWeightsNotTheDistrictDraw) {
    auto rainless = Type("A", 2);
    rainless->tag = {"rain{0}"};
    // The tags are parsed from the type, so this has to come after the tag is set.
    rainless->parsedTags = std::make_shared<ParsedIncidentTags>(*rainless);
    Add(rainless);
    Add(Type("B", 1));
    AddDistrict("wet", 10, {});
    AddDistrict("dry", 10, {});
    auto forecast = std::make_shared<WeatherForecast>();
    forecast->temperature = {15, 15};
    // Step 0 is dry and step 1 has rain; the other values stay the same, so any change in weight
    // comes from the rain.
    forecast->precipitation = {0, 10};
    forecast->windSpeed = {0, 0};
    // Built here rather than through Make, which passes no duty conditions.
    generator = std::make_unique<PerDistrictIncidentGenerator>();
    generator->Init(city->LandDistricts(), catalogue, {}, {}, std::make_shared<DutyConditions>(forecast, nullptr));
    auto weight = [this](const std::string& id) {
        for (const auto& [i, w] : generator->districtIncidentData.Elements()[0]->IncidentTypes)
            if (i == id) return w;
        return -1.0f;
    };
    // A copy taken before the step changes, so the later comparison is not the table against
    // itself.
    const std::vector<float> sums = generator->districtIncidentData.PartialSums();
    EXPECT_EQ(weight("A"), 2);
    LevelDataHelper::WeatherTimeChanged.Invoke(1);
    EXPECT_EQ(weight("A"), 0) << "the rain step followed through the game event";
    EXPECT_EQ(weight("B"), 1);
    // The 1 is what is left of the type weights, A's 0 plus B's 1. The district's own weight thus
    // follows the weather, while the sums used to draw a district do not.
    EXPECT_EQ(generator->districtIncidentData.Elements()[0]->DistritctWeight, 1 * 0.5f);
    EXPECT_EQ(generator->districtIncidentData.PartialSums(), sums) << "the district draw keeps its weights";
    EXPECT_TRUE(generator->CanSpawnIncident("A")) << "listed with weight 0";
    // Going back restores the full 2, so each step starts from the base popularity. Multiplying
    // the previous weight would leave A at 0 for good.
    LevelDataHelper::WeatherTimeChanged.Invoke(0);
    EXPECT_EQ(weight("A"), 2);
    // The event is static and outlives the generator. Deinit ends the link, so the rain step sent
    // next leaves the weights as they were.
    generator->Deinit();
    LevelDataHelper::WeatherTimeChanged.Invoke(1);
    EXPECT_EQ(weight("A"), 2) << "no longer followed after Deinit";
}

TEST_F(GeneratorTest, RepeatAvoidanceGivesUpAfterTenDraws) {
    PerDistrictIncidentGenerator::DistrictProbabilities district(nullptr, {}, 1);
    auto base = std::make_shared<ScriptedDraws>(std::vector<std::optional<std::string>>{"A"});
    DistinctIncidentGenerator distinct(base);
    EXPECT_EQ(distinct.GetNewIncidentType(district), "A");
    EXPECT_EQ(base->draws, 1u);
    EXPECT_EQ(distinct.GetNewIncidentType(district), "A") << "the 10th draw is taken even when it repeats";
    // The first call has nothing to avoid and takes one draw. The second gets A each time and
    // stops at its tenth draw, 1 + 10 = 11 in all.
    EXPECT_EQ(base->draws, 11u);
}

TEST_F(GeneratorTest, AFailedBuildIsRemovedAndTheDrawRepeated) {
    Add(Type("F", 1, {"HOSPITAL"}));
    Add(Type("G", 1));
    AddDistrict("only", 10, {PoiType::HOSPITAL});
    PerDistrictIncidentGenerator& g = Make();
    // The hospital is listed but yields no place.
    auto* poi = dynamic_cast<FakeDistrictPOI*>(city->LandDistricts()[0]->POI().get());
    // Erased only after Make, so F is already in the district's table while its build finds no
    // place. Erased earlier, F would not be listed and nothing would fail.
    poi->kinds.erase(PoiType::HOSPITAL);
    auto draws = std::make_shared<ScriptedDraws>(std::vector<std::optional<std::string>>{"F", "G"});
    // The script replaces the type draw only; the district draw, the build and the removal are
    // still the generator's own. F comes first to force the failure, then G is built in the same
    // request.
    g.innerGenerator = draws;
    engine::LogCapture log;
    auto result = std::make_shared<IIncidentGenerator::Response>();
    Run(g.NewRandomIncident(result));
    ASSERT_TRUE(result->responseObject);
    EXPECT_EQ(result->responseObject->Type->id, "G");
    EXPECT_TRUE(log.Contains("Failed to create incident: F, removing and spawning next one..."));
    const auto& types = g.districtIncidentData.Elements()[0]->IncidentTypes;
    EXPECT_EQ(types.size(), 1u) << "F left the district's table";
}

TEST_F(GeneratorTest, DrawsThatCannotGiveATypeEndWithAWarning) {
    struct Case {
        const char* name;
        float popularity;
        int roads;
    };
    // The two cases fail at different draws: with all weights 0 a district has no type to give,
    // and with no roads there is no area to draw a district by.
    for (const Case c : {Case{"all weights 0", 0, 10}, Case{"no incident area", 1, 0}}) {
        catalogue->incidentTypes.clear();
        city->Districts.clear();
        Add(Type("A", c.popularity));
        AddDistrict(std::string("d ") + c.name, c.roads, {});
        PerDistrictIncidentGenerator& g = Make();
        // Opened after Make, so the count of exactly one warning covers the draw alone and not the
        // building of the tables.
        engine::LogCapture log;
        auto result = std::make_shared<IIncidentGenerator::Response>();
        EXPECT_LT(Run(g.NewRandomIncident(result)), 10) << c.name;
        EXPECT_FALSE(result->responseObject) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << c.name;
    }
    // A district whose list is empty once drawn.
    catalogue->incidentTypes.clear();
    city->Districts.clear();
    Add(Type("A", 1));
    AddDistrict("emptied", 10, {});
    PerDistrictIncidentGenerator& g = Make();
    // The table itself is sound here; the scripted empty answer plays the part of a district that
    // has nothing left when its turn comes.
    g.innerGenerator = std::make_shared<ScriptedDraws>(std::vector<std::optional<std::string>>{std::nullopt});
    engine::LogCapture log;
    auto result = std::make_shared<IIncidentGenerator::Response>();
    EXPECT_LT(Run(g.NewRandomIncident(result)), 10);
    EXPECT_FALSE(result->responseObject);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No incident type to draw"));

    // This generator is given no districts, only the catalogue. Both types weigh 0, so the sum to
    // draw from is 0, and the request must end without an incident instead of trying again for
    // ever.
    SimpleIncidentsGenerator simple;
    catalogue->incidentTypes.clear();
    Add(Type("A", 0));
    Add(Type("B", 0));
    simple.Init({}, {}, catalogue);
    auto none = std::make_shared<IIncidentGenerator::Response>();
    EXPECT_LT(Run(simple.NewRandomIncident(none)), 10);
    EXPECT_FALSE(none->responseObject);
    // The capture opened before the previous draw is still active, so the text is checked rather
    // than the number of warnings.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "every popularity is 0"));
}

}  // namespace
