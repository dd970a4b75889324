#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/state/GameState.h"
#include "city/area/CityArea.h"
#include "engine/console/Console.h"
#include "engine/console/testing/EmptiedSet.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "mapdata/poi/POI.h"
#include "mapdata/tiles/CityData.h"
#include "model/duty/DutyServices.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/poi/SpawnPoints.h"
#include "model/duty/GameManager.h"
#include "model/duty/Order.h"
#include "model/game/DeployedStation.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "units/unit/UnitStates.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "tests/units/SceneTestSupport.h"
#include "tests/units/UnitsFixture.h"
#include "units/UnitsWiring.h"
#include "units/scene/SolveSceneTask.h"
#include "units/spawn/DutySquads.h"
#include "units/tasks/GenericTask.h"
#include "units/unit/Followers.h"

using unitstest::FakeScene;

namespace {

class Hold : public GenericTask {
public:
    TaskRoutine Execute() override {
        for (;;) co_yield NextFrame();
    }
    void Abort() override {}
};

// A scene that knows its incident scene's id, as the game's markers do.
class NamedScene : public FakeScene {
public:
    std::string id;
    std::string IncidentSceneId() const override { return id; }
};

class ArrivalPlaceTest : public unitstest::UnitsTest {
protected:
    NamedScene* MakeScene(const std::string& id) {
        auto* scene = engine::GameObject::Create("scene")->AddComponent<NamedScene>();
        scene->id = id;
        return scene;
    }
};

// A unit sent to a place may come across a scene on the way and be sent on
// to it; the end of that move is an arrival at the scene, not at the place.
TEST_F(ArrivalPlaceTest, NamesThePlaceOnlyWhileTheOrderIsTheUnitsTask) {
    Unit* unit = maker.Make<GroundFollower>("tv_pol");
    auto order = std::make_shared<Hold>();
    auto found = std::make_shared<SolveSceneTask>(unit, MakeScene("s_child"), unit->squad.get(), true);
    auto unnamed = std::make_shared<SolveSceneTask>(unit, MakeScene(""), unit->squad.get(), true);
    auto other = std::make_shared<Hold>();
    struct Case {
        const char* what;
        std::shared_ptr<ITask> current;
        const ITask* order;
        std::string place;
    };
    const std::vector<Case> cases = {
        {"the order itself", order, order.get(), "Larvotto"},
        {"sent on to a found scene", found, order.get(), "scene s_child"},
        {"a scene without an id goes by its name", unnamed, order.get(), "scene Scene"},
        {"another order", other, order.get(), "another order"},
        {"the order was never queued", order, nullptr, "another order"},
    };
    for (const Case& c : cases) {
        unit->taskExecuter->SetCurrentTask(c.current);
        EXPECT_EQ(UnitsWiring::ArrivalPlace(*unit, c.order, "Larvotto"), c.place) << c.what;
    }
    unit->taskExecuter->SetCurrentTask(nullptr);
}

// A provider of deployed stations, as a district's is.
class StationsPoi : public POI {
public:
    StationsPoi() : POI(CityData::Create(), 4) {}
    void Init(std::int64_t) override {}
    void SpawnPois(engine::GameObject*) override {}
};

// A test that installs the library: the order slot it fills starts empty
// and gets back what it held, so the tests after it give orders without the
// gate as before.
class InstalledUnitsTest : public unitstest::UnitsTest {
    EmptiedSeams orderSlot_{Orders::Gate()};
};

// The install puts the gate in the model's order slot: an order given through
// the model reaches it and is logged as carried out; the console gets the
// commands that save and replay a duty's orders.
TEST_F(InstalledUnitsTest, PutsTheGateInTheOrderSlotWithTheReplayCommands) {
    UnitsWiring::Install();
    ASSERT_TRUE(Orders::Gate()) << "the order slot is empty";
    Unit* unit = maker.Make<GroundFollower>("tv_pol");
    engine::LogCapture log;
    EXPECT_TRUE(Orders::Issue(Order::Of(Order::Kind::CALL_OFF, {unit})));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Order: call off: " + unit->squad->Name)) << "no gate took it";

    engine::Console& console = engine::Console::Instance();
    const bool developer = console.DeveloperCommands();
    console.SetDeveloperCommands(true);
    for (const char* command : {"SaveOrders", "ReplayOrders"}) EXPECT_TRUE(console.Has(command)) << command;
    console.SetDeveloperCommands(developer);
}

// The duty's end as the installed units answer it: fire squads get their
// starting water back, reinforcements leave the map, and a station deployed
// in the duty is packed up with its unit back to normal, so it can deploy
// again in the next one.
class DutyEndUnitsTest : public InstalledUnitsTest {
protected:
    void SetUp() override {
        InstalledUnitsTest::SetUp();
        UnitsWiring::Install();
        city = engine::GameObject::Create("city")->AddComponent<CityArea>();
        DutySquads::Current().cityArea = [this] { return city; };
    }
    void TearDown() override {
        DutySquads::Current().Clear();
        InstalledUnitsTest::TearDown();
    }
    SeamSwap<decltype(DutySquads::Current().cityArea)> cityArea_{DutySquads::Current().cityArea};
    SeamSwap<decltype(DutyServices::units)> units_{DutyServices::units};
    // The selected-unit panel's hooks, as the duty screen is asked for them.
    struct PanelHooks : IDutyScreens {
        void HookSelectedUnitPanel(ISquadUnit& unit) override { hooked.push_back(&unit); }
        void UnhookSelectedUnitPanel(ISquadUnit& unit) override { unhooked.push_back(&unit); }
        void UpdateUnitsList() override {}
        std::vector<ISquadUnit*> hooked, unhooked;
    } panelHooks;
    SeamSwap<decltype(DutyServices::screens)> screens_{DutyServices::screens, &panelHooks};
    Unit* Spawn(const std::string& vehicle, bool reinforcement) {
        auto squad = std::make_shared<Squad>("end" + std::to_string(++made), reinforcement);
        squad->reinforcements = reinforcement;
        squad->Name = "Squad " + squad->squadId;
        squad->vehicle = std::make_shared<VehicleInstance>(vehicle);
        squads.push_back(squad);
        return DutySquads::Current().SpawnSquad(squad, nullptr);
    }
    CityArea* city = nullptr;
    std::vector<std::shared_ptr<Squad>> squads;
    int made = 0;
};

TEST_F(DutyEndUnitsTest, FireSquadsRefillReinforcementsLeaveAndDeployedStationsPackUp) {
    Unit* fire = Spawn("tv_fire", false);
    Unit* police = Spawn("tv_pol", false);
    Unit* sent = Spawn("tv_med", true);
    ASSERT_TRUE(fire && police && sent);
    ASSERT_EQ(DutySquads::Current().UnitList().size(), 3u);
    IDutyUnits& units = DutyServices::Units();

    fire->squad->WaterAmount = 10;
    units.RefillFireSquadsWater();
    EXPECT_EQ(fire->squad->WaterAmount, 100) << "a fire squad starts the next duty with a full tank";
    EXPECT_EQ(police->squad->WaterAmount, 0) << "a squad without a tank gets none";

    units.SendReinforcementsHome();
    const std::vector<Unit*> left = DutySquads::Current().UnitList();
    EXPECT_EQ(left, (std::vector<Unit*>{fire, police})) << "the reinforcement leaves the map and the list";
    EXPECT_EQ(panelHooks.hooked, (std::vector<ISquadUnit*>{fire, police, sent}));
    EXPECT_EQ(panelHooks.unhooked, std::vector<ISquadUnit*>{sent}) << "the selected-unit panel lets it go";

    StationsPoi stations;
    police->SetHideState();
    GameManager* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->AddDeployedUnit(stations.AddNewPoiFromUnit(*police, PoiType::POLICE_STATION), police->squad->squadId);
    ASSERT_TRUE(stations.GetPoisOfType(PoiType::POLICE_STATION));
    ASSERT_EQ(stations.GetPoisOfType(PoiType::POLICE_STATION)->size(), 1u);
    units.ReleaseDeployedUnits();
    EXPECT_TRUE(stations.GetPoisOfType(PoiType::POLICE_STATION)->empty()) << "the deployed station stays on the map";
    EXPECT_TRUE(police->IsInNormalState()) << "the unit stays packed into its station";
    EXPECT_TRUE(manager->DeployedUnits().empty());
    // Nothing the duty's end asked of the units fell to a do-nothing default.
    for (const std::string& name : SeamBase::DefaultsReached()) EXPECT_NE(name.rfind("IDutyUnits::", 0), 0u) << name;
}

// The script commands' units: a service's name stands for its first living
// road unit, so an order after a loss goes to a unit that can still drive; a
// squad's own name still finds its unit, dead or not.
using UnitLookupTest = DutyEndUnitsTest;
TEST_F(UnitLookupTest, AServiceNameSkipsItsDeadUnits) {
    Unit* first = Spawn("tv_pol", false);
    Unit* second = Spawn("tv_pol", false);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(UnitsWiring::UnitByName("police"), first);
    first->SetDeadState();
    EXPECT_EQ(UnitsWiring::UnitByName("police"), second);
    EXPECT_EQ(UnitsWiring::UnitByName(first->squad->Name), first);
    second->SetDeadState();
    EXPECT_EQ(UnitsWiring::UnitByName("police"), nullptr) << "no living police unit is left";
}

// A field station standing in a saved game: its record follows the list the
// duty controller keeps, and a load puts the station back with its unit where
// it stood, deployed; a record no unit can deploy is dropped.
TEST_F(DutyEndUnitsTest, AStationStandingInASaveIsPutBackWithItsUnitAtLoad) {
    city->spawnPoints = std::make_shared<SpawnPoints>(CityData::Create(), 4);
    GameManager* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto game = std::make_shared<LevelData>();
    game->districtsData = std::make_shared<DistrictsData>();
    game->districtsData->areas.push_back(std::make_shared<DistrictBounds>());
    manager->SetLevelData(game);
    manager->cityArea = city->SharedHandle();

    Unit* station = Spawn("tv_station", false);
    Unit* police = Spawn("tv_pol", false);
    ASSERT_TRUE(station && police);
    auto record = [](const std::string& squadId, engine::Vector3 at) {
        auto saved = std::make_shared<DeployedStation>();
        saved->squadId = squadId;
        saved->poiType = static_cast<int32_t>(PoiType::POLICE_STATION);
        saved->position = at;
        return saved;
    };
    game->deployedStations = {record(station->squad->squadId, {5, 0, 7}), record(police->squad->squadId, {1, 0, 1}),
                              record("gone", {2, 0, 2})};
    IDutyUnits& units = DutyServices::Units();
    units.ResetSquadPositions();

    ASSERT_EQ(manager->DeployedUnits().size(), 1u) << "only the unit whose vehicle deploys gets its station back";
    EXPECT_EQ(manager->DeployedUnits().front()->unit, static_cast<IMapUnit*>(station));
    ASSERT_TRUE(station->CurrentState());
    EXPECT_EQ(station->CurrentState()->UnitStatus(), UnitStatusType::DEPLOYED);
    EXPECT_NEAR(station->WorldPosition().x, 5, 1e-4);
    EXPECT_NEAR(station->WorldPosition().z, 7, 1e-4);
    EXPECT_TRUE(police->IsInNormalState());
    ASSERT_EQ(game->deployedStations.size(), 1u) << "the next save holds the station put back, and only it";
    EXPECT_EQ(game->deployedStations.front()->squadId, station->squad->squadId);

    units.ReleaseDeployedUnits();
    EXPECT_TRUE(station->IsInNormalState());
    EXPECT_TRUE(game->deployedStations.empty()) << "a station packed up is not saved";
    manager->cityArea = nullptr;
    LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
}

using UnitsWiringCommandsTest = InstalledUnitsTest;

// The movement commands come with the units' install, and only they.
TEST_F(UnitsWiringCommandsTest, AddsTheMovementCommandsToTheGameplaySet) {
    engine::testing::EmptiedSet gameplaySet{ManagementState::GAMEPLAY_SCENE};
    UnitsWiring::Install();
    using A = engine::SetAccess;
    const std::map<std::string, A> commands = {{"SeekPathCheck", A::Developer},
                                               {"setLineWithParameter", A::Developer},
                                               {"ODASChangeEpsilonOnePointWas", A::Developer},
                                               {"ODASChangeDebugHowNearonePointWas3", A::Developer},
                                               {"ODASCalculateOnePointWas3", A::Developer},
                                               {"ODASChangeDebugHowNearonePointWas4Precent", A::Developer},
                                               {"ODASShowLogsBaseDebugLog", A::Developer},
                                               {"ODASShowLogsCalculateOnePointWas3", A::Developer}};
    EXPECT_EQ(gameplaySet.Added(), commands);
}

}  // namespace
