/*
 * Buries a unit through UnitInSnowManager and follows the duty from there: the spawner is asked
 * for an incident, the unit is held on its scene, and solving that scene frees it. The fixture
 * plugs its own spawner, scene generator and duty into process-wide seams before each test, so
 * what SetUp installs must be taken out again before the fixture's members die. Spawning and task
 * changes need frames to run, while the release on Solve is checked within the same call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/world/WeatherConfig.h"
#include "city/weather/UnitInSnowManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "foundation/updates/RoutineRunner.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "incidents/spawner/UnitsInSnowDuty.h"
#include "model/duty/Order.h"
#include "model/game/LevelData.h"
#include "tests/incidents/OneSceneGenerator.h"
#include "tests/units/UnitsFixture.h"
#include "units/scene/SolveSceneTask.h"
#include "units/unit/Unit.h"

namespace {

class UnitsInSnowDutyTest : public unitstest::UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        IncidentsOnMap::Clear();
        engine::GameObject::Create("RoutineRunner")->AddComponent<RoutineRunner>();
        spawner = std::make_shared<IncidentSpawner>(engine::GameObject::Create("incidents"), std::make_shared<LevelData>());
        // The spawner gets a bare pointer to a fixture member; generator is declared ahead of
        // spawner, so it outlives the fixture's own reference.
        spawner->landGenerator = &generator;
        IncidentSpawner::SetCurrent(spawner);
        UnitInSnowManager::duty = &snow;
        DevSection<WeatherConfig>().buryUnitInSnowTest = true;  // every check buries
    }
    void TearDown() override {
        // The flag lives in shared configuration, so leaving it set would bury units in later
        // tests too.
        DevSection<WeatherConfig>().buryUnitInSnowTest = false;
        IncidentSpawner::SetCurrent(nullptr);
        IncidentsOnMap::Clear();
        UnitsTest::TearDown();
    }

    incidentstest::OneSceneGenerator generator;
    std::shared_ptr<IncidentSpawner> spawner;
    UnitsInSnowDuty snow;
    // Constructed before SetUp overwrites the pointer and destroyed before snow, which is declared
    // above it; TearDown itself does not touch the duty seam.
    SeamSwap<decltype(UnitInSnowManager::duty)> keptDuty_{UnitInSnowManager::duty};
};

// A buried unit gets its incident where it stands, is held there working it,
// and goes free when the scene ends.
TEST_F(UnitsInSnowDutyTest, ABuriedUnitIsHeldAtItsOwnIncidentUntilTheSceneEnds) {
    Unit* unit = maker.Make("tv_pol", {3, 0, 4});
    UnitInSnowManager::TryToBuryUnitInSnow(unit);
    // No frame has run yet, so the radio message must go out during the bury call itself; the
    // incident is only polled for afterwards.
    EXPECT_EQ(radio, std::vector<std::string>{"stuckInSnow"});
    ASSERT_TRUE(RunUntil([&] { return !IncidentsOnMap::LiveScenes().empty(); }, 20)) << "no incident spawned";
    EXPECT_EQ(generator.askedIds, std::vector<std::string>{"rep_buried_in_snow"});
    Scene* scene = IncidentsOnMap::LiveScenes().front();
    EXPECT_EQ(scene->incidentScene->location->position, (engine::Vector3{3, 0, 4}));
    RunFrames(2);
    EXPECT_TRUE(unit->IsImmobilized());
    ASSERT_NE(unit->CurrentTask(), nullptr);
    EXPECT_EQ(SolveSceneTask::SceneOf(unit->CurrentTask().get()), static_cast<IUnitScene*>(scene));

    engine::LogCapture log;
    // No frame runs between this and the next check, so Solve itself has to let the unit go.
    scene->incidentScene->Solve(true);
    EXPECT_FALSE(unit->IsImmobilized());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Unit " + unit->squad->Name + " dig out of snow"));
}

// A unit buried on its way to a scene takes it up again once dug out: the
// game's own order through the gate, queued behind what the unit has then.
TEST_F(UnitsInSnowDutyTest, AUnitDugOutIsOrderedBackToTheSceneItWasGoingTo) {
    Unit* unit = maker.Make("tv_pol", {3, 0, 4});
    auto model = std::make_shared<IncidentScene>();
    model->id = "car";
    auto object = engine::GameObject::Create("scene car");
    object->transform()->SetPosition({30, 0, 40});
    auto* target = object->AddComponent<Scene>();
    target->Init(model, {});
    // The unit must already hold this task when it is buried, since the scene to return to comes
    // from it.
    ASSERT_TRUE(unit->TryEnqueueTask(std::make_shared<SolveSceneTask>(unit, target, unit->squad.get(), true)));
    UnitInSnowManager::TryToBuryUnitInSnow(unit);
    ASSERT_TRUE(RunUntil([&] { return !generator.askedIds.empty() && unit->IsImmobilized(); }, 20));
    // Hides the fixture's duty of the same name; the loop picks the live scene that is not the one
    // the unit was heading for.
    Scene* snow = nullptr;
    for (Scene* scene : IncidentsOnMap::LiveScenes())
        if (scene != target) snow = scene;
    ASSERT_NE(snow, nullptr);
    std::vector<Order> issued;
    // The gate is global and captures a local by reference, so it is cleared right after Solve,
    // before any assertion can leave the test early.
    Orders::Gate() = [&issued](const Order& order) {
        issued.push_back(order);
        return true;
    };
    snow->incidentScene->Solve(true);
    Orders::Gate() = nullptr;
    ASSERT_EQ(issued.size(), 1u);
    EXPECT_EQ(issued[0].kind, Order::Kind::TO_SCENE);
    EXPECT_EQ(issued[0].when, Order::When::QUEUED);
    EXPECT_EQ(issued[0].scene.Get(), static_cast<ISceneMarker*>(target));
    EXPECT_EQ(issued[0].LiveUnits(), std::vector<ISquadUnit*>{unit});
    EXPECT_TRUE(issued[0].story) << "a replayed duty buries the unit again";
}

TEST_F(UnitsInSnowDutyTest, WithoutASpawnerNothingSpawnsAndItIsLogged) {
    Unit* unit = maker.Make("tv_pol");
    // The duty stays installed; only the spawner is gone, so the burial is still attempted and has
    // to end in a warning with the unit left free.
    IncidentSpawner::SetCurrent(nullptr);
    engine::LogCapture log;
    UnitInSnowManager::TryToBuryUnitInSnow(unit);
    RunFrames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "squad incident rep_buried_in_snow not spawned"));
    EXPECT_TRUE(IncidentsOnMap::LiveScenes().empty());
    EXPECT_FALSE(unit->IsImmobilized());
}

}  // namespace
