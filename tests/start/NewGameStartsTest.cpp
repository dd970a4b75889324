/*
 * Starts free games and campaigns and checks the resulting LevelData together with the traces left
 * in the journal, log, map, analytics and achievements. A start has two phases:
 * InitializeManagement builds the game and shows the management screen, and map.Finish() then sets
 * off the story module activations. Menu values, configuration, difficulty and existing save
 * summaries are inputs, so tests set them before the start. The tests of the activation order
 * clear the journal between the phases.
 */
#include <gtest/gtest.h>

#include "start/StartNewCampaign.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/StoryModulesConfig.h"
#include "start/StartOnNewCityArea.h"
#include "start/StartWiring.h"
#include "model/game/NewGameChoices.h"
#include "model/people/PersonDetails.h"
#include "StartFixture.h"
#include "StartGames.h"

namespace {

class NewGameStartsTest : public StartFixture {
protected:
    // Chooses one district of three, so a test can tell the chosen set from the whole city. The
    // result may be null, which callers that depend on it assert first.
    std::shared_ptr<LevelData> StartFreeGame(LevelDataCareerStage stage) {
        auto city = MakeDistricts({{11, "Ochota"}, {12, "Wola"}, {13, "Mokotów"}});
        auto chosen = MakeDistricts({{11, "Ochota"}});
        // Held in a member, so the strategy outlives this helper and still exists when a test
        // calls map.Finish(). Both lists come from MakeDistricts, so the compiler would not notice
        // them swapped; the chosen one goes first.
        free = std::make_shared<StartOnNewCityArea>(chosen, city, stage);
        free->InitializeManagement();
        return Current();
    }
    std::shared_ptr<LevelData> StartCampaign() {
        auto city = MakeDistricts({{11, "Ochota"}, {12, "Wola"}});
        auto area = MakeDistricts({{11, "Ochota"}});
        // Here too the chosen area comes before the city, after the campaign's key.
        campaign = std::make_shared<StartNewCampaign>("warsaw", area, city,
                                                      StoryModuleListData::FromStreamingAssets(
                                                          "Story_Module/storyModules_fixture_campaign.xml"));
        campaign->InitializeManagement();
        return Current();
    }
    // Writes a save as a pair of files: an empty object for the game, and a summary carrying the
    // country and the two flags under test.
    void WriteSummary(const std::string& name, const std::string& country, bool campaign, bool autosave) {
        WriteFile(SaveFolderPath() + "/" + name + ".json", "{}");
        // The values are pasted in unescaped, so name and country must not contain quotes or
        // backslashes.
        WriteFile(SaveFolderPath() + "/" + name + ".info.json",
                  "{\"fileName\":\"" + name + "\",\"dateTimestamp\":638000000000000000,\"country\":\"" + country +
                      "\",\"region\":\"r\",\"lon\":0,\"lat\":0,\"isCampane\":" + (campaign ? "true" : "false") +
                      ",\"dutyNumber\":3,\"isAutoSave\":" + (autosave ? "true" : "false") +
                      ",\"problemWhenRead\":false,\"isoCode\":\"XX\",\"cityName\":\"c\",\"createNewSave\":false,"
                      "\"saveVersion\":\"0.1\",\"isScenario\":false,\"saveName\":\"\"}");
    }

    std::shared_ptr<StartOnNewCityArea> free;
    std::shared_ptr<StartNewCampaign> campaign;
};

TEST_F(NewGameStartsTest, AFreeGameRecordsTheDutiesAlreadyServedAtItsCareerStage) {
    // SENIOR and PRINCIPAL share 15, so the duty count alone does not tell these two stages apart.
    const std::vector<std::pair<LevelDataCareerStage, int>> cases = {
        {LevelDataCareerStage::JUNIOR, 0},
        {LevelDataCareerStage::MIDDLE, 3},
        {LevelDataCareerStage::SENIOR, 15},
        {LevelDataCareerStage::PRINCIPAL, 15},
    };
    for (const auto& [stage, duties] : cases) {
        std::shared_ptr<LevelData> game = StartFreeGame(stage);
        ASSERT_TRUE(game);
        EXPECT_EQ(game->dutiesFromStartingStage, duties) << static_cast<int>(stage);
    }
}

TEST_F(NewGameStartsTest, AFreeGameBuysItsDistrictsWithAllItsCareerPoints) {
    // Cost and available points are equal, 7 of 7, and the game begins with 0 career points. Both
    // must be set before the start, which logs them.
    StartServices::menu.costInCareerPointsStatic = 7;
    StartServices::menu.availablePointsStatic = 7;
    std::shared_ptr<LevelData> game = StartFreeGame(LevelDataCareerStage::MIDDLE);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->careerPoints, 0);
    EXPECT_TRUE(log.Contains("UI.menu.districtsView.DistrictsViewSelectPanel.CostInCareerPointsStatic=7"));
    EXPECT_TRUE(log.Contains("UI.menu.districtsView.DistrictsViewSelectPanel.AvailablePointsStatic=7"));
}

TEST_F(NewGameStartsTest, TheMaximumNeighbourCostIsAtLeastTheObligationLimit) {
    // Read from the configuration, so the test keeps its meaning when the tuning changes.
    const int limit = DevSection<GameConfig>().careerPointsConfig.obligationNewDistrictLimit;
    // One value below the limit and one above. With a limit of 20, a menu maximum of 15 is raised
    // to 20, while 50 stays 50.
    for (int menuMax : {limit - 5, limit + 30}) {
        StartServices::menu.distictNeighberCostMin = 2;
        StartServices::menu.distictNeighberCostMax = menuMax;
        std::shared_ptr<LevelData> game = StartFreeGame(LevelDataCareerStage::JUNIOR);
        // The lower bound is passed on as the menu gave it; only the maximum is lifted.
        EXPECT_EQ(game->distictNeighberCostMin, 2);
        EXPECT_EQ(game->distictNeighberCostMax, std::max(menuMax, limit));
    }
}

TEST_F(NewGameStartsTest, AFreeGameGetsEveryFreeGameListAndShowsTheManagementScreen) {
    std::shared_ptr<LevelData> game = StartFreeGame(LevelDataCareerStage::JUNIOR);
    // A count of exactly 1 catches a module added twice as well as one left out.
    const std::vector<std::string> ids = ModuleIds(*game);
    for (const char* id : {"sm_fixture_freegame", "sm_fixture_water_freegame", "sm_fixture_pandemic_freegame",
                           "sm_fixture_last_freegame"})
        EXPECT_EQ(CountOf(ids, id), 1) << id;
    EXPECT_TRUE(game->waterSMadded && game->pandemicSMadded && game->lastSMadded);
    EXPECT_TRUE(Journaled("ShowManagementUI"));
    EXPECT_TRUE(map.water);
    // Only the chosen district reaches the map, although the city passed in has three.
    EXPECT_EQ(DistrictNames(map.districts), (std::vector<std::string>{"Ochota"}));
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0], "StartType|Free game|11 - Ochota|0");
}

TEST_F(NewGameStartsTest, ARandomDistrictAnswerStartsAJuniorFreeGameOnItsFirstDistrict) {
    // Installs the hook called below; it has to come before the call.
    StartWiring::InstallStartStrategies();
    RandomDistrictAnswer answer;
    answer.status = 0;
    // Two areas separate the roles: the map gets only the first, North, while the neighbour data
    // keeps both.
    answer.json = R"({"name":"Testville","status":0,"areas":[{"id":7,"name":"North"},{"id":8,"name":"South"}]})";
    std::shared_ptr<StartGameStrategy> strategy = GameStateManager::hooks.startOnNewCityArea(answer);
    ASSERT_TRUE(strategy);
    strategy->InitializeManagement();
    ASSERT_TRUE(Current());
    EXPECT_EQ(DistrictNames(map.districts), (std::vector<std::string>{"North"}));
    EXPECT_EQ(DistrictNames(Current()->neighboursData), (std::vector<std::string>{"North", "South"}));
    // Zero is the count for the JUNIOR stage in the stage table, which is how the stage shows
    // here.
    EXPECT_EQ(Current()->dutiesFromStartingStage, 0);
}

TEST_F(NewGameStartsTest, AStoryModuleListThatCannotBeReadIsLoggedAndTheGameStartsWithoutIt) {
    // Changes the live configuration before the start reads it. Only the pandemic list is
    // affected, so the ordinary free-game module must still arrive once.
    DevSection<StoryModulesConfig>().freegamePandemic.StoryModulesPath = "Story_Module/missing.xml";
    std::shared_ptr<LevelData> game = StartFreeGame(LevelDataCareerStage::JUNIOR);
    ASSERT_TRUE(game);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Story module list could not be read: Story_Module/missing.xml"));
    EXPECT_EQ(CountOf(ModuleIds(*game), "sm_fixture_freegame"), 1);
    EXPECT_TRUE(Journaled("ShowManagementUI"));
}

TEST_F(NewGameStartsTest, OnceTheMapIsLoadedTheFreeGameActivatesItsStageModuleAndThenTheFreeGameModule) {
    StartFreeGame(LevelDataCareerStage::SENIOR);
    // Drops the entries of the first phase, so what follows was journaled by map.Finish() alone.
    journal.clear();
    map.Finish();
    EXPECT_TRUE(Journaled("StartInManagementDeployment(true)"));
    // Compares the whole sequence, so a wrong order or an extra activation fails too.
    EXPECT_EQ(Activations(journal), (std::vector<std::string>{"sm_senior_unlocking", "sm_freegame_loop"}));
}

TEST_F(NewGameStartsTest, OnceTheMapIsLoadedTheCampaignActivatesThePandemicAndWaterCampaignModules) {
    StartCampaign();
    journal.clear();
    map.Finish();
    // The order counts here as well: pandemic first, then water, with no stage module as in the
    // free game.
    EXPECT_EQ(Activations(journal), (std::vector<std::string>{"sm_pandemic_campaign", "sm_water_campaign"}));
}

TEST_F(NewGameStartsTest, AFreeGameWithoutDistrictsIsRefused) {
    // Built directly because StartFreeGame chooses a district itself. The city is not empty, so
    // the refusal is due to the empty choice.
    free = std::make_shared<StartOnNewCityArea>(MakeDistricts({}), MakeDistricts({{1, "A"}}),
                                                LevelDataCareerStage::JUNIOR);
    free->InitializeManagement();
    // The refusal comes before any level data is set, so no half-built game becomes current.
    EXPECT_FALSE(Journaled("SetLevelData"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no district was chosen"));
}

// The campaign shows its management screen at the start as the other starts do:
// left to the activation, a new campaign's map had no panels and its first
// clicks did nothing.
TEST_F(NewGameStartsTest, ACampaignIsACampaignAtTheChosenDifficultyAndShowsItsManagementScreen) {
    // The choices are shared and read at the start, so the difficulty must be set before
    // StartCampaign().
    NewGameChoices::Current().difficultySelected = LevelDataDificulty::HARD;
    std::shared_ptr<LevelData> game = StartCampaign();
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->campaignData->isCampaignPlay);
    // The start was given "warsaw", so this name cannot be a copy of the key.
    EXPECT_EQ(game->campaignData->campaignCityName, "Warszawa") << "the packaged file's name";
    EXPECT_EQ(game->dificulty, LevelDataDificulty::HARD);
    // Stops the test before the pointers are dereferenced below.
    ASSERT_TRUE(game->campaignData->wife && game->campaignData->daughter);
    ASSERT_TRUE(game->player);
    // Compared with the player's surname and not a fixed one, so the check holds whatever name the
    // player gets.
    EXPECT_EQ(game->campaignData->wife->surname, game->player->surname);
    EXPECT_EQ(game->campaignData->daughter->surname, game->player->surname);
    const std::vector<std::string> ids = ModuleIds(*game);
    EXPECT_EQ(CountOf(ids, "sm_fixture_campaign"), 1);
    EXPECT_EQ(CountOf(ids, "sm_fixture_water_campaign"), 1);
    EXPECT_TRUE(game->waterSMadded);
    EXPECT_TRUE(Journaled("ShowManagementUI"));

    map.Finish();
    EXPECT_TRUE(Journaled("StartInManagementDeployment(true)"));
}

TEST_F(NewGameStartsTest, TheInternAchievementNeedsACampaignAutosaveFromAnotherValidCountry) {
    struct Case {
        const char* what;
        std::string country;
        bool campaign, autosave;
        // Expected achievement count after one campaign start.
        int interns;
    };
    // Each of the first five cases breaks one condition and expects 0; only the last meets them
    // all. An empty country and "?" both count as no valid country, so differing from Poland is
    // not enough.
    const std::vector<Case> cases = {
        {"same country", "Poland", true, true, 0},
        {"unknown country", "?", true, true, 0},
        {"no country", "", true, true, 0},
        {"a free-game autosave", "Germany", false, true, 0},
        {"a campaign slot save", "Germany", true, false, 0},
        {"another country", "Germany", true, true, 1},
    };
    for (const Case& c : cases) {
        // Removes the summary of the previous case, so that each start sees only its own.
        std::filesystem::remove_all(SaveFolderPath());
        achievements.interns = 0;
        // The file name says autosave in all cases, even for the slot save that expects 0, so the
        // flag in the summary decides and not the name.
        WriteSummary("Save_campaign_autosave_x", c.country, c.campaign, c.autosave);
        // The summary has to exist by now, because the achievement is granted during the start.
        StartCampaign();
        EXPECT_EQ(achievements.interns, c.interns) << c.what;
    }
}

}  // namespace
