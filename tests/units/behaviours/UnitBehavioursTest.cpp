/*
 * Checks how units choose their next task: a nearby scene, a fire, a patrol, a trip to a station
 * or a water refill. The tests build units through the fixture's MakeUnit, call a decision method
 * directly and then read the unit's current task and the queue behind it. The surroundings are
 * stubs: the Unit hooks and the radio and fire grid services lead back to fixture members or test
 * locals, so changing duty, scenes or a stub's field changes what the next decision sees.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/path/Seeker.h"
#include "foundation/maths/Polygon.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "tests/units/UnitsTestSupport.h"
#include "units/movement/AirTasks.h"
#include "units/behaviours/IUnitFireGrid.h"
#include "units/behaviours/UnitUtils.h"
#include "units/movement/MapMoveTask.h"
#include "units/tasks/PatrolTask.h"
#include "units/unit/IUnitRadio.h"
#include "units/behaviours/ExtinguishGridFireTask.h"
#include "units/scene/IUnitScene.h"
#include "units/tasks/OrderTasks.h"
#include "units/scene/GoToPOITask.h"
#include "units/scene/TransportToPOITask.h"
#include "units/unit/Followers.h"
#include "units/unit/UnitStates.h"

using engine::Vector3;

namespace {

// Fills a place in a unit's task list. The coroutine yields frame after frame with no exit, so it
// never finishes by itself, and a changed queue must come from the method under test.
class Endless : public GenericTask {
public:
    TaskRoutine Execute() override {
        for (;;) co_yield NextFrame();
    }
    void Abort() override {}
};

// A scene with a fixed position and a bit set of types: 1 matches police, 2 medical and 4 fire, so
// 1 | 4 suits two kinds of unit. It owns its state, which lets a test see what a unit did to it.
struct PlacedScene : IUnitScene {
    PlacedScene(Vector3 at, int type) : at(at), type(type) {}
    Vector3 at;
    int type;
    // Keeps its value between calls, so a second unit meeting the same object finds what the first
    // one left there.
    bool seen = false;
    int restored = 0;
    Vector3 Position() const override { return at; }
    std::string IncidentId() const override { return "inc"; }
    int sceneType() const override { return type; }
    bool spoted() const override { return seen; }
    void spoted(bool v) override { seen = v; }
    void RestoreTimeToReact() override { ++restored; }
};

// Reports the same fire strength for whatever position is asked, so a test sets one number instead
// of placing a unit beside a burning cell.
struct FireAt : IUnitFireGrid {
    float fire = 0;
    bool Exists() const override { return true; }
    float GetMaxAdjacentFire(Vector3) const override { return fire; }
};

// Counts the units handed back to it. Removal is ignored, so the count does not fall when a unit
// leaves.
struct CountingDispatcher : IDistrictDispatcher {
    int added = 0;
    const void* Dispatcher() const override { return this; }
    std::int32_t OrderInList() const override { return 0; }
    void AddUnit(IDistrictUnit*) override { ++added; }
    void RemoveUnit(IDistrictUnit*) override {}
};

// Records the id of each reported message in order. It also denies that a message is already
// playing, so a report missing from the list was not held back by that answer.
struct Said : IUnitRadio {
    std::vector<std::string> ids;
    bool IsPlayingSameOneShotRadioMessage(const UnitRadioMessage&) override { return false; }
    void Reported(Unit&, const UnitRadioMessage& m, const std::string&, const std::string&) override {
        ids.push_back(m.id);
    }
};

// One flag drives both answers, so a passenger is either a suspect or injured, never both and
// never neither.
struct Carried : ITransportedPerson {
    explicit Carried(bool suspect) : suspect(suspect) {}
    bool suspect;
    bool IsSuspect() const override { return suspect; }
    bool IsInjured() const override { return !suspect; }
    ITransportScene* Scene() const override { return nullptr; }
    void SetDone(const std::string&) override {}
    void Hide() override {}
};

// x and z give the lowest corner. Square(0, 0, 10) covers 0 to 10 on both axes, so a unit at {5,
// 0, 5} is inside and one at {50, 0, 50} is outside.
Polygon::Ptr Square(float x, float z, float side) {
    return Polygon::PolygonWithPoints({{x, z}, {x + side, z}, {x + side, z + side}, {x, z + side}});
}

class UnitBehavioursTest : public engine::testing::EngineFixture {
protected:
    // Runs once before the first test of the suite, because the catalogue is a singleton and
    // adding the types per test would pile up duplicates. MakeUnit refers to these entries by id.
    static void SetUpTestSuite() {
        GameContent& c = GameContent::instance();
        using T = ManagementObject::ObjectType;
        // The braced list needs one common tuple type, so water is written as a float even where
        // it is zero. The two fire vehicles differ in capacity alone, 100 against 0, which
        // isolates that condition.
        for (auto [id, type, water, terrain] :
             {std::tuple{"b_pol", T::POLICE, 0.0f, "road"}, std::tuple{"b_med", T::MEDICAL, 0.0f, "road"},
              std::tuple{"b_fire", T::FIRE, 100.0f, "road"}, std::tuple{"b_dryfire", T::FIRE, 0.0f, "road"},
              std::tuple{"b_army", T::ARMY, 0.0f, "road"}, std::tuple{"b_heli", T::POLICE, 0.0f, "air"}}) {
            auto v = std::make_shared<VehicleType>();
            v->Id = id;
            v->Terrain = terrain;
            v->Type = type;
            v->WaterCapacity = water;
            v->MaxSpeed = 50;
            v->Acceleration = 10;
            c.allTypeVehicle.push_back(v);
        }
    }
    void SetUp() override {
        EngineFixture::SetUp();
        Unit::hooks.inManagement = [] { return false; };
        // The lambda reads the member through this at each call, so a test can flip duty halfway
        // through and the next decision notices. The scenes hook works the same way.
        Unit::hooks.inDuty = [this] { return duty; };
        Unit::hooks.scenes = [this] { return scenes; };
        UnitRadioServices::SetRadio(&radio);
    }
    // Both services are given raw pointers to objects that die with the test body or the fixture,
    // so the pointers are cleared before the next test can follow them.
    void TearDown() override {
        UnitFireGridServices::SetGrid(nullptr);
        UnitRadioServices::SetRadio(nullptr);
        EngineFixture::TearDown();
    }
    // Builds a unit of the given kind with its own squad, vehicle and one member. The task
    // executer and seeker are attached before Init, and the squad is complete before it is
    // assigned. The counter keeps squads apart within a test: the first is b1, named B1, the
    // second b2.
    template <class Kind = GroundFollower>
    Kind* MakeUnit(const std::string& vehicle, Vector3 at = {}) {
        auto go = engine::GameObject::Create("unit");
        go->transform()->SetPosition(at);
        auto* unit = go->AddComponent<Kind>();
        go->AddComponent<TaskExecuter>();
        go->AddComponent<engine::Seeker>();
        auto squad = std::make_shared<Squad>("b" + std::to_string(++made), false);
        squad->Name = "B" + std::to_string(made);
        squad->vehicle = std::make_shared<VehicleInstance>(vehicle);
        squad->members.push_back(std::make_shared<TeamMember>());
        unit->Init();
        unit->AssignSquad(squad);
        squad->unit = unit;
        // Holds a shared reference for the rest of the test, so the squad outlives this function
        // whatever the unit itself keeps.
        squads.push_back(squad);
        return unit;
    }
    bool duty = true;
    // Not owned: the entries point at scenes that are local to a test.
    std::vector<IUnitScene*> scenes;
    Said radio;
    std::vector<std::shared_ptr<Squad>> squads;
    int made = 0;
    unitstest::ClockGuard clock;
    // Members are constructed before SetUp runs, so the hooks assigned there come after the blank
    // set given here. Declared last, it is also destroyed first, while the members those lambdas
    // read still exist.
    SeamSwap<Unit::Hooks> unitHooks_{Unit::hooks, Unit::Hooks{}};
};

// Covers the choice first, through FindSceneForUnit, then its effects through FindScene. The units
// stand at the origin, so a scene's own coordinates give its distance.
TEST_F(UnitBehavioursTest, TheScenePickTakesTheNearestMatchingSceneWithinHalfAUnit) {
    using T = ManagementObject::ObjectType;
    EXPECT_EQ(UnitUtils::GetMatchingSceneType(T::POLICE), 1);
    EXPECT_EQ(UnitUtils::GetMatchingSceneType(T::MEDICAL), 2);
    EXPECT_EQ(UnitUtils::GetMatchingSceneType(T::FIRE), 4);
    // A zero mask shares no bit with a scene type, which is why the army case below expects
    // nothing even with three scenes in range.
    EXPECT_EQ(UnitUtils::GetMatchingSceneType(T::ARMY), 0);

    // Both points have squared distance 0.01 + 0.09 = 0.1. They mirror each other, so the squares
    // are identical and the tie is exact, leaving list order to decide.
    PlacedScene first({0.1f, 0, std::sqrt(0.1f - 0.01f)}, 1), second({-0.1f, 0, -std::sqrt(0.1f - 0.01f)}, 1);
    // These sit on either side of the limit: 0.5 squared is 0.25, which still counts, while 0.2501
    // is just too far.
    PlacedScene edge({0.5f, 0, 0}, 1), beyond({std::sqrt(0.2501f), 0, 0}, 1);
    PlacedScene both({0, 0, 0.2f}, 1 | 4), medical({0, 0, 0.1f}, 2);
    struct Case {
        const char* name;
        const char* vehicle;
        std::vector<IUnitScene*> list;
        IUnitScene* picked;
    };
    const std::vector<Case> cases = {
        {"a tie goes to the earlier one", "b_pol", {&first, &second}, &first},
        {"squared distance 0.25 is taken", "b_pol", {&edge}, &edge},
        {"0.2501 is not", "b_pol", {&beyond}, nullptr},
        {"the nearer wins", "b_pol", {&edge, &first}, &first},
        {"police and fire flags: police takes it", "b_pol", {&both}, &both},
        {"and fire too", "b_fire", {&both}, &both},
        {"a medical scene is not a police one", "b_pol", {&medical}, nullptr},
        {"an army unit takes nothing", "b_army", {&both, &medical, &first}, nullptr},
        {"a missing scene is skipped", "b_med", {nullptr, &medical}, &medical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenes = c.list;
        // A new unit for each case keeps tasks or state from an earlier case out of the result.
        GroundFollower* unit = MakeUnit(c.vehicle);
        EXPECT_EQ(unit->FindSceneForUnit({}), c.picked);
    }

    // The pick queues the solve order and reports the scene once.
    scenes = {&first};
    GroundFollower* a = MakeUnit("b_pol");
    a->FindScene();
    EXPECT_EQ(dynamic_cast<SolveSceneTask*>(a->CurrentTask().get())->Scene(), &first);
    // The second unit meets a scene the first has already handled. One radio id and one restored
    // reaction time after both calls show that the announcement belongs to the scene, not to each
    // unit.
    GroundFollower* b = MakeUnit("b_pol");
    b->FindScene();
    EXPECT_EQ(radio.ids, std::vector<std::string>{"spotted"});
    EXPECT_EQ(first.restored, 1);
    // The solve tasks refer to a scene that is local to this test, so they are ended while it
    // still exists.
    a->taskExecuter->AbortAllTasks();
    b->taskExecuter->AbortAllTasks();
}

// Calls OnTaskFinish by hand while the move is still the current task. The unit never travels to
// {5, 0, 5}; it stays at the origin, right on the scene, so distance cannot explain a missing
// pick.
TEST_F(UnitBehavioursTest, OnlyARoadArrivalWithNothingQueuedOrAnAirArrivalPicksAScene) {
    PlacedScene here({0, 0, 0}, 1);
    scenes = {&here};
    struct Case {
        const char* name;
        bool air;
        bool queued;
        bool picks;
    };
    for (const Case& c : {Case{"road, nothing queued", false, false, true}, Case{"road, orders queued", false, true, false},
                          Case{"air, orders queued", true, true, true}}) {
        SCOPED_TRACE(c.name);
        Unit* unit = nullptr;
        std::shared_ptr<ITask> move;
        if (c.air) {
            auto* heli = MakeUnit<AirFollower>("b_heli");
            move = std::make_shared<AirFollowTask>(heli, Vector3{5, 0, 5}, false);
            unit = heli;
        } else {
            auto* car = MakeUnit<GroundFollower>("b_pol");
            move = std::make_shared<RoadMoveTask>(*car, false, 0, false, nullptr, true, false, Vector3{5, 0, 5}, false);
            unit = car;
        }
        unit->taskExecuter->EnqueueTask(move);
        if (c.queued) unit->taskExecuter->EnqueueTask(std::make_shared<Endless>());
        // The first task enqueued becomes current and is not part of Queue(), which holds just
        // what waits behind it.
        ASSERT_EQ(unit->CurrentTask(), move);
        unit->OnTaskFinish();
        // The finished move still occupies the current slot, so a picked scene shows up as a
        // waiting task. The whole queue is searched because the air case already has another order
        // in it.
        const bool queuedSolve = std::any_of(unit->taskExecuter->Queue().begin(), unit->taskExecuter->Queue().end(),
                                             [](const auto& t) { return dynamic_cast<SolveSceneTask*>(t.get()); });
        EXPECT_EQ(queuedSolve, c.picks);
        unit->taskExecuter->AbortAllTasks();
    }
}

// No scenes are set here, so the choice lies between the fire and the dispatcher. Each case
// expects exactly one of the two: a firefighting task with no return, or one return with no such
// task.
TEST_F(UnitBehavioursTest, AnIdleFireUnitFightsTheFireNextToItElseGoesBackToItsDispatcher) {
    FireAt grid;
    UnitFireGridServices::SetGrid(&grid);
    struct Case {
        const char* name;
        const char* vehicle;
        float fire;
        bool fights;
    };
    // The first case meets all conditions and each other case drops one: water capacity, fire
    // strength or vehicle type.
    for (const Case& c : {Case{"by a burning cell", "b_fire", 3, true}, Case{"no water capacity", "b_dryfire", 3, false},
                          Case{"no fire", "b_fire", 0, false}, Case{"a police unit", "b_pol", 3, false}}) {
        SCOPED_TRACE(c.name);
        grid.fire = c.fire;
        GroundFollower* unit = MakeUnit(c.vehicle);
        CountingDispatcher dispatcher;
        unit->SetDispatcher(&dispatcher);
        unit->TryFindIntervention();
        EXPECT_EQ(dynamic_cast<ExtinguishGridFireTask*>(unit->CurrentTask().get()) != nullptr, c.fights);
        EXPECT_EQ(dispatcher.added, c.fights ? 0 : 1);
        unit->taskExecuter->AbortAllTasks();
        // The dispatcher lives for one loop pass but the unit lives on, so the link is cut before
        // the pointer goes stale.
        unit->SetDispatcher(nullptr);
    }
    // Without a grid the fire unit returns too.
    UnitFireGridServices::SetGrid(nullptr);
    GroundFollower* unit = MakeUnit("b_fire");
    CountingDispatcher dispatcher;
    unit->SetDispatcher(&dispatcher);
    unit->TryFindIntervention();
    EXPECT_EQ(dispatcher.added, 1);
    unit->SetDispatcher(nullptr);
}

// Walks one district through three situations: a unit inside it, a unit outside it, and a unit
// inside while no duty is running.
TEST_F(UnitBehavioursTest, APatrolStartOutsideTheDistrictSendsTheUnitToBaseOnceThenSwitchesPatrollingOff) {
    auto root = engine::GameObject::Create("city");
    auto* area = root->AddComponent<CityArea>();
    District* district = engine::GameObject::Create("d", root->transform())->AddComponent<District>();
    auto bounds = std::make_shared<DistrictBounds>();
    bounds->id = 1;
    district->DistrictBounds = bounds;
    district->SelectionArea = Square(0, 0, 10);
    area->Districts = {district};
    Unit::hooks.cityArea = [area] { return area; };

    // Inside: a patrol with the unit's defaults.
    GroundFollower* inside = MakeUnit("b_pol", {5, 0, 5});
    inside->AssignToDistrict(district);
    inside->SetPatrolling(true);
    auto* patrol = dynamic_cast<PatrolTask*>(inside->CurrentTask().get());
    ASSERT_NE(patrol, nullptr);
    EXPECT_EQ(patrol->maxRange, 0.9f);
    EXPECT_EQ(patrol->minRange, 0.6f);
    EXPECT_EQ(patrol->waitTimeMin, 2.0f);
    EXPECT_EQ(patrol->waitTimeMax, 5.0f);
    // Off: the squad's flag is cleared and the patrol aborted.
    inside->SetPatrolling(false);
    EXPECT_FALSE(inside->squad->isPatrollingOn);
    EXPECT_FALSE(inside->taskExecuter->HasAnyTask());

    // Outside: to base with a patrol behind, then, still outside, off.
    GroundFollower* outside = MakeUnit("b_pol", {50, 0, 50});
    outside->AssignToDistrict(district);
    // Sets the flag directly instead of calling SetPatrolling, so the single EnqueuePatrolTask
    // call below accounts for the tasks that follow.
    outside->squad->isPatrollingOn = true;
    outside->EnqueuePatrolTask();
    EXPECT_NE(dynamic_cast<GoToPOITask*>(outside->CurrentTask().get()), nullptr);
    // Stops the test on a wrong size, since calling front() on an empty queue is undefined.
    ASSERT_EQ(outside->taskExecuter->Queue().size(), 1u);
    EXPECT_NE(dynamic_cast<PatrolTask*>(outside->taskExecuter->Queue().front().get()), nullptr);
    outside->taskExecuter->AbortAllTasks();
    // The unit has not moved from {50, 0, 50}, so this is a second failed start. It must clear the
    // flag rather than queue another trip to base, which would otherwise repeat without end.
    outside->EnqueuePatrolTask();
    EXPECT_FALSE(outside->squad->isPatrollingOn);
    EXPECT_FALSE(outside->taskExecuter->HasAnyTask());

    // Outside a duty nothing starts.
    duty = false;
    // Placed inside the district and assigned to it, so the position gives no reason to refuse.
    GroundFollower* late = MakeUnit("b_pol", {5, 0, 5});
    late->AssignToDistrict(district);
    late->EnqueuePatrolTask();
    EXPECT_FALSE(late->taskExecuter->HasAnyTask());
}

}  // namespace

namespace {

// Gives each unit two endless orders, one current and one waiting, and then calls
// TryBackToStation. A transport replaces the current order, a refill joins the end of the queue,
// and otherwise both orders stay as they were.
TEST_F(UnitBehavioursTest, AfterOnSiteWorkASquadDrivesItsPeopleToTheirStationOrRefillsAnEmptyTank) {
    enum class Order { NONE, PRISON, HOSPITAL, REFILL };
    struct Case {
        const char* name;
        const char* vehicle;
        int suspects;
        int injured;
        float water;
        Order order;
    };
    // Passengers count only for the matching service: an army unit with a suspect gets no trip. An
    // empty tank matters to the fire unit alone, as police and medics also have 0 here. Any water
    // left, 5 of 100, is enough to skip the refill.
    for (const Case& c : {Case{"police with a suspect", "b_pol", 1, 0, 0, Order::PRISON},
                          Case{"police, nobody aboard", "b_pol", 0, 0, 0, Order::NONE},
                          Case{"medics with an injured", "b_med", 0, 1, 0, Order::HOSPITAL},
                          Case{"medics, nobody aboard", "b_med", 0, 0, 0, Order::NONE},
                          Case{"fire, tank empty", "b_fire", 0, 0, 0, Order::REFILL},
                          Case{"fire, water left", "b_fire", 0, 0, 5, Order::NONE},
                          Case{"army with a suspect", "b_army", 1, 0, 0, Order::NONE}}) {
        SCOPED_TRACE(c.name);
        GroundFollower* unit = MakeUnit(c.vehicle);
        for (int i = 0; i < c.suspects; ++i) unit->squad->transportInVehicle.push_back(std::make_shared<Carried>(true));
        for (int i = 0; i < c.injured; ++i) unit->squad->transportInVehicle.push_back(std::make_shared<Carried>(false));
        unit->squad->WaterAmount = c.water;
        // The trip takes the current order's place; the order queued behind stays.
        unit->TryEnqueueTask(std::make_shared<Endless>());
        unit->TryEnqueueTask(std::make_shared<Endless>());
        unit->TryBackToStation();
        ITask* current = unit->CurrentTask().get();
        switch (c.order) {
            case Order::PRISON:
                EXPECT_NE(dynamic_cast<TransportToPoliceStationTask*>(current), nullptr);
                break;
            case Order::HOSPITAL: EXPECT_NE(dynamic_cast<TransportToHospitalTask*>(current), nullptr); break;
            // A refill does not interrupt, so the current order is the same as when nothing is
            // due; the queue checks below tell the two apart.
            case Order::REFILL: EXPECT_NE(dynamic_cast<Endless*>(current), nullptr); break;
            case Order::NONE: EXPECT_NE(dynamic_cast<Endless*>(current), nullptr); break;
        }
        const bool trip = c.order == Order::PRISON || c.order == Order::HOSPITAL;
        if (trip) {
            EXPECT_EQ(unit->CurrentState()->UnitStatus(), UnitStatusType::GOING_TO_BASE);
            // The trip starts from the passengers aboard and not from a scene, so it carries none.
            EXPECT_EQ(dynamic_cast<TransportToPOITask*>(current)->scene.Get(), nullptr);
        }
        const auto& queue = unit->taskExecuter->Queue();
        // For a refill the queue holds the waiting order and then the refill, which makes two. In
        // the other cases it holds one entry, so front and back are the same endless task and the
        // refill cast must fail.
        ASSERT_EQ(queue.size(), c.order == Order::REFILL ? 2u : 1u);
        EXPECT_NE(dynamic_cast<Endless*>(queue.front().get()), nullptr);
        EXPECT_EQ(dynamic_cast<RefillWaterTask*>(queue.back().get()) != nullptr, c.order == Order::REFILL);
        unit->taskExecuter->AbortAllTasks();
    }
}

// Tests the factory directly, without queueing its result on the unit. The vehicle is medical
// throughout, so the destination alone selects the task class.
TEST_F(UnitBehavioursTest, ALeavingSquadGetsTheTransportOfThePlaceItDrivesTo) {
    GroundFollower* unit = MakeUnit("b_med");
    PlacedScene scene({0, 0, 0}, 2);
    for (auto [where, hospital, police, fire] :
         {std::tuple{PoiType::HOSPITAL, true, false, false}, std::tuple{PoiType::POLICE_STATION, false, true, false},
          std::tuple{PoiType::FIRE_STATION, false, false, true}}) {
        std::shared_ptr<TransportToPOITask> trip = MakeTransportToPOITask(unit, &scene, where);
        ASSERT_NE(trip, nullptr);
        // All three casts are checked for every place, so a task that also passed as one of the
        // other two classes would fail. For the hospital the expected results are true, false,
        // false.
        EXPECT_EQ(dynamic_cast<TransportToHospitalTask*>(trip.get()) != nullptr, hospital);
        EXPECT_EQ(dynamic_cast<TransportToPoliceStationTask*>(trip.get()) != nullptr, police);
        EXPECT_EQ(dynamic_cast<TransportToFireStationTask*>(trip.get()) != nullptr, fire);
        EXPECT_EQ(trip->poiType, where);
        EXPECT_EQ(trip->scene.Get(), &scene);
        trip->Abort();
    }
    // A place with no transport of its own yields null, so a caller has to check the result before
    // using it.
    EXPECT_EQ(MakeTransportToPOITask(unit, &scene, PoiType::PORT), nullptr);
}

}  // namespace
