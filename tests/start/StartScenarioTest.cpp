/*
 * Runs scenario starts against a folder held in memory and checks which config and level files are
 * chosen, what is taken from them and what the resulting game looks like. A test stores serialized
 * text in the shared file map, builds a scenario that reads from that map and lets Play run the
 * start. The config in force is global, so it is read back through DevSection afterwards. Files
 * have to be stored before Play, because the start reads them while it runs.
 */
#include "start/StartScenario.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "app/config/GameConfig.h"
#include "app/config/StoryModulesConfig.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "foundation/serialization/Serializer.h"
#include "model/story/ScenarioData.h"
#include "model/squads/Squad.h"
#include "StartFixture.h"
#include "StartGames.h"

namespace {

// A scenario folder in memory; it remembers every name asked for.
class FixtureFiles : public IFilesProvider {
public:
    std::optional<std::string> GetText(const std::string& fileName) override {
        // The name is recorded before the lookup, so a miss is listed too; the test of the
        // fallback order depends on that.
        asked.push_back(fileName);
        auto it = files.find(fileName);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, std::string> files;
    std::vector<std::string> asked;
};

constexpr const char* kScenarioModules =
    "<data><storyModule id=\"sm_fixture_scenario\" /></data>";

class StartScenarioTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        files = std::make_shared<FixtureFiles>();
        // The module list is served under the path that the config in force names, which is how
        // sm_fixture_scenario reaches the game.
        files->files[DevSection<StoryModulesConfig>().sc.StoryModulesPath] = kScenarioModules;
    }
    // Only the limit differs from a default config, so a distinct number such as 41 or 42 tells
    // which file was applied.
    static std::string ConfigText(int obligationLimit) {
        DevConfig config;
        config.game.careerPointsConfig.obligationNewDistrictLimit = obligationLimit;
        return Serializer::SaveObjectGraphToString(config);
    }
    static std::string GameText(int32_t money, const std::vector<std::string>& squadNames) {
        LevelData game;
        game.money = money;
        for (const std::string& name : squadNames) {
            auto squad = std::make_shared<Squad>();
            squad->Name = name;
            // Switched on here so that finding it off after the start proves the start cleared it.
            squad->autoPatrollingSet = true;
            game.squads.push_back(squad);
        }
        return Serializer::SaveObjectGraphToString(game);
    }
    // The provider is shared with the fixture, so files stored after this call but before Play are
    // still seen. An empty difficulty leaves the scenario without one.
    std::shared_ptr<ScenarioData> Scenario(std::optional<LevelDataDificulty> difficulty) {
        auto scenario = std::make_shared<ScenarioData>();
        scenario->id = "sc_fixture";
        scenario->month = 7;
        scenario->Dificulty = difficulty;
        // This city has two districts while Play passes three by default, so a test can tell which
        // of the two lists the start used.
        scenario->districtsData = MakeDistricts({{1, "Ochota"}, {2, "Wola"}}, "Warszawa");
        scenario->filesProvider = files;
        return scenario;
    }
    // Only a null city is replaced by the default three districts; an empty one is passed on as it
    // is. The start is kept in the fixture so that a test can read its districts or finish the map
    // later, until the next Play replaces it.
    std::shared_ptr<LevelData> Play(std::shared_ptr<ScenarioData> scenario,
                                    std::shared_ptr<DistrictsData> districts = nullptr) {
        if (!districts) districts = MakeDistricts({{1, "Ochota"}, {2, "Wola"}, {3, "Bemowo"}});
        start = std::make_shared<StartScenario>(std::move(scenario), std::move(districts));
        start->InitializeManagement();
        return Current();
    }

    std::shared_ptr<FixtureFiles> files;
    std::shared_ptr<StartScenario> start;
};

// Both variants of each file exist and hold different numbers, so 41 and 1111 can only come from
// the medium ones.
TEST_F(StartScenarioTest, ANormalScenarioReadsTheMediumFiles) {
    files->files["devConfig_medium.json"] = ConfigText(41);
    files->files["devConfig.json"] = ConfigText(42);
    files->files["levelData_medium.json"] = GameText(1111, {});
    files->files["levelData.json"] = GameText(2222, {});
    std::shared_ptr<LevelData> game = Play(Scenario(LevelDataDificulty::NORMAL));
    ASSERT_TRUE(game);
    EXPECT_EQ(DevSection<GameConfig>().careerPointsConfig.obligationNewDistrictLimit, 41);
    EXPECT_EQ(game->money, 1111);
    // The game stores the config as text, and it has to match the file exactly, not just in its
    // values.
    EXPECT_EQ(game->customConfig, files->files["devConfig_medium.json"]);
    EXPECT_EQ(game->scenarioDifficulty, LevelDataDificulty::NORMAL);
}

TEST_F(StartScenarioTest, WithoutMediumFilesTheUnsuffixedOnesAreUsed) {
    files->files["devConfig.json"] = ConfigText(42);
    files->files["levelData.json"] = GameText(2222, {});
    std::shared_ptr<LevelData> game = Play(Scenario(LevelDataDificulty::NORMAL));
    ASSERT_TRUE(game);
    EXPECT_EQ(DevSection<GameConfig>().careerPointsConfig.obligationNewDistrictLimit, 42);
    EXPECT_EQ(game->money, 2222);
    EXPECT_EQ(game->customConfig, files->files["devConfig.json"]);
    // Cutting off the first four names needs at least four requests. Each suffixed name is tried
    // right before its plain one, and the config is settled before the level data; later requests
    // do not matter here.
    const std::vector<std::string> order(files->asked.begin(), files->asked.begin() + 4);
    EXPECT_EQ(order, (std::vector<std::string>{"devConfig_medium.json", "devConfig.json", "levelData_medium.json",
                                               "levelData.json"}));
    EXPECT_TRUE(log.Contains("no proper config file: devConfig_medium"));
}

TEST_F(StartScenarioTest, WithoutAConfigTheOneInForceStaysAndNoCustomConfigIsStored) {
    // Read before the start, since the section is global and may be changed by it.
    const int before = DevSection<GameConfig>().careerPointsConfig.obligationNewDistrictLimit;
    std::shared_ptr<LevelData> game = Play(Scenario(LevelDataDificulty::HARD));
    ASSERT_TRUE(game);
    EXPECT_EQ(DevSection<GameConfig>().careerPointsConfig.obligationNewDistrictLimit, before);
    EXPECT_EQ(game->customConfig, "");
    EXPECT_EQ(game->money, LevelData().money) << "a new game state without the file";
}

TEST_F(StartScenarioTest, SquadNamesAreClearedUnlessTheScenarioKeepsThemAndNoSquadPatrolsByItself) {
    // The file is stored and a new scenario built on each pass, so both passes begin with the same
    // two named squads.
    for (bool keep : {false, true}) {
        files->files["levelData.json"] = GameText(1, {"Alpha", "Bravo"});
        auto scenario = Scenario(std::nullopt);
        scenario->dontOverrideUnitNames = keep;
        std::shared_ptr<LevelData> game = Play(scenario);
        ASSERT_TRUE(game);
        // Without this check an empty squad list would let the loop below pass without testing
        // anything.
        ASSERT_EQ(game->squads.size(), 2u);
        for (const auto& squad : game->squads) {
            EXPECT_EQ(squad->Name.empty(), !keep) << squad->Name;
            EXPECT_FALSE(squad->autoPatrollingSet);
        }
    }
}

TEST_F(StartScenarioTest, AScenarioConfigCannotChangeTheServerOrTheDeveloperCommands) {
    DevConfig hostile;
    hostile.game.careerPointsConfig.obligationNewDistrictLimit = 55;
    hostile.webService.cdnAdresses = {"https://elsewhere.example/"};
    hostile.webService.generateAddresses = {"https://elsewhere.example/gen"};
    // Flipped from the value in force, so a change would show whichever way the switch is set.
    hostile.devCommands = !DevSection<DevConfig>().devCommands;
    files->files["devConfig.json"] = Serializer::SaveObjectGraphToString(hostile);
    // A copy, because a reference to the section would show the values after the start and compare
    // them with themselves.
    const DevConfig before = DevSection<DevConfig>();
    Play(Scenario(std::nullopt));
    const DevConfig& now = DevSection<DevConfig>();
    // The new limit proves that the scenario's config was applied at all; otherwise the unchanged
    // values below would mean nothing.
    EXPECT_EQ(now.game.careerPointsConfig.obligationNewDistrictLimit, 55);
    EXPECT_EQ(now.webService.cdnAdresses, before.webService.cdnAdresses);
    EXPECT_EQ(now.webService.generateAddresses, before.webService.generateAddresses);
    EXPECT_EQ(now.devCommands, before.devCommands);
}

TEST_F(StartScenarioTest, TheGameBecomesAScenarioGameOnItsDistricts) {
    files->files["levelData.json"] = GameText(1, {});
    auto scenario = Scenario(LevelDataDificulty::EASY);
    // With this set, the scenario's id is also expected as the mod scenario id, both in the game
    // and in StartServices.
    scenario->IsFromMod = true;
    std::shared_ptr<LevelData> game = Play(scenario);
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->isScenario);
    EXPECT_EQ(game->scenarioId, "sc_fixture");
    EXPECT_EQ(game->modScenarioId, "sc_fixture");
    EXPECT_EQ(StartServices::modsScenarioId, "sc_fixture");
    EXPECT_EQ(game->campaignData->campaignCityName, "Warszawa");
    EXPECT_EQ(game->dayFreeGameCustomize, 1);
    // The month is the 7 that Scenario sets.
    EXPECT_EQ(game->monthFreeGameCustomize, 7);
    EXPECT_EQ(CountOf(ModuleIds(*game), "sm_fixture_scenario"), 1);
    std::vector<int> prices;
    for (const auto& area : start->districtsData->areas) prices.push_back(area->CareerPoints());
    // The first district costs one career point and the others nothing, whatever their number.
    EXPECT_EQ(prices, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(DistrictNames(map.districts), (std::vector<std::string>{"Ochota", "Wola", "Bemowo"}));
    EXPECT_TRUE(Journaled("ShowManagementUI"));
}

TEST_F(StartScenarioTest, OnceTheMapIsLoadedTheScenarioModuleAndThenTheDifficultysModuleAreActivated) {
    Play(Scenario(LevelDataDificulty::HARD));
    // Cleared after the start so that only what finishing the map sets off is compared.
    journal.clear();
    map.Finish();
    EXPECT_EQ(Activations(journal), (std::vector<std::string>{"sm_scenario", "sm_scenario_hard"}));
}

TEST_F(StartScenarioTest, AScenarioWithoutDistrictsIsRefusedWithAnError) {
    // An empty city rather than null, since Play would replace null with its default districts.
    Play(Scenario(std::nullopt), MakeDistricts({}));
    EXPECT_FALSE(Journaled("SetLevelData"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no districts"));
}

}  // namespace
