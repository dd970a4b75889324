// A scene's search over real search cells: what its assignment claims and
// draws, how it resolves (with and without a found scene, once), where the
// found scene goes and which units are sent there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "city/area/CityArea.h"
#include "city/area/WaterDistrict.h"
#include "city/grids/SearchGrids.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/interaction/Search.h"
#include "incidents/marker/SceneHints.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "units/scene/IUnitOnsite.h"
#include "units/unit/Unit.h"
#include "tests/incidents/IncidentsTestSupport.h"
#include "tests/incidents/MarkerFixture.h"

namespace {

using SolveType = IncidentScene::SolveType;

class PickIndex : public IRandomSource {
public:
    int index = 0;
    float Value() override { return 0; }
    int Range(int lo, int hi) override { return std::min(lo + index, hi - 1); }
    float Range(float lo, float) override { return lo; }
};

// A squad's unit standing in a search cell.
class CellUnit : public IHazardUnit, public ISquadUnit {
public:
    explicit CellUnit(engine::Vector3 p) : position(p) {}
    engine::Vector3 position;
    engine::Vector3 Position() const override { return position; }
    float SearchWorkRate() const override { return 4; }
    void TellOnRadio(const std::string&) override {}
    void ReturnToDispatcher() override {}
    void TakeFromDispatcher() override {}
    IOnsiteScene* AtOnsite() const override { return site; }
    IOnsiteScene* site = nullptr;
};

// A stage with one squad on it.
class FakeStage : public IUnitOnsite, public IOnsiteScene {
public:
    Squad* squad = nullptr;
    std::vector<Squad*> SquadsOnSite() const override { return {squad}; }
};

class SearchTest : public incidentstest::MarkerFixture {
protected:
    void SetUp() override {
        MarkerFixture::SetUp();
        holder = engine::GameObject::Create("incidents");
        spawner = std::make_shared<IncidentSpawner>(holder, std::make_shared<LevelData>());
        IncidentSpawner::SetCurrent(spawner);
        // Road nodes in three cells of the 3 x 3 block around cell (10, 20),
        // one node in (30, 30) far away.
        grids.Init(nullptr, 20, 20, {{9.5f, 0, -19.5f}, {10.2f, 0, -20.7f}, {11.5f, 0, -21.5f}, {30.5f, 0, -30.5f}},
                   {});
        grids.gameTimeDelta = [] { return 0.5f; };
        grids.startRoutine = [this](engine::Routine r) { runner.Start(std::move(r)); };
        Search::moveUnits = [this](const std::vector<ISquadUnit*>& units, Scene* found) {
            sent.push_back({units, found});
        };
    }
    void TearDown() override {
        Search::moveUnits = nullptr;
        Search::SetActive(nullptr);
        IncidentSpawner::SetCurrent(nullptr);
        MarkerFixture::TearDown();
    }
    SeamSwap<decltype(UnitOnsiteFactory::make)> keptMake_{UnitOnsiteFactory::make};

    // An incident whose main scene searches a 3 x 3 block with 10 work per
    // cell; the found scene waits among the scenes to spawn.
    Scene* MakeSearchScene(const std::string& foundId) {
        auto instance = std::make_shared<IncidentInstance>();
        instance->Type = std::make_shared<IncidentType>();
        instance->Type->id = "lost_child";
        engine::Handle<engine::GameObject> object = engine::GameObject::Create("lost_child", holder->transform());
        incident = object->AddComponent<Incident>();
        incident->incidentInstance = instance;
        IncidentsOnMap::incidents.emplace_back(incident);
        auto main = std::make_shared<IncidentScene>();
        main->id = "main";
        main->searchArea = 3;
        main->searchWork = 10;
        main->searchSceneId = foundId;
        main->incident = instance;
        main->location = Location(nullptr, engine::Vector3{10.5f, 0, -20.5f}, nullptr);
        instance->Scenes.push_back(main);
        auto found = std::make_shared<IncidentScene>();
        found->id = "found";
        found->incident = instance;
        instance->Scenes.push_back(found);
        incident->scenesToSpawn.push_back(found);
        engine::Handle<engine::GameObject> markerObject = engine::GameObject::Create("IncidentScene", object->transform());
        auto* marker = markerObject->AddComponent<Scene>();
        marker->timeToReact = 1000;
        IncidentsOnMap::scenes.emplace_back(marker);
        marker->Init(main, engine::Handle<Incident>(incident));
        incident->AddScene(*marker, true);
        marker->CustomStart();
        return marker;
    }
    void Assign(Scene& marker, int targetIndex) {
        random.index = targetIndex;
        marker.search->AssignSearchCells(grids, 3, {10.5f, -20.5f}, random, nullptr);
    }
    int LiveScenesWithId(const std::string& id) {
        int n = 0;
        for (Scene* s : IncidentsOnMap::LiveScenes())
            if (s->SceneId() == id) ++n;
        return n;
    }

    struct Sent {
        std::vector<ISquadUnit*> units;
        Scene* found;
    };
    PickIndex random;
    SearchGrids grids;
    engine::Handle<engine::GameObject> holder;
    std::shared_ptr<IncidentSpawner> spawner;
    Incident* incident = nullptr;
    std::vector<Sent> sent;
};

TEST_F(SearchTest, TheAssignmentClaimsTheRoadCellsAndHidesTheTargetAtTheNodeNearestItsCell) {
    Scene* marker = MakeSearchScene("found");
    Assign(*marker, 2);
    Search& search = *marker->search;
    ASSERT_EQ(search.searchGrids.size(), 3u);
    ASSERT_EQ(search.gridResolvers.size(), 3u);
    EXPECT_TRUE(search.active);
    EXPECT_EQ(search.CellIdxWithSearch, 2);
    int targets = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(search.gridResolvers[i]->remainedSearchWork, 10);
        EXPECT_EQ(search.searchGrids[i]->GetGridResolvers().back(), search.gridResolvers[i]) << "index for index";
        targets += search.gridResolvers[i]->containsTarget ? 1 : 0;
    }
    EXPECT_EQ(targets, 1);
    EXPECT_TRUE(search.gridResolvers[2]->containsTarget);
    EXPECT_FLOAT_EQ(search.searchScenePosition.x, 11.5f) << "the node of the target cell (11, 21)";
    EXPECT_FLOAT_EQ(search.searchScenePosition.z, -21.5f);

    search.ChangeTimeForCells(-4);
    EXPECT_FLOAT_EQ(search.gridResolvers[0]->remainedSearchWork, 6);
    search.SetDefaultTimeForCells();
    EXPECT_FLOAT_EQ(search.gridResolvers[1]->remainedSearchWork, 120);
}

TEST_F(SearchTest, AnAssignmentWithNoCellDrawsNoTargetAndStaysInactive) {
    engine::LogCapture capture;
    Scene* marker = MakeSearchScene("found");
    random.index = 0;
    marker->search->AssignSearchCells(grids, 3, {500, -500}, random, nullptr);
    EXPECT_TRUE(marker->search->searchGrids.empty());
    EXPECT_EQ(marker->search->CellIdxWithSearch, -1);
    EXPECT_FALSE(marker->search->active);
    EXPECT_TRUE(capture.Contains("claimed no cell and stays inactive"));
}

TEST_F(SearchTest, WithoutASearchSceneIdTheResolutionOnlySolvesTheMainScene) {
    Scene* marker = MakeSearchScene("");
    Assign(*marker, 0);
    std::vector<SearchGrid*> cells = marker->search->searchGrids;
    marker->search->MarkActiveSearchCells();
    EXPECT_EQ(SearchServices::Duty().ActiveSearchScene(), marker->search.get());
    runner.Start(marker->search->ResolveSearch(std::make_shared<Search::SceneResponse>(), false));
    runner.RunToEnd();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(LiveScenesWithId("found"), 0);
    EXPECT_TRUE(marker->ended());
    EXPECT_EQ(marker->SceneResolveResult, SolveType::SOLVED);
    EXPECT_TRUE(marker->search->SearchResolved());
    for (SearchGrid* cell : cells) EXPECT_TRUE(cell->GetGridResolvers().empty());
    EXPECT_EQ(SearchServices::Duty().ActiveSearchScene(), nullptr);
}

TEST_F(SearchTest, TheWorkedOutTargetSpawnsTheFoundSceneOnceAndSendsStageWayAndCellUnits) {
    // The squad on the stage, a unit on its way, and one in the target cell.
    auto stage = std::make_shared<FakeStage>();
    CellUnit onStage({0, 0, 0}), inCell({11.5f, 0, -21.5f});
    auto squad = std::make_shared<Squad>("s1", false);
    squad->unit = &onStage;
    stage->squad = squad.get();
    UnitOnsiteFactory::make = [stage](IUnitScene&) -> IUnitOnsite* { return stage.get(); };
    Scene* marker = MakeSearchScene("found");
    Assign(*marker, 2);
    Unit* onWay = engine::GameObject::Create("unit")->AddComponent<Unit>();
    marker->unitsOnWay().push_back(onWay);

    // 10 work at 4 a second in half-second steps: the sixth step passes 0.
    for (int i = 0; i < 6 && !marker->ended(); ++i) grids.Tick({&inCell});
    ASSERT_EQ(runner.RunningCount(), 1u) << "the target's record started the resolution";
    for (int i = 0; i < 20 && runner.RunningCount() > 0; ++i) {
        engine::Engine::Frame();
        runner.Step();
    }
    Search& search = *marker->search;
    EXPECT_TRUE(search.SearchResolved());
    ASSERT_TRUE(search.searchScene.Get());
    EXPECT_EQ(search.searchScene->SceneId(), "found");
    EXPECT_FLOAT_EQ(search.searchScene->GetPosition().x, 11.5f);
    EXPECT_TRUE(marker->ended());
    EXPECT_EQ(marker->SceneResolveResult, SolveType::SOLVED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].found, search.searchScene.Get());
    ASSERT_EQ(sent[0].units.size(), 3u);
    EXPECT_EQ(sent[0].units[0], &onStage);
    EXPECT_EQ(sent[0].units[1], static_cast<ISquadUnit*>(onWay));
    EXPECT_EQ(sent[0].units[2], static_cast<ISquadUnit*>(&inCell));

    // A second resolution answers the first scene and spawns nothing.
    auto again = std::make_shared<Search::SceneResponse>();
    runner.Start(search.ResolveSearch(again, false));
    runner.RunToEnd();
    EXPECT_EQ(again->responseObject.Get(), search.searchScene.Get());
    EXPECT_EQ(LiveScenesWithId("found"), 1);
    EXPECT_EQ(sent.size(), 1u);
}

// The main scene can go (its incident ended, the duty left) while its found
// scene is being spawned, and its search with it: the resolution then ends
// without touching the search.
TEST_F(SearchTest, AMainSceneGoneWhileItsFoundSceneSpawnsEndsTheResolutionWithoutItsSearch) {
    Scene* marker = MakeSearchScene("found");
    Assign(*marker, 2);
    runner.Start(marker->search->ResolveSearch(std::make_shared<Search::SceneResponse>(), false));
    runner.Step();
    ASSERT_EQ(runner.RunningCount(), 1u) << "the resolution waits on the found scene's spawn";
    engine::Destroy(marker->gameObject());
    for (int i = 0; i < 20 && runner.RunningCount() > 0; ++i) {
        engine::Engine::Frame();
        runner.Step();
    }
    EXPECT_EQ(runner.RunningCount(), 0u);
}

// A scene solved while its search is on resolves it, and its end takes it
// off the map, its search with it, at the frame's end. A unit working out the
// target cell before then starts a second resolution, which waits on the
// first: both end without touching the search.
TEST_F(SearchTest, ASecondResolutionWaitingOnTheFirstEndsWithoutItsSearchOnceTheMainSceneIsGone) {
    CellUnit inCell({11.5f, 0, -21.5f});
    Scene* marker = MakeSearchScene("found");
    Assign(*marker, 2);
    marker->incidentScene->Solve(false);
    ASSERT_TRUE(marker->ended());
    ASSERT_FALSE(marker->search->SearchResolved()) << "the first resolution waits on the found scene's spawn";
    for (int i = 0; i < 6 && runner.RunningCount() == 0; ++i) grids.Tick({&inCell});
    ASSERT_EQ(runner.RunningCount(), 1u) << "the target's record started a second resolution, waiting on the first";
    for (int i = 0; i < 20 && runner.RunningCount() > 0; ++i) {
        engine::Engine::Frame();
        runner.Step();
    }
    EXPECT_EQ(runner.RunningCount(), 0u);
}

// A unit in the area that works on another scene's stage is not taken off
// it: its squad and members stay there, and it does not go to the found scene.
TEST_F(SearchTest, TheFoundSceneTakesNoUnitFromAnotherScenesStage) {
    FakeStage elsewhere;
    CellUnit free({11.5f, 0, -21.5f}), busy({11.5f, 0, -21.5f});
    busy.site = &elsewhere;
    Scene* marker = MakeSearchScene("found");
    Assign(*marker, 2);
    for (int i = 0; i < 6 && !marker->ended(); ++i) grids.Tick({&free, &busy});
    for (int i = 0; i < 20 && runner.RunningCount() > 0; ++i) {
        engine::Engine::Frame();
        runner.Step();
    }
    ASSERT_TRUE(marker->search->SearchResolved());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].units, std::vector<ISquadUnit*>{&free});
}

// A squad standing on the search scene's own site combs every remaining cell
// from there: the cells count it, the search is resolving by its main scene,
// and the target is found with nobody in the cells; its order's end lets it
// leave them all.
TEST_F(SearchTest, ASquadOnTheMainScenesSiteSearchesEveryCellUntilTheTargetIsFound) {
    Scene* marker = MakeSearchScene("");
    Assign(*marker, 2);
    marker->SetSceneType(static_cast<int32_t>(SceneType::SEARCH));
    // The marker goes once its scene has ended; its search and model stay.
    const std::shared_ptr<Search> kept = marker->search;
    const std::shared_ptr<IncidentScene> model = marker->incidentScene;
    Search& search = *kept;
    const std::vector<SearchGrid*> cells = search.searchGrids;
    Unit* unit = engine::GameObject::Create("unit")->AddComponent<Unit>();
    unit->squad = std::make_shared<Squad>("s1", false);
    for (int i = 0; i < 2; ++i) unit->squad->members.push_back(std::make_shared<Policeman>());
    // The on-site rules give each member one search work a second.
    SeamSwap workSwap(TeamMember::workReduction, [](const TeamMember&, OnsiteItemType) { return 1.0f; });

    marker->SearchingLoop(*unit);
    EXPECT_TRUE(search.mainSceneIsResolving);
    EXPECT_TRUE(cells.back()->IsSearched()) << "the unit stands in the last cell it combed";
    EXPECT_LT(search.gridResolvers[0]->remainedSearchWork, 10) << "every cell is worked, not only its own";
    marker->LeftSearch(*unit);
    EXPECT_FALSE(search.mainSceneIsResolving);
    for (SearchGrid* cell : cells) EXPECT_FALSE(cell->IsSearched());

    const engine::Handle<Scene> live(marker);
    for (int i = 0; i < 2000 && live.Get() && !live->ended(); ++i) {
        live->SearchingLoop(*unit);
        runner.Step();
        engine::Engine::Frame();
    }
    EXPECT_TRUE(search.SearchResolved());
    EXPECT_EQ(model->solveType, SolveType::SOLVED);
}

// A search on water hides the found scene at the deep-water point closest to
// the target cell, and the found scene keeps the main scene's water district.
TEST_F(SearchTest, OnWaterTheFoundSceneLiesOnTheClosestDeepWaterPointWithTheMainScenesDistrict) {
    auto* city = engine::GameObject::Create("city")->AddComponent<CityArea>();
    auto* water = engine::GameObject::Create("sea")->AddComponent<WaterDistrict>();
    water->DistrictBounds = std::make_shared<DistrictBounds>();
    water->DistrictBounds->id = 7;
    const engine::Vector3 deep{14, 0, -25};
    water->poi = std::make_shared<incidentstest::FakeDistrictPOI>(std::set<PoiType>{PoiType::WATER_DEEP}, deep);
    water->existingPois = {PoiType::WATER_DEEP};
    city->WaterDistricts.emplace_back(water);
    Scene* marker = MakeSearchScene("found");
    marker->incidentScene->location = Location(water, engine::Vector3{10.5f, 0, -20.5f}, nullptr);
    random.index = 2;
    marker->search->AssignSearchCells(grids, 3, {10.5f, -20.5f}, random, city);
    Search& search = *marker->search;
    EXPECT_FLOAT_EQ(search.searchScenePosition.x, deep.x) << "not the road node of the target cell";
    EXPECT_FLOAT_EQ(search.searchScenePosition.z, deep.z);

    auto response = std::make_shared<Search::SceneResponse>();
    runner.Start(search.ResolveSearch(response, true));
    for (int i = 0; i < 20 && runner.RunningCount() > 0; ++i) {
        engine::Engine::Frame();
        runner.Step();
    }
    Scene* found = response->responseObject.Get();
    ASSERT_NE(found, nullptr);
    EXPECT_FLOAT_EQ(found->GetPosition().x, deep.x);
    ASSERT_TRUE(found->incidentScene && found->incidentScene->location);
    EXPECT_EQ(found->incidentScene->location->district, water) << "the main scene's district";
}

TEST_F(SearchTest, AFoundSceneThatFailsToSpawnIsLoggedAndSendsNobody) {
    engine::LogCapture capture;
    CellUnit inCell({11.5f, 0, -21.5f});
    Scene* marker = MakeSearchScene("nowhere");
    Assign(*marker, 2);
    // The generic scenes' type is not there either.
    runner.Start(marker->search->ResolveSearch(std::make_shared<Search::SceneResponse>(), false));
    for (int i = 0; i < 20 && runner.RunningCount() > 0; ++i) {
        engine::Engine::Frame();
        runner.Step();
    }
    EXPECT_TRUE(capture.Contains("Couldn't spawn search scene with id: nowhere"));
    EXPECT_TRUE(marker->search->SearchResolved());
    EXPECT_TRUE(marker->ended());
    EXPECT_TRUE(sent.empty());
}

TEST_F(SearchTest, ASceneSolvedWhileItsSearchIsOnFindsItsSceneAndOtherEndsSwitchItOff) {
    Scene* marker = MakeSearchScene("found");
    Assign(*marker, 1);
    marker->incidentScene->Solve(true);
    ASSERT_TRUE(marker->search->SearchResolved());
    EXPECT_EQ(LiveScenesWithId("found"), 1);

    Scene* ignored = MakeSearchScene("found");
    Assign(*ignored, 1);
    std::vector<SearchGrid*> cells = ignored->search->searchGrids;
    ignored->incidentScene->Ignore(true);
    EXPECT_FALSE(ignored->search->active);
    EXPECT_FALSE(ignored->search->SearchResolved());
    for (SearchGrid* cell : cells)
        for (const auto& r : cell->GetGridResolvers()) EXPECT_NE(r->scene, ignored->search.get());
}

// The duty's forced end solves a search scene without revealing its hidden
// scene: the incident finishes at once and nobody is sent anywhere.
TEST_F(SearchTest, TheDutysForcedEndSolvesASearchWithoutRevealingItsScene) {
    engine::LogCapture capture;
    Scene* marker = MakeSearchScene("found");
    Assign(*marker, 1);
    incident->AutoSolve(ForceFinishType::SOLVE_ALL);
    RunFrames(2);
    EXPECT_EQ(LiveScenesWithId("found"), 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "Couldn't spawn search scene with id: found"));
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "SceneCleanup is not solving"));
    EXPECT_FALSE(IncidentInstance::SkipSearchSceneId) << "the flag is put back";
}

TEST_F(SearchTest, ASearchOutlivingItsCitysGridsLeavesTheirCellsAlone) {
    auto city = std::make_unique<SearchGrids>();
    city->Init(nullptr, 20, 20, {{10.5f, 0, -20.5f}}, {});
    Scene* marker = MakeSearchScene("");
    random.index = 0;
    marker->search->AssignSearchCells(*city, 3, {10.5f, -20.5f}, random, nullptr);
    ASSERT_EQ(marker->search->searchGrids.size(), 1u);
    city.reset();
    marker->search->ClearActiveSearch();
    EXPECT_TRUE(marker->search->searchGrids.empty());
    engine::Destroy(marker->gameObject());
    RunFrames(1);
}

}  // namespace
