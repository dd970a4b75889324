#pragma once
// A start of a game without the gameplay scene: a temporary per-user folder,
// a small packaged data folder (tests/start/fixtures/data), the
// configuration store read afresh, and fakes for the duty controller, the map
// root, the management screen, analytics and achievements. Every fake writes
// what it is asked into one journal, so tests can check the order of steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/config/Config.h"
#include "app/state/GameStateManager.h"
#include "app/state/GameStateServices.h"
#include "start/StartServices.h"
#include "engine/core/Paths.h"
#include "engine/core/Seam.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/core/testing/TemporaryFolder.h"
#include "engine/log/Log.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/catalogue/EquipmentType.h"
#include "model/game/ModelServicesSwap.h"
#include "model/game/NewGameChoices.h"
#include "model/squads/VehicleInstance.h"

using Journal = std::vector<std::string>;

class FakeStartDuty : public IStartDutyController {
public:
    explicit FakeStartDuty(Journal& journal) : journal_(journal) {}
    void SetLevelData(std::shared_ptr<LevelData> levelData) override {
        journal_.push_back("SetLevelData");
        current = levelData;
        IStartDutyController::SetLevelData(std::move(levelData));
    }
    void StartInManagementDeployment(bool justLoaded) override {
        journal_.push_back(justLoaded ? "StartInManagementDeployment(true)" : "StartInManagementDeployment(false)");
    }
    std::shared_ptr<LevelData> current;

private:
    Journal& journal_;
};

// Reports the city loaded only when the test says so.
class FakeMapRoot : public IStartMapRoot {
public:
    explicit FakeMapRoot(Journal& journal) : journal_(journal) {}
    void Init(bool spawnWater) override {
        journal_.push_back(spawnWater ? "Init(water)" : "Init(no water)");
        water = spawnWater;
    }
    void GenerateFromCityBounds(const std::shared_ptr<DistrictsData>& districtsData,
                                const std::shared_ptr<SpawnedPois>& spawnedPois) override {
        journal_.push_back("GenerateFromCityBounds");
        districts = districtsData;
        pois = spawnedPois;
    }
    void Finish() { MapLoaded.Invoke(); }

    bool water = false;
    std::shared_ptr<DistrictsData> districts;
    std::shared_ptr<SpawnedPois> pois;

private:
    Journal& journal_;
};

class FakeManagementScreen : public IManagementScreen {
public:
    explicit FakeManagementScreen(Journal& journal) : journal_(journal) {}
    void ShowManagementUI() override { journal_.push_back("ShowManagementUI"); }

private:
    Journal& journal_;
};

class FakeAnalytics : public IStartAnalytics {
public:
    void Event(const std::string& category, const std::string& action, const std::string& label,
               int64_t value) override {
        events.push_back(category + "|" + action + "|" + label + "|" + std::to_string(value));
    }
    std::vector<std::string> events;
};

class FakeAchievements : public IStartAchievements {
public:
    void GrantAchivIntern() override { ++interns; }
    int interns = 0;
};

// The announced unlocks (vehicle and gear type ids), recorded instead of mailed.
class UnlockRecorder : public IModelServices {
public:
    void SendVehicleMails(const std::vector<std::shared_ptr<VehicleInstance>>& added) override {
        std::vector<std::string> ids;
        for (const auto& v : added) ids.push_back(v->ofTypeId);
        vehicles.push_back(ids);
    }
    void SendGearMails(const std::vector<std::shared_ptr<GearType>>& added) override {
        std::vector<std::string> ids;
        for (const auto& g : added) ids.push_back(g->Id);
        gears.push_back(ids);
    }
    std::vector<std::vector<std::string>> vehicles, gears;
};

// The story modules asked for that the game lacks, in the order asked (each
// such activation logs an error).
inline std::vector<std::string> Activations(const Journal& journal) {
    std::vector<std::string> asked;
    const std::string prefix = "error:No story module with id = ";
    for (const std::string& line : journal)
        if (line.rfind(prefix, 0) == 0) asked.push_back(line.substr(prefix.size()));
    return asked;
}

class StartFixture : public engine::testing::EngineFixture {
protected:
    static std::string FixtureData() { return std::string(CONTROLROOM_TEST_DIR) + "/fixtures/data"; }

    void SetUp() override {
        EngineFixture::SetUp();
        user = folder.string();
        ASSERT_FALSE(user.empty());
        ASSERT_TRUE(engine::Paths::Configure(user, FixtureData()));
        ConfigEnvironment& env = Config::Environment();
        const std::string userFolder = user;
        env.userDataFolder = [userFolder] { return userFolder; };
        env.dataFolder = [] { return std::string(CONTROLROOM_DATA_DIR); };
        env.defaultLanguage = [] { return std::string("en-US"); };
        // Each test starts from the configuration files, not the last test's.
        Config::instance().Reload();
        NewGameChoices::Current() = NewGameChoices{};
        StartServices::duty = &duty;
        StartServices::mapRoot = &map;
        StartServices::management = &management;
        StartServices::analytics = &analytics;
        StartServices::achievements = &achievements;
        modelSwap.emplace(unlocks);
        logSink = engine::Log::AddSink([this](const engine::LogRecord& record) {
            if (record.level == engine::LogLevel::Error) journal.push_back("error:" + record.message);
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(logSink);
        modelSwap.reset();
        // What a test's start left listening to the empty map root's load.
        Seam<IStartMapRoot>::Default().MapLoaded.Clear();
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        EngineFixture::TearDown();
    }

    std::shared_ptr<LevelData> Current() const { return duty.current; }
    bool Journaled(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }
    std::string SaveFolderPath() const { return user + "/Saves"; }
    static void WriteFile(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    engine::testing::TemporaryFolder folder{"starts"};
    std::string user;
    Journal journal;
    FakeStartDuty duty{journal};
    FakeMapRoot map{journal};
    FakeManagementScreen management{journal};
    FakeAnalytics analytics;
    FakeAchievements achievements;
    std::shared_ptr<UnlockRecorder> unlocks = std::make_shared<UnlockRecorder>();
    std::optional<ModelServicesSwap<UnlockRecorder>> modelSwap;
    engine::LogCapture log;
    int logSink = 0;
    // The start's slots and choices, empty for each test and given back after it.
    EmptiedSeams startSeams_{StartServices::duty, StartServices::mapRoot, StartServices::management,
                             StartServices::analytics, StartServices::achievements};
    SeamSwap<decltype(StartServices::menu)> menu_{StartServices::menu, StartMenuChoices{}};
    SeamSwap<decltype(StartServices::modsScenarioId)> modsScenarioId_{StartServices::modsScenarioId, std::string()};
    SeamSwap<GameStateManagerHooks> gameStateManagerHooks_{GameStateManager::hooks, GameStateManagerHooks{}};
};

