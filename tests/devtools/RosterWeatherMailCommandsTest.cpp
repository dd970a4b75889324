// The cheats and developer commands that go through the facade's roster,
// weather, mail and health operations, over the packaged catalogue and
// recording fakes of the story and city services.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DevtoolsFixture.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "devtools/CommandManager.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "model/catalogue/GameContent.h"
#include "model/story/GenericObjective.h"
#include "model/story/mail/MailToSend.h"
#include "model/story/mail/MailType.h"
#include "model/game/ModelServicesSwap.h"
#include "model/people/PersonDetails.h"
#include "model/game/ProgressData.h"
#include "model/squads/Squad.h"
#include "model/statistics/Statistics.h"
#include "model/story/StoryServices.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"
#include "model/duty/WeatherForecast.h"
#include "model/people/Dispatcher.h"
#include "story/events/ScenarioEvent.h"
#include "tests/model/story/mail/RecordingStory.h"

using engine::ConsoleStatus;
using engine::LogCapture;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The city's incident-tag factors of a forecast step.
class WeatherCity : public IModelCity {
public:
    // The pairs are handed out with t_slippery first, while the test using this fake expects
    // t_cold first, so it notices whether the command orders the tags itself.
    std::vector<std::pair<std::string, float>> WeatherConditions(int32_t time) const override {
        askedTime = time;
        return {{"t_slippery", 1.5f}, {"t_cold", 2.0f}};
    }
    // Mutable because the const override writes it; -1 means nobody has asked yet.
    mutable int32_t askedTime = -1;
};

// The catalogue is loaded once and shared by the whole suite, while the game, the story fake and
// the commands are made anew for each test, so a test may change the roster but should leave the
// catalogue alone.
class RosterWeatherMailCommandsTest : public DevtoolsFixture {
protected:
    static void SetUpTestSuite() {
        GameContent& c = GameContent::instance();
        c.Clear();
        // The reader has to be in place before LoadAllTypes runs on the next line.
        c.resourceReader = GameContent::PackagedReader(CONTROLROOM_DATA_DIR);
        c.LoadAllTypes();
    }
    // GameContent is a process-wide singleton, so it is emptied here for suites that run later in
    // the same program.
    static void TearDownTestSuite() { GameContent::instance().Clear(); }
    void SetUp() override {
        DevtoolsFixture::SetUp();
        // The name lists are static and stay until TearDown resets them; tests here create people
        // with names, such as the dispatchers.
        PersonDetails::Builder::InitializeNames(std::string("Default"));
        // Switched on before CommandManager::Create below, so the flag already holds when the
        // commands are set up.
        DevSection<DevConfig>().devCommands = true;
        game = std::make_shared<LevelData>();
        game->activeStatistics = std::make_shared<Statistics>();
        CommandManager::Create();
    }
    void TearDown() override {
        PersonDetails::Builder::names.reset();
        DevtoolsFixture::TearDown();
    }
    // Lists type ids in roster order; a squad without a vehicle becomes "-" rather than being
    // skipped, so the length always equals the number of squads.
    std::vector<std::string> SquadVehicles() const {
        std::vector<std::string> ids;
        for (const auto& s : game->squads) ids.push_back(s->vehicle ? s->vehicle->ofTypeId : "-");
        return ids;
    }
    // Must stay declared above previousStory: members are initialised in declaration order and
    // destroyed in reverse, so the fake exists before the seam gets its raw pointer and outlives
    // the swap.
    std::shared_ptr<RecordingStory> story = std::make_shared<RecordingStory>();
    SeamSwap<Seam<IStoryServices>> previousStory{StorySeams::services, story.get()};
};

}  // namespace

TEST_F(RosterWeatherMailCommandsTest, AddRandomSquadMapsTheTypeToAServiceByExactName) {
    struct Case {
        const char* line;
        const char* askedService;  // what the facade was asked for; none for the army van
        std::vector<std::string> vehicles;
        const char* added;
    };
    // Without a number one squad is added. The match is case-sensitive: "Police" asks for NONE and
    // adds nothing, yet the command still reports Ok, so the count in the log is what tells the
    // rows apart.
    const Case cases[] = {
        {"AddRandomSquad police 2", "POLICE", {"ve_polcar", "ve_polcar"}, "Added 2 units"},
        {"AddRandomSquad police", "POLICE", {"ve_polcar"}, "Added 1 units"},
        {"AddRandomSquad Police", "NONE", {}, "Added 0 units"},
        {"AddRandomSquad medical", "MEDICAL", {}, "Added 0 units"},  // nothing unlocked for it
        {"AddRandomSquad army 3", nullptr, {"ve_armyvan", "ve_armyvan", "ve_armyvan"}, "Added 3 units"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new game for each row, otherwise squads from earlier rows would be counted again.
        game = std::make_shared<LevelData>();
        // With a single unlocked vehicle the random choice has one outcome for police and none for
        // medical. The army row gets its vans although ve_armyvan is not unlocked here.
        game->progressData->UnlockVehicles({"ve_polcar"});
        // Captured per row, so a message from an earlier row cannot satisfy the checks below.
        LogCapture log;
        EXPECT_EQ(console.Execute(c.line).status, ConsoleStatus::Ok);
        EXPECT_EQ(SquadVehicles(), c.vehicles);
        if (c.askedService)
            EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("Random squad added of type ") + c.askedService));
        else
            EXPECT_FALSE(log.Contains(LogLevel::Info, "Random squad added of type"));
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.added));
    }
    // The army van comes full of soldiers.
    ASSERT_FALSE(game->squads.empty());
    // The game still holds the roster of the last row, which is the army one.
    EXPECT_EQ(game->squads.front()->members.size(), 8u);
}

// The vehicle is added without this test unlocking it. An unknown id makes the command fail, and
// the roster keeps just the squad it already had.
TEST_F(RosterWeatherMailCommandsTest, AddRandomSquadWithVehicleRefusesAnIdTheCatalogueLacks) {
    EXPECT_EQ(console.Execute("AddRandomSquadWithVehicle ve_firetank").status, ConsoleStatus::Ok);
    EXPECT_THAT(SquadVehicles(), ElementsAre("ve_firetank"));
    EXPECT_EQ(game->squads.front()->members.size(), 3u);

    LogCapture log;
    EXPECT_EQ(console.Execute("AddRandomSquadWithVehicle ve_nosuchthing").status, ConsoleStatus::Failed);
    EXPECT_THAT(SquadVehicles(), ElementsAre("ve_firetank"));
}

TEST_F(RosterWeatherMailCommandsTest, WeatherCommandsFillTheirSeriesAndRestartTheForecast) {
    struct Case {
        const char* line;
        // The values expected after the command; series it does not name keep their starting
        // value. SetWeather takes temperature, precipitation and wind speed in that order, so "-3
        // 4 12" leaves the direction at 90, while SetWind takes speed and then direction.
        float temperature, precipitation, windSpeed, windDir;
        bool snow;
    };
    // The forecast starts at 20 degrees, 1 mm, 3 m/s from 90 degrees, rain.
    const Case cases[] = {
        {"SetTemperature -0.5", -0.5f, 1, 3, 90, true},
        {"SetTemperature 0", 0, 1, 3, 90, false},
        {"SetWeather -3 4 12", -3, 4, 12, 90, true},
        {"SetWeather 25 0 1", 25, 0, 1, 90, false},
        {"SetPrecipitation 7.5", 20, 7.5f, 3, 90, false},
        {"SetWind 9 270", 20, 1, 9, 270, false},
    };
    // Snow depends on the temperature being strictly below zero: -0.5 turns it on and 0 does not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto forecast = std::make_shared<WeatherForecast>();
        forecast->temperature.assign(WeatherForecast::kSamples, 20);
        forecast->precipitation.assign(WeatherForecast::kSamples, 1);
        forecast->windSpeed.assign(WeatherForecast::kSamples, 3);
        forecast->windDir.assign(WeatherForecast::kSamples, 90);
        game->weatherData = forecast;
        // Counts a notification only when it carries this very forecast object, so a command that
        // published a replacement would leave it at 0, and one that published twice would make it
        // 2.
        int published = 0;
        auto sub = LevelDataHelper::WeatherForecastChanged.Subscribe(
            [&](const std::shared_ptr<WeatherForecast>& f) { published += f == forecast; });
        EXPECT_EQ(console.Execute(c.line).status, ConsoleStatus::Ok);
        EXPECT_EQ(published, 1);
        // Comparing whole vectors checks the length as well as every sample, so filling only part
        // of a series fails.
        EXPECT_EQ(forecast->temperature, std::vector<float>(WeatherForecast::kSamples, c.temperature));
        EXPECT_EQ(forecast->precipitation, std::vector<float>(WeatherForecast::kSamples, c.precipitation));
        EXPECT_EQ(forecast->windSpeed, std::vector<float>(WeatherForecast::kSamples, c.windSpeed));
        EXPECT_EQ(forecast->windDir, std::vector<float>(WeatherForecast::kSamples, c.windDir));
        EXPECT_EQ(forecast->changeRainToSnow, c.snow);
    }
    // With a game but no forecast there is nothing to fill, and the command reports failure.
    game->weatherData = nullptr;
    EXPECT_EQ(console.Execute("SetTemperature 5").status, ConsoleStatus::Failed);
}

TEST_F(RosterWeatherMailCommandsTest, ShowCurrentWeatherTagsLogsTheTagsWithoutFactors) {
    auto city = std::make_shared<WeatherCity>();
    LogCapture log;
    {
        // The swap lives only in this block; the city itself is held by the shared pointer
        // outside, so it can still be read afterwards.
        ModelServicesSwap swap(city);
        EXPECT_EQ(console.Execute("ShowCurrentWeatherTags 5").status, ConsoleStatus::Ok);
    }
    EXPECT_EQ(city->askedTime, 5);
    // ElementsAre demands exactly these two warnings in this order, each the bare tag without its
    // 1.5 or 2.0.
    EXPECT_THAT(log.Messages(LogLevel::Warning), ElementsAre("t_cold", "t_slippery"));
}

TEST_F(RosterWeatherMailCommandsTest, SendMailQueuesTheMailOfEachKnownTypeOnly) {
    struct Case {
        const char* line;
        std::vector<std::string> queued;
    };
    // An unknown or wrongly cased type still returns Ok, so only the queue shows that nothing was
    // sent. SendMail2 takes a mail id and queues it unchanged, without needing a known type.
    const Case cases[] = {
        {"SendMail welcome", {"mail_start"}},
        {"SendMail wife", {"mail_wife"}},
        {"SendMail fakebomb", {"mail_fakebomb"}},
        {"SendMail placeHolder", {"mail_placeHolder"}},
        {"SendMail Welcome", {}},
        {"SendMail beer", {}},  // no man on the roster writes it
        {"SendMail2 mail_anything", {"mail_anything"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The recording story is shared by all rows, so mail from the previous row has to go
        // first.
        story->queued.clear();
        EXPECT_EQ(console.Execute(c.line).status, ConsoleStatus::Ok);
        EXPECT_EQ(story->QueuedIds(), c.queued);
    }
}

TEST_F(RosterWeatherMailCommandsTest, AddInjuredMemberSendsNewFiremenToHospital) {
    game->dutyNumber = 300;  // past what eight bits hold
    int hospitalEvents = 0;
    auto sub = LevelDataHelper::UpdateTeamMemberHospitalized.Subscribe(
        [&](const std::vector<std::shared_ptr<TeamMember>>&) { ++hospitalEvents; });

    // A count of zero adds nobody but still raises the hospital event once.
    EXPECT_EQ(console.Execute("AddInjuredMember 0").status, ConsoleStatus::Ok);
    EXPECT_THAT(game->injuredMembers, IsEmpty());
    EXPECT_EQ(hospitalEvents, 1);

    console.Execute("AddInjuredMember 3");
    EXPECT_EQ(hospitalEvents, 2);
    ASSERT_EQ(game->injuredMembers.size(), 3u);
    for (const auto& member : game->injuredMembers) {
        EXPECT_TRUE(std::dynamic_pointer_cast<Fireman>(member));
        EXPECT_TRUE(member->injured);
        EXPECT_GE(member->hp, 10.0f);
        EXPECT_LE(member->hp, 79.0f);
        // The round trip through int proves that hp is a whole number: 42.0 survives it, 42.5
        // would come back as 42.
        EXPECT_EQ(member->hp, static_cast<float>(static_cast<int>(member->hp)));
        EXPECT_EQ(member->injuredOnDutyNumber, 300);
        EXPECT_TRUE(member->appearance);
    }
    // Each injury is entered in the statistics twice over, as a count and as an event of the last
    // duty.
    EXPECT_EQ(game->activeStatistics->GetInjuredMembersCount(), 3);
    EXPECT_EQ(game->activeStatistics->lastDutyMemberEvents.size(), 3u);

    // Without a game the command still returns Ok, but it adds nobody and raises no event, so the
    // counter stays at 2.
    game = nullptr;
    EXPECT_EQ(console.Execute("AddInjuredMember 2").status, ConsoleStatus::Ok);
    EXPECT_EQ(hospitalEvents, 2);
}

TEST_F(RosterWeatherMailCommandsTest, MissionSuccessMarksTheObjectiveToSucceedAtDutyEnd) {
    auto objective = std::make_shared<GenericObjective>();
    objective->id = "obj_a";
    game->allObjectives.push_back(objective);
    // An id that matches no objective is not an error for the command; the objective must simply
    // stay unmarked.
    EXPECT_EQ(console.Execute("MissionSuccess obj_b").status, ConsoleStatus::Ok);
    EXPECT_NE(objective->GetCompletionState(), ObjectiveCompletionState::WILL_FINISH_WITH_SUCCESS);
    EXPECT_EQ(console.Execute("MissionSuccess obj_a").status, ConsoleStatus::Ok);
    EXPECT_EQ(objective->GetCompletionState(), ObjectiveCompletionState::WILL_FINISH_WITH_SUCCESS);
}

// The dispatcher list suggests the hired ones by full name; a name no hired
// dispatcher has fails the assignment, and without a game both fail.
TEST_F(RosterWeatherMailCommandsTest, DispatchersAreSuggestedAndAssignedByFullName) {
    // The dispatchers are random, so the expected names below are read from their appearance
    // instead of being written out.
    std::shared_ptr<Dispatcher> anna = Dispatcher::RandomDispatcher();
    std::shared_ptr<Dispatcher> ben = Dispatcher::RandomDispatcher();
    game->dispatchers = {anna, ben};
    EXPECT_THAT(DispatcherCommands::HiredNames(),
                ::testing::ElementsAre(anna->appearance->FullName(), ben->appearance->FullName()));

    engine::LogCapture log;
    // The quotes keep both words together as one argument; the logged error shows the full name.
    EXPECT_EQ(console.Execute("AssignDispatcher \"Nobody Known\" Monte-Carlo").status, engine::ConsoleStatus::Failed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no hired dispatcher named 'Nobody Known'"));
    EXPECT_TRUE(game->cheatsUsed) << "a command that changes the game marks it";

    game.reset();
    // Called directly, the name list throws without a game, whereas the command run through the
    // console comes back as Failed.
    EXPECT_ANY_THROW(DispatcherCommands::HiredNames());
    EXPECT_EQ(console.Execute("AssignDispatcher \"Nobody Known\" Monte-Carlo").status, engine::ConsoleStatus::Failed);
}

TEST_F(RosterWeatherMailCommandsTest, ListsWithoutTheirSceneOfferNothingOrFail) {
    EXPECT_THAT(TutorialCommands::TutorialIds(), ::testing::IsEmpty());
    EXPECT_THAT(CommandManager::CurrentIncidentAutocomplete(), ::testing::IsEmpty());
    // The event list needs no running scene and equals the scenario ids; the next check rules out
    // that the two agree merely by both being empty.
    EXPECT_EQ(CommandManager::EventAutocomplete(), ScenarioEvent::eventsIds());
    EXPECT_FALSE(CommandManager::EventAutocomplete().empty());
    // Without a duty controller there are no units to name.
    EXPECT_ANY_THROW(GameStateCommands::SquadsOnTheMap());
}
