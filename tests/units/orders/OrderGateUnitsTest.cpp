// The order gate on real map units and scene markers: each kind of order
// gives the units their task, every order is one "Order:" line, and an order
// to a dead unit, to a scene gone or to a scene in management is refused
// with its reason and leaves the units as they were.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "units/orders/OrderGate.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "city/area/CityArea.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/Scene.h"
#include "model/duty/GameManager.h"
#include "model/duty/Order.h"
#include "mapdata/poi/SpawnPoints.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/OsmPOI.h"
#include "model/squads/Squad.h"
#include "tests/units/SceneTestSupport.h"
#include "tests/units/UnitsTestSupport.h"
#include "units/behaviours/ExtinguishGridFireTask.h"
#include "units/movement/MapMoveTask.h"
#include "units/replay/OrderRecording.h"
#include "units/scene/GoToPOITask.h"
#include "units/scene/SolveSceneTask.h"
#include "units/tasks/ChaseTask.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Unit.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

class OrderGateUnitsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        unitstest::RegisterVehicles();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetGameMode(GameManager::GameMode::DUTY);
        OrderGate::Reset();
        OrderRecording::Reset();
        Orders::Gate() = &OrderGate::Issue;
    }
    void TearDown() override {
        Orders::Gate() = nullptr;
        OrderGate::Reset();
        OrderRecording::Reset();
        EngineFixture::TearDown();
    }
    Scene* MakeScene(const std::string& id) {
        auto model = std::make_shared<IncidentScene>();
        model->id = id;
        engine::Handle<engine::GameObject> object = engine::GameObject::Create("scene " + id);
        object->transform()->SetPosition({3, 0, 4});
        auto* scene = object->AddComponent<Scene>();
        scene->Init(model, {});
        return scene;
    }
    static std::vector<ITask*> Tasks(Unit& unit) {
        std::vector<ITask*> all;
        if (unit.taskExecuter->CurrentTask()) all.push_back(unit.taskExecuter->CurrentTask().get());
        for (const auto& t : unit.taskExecuter->Queue()) all.push_back(t.get());
        return all;
    }

    unitstest::UnitMaker units;
    GameManager* manager = nullptr;
};

TEST_F(OrderGateUnitsTest, EachKindOfOrderGivesItsTaskAndIsOneOrderLine) {
    struct Case {
        const char* name;
        std::function<Order(Unit&, Scene&)> order;
        std::string line;
        std::function<bool(ITask&, Scene&)> task;
        const char* vehicle = "tv_pol";
    };
    const std::vector<Case> cases = {
        {"solve now", [](Unit& u, Scene& s) { return Order::ToScene({&u}, s); }, "Order: solve now scene car: ",
         [](ITask& t, Scene& s) { return SolveSceneTask::SceneOf(&t) == static_cast<IUnitScene*>(&s); }},
        {"go and wait", [](Unit& u, Scene& s) { return Order::ToScene({&u}, s, Order::When::WAITING); },
         "Order: solve waiting scene car: ",
         [](ITask& t, Scene&) { return dynamic_cast<GoToTheSceneAndWaitTask*>(&t) != nullptr; }},
        {"a dispatcher's solve order",
         [](Unit& u, Scene& s) {
             return Order::ByDispatcher({&u}, s, Order::When::NOW, "aar_squad_order_solve", "Ann Dispatch", false);
         },
         "Order: solve now scene car by Ann Dispatch: ",
         [](ITask& t, Scene& s) { return SolveSceneTask::SceneOf(&t) == static_cast<IUnitScene*>(&s); }},
        {"back to base", [](Unit& u, Scene&) { return Order::Of(Order::Kind::TO_BASE, {&u}); }, "Order: to base: ",
         [](ITask& t, Scene&) { return dynamic_cast<GoToPOITask*>(&t) != nullptr; }},
        {"to the station with the people aboard", [](Unit& u, Scene&) { return Order::Of(Order::Kind::TRANSPORT, {&u}); },
         "Order: transport: ", [](ITask& t, Scene&) { return dynamic_cast<GoToPOITask*>(&t) != nullptr; }, "tv_med"},
        {"refill the tank", [](Unit& u, Scene&) { return Order::Of(Order::Kind::REFILL, {&u}); }, "Order: refill: ",
         [](ITask& t, Scene&) { return dynamic_cast<RefillWaterTask*>(&t) != nullptr; }, "tv_fire"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = MakeScene("car");
        Unit* unit = units.Make(c.vehicle);
        LogCapture log;
        EXPECT_TRUE(Orders::Issue(c.order(*unit, *scene)));
        RunFrames(1);
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.line + unit->squad->Name));
        const std::vector<ITask*> tasks = Tasks(*unit);
        ASSERT_EQ(tasks.size(), 1u);
        EXPECT_TRUE(c.task(*tasks.front(), *scene));
        engine::Object::Destroy(unit->gameObject());
        engine::Object::Destroy(scene->gameObject());
        RunFrames(1);
    }
}

TEST_F(OrderGateUnitsTest, ARefusedOrderSaysWhyAndLeavesTheUnitsAsTheyWere) {
    struct Case {
        const char* name;
        std::function<void(GameManager&, Unit&, Scene&)> before;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"a dead unit", [](GameManager&, Unit& u, Scene&) { u.SetDeadState(); }, "is dead"},
        {"the scene is gone",
         [](GameManager&, Unit&, Scene& s) { engine::Object::Destroy(s.gameObject()); }, "its scene is gone"},
        {"management",
         [](GameManager& m, Unit&, Scene&) { m.SetGameMode(GameManager::GameMode::MANAGEMENT); },
         "the game is in management"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->SetGameMode(GameManager::GameMode::DUTY);
        Scene* scene = MakeScene("car");
        Unit* unit = units.Make("tv_pol");
        const engine::Handle<Scene> held(scene);
        const Order order = Order::ToScene({unit}, *scene);
        c.before(*manager, *unit, *scene);
        RunFrames(1);
        LogCapture log;
        EXPECT_FALSE(Orders::Issue(order));
        RunFrames(1);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Order refused (")) << "no refusal line";
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.reason));
        EXPECT_FALSE(log.Contains(LogLevel::Info, "Order: ")) << "a refused order is carried out";
        EXPECT_EQ(SolveSceneTask::SceneOf(unit->CurrentTask().get()), nullptr);
        engine::Object::Destroy(unit->gameObject());
        if (Scene* standing = held.Get()) engine::Object::Destroy(standing->gameObject());
        RunFrames(1);
    }
}

// The patrol switch, the assigned-place key and the story's call-off are
// orders of the gate, each with its line: the switch turns the squad's
// patrolling on (an idle squad sets off) and off; the key drives the squad to
// its place, a station of its own kind there being a return to base, and
// makes that place its dispatcher's post; a call-off drops every task.
TEST_F(OrderGateUnitsTest, TheSquadsSwitchesAndTheCallOffAreOrdersWithTheirLines) {
    const engine::Vector3 station{40, 0, 50};
    manager->cityArea = std::make_shared<CityArea>();
    manager->cityArea->spawnPoints = std::make_shared<SpawnPoints>(std::make_shared<CityData>(), 4.0f);
    auto poi = std::make_shared<OsmPOI>();
    poi->id = 1;
    poi->worldCoordinates = {station};
    manager->cityArea->spawnPoints->AddPoi(poi, PoiType::POLICE_STATION, false);
    auto withPosition = [](Order::Kind kind, Unit& u, engine::Vector3 at) {
        Order order = Order::Of(kind, {&u});
        order.position = at;
        return order;
    };
    struct Case {
        const char* name;
        std::function<void(Unit&)> before;
        std::function<Order(Unit&)> order;
        std::string line;
        std::function<bool(Unit&)> after;
    };
    const std::vector<Case> cases = {
        {"patrol on", [](Unit&) {}, [](Unit& u) { return Order::Of(Order::Kind::PATROL, {&u}); }, "Order: patrol: ",
         [](Unit& u) { return u.squad->isPatrollingOn && u.taskExecuter->HasAnyTask(); }},
        {"patrol off", [](Unit& u) { u.squad->isPatrollingOn = true; },
         [](Unit& u) {
             Order order = Order::Of(Order::Kind::PATROL, {&u});
             order.patrolOff = true;
             return order;
         },
         "Order: patrol off: ", [](Unit& u) { return !u.squad->isPatrollingOn; }},
        {"to an assigned point", [](Unit&) {},
         [&](Unit& u) { return withPosition(Order::Kind::TO_ASSIGNED_PLACE, u, {20, 0, 30}); },
         "Order: to assigned place (20.0,30.0): ",
         [](Unit& u) {
             return Tasks(u).size() == 1 && dynamic_cast<MapMoveTask*>(Tasks(u).front()) &&
                    u.squad->DispatcherAssignedToPlace().x == 20 && u.squad->DispatcherAssignedToPlace().z == 30;
         }},
        {"to an assigned station", [](Unit&) {},
         [&](Unit& u) { return withPosition(Order::Kind::TO_ASSIGNED_PLACE, u, station); },
         "Order: to assigned place (40.0,50.0): ",
         [](Unit& u) { return Tasks(u).size() == 1 && dynamic_cast<GoToPOITask*>(Tasks(u).front()); }},
        {"called off",
         [](Unit& u) {
             u.MoveToPosition({9, 0, 9}, false);
             EXPECT_TRUE(u.taskExecuter->HasAnyTask());
         },
         [](Unit& u) { return Order::Of(Order::Kind::CALL_OFF, {&u}); }, "Order: call off: ",
         [](Unit& u) { return !u.taskExecuter->HasAnyTask(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit* unit = units.Make("tv_pol");
        c.before(*unit);
        const Order order = c.order(*unit);
        LogCapture log;
        EXPECT_TRUE(Orders::Issue(order));
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.line + unit->squad->Name));
        EXPECT_TRUE(c.after(*unit));
        engine::Object::Destroy(unit->gameObject());
        RunFrames(1);
    }
}

// The panel's orders a vehicle cannot carry out are refused with the reason;
// a vehicle that can takes them.
TEST_F(OrderGateUnitsTest, AnOrderTheVehicleCannotCarryOutIsRefused) {
    struct Case {
        Order::Kind kind;
        const char* vehicle;
        std::string line;
    };
    const std::vector<Case> cases = {
        {Order::Kind::DEPLOY, "tv_pol", "Order refused (%s sets up no station): deploy: %s"},
        {Order::Kind::DEPLOY, "tv_station", "Order: deploy: %s"},
        {Order::Kind::REFILL, "tv_pol", "Order refused (%s carries no water): refill: %s"},
        {Order::Kind::REFILL, "tv_fire", "Order: refill: %s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " " + c.vehicle);
        Unit* unit = units.Make(c.vehicle);
        const std::string name = unit->squad->Name;
        std::string line = c.line;
        for (std::size_t at = line.find("%s"); at != std::string::npos; at = line.find("%s")) line.replace(at, 2, name);
        LogCapture log;
        EXPECT_EQ(Orders::Issue(Order::Of(c.kind, {unit})), line.starts_with("Order: "));
        EXPECT_TRUE(log.Contains(LogLevel::Info, line));
        engine::Object::Destroy(unit->gameObject());
        RunFrames(1);
    }
}

// A duty's orders are kept as given, their units by squad name (the
// dispatchers', the story's and management's are not the player's duty and
// are not kept).
// A replayed order is given only once its time has come, and one whose unit
// is not on the map is refused with a warning while the replay goes on
// (finding the units again is played by the whole-program replay).
TEST_F(OrderGateUnitsTest, TheDutysOrdersAreKeptAndAReplayRefusesWhatIsGone) {
    Unit* unit = units.Make("tv_pol");
    Unit* other = units.Make("tv_pol");
    ASSERT_TRUE(Orders::Issue(Order::Move({unit, other}, {5, 0, 6})));
    Order byDispatcher = Order::Move({other}, {7, 0, 8});
    byDispatcher.dispatcher = "Dispatcher";
    ASSERT_TRUE(Orders::Issue(byDispatcher));
    // A story's order is carried out; a replayed duty's story gives it again.
    Order byStory = Order::Of(Order::Kind::TO_BASE, {other});
    byStory.story = true;
    byStory.takeFromDispatcher = false;
    ASSERT_TRUE(Orders::Issue(byStory));
    manager->SetGameMode(GameManager::GameMode::MANAGEMENT);
    ASSERT_TRUE(Orders::Issue(Order::Move({unit}, {9, 0, 9})));
    manager->SetGameMode(GameManager::GameMode::DUTY);
    RunFrames(1);

    const std::vector<RecordedOrder> kept = OrderRecording::Recorded();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].units, (std::vector<std::string>{unit->squad->Name, other->squad->Name}));
    EXPECT_EQ(kept[0].kind, static_cast<int32_t>(Order::Kind::MOVE));
    EXPECT_EQ(kept[0].position.x, 5.0f);
    EXPECT_EQ(kept[0].position.z, 6.0f);

    RecordedOrder gone = kept[0];
    gone.units = {"No such squad"};
    RecordedOrder later = gone;
    later.time = gone.time + 10;
    OrderRecording::StartReplay({gone, later});
    LogCapture log;
    EXPECT_EQ(OrderRecording::ReplayDue(gone.time), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused: no unit 'No such squad' on the map"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "the later order waits for its time";
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Order: "));
    EXPECT_EQ(OrderRecording::ReplayDue(later.time), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

// A chase goes behind what the unit does, one order a line naming its
// target, and the duty keeps the target by name: a runaway of no named squad
// by its object's name, found again on the map by a replay; a target gone
// refuses the order, live or replayed.
TEST_F(OrderGateUnitsTest, AChaseFollowsItsTargetAndIsKeptWithIt) {
    Unit* chaser = units.Make("tv_pol");
    Unit* runaway = units.Make("tv_pol", {30, 0, 0});
    runaway->squad->Name.clear();
    runaway->gameObject()->name = "runaway";
    ASSERT_TRUE(Orders::Issue(Order::Move({chaser}, {5, 0, 6})));
    LogCapture log;
    ASSERT_TRUE(Orders::Issue(Order::Chase({chaser}, *runaway)));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Order: chase runaway: " + chaser->squad->Name));
    const std::vector<ITask*> tasks = Tasks(*chaser);
    ASSERT_EQ(tasks.size(), 2u) << "the chase waits behind the drive";
    EXPECT_NE(dynamic_cast<MapMoveTask*>(tasks[0]), nullptr);
    EXPECT_NE(dynamic_cast<ChaseTask*>(tasks[1]), nullptr);

    ASSERT_EQ(OrderRecording::Recorded().size(), 2u);
    RecordedOrder kept = OrderRecording::Recorded().back();
    EXPECT_EQ(kept.kind, static_cast<int32_t>(Order::Kind::CHASE));
    EXPECT_EQ(kept.target, "runaway");
    EXPECT_EQ(kept.units, std::vector<std::string>{chaser->squad->Name});
    // The squads are found by the duty's squad list, which this map has not.
    kept.units.clear();
    std::string error;
    const std::optional<Order> again = OrderRecording::Resolve(kept, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->target.Get(), static_cast<ISquadUnit*>(runaway));

    const Order chase = Order::Chase({chaser}, *runaway);
    engine::Object::Destroy(runaway->gameObject());
    RunFrames(1);
    EXPECT_FALSE(OrderRecording::Resolve(kept, &error));
    EXPECT_EQ(error, "no unit 'runaway' on the map to chase");
    EXPECT_FALSE(Orders::Issue(chase));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Order refused (its target is gone): chase: "));
    EXPECT_EQ(Tasks(*chaser).size(), 2u);
}

}  // namespace
