/*
 * Checks how scenario files are looked up on disk, and how a scenario definition and the record of
 * medals pass through the serializer. The fixture writes two trees that each hold a folder
 * sc_flood with different text in districts.json, so a result shows which tree a provider read.
 * The definition and medal tests need no files and work on text and objects in memory.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Serializer.h"
#include "model/story/ScenarioData.h"
#include "model/story/ScenariosProgress.h"
#include "tests/model/TemporaryPaths.h"

namespace {

namespace fs = std::filesystem;

class ScenarioFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        paths = std::make_unique<TemporaryPaths>("scenario-files");
        ASSERT_TRUE(paths->configured);
        root = paths->root;
        fs::create_directories(root / "data" / "Story_Module" / "Scenarios" / "sc_flood");
        fs::create_directories(root / "data" / "Scenarios" / "sc_flood");
        std::ofstream(root / "data" / "Story_Module" / "Scenarios" / "sc_flood" / "districts.json") << "{\"d\":1}";
        std::ofstream(root / "data" / "Story_Module" / "Scenarios" / "secret.json") << "outside";
        std::ofstream(root / "data" / "Scenarios" / "sc_flood" / "districts.json") << "{\"r\":2}";
    }
    void TearDown() override { paths.reset(); }
    std::unique_ptr<TemporaryPaths> paths;
    fs::path root;
};

TEST_F(ScenarioFilesTest, FolderProviderReadsOnlyInsideItsScenarioFolder) {
    const std::string scenarios = (root / "data" / "Story_Module" / "Scenarios").string();
    StreamingAssetsProvider provider("sc_flood", scenarios);
    EXPECT_EQ(provider.GetText("districts.json").value_or(""), "{\"d\":1}");

    engine::LogCapture log;
    EXPECT_FALSE(provider.GetText("levelData_hard.json"));  // missing: logged, nothing
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DistrictData Fail read Scenario =sc_flood"));
    // secret.json does exist one level above sc_flood, so a refusal here is not just a missing
    // file. The third name first goes down into sub and then climbs out: sub/../../secret.json
    // comes to ../secret.json.
    for (const char* outside : {"../secret.json", "/etc/passwd", "sub/../../secret.json", ""}) {
        SCOPED_TRACE(outside);
        EXPECT_FALSE(provider.GetText(outside));
    }
    // The scenario id is held to the same rule: "../Scenarios" leads from the scenarios folder
    // back to itself, where secret.json lies.
    StreamingAssetsProvider escaping("../Scenarios", scenarios);
    EXPECT_FALSE(escaping.GetText("secret.json"));
}

TEST_F(ScenarioFilesTest, ResourcesProviderCutsTheNameAtItsFirstDot) {
    ResourcesAssetsProvider provider("sc_flood");
    EXPECT_EQ(provider.GetText("districts.json").value_or("none"), "{\"r\":2}");
    EXPECT_EQ(provider.GetText("districts.other.txt").value_or("none"), "{\"r\":2}");
    // value_or("none") tells a present but empty text from no value: a missing file gives the
    // former, the climbing name and id below the latter.
    EXPECT_EQ(provider.GetText("levelData.json").value_or("none"), "");  // missing: empty text
    EXPECT_FALSE(provider.GetText("../../Story_Module/Scenarios/secret.json"));
    EXPECT_FALSE(ResourcesAssetsProvider("../x").GetText("districts.json"));
}

TEST(ScenarioDataTest, DefinitionDocumentAndWaterScenarios) {
    auto data = Serializer::ParseJsonFast<ScenarioData>(
        R"({"id": "sc_flood", "month": 4, "year": 2031, "iso": "NL", "dontOverrideUnitNames": true,
            "dlc": "WATER", "order": 3, "isDutyBased": true, "IsFromMod": true})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->id, "sc_flood");
    EXPECT_EQ(data->month, 4);
    EXPECT_EQ(data->year, 2031);
    EXPECT_TRUE(data->dontOverrideUnitNames && data->isDutyBased);
    EXPECT_FALSE(data->IsFromMod);  // filled by the readers, never from the document
    EXPECT_TRUE(data->IsWaterScenario());
    // The answer follows the current dlc, so changing the field is enough.
    data->dlc = "pandemic";
    EXPECT_FALSE(data->IsWaterScenario());
}

TEST(ScenariosProgressTest, AMedalOnlyRisesAndSurvivesTheFile) {
    ScenariosProgress progress;
    EXPECT_TRUE(progress.medals.empty());
    progress.RecordMedal("sc_a", 2);  // HARD
    progress.RecordMedal("sc_a", 1);  // NORMAL afterwards keeps HARD
    progress.RecordMedal("sc_b", 0);
    progress.RecordMedal("sc_b", 3);  // EXPERT replaces EASY
    // Four calls leave two entries: a second medal for the same id updates its entry instead of
    // adding one.
    ASSERT_EQ(progress.medals.size(), 2u);
    EXPECT_EQ(progress.Find("sc_a")->difficulty, 2);
    EXPECT_EQ(progress.Find("sc_b")->difficulty, 3);
    EXPECT_FALSE(progress.Find("sc_c"));

    auto loaded = Serializer::ParseObjectGraph<ScenariosProgress>(Serializer::SaveObjectGraphToString(progress));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->medals.size(), 2u);
    // The order of first recording survives the round trip: sc_a comes first, sc_b second.
    EXPECT_EQ(loaded->medals[1]->id, "sc_b");
    EXPECT_EQ(loaded->medals[1]->difficulty, 3);
}

}  // namespace
