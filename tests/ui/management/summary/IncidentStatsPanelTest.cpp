// The incident statistics tab: each category's and each incident type's
// counts over every duty, for the city or one district, and their share of
// the generator's popularity in view (a water district's from the water
// generator); the stored statistics stay as they were.
#include <gtest/gtest.h>

#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/generation/IncidentGenerators.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/statistics/IncidentStats.h"
#include "model/statistics/Statistics.h"
#include "tests/ui/management/ManagementFixture.h"
#include "ui/management/summary/IncidentStatsPanel.h"

namespace {

using Weights = PerDistrictIncidentGenerator::Weights;

std::shared_ptr<IncidentStats> Counted(const std::string& type, std::vector<std::string> categories, int64_t district,
                                       int32_t occurrences, int32_t resolved) {
    auto e = std::make_shared<IncidentStats>(type, std::move(categories), district, "c_" + type);
    e->occurrences = occurrences;
    e->resolved = resolved;
    return e;
}

// Land districts Alpha (1), Beta (2) and Gamma (4, nothing to draw), the
// water district Bay (-3). The brawl is crime, the flat fire fire, the arson
// both, the boat technical. Two duties' counts; Alpha's popularity sum holds
// types of no listed category too.
class IncidentStatsTab : public ManagementFixture {
protected:
    void SetUp() override {
        ManagementFixture::SetUp();
        catalogue = std::make_shared<IncidentTypes>();
        for (auto [id, categories] : {std::pair<const char*, std::vector<std::string>>{"rep_brawl", {"crime"}},
                                      {"rep_flat_fire", {"fire"}},
                                      {"rep_arson", {"crime", "fire"}},
                                      {"rep_boat", {"technical"}}}) {
            auto type = std::make_shared<IncidentType>();
            type->id = id;
            type->type = categories;
            catalogue->incidentTypes[id] = type;
        }
        IncidentsServices::incidentTypes = catalogue;
        land = std::make_shared<PerDistrictIncidentGenerator>();
        water = std::make_shared<PerDistrictIncidentGenerator>();
        Record(*land, MakeDistrict<District>("Alpha", 1), {{"rep_brawl", 3}, {"rep_arson", 1}}, 5);
        Record(*land, MakeDistrict<District>("Beta", 2), {{"rep_brawl", 2}, {"rep_flat_fire", 2}}, 4);
        Record(*land, MakeDistrict<District>("Gamma", 4), {}, 0);
        Record(*water, MakeDistrict<WaterDistrict>("Bay", -3), {{"rep_boat", 5}}, 5);
        IncidentsServices::landGenerator = land;
        IncidentsServices::waterGenerator = water;

        auto first = std::make_shared<Statistics>();
        first->incidentsStats = {Counted("rep_brawl", {"crime"}, 1, 2, 1), Counted("rep_brawl", {"crime"}, 2, 3, 3),
                                 Counted("rep_arson", {"crime", "fire"}, 1, 1, 0)};
        game->dutiesStatistics = {first};
        game->activeStatistics = std::make_shared<Statistics>();
        game->activeStatistics->incidentsStats = {Counted("rep_brawl", {"crime"}, 1, 1, 1),
                                                  Counted("rep_boat", {"technical"}, -3, 2, 1)};
        tab = IncidentsPanel::Build(*controller->gameObject(), *ui->incidentStatsPanel);
        tab->categories = {"crime", "fire", "technical"};
    }
    void TearDown() override {
        IncidentsServices::incidentTypes.reset();
        IncidentsServices::landGenerator.reset();
        IncidentsServices::waterGenerator.reset();
        ManagementFixture::TearDown();
    }
    template <class D>
    D* MakeDistrict(const std::string& name, int64_t id) {
        auto object = engine::GameObject::Create(name);
        D* d = object->AddComponent<D>();
        d->DistrictBounds = std::make_shared<DistrictBounds>();
        d->DistrictBounds->id = id;
        return d;
    }
    static void Record(PerDistrictIncidentGenerator& generator, District* district, Weights types, float sum) {
        auto record = std::make_shared<PerDistrictIncidentGenerator::DistrictProbabilities>(
            district, PerDistrictIncidentGenerator::Table{}, 0.0f);
        record->IncidentTypes = std::move(types);
        record->PopularitiesSum = sum;
        generator.districtIncidentData.Add(record);
    }
    // Each shown category as name:popularity/occurred/resolved/efficiency.
    std::vector<std::string> Categories() const {
        std::vector<std::string> rows;
        for (IncidentsTypeCategoryLabel* row : CategoryRows())
            rows.push_back(row->incidentsCategory->text + ":" + row->popularity->text + "/" + row->occurences->text +
                           "/" + row->resolved->text + "/" + row->efficiency->text);
        return rows;
    }
    std::vector<IncidentsTypeCategoryLabel*> CategoryRows() const {
        std::vector<IncidentsTypeCategoryLabel*> rows;
        if (auto root = tab->ContentRoot.lock())
            for (int i = 0; i < root->childCount(); ++i)
                if (auto* row = dynamic_cast<IncidentsTypeCategoryLabel*>(root->GetChild(i)); row && row->Element)
                    rows.push_back(row);
        return rows;
    }
    static std::vector<std::string> Types(IncidentsTypeCategoryLabel& category) {
        std::vector<std::string> rows;
        if (auto root = category.incidentsTypeContainer.ContentRoot.lock())
            for (int i = 0; i < root->childCount(); ++i)
                if (auto* row = dynamic_cast<IncidentStatsLabel*>(root->GetChild(i)); row && row->Element)
                    rows.push_back(row->id->text + ":" + row->popularity->text + "/" + row->occurrences->text + "/" +
                                   row->resolved->text + "/" + row->efficiency->text);
        return rows;
    }
    std::shared_ptr<IncidentTypes> catalogue;
    std::shared_ptr<PerDistrictIncidentGenerator> land, water;
    IncidentsPanel* tab = nullptr;
};

const std::string kCrime = "text.descriptions.crime", kFire = "text.descriptions.fire",
                  kTechnical = "text.descriptions.technical";

// The city: popularities are shares of the land districts' sum (9); the
// water district's counts are in, its popularity is not. The same type in
// two districts is one row with both counts.
TEST_F(IncidentStatsTab, TheCitySumsEveryDistrictAndTypesInTwoCategoriesCountInBoth) {
    LevelDataHelper::ShowAllIncidents();
    EXPECT_EQ(Categories(), (std::vector<std::string>{kCrime + ":66%/7/5/71%", kFire + ":33%/1/0/0%",
                                                      kTechnical + ":0%/2/1/50%"}));
    const std::vector<IncidentsTypeCategoryLabel*> rows = CategoryRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Types(*rows[0]), (std::vector<std::string>{"incident.rep_brawl.rep_brawl:55%/6/5/83%",
                                                          "incident.rep_arson.rep_arson:11%/1/0/0%"}));
    EXPECT_EQ(Types(*rows[1]), (std::vector<std::string>{"incident.rep_arson.rep_arson:11%/1/0/0%"}));

    // The panel worked on copies: the game's records keep their counts.
    EXPECT_EQ(game->dutiesStatistics[0]->incidentsStats[0]->occurrences, 2);
    EXPECT_EQ(game->dutiesStatistics[0]->incidentsStats[0]->GetPopularity(), 0);
    EXPECT_EQ(game->activeStatistics->incidentsStats[0]->occurrences, 1);
}

TEST_F(IncidentStatsTab, OneDistrictCountsOnlyItsOwnAndSharesOnlyItsPopularity) {
    struct Case {
        int64_t district;
        std::vector<std::string> categories;
        std::vector<std::string> crimeTypes;
    };
    const Case cases[] = {
        // Alpha's sum 5 also holds types of no listed category.
        {1,
         {kCrime + ":80%/4/2/50%", kFire + ":20%/1/0/0%", kTechnical + ":0%/0/0/0%"},
         {"incident.rep_brawl.rep_brawl:60%/3/2/67%", "incident.rep_arson.rep_arson:20%/1/0/0%"}},
        // No fire happened in Beta: the category shows its share and no types.
        {2, {kCrime + ":50%/3/3/100%", kFire + ":50%/0/0/0%", kTechnical + ":0%/0/0/0%"},
         {"incident.rep_brawl.rep_brawl:50%/3/3/100%"}},
        // The water district's popularity comes from the water generator.
        {-3, {kCrime + ":0%/0/0/0%", kFire + ":0%/0/0/0%", kTechnical + ":100%/2/1/50%"}, {}},
        // Nothing to draw (a sum of 0), and a district no generator holds.
        {4, {kCrime + ":0%/0/0/0%", kFire + ":0%/0/0/0%", kTechnical + ":0%/0/0/0%"}, {}},
        {9, {kCrime + ":0%/0/0/0%", kFire + ":0%/0/0/0%", kTechnical + ":0%/0/0/0%"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.district);
        LevelDataHelper::ShowIncidentsPerDistrict(c.district, true);
        EXPECT_EQ(tab->shownDistrict, std::optional<int64_t>(c.district));
        EXPECT_EQ(Categories(), c.categories);
        const std::vector<IncidentsTypeCategoryLabel*> rows = CategoryRows();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(Types(*rows[0]), c.crimeTypes);
    }
    // Back to the city from a district.
    LevelDataHelper::ShowAllIncidents();
    EXPECT_EQ(tab->shownDistrict, std::nullopt);
    EXPECT_EQ(Categories().front(), kCrime + ":66%/7/5/71%");
}

// A category's type list starts folded and faint; a press on the figures
// opens it and makes the row stand out, another folds it back. An open list
// stays open over another district's figures.
TEST_F(IncidentStatsTab, ACategoryOpensAndFoldsItsTypesOnAPressAndStaysOpenOverADistrictChange) {
    LevelDataHelper::ShowAllIncidents();
    IncidentsTypeCategoryLabel* crime = CategoryRows().at(0);
    auto types = crime->incidentsTypeContainer.ContentRoot.lock();
    ASSERT_TRUE(types);
    EXPECT_FALSE(types->activeSelf());
    EXPECT_FLOAT_EQ(crime->canvasGroup->alpha, IncidentsTypeCategoryLabel::initialOpacity);
    crime->header->onClick.Invoke();
    EXPECT_TRUE(types->activeSelf());
    EXPECT_FLOAT_EQ(crime->canvasGroup->alpha, IncidentsTypeCategoryLabel::selectedOpacity);
    crime->header->onClick.Invoke();
    EXPECT_FALSE(types->activeSelf());
    EXPECT_FLOAT_EQ(crime->canvasGroup->alpha, IncidentsTypeCategoryLabel::initialOpacity);

    crime->header->onClick.Invoke();
    LevelDataHelper::ShowIncidentsPerDistrict(2, true);
    std::vector<bool> open;
    for (IncidentsTypeCategoryLabel* row : CategoryRows()) open.push_back(row->TypesShown());
    EXPECT_EQ(open, (std::vector<bool>{true, false, false}));
    EXPECT_FLOAT_EQ(CategoryRows().at(0)->canvasGroup->alpha, IncidentsTypeCategoryLabel::selectedOpacity);
}

// A stored game without counts yet: every configured category at 0.
TEST_F(IncidentStatsTab, AGameWithoutIncidentsShowsEveryCategoryAtZeroCounts) {
    game->dutiesStatistics.clear();
    game->activeStatistics = std::make_shared<Statistics>();
    LevelDataHelper::ShowAllIncidents();
    EXPECT_EQ(Categories(), (std::vector<std::string>{kCrime + ":66%/0/0/0%", kFire + ":33%/0/0/0%",
                                                      kTechnical + ":0%/0/0/0%"}));
    for (IncidentsTypeCategoryLabel* row : CategoryRows()) EXPECT_TRUE(Types(*row).empty());
}

}  // namespace
