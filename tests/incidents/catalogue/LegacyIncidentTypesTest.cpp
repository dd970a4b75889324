// Older single-element incident lists converted into one-scene types whose
// values are scripts.
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <fstream>
#include <iterator>
#include <locale>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "foundation/serialization/Serializer.h"
#include "incidents/catalogue/IncidentTypes.h"

namespace {

// Wraps the reports in the older form: a reportTypes element as first child of the root, which is
// also what IsLegacyIncidentType looks for.
std::string Legacy(const std::string& elements) {
    return "<?xml version=\"1.0\"?><reports><reportTypes>" + elements + "</reportTypes></reports>";
}

// The required attributes, with the given ones after them.
std::string Report(const std::string& id, const std::string& more = "") {
    // XML allows an attribute only once per element, so more can add attributes but not override
    // the ones written here; a test that needs another value for one of them has to edit the
    // finished text.
    return "<report id=\"" + id +
           "\" type=\"crime\" tag=\"night{1}\" timeToReact=\"60\" opinionEffect=\"5\" popularity=\"2\" "
           "visibility=\"1\" searcharea=\"3\" " +
           more + "/>";
}

// Looks into the map directly, which logs nothing for a missing id. It throws if the type is
// absent or has not exactly one scene, so the test fails with the id in the message instead of
// reading past the end. The reference is valid while the catalogue keeps the type.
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
    // Every "rep_" is removed before the new prefix is added: "rep_rep_theft" becomes "theft" and
    // then "legacy911_theft". The scene's id is that with "_scene" behind it.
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
    // Without a poi attribute the location falls back to building.
    EXPECT_EQ(scene.properties.raw, "isActive=1;location = AtPOI(building);");
    EXPECT_TRUE(scene.properties.parsed);
}

TEST(LegacyIncidentTypes, ThePoiTextPicksTheFirstKindWhoseNameHoldsIt) {
    struct Case {
        const char* more;
        const char* script;
    };
    // The match is by part of a name: "station" is found in fire_station. "castle" is in none of
    // them and gets building, the same as a report without the attribute.
    const Case cases[] = {
        {"poi=\"park\"", "isActive=1;location = AtPOI(park);"},
        {"poi=\"castle\"", "isActive=1;location = AtPOI(building);"},
        {"poi=\"\"", "isActive=1;location = AtPOI(none);"},
        {"poi=\"building\"", "isActive=1;location = AtPOI(building);"},
        {"poi=\"station\"", "isActive=1;location = AtPOI(fire_station);"},
    };
    for (const Case& c : cases) {
        // The rows share one id, and a converted id that is already present makes the loader
        // throw, so each row needs its own catalogue.
        IncidentTypes catalogue;
        catalogue.LoadLegacyIncidentTypes(Legacy(Report("rep_x", c.more)));
        EXPECT_EQ(OnlyScene(catalogue, "legacy911_x").properties.raw, c.script) << c.more;
    }
}

TEST(LegacyIncidentTypes, PeopleAndWorksFromTheirAttributes) {
    IncidentTypes catalogue;
    // In the first report a count of 0 makes no suspect, while 2 heavily injured make two people
    // whose ids are numbered from 0. Each work attribute makes one element that carries the amount
    // in its script, whole or with a fraction.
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
    // Heavy and light are not added up: one of each gives one injured person, here with the light
    // range of 0.5 to 0.9.
    ASSERT_EQ(b.injured.size(), 1u) << "the later injured attribute decides";
    EXPECT_EQ(b.injured[0]->properties.raw, "isActive=1;onsiteItemType = INJURED;hp = [0.5, 0.9];");
    ASSERT_EQ(b.suspects.size(), 2u);
    EXPECT_EQ(b.suspects[1]->id, "criminalsNumber1");
    // The bill is a value of the whole report, yet it is written into each suspect's own script;
    // the second one is checked here.
    EXPECT_EQ(b.suspects[1]->properties.raw, "isActive=1;bill = 120;");
}

TEST(LegacyIncidentTypes, SuspectValuesAreWrittenInTheInvariantForm) {
    // The locale takes ownership of the facet, so the new has no matching delete. From here on a
    // stream made in this program writes 0.25 as 0,25 unless it is given another locale, and a
    // comma would change the meaning of a script's list.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    // A locale without a name does not alter the C library's setting, so that is changed
    // separately for functions such as strtod and printf. setlocale gives null where the language
    // is not installed; the C++ half is then tested alone.
    const bool commaC = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    struct Case {
        const char* more;
        const char* script;
    };
    // A prison chance of 1 is written as a fixed value, a smaller one as a range from 0, while the
    // fight risk is a range even at 1. billRange is added to the bill: 100 and 50.5 give [100,
    // 150.5]. An armed share of 0.25 leaves 1 - 0.25 = 0.75 for the fist. The last row shows the
    // fixed order of the parts and that blanks and a plus sign are accepted in a number.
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
    // "C" is the setting a program starts with, so later tests read and write numbers with a point
    // again.
    if (commaC) std::setlocale(LC_NUMERIC, "C");
}

TEST(LegacyIncidentTypes, AFailingElementEndsTheFileAndAnEarlierIdIsSkipped) {
    IncidentTypes catalogue;
    auto current = std::make_shared<IncidentType>();
    current->id = "rep_known";
    // Stored under the raw id, as a current list would do. The loader compares a report's id with
    // the catalogue before converting it, so rep_known is passed over without an error.
    catalogue.incidentTypes["rep_known"] = current;
    const std::string noSearchArea =
        "<report id=\"rep_c\" type=\"crime\" timeToReact=\"60\" opinionEffect=\"5\" popularity=\"2\" visibility=\"1\"/>";
    // The four reports are taken in order: rep_a is stored, rep_known skipped, the third throws
    // for its absent attribute, and rep_d is never reached.
    EXPECT_THROW(catalogue.LoadLegacyIncidentTypes(
                     Legacy(Report("rep_a") + Report("rep_known") + noSearchArea + Report("rep_d"))),
                 std::exception);
    EXPECT_TRUE(catalogue.incidentTypes.count("legacy911_a")) << "types before the failure stay";
    EXPECT_FALSE(catalogue.incidentTypes.count("legacy911_known")) << "its raw id was loaded before";
    EXPECT_FALSE(catalogue.incidentTypes.count("legacy911_c"));
    EXPECT_FALSE(catalogue.incidentTypes.count("legacy911_d")) << "elements after the failure are lost";

    IncidentTypes twice;
    // Both ids turn into legacy911_e. The raw ids differ, so the skip for known ids does not
    // apply, and the clash throws instead of replacing the first type.
    EXPECT_THROW(twice.LoadLegacyIncidentTypes(Legacy(Report("rep_e") + Report("e"))), std::exception)
        << "a converted id already present";
    std::string malformed = Report("rep_f");
    // Swaps the quoted value of timeToReact for a word. The type must not be stored half filled,
    // which the check after the throw confirms.
    malformed.replace(malformed.find("\"60\""), 4, "\"soon\"");
    EXPECT_THROW(twice.LoadLegacyIncidentTypes(Legacy(malformed)), std::exception) << "a number that is none";
    EXPECT_FALSE(twice.incidentTypes.count("legacy911_f"));
}

TEST(LegacyIncidentTypes, TheLoaderTellsTheFormatsApartAndRunsNoScriptOfAConvertedType) {
    // Only the first child element of the root decides: a comment before it is passed over, but
    // another element in front makes the answer false. Text that is not XML also gives false
    // instead of an exception, so the check can be run on raw file text.
    EXPECT_TRUE(IncidentTypes::IsLegacyIncidentType(Legacy(""), "reportTypes"));
    EXPECT_TRUE(IncidentTypes::IsLegacyIncidentType("<r><!-- c --><reportTypes/></r>", "reportTypes"));
    EXPECT_FALSE(IncidentTypes::IsLegacyIncidentType("<incidentTypes><incident/></incidentTypes>", "reportTypes"));
    EXPECT_FALSE(IncidentTypes::IsLegacyIncidentType("<r><other/><reportTypes/></r>", "reportTypes"));
    EXPECT_FALSE(IncidentTypes::IsLegacyIncidentType("not xml", "reportTypes"));

    IncidentTypes catalogue;
    engine::LogCapture log;
    // The loader takes pairs of text and name. The searchWork attribute here holds no number, and
    // the load must still pass without a failure message.
    engine::Routine load = catalogue.Init({}, nullptr, nullptr, {{Legacy(Report("rep_q", "searchWork=\"x\"")), "old"}});
    while (load.Step()) {
    }
    EXPECT_TRUE(catalogue.incidentTypes.count("legacy911_q"));
    EXPECT_FALSE(log.Contains("Failed to load"));
}

// A person count is bounded before any person is made; numbers that are
// none are refused as the reader's own fault, naming the report and the
// attribute.
TEST(LegacyIncidentTypes, PersonCountsAndNumbersOutsideWhatAReportMayHoldAreRefused) {
    struct Case {
        const char* more;
        const char* message;
    };
    // 2147483647 still fits a 32-bit integer, so it is read and then refused by the range of 0 to
    // 100; 99999999999 does not fit and is refused as no whole number. 101 and -1 lie just outside
    // the two ends. The last row gives a billRange without the bill it would be added to.
    const Case refused[] = {
        {"criminalsNumber=\"2147483647\"", "criminalsNumber: 2147483647 persons, a scene holds 0 to 100"},
        {"criminalsNumber=\"101\"", "criminalsNumber: 101 persons"},
        {"criminalsNumber=\"-1\"", "criminalsNumber: -1 persons"},
        {"injuriedHeavy=\"2147483647\"", "injuriedHeavy: 2147483647 persons"},
        {"injuriedLight=\"99999999999\"", "injuriedLight: Input string '99999999999' is not a whole number"},
        {"criminalsNumber=\"two\"", "criminalsNumber: Input string 'two' is not a whole number"},
        {"criminalsNumber=\"1\" billRange=\"5\"", "Input string '' is not a number"},
    };
    for (const Case& c : refused) {
        IncidentTypes catalogue;
        try {
            catalogue.LoadLegacyIncidentTypes(Legacy(Report("rep_a") + Report("rep_big", c.more) + Report("rep_z")));
            // Reached only if nothing was thrown. It records a failure without ending the test, so
            // the remaining rows still run. Any exception other than SerializationError is not
            // caught here and fails the test.
            ADD_FAILURE() << "accepted: " << c.more;
        } catch (const SerializationError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Legacy incident report 'rep_big' refused"), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
        // Reports before the refused one stay in the catalogue; the refused one leaves nothing,
        // not even an empty type.
        EXPECT_TRUE(catalogue.incidentTypes.count("legacy911_a")) << c.more;
        EXPECT_FALSE(catalogue.incidentTypes.count("legacy911_big")) << c.more;
    }

    IncidentTypes catalogue;
    // The limit of 100 holds for suspects and for injured separately, so this scene may carry 200
    // people in all.
    catalogue.LoadLegacyIncidentTypes(Legacy(Report("rep_full", "criminalsNumber=\"100\" injuriedLight=\"100\"")));
    const IncidentSceneTemplate& full = OnlyScene(catalogue, "legacy911_full");
    EXPECT_EQ(full.suspects.size(), 100u) << "a full scene is still one";
    EXPECT_EQ(full.injured.size(), 100u);

    // With every number absent, the message names timeToReact, the first one the reader asks for.
    const std::string noNumbers = "<report id=\"rep_bare\"/>";
    try {
        catalogue.LoadLegacyIncidentTypes(Legacy(noNumbers));
        ADD_FAILURE() << "a report without its numbers accepted";
    } catch (const SerializationError& e) {
        EXPECT_NE(std::string(e.what()).find("'rep_bare' refused: timeToReact: Input string '' is not a number"),
                  std::string::npos)
            << e.what();
    }
}

// The hostile lists as a packaged incident folder would hold them: each is
// refused with its message by the catalogue's loader, at once, and leaves no
// type behind; a list after them still loads.
TEST(LegacyIncidentTypes, TheHostileListsAreRefusedAtOnceWithTheirMessage) {
    const auto read = [](const std::string& name) {
        // Opened in binary mode so that the bytes reach the loader unchanged on any platform. A
        // file that cannot be opened yields an empty string, which the assertion in the loop
        // catches before it could pass for a refusal.
        std::ifstream in(std::string(CONTROLROOM_TEST_DIR) + "/fixtures/hostile/" + name + ".xml", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"legacy-criminalsNumber-2147483647-hang",
         "Legacy incident report '' refused: criminalsNumber: 2147483647 persons, a scene holds 0 to 100"},
        {"legacy-report-without-numbers-invalid-argument",
         "Legacy incident report '' refused: timeToReact: Input string '' is not a number"},
    };
    for (const Case& c : cases) {
        const std::string text = read(c.name);
        ASSERT_FALSE(text.empty()) << c.name;
        ASSERT_TRUE(IncidentTypes::IsLegacyIncidentType(text, "reportTypes")) << c.name;
        IncidentTypes catalogue;
        engine::LogCapture log;
        // The steady clock never jumps with the system time, so the measured span is reliable.
        const auto start = std::chrono::steady_clock::now();
        // The refused list comes first and a good one second. Called directly,
        // LoadLegacyIncidentTypes throws; through Init the failure is logged under the list's name
        // and the routine goes on to the next list.
        engine::Routine load = catalogue.Init({}, nullptr, nullptr, {{text, c.name}, {Legacy(Report("rep_after")), "later"}});
        while (load.Step()) {
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The time covers both lists. Refusing a count before making anyone takes almost no time,
        // whereas creating two thousand million people first would run far past half a second.
        EXPECT_LT(seconds, 0.5) << c.name;
        EXPECT_TRUE(log.Contains(std::string("Failed to load ") + c.name)) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.message)) << c.name;
        EXPECT_FALSE(catalogue.incidentTypes.count("legacy911_")) << c.name;
        EXPECT_TRUE(catalogue.incidentTypes.count("legacy911_after")) << "the next list loads: " << c.name;
    }
}

}  // namespace
