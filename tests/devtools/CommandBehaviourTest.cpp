// What the commands do to the current game: typed arguments of each parameter
// type, fields by name, unlocks, refused names and commands this build lacks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "app/state/LEManager.h"
#include "start/GameSaves.h"
#include "calls/window/CallWindow.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/stage/OnsiteScene.h"
#include "tests/units/SceneTestSupport.h"
#include "units/unit/Unit.h"
#include "model/duty/GameManager.h"
#include "devtools/CommandManager.h"
#include "foundation/testing/ScriptedRandomSource.h"
#include "devtools/DevConsoleCommands.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "foundation/updates/UpdateSystem.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "model/game/ProgressData.h"
#include "DevtoolsFixture.h"

using engine::ConsoleStatus;
using engine::LogLevel;

namespace {

// Gives each test a new game and a command manager, with the developer commands switched on before
// the manager is made.
class CommandBehaviourTest : public DevtoolsFixture {
protected:
    void SetUp() override {
        DevtoolsFixture::SetUp();
        DevSection<DevConfig>().devCommands = true;
        game = std::make_shared<LevelData>();
        CommandManager::Create();
    }
    void TearDown() override {
        // This flag is static and a command can raise it, so it is lowered for the tests that
        // follow.
        UpdateSystem::checkLevelDataIsOk = false;
        DevtoolsFixture::TearDown();
    }
};

// One console line, the status it must return, and a check on the game. For a refused line the
// check asks for the untouched starting value.
struct TypedCase {
    const char* line;
    ConsoleStatus status;
    std::function<bool(const LevelData&)> changed;  // what the line must have done (or left alone)
};

}  // namespace

TEST_F(CommandBehaviourTest, ArgumentsOfEveryParameterTypeReachTheGame) {
    const TypedCase cases[] = {
        // whole numbers
        {"AddCareerPoints 5", ConsoleStatus::Ok, [](const LevelData& g) { return g.careerPoints == 5; }},
        {"AddCareerPoints -3", ConsoleStatus::Ok, [](const LevelData& g) { return g.careerPoints == -3; }},
        {"AddCareerPoints 1.5", ConsoleStatus::BadArguments, [](const LevelData& g) { return g.careerPoints == 0; }},
        {"AddCareerPoints", ConsoleStatus::BadArguments, [](const LevelData& g) { return g.careerPoints == 0; }},
        // decimal numbers
        {"SetIncidentsMultiplier 2.5", ConsoleStatus::Ok, [](const LevelData& g) { return g.incidentsMultiplier == 2.5f; }},
        {"SetIncidentsFactor 1e-1", ConsoleStatus::Ok, [](const LevelData& g) { return g.incidentFactor == 0.1f; }},
        {"SetIncidentsMultiplier lots", ConsoleStatus::BadArguments,
         [](const LevelData& g) { return g.incidentsMultiplier == 1.0f; }},
        // true/false
        {"CheckLevelData true", ConsoleStatus::Ok, [](const LevelData&) { return UpdateSystem::checkLevelDataIsOk; }},
        {"CheckLevelData maybe", ConsoleStatus::BadArguments,
         [](const LevelData&) { return !UpdateSystem::checkLevelDataIsOk; }},
        // texts, quoted or not, with a whole number after them
        {"DebugSetFieldLevelDataInt money 7", ConsoleStatus::Ok, [](const LevelData& g) { return g.money == 7; }},
        {"DebugSetFieldLevelDataInt \"money\" 8", ConsoleStatus::Ok, [](const LevelData& g) { return g.money == 8; }},
        {"Unlock stage_senior", ConsoleStatus::Ok, [](const LevelData& g) {
             // A stage name raises the highest unlocked stage.
             return g.progressData->maxUnlockedCareerStage == LevelDataCareerStage::SENIOR;
         }},
        {"Unlock stage_nobody", ConsoleStatus::Failed, [](const LevelData& g) {
             // An unknown stage fails and leaves the stage at MIDDLE, where a new game starts.
             return g.progressData->maxUnlockedCareerStage == LevelDataCareerStage::MIDDLE;
         }},
        // a trailing default
        {"StopAddingCareerPoints", ConsoleStatus::Ok, [](const LevelData&) { return true; }},
        {"ModifyMembersAvailability police 2 5", ConsoleStatus::Ok,
         [](const LevelData& g) { return g.membersAvailability != nullptr; }},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Every row starts from a new game. Otherwise adding -3 after the row that added 5 would
        // leave 2 and not the expected -3.
        game = std::make_shared<LevelData>();
        // Without this the "maybe" row would see the true left by the row before it.
        UpdateSystem::checkLevelDataIsOk = false;
        // StopAddingCareerPoints needs the duty controller: this scene has none.
        const ConsoleStatus expected =
            std::string(c.line) == "StopAddingCareerPoints" ? ConsoleStatus::Failed : c.status;
        EXPECT_EQ(console.Execute(c.line).status, expected);
        // Checked even when the status is wrong, so a failure shows both what was reported and
        // what happened to the game.
        EXPECT_TRUE(c.changed(*game));
    }
}

TEST_F(CommandBehaviourTest, FieldsByNameReachOnlyRegisteredMembers) {
    game->money = 50000;
    engine::LogCapture log;
    console.Execute("DebugFieldLevelData money");
    EXPECT_THAT(log.Messages(LogLevel::Info), ::testing::Contains("50000"));

    console.Execute("DebugSetFieldLevelDataInt money 7");
    // The match ignores order and other lines; it asks only that the old and the new value are
    // both reported.
    EXPECT_THAT(log.Messages(LogLevel::Info), ::testing::IsSupersetOf({"Before =50000", "After =7"}));
    EXPECT_EQ(game->money, 7);
    // A written field marks the game as cheated; a refused one below does not.
    EXPECT_TRUE(game->cheatsUsed);
    // Lowered so that the check after the refused commands shows whether one of them raised it
    // again.
    game->cheatsUsed = false;

    // A bool field is no whole number; a method or an unknown name is no field.
    log.Clear();
    // The log was cleared just before, so the three refusals below must produce exactly three
    // error lines in this order.
    console.Execute("DebugSetFieldLevelDataInt cheatsUsed 1");
    // Names are matched by exact case: Money is unknown although money is a field.
    console.Execute("DebugSetFieldLevelDataInt Money 1");
    console.Execute("DebugFieldLevelData CareerPoints");
    EXPECT_THAT(log.Messages(LogLevel::Error), ::testing::ElementsAre("field is not int", "field not exists",
                                                                       "field not exists"));
    EXPECT_FALSE(game->cheatsUsed);
    EXPECT_EQ(game->money, 7);
}

TEST_F(CommandBehaviourTest, UnlockTellsFeatureNamesByExactCase) {
    engine::LogCapture log;
    EXPECT_EQ(console.Execute("Unlock Robot").status, ConsoleStatus::Ok);
    EXPECT_TRUE(game->progressData->defuseRobotUnlock);
    // The wrong case still returns Ok; the error line is the sign that nothing was recognised. An
    // unknown stage name, by contrast, returns Failed.
    EXPECT_EQ(console.Execute("Unlock robot").status, ConsoleStatus::Ok);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "trying konwert itemId to ProgressUnlocks and fail itemId=robot"));
}

// Commands react to a missing game in two ways: some return Failed, others return Ok and at most
// log a warning. Ok therefore means that the command ran, not that it changed anything.
TEST_F(CommandBehaviourTest, WithoutAGameCommandsFailOrWarnAsTheyShould) {
    game = nullptr;
    engine::LogCapture log;
    EXPECT_EQ(console.Execute("GiveMeTheMoney").status, ConsoleStatus::Failed);
    EXPECT_EQ(console.Execute("SaveGame x").status, ConsoleStatus::Failed);
    EXPECT_EQ(console.Execute("SetSicknessChanceGlobal 0.5").status, ConsoleStatus::Ok);
    EXPECT_EQ(console.Execute("Enable911Calls").status, ConsoleStatus::Ok);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Enabling 911 calls failed"));
    EXPECT_EQ(console.Execute("DisableCalls").status, ConsoleStatus::Ok);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Calls disabling failed"));
}

TEST_F(CommandBehaviourTest, MoneyCommandsChangeTheGamesMoney) {
    game->money = 50000;
    console.Execute("GiveMeTheMoneyFromMission");
    // The mission reward adds 1000 to the 50000.
    EXPECT_EQ(game->money, 51000);
    console.Execute("RemoveMeTheMoneyFromMission");
    console.Execute("GiveMeTheMoney");
    // Removing the reward returns to 50000, and the large gift adds 10000000 to that.
    EXPECT_EQ(game->money, 10050000);
}

TEST_F(CommandBehaviourTest, SaveNamesAreNamesNeverPaths) {
    // The names try a parent folder, both kinds of slash, a control character and the bare parent
    // name. After C++ escaping the third reaches the console with two backslashes, and the bell
    // name is sent in quotes.
    for (const char* name : {"../outside", "a/b", "a\\\\b", "\"bell\x07\"", ".."}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        EXPECT_EQ(console.Execute(std::string("SaveGame ") + name).status, ConsoleStatus::Failed);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "a save name is a plain file name"));
    }
    // Looks for a file that the first name could have put outside the save folder.
    EXPECT_FALSE(std::filesystem::exists(user + "/outside.json"));
    // The folder may not exist, which is fine. Existence is tested first because is_empty throws
    // on a missing path.
    EXPECT_FALSE(std::filesystem::exists(GameSaves::GetSaveDirectory()) &&
                 !std::filesystem::is_empty(GameSaves::GetSaveDirectory()));
}

// Refusing these names protects two files that share the save folder with the saved games. The
// capitalised GlobalProgress is refused too, although the file is spelled globalProgress.json, so
// case makes no difference.
TEST_F(CommandBehaviourTest, ASaveNamedAfterTheCareerProgressIsRefused) {
    // The console line of the hostile input, and the scenario medals' twin.
    std::ifstream in(std::string(CONTROLROOM_TEST_DIR) + "/fixtures/hostile/save-named-globalProgress.console");
    std::string hostile;
    // Stops the test if the fixture file is missing or empty; otherwise an empty line would be run
    // as the command.
    ASSERT_TRUE(std::getline(in, hostile));
    game->progressData = std::make_shared<ProgressData>();
    const std::string folder = GameSaves::GetSaveDirectory();
    std::filesystem::create_directories(folder);
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before a command runs.
    for (const char* document : {"globalProgress.json", "scenarios.json"}) std::ofstream(folder + "/" + document) << "kept";
    for (const std::string& line : {hostile, std::string("SaveGame scenarios"), std::string("SaveGame GlobalProgress")}) {
        SCOPED_TRACE(line);
        engine::LogCapture log;
        EXPECT_EQ(console.Execute(line).status, ConsoleStatus::Failed);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "a save name is a plain file name"));
    }
    // The files must still hold the marker text: a Failed status alone would not show that nothing
    // was written.
    for (const char* document : {"globalProgress.json", "scenarios.json"}) {
        std::ifstream file(folder + "/" + document);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "kept") << document;
    }
}

TEST_F(CommandBehaviourTest, LoadGameWithoutAPerUserFolderReadsNothing) {
    DevConsoleCommands::Create();
    // Takes the per-user folder away after the commands are created, so the load command itself
    // meets the missing folder.
    engine::Paths::Reset();
    engine::LogCapture log;
    EXPECT_EQ(console.Execute("LoadGame tmp").status, ConsoleStatus::Failed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no save folder"));
    // An empty folder joined to the name tmp would give a path that begins with /tmp, so no error
    // line may contain that.
    for (const std::string& line : log.Messages(LogLevel::Error)) EXPECT_EQ(line.find("/tmp"), std::string::npos) << line;
}

TEST_F(CommandBehaviourTest, LanguageCodesComeFromTheLanguageList) {
    const std::string before = LEManager::CurrentLocSet();
    // The codes are an unknown language, one with a path in it, and one with a control character.
    // The hex escape ends before the U, which is no hex digit.
    for (const char* code : {"xx-XX", "../en-US", "\"en\x01US\""}) {
        SCOPED_TRACE(code);
        engine::LogCapture log;
        // A refused code still returns Ok, so the refusal shows in the error line and in the
        // unchanged language.
        EXPECT_EQ(console.Execute(std::string("ChangeLangTo ") + code).status, ConsoleStatus::Ok);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't load language file"));
        EXPECT_EQ(LEManager::CurrentLocSet(), before);
    }
}

// The options window starts from the preferred language and its Save applies
// it: a switch that did not move it was undone by the next Save.
TEST_F(CommandBehaviourTest, ALanguageSwitchIsThePreferredLanguageOnlyWhenItTookEffect) {
    const std::string before = LEManager::CurrentLocSet();
    // A reference, so the checks below read the current setting after each command; the next line
    // keeps a copy for restoring it.
    std::string& preferred = Config::instance().playerConfig.preferredLanguage;
    const std::string preferredBefore = preferred;
    EXPECT_EQ(console.Execute("ChangeLangTo pl-PL").status, ConsoleStatus::Ok);
    EXPECT_EQ(LEManager::CurrentLocSet(), "pl-PL");
    EXPECT_EQ(preferred, "pl-PL");
    EXPECT_EQ(console.Execute("ChangeLangTo xx-XX").status, ConsoleStatus::Ok);
    EXPECT_EQ(preferred, "pl-PL") << "a refused code keeps the language shown and preferred";
    EXPECT_EQ(console.Execute("ChangeLangTo en-US").status, ConsoleStatus::Ok);
    EXPECT_EQ(preferred, "en-US");
    // Language and preference outlive the test, so both are put back. If no language was set at
    // the start, en-US is used, since an empty code names no language.
    LEManager::SetCurrentLocSet(before.empty() ? "en-US" : before);
    preferred = preferredBefore;
}

// Without a configured report address the error report has nowhere to go.
TEST_F(CommandBehaviourTest, ReportErrorWithoutAnAddressSaysOneErrorLine) {
    engine::LogCapture log;
    EXPECT_EQ(console.Execute("ReportError").status, ConsoleStatus::Ok);
    // ElementsAre allows no second error line; the command itself still counts as having run.
    EXPECT_THAT(log.Messages(LogLevel::Error),
                ::testing::ElementsAre("ReportError: no error report address is configured"));
}

TEST_F(CommandBehaviourTest, StartCallRingsInTheScenesCallWindowAndSuggestsPackagedCalls) {
    {
        engine::LogCapture log;
        // Without a call window the command fails outright. The block ends this capture before the
        // loop opens its own.
        EXPECT_EQ(console.Execute("StartCall c_1").status, ConsoleStatus::Failed);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "no call window in this scene"));
    }
    CallWindow::Create();
    for (const char* line : {"StartCall c_1", "StartCallFrom911 c_911_x"}) {
        SCOPED_TRACE(line);
        engine::LogCapture log;
        EXPECT_EQ(console.Execute(line).status, ConsoleStatus::Ok);
        // The call id is what follows the first space in the line.
        const std::string id = std::string(line).substr(std::string(line).find(' ') + 1);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "starting call " + id));
        // The failed load shows up some frames after the command, not at once. Ten frames let it
        // finish, so the next call meets a free window.
        for (int i = 0; i < 10; ++i) engine::Engine::Frame();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to load call: '" + id + "'")) << "no such call: the window is free";
    }
    const std::vector<std::string> calls911 = CallCommands::Calls911Ids();
    EXPECT_THAT(calls911, ::testing::Contains("c_911_house_fire"));
    // The suggestions for the 911 command must leave out calls whose id starts with c_op_.
    for (const std::string& id : calls911) EXPECT_FALSE(id.starts_with("c_op_")) << id;
}

// The on-site commands act on the stage of the first selected unit.
TEST_F(CommandBehaviourTest, OnsiteCommandsActOnTheFirstSelectedUnitsStage) {
    auto managerObject = engine::GameObject::Create("manager");
    // The manager keeps the selection that the on-site commands read, so it must exist before the
    // first command.
    auto* manager = managerObject->AddComponent<GameManager>();
    EXPECT_NE(console.Execute("KillAllSuspectsOnSite").status, ConsoleStatus::Ok) << "nothing selected";

    // The vehicle types are registered before the maker builds a unit from one of them.
    unitstest::RegisterVehicles();
    unitstest::UnitMaker maker;
    Unit* unit = maker.Make("tv_pol");
    manager->SelectUnit(unit, false, false);
    {
        engine::LogCapture log;
        // A selected unit that is at no scene gives a warning and Ok, unlike the empty selection
        // above, which is not Ok.
        EXPECT_EQ(console.Execute("DealDamageToOnSiteSuspects 10").status, ConsoleStatus::Ok);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Selected unit, don't have assigned onSite'"));
    }

    auto a = std::make_shared<SuspectRecord>();
    a->id = "a";
    a->onsiteItemType = OnsiteItemType::SUSPECT;
    // A copy of the first record, so the type is the same and only the id needs changing.
    auto b = std::make_shared<SuspectRecord>(*a);
    b->id = "b";
    auto holder = engine::GameObject::Create("holder");
    OnsiteScene* stage = OnsiteScene::NewScene(nullptr, nullptr, {a, b}, holder->transform());
    // Ties the selected unit to the stage; from here on the commands find the two suspects through
    // it.
    unit->atOnsite = OnsiteSceneRef(stage);
    {
        // No hit wounds: a wounded suspect leaves the stage's list of suspects.
        ScriptedRandomSource rolls{0.99f, 0.99f, 0.99f, 0.99f, 0.99f, 0.99f, 0.99f, 0.99f};
        // The scripted rolls are used only until this block ends, so the command that follows it
        // does not draw from them.
        ScopedSharedRandom scoped(rolls);
        EXPECT_EQ(console.Execute("DealDamageToOnSiteSuspects 10").status, ConsoleStatus::Ok);
    }
    // Each suspect loses the full 10 points from 100; the damage is not shared between them.
    EXPECT_FLOAT_EQ(a->hp, 90);
    EXPECT_FLOAT_EQ(b->hp, 90);
    EXPECT_EQ(console.Execute("KillAllSuspectsOnSite").status, ConsoleStatus::Ok);
    EXPECT_FLOAT_EQ(a->hp, 0);
    EXPECT_FLOAT_EQ(b->hp, 0);
    // Killing also takes the suspects out of play, beyond bringing their points to 0.
    EXPECT_FALSE(a->isActive);
    EXPECT_FALSE(b->isActive);
}

namespace {

// A game clock the test pauses and takes out of duty mode, read by the waits
// while it lives.
class HeldClock : public IGameplayClock {
public:
    // Registers itself by plain pointer, and the destructor clears it again. The clock must
    // therefore outlive the frames that read it, and a second one alive at the same time would
    // replace it.
    HeldClock() { Utils::SetGameplayClock(this); }
    ~HeldClock() override { Utils::SetGameplayClock(nullptr); }
    // A paused clock adds nothing however many frames run; otherwise 60 frames make one second of
    // game time.
    float GameTimeDelta() const override { return paused ? 0.0f : 1.0f / 60.0f; }
    bool IsDutyMode() const override { return duty; }
    // Starts paused and on duty; the test changes one of the two at a time to see which one holds
    // the spawns.
    bool paused = true, duty = true;
};

}  // namespace

// Without a city the first spawn fails with the spawner's line: that line
// shows when a spawn was reached.
TEST_F(CommandBehaviourTest, AShareOfAllIncidentsIsSpacedByGameTime) {
    auto managerObject = engine::GameObject::Create("manager");
    managerObject->AddComponent<GameManager>();
    auto catalogue = std::make_shared<IncidentTypes>();
    // One type under one id is enough, as the test needs a spawn to be attempted and not to
    // succeed.
    catalogue->incidentTypes["rep_brawl"] = std::make_shared<IncidentType>();
    SeamSwap types(IncidentsServices::incidentTypes, catalogue);
    HeldClock clock;
    ScriptedRandomSource rolls;
    rolls.PushInts({1, 1});  // every type, both runs
    ScopedSharedRandom scoped(rolls);
    // The spawner's complaint serves as the sign that a spawn was attempted. The log is passed in
    // because each run has its own capture.
    const auto spawned = [](const engine::LogCapture& log) { return log.Contains("no incident spawner"); };
    {
        engine::LogCapture log;
        ASSERT_EQ(console.Execute("SpawnRandom10ProcentAllIncident").status, ConsoleStatus::Ok);
        RunFrames(60);
        EXPECT_FALSE(spawned(log)) << "a paused game holds the spawns, however long the frames run";
        // Nothing but the pause is changed here, so the spawn that follows is due to game time
        // moving again.
        clock.paused = false;
        EXPECT_TRUE(RunUntil([&] { return spawned(log); }, 60));
    }
    {
        engine::LogCapture log;
        ASSERT_EQ(console.Execute("SpawnRandom10ProcentAllIncident").status, ConsoleStatus::Ok);
        // The clock still runs from the first part, so leaving the duty is the only thing that can
        // hold back this second run.
        clock.duty = false;
        RunFrames(60);
        EXPECT_FALSE(spawned(log)) << "leaving the duty ends the spawns";
    }
}
