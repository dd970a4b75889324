// The catalogue loaded from a fixture folder (current lists, an older list,
// an inactive and a malformed one), frame by frame as the city set-up runs
// it, and its single steps: search works, required point kinds and the stored
// popularities.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/catalogue/ParsedIncidentTags.h"
#include "model/game/LevelData.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// A stand-in for the city function library: counts list script runs.
class FixtureFuncLibrary {
public:
    static void Describe(engine::ClassBuilder<FixtureFuncLibrary>& c) {
        // The string is the name under which reflection finds the counter; the tests read the
        // member directly.
        c.field("listScriptRuns", &FixtureFuncLibrary::listScriptRuns);
    }
    int32_t listScriptRuns = 0;
};

std::string FixtureRoot() { return std::string(CONTROLROOM_TEST_DIR) + "/fixtures"; }

// Runs a routine until Step returns false and returns how many steps came before that. The routine
// is taken by value, so a temporary such as the result of Init lives through the whole loop.
int StepToEnd(engine::Routine routine) {
    int steps = 0;
    while (routine.Step()) ++steps;
    return steps;
}

class IncidentTypesTest : public ::testing::Test {
protected:
    // Loads all five lists of the folder with the counting library as the scripts' function
    // library. ASSERT_EQ leaves only this helper when it fails, and it needs a function that
    // returns void.
    void LoadFixtureFolder() {
        const auto pairs = IncidentTypes::ReadLists(FixtureRoot(), "lists");
        ASSERT_EQ(pairs.size(), 5u);
        StepToEnd(catalogue.Init(engine::Value(engine::ObjectRef::Of(library)), nullptr, nullptr, pairs));
    }
    std::shared_ptr<FixtureFuncLibrary> library = std::make_shared<FixtureFuncLibrary>();
    IncidentTypes catalogue;
    // Starts capturing when the fixture is built, so the messages of the whole load are there to
    // be checked afterwards.
    LogCapture log;
};

TEST_F(IncidentTypesTest, AFixtureFolderLoadsInNameOrderAndSurvivesItsBadFiles) {
    LoadFixtureFolder();
    // Four ids remain from all five lists: three from the current ones and one converted from the
    // older list. That matches the totals logged below, 3 after the current lists and 4 after the
    // legacy one.
    EXPECT_EQ(catalogue.GetIncidentTypeIds(),
              (std::vector<std::string>{"legacy911_theft", "rep_one", "rep_search", "rep_twice"}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Failed to load e_malformed"));
    EXPECT_FALSE(log.Contains("Failed to load a_current"));
    const std::vector<std::string> lines = log.Messages(LogLevel::Info);
    const auto complete = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        // Asking rfind to search from position 0 makes it a test for the prefix alone, so the
        // varying total at the end of the line does not matter.
        return line.rfind("Loading incident types COMPLETE! types no: ", 0) == 0;
    });
    EXPECT_EQ(complete, 2) << "one per current list that was not switched off";
    EXPECT_TRUE(log.Contains("Loading incident types COMPLETE! types no: 3"));
    EXPECT_TRUE(log.Contains("Loading legacy incident types COMPLETE! types no: 4"));
    EXPECT_TRUE(log.Contains("dataFileName=a_current"));
    EXPECT_TRUE(log.Contains("incidentsList.items.Length=5"));

    // The inactive list's script ran, and it stored nothing.
    EXPECT_EQ(library->listScriptRuns, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Skipping inactive incident list"));
    EXPECT_FALSE(catalogue.incidentTypes.count("rep_never"));

    // The later of two ids wins, in one file and across two.
    EXPECT_EQ(catalogue.GetIncidentTypeByID("rep_twice")->popularity, 2);
    // The first list gives rep_one a popularity of 2, as the next test shows, so 7 can only come
    // from a later list.
    EXPECT_EQ(catalogue.GetIncidentTypeByID("rep_one")->popularity, 7);
    // A failing entry is absent; its file's others are there.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot initialize incident rep_broken"));
    // Absence is tested on the map itself, since GetIncidentTypeByID logs an error for an id it
    // does not know.
    EXPECT_FALSE(catalogue.incidentTypes.count("rep_broken"));
    // The older list's element whose raw id was loaded before is skipped.
    EXPECT_FALSE(catalogue.incidentTypes.count("legacy911_one"));

    // Every type has its parsed tags once loading ended.
    for (const auto& type : catalogue.GetIncidentTypes()) EXPECT_TRUE(type->parsedTags) << type->id;
    // A type without modifiers still gets a tags object, only an empty one, so parsedTags can be
    // read without a null check after loading.
    EXPECT_EQ(catalogue.GetIncidentTypeByID("rep_twice")->parsedTags->singleModifiers.size(), 0u);

    // Cleared so that the error found below must come from this lookup and not from the load.
    log.Clear();
    EXPECT_EQ(catalogue.GetIncidentTypeByID("rep_nothing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No such ID! rep_nothing"));
}

TEST_F(IncidentTypesTest, TypeScriptsFillTheEntryAtLoad) {
    LoadFixtureFolder();
    const auto& types = catalogue.incidentTypes;
    ASSERT_TRUE(types.count("rep_search"));
    // rep_one of the first file was replaced; load its scripts again alone.
    IncidentTypes single;
    // Index 0 is the first list in name order, passed on as a list of one. The empty Value stands
    // where the function library would go; the scripts of these entries run without it.
    StepToEnd(single.Init({}, nullptr, nullptr, {IncidentTypes::ReadLists(FixtureRoot(), "lists")[0]}));
    const auto one = single.GetIncidentTypeByID("rep_one");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->popularity, 2);
    EXPECT_EQ(one->stage, 1);
    EXPECT_EQ(one->type, std::vector<std::string>{"crime"});
    // The tag texts stay as written, braces and numbers included; the parsed form is kept beside
    // them, one single modifier for each of the two.
    EXPECT_EQ(one->tag, (std::vector<std::string>{"rain{0.4}", "wind{-0.2}"}));
    ASSERT_TRUE(one->parsedTags);
    EXPECT_EQ(one->parsedTags->singleModifiers.size(), 2u);
}

TEST(IncidentTypesFolder, TheFolderNameStaysInsideItsRootAndHugeListsAreLeftOut) {
    LogCapture log;
    // The names climb out of the root, climb out after a harmless start, are absolute, are empty
    // or hold a backslash. "../fixtures" even leads back to the root itself, so it is refused for
    // its form and not because the folder is absent. Each gives an empty result and one error,
    // hence 5.
    for (const char* folder : {"../fixtures", "lists/../../incidents", "/etc", "", "lists\\x"})
        EXPECT_TRUE(IncidentTypes::ReadLists(FixtureRoot(), folder).empty()) << folder;
    EXPECT_EQ(log.Count(LogLevel::Error), 5u);

    // The process id in the name keeps test runs at the same time from sharing, and at the end
    // deleting, one folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("cr-incident-lists-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "lists");
    // Each stream is a temporary that is closed at the end of its statement, so the files are
    // complete on disk before ReadLists opens the folder.
    std::ofstream(dir / "lists" / "a.xml") << "<incidentTypes/>";
    std::ofstream(dir / "lists" / "notes.txt") << "not a list";
    // One byte over the limit, the smallest size that must be left out.
    std::ofstream(dir / "lists" / "b.xml") << std::string(IncidentTypes::kMaxListBytes + 1, ' ');
    const auto pairs = IncidentTypes::ReadLists(dir.string(), "lists");
    // Only a.xml is left: notes.txt has the wrong extension and b.xml is too large. The second
    // half of the pair is the file name without its extension.
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].second, "a");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Incident list b is larger than"));
    std::filesystem::remove_all(dir);
}

TEST(IncidentTypesSearch, ASearchWorkAssignedInTheSceneScriptBecomesOneSearchWork) {
    struct Case {
        const char* script;
        std::size_t works;
        const char* firstProperties;
    };
    // A last value other than 0 replaces both existing works by a single new one; 0 or no
    // assignment leaves them alone. In the third row 2, 0 and 5 are assigned in turn and 5 counts,
    // even without a closing semicolon. In the first row searchArea must not be mistaken for
    // searchWork.
    const Case cases[] = {
        {"searchArea = 2; searchWork = 3;", 1, "isActive=1;workAmount = 3; onsiteItemType= SEARCH;"},
        {"searchWork =  0 ;", 2, "given"},
        {"searchWork = 2; searchWork = 0; searchWork = 5", 1, "isActive=1;workAmount = 5; onsiteItemType= SEARCH;"},
        {"timeToReact = 3;", 2, "given"},
    };
    for (const Case& c : cases) {
        IncidentType type;
        auto scene = std::make_shared<IncidentSceneTemplate>();
        scene->SetPropertiesXml(c.script);
        scene->searchWork = {std::make_shared<GenericIncidentElementTemplate>(),
                             std::make_shared<GenericIncidentElementTemplate>()};
        // Marks the first of the two existing works, so that a kept one can be told from one made
        // by CheckIfSearch.
        scene->searchWork[0]->SetPropertiesXml("given");
        type.scenes = {scene};
        IncidentTypes::CheckIfSearch(type);
        ASSERT_EQ(scene->searchWork.size(), c.works) << c.script;
        EXPECT_EQ(scene->searchWork[0]->properties.raw, c.firstProperties) << c.script;
        if (c.works == 1) {
            EXPECT_EQ(scene->searchWork[0]->id, "searchWork");
        }
    }
    // An assignment without a value, with a word and with a fraction: the amount has to be a whole
    // number, and anything else throws instead of being rounded or ignored.
    for (const char* bad : {"searchWork;", "searchWork = many;", "searchWork = 1.5"}) {
        IncidentType type;
        auto scene = std::make_shared<IncidentSceneTemplate>();
        scene->SetPropertiesXml(bad);
        type.scenes = {scene};
        EXPECT_THROW(IncidentTypes::CheckIfSearch(type), std::exception) << bad;
    }
}

TEST(IncidentTypeRequiredPoints, NamesAreForgivenTheirBlanksAndCaseWithAWarning) {
    // The warnings and errors checked in the loop are written only while this switch is off; the
    // last block turns it on to show the silence.
    DevSection<OptimizationConfig>().hideDebugAnoyingLogs = false;
    struct Case {
        const char* poi;
        std::vector<PoiType> required;
        const char* warning;
    };
    // Each forgiven name gives one warning only: " park " has blanks and the wrong case but
    // reports just the case. The messages quote the name as it was written, blanks included. An
    // unknown name such as "castle" yields no kind at all and an error instead of a warning.
    const Case cases[] = {
        {"PARK", {PoiType::PARK}, nullptr},
        {" park ", {PoiType::PARK}, "ToUpper poiType for incydent  park , error for incident rep_x"},
        {" PARK ", {PoiType::PARK}, "Trim poiType for incydent  PARK , error for incident rep_x"},
        {"", {PoiType::ROAD}, nullptr},
        {"castle", {}, nullptr},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps the warnings of earlier rows out of the exact
        // comparison below.
        LogCapture log;
        IncidentType type;
        type.id = "rep_x";
        type.scenes = {std::make_shared<IncidentSceneTemplate>()};
        type.scenes[0]->poiType = c.poi;
        EXPECT_EQ(type.GetPOIRequired(), c.required) << c.poi;
        if (c.warning) {
            EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{c.warning}) << c.poi;
        } else {
            EXPECT_TRUE(log.Messages(LogLevel::Warning).empty()) << c.poi;
        }
        if (std::string(c.poi) == "castle") {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no PoiType of type castle, error for incident rep_x"));
        }
    }
    DevSection<OptimizationConfig>().hideDebugAnoyingLogs = true;
    LogCapture quiet;
    IncidentType type;
    type.scenes = {std::make_shared<IncidentSceneTemplate>()};
    type.scenes[0]->poiType = "castle";
    // The switch hides only the message; the unknown kind still yields an empty result.
    EXPECT_TRUE(type.GetPOIRequired().empty());
    EXPECT_EQ(quiet.Count(LogLevel::Error), 0u) << "silenced by the configuration";
}

TEST(IncidentTypesPopularities, StoredPopularitiesOverrideTheCatalogues) {
    IncidentTypes catalogue;
    for (const char* id : {"rep_a", "rep_b"}) {
        auto type = std::make_shared<IncidentType>();
        type->id = id;
        type->popularity = 3;
        catalogue.incidentTypes[id] = type;
    }
    LevelData game;
    game.devSettings->incidentNullPopularities = true;
    // The level has no stored popularities yet, so this call must leave the catalogue alone
    // although the switch is on.
    catalogue.SetPopularities(game);
    EXPECT_EQ(catalogue.incidentTypes["rep_a"]->popularity, 3) << "no stored list: the switch is not looked at";

    auto stored = std::make_shared<IncidentType>();
    stored->id = "rep_b";
    stored->popularity = 1.5f;
    auto unknown = std::make_shared<IncidentType>();
    unknown->id = "rep_gone";
    unknown->popularity = 9;
    // The unknown id comes first on purpose: skipping it must not keep the entry after it from
    // being applied.
    game.incidentPopularities = {unknown, stored};
    LogCapture log;
    catalogue.SetPopularities(game);
    EXPECT_EQ(catalogue.incidentTypes["rep_a"]->popularity, 0) << "not listed: zeroed by the switch";
    EXPECT_EQ(catalogue.incidentTypes["rep_b"]->popularity, 1.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "rep_b popularity: 1.5"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "rep_gone")) << "an unknown stored id is skipped";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    game.devSettings->incidentNullPopularities = false;
    // The call before wrote 0 into the type itself, so the value is set back to see that the
    // switch, now off, leaves an unlisted type alone.
    catalogue.incidentTypes["rep_a"]->popularity = 3;
    catalogue.SetPopularities(game);
    EXPECT_EQ(catalogue.incidentTypes["rep_a"]->popularity, 3);
}

}  // namespace
