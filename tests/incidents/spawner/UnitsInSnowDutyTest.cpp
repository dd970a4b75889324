#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/Config.h"
#include "city/weather/UnitInSnowManager.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/RoutineRunner.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/generators/IncidentGenerators.h"
#include "incidents/incident/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/marker/Scene.h"
#include "incidents/scene/IncidentScene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/UnitsInSnowDuty.h"
#include "model/game/LevelData.h"
#include "tests/incidents/MarkerFixture.h"
#include "tests/units/SceneTestSupport.h"
#include "units/unit/Unit.h"

namespace {

// Incidents of the asked type with one scene, placed where the spawner says.
class OneSceneGenerator : public IIncidentGenerator {
public:
    engine::Routine NewRandomIncident(std::shared_ptr<Response>) override { co_return; }
    engine::Routine NewIncidentByID(std::string id, std::shared_ptr<Response> result) override {
        asked.push_back(id);
        auto instance = std::make_shared<IncidentInstance>();
        instance->Type = std::make_shared<IncidentType>();
        instance->Type->id = id;
        auto scene = std::make_shared<IncidentScene>();
        scene->id = "s1";
        scene->timeToReact = 100;
        scene->incident = instance;
        instance->Scenes.push_back(scene);
        result->Set(instance);
        co_return;
    }
    void UpdatePopularity() override {}
    void Deinit() override {}
    bool CanSpawnIncident(const std::string&) override { return true; }
    std::vector<std::string> asked;
};

class UnitsInSnowDutyTest : public incidentstest::MarkerFixture {
protected:
    void SetUp() override {
        MarkerFixture::SetUp();
        unitstest::RegisterVehicles();
        Unit::hooks = {};
        Unit::hooks.inManagement = [] { return false; };
        Unit::hooks.tellOnRadio = [this](Unit&, const std::string& m) { radio.push_back(m); };
        engine::GameObject::Create("RoutineRunner")->AddComponent<RoutineRunner>();
        spawner = std::make_shared<IncidentSpawner>(engine::GameObject::Create("incidents"), std::make_shared<LevelData>());
        spawner->landGenerator = &generator;
        IncidentSpawner::SetCurrent(spawner);
        previous = UnitInSnowManager::duty;
        UnitInSnowManager::duty = &snow;
        Config::instance().devConfig.weatherConfig.buryUnitInSnowTest = true;  // every check buries
    }
    void TearDown() override {
        Config::instance().devConfig.weatherConfig.buryUnitInSnowTest = false;
        UnitInSnowManager::duty = previous;
        IncidentSpawner::SetCurrent(nullptr);
        MarkerFixture::TearDown();
        Unit::hooks = {};
    }

    OneSceneGenerator generator;
    std::shared_ptr<IncidentSpawner> spawner;
    UnitsInSnowDuty snow;
    ISnowDuty* previous = nullptr;
    unitstest::UnitMaker maker;
    std::vector<std::string> radio;
};

// A buried unit gets its incident where it stands, is held there working it,
// and goes free when the scene ends.
TEST_F(UnitsInSnowDutyTest, ABuriedUnitIsHeldAtItsOwnIncidentUntilTheSceneEnds) {
    Unit* unit = maker.Make("tv_pol", {3, 0, 4});
    UnitInSnowManager::TryToBuryUnitInSnow(unit);
    EXPECT_EQ(radio, std::vector<std::string>{"stuckInSnow"});
    ASSERT_TRUE(RunUntil([&] { return !IncidentsOnMap::LiveScenes().empty(); }, 20)) << "no incident spawned";
    EXPECT_EQ(generator.asked, std::vector<std::string>{"rep_buried_in_snow"});
    Scene* scene = IncidentsOnMap::LiveScenes().front();
    EXPECT_EQ(scene->incidentScene->location->position, (engine::Vector3{3, 0, 4}));
    RunFrames(2);
    EXPECT_TRUE(unit->IsImmobilized());
    ASSERT_NE(unit->CurrentTask(), nullptr);
    EXPECT_EQ(unit->SolveTaskScene(*unit->CurrentTask()), scene);

    engine::LogCapture log;
    scene->incidentScene->Solve(true);
    EXPECT_FALSE(unit->IsImmobilized());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Unit " + unit->squad->Name + " dig out of snow"));
}

TEST_F(UnitsInSnowDutyTest, WithoutASpawnerNothingSpawnsAndItIsLogged) {
    Unit* unit = maker.Make("tv_pol");
    IncidentSpawner::SetCurrent(nullptr);
    engine::LogCapture log;
    UnitInSnowManager::TryToBuryUnitInSnow(unit);
    RunFrames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "squad incident rep_buried_in_snow not spawned"));
    EXPECT_TRUE(IncidentsOnMap::LiveScenes().empty());
    EXPECT_FALSE(unit->IsImmobilized());
}

}  // namespace
