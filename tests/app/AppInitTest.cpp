/*
 * Runs the startup sequence of AppInit against a throwaway per-user folder and the packaged data,
 * then judges it by its step counter, the hooks it called, the log and the player configuration
 * left on disk. The fixture points the paths and the configuration environment at the folder and
 * reloads the configuration before a test begins. A test fills its hooks first and starts the
 * sequence afterwards. AppInit, LEManager and Config keep state reached through static calls, so
 * what one run records can show in the next.
 */
#include "app/AppInit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/DebugConfig.h"
#include "app/config/DevConfig.h"
#include "app/state/LEManager.h"
#include "app/state/MakeShureLEManagerWork.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "foundation/expressions/ExprNodes.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not a failure, so a caller that needs the
// file to exist has to compare its content.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test starts from a fresh per-user folder; the configuration store is
// read afresh from it, so that a test run after another in the same process
// does not see what the earlier one recorded.
class AppInitTest : public engine::testing::EngineFixture {
protected:
    // The process id keeps test processes running at once apart; within one process the name
    // repeats, hence the removal before the folder is created. A failed assertion here makes the
    // test framework skip the test body.
    void SetUp() override {
        EngineFixture::SetUp();
        user = fs::temp_directory_path() / ("appinit_" + std::to_string(::getpid()));
        fs::remove_all(user);
        fs::create_directories(user);
        ASSERT_TRUE(engine::Paths::Configure(user.string(), CONTROLROOM_DATA_DIR));
        LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(std::string(CONTROLROOM_DATA_DIR) + "/Languages"));
        ConfigEnvironment& env = Config::Environment();
        // By value: the configuration made by the first test keeps this hook.
        env.userDataFolder = [folder = user.string()] { return folder; };
        env.dataFolder = [] { return std::string(CONTROLROOM_DATA_DIR); };
        env.defaultLanguage = [] { return std::string("en-US"); };
        // Comes after the environment's functions are set, because the reload reads through them;
        // earlier it would not see this test's folder.
        Config::instance().Reload();
        AppInit::ResetForTests();
        AppInit::hooks().registerMessagePackResolvers = [this] { ++messagePackRegistrations; };
    }
    void TearDown() override {
        AppInit::ResetForTests();
        fs::remove_all(user);
        EngineFixture::TearDown();
    }
    // Read from disk at each call, so a test sees what the next start would find there, not what
    // the configuration holds in memory.
    std::string PlayerFile() const { return ReadAll(user / "Config" / "playerConfig.json"); }

    fs::path user;
    int messagePackRegistrations = 0;
    // Captures from construction on, before SetUp runs, so an error logged during the set-up would
    // also upset a test that compares the whole list of errors.
    engine::LogCapture log;
};

// A run of all 14 steps over an empty user folder counts the previous exit as clean. While it
// runs, the file already says false, so a killed process leaves that behind for the next start;
// quitting turns it to true.
TEST_F(AppInitTest, FirstRunRecordsCleanAndTheQuitHookMarksTheCleanEnd) {
    std::vector<std::string> steps;
    AppInit::hooks().membersSettingsInit = [&] { steps.push_back("members"); };
    AppInit::hooks().onsiteLogicInitialize = [&] { steps.push_back("onsite"); };
    // Filled in another order than they run: the mods' content wraps the types.
    AppInit::hooks().modsAfterTypes = [&] { steps.push_back("mods after"); };
    AppInit::hooks().loadAllTypes = [&] { steps.push_back("types"); };
    AppInit::hooks().modsBeforeTypes = [&] { steps.push_back("mods before"); };
    // Set by hand so that the comparison below sees the level that startup takes from the
    // scripting configuration, not one left by an earlier test.
    FuncCall::VerificationLevel = FuncCallVerificationLevel::NONE;
    AppInit::OnBeforeSceneLoadRuntimeMethod();

    EXPECT_EQ(AppInit::CountOnBeforeSceneLoadRuntimeMethod, 14);
    EXPECT_EQ(AppInit::LastExitStatus(), "clean");
    EXPECT_EQ(steps, (std::vector<std::string>{"members", "onsite", "mods before", "types", "mods after"}));
    EXPECT_EQ(messagePackRegistrations, 1);
    EXPECT_EQ(FuncCall::VerificationLevel, DevSection<ScriptingConfig>().funcCallVerification);
    EXPECT_EQ(LEManager::CurrentLocSet(), "en-US");
    RunFrames(2);
    EXPECT_EQ(LEManager::Get("text.descriptions.Yes"), "Yes") << "the packaged English table";
    EXPECT_NE(PlayerFile().find("\"wasCleanExit\": false"), std::string::npos) << PlayerFile();

    engine::Engine::RequestQuit();
    engine::Engine::Shutdown();
    EXPECT_NE(PlayerFile().find("\"wasCleanExit\": true"), std::string::npos) << PlayerFile();
}

// A run killed mid-write left temporary files in the per-user folder: the
// next start removes them before it writes anything, and leaves the rest.
TEST_F(AppInitTest, StartRemovesTheTemporaryFilesAKilledRunLeft) {
    // The two leftovers differ in folder and in ending, one with a further "_2" after the digits,
    // and both have to be recognised as temporary.
    const fs::path left = user / "Saves" / "killme.json.tmp99999999_2";
    const fs::path config = user / "Config" / "playerConfig.json.tmp99999999";
    const fs::path save = user / "Saves" / "killme.json";
    for (const fs::path& p : {left, config, save}) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "{}";
    }
    AppInit::OnBeforeSceneLoadRuntimeMethod();
    EXPECT_FALSE(fs::exists(left));
    EXPECT_FALSE(fs::exists(config));
    // Comparing the content also proves that the save still exists, as a removed file would read
    // as an empty string.
    EXPECT_EQ(ReadAll(save), "{}");
    EXPECT_EQ(AppInit::CountOnBeforeSceneLoadRuntimeMethod, 14);
}

// The throw leaves the counter at 3 and the types unloaded, yet the message pack registration
// still runs because it lies outside the part that is abandoned. The exit status stays "unknown"
// since the step that finds it comes later.
TEST_F(AppInitTest, FailureInStepThreeSkipsToTheMessagePackStep) {
    AppInit::hooks().membersSettingsInit = [] { throw std::runtime_error("members table broken"); };
    int later = 0;
    AppInit::hooks().loadAllTypes = [&] { ++later; };
    AppInit::OnBeforeSceneLoadRuntimeMethod();

    EXPECT_EQ(AppInit::CountOnBeforeSceneLoadRuntimeMethod, 3);
    EXPECT_EQ(AppInit::ErrorOnBeforeSceneLoadRuntimeMethod, "members table broken");
    EXPECT_EQ(AppInit::LastExitStatus(), "unknown");
    EXPECT_EQ(later, 0);
    EXPECT_EQ(messagePackRegistrations, 1);
    // The whole list is compared, so an additional error or another order fails as well; the
    // exception's text appears both inside a line and alone.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"try catch app init", "try catch app init e.Message=members table broken",
                                        "members table broken",
                                        "try catch app init CountOnBeforeSceneLoadRuntimeMethod=3"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "End InitializeMessagePack"));

    engine::Engine::RequestQuit();
    engine::Engine::Shutdown();
    EXPECT_EQ(PlayerFile().find("\"wasCleanExit\": false"), std::string::npos) << "no quit hook was installed";
}

// No quit happens between the two runs, so the second one reads the false that the first wrote and
// reports "dirty".
TEST_F(AppInitTest, SecondRunRepeatsTheStepsButNotTheRegistration) {
    bool sceneCheck = false;
    AppInit::hooks().registerSceneChangedCheck = [&] { sceneCheck = true; };
    AppInit::OnBeforeSceneLoadRuntimeMethod();
    AppInit::PublicOnBeforeSceneLoadRuntimeMethod();
    EXPECT_TRUE(AppInit::OnBeforeSceneLoadRuntimeMethodSecondTimeWas);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "OnBeforeSceneLoadRuntimeMethodWas second time"));
    EXPECT_EQ(AppInit::LastExitStatus(), "dirty") << "the first run marked this run unfinished";
    EXPECT_EQ(messagePackRegistrations, 1);
    // Compared with the configured switch rather than a fixed value, so the test holds whether the
    // packaged configuration turns the check on or off.
    EXPECT_EQ(sceneCheck, DevSection<DebugConfig>().VerifyEventHandlers);
}

TEST_F(AppInitTest, EmptyWatchedLabelSetsEnglishAndRunsTheSequenceAgain) {
    struct Case {
        const char* text;
        bool repaired;
    };
    for (const Case c : {Case{"Loaded", false}, Case{"", true}}) {
        // Clears the mark that the sequence has run, so that each case is judged by its own pass.
        AppInit::ResetForTests();
        log.Clear();
        auto go = engine::GameObject::Create("Watcher");
        auto* watcher = go.Get()->AddComponent<MakeShureLEManagerWork>();
        watcher->translateText = std::make_shared<engine::Text>("Text", c.text);
        int panelInits = 0;
        // Assigned after the component was added, yet its call is counted: the watcher looks at
        // the label during a frame, not at the moment it is added.
        watcher->gameplayOptionsPanel = [&] { ++panelInits; };
        RunFrames(1);
        EXPECT_EQ(panelInits, c.repaired ? 1 : 0) << c.text;
        EXPECT_EQ(AppInit::OnBeforeSceneLoadRuntimeMethodWas, c.repaired) << c.text;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "curentLocSet was null shoud not hapend fix me"), c.repaired)
            << "no language was set before";
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "PublicOnBeforeSceneLoadRuntimeMethod"), c.repaired);
        // The panel hook refers to the local counter, which ends with this pass, so the watcher
        // has to go before the next one begins.
        engine::Object::Destroy(go);
        RunFrames(1);
    }
    EXPECT_EQ(LEManager::CurrentLocSet(), "en-US");
}

}  // namespace
