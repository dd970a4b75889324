// What the model's install fills: the game-state check and the team members'
// hooks into the current game (duty number, new level).
#include "model/ModelWiring.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/AppInit.h"
#include "app/state/GameState.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/console/testing/EmptiedSet.h"
#include "engine/core/FrameSplit.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/expressions/ExprHooks.h"
#include "foundation/updates/UpdateSystem.h"
#include "foundation/updates/UtilsGameTime.h"
#include "engine/core/testing/SeamSwap.h"
#include "model/duty/CitySetUpServices.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/statistics/Statistics.h"

namespace {

// Each test installs the library afresh; the slots it fills get back what
// they held, so the library's other tests in the same process see no install.
class ModelWiringTest : public engine::testing::EngineFixture {
protected:
    // Made before the install, so it holds only what the install adds.
    engine::testing::EmptiedSet gameplaySet_{ManagementState::GAMEPLAY_SCENE};

    // The engine is set up before the model installs itself. The members below were already
    // constructed by then, so they hold the slots' values from before the install.
    void SetUp() override {
        EngineFixture::SetUp();
        ModelWiring::Install();
    }
    // These three are set through functions and have no swap object among the members, so they are
    // put back by hand. The clock and the event queue are cleared to null, while the splitter gets
    // its earlier value. All of this happens before the engine itself is torn down.
    void TearDown() override {
        Utils::SetGameplayClock(nullptr);
        ExprHooks::SetEventQueue(nullptr);
        engine::FrameSplit::SetSplitter(splitter_);
        EngineFixture::TearDown();
    }

private:
    // Taken while the fixture is constructed, which is before SetUp runs the install. Reading it
    // any later would save the installed splitter and make the restore in TearDown pointless.
    engine::FrameSplit::Splitter splitter_ = engine::FrameSplit::splitter();
    // These swaps end when the fixture object is destroyed, after TearDown has finished. If the
    // install starts to fill another slot, it needs a swap here too, or its value stays behind for
    // the tests that follow in the same process.
    SeamSwap<SeamFn<double()>> gameTimeStep_{engine::ConsoleRunner::GameTimeStep()};
    SeamSwap<decltype(CitySetUpServices::setUp)> citySetUp_{CitySetUpServices::setUp};
    SeamSwap<decltype(UpdateSystem::hooks.checkLevelData)> checkLevelData_{UpdateSystem::hooks.checkLevelData};
    SeamSwap<decltype(ButtonAssignment::hooks.gameStateExists)> gameStateExists_{ButtonAssignment::hooks.gameStateExists};
    SeamSwap<decltype(ButtonAssignment::hooks.unselectDrone)> unselectDrone_{ButtonAssignment::hooks.unselectDrone};
    SeamSwap<decltype(TeamMember::currentDutyNumber)> dutyNumber_{TeamMember::currentDutyNumber};
    SeamSwap<decltype(TeamMember::onPromoted)> onPromoted_{TeamMember::onPromoted};
    SeamSwap<decltype(TeamMember::onNewLevel)> onNewLevel_{TeamMember::onNewLevel};
    SeamSwap<decltype(AppInit::hooks().loadAllTypes)> loadAllTypes_{AppInit::hooks().loadAllTypes};
};

// Goes through the installed hooks one after another against a single game: the level data check,
// the duty number, the new level event, and last the duty number when there is no game. The game
// is put in place after the install, so the hooks pass only if they ask the provider when called.
TEST_F(ModelWiringTest, GameStateCheckAndTeamMemberSeamsReadTheCurrentGame) {
    auto game = std::make_shared<LevelData>();
    game->dutyNumber = 6;
    game->activeStatistics = std::make_shared<Statistics>();
    game->squads.push_back(std::make_shared<Squad>());  // a squad without its map unit
    // The lambda holds its own shared pointer to the same object, so the statistics the hooks
    // write to are the ones examined below.
    SeamSwap current(LevelDataHelper::levelDataProvider(), [game] { return game; });

    {
        // The capture lasts for this block, so the error looked for comes from the check and not
        // from the steps after it.
        engine::LogCapture log;
        // An assertion and not an expectation: with the slot unfilled the test stops here instead
        // of calling it.
        ASSERT_TRUE(UpdateSystem::hooks.checkLevelData);
        UpdateSystem::hooks.checkLevelData();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "squad not have unit why this is error"));
    }

    ASSERT_TRUE(TeamMember::currentDutyNumber);
    EXPECT_EQ(TeamMember::currentDutyNumber(), 6);

    auto member = std::make_shared<Fireman>();
    member->appearance = std::make_shared<PersonDetails>();
    member->AddExperience(1e6f);  // straight to the top rank: a new level
    // Has to be an assertion, since the next two lines index element 0. The size of exactly 1 also
    // shows that one large gain of experience, 1000000 points here, records a single event however
    // many ranks it passes.
    ASSERT_EQ(game->activeStatistics->lastDutyMemberEvents.size(), 1u);
    // Compares pointers, so the event must refer to this very member and not to a copy of it.
    EXPECT_EQ(game->activeStatistics->lastDutyMemberEvents[0]->member, member);
    EXPECT_EQ(game->activeStatistics->lastDutyMemberEvents[0]->type, TeamMemberEvent::TeamMemberEventType::NEW_LEVEL);

    // A second swap on the same provider, laid over `current`. Locals are destroyed in reverse
    // order, so this one gives back the test's game first and `current` then gives back what was
    // there before the test.
    SeamSwap none(LevelDataHelper::levelDataProvider(), [] { return std::shared_ptr<LevelData>(); });
    // With a null game the hook must answer 0 and not read through the pointer; the 6 seen earlier
    // must not linger either.
    EXPECT_EQ(TeamMember::currentDutyNumber(), 0);
}

// The commands on the game state come with the model's install, each under the
// switch that offers it; the gameplay set registers them from there.
TEST_F(ModelWiringTest, AddsTheGameStateCommandsToTheGameplaySet) {
    using A = engine::SetAccess;
    // The whole map is compared, so a command that is missing, added or offered under another
    // switch fails the test. Any change to the installed commands needs the same change here. The
    // order of the entries does not matter, because the map sorts them by name.
    const std::map<std::string, A> expected = {
        {"Enable911Calls", A::Cheat}, {"DisableCalls", A::Cheat}, {"FinishDuty", A::Cheat}, {"SkipDuty", A::Cheat},
        {"GameOver", A::Cheat}, {"SolveAllIncidents", A::Cheat}, {"StopAddingCareerPoints", A::Cheat},
        {"UnlockVehicle", A::Cheat}, {"UnlockAllGears", A::Cheat}, {"GiveMeTheMoney", A::Cheat},
        {"RemoveMeTheMoney", A::Cheat}, {"AddCareerPoints", A::Cheat}, {"RemoveCareerPoints", A::Cheat},
        {"AddReputation", A::Cheat}, {"AddRandomSquad", A::Cheat}, {"AddRandomSquadWithVehicle", A::Cheat},
        {"SetWeather", A::Cheat}, {"SetTemperature", A::Cheat}, {"SetPrecipitation", A::Cheat},
        {"SetWind", A::Cheat}, {"MissionSuccess", A::Cheat}, {"AddExperienceToAllMembers", A::Cheat},
        {"AddExperienceToSelectedMember", A::Cheat}, {"StopForceAreaExpand", A::Cheat},
        {"SetIncidentsMultiplier", A::Cheat}, {"ModifyMembersAvailability", A::Cheat},
        {"GiveMeTheMoneyFromMission", A::Changing}, {"RemoveMeTheMoneyFromMission", A::Changing},
        {"UnlockAllVehicle", A::Changing}, {"Unlock", A::Changing}, {"CheckUnitBought", A::Developer},
        {"Promote", A::Changing}, {"EndGame", A::Changing}, {"SpeedTheGame", A::Developer},
        {"SetTimeSpeed1", A::Developer}, {"HoldGameSpeed", A::Developer}, {"SetInfinityDuty", A::Changing},
        {"SetIncidentsFactor", A::Changing}, {"SetSicknessChanceGlobal", A::Changing},
        {"ShowCurrentWeatherTags", A::Developer}, {"ActivateStoryModule", A::Changing},
        {"ActivateAllStoryModule", A::Changing}, {"LoadStoryModules", A::Changing},
        {"LoadAlphaStoryModules", A::Changing}, {"LoadFreegameStoryModules", A::Changing},
        {"MailsSetsendAlwaysMails", A::Developer}, {"SendMail", A::Changing}, {"SendMail2", A::Changing},
        {"AddInjuredMember", A::Changing}, {"KillRandomSquad", A::Changing}, {"LogCityName", A::Developer},
        {"LogPlayerName", A::Developer}, {"DebugFieldLevelData", A::Developer},
        {"DebugSetFieldLevelDataInt", A::Developer}, {"CheckLevelDataNow", A::Developer},
        {"CheckLevelData", A::Developer}, {"RemoveSquad", A::Developer},
        {"FinishDutyWithAddReputation", A::Changing}};
    EXPECT_EQ(gameplaySet_.Added(), expected);

    // Each runs on the current game, whichever set registered it.
    auto game = std::make_shared<LevelData>();
    // This game is made after SetUp has installed the commands, so a command can reach it only by
    // asking the provider at the time it is invoked.
    SeamSwap current(LevelDataHelper::levelDataProvider(), [game] { return game; });
    const auto& entries = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE).Entries();
    // Picks one command by name and runs it with a single argument; the others are left alone, as
    // they would act on the game too. If the name were not found, nothing would run and the
    // multiplier would keep its initial value.
    for (const engine::SetCommand& entry : entries)
        if (entry.command.name == "SetIncidentsMultiplier") entry.command.invoke({2.5f});
    // The 2.5 passed to the command has to arrive unchanged in the game the provider answers,
    // which shows both the argument and the target are right.
    EXPECT_FLOAT_EQ(game->incidentsMultiplier, 2.5f);
}

}  // namespace
