// The configuration commands: typed assignments reach one field and the
// files, anything else is refused; the localisation switches show on labels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/state/LEManager.h"
#include "app/language/StaticTranslateText.h"
#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "app/config/IncidentsConfig.h"
#include "app/console/ConfigCommands.h"
#include "devtools/CommandManager.h"
#include "devtools/DevConsoleCommands.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "DevtoolsFixture.h"

using engine::ConsoleStatus;
using engine::LogLevel;

namespace {

// Drives the configuration commands through the console as typed text and checks three places
// where a command can show: the configuration sections in memory, the JSON documents in the
// per-user folder and the captured log. Each test starts with developer commands switched on and
// the command set created, so a typed line finds its command. The display switches and the
// optimisation flags are static and outlive a test, so TearDown puts them back before the base
// fixture cleans up.
class ConfigCommandsTest : public DevtoolsFixture {
protected:
    void SetUp() override {
        DevtoolsFixture::SetUp();
        // Tests build on this being true: one switches it off and on again, another checks that
        // refused input leaves it set.
        DevSection<DevConfig>().devCommands = true;
        CommandManager::Create();
    }
    void TearDown() override {
        // These switches are static: left on, they would change what labels show in the next test.
        LEManager::debugShowKey = LEManager::debugShowShortKey = LEManager::debugTextRed = false;
        // The two colouring lists are static as well, so entries from one test must not meet the
        // labels of another.
        LEManager::keyToYelow.clear();
        LEManager::nameToYelow.clear();
        ConfigCommands::optymalization1 = ConfigCommands::optymalization2 = false;
        DevtoolsFixture::TearDown();
    }
    // A configuration document in the per-user folder, by its file name.
    std::filesystem::path Document(const std::string& name) const {
        // Searches every depth, so a test depends on the file name alone and not on the folder
        // layout. The first match wins and the iteration order is unspecified, so a name should
        // occur once.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(user))
            if (entry.path().filename() == name) return entry.path();
        // An empty path means that no such document has been written; tests use this to ask
        // whether a file exists.
        return {};
    }
    // Returns the raw text, so tests can match the field and its value as written. A missing
    // document gives an empty string: a search for expected text then fails, while a check that
    // some text is absent passes.
    std::string DevConfigFile() const {
        std::ifstream in(Document("devConfig.json"));
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

}  // namespace

TEST_F(ConfigCommandsTest, SetConfigAssignsOneFieldAndWritesBothDocuments) {
    ASSERT_EQ(console.Execute("SetConfig devConfig.incidents.skipSpeed 2").status, ConsoleStatus::Ok);
    EXPECT_EQ(DevSection<IncidentsConfig>().skipSpeed, 2.0f);
    // Matches the start of the number, so 2 and 2.0 both fit; the exact value is checked in memory
    // above.
    EXPECT_THAT(DevConfigFile(), ::testing::HasSubstr("\"skipSpeed\": 2"));
    EXPECT_FALSE(Document("playerConfig.json").empty());

    // Read back from the files, the change stays.
    Config::instance().Load();
    // The section is fetched again after Load, so the value compared is the reloaded one.
    EXPECT_EQ(DevSection<IncidentsConfig>().skipSpeed, 2.0f);
}

// A switch takes true or false, as the command's values say; a number field
// keeps its value.
TEST_F(ConfigCommandsTest, SetConfigSetsASwitchWithTrueOrFalse) {
    // Without this starting value, the switch to false below would prove nothing.
    ASSERT_TRUE(DevSection<DevConfig>().devCommands);
    ASSERT_EQ(console.Execute("SetConfig devConfig.devCommands false").status, ConsoleStatus::Ok);
    EXPECT_FALSE(DevSection<DevConfig>().devCommands);
    EXPECT_THAT(DevConfigFile(), ::testing::HasSubstr("\"devCommands\": false"));
    ASSERT_EQ(console.Execute("SetConfig devConfig.devCommands true").status, ConsoleStatus::Ok);
    EXPECT_TRUE(DevSection<DevConfig>().devCommands);
    EXPECT_THAT(DevConfigFile(), ::testing::HasSubstr("\"devCommands\": true"));

    engine::LogCapture log;
    console.Execute("SetConfig devConfig.incidents.skipSpeed true");
    // 4 is the value before the command, and also what SetSkipTime without an argument restores.
    EXPECT_EQ(DevSection<IncidentsConfig>().skipSpeed, 4.0f) << "a number is no switch";
    EXPECT_EQ(console.Execute("SetConfig devConfig.devCommands yes").status, ConsoleStatus::Failed);
    EXPECT_TRUE(DevSection<DevConfig>().devCommands);
}

TEST_F(ConfigCommandsTest, SetConfigRefusesAnythingButAPathAndAPlainValue) {
    // Each row pairs a refused line with a part of its error. The rows cover a path that climbs
    // out, a path without its root, a second assignment hidden in the path or in the value,
    // another field's name as value, and an unknown field. That last row pins no wording.
    const struct {
        const char* line;
        const char* message;
    } refused[] = {
        {"SetConfig ../devConfig 1", "the path is a dotted field path under devConfig or playerConfig"},
        {"SetConfig devCommands 1", "the path is a dotted field path under devConfig or playerConfig"},
        {"SetConfig \"devConfig.incidents.skipSpeed=1;devConfig.devCommands\" 0",
         "the path is a dotted field path under devConfig or playerConfig"},
        {"SetConfig devConfig.incidents.skipSpeed \"1;devConfig.devCommands=0\"",
         "the value is a plain number, true, false or a text in single quotes"},
        {"SetConfig devConfig.incidents.skipSpeed devConfig.game.month", "the value is a plain number"},
        {"SetConfig devConfig.incidents.noSuchField 3", ""},
    };
    // Every row gets its own log capture, so an error from an earlier row cannot satisfy a later
    // one.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.line);
        engine::LogCapture log;
        EXPECT_EQ(console.Execute(c.line).status, ConsoleStatus::Failed);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
        // Checking both fields shows that neither half of a joined assignment took effect:
        // skipSpeed is still 4 and devCommands still true.
        EXPECT_EQ(DevSection<IncidentsConfig>().skipSpeed, 4.0f);
        EXPECT_TRUE(DevSection<DevConfig>().devCommands);
        // The joined rows carry the value 1 for skipSpeed, so this text in the file would mean
        // that part of a refused line was written.
        EXPECT_EQ(DevConfigFile().find("\"skipSpeed\": 1"), std::string::npos);
    }
}

TEST_F(ConfigCommandsTest, TheKeySwitchesShowOnTheLabelsAfterARefresh) {
    auto label = engine::GameObject::Create("label")->AddComponent<StaticTranslateText>("play");
    // A copy of the translation as first shown. Comparing with it keeps the test free of any one
    // language's wording.
    const std::string text = label->translateText->text;

    ASSERT_EQ(console.Execute("LEManagerToggleShowKey").status, ConsoleStatus::Ok);
    EXPECT_EQ(label->translateText->text, text) << "a switch alone changes nothing shown";
    ASSERT_EQ(console.Execute("LEMRefresh").status, ConsoleStatus::Ok);
    // With the key switch on, the label shows its whole key: the prefix text.descriptions.
    // followed by the "play" it was created with.
    EXPECT_EQ(label->translateText->text, "text.descriptions.play");

    // The key switch goes first; off again, the short key shows.
    console.Execute("LEMToggleShowShortKey");
    // The second toggle turns the full key off again, leaving the short key as the one active
    // switch at the refresh.
    console.Execute("LEManagerToggleShowKey");
    console.Execute("LEMRefresh");
    EXPECT_EQ(label->translateText->text, ".play");

    // Both switches are now off, so the refresh brings the translation back.
    console.Execute("LEMToggleShowShortKey");
    console.Execute("LEMRefresh");
    EXPECT_EQ(label->translateText->text, text);
}

TEST_F(ConfigCommandsTest, FixedLabelsAreColouredByKeyOrByShownText) {
    auto play = engine::GameObject::Create("play")->AddComponent<StaticTranslateText>("play");
    auto quit = engine::GameObject::Create("quit")->AddComponent<StaticTranslateText>("quit");
    // Fixed texts replace the translations, so the coloured strings below can be written out
    // exactly.
    play->translateText->SetText("Play");
    quit->translateText->SetText("Quit");

    console.Execute("LEMStaticTranslateFindByKey play");
    EXPECT_EQ(play->translateText->text, "<color=cyan>Play</color>");
    EXPECT_EQ(quit->translateText->text, "Quit");
    // This search compares the shown text, "Quit", whereas the one above took the label's key,
    // "play".
    console.Execute("LEMTranslateFindByName Quit");
    EXPECT_EQ(quit->translateText->text, "<color=magenta>Quit</color>");
    console.Execute("LEMStaticTranslateGrean");
    // Colouring wraps whatever the label holds, earlier tags included, so the magenta pair stays
    // inside the green one.
    EXPECT_EQ(quit->translateText->text, "<color=green><color=magenta>Quit</color></color>");
}

TEST_F(ConfigCommandsTest, DiagnosticsReportAndFailAsTheConsoleShows) {
    struct Case {
        const char* line;
        ConsoleStatus status;
        const char* message;
    };
    // The two allocation rows sit on either side of the limit: -1 is refused and 16 is carried out
    // and reported.
    const Case cases[] = {
        {"ThrowError", ConsoleStatus::Failed, "ThrowError failed: Your wish is my command"},
        {"RemoveCutsceneScene", ConsoleStatus::Failed, "no cut-scene scene is loaded"},
        {"ODAllocateMemoryOnHeap -1", ConsoleStatus::Failed, "not negative"},
        {"ODAllocateMemoryOnHeap 16", ConsoleStatus::Ok, "ODAllocateMemoryOnHeap allocated 16 numbers"},
        {"CheckDevConfig", ConsoleStatus::Ok, "end CheckDevConfig"},
        {"ShowIsKeyInputEnable", ConsoleStatus::Ok, "false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::LogCapture log;
        EXPECT_EQ(console.Execute(c.line).status, c.status);
        // No level is given here, because the rows mix errors with plain reports.
        EXPECT_TRUE(log.Contains(c.message));
    }
}

TEST_F(ConfigCommandsTest, SwitchCommandsSetTheirFieldsAndDefaults) {
    Config& config = Config::instance();
    console.Execute("SetSkipTime 7");
    EXPECT_EQ(DevSection<IncidentsConfig>().skipSpeed, 7.0f);
    console.Execute("SetSkipTime");
    // Without an argument the command falls back to its default of 4, not to the 7 set before.
    EXPECT_EQ(DevSection<IncidentsConfig>().skipSpeed, 4.0f);
    console.Execute("SetOptymalization optymalization2");
    EXPECT_TRUE(ConfigCommands::optymalization2);
    EXPECT_FALSE(ConfigCommands::optymalization1);
    // A name outside the accepted ones is reported as bad arguments, not as a command that ran and
    // failed.
    EXPECT_EQ(console.Execute("SetOptymalization optymalization3").status, ConsoleStatus::BadArguments);

    // The test compares with the starting value, so it holds whichever way the setting begins.
    const bool dragAndDrop = config.playerConfig.isDragAndDropEnable;
    console.Execute("ToggleDragAndDrop");
    EXPECT_NE(config.playerConfig.isDragAndDropEnable, dragAndDrop);
    // Load reads the files again, so a toggle kept in memory alone would be lost here.
    config.Load();
    EXPECT_NE(config.playerConfig.isDragAndDropEnable, dragAndDrop) << "the player configuration is written";
}

TEST_F(ConfigCommandsTest, MenuRoomObjectsAreShownOrHiddenByName) {
    // Creates an object under the parent, or at the top level when none is given, and returns the
    // plain pointer behind the handle.
    auto make = [](const std::string& name, engine::Transform* parent = nullptr) {
        return parent ? engine::GameObject::Create(name, parent).Get() : engine::GameObject::Create(name).Get();
    };
    engine::GameObject* room = make("room");
    std::vector<engine::GameObject*> figures;
    // Gives nine children, Facet_low_v00 to Facet_low_v08, which the one argument Facet_low_v0 has
    // to reach together.
    for (int i = 0; i <= 8; ++i) figures.push_back(make("Facet_low_v0" + std::to_string(i), room->transform()));
    // Bears exactly the typed name but no final digit; it must stay active, since the argument
    // stands for the numbered figures.
    engine::GameObject* plain = make("Facet_low_v0", room->transform());
    // One past the last number, and outside the room.
    engine::GameObject* ninth = make("Facet_low_v09");
    engine::GameObject* chair = make("krzeslo03", room->transform());
    // Hidden beforehand, so that the later command has to find an inactive object.
    chair->SetActive(false);

    // The first argument is the new active state, whatever the command's name suggests: false
    // hides and true shows.
    ASSERT_EQ(console.Execute("DebugOptymalizeMenuTurnOffObject false Facet_low_v0").status, ConsoleStatus::Ok);
    for (engine::GameObject* figure : figures) EXPECT_FALSE(figure->activeSelf()) << figure->name;
    EXPECT_TRUE(plain->activeSelf());
    EXPECT_TRUE(ninth->activeSelf());

    // Inactive objects are found too.
    console.Execute("DebugOptymalizeMenuTurnOffObject true krzeslo03");
    EXPECT_TRUE(chair->activeSelf());
    EXPECT_EQ(console.Execute("DebugOptymalizeMenuTurnOffObject true chair").status, ConsoleStatus::BadArguments);
}
