// Older single-element incident lists converted into one-scene types whose
// values are scripts.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "incidents/catalogue/IncidentTypes.h"

namespace {

std::string Legacy(const std::string& elements) {
    return "<?xml version=\"1.0\"?><reports><reportTypes>" + elements + "</reportTypes></reports>";
}

// The required attributes, with the given ones after them.
std::string Report(const std::string& id, const std::string& more = "") {
    return "<report id=\"" + id +
           "\" type=\"crime\" tag=\"night{1}\" timeToReact=\"60\" opinionEffect=\"5\" popularity=\"2\" "
           "visibility=\"1\" searcharea=\"3\" " +
           more + "/>";
}

const IncidentSceneTemplate& OnlyScene(const IncidentTypes& catalogue, const std::string& id) {
    const auto it = catalogue.incidentTypes.find(id);
    if (it == catalogue.incidentTypes.end() || it->second->scenes.size() != 1) throw std::runtime_error("no " + id);
    return *it->second->scenes[0];
}

// Writes numbers with a decimal comma, as a device set to such a language.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(LegacyIncidentTypes, AnElementBecomesATypeWithOneScriptedScene) {
    IncidentTypes catalogue;
    catalogue.LoadLegacyIncidentTypes(Legacy(Report("rep_rep_theft")));
    const auto type = catalogue.GetIncidentTypeByID("legacy911_theft");
    ASSERT_TRUE(type) << "both \"rep_\" go";
    EXPECT_EQ(type->type, std::vector<std::string>{"crime"});
    EXPECT_EQ(type->tag, std::vector<std::string>{"night{1}"});
    EXPECT_EQ(type->timeToReact, 60);
    EXPECT_EQ(type->opinionEffect, 5);
    EXPECT_EQ(type->popularity, 2);
    EXPECT_EQ(type->visibility, 1);
    EXPECT_EQ(type->searchSize, 3);
    ASSERT_TRUE(type->aar);
    EXPECT_TRUE(type->aar->items.empty());
    const IncidentSceneTemplate& scene = OnlyScene(catalogue, "legacy911_theft");
    EXPECT_EQ(scene.id, "legacy911_theft_scene");
    EXPECT_EQ(scene.properties.raw, "isActive=1;location = AtPOI(building);");
    EXPECT_TRUE(scene.properties.parsed);
}

TEST(LegacyIncidentTypes, ThePoiTextPicksTheFirstKindWhoseNameHoldsIt) {
    struct Case {
        const char* more;
        const char* script;
    };
    const Case cases[] = {
        {"poi=\"park\"", "isActive=1;location = AtPOI(park);"},
        {"poi=\"castle\"", "isActive=1;location = AtPOI(building);"},
        {"poi=\"\"", "isActive=1;location = AtPOI(none);"},
        {"poi=\"building\"", "isActive=1;location = AtPOI(building);"},
        {"poi=\"station\"", "isActive=1;location = AtPOI(fire_station);"},
    };
    for (const Case& c : cases) {
        IncidentTypes catalogue;
        catalogue.LoadLegacyIncidentTypes(Legacy(Report("rep_x", c.more)));
        EXPECT_EQ(OnlyScene(catalogue, "legacy911_x").properties.raw, c.script) << c.more;
    }
}

TEST(LegacyIncidentTypes, PeopleAndWorksFromTheirAttributes) {
    IncidentTypes catalogue;
    catalogue.LoadLegacyIncidentTypes(Legacy(
        Report("rep_a", "criminalsNumber=\"0\" injuriedHeavy=\"2\" techwork=\"12\" firework=\"7.5\" bombwork=\"3\"") +
        Report("rep_b", "injuriedHeavy=\"1\" injuriedLight=\"1\" criminalsNumber=\"2\" bill=\"120\"")));
    const IncidentSceneTemplate& a = OnlyScene(catalogue, "legacy911_a");
    EXPECT_TRUE(a.suspects.empty());
    ASSERT_EQ(a.injured.size(), 2u);
    EXPECT_EQ(a.injured[1]->id, "injuriedHeavy1");
    EXPECT_EQ(a.injured[1]->properties.raw, "isActive=1;onsiteItemType = INJURED;hp = [0.1, 0.5];");
    ASSERT_EQ(a.techWork.size(), 1u);
    EXPECT_EQ(a.techWork[0]->properties.raw, "isActive=1;workAmount = 12; onsiteItemType= TECH;");
    ASSERT_EQ(a.fireWork.size(), 1u);
    EXPECT_EQ(a.fireWork[0]->properties.raw, "isActive=1;workAmount = 7.5; onsiteItemType= FIRE;");
    ASSERT_EQ(a.defuseBombWork.size(), 1u);
    EXPECT_EQ(a.defuseBombWork[0]->properties.raw, "isActive=1;workAmount = 3; onsiteItemType = BOMB;");

    const IncidentSceneTemplate& b = OnlyScene(catalogue, "legacy911_b");
    ASSERT_EQ(b.injured.size(), 1u) << "the later injured attribute decides";
    EXPECT_EQ(b.injured[0]->properties.raw, "isActive=1;onsiteItemType = INJURED;hp = [0.5, 0.9];");
    ASSERT_EQ(b.suspects.size(), 2u);
    EXPECT_EQ(b.suspects[1]->id, "criminalsNumber1");
    EXPECT_EQ(b.suspects[1]->properties.raw, "isActive=1;bill = 120;");
}

TEST(LegacyIncidentTypes, SuspectValuesAreWrittenInTheInvariantForm) {
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const bool commaC = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    struct Case {
        const char* more;
        const char* script;
    };
    const Case cases[] = {
        {"prisonChance=\"1\"", "isActive=1;prison = 1;"},
        {"prisonChance=\"0.25\"", "isActive=1;prison = [0 , 0.25];"},
        {"bill=\"100\" billRange=\"50.5\"", "isActive=1;bill = [100, 150.5];"},
        {"fightRisk=\"0.3\"", "isActive=1;aggressiveness = [0, 0.3];"},
        {"criminalsArmed=\"0.25\"", "isActive=1;weapon = [0.75:e_fist | 0.25:e_pistol];"},
        {"bill=\"80\" prisonChance=\" +0.5 \" fightRisk=\"1\" criminalsArmed=\"1\"",
         "isActive=1;bill = 80;prison = [0 , 0.5];aggressiveness = [0, 1];weapon = [0:e_fist | 1:e_pistol];"},
    };
    for (const Case& c : cases) {
        IncidentTypes catalogue;
        catalogue.LoadLegacyIncidentTypes(Legacy(Report("rep_s", std::string("criminalsNumber=\"1\" ") + c.more)));
        const IncidentSceneTemplate& scene = OnlyScene(catalogue, "legacy911_s");
        ASSERT_EQ(scene.suspects.size(), 1u);
        EXPECT_EQ(scene.suspects[0]->properties.raw, c.script) << c.more;
    }
    std::locale::global(before);
    if (commaC) std::setlocale(LC_NUMERIC, "C");
}

TEST(LegacyIncidentTypes, AFailingElementEndsTheFileAndAnEarlierIdIsSkipped) {
    IncidentTypes catalogue;
    auto current = std::make_shared<IncidentType>();
    current->id = "rep_known";
    catalogue.incidentTypes["rep_known"] = current;
    const std::string noSearchArea =
        "<report id=\"rep_c\" type=\"crime\" timeToReact=\"60\" opinionEffect=\"5\" popularity=\"2\" visibility=\"1\"/>";
    EXPECT_THROW(catalogue.LoadLegacyIncidentTypes(
                     Legacy(Report("rep_a") + Report("rep_known") + noSearchArea + Report("rep_d"))),
                 std::exception);
    EXPECT_TRUE(catalogue.incidentTypes.count("legacy911_a")) << "types before the failure stay";
    EXPECT_FALSE(catalogue.incidentTypes.count("legacy911_known")) << "its raw id was loaded before";
    EXPECT_FALSE(catalogue.incidentTypes.count("legacy911_c"));
    EXPECT_FALSE(catalogue.incidentTypes.count("legacy911_d")) << "elements after the failure are lost";

    IncidentTypes twice;
    EXPECT_THROW(twice.LoadLegacyIncidentTypes(Legacy(Report("rep_e") + Report("e"))), std::exception)
        << "a converted id already present";
    std::string malformed = Report("rep_f");
    malformed.replace(malformed.find("\"60\""), 4, "\"soon\"");
    EXPECT_THROW(twice.LoadLegacyIncidentTypes(Legacy(malformed)), std::exception) << "a number that is none";
    EXPECT_FALSE(twice.incidentTypes.count("legacy911_f"));
}

TEST(LegacyIncidentTypes, TheLoaderTellsTheFormatsApartAndRunsNoScriptOfAConvertedType) {
    EXPECT_TRUE(IncidentTypes::IsLegacyIncidentType(Legacy(""), "reportTypes"));
    EXPECT_TRUE(IncidentTypes::IsLegacyIncidentType("<r><!-- c --><reportTypes/></r>", "reportTypes"));
    EXPECT_FALSE(IncidentTypes::IsLegacyIncidentType("<incidentTypes><incident/></incidentTypes>", "reportTypes"));
    EXPECT_FALSE(IncidentTypes::IsLegacyIncidentType("<r><other/><reportTypes/></r>", "reportTypes"));
    EXPECT_FALSE(IncidentTypes::IsLegacyIncidentType("not xml", "reportTypes"));

    IncidentTypes catalogue;
    engine::LogCapture log;
    engine::Routine load = catalogue.Init({}, nullptr, nullptr, {{Legacy(Report("rep_q", "searchWork=\"x\"")), "old"}});
    while (load.Step()) {
    }
    EXPECT_TRUE(catalogue.incidentTypes.count("legacy911_q"));
    EXPECT_FALSE(log.Contains("Failed to load"));
}

}  // namespace
