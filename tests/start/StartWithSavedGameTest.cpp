/*
 * Continues saved games and checks what the start adds or changes on the way: extra story modules,
 * district prices, the stored config and the remembered neighbour costs. Continue drives one start
 * through to the loaded map and returns the current game, and SavedAndRead sends a game through
 * the serializer, so that a second Continue sees only what a save keeps. The config and the
 * StartServices values are global, so tests set or copy them before the start and read them again
 * after it.
 */
#include "start/StartWithSavedGame.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "app/config/StoryModulesConfig.h"

#include <gtest/gtest.h>

#include "app/loading/SceneLoader.h"
#include "foundation/serialization/Serializer.h"
#include "StartFixture.h"
#include "StartGames.h"

namespace {

// Holds the two kinds of game the tests continue; a campaign is a free game with its campaign flag
// and city name set.
class StartWithSavedGameTest : public StartFixture {
protected:
    static std::shared_ptr<LevelData> FreeGame() {
        auto game = std::make_shared<LevelData>();
        game->districtsData = MakeDistricts({{11, "Ochota"}, {12, "Wola"}});
        // The neighbours are the same object as the districts, so a change to one shows in the
        // other until a test assigns a new city.
        game->neighboursData = game->districtsData;
        return game;
    }
    static std::shared_ptr<LevelData> CampaignGame() {
        auto game = FreeGame();
        game->campaignData->isCampaignPlay = true;
        game->campaignData->campaignCityName = "warsaw";
        return game;
    }
    // Continues a game and reports the map loaded.
    std::shared_ptr<LevelData> Continue(std::shared_ptr<LevelData> game, bool addLastSM = false) {
        auto start = std::make_shared<StartWithSavedGame>(std::move(game), addLastSM);
        start->InitializeManagement();
        map.Finish();
        // Kept so that a test can look into the start afterwards, as the campaign test does
        // through strategies.back().
        strategies.push_back(start);
        return Current();
    }
    // The game as a save file would bring it back.
    static std::shared_ptr<LevelData> SavedAndRead(const LevelData& game) {
        // The result is a new object; whatever the serializer does not write is back at its
        // default.
        return Serializer::ParseObjectGraph<LevelData>(Serializer::SaveObjectGraphToString(game));
    }

    std::vector<std::shared_ptr<StartWithSavedGame>> strategies;
};

TEST_F(StartWithSavedGameTest, AFreeGameGetsThePandemicListOnceAndKeepsTheFlagInItsSave) {
    auto game = FreeGame();
    std::shared_ptr<LevelData> first = Continue(game);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->pandemicSMadded);
    EXPECT_EQ(CountOf(ModuleIds(*first), "sm_fixture_pandemic_freegame"), 1);
    EXPECT_EQ(CountOf(ModuleIds(*first), "sm_fixture_water_freegame"), 1);

    // Going through the save text matters here: continuing the same object would not show whether
    // pandemicSMadded is written out. If the flag were lost, the list could be added a second
    // time.
    std::shared_ptr<LevelData> again = Continue(SavedAndRead(*first));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->pandemicSMadded);
    EXPECT_EQ(CountOf(ModuleIds(*again), "sm_fixture_pandemic_freegame"), 1);
    EXPECT_EQ(CountOf(ModuleIds(*again), "sm_fixture_water_freegame"), 1);
}

TEST_F(StartWithSavedGameTest, TheLastDutyListJoinsAFreeGameOnlyWhenThePlayerAllowedIt) {
    // Both passes differ only in the second argument, so the module's presence depends on that
    // permission alone.
    EXPECT_EQ(CountOf(ModuleIds(*Continue(FreeGame(), false)), "sm_fixture_last_freegame"), 0);
    std::shared_ptr<LevelData> allowed = Continue(FreeGame(), true);
    EXPECT_TRUE(allowed->lastSMadded);
    EXPECT_EQ(CountOf(ModuleIds(*allowed), "sm_fixture_last_freegame"), 1);
}

TEST_F(StartWithSavedGameTest, ACampaignNeverGetsThePandemicOrLastDutyListsButGetsItsWaterCampaignOnce) {
    // The permission is given on purpose, so the missing last duty list is due to the campaign and
    // not to a refusal.
    std::shared_ptr<LevelData> game = Continue(CampaignGame(), true);
    const std::vector<std::string> ids = ModuleIds(*game);
    EXPECT_EQ(CountOf(ids, "sm_fixture_pandemic_freegame"), 0);
    EXPECT_EQ(CountOf(ids, "sm_fixture_last_freegame"), 0);
    EXPECT_EQ(CountOf(ids, "sm_fixture_water_campaign"), 1);
    EXPECT_EQ(CountOf(ids, "sm_fixture_water_freegame"), 0);
    EXPECT_FALSE(game->pandemicSMadded);
    EXPECT_FALSE(game->lastSMadded);
    // The start also has to name the water campaign's first module as the one to activate once the
    // map is there.
    EXPECT_EQ(strategies.back()->activateStoryModule,
              DevSection<StoryModulesConfig>().campaignWater.StartModuleName);
}

TEST_F(StartWithSavedGameTest, AScenarioGamePricesItsFirstDistrictOneAndTheOthersNothing) {
    auto game = FreeGame();
    game->districtsData = MakeDistricts({{1, "A"}, {2, "B"}, {3, "C"}});
    // Nine everywhere at first, so the prices 1, 0, 0 can only come from the start.
    for (const auto& area : game->districtsData->areas) area->SetCareerPoints(9);
    game->isScenario = true;
    std::shared_ptr<LevelData> continued = Continue(game);
    ASSERT_TRUE(continued);
    std::vector<int> prices;
    for (const auto& area : continued->districtsData->areas) prices.push_back(area->CareerPoints());
    EXPECT_EQ(prices, (std::vector<int>{1, 0, 0}));
}

TEST_F(StartWithSavedGameTest, AStoredConfigChangesTheTuningButNotTheServerOrDeveloperSwitches) {
    DevConfig stored;
    stored.game.careerPointsConfig.obligationNewDistrictLimit = 33;
    stored.webService.cdnAdresses = {"https://elsewhere.example/"};
    stored.devCommands = !DevSection<DevConfig>().devCommands;
    // Copied before the start, so that the comparison below has the old values to go by.
    const DevConfig before = DevSection<DevConfig>();
    auto game = FreeGame();
    game->customConfig = Serializer::SaveObjectGraphToString(stored);
    Continue(game);
    const DevConfig& now = DevSection<DevConfig>();
    // The 33 shows that the stored text was read and applied, which gives the two unchanged values
    // below their meaning.
    EXPECT_EQ(now.game.careerPointsConfig.obligationNewDistrictLimit, 33);
    EXPECT_EQ(now.webService.cdnAdresses, before.webService.cdnAdresses);
    EXPECT_EQ(now.devCommands, before.devCommands);
}

TEST_F(StartWithSavedGameTest, ABrokenStoredConfigIsLoggedAndTheGameGoesOn) {
    auto game = FreeGame();
    // Text that cannot be parsed. The failure must stay inside the config step, so the game is
    // still returned and the management screen still shown.
    game->customConfig = "{broken";
    EXPECT_TRUE(Continue(game));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "error trying to load custom config: "));
    EXPECT_TRUE(Journaled("ShowManagementUI"));
}

TEST_F(StartWithSavedGameTest, AGameWithoutDistrictsIsRefusedWithAnError) {
    // A missing city and an empty one are refused alike, before a game is set or a map generated.
    // The start is run directly, because Continue would go on to finish a map that was never asked
    // for.
    for (auto districts : {std::shared_ptr<DistrictsData>(), MakeDistricts({})}) {
        // Entries of the first pass must not count for the second.
        journal.clear();
        auto game = FreeGame();
        game->districtsData = districts;
        StartWithSavedGame start(game, false);
        start.InitializeManagement();
        EXPECT_FALSE(Journaled("SetLevelData"));
        EXPECT_FALSE(Journaled("GenerateFromCityBounds"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the saved game has no districts"));
    }
}

TEST_F(StartWithSavedGameTest, TakesAndClearsTheDistrictViewsRememberedNeighbourCosts) {
    // Set before the start, which moves both values into the game. They must be empty afterwards,
    // or the next game started would take them over as well.
    StartServices::menu.rememberedNeighbourCostMin = 4;
    StartServices::menu.rememberedNeighbourCostMax = 44;
    std::shared_ptr<LevelData> game = Continue(FreeGame());
    EXPECT_EQ(game->distictNeighberCostMin, 4);
    EXPECT_EQ(game->distictNeighberCostMax, 44);
    EXPECT_FALSE(StartServices::menu.rememberedNeighbourCostMin);
    EXPECT_FALSE(StartServices::menu.rememberedNeighbourCostMax);
}

TEST_F(StartWithSavedGameTest, RecordsTheGamesModScenarioAsTheOneBeingPlayed) {
    auto game = FreeGame();
    game->modScenarioId = "mod_sc_1";
    // Building the start is enough to record the id; InitializeManagement is not called here.
    StartWithSavedGame start(game, false);
    EXPECT_EQ(StartServices::modsScenarioId, "mod_sc_1");
}

TEST_F(StartWithSavedGameTest, WhenTheMapIsLoadedTheGameIsAnnouncedThenManagementBeginsThenModulesActivate) {
    SceneLoader::Create();
    RunFrames(1);
    // The subscription is held in a local for the rest of the test, so the handler is still
    // connected when the map finishes. It writes into the journal to put the announcement in one
    // order with the other calls.
    engine::Subscription announced =
        LevelDataHelper::SquadListUpdate.Subscribe([this](const LevelDataHelper::SquadList&, bool) {
            journal.push_back("Load");
        });
    // The water campaign's start module is missing from the game, so its
    // activation shows in the log.
    auto start = std::make_shared<StartWithSavedGame>(CampaignGame(), false);
    start->InitializeManagement();
    ASSERT_TRUE(Journaled("GenerateFromCityBounds"));
    // Drops the entries of the start itself, so that index 0 is the first thing the loaded map
    // causes.
    journal.clear();
    map.Finish();
    // Guards the three indexed reads below and prints the journal when there are too few entries.
    ASSERT_GE(journal.size(), 3u) << ::testing::PrintToString(journal);
    EXPECT_EQ(journal[0], "Load");
    EXPECT_EQ(journal[1], "StartInManagementDeployment(true)");
    // Searching backwards from position 0 can only match at the front, so this checks that the
    // entry begins with "error:".
    EXPECT_EQ(journal[2].rfind("error:", 0), 0u) << journal[2];
    EXPECT_TRUE(log.Contains("!!!!!!!!!!MapLoaded!!!!!!!!!!!"));
}

}  // namespace
