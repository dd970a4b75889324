// Which commands each set registers, under which switch, and what is left
// when a set goes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/state/GameState.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "devtools/CommandManager.h"
#include "devtools/DevConsoleCommands.h"
#include "engine/console/SetCommands.h"
#include "engine/core/Input.h"
#include "engine/log/Log.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "DevtoolsFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

namespace {

// Each name here also stands in kGameplaySet, since the developer switch registers the cheats too.
// A new cheat goes into both lists, and the literal 33 that two tests below compare with goes up
// by one.
const std::vector<std::string> kCheats = {
    "StartCall", "StartCallFrom911", "Enable911Calls", "DisableCalls", "FinishDuty", "SkipDuty", "GameOver",
    "SpawnIncident", "SpawnIncidentAt", "SolveAllIncidents", "FireBurnCursor", "UnlockVehicle", "UnlockAllGears",
    "GiveMeTheMoney", "RemoveMeTheMoney", "AddCareerPoints", "RemoveCareerPoints", "AddReputation",
    "AddRandomSquad", "AddRandomSquadWithVehicle", "DealDamageToOnSiteSuspects", "KillAllSuspectsOnSite",
    "SetWeather", "SetTemperature", "SetPrecipitation", "SetWind", "AddExperienceToAllMembers",
    "AddExperienceToSelectedMember", "MissionSuccess", "StopAddingCareerPoints", "StopForceAreaExpand",
    "SetIncidentsMultiplier", "ModifyMembersAvailability"};

// Every command of each set as the game is designed to have it, written out
// here rather than taken from the code's tables, so that a command missing
// from a table is noticed.
const std::vector<std::string> kGameplaySet = {
    "EnableCheats", "ChangeLangTo", "ReportError", "SaveGame", "Save", "ResetConfig", "StartCall",
    "StartCallFrom911", "Enable911Calls", "DisableCalls", "FinishDuty", "SkipDuty", "GameOver", "SpawnIncident",
    "SpawnIncidentAt", "SolveAllIncidents", "FireBurnCursor", "UnlockVehicle", "UnlockAllGears",
    "GiveMeTheMoney", "RemoveMeTheMoney", "AddCareerPoints", "RemoveCareerPoints", "AddReputation",
    "AddRandomSquad", "AddRandomSquadWithVehicle", "DealDamageToOnSiteSuspects", "KillAllSuspectsOnSite",
    "SetWeather", "SetTemperature", "SetPrecipitation", "SetWind", "AddExperienceToAllMembers",
    "AddExperienceToSelectedMember", "MissionSuccess", "StopAddingCareerPoints", "StopForceAreaExpand",
    "SetIncidentsMultiplier", "ModifyMembersAvailability", "GiveMeTheMoneyFromMission",
    "RemoveMeTheMoneyFromMission", "UnlockAllVehicle", "Unlock", "CheckUnitBought", "Promote",
    "FinishDutyWithAddReputation", "EndGame", "GoToDuty", "SpeedTheGame", "HoldGameSpeed", "SetTimeSpeed1", "SetInfinityDuty", "SaveGameOnSlot",
    "LoadRandomDistrict", "SetIncidentsFactor", "SetSicknessChanceGlobal", "ShowCurrentWeatherTags",
    "ShowTotalCostAllDistrict", "AddNeighbersCheat", "ActivateStoryModule", "ActivateAllStoryModule",
    "LoadStoryModules", "LoadAlphaStoryModules", "LoadFreegameStoryModules", "ToggleActiveSMText",
    "MailsSetsendAlwaysMails", "SendMail", "SendMail2", "StartTutorial", "ShowCredits", "ShowNotification",
    "HowMuchIncidentsInSumary", "AddInjuredMember", "KillRandomSquad", "RemoveSquad", "LogCityName",
    "LogPlayerName", "DebugFieldLevelData", "DebugSetFieldLevelDataInt", "CheckLevelDataNow", "CheckLevelData",
    "StartCallTest", "RetestCall", "SelectedUnitsTellOnRadio", "TryBrokeRadioTooltip", "SpawnIncident20Time",
    "SpawnAllWaterIncidents", "SpawnRandom10ProcentAllIncident",
    "SetForceToNewSystemCalculateTimeToNextIncident", "StartEvent", "StartEventEventZone",
    "StartPlaneCrashEventTest", "StartCampaignBigfireEventTest", "StartCampaignProtest",
    "StartEventChangePopularityEvent", "CheckPopularityAll", "CheckPopularity", "SpawnAndSolve",
    "SpawnAndSolveVehicles", "TestSpawnAndSolve", "DealDamageToOnSiteMembers", "MakeOnSiteSuspectsImmortal",
    "StopAggresion", "AddGizmoSphereToScene", "TestTryRepairNotWorkingTeamMembers",
    "Test2TryRepairNotWorkingTeamMembers", "ResetFireGrid", "ToggleGrid", "ToggleGridFire", "ExtinguishFire",
    "SpawnIncidentCursor", "CameraSequenceCursor", "FacilitiesPoiCreateCursor", "SpawnSpeedCamera", "SpawnCcTv",
    "SpawnDrone", "HighlightDistrict", "SetDistrictColor", "AssignDispatcher", "AddDispatchersToAllDistrict",
    "ODShowToolTipIdDistrictId", "ToggleWaterPolygon", "ToggleWaterCoastPoints", "ToggleBeaches",
    "ToggleWaterAddresses", "ToggleDeepWater", "ToggleSeaPolygon", "ToggleWaterPOIMarkers", "ToggleRivers",
    "setLineWithParameter", "SetFasterUnJam", "SetFasterUnJam2", "SetChangePropertyBlock",
    "ODChangeMpbTransfrom", "ShowCountCityTileMaterial", "SetConfig", "ReloadConfig", "CheckDevConfig",
    "ToggleDragAndDrop", "SetSkipTime", "ChangeHideDebugAnoyingLogs", "ChangePostProces", "SetOptymalization",
    "DebugProfilingFire", "LEManagerToggleShowKey", "LEMToggleShowShortKey", "LEMSetTranslateRed",
    "LEMNameToYellow", "LEMKeyToYellow", "LEMNameKeyReset", "LEMRefresh", "LEMStaticTranslateGrean",
    "LEMStaticTranslateFindByKey", "LEMTranslateFindByName", "LEMGetKey", "ShowIsKeyInputEnable", "ThrowError",
    "LoadScene", "RemoveCutsceneScene", "UnloadUnusedAssets", "ODCountLoadedClip", "ODClearNoCacheClip",
    "ODGCCollect", "ODAllocateMemoryOnHeap", "ODAllNewObjectSearcher", "ODShowCountChldren",
    "ODIncidentListTagOptymaliz", "ODAddCanvasToUnitListInfo", "ODListViewStopUpdate", "ODBDebugLogVariable",
    "ODRemoveScreenEffect", "SoundsUnMuted", "DebugOptymalizeMenuTurnOffPostProces",
    "DebugOptymalizeCutsceneuTurnOffPostProces", "DebugOptymalizeMenuTurnOffObject", "ShowmemoryLogs",
    "ClearRenderTextureFromCameras", "ImportCalls", "ImportCalls911", "ImportIncidents", "ShowNode",
    "ODGetNavNodesCount", "ODGetNavNodesCost", "MakeAstarSearchesExplore", "MakeAstarSearchesSpecific",
    "ODPathFinderTest", "AStartForceToSearchPath", "SeekPathCheck", "ODASChangeEpsilonOnePointWas",
    "ODASChangeDebugHowNearonePointWas3", "ODASCalculateOnePointWas3",
    "ODASChangeDebugHowNearonePointWas4Precent", "ODASShowLogsBaseDebugLog",
    "ODASShowLogsCalculateOnePointWas3", "ODPoiTypeCountCityArea", "ODPoiTypeCountDistrict", "ODPoiTypeTest",
    "ODPoiTypeFastTest", "ODPoiType", "ODGetPOIFromAddres", "ODGetPOIDistanceFromAddres", "ODShowPOI",
    "ForTestRemoveAllStationWitchLast", "CityDataFuncLibraryNearByRoadVersion2Parameter"};

// The order of names is free because Built sorts them, but the spelling must match the registered
// name exactly, odd spellings included. A name that also stands in kGameplaySet, such as
// SetConfig, is expected from both sets.
const std::vector<std::string> kMenuSet = {
    "ChangeLangTo", "LoadGame", "UnlockAllCareerStages", "ResetConfig", "LoadRandomDistrict",
    "ShowTotalCostAllDistrict", "ODShowToolTipIdDistrictId", "SetConfig", "CheckDevConfig", "ChangePostProces",
    "ODSetLoadingWithManyGCCollect", "SetOptymalization", "DebugOptymalizeCutscene", "LEManagerToggleShowKey",
    "LEMToggleShowShortKey", "LEMSetTranslateRed", "LEMNameToYellow", "LEMKeyToYellow", "LEMNameKeyReset",
    "LEMRefresh", "LEMStaticTranslateGrean", "LEMStaticTranslateFindByKey", "LEMTranslateFindByName",
    "ODAllocateMemoryOnHeap", "ODListViewStopUpdate", "DebugOptymalizeMenuTurnOffPostProces",
    "DebugOptymalizeMenuTurnOffObject", "ODRmoveObjectByName", "ODRmoveAllObject", "ODRmoveAlmostAllObject",
    "ODCleanStatic", "ImportCalls", "ImportIncidents", "ImportCampaignCities", "ContinueGameAndGoToMenu",
    "ShowLauncher", "ChangeDevConfigDistrictDetectionOffsetValue", "SetPOIHowMuchPoiinBucket",
    // The README's credits scene from the main menu too.
    "ShowCredits"};

// While this is empty, Built drops nothing for it. A name put here is taken out of the expected
// list and the console must then not know it, so an entry left behind after its command is
// registered fails the developer-switch test.
const std::vector<std::string> kGameplayNotBuiltYet = {};

// Works for kMenuSet as the list above does for kGameplaySet. It also frees its names from the
// whole-program check at the end, which asks for built commands only.
const std::vector<std::string> kMenuNotBuiltYet = {};

// Designed commands of the gameplay set that the library owning their service
// registers in its install (the story library starts events by id and the
// campaign's area fire; the application loads scenes): the set reaches them
// through the console, and the whole-program runs type them.
const std::vector<std::string> kRegisteredByTheirLibraries = {"StartEvent", "StartCampaignBigfireEventTest",
                                                              "LoadScene"};

// The designed commands without the ones not built yet: when one lands, it
// comes off its not-built list.
std::vector<std::string> Built(const std::vector<std::string>& set, const std::vector<std::string>& notBuilt) {
    // For example, the set {Save, GameOver, EndGame} with {GameOver} not built gives {EndGame,
    // Save}. A name in notBuilt that the set does not have changes nothing.
    std::vector<std::string> built;
    for (const std::string& name : set)
        if (std::find(notBuilt.begin(), notBuilt.end(), name) == notBuilt.end()) built.push_back(name);
    // The callers compare the result with Sorted(Commands()) as whole vectors, so both sides need
    // the same order. Plain string comparison puts capitals before small letters, which makes
    // setLineWithParameter the last name of the gameplay set.
    std::sort(built.begin(), built.end());
    return built;
}

// Adds the developer switch to the shared fixture. The tests below use the fixture's console, its
// current game and RunFrames, and they create and destroy the command sets themselves.
class CommandRegistrationTest : public DevtoolsFixture {
protected:
    // The tests call this before they create a set and expect that set to follow the value. Tests
    // that never call it, such as the first one, count on the switch being off when they start.
    void DevCommandsSwitch(bool on) { DevSection<DevConfig>().devCommands = on; }
};

}  // namespace

// The matchers used here are exact: an extra command fails the test just as an absent one does.
// That is what shows that no cheat or developer command slips into the default configuration.
TEST_F(CommandRegistrationTest, DefaultConfigurationOffersOnlyTheAlwaysAvailableCommands) {
    CommandManager* gameplay = CommandManager::Create();
    EXPECT_THAT(Commands(), UnorderedElementsAre("EnableCheats", "ChangeLangTo", "ReportError", "SaveGame", "Save"));
    // The pointer-like list is tested before it is dereferenced. In the default configuration the
    // set keeps the names it registered, and they have to agree with what the console offers.
    ASSERT_TRUE(gameplay->registeredHandlers);
    EXPECT_THAT(*gameplay->registeredHandlers,
                UnorderedElementsAre("EnableCheats", "ChangeLangTo", "ReportError", "SaveGame", "Save"));
    engine::Object::Destroy(gameplay->gameObject());
    // The set's commands are expected to be gone after this one frame. Without it, names such as
    // SaveGame could still be in the console when the menu set is checked for its exact four.
    RunFrames(1);

    DevConsoleCommands::Create();
    EXPECT_THAT(Commands(), UnorderedElementsAre("ChangeLangTo", "LoadGame", "UnlockAllCareerStages", "ResetConfig"));
}

TEST_F(CommandRegistrationTest, EnableCheatsAddsTheCheatsOnceAndMarksOnlyALoadedGame) {
    // The round without a game shows that EnableCheats succeeds when there is nothing to mark. The
    // second round runs the same steps and also looks at the mark on the game.
    for (bool withGame : {false, true}) {
        SCOPED_TRACE(withGame ? "with a game" : "without a game");
        game = withGame ? std::make_shared<LevelData>() : nullptr;
        CommandManager* gameplay = CommandManager::Create();
        // Created after the set, so the capture starts just before the command whose message is
        // checked.
        engine::LogCapture log;
        ASSERT_EQ(console.Execute("EnableCheats").status, engine::ConsoleStatus::Ok);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Cheats enabled - have fun"));

        // The expected total is 37: the 33 cheats and four of the five commands that were there
        // before. EnableCheats is left out because it removes itself when it runs.
        std::vector<std::string> expected = kCheats;
        for (const char* always : {"ChangeLangTo", "ReportError", "SaveGame", "Save"}) expected.push_back(always);
        // Guards the handwritten list. The developer-switch test compares the size of the set's
        // own list with the same number, so both have to change together.
        EXPECT_EQ(kCheats.size(), 33u);
        EXPECT_THAT(Commands(), UnorderedElementsAreArray(expected));
        // A second try must be an unknown command, not a repeat that registers the cheats again.
        EXPECT_EQ(console.Execute("EnableCheats").status, engine::ConsoleStatus::UnknownCommand);
        // In the first round game is null, so the mark can be read in the second round only.
        if (game) {
            EXPECT_TRUE(game->cheatsUsed);
        }

        // A new set starts without cheats again.
        engine::Object::Destroy(gameplay->gameObject());
        RunFrames(1);
        EXPECT_THAT(Commands(), IsEmpty());
        CommandManager::Create();
        EXPECT_THAT(Commands(), UnorderedElementsAre("EnableCheats", "ChangeLangTo", "ReportError", "SaveGame", "Save"));
        // The pointer named gameplay belongs to the set destroyed above, so the new one is reached
        // through instance().
        engine::Object::Destroy(CommandManager::instance()->gameObject());
        RunFrames(1);
    }
}

TEST_F(CommandRegistrationTest, TheDeveloperSwitchRegistersEveryCommandOfBothSets) {
    // Has to come before Create, since the set created next is expected to register by this value.
    DevCommandsSwitch(true);
    CommandManager* gameplay = CommandManager::Create();
    // Under the switch the set starts without a list of names, unlike in the default configuration
    // where the list holds its five commands.
    EXPECT_FALSE(gameplay->registeredHandlers);
    std::vector<std::string> notHere = kGameplayNotBuiltYet;
    notHere.insert(notHere.end(), kRegisteredByTheirLibraries.begin(), kRegisteredByTheirLibraries.end());
    // Comparing sorted vectors also notices a name that is listed twice. The three commands
    // registered by their libraries are left out because this test creates the set alone.
    EXPECT_EQ(Sorted(Commands()), Built(kGameplaySet, notHere));
    // The comparison above would fail as well if one of these were registered. This loop adds a
    // message that tells which name has to leave its list.
    for (const std::string& name : notHere) EXPECT_FALSE(console.Has(name)) << name << " landed";

    // EnableCheats registers the cheats again and then goes; the list starts there.
    ASSERT_EQ(console.Execute("EnableCheats").status, engine::ConsoleStatus::Ok);
    EXPECT_FALSE(console.Has("EnableCheats"));
    ASSERT_TRUE(gameplay->registeredHandlers);
    // The list counts just the cheats that EnableCheats registered. The commands the switch had
    // registered before it are not in the list, although the console still has them.
    EXPECT_EQ(gameplay->registeredHandlers->size(), 33u);
    engine::Object::Destroy(gameplay->gameObject());
    RunFrames(1);
    // Shows that destroying the set takes away more than the 33 names in its list: the developer
    // commands registered before the list existed must go too.
    EXPECT_THAT(Commands(), IsEmpty());

    DevConsoleCommands* menu = DevConsoleCommands::Create();
    EXPECT_FALSE(menu->registeredHandlers);
    EXPECT_EQ(Sorted(Commands()), Built(kMenuSet, kMenuNotBuiltYet));
    for (const std::string& name : kMenuNotBuiltYet) EXPECT_FALSE(console.Has(name)) << name << " landed";
}

// Runs all four combinations of which set goes first and how the switch stands. The menu set is
// created first each time, so the gameplay set registers the shared names second and the menu set
// must get them back when gameplay leaves.
TEST_F(CommandRegistrationTest, ANameBothSetsRegisteredLivesWhileEitherSetDoes) {
    for (bool gameplayGoesFirst : {true, false}) {
        for (bool devSwitch : {false, true}) {
            SCOPED_TRACE(std::string(gameplayGoesFirst ? "gameplay set destroyed first" : "menu set destroyed first") +
                         (devSwitch ? ", developer switch" : ""));
            DevCommandsSwitch(devSwitch);
            DevConsoleCommands* menu = DevConsoleCommands::Create();
            CommandManager* gameplay = CommandManager::Create();
            // The two set types are different, so the conditional needs one side cast to their
            // common base before the other can convert to it.
            engine::Component* leaving = gameplayGoesFirst ? static_cast<engine::Component*>(gameplay) : menu;
            engine::Component* staying = gameplayGoesFirst ? static_cast<engine::Component*>(menu) : gameplay;
            // Taken from the concrete set and not from the Component pointer, because the owner is
            // compared as a bare address and a conversion to a base class may change the address.
            const void* stayingOwner = gameplayGoesFirst ? static_cast<const void*>(menu) : gameplay;
            engine::Object::Destroy(leaving->gameObject());
            RunFrames(1);

            // With the switch off and gameplay leaving first, the menu set still has ChangeLangTo
            // and ResetConfig but not LoadRandomDistrict. If the menu set leaves first,
            // ChangeLangTo alone remains of the three. With the switch on, all three remain either
            // way.
            for (const char* shared : {"ChangeLangTo", "ResetConfig", "LoadRandomDistrict"}) {
                // Without the switch the gameplay set has no ResetConfig or LoadRandomDistrict.
                const bool stayingHasIt =
                    std::string(shared) == "ChangeLangTo" || devSwitch || (gameplayGoesFirst && shared != std::string("LoadRandomDistrict"));
                SCOPED_TRACE(shared);
                // An ASSERT, since the next step dereferences what Find returns and needs the
                // command to be there.
                ASSERT_EQ(console.Has(shared), stayingHasIt);
                if (stayingHasIt) {
                    EXPECT_EQ(console.Find(shared)->owner, stayingOwner);
                }
            }
            // Having the right owner is not enough: the handler that remains must also still run
            // after the other set has been destroyed.
            EXPECT_EQ(console.Execute("ChangeLangTo en-US").status, engine::ConsoleStatus::Ok);

            engine::Object::Destroy(staying->gameObject());
            RunFrames(1);
            EXPECT_THAT(Commands(), IsEmpty());
        }
    }
}

TEST_F(CommandRegistrationTest, FourTouchesHeldOpenTheConsoleOncePerSecond) {
    CommandManager::Create();
    for (int finger = 0; finger < 4; ++finger) engine::Input::InjectTouchDown(finger, {10.0f * finger, 10.0f});
    engine::LogCapture log;
    int opened = 0;
    // The touches are held for three and a half seconds. The extra half second keeps the third
    // opening well inside the run, so small rounding in the summed frame steps does not change the
    // count.
    const int frames = static_cast<int>(3.5f / kStep);
    for (int i = 0; i < frames; ++i) {
        // Hidden before each frame, so a visible console afterwards means that this frame opened
        // it. Without this, one opening would be counted again in every later frame.
        console.Hide();
        RunFrames(1);
        if (console.IsVisible()) ++opened;
    }
    // Openings after one, two and three seconds make 3. Opening at the first touch as well would
    // make 4, so the count also shows that the touches must be held for a second first.
    EXPECT_EQ(opened, 3);
    // Compares all Info messages, so each opening logs exactly one line and nothing else is logged
    // at that level.
    EXPECT_EQ(log.Messages(engine::LogLevel::Info), std::vector<std::string>(3, "OpenConsole"));
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    // The injected touches are held in the engine's input and not in this test, so they are let go
    // here before another test runs.
    engine::Input::Reset();
}

TEST_F(CommandRegistrationTest, OtherLibrariesDeveloperCommandsFollowTheSwitchOfTheLatestSet) {
    int floods = 0;
    console.RegisterDeveloper(engine::ConsoleFunction<>("StartFlood", [&] { ++floods; }));
    // The switch goes off, on and off again. The last round shows that a command offered to one
    // set does not stay in the console for the next.
    for (bool devSwitch : {false, true, false}) {
        SCOPED_TRACE(devSwitch ? "developer switch" : "default configuration");
        DevCommandsSwitch(devSwitch);
        DevConsoleCommands* menu = DevConsoleCommands::Create();
        EXPECT_EQ(console.Has("StartFlood"), devSwitch);
        EXPECT_EQ(console.Execute("StartFlood").ok(), devSwitch);
        engine::Object::Destroy(menu->gameObject());
        RunFrames(1);
    }
    // Of the three rounds, just the middle one could run the command.
    EXPECT_EQ(floods, 1);
    // Cheats do not open them.
    CommandManager::Create();
    // The switch is still off from the last round of the loop, so the check that follows sees the
    // effect of EnableCheats alone.
    ASSERT_EQ(console.Execute("EnableCheats").status, engine::ConsoleStatus::Ok);
    EXPECT_FALSE(console.Has("StartFlood"));
}

TEST_F(CommandRegistrationTest, EveryCheatRunMarksTheGameItRunsOn) {
    struct Case {
        const char* name;
        bool devSwitch;
        const char* command;
        bool marked;
    };
    // The last field is the value cheatsUsed must have after the command. Every row must answer
    // Ok, the refused field included: there the command itself succeeds, but the protected field
    // keeps its value and the game stays unmarked.
    const Case cases[] = {
        // The developer switch registers the cheats without EnableCheats.
        {"cheat under the developer switch", true, "StopForceAreaExpand", true},
        {"developer command", true, "LogCityName", false},
        {"always-available command", false, "ChangeLangTo en-US", false},
        // Developer commands that change the game mark it too; diagnostics do not.
        {"incident factor", true, "SetIncidentsFactor 2", true},
        {"sickness chance", true, "SetSicknessChanceGlobal 0.5", true},
        {"injured members", true, "AddInjuredMember 1", true},
        {"field of the game", true, "DebugSetFieldLevelDataInt money 7", true},
        {"refused field", true, "DebugSetFieldLevelDataInt cheatsUsed 1", false},
        {"calls import", true, "ImportCalls conversations", false},
        {"path cache tuning", true, "ODASChangeEpsilonOnePointWas 0.5", false},
        {"formula switch", true, "SetForceToNewSystemCalculateTimeToNextIncident true", false},
    };
    // The formula switch acts on the city's incident clock.
    IncidentSpawner::SetCurrent(std::make_shared<IncidentSpawner>(engine::Handle<engine::GameObject>(), nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DevCommandsSwitch(c.devSwitch);
        // Each row gets a fresh game, since a mark left by the row before would fail the next row
        // that expects none.
        game = std::make_shared<LevelData>();
        CommandManager* gameplay = CommandManager::Create();
        ASSERT_EQ(console.Execute(c.command).status, engine::ConsoleStatus::Ok);
        EXPECT_EQ(game->cheatsUsed, c.marked);
        engine::Object::Destroy(gameplay->gameObject());
        RunFrames(1);
    }

    // The current spawner is shared through a static call, so it is taken back once the rows that
    // need it are done.
    IncidentSpawner::SetCurrent(nullptr);

    // Cheats enabled on one game mark the next game the set runs them on.
    DevCommandsSwitch(false);
    game = std::make_shared<LevelData>();
    CommandManager::Create();
    ASSERT_EQ(console.Execute("EnableCheats").status, engine::ConsoleStatus::Ok);
    // EnableCheats ran on the game before this one. The new game starts unmarked and is marked by
    // the cheat itself, which shows that a cheat looks up the current game when it runs and not
    // when it is registered.
    game = std::make_shared<LevelData>();
    EXPECT_FALSE(game->cheatsUsed);
    ASSERT_EQ(console.Execute("SetIncidentsMultiplier 2").status, engine::ConsoleStatus::Ok);
    EXPECT_TRUE(game->cheatsUsed);
}

// A command a library adds after the set's table was first read joins the
// next set, under the switch it was added with, and leaves with the set.
TEST_F(CommandRegistrationTest, ALibrarysLaterCommandJoinsTheNextSetUnderItsSwitch) {
    // Clearing in a destructor also happens when a failed ASSERT leaves the test early. The
    // command added below captures the local runs by reference, so it must not stay in the shared
    // set for a later test.
    struct Refilled {
        // The next test's set-up adds the libraries' commands again.
        ~Refilled() { engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE).Clear(); }
    } refilled;
    // Reads the table before the Add below, which is the order this test is about. Without this
    // read the command could simply be part of the first reading.
    EXPECT_FALSE(TableNames<CommandManager>().empty());
    int runs = 0;
    engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE)
        .Add(engine::SetAccess::Cheat, engine::ConsoleFunction<>("CountCheat", [&] { ++runs; }));
    game = std::make_shared<LevelData>();
    CommandManager* gameplay = CommandManager::Create();
    // The command was added with cheat access and the switch is off, so a new set holds it back
    // until EnableCheats runs.
    EXPECT_FALSE(console.Has("CountCheat"));
    ASSERT_EQ(console.Execute("EnableCheats").status, engine::ConsoleStatus::Ok);
    // EnableCheats has already marked the game. The mark is taken off so that the check below can
    // only be met by CountCheat.
    game->cheatsUsed = false;
    ASSERT_EQ(console.Execute("CountCheat").status, engine::ConsoleStatus::Ok);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(game->cheatsUsed);
    engine::Object::Destroy(gameplay->gameObject());
    RunFrames(1);
    EXPECT_FALSE(console.Has("CountCheat"));
}

// The whole-program run of every command (tests/game/scripts/dev_commands_table.txt)
// types each built command of both sets with example arguments in the main
// menu and in a duty, and fails on an error line. The commands that end the
// duty or leave the scene are typed by the runs named here instead.
TEST_F(CommandRegistrationTest, TheWholeProgramRunTypesEveryBuiltCommand) {
    const std::string scripts = std::string(CONTROLROOM_TEST_DIR) + "/../game/scripts/";
    // Collects the first word of each line that is neither empty nor a # comment:
    // "AddInjuredMember 1" gives AddInjuredMember. For a line without a space, find returns npos
    // and substr takes the whole line.
    auto firstWords = [](const std::string& path) {
        std::ifstream in(path);
        // A script that cannot be opened fails with its path, and the test goes on with an empty
        // set of words.
        EXPECT_TRUE(in) << path;
        std::set<std::string> words;
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') words.insert(line.substr(0, line.find(' ')));
        return words;
    };
    const std::set<std::string> typed = firstWords(scripts + "dev_commands_table.txt");
    // Maps a command to the script that types it. An entry here excuses the command from the
    // table, so each one is checked against its script below.
    const std::map<std::string, std::string> elsewhere = {
        {"FinishDuty", "blackout_event.txt"},
        {"SkipDuty", "duty_runs_to_its_end.txt"},
        {"GameOver", "summary_game_over.txt"},
        {"GoToDuty", "duty_runs_to_its_end.txt"},
        {"FinishDutyWithAddReputation", "summary_next_duty.txt"},
        {"Promote", "summary_campaign_promotion.txt"},
        {"LoadGame", "console_save_and_load.txt"},
        {"SpawnAndSolve", "incident_solver.txt"},
        {"SpawnAndSolveVehicles", "incident_solver.txt"},
        {"ShowCredits", "credits_scene.txt"},
        {"LoadScene", "console_save_and_load.txt"},
        {"ODRmoveAllObject", "game_dev_menu_tools.txt"},
        {"ODRmoveAlmostAllObject", "game_dev_menu_tools.txt"},
        {"ODCleanStatic", "game_dev_menu_tools.txt"},
        {"ShowLauncher", "game_dev_menu_tools.txt"},
        {"ImportCampaignCities", "game_dev_menu_tools.txt"},
        {"ContinueGameAndGoToMenu", "game_dev_soak.txt"},
        {"TestSpawnAndSolve", "game_dev_test_spawn_and_solve.txt"},
    };
    for (const auto& [name, script] : elsewhere) EXPECT_TRUE(firstWords(scripts + script).contains(name)) << name;

    // The three commands registered by their libraries stay in this list, because a whole-program
    // run has those libraries. LoadScene is covered by the map above and the other two must be in
    // the table.
    std::vector<std::string> built = Built(kGameplaySet, kGameplayNotBuiltYet);
    // Names that both sets have come in twice here, which merely repeats their check.
    for (const std::string& name : Built(kMenuSet, kMenuNotBuiltYet)) built.push_back(name);
    for (const std::string& name : built) {
        // A random district comes from the map web service, which a hermetic
        // run answers for no district: the game-state tests cover its state.
        if (name == "LoadRandomDistrict" || elsewhere.contains(name)) continue;
        EXPECT_TRUE(typed.contains(name)) << name << " is typed by no whole-program run";
    }
}
