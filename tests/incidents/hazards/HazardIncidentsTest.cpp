// The hazard grids' incidents as the incident spawner fills them, driven
// through a real fire grid and flood grid: a fire start makes its incident
// and a big-fire marker on the fire (none outside a duty), the grid's counts
// and moves reach the marker, scenes end with their fire and the incident
// with its last one; spawn points snap to the path and keep off fires and
// standing scenes; a flood times out the unscripted scenes in its cell; the
// scene hints read the grid's fuel.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/grids/GridsParent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/generation/IncidentGenerators.h"
#include "incidents/hazards/HazardIncidents.h"
#include "incidents/live/Incident.h"
#include "incidents/interaction/SceneInteraction.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/generation/IncidentLocation.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "model/game/LevelData.h"
#include "tests/city/grids/GridsTestSupport.h"
#include "tests/incidents/MarkerFixture.h"

namespace {

using SolveType = IncidentScene::SolveType;

// Incidents of the asked type: "rep_bigfire" carries its "bigfire" scene
// for the grid to place; any other type one scene that places itself.
class TypeGenerator : public IIncidentGenerator {
public:
    // Ends without setting a response; the tests here reach the generator by incident id.
    engine::Routine NewRandomIncident(std::shared_ptr<Response>) override { co_return; }
    engine::Routine NewIncidentByID(std::string id, std::shared_ptr<Response> result) override {
        // Noted before anything is built, so the tests can tell both which type was asked for and
        // that nothing was asked at all.
        asked.push_back(id);
        auto instance = std::make_shared<IncidentInstance>();
        instance->Type = std::make_shared<IncidentType>();
        instance->Type->id = id;
        auto scene = std::make_shared<IncidentScene>();
        scene->id = id == "rep_bigfire" ? "bigfire" : "s1";
        // A delayed scene is not placed with its incident. Without this the big fire would start
        // with a second marker at the model's own location.
        scene->delayedSpawn = id == "rep_bigfire";
        scene->timeToReact = 100;
        scene->incident = instance;
        // Cell (7, 7) is away from the fires that ask for an incident, so a marker placed by its
        // model instead of by the fire fails the position checks.
        scene->location = Location(nullptr, gridtest::Centre(7, 7), nullptr);
        instance->Scenes.push_back(scene);
        result->Set(instance);
        co_return;
    }
    void UpdatePopularity() override {}
    void Deinit() override {}
    bool CanSpawnIncident(const std::string&) override { return true; }
    std::vector<std::string> asked;
};

class HazardIncidentsTest : public incidentstest::MarkerFixture {
protected:
    void SetUp() override {
        MarkerFixture::SetUp();
        sources_ = IncidentLocation::sources();
        // The shift of 0.25 on x makes a snapped point differ from the one asked for, so a test
        // can see that the path was consulted.
        IncidentLocation::sources().nearestPath = [](engine::Vector3 p) { return engine::Vector3{p.x + 0.25f, 0, p.z}; };
        holder = engine::GameObject::Create("grids")->AddComponent<GridsParent>();
        auto data = gridtest::Data(8, 8, 50, 1000);
        // One cell gets fuel 15 where the rest have 50, so a fuel query that ignores the position
        // is caught.
        gridtest::Set(*data, 5, 5, 15, 1000);
        grid = &gridtest::HolderFireGrid(*holder, data, gridtest::FakeRoads::Everywhere(8, 8), runner);
        incidents = engine::GameObject::Create("incidents");
        spawner = std::make_shared<IncidentSpawner>(incidents, std::make_shared<LevelData>());
        // The spawner keeps a plain pointer to the fixture's generator. The generator is declared
        // before the spawner member and so is destroyed after it.
        spawner->landGenerator = &generator;
        IncidentSpawner::SetCurrent(spawner);
        HazardIncidentServices::Install();
    }
    void TearDown() override {
        // The services and the current spawner are static, so they are cleared while the fixture's
        // objects still exist; otherwise the next test would find the ones left here.
        HazardServices::SetIncidents(nullptr);
        IncidentSpawner::SetCurrent(nullptr);
        IncidentLocation::sources() = sources_;
        MarkerFixture::TearDown();
    }
    // As a member it is initialised before SetUp installs the services, so it is built from the
    // fuel source in place until then, and it is destroyed only after TearDown.
    SeamSwap<decltype(LiveIncidentServices::fireFuel)> keptFireFuel_{LiveIncidentServices::fireFuel};

    // Drives the routine to its end before returning, so the checks that follow see its finished
    // result and not a step in between.
    void Run(engine::Routine routine) {
        runner.Start(std::move(routine));
        runner.RunToEnd();
    }
    // Gives null for no incident and for several alike, so a non-null result also proves that
    // exactly one is live.
    static Incident* OnlyIncident() {
        std::vector<Incident*> live = IncidentsOnMap::LiveIncidents();
        return live.size() == 1 ? live.front() : nullptr;
    }
    // Keeps the order of the live scenes, which the tests use to tell a fire's first marker from a
    // later one. The pointers are plain: a test that goes on after a scene ends takes a handle or
    // the scene's model first.
    static std::vector<Scene*> MarkersOf(const std::string& sceneId) {
        std::vector<Scene*> out;
        for (Scene* s : IncidentsOnMap::LiveScenes())
            if (s->SceneId() == sceneId) out.push_back(s);
        return out;
    }
    // Tells whether the incident still holds the model from which further scenes of that id are
    // made; empty entries are skipped.
    static bool Keeps(const Incident& incident, const std::string& sceneId) {
        for (const auto& s : incident.scenesToSpawn)
            if (s && s->id == sceneId) return true;
        return false;
    }
    // A marker standing at a cell centre, as the spawner leaves one.
    Scene* StandingScene(int x, int y, bool scripted) {
        auto spawned = std::make_shared<IncidentSpawner::IncidentResponse>();
        // The ready instance goes straight to the spawner, past the generator and the spawn point
        // check, so two scenes may stand in one cell.
        Run(spawner->SpawnIncident(Instance(x, y, scripted), spawned));
        Incident* incident = spawned->responseObject.Get();
        // Null when no incident came of it or it has no scene; callers assert on the result before
        // using it.
        return incident && !incident->GetScenes().empty() ? incident->GetScenes().front() : nullptr;
    }
    static std::shared_ptr<IncidentInstance> Instance(int x, int y, bool scripted) {
        auto instance = std::make_shared<IncidentInstance>();
        instance->Type = std::make_shared<IncidentType>();
        instance->Type->id = "fx_standing";
        auto scene = std::make_shared<IncidentScene>();
        scene->id = "s1";
        // Ample time to react, so a scene that ends with TIMEOUT in a flood test was ended by the
        // flood and not by its own clock.
        scene->timeToReact = 100;
        scene->scripted = scripted;
        scene->incident = instance;
        scene->location = Location(nullptr, gridtest::Centre(x, y), nullptr);
        instance->Scenes.push_back(scene);
        return instance;
    }

    TypeGenerator generator;
    GridsParent* holder = nullptr;
    BigFireGrid* grid = nullptr;
    engine::Handle<engine::GameObject> incidents;
    std::shared_ptr<IncidentSpawner> spawner;

private:
    IncidentLocation::Sources sources_;
};

TEST_F(HazardIncidentsTest, AFireStartMakesItsIncidentWithABigFireMarkerOnTheFire) {
    Run(grid->AddFire(2, 3, 50, true));
    // Comparing the whole list also proves that one fire start asks for one incident only.
    EXPECT_EQ(generator.asked, std::vector<std::string>{"rep_bigfire"});
    Incident* incident = OnlyIncident();
    ASSERT_NE(incident, nullptr) << "the big fire's incident is on the map";
    const std::vector<Scene*> markers = MarkersOf("bigfire");
    ASSERT_EQ(markers.size(), 1u) << "one marker: the type's own scene waits for the grid";
    Scene* marker = markers.front();
    EXPECT_EQ(marker->incident.Get(), incident);
    EXPECT_FLOAT_EQ(marker->GetPosition().x, gridtest::Centre(2, 3).x);
    EXPECT_FLOAT_EQ(marker->GetPosition().z, gridtest::Centre(2, 3).z);
    EXPECT_NE(dynamic_cast<BigfireSceneInteration*>(&marker->Interaction()), nullptr)
        << "squads sent there fight the grid's fire";
    // The model stays in the list after its first marker is made; taking it out would leave a
    // split with nothing to build from.
    EXPECT_TRUE(Keeps(*incident, "bigfire")) << "later scenes of the fire come from the same model";
    EXPECT_TRUE(incident->IsBigFire());
    ASSERT_EQ(grid->BigFireScenes().size(), 1u);

    // The marker update counts the cell for the marker and moves it to the fire.
    Run(grid->UpdateFireMarkers());
    // Only cell (2, 3) is lit, so the count is 1, while the unlit cells with fuel raise the number
    // that can still burn above it.
    EXPECT_EQ(marker->burnedGridsCount, 1);
    EXPECT_GT(marker->amountOfGridsThatCanBeBurn, 1);

    // A further scene of the same fire (a split) is the same incident's.
    auto made = std::make_shared<engine::RoutineResponse<std::shared_ptr<IBigFireScene>>>();
    // Calls the service directly instead of spreading the fire until it splits. The fire's own
    // incident is passed in, which is what ties the new marker to the same one.
    Run(HazardServices::Incidents().CreateBigFireScene(grid->lastFireIncident, gridtest::Centre(6, 6), made));
    ASSERT_TRUE(made->responseObject);
    EXPECT_EQ(made->responseObject->Incident(), grid->lastFireIncident);
    ASSERT_EQ(MarkersOf("bigfire").size(), 2u);
    EXPECT_EQ(OnlyIncident(), incident);
    EXPECT_FALSE(made->responseObject->IsOnlySceneOfIncident());
    // No frame is run between the call and the checks, so the marker has to be moved at once.
    made->responseObject->SetTagDesiredPosition({3.25f, 0, -1.5f});
    EXPECT_FLOAT_EQ(made->responseObject->Position().x, 3.25f);
    EXPECT_FLOAT_EQ(made->responseObject->Position().z, -1.5f);
}

TEST_F(HazardIncidentsTest, OutsideADutyTheFireBurnsWithoutIncident) {
    engine::LogCapture log;
    clock.duty = false;
    Run(grid->AddFire(2, 3, 50, true));
    EXPECT_TRUE(grid->IsBurning({2, 3}));
    EXPECT_TRUE(IncidentsOnMap::LiveIncidents().empty());
    EXPECT_TRUE(IncidentsOnMap::LiveScenes().empty());
    EXPECT_TRUE(grid->BigFireScenes().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Bigfire will not start outside duty"));

    // Without the duty's spawner nothing is asked for at all.
    clock.duty = true;
    // The duty is on again, so the missing spawner is the only reason left for having no incident.
    IncidentSpawner::SetCurrent(nullptr);
    generator.asked.clear();
    // A fresh cell, since (2, 3) is already burning from the first half.
    Run(grid->AddFire(4, 4, 50, true));
    EXPECT_TRUE(generator.asked.empty());
    EXPECT_TRUE(grid->BigFireScenes().empty());
}

TEST_F(HazardIncidentsTest, ScenesEndWithTheirFireAndTheIncidentWithItsLastScene) {
    Run(grid->AddFire(1, 1, 50, true));
    Incident* incident = OnlyIncident();
    ASSERT_NE(incident, nullptr);
    // The incident may be destroyed when it ends, so the later check goes through a handle and not
    // the plain pointer.
    engine::Handle<Incident> alive(incident);
    auto made = std::make_shared<engine::RoutineResponse<std::shared_ptr<IBigFireScene>>>();
    Run(HazardServices::Incidents().CreateBigFireScene(grid->lastFireIncident, gridtest::Centre(6, 6), made));
    ASSERT_TRUE(made->responseObject);
    // The scene was made by hand, so it is also entered in the grid's list, which the marker
    // update works through.
    grid->RecordScene(made->responseObject, gridtest::Centre(6, 6));
    ASSERT_EQ(MarkersOf("bigfire").size(), 2u);
    // Holding the model keeps the solve type readable after its marker is gone. The front marker
    // is the one on the fire at (1, 1); the scene at (6, 6) came later.
    std::shared_ptr<IncidentScene> model = MarkersOf("bigfire").front()->incidentScene;

    // No burning cell is nearest to the far scene: it ends, its incident goes on.
    Run(grid->UpdateFireMarkers());
    EXPECT_FALSE(grid->FireMarkerUpdateInProgress()) << "the end sequence came to its end";
    ASSERT_EQ(MarkersOf("bigfire").size(), 1u);
    EXPECT_EQ(grid->BigFireScenes().size(), 1u);
    ASSERT_TRUE(alive.Get());
    EXPECT_TRUE(Keeps(*incident, "bigfire"));
    EXPECT_EQ(model->solveType, SolveType::IN_PROGRESS);

    // The fire goes out: the last scene ends solved and takes its incident along.
    grid->DecreaseFire({1, 1}, grid->GetFire({1, 1}));
    Run(grid->UpdateFireMarkers());
    EXPECT_TRUE(MarkersOf("bigfire").empty());
    EXPECT_TRUE(grid->BigFireScenes().empty());
    EXPECT_EQ(model->solveType, SolveType::SOLVED);
    // Passes both when the incident is already destroyed and when it still exists but is marked
    // finished.
    EXPECT_FALSE(alive.Get() && !alive->Finished()) << "the incident is finished";
    EXPECT_TRUE(IncidentsOnMap::LiveIncidents().empty());
}

TEST_F(HazardIncidentsTest, AMarkerLeftUnattendedUntilItTimesOutLeavesItsFireToBurnOn) {
    Run(grid->AddFire(1, 1, 50, true));
    ASSERT_EQ(grid->BigFireScenes().size(), 1u);
    // The shared pointer keeps the grid's view of the scene alive, so it can still be asked after
    // the marker itself has ended.
    const std::shared_ptr<IBigFireScene> scene = grid->BigFireScenes().front().scene;
    engine::Handle<Scene> marker(MarkersOf("bigfire").front());
    EXPECT_FALSE(scene->Gone());

    const std::shared_ptr<IncidentScene> model = marker->incidentScene;
    // Using up the time and calling Update by hand brings the timeout at once; Gone must hold
    // before any further frame runs.
    marker->timeToReact = 0;
    marker->Update();
    EXPECT_EQ(model->solveType, SolveType::TIMEOUT);
    EXPECT_TRUE(scene->Gone()) << "from the start of its end sequence";
    RunFrames(5);
    EXPECT_TRUE(scene->Gone());

    // A far cell (lit without an incident of its own) would have asked the
    // ended incident for a split scene.
    IncidentSpawner::SetCurrent(nullptr);
    Run(grid->AddFire(7, 7, 50, true));
    IncidentSpawner::SetCurrent(spawner);
    // Capturing starts here so that the log check covers the marker update alone.
    engine::LogCapture log;
    Run(grid->UpdateFireMarkers());
    EXPECT_TRUE(grid->BigFireScenes().empty());
    EXPECT_TRUE(MarkersOf("bigfire").empty());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Bigfire will not start outside duty"));
    EXPECT_TRUE(grid->IsBurning({1, 1}));
}

TEST_F(HazardIncidentsTest, SpawnPointsSnapToThePathAndKeepOffFiresAndStandingScenes) {
    IHazardIncidents& service = HazardServices::Incidents();
    const std::optional<engine::Vector3> free = service.SpawnPointNear(gridtest::Centre(3, 3));
    ASSERT_TRUE(free);
    EXPECT_FLOAT_EQ(free->x, gridtest::Centre(3, 3).x + 0.25f) << "the nearest path point";

    ASSERT_NE(StandingScene(6, 2, false), nullptr);
    const engine::Vector3 sceneAt = gridtest::Centre(6, 2);
    // Asked 0.25 to the left, the point snaps exactly onto the scene. The refusal therefore
    // concerns the snapped point, not the one passed in.
    EXPECT_FALSE(service.SpawnPointNear({sceneAt.x - 0.25f, 0, sceneAt.z})) << "a scene stands on that point";
    Run(grid->AddFire(3, 3, 50, true));
    // The same query gave a point before the fire was lit, so the burning cell alone makes the
    // difference.
    EXPECT_FALSE(service.SpawnPointNear(gridtest::Centre(3, 3))) << "the point's cell burns";

    auto out = std::make_shared<engine::RoutineResponse<std::shared_ptr<IHazardIncident>>>();
    // The point was found before its cell caught fire and is still accepted: the spawn call does
    // not repeat the check, so a caller has to ask SpawnPointNear first.
    Run(service.SpawnIncidentAt("rep_evacfire", *free, out));
    ASSERT_TRUE(out->responseObject);
    const auto* spawned = dynamic_cast<MapHazardIncident*>(out->responseObject.get());
    ASSERT_TRUE(spawned && spawned->incident.Get());
    EXPECT_EQ(spawned->incident->TypeId(), "rep_evacfire");

    IncidentSpawner::SetCurrent(nullptr);
    auto none = std::make_shared<engine::RoutineResponse<std::shared_ptr<IHazardIncident>>>();
    Run(service.SpawnIncidentAt("rep_evacfire", *free, none));
    EXPECT_FALSE(none->responseObject) << "no spawner, no incident";
}

TEST_F(HazardIncidentsTest, AFloodTimesOutTheUnscriptedScenesInItsCell) {
    Scene* flooded = StandingScene(1, 1, false);
    // Shares the cell with the flooded scene and differs from it only in being scripted, so that
    // flag alone explains the different outcome.
    Scene* scripted = StandingScene(1, 1, true);
    Scene* dry = StandingScene(6, 6, false);
    ASSERT_TRUE(flooded && scripted && dry);
    const std::vector<IHazardScene*> seen = HazardServices::Incidents().Scenes();
    // The scenes come in the order they were made, so index 1 is the scripted one and index 2 the
    // dry one.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[1]->IsScripted());
    EXPECT_FLOAT_EQ(seen[2]->Position().x, gridtest::Centre(6, 6).x);

    // The models are held from before the flood, because a timed out marker may be gone by the
    // time the solve types are read.
    std::shared_ptr<IncidentScene> floodedModel = flooded->incidentScene, scriptedModel = scripted->incidentScene,
                                   dryModel = dry->incidentScene;
    FloodGrid* flood = holder->CreateFloodGrid(FloodConfig());
    ASSERT_NE(flood, nullptr);
    // The flood has its own duty check, which is answered here directly.
    flood->inDuty = [] { return true; };
    flood->StartFlood(1, 1);
    // One tick is enough to reach a scene standing in the cell where the flood starts.
    flood->Tick(1);
    EXPECT_EQ(floodedModel->solveType, SolveType::TIMEOUT);
    EXPECT_EQ(scriptedModel->solveType, SolveType::IN_PROGRESS);
    EXPECT_EQ(dryModel->solveType, SolveType::IN_PROGRESS);
}

TEST_F(HazardIncidentsTest, AFloodTimingOutOneSceneOfABigFireLeavesItsOtherScenesStanding) {
    Run(grid->AddFire(1, 1, 50, true));
    Incident* incident = OnlyIncident();
    ASSERT_NE(incident, nullptr);
    auto made = std::make_shared<engine::RoutineResponse<std::shared_ptr<IBigFireScene>>>();
    Run(HazardServices::Incidents().CreateBigFireScene(grid->lastFireIncident, gridtest::Centre(6, 6), made));
    ASSERT_TRUE(made->responseObject);
    const std::vector<Scene*> markers = MarkersOf("bigfire");
    ASSERT_EQ(markers.size(), 2u);
    engine::Handle<Scene> first(markers[0]), second(markers[1]);
    // If both markers shared one model, timing out either would set the solve type of both and the
    // checks below could not tell them apart.
    ASSERT_NE(first->incidentScene, second->incidentScene) << "each marker ends on its own";
    const std::shared_ptr<IncidentScene> firstScene = first->incidentScene, secondScene = second->incidentScene;

    FloodGrid* flood = holder->CreateFloodGrid(FloodConfig());
    ASSERT_NE(flood, nullptr);
    flood->inDuty = [] { return true; };
    // The cell of the second marker; the first stands on the fire at (1, 1), out of the flood's
    // reach after one tick.
    flood->StartFlood(6, 6);
    flood->Tick(1);
    EXPECT_EQ(secondScene->solveType, SolveType::TIMEOUT);
    EXPECT_TRUE(made->responseObject->Gone());
    EXPECT_EQ(firstScene->solveType, SolveType::IN_PROGRESS);
    // The handle is checked first, because the next line reaches through it to the marker.
    ASSERT_TRUE(first.Get());
    EXPECT_FALSE(first->ended());
    EXPECT_EQ(OnlyIncident(), incident);
    EXPECT_TRUE(Keeps(*incident, "bigfire")) << "the fire's further scenes still come from its model";
}

TEST_F(HazardIncidentsTest, TheSceneHintsReadTheFireGridsFuel) {
    IFireFuel& fuel = LiveIncidentServices::FireFuel();
    EXPECT_FLOAT_EQ(fuel.FuelAt(gridtest::Centre(1, 1)), 50);
    EXPECT_FLOAT_EQ(fuel.FuelAt(gridtest::Centre(5, 5)), 15);
    EXPECT_FLOAT_EQ(fuel.FuelAt(gridtest::Centre(20, 1)), 0) << "off the grid";
    engine::Object::Destroy(holder->gameObject());
    // Destruction takes effect with the frame. The fuel source fetched earlier must then answer 0
    // instead of reading a grid it remembered; holder and grid must not be used after this.
    RunFrames(1);
    EXPECT_FLOAT_EQ(fuel.FuelAt(gridtest::Centre(1, 1)), 0) << "no grids holder";
}

}  // namespace
