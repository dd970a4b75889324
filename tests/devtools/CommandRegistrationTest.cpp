// Which commands each set registers, under which switch, and what is left
// when a set goes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devtools/CommandManager.h"
#include "devtools/DevConsoleCommands.h"
#include "engine/core/Input.h"
#include "engine/log/Log.h"
#include "DevtoolsFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

namespace {

const std::vector<std::string> kCheats = {
    "StartCall", "StartCallFrom911", "Enable911Calls", "DisableCalls", "FinishDuty", "SkipDuty", "GameOver",
    "SpawnIncident", "SpawnIncidentAt", "SolveAllIncidents", "FireBurnCursor", "UnlockVehicle", "UnlockAllGears",
    "GiveMeTheMoney", "RemoveMeTheMoney", "AddCareerPoints", "RemoveCareerPoints", "AddReputation",
    "AddRandomSquad", "AddRandomSquadWithVehicle", "DealDamageToOnSiteSuspects", "KillAllSuspectsOnSite",
    "SetWeather", "SetTemperature", "SetPrecipitation", "SetWind", "AddExperienceToAllMembers",
    "AddExperienceToSelectedMember", "MissionSuccess", "StopAddingCareerPoints", "StopForceAreaExpand",
    "SetIncidentsMultiplier", "ModifyMembersAvailability"};

class CommandRegistrationTest : public DevtoolsFixture {
protected:
    void DevCommandsSwitch(bool on) { Config::instance().devConfig.devCommands = on; }
};

}  // namespace

TEST_F(CommandRegistrationTest, DefaultConfigurationOffersOnlyTheAlwaysAvailableCommands) {
    CommandManager* gameplay = CommandManager::Create();
    EXPECT_THAT(Commands(), UnorderedElementsAre("EnableCheats", "ChangeLangTo", "ReportError", "SaveGame", "Save"));
    ASSERT_TRUE(gameplay->registeredHandlers);
    EXPECT_THAT(*gameplay->registeredHandlers,
                ElementsAre("EnableCheats", "ChangeLangTo", "ReportError", "SaveGame", "Save"));
    engine::Object::Destroy(gameplay->gameObject());
    RunFrames(1);

    DevConsoleCommands::Create();
    EXPECT_THAT(Commands(), UnorderedElementsAre("ChangeLangTo", "LoadGame", "UnlockAllCareerStages", "ResetConfig"));
}

TEST_F(CommandRegistrationTest, EnableCheatsAddsTheCheatsOnceAndMarksOnlyALoadedGame) {
    for (bool withGame : {false, true}) {
        SCOPED_TRACE(withGame ? "with a game" : "without a game");
        game = withGame ? std::make_shared<LevelData>() : nullptr;
        CommandManager* gameplay = CommandManager::Create();
        engine::LogCapture log;
        ASSERT_EQ(console.Execute("EnableCheats").status, engine::ConsoleStatus::Ok);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Cheats enabled - have fun"));

        std::vector<std::string> expected = kCheats;
        for (const char* always : {"ChangeLangTo", "ReportError", "SaveGame", "Save"}) expected.push_back(always);
        EXPECT_EQ(kCheats.size(), 33u);
        EXPECT_THAT(Commands(), UnorderedElementsAreArray(expected));
        EXPECT_EQ(console.Execute("EnableCheats").status, engine::ConsoleStatus::UnknownCommand);
        if (game) {
            EXPECT_TRUE(game->cheatsUsed);
        }

        // A new set starts without cheats again.
        engine::Object::Destroy(gameplay->gameObject());
        RunFrames(1);
        EXPECT_THAT(Commands(), IsEmpty());
        CommandManager::Create();
        EXPECT_THAT(Commands(), UnorderedElementsAre("EnableCheats", "ChangeLangTo", "ReportError", "SaveGame", "Save"));
        engine::Object::Destroy(CommandManager::instance()->gameObject());
        RunFrames(1);
    }
}

TEST_F(CommandRegistrationTest, TheDeveloperSwitchRegistersEveryCommandOfBothSets) {
    DevCommandsSwitch(true);
    CommandManager* gameplay = CommandManager::Create();
    EXPECT_FALSE(gameplay->registeredHandlers);
    EXPECT_EQ(Sorted(Commands()), TableNames<CommandManager>());
    EXPECT_THAT(Commands(), IsSupersetOf({"GiveMeTheMoneyFromMission", "DebugSetFieldLevelDataInt", "ResetConfig"}));

    // EnableCheats registers the cheats again and then goes; the list starts there.
    ASSERT_EQ(console.Execute("EnableCheats").status, engine::ConsoleStatus::Ok);
    EXPECT_FALSE(console.Has("EnableCheats"));
    ASSERT_TRUE(gameplay->registeredHandlers);
    EXPECT_EQ(gameplay->registeredHandlers->size(), 33u);
    engine::Object::Destroy(gameplay->gameObject());
    RunFrames(1);
    EXPECT_THAT(Commands(), IsEmpty());

    DevConsoleCommands* menu = DevConsoleCommands::Create();
    EXPECT_FALSE(menu->registeredHandlers);
    EXPECT_EQ(Sorted(Commands()), TableNames<DevConsoleCommands>());
    EXPECT_THAT(Commands(), IsSupersetOf({"LoadRandomDistrict", "ShowTotalCostAllDistrict"}));
}

TEST_F(CommandRegistrationTest, ANameBothSetsRegisteredLivesWhileEitherSetDoes) {
    for (bool gameplayGoesFirst : {true, false}) {
        for (bool devSwitch : {false, true}) {
            SCOPED_TRACE(std::string(gameplayGoesFirst ? "gameplay set destroyed first" : "menu set destroyed first") +
                         (devSwitch ? ", developer switch" : ""));
            DevCommandsSwitch(devSwitch);
            DevConsoleCommands* menu = DevConsoleCommands::Create();
            CommandManager* gameplay = CommandManager::Create();
            engine::Component* leaving = gameplayGoesFirst ? static_cast<engine::Component*>(gameplay) : menu;
            engine::Component* staying = gameplayGoesFirst ? static_cast<engine::Component*>(menu) : gameplay;
            const void* stayingOwner = gameplayGoesFirst ? static_cast<const void*>(menu) : gameplay;
            engine::Object::Destroy(leaving->gameObject());
            RunFrames(1);

            for (const char* shared : {"ChangeLangTo", "ResetConfig", "LoadRandomDistrict"}) {
                // Without the switch the gameplay set has no ResetConfig or LoadRandomDistrict.
                const bool stayingHasIt =
                    std::string(shared) == "ChangeLangTo" || devSwitch || (gameplayGoesFirst && shared != std::string("LoadRandomDistrict"));
                SCOPED_TRACE(shared);
                ASSERT_EQ(console.Has(shared), stayingHasIt);
                if (stayingHasIt) {
                    EXPECT_EQ(console.Find(shared)->owner, stayingOwner);
                }
            }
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
    const int frames = static_cast<int>(3.5f / kStep);
    for (int i = 0; i < frames; ++i) {
        console.Hide();
        RunFrames(1);
        if (console.IsVisible()) ++opened;
    }
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>(3, "OpenConsole"));
    engine::Input::Reset();
}
