/*
 * Tests units on small hand-built worlds: their speed, the orders their state accepts, the
 * statuses they announce, the places they may enter and the district they belong to, plus the
 * helpers that pick a unit's template and off-road penalty. The suite registers four vehicle types
 * once, and MakeUnit then builds a unit with a task executer, a seeker and a one-vehicle squad.
 * Tests change the unit through its public calls and read the result from the executer's queue,
 * its events or counters placed in Unit::hooks. Those hooks are static, so the fixture swaps in a
 * fresh set for each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "citybuilder/traffic/TrafficCongestionUpdater.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/path/Seeker.h"
#include "foundation/maths/Polygon.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/poi/Location.h"
#include "mapdata/roads/NavConnection.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "tests/units/UnitsTestSupport.h"
#include "units/movement/MapMoveTask.h"
#include "units/scene/IUnitScene.h"
#include "units/spawn/SquadMarkerCreator.h"
#include "units/tasks/OrderTasks.h"
#include "units/unit/Followers.h"
#include "units/unit/UnitStates.h"

using engine::Vector3;

namespace {

// A task that lasts until it is aborted.
class Endless : public GenericTask {
public:
    // Yields one frame after another and has no exit of its own, so a queued Endless stays in the
    // queue until it is aborted, however many frames pass.
    TaskRoutine Execute() override {
        for (;;) co_yield NextFrame();
    }
    // Counted so that a test can tell an aborted task from one merely dropped from the queue.
    void Abort() override { ++aborts; }
    int aborts = 0;
};

struct FakeScene : IUnitScene {
    Vector3 Position() const override { return {}; }
    std::string IncidentId() const override { return "i"; }
};

// Gives its own address as the dispatcher's identity, so setting the same object twice presents
// the same dispatcher twice.
struct FakeDispatcher : IDistrictDispatcher {
    const void* Dispatcher() const override { return this; }
    std::int32_t OrderInList() const override { return 0; }
};

// Both variants share the id 1 and the name, so a difference in how units treat them can come only
// from the water flag.
struct MapDistrict : IMapDistrict {
    explicit MapDistrict(bool water) : water(water) {}
    bool water;
    std::int64_t Id() const override { return 1; }
    std::string ObjectName() const override { return "d"; }
    bool IsWaterDistrict() const override { return water; }
    IDistrictPOI* DistrictPoi() override { return nullptr; }
    std::string GetNearestAddress(Vector3) override { return {}; }
    void ChangeBorderColor(std::optional<engine::Color>) override {}
    engine::Color SelectedBorderColor() const override { return {}; }
};

// Axis-aligned square on the ground plane with (x, z) as its lowest corner: Square(10, 0, 10)
// spans x 10 to 20 and z 0 to 10.
Polygon::Ptr Square(float x, float z, float side) {
    return Polygon::PolygonWithPoints({{x, z}, {x + side, z}, {x + side, z + side}, {x, z + side}});
}

class UnitTest : public engine::testing::EngineFixture {
protected:
    // Runs once for the whole suite because GameContent is a singleton: filling it in SetUp would
    // append the same four types again for each test. The ids are the ones tests pass to MakeUnit.
    static void SetUpTestSuite() {
        GameContent& c = GameContent::instance();
        for (auto [id, terrain, type] :
             {std::tuple{"t_car", "road", ManagementObject::ObjectType::POLICE},
              std::tuple{"t_heli", "air", ManagementObject::ObjectType::MEDICAL},
              std::tuple{"t_boat", "water", ManagementObject::ObjectType::POLICE},
              std::tuple{"t_amphib", "water_road", ManagementObject::ObjectType::FIRE}}) {
            auto v = std::make_shared<VehicleType>();
            v->Id = id;
            v->Terrain = terrain;
            v->Type = type;
            v->MaxSpeed = 50;
            v->Acceleration = 10;
            v->OffroadSpeedModif = 0.5f;
            v->TrafficSpeedModif = 0.5f;
            c.allTypeVehicle.push_back(v);
        }
    }
    void SetUp() override {
        EngineFixture::SetUp();
        // Fixture members are constructed before SetUp runs, so this assignment comes after
        // unitHooks_ has put its fresh Hooks in place and is not overwritten by them.
        Unit::hooks.inManagement = [] { return false; };
    }
    void TearDown() override {
        EngineFixture::TearDown();
    }
    // Builds a unit of the given follower class, ready for orders. The executer and the seeker are
    // added before Init, so they are already on the object when it runs. A negative driverSkill
    // leaves the squad without members, while 0 still gives a driver, one with no skill.
    template <class Kind = GroundFollower>
    Kind* MakeUnit(const std::string& vehicle = "t_car", float driverSkill = 0.5f, bool waterRoad = false) {
        auto go = engine::GameObject::Create("unit");
        auto* unit = go->AddComponent<Kind>();
        // Only WaterFollower is given the flag; for other kinds this line is discarded at compile
        // time and the argument has no effect.
        if constexpr (std::is_same_v<Kind, WaterFollower>) unit->waterRoadUnit = waterRoad;
        go->AddComponent<TaskExecuter>();
        go->AddComponent<engine::Seeker>();
        // The counter gives the squads of one test distinct ids, s1, s2 and so on. It starts again
        // in each test, as the fixture is built anew.
        auto squad = std::make_shared<Squad>("s" + std::to_string(++made), false);
        squad->Name = "Squad " + std::to_string(made);
        squad->vehicle = std::make_shared<VehicleInstance>(vehicle);
        if (driverSkill >= 0) {
            auto driver = std::make_shared<TeamMember>();
            driver->drivingSkill = driverSkill;
            squad->members.push_back(driver);
        }
        unit->Init();
        unit->AssignSquad(squad);
        // The link is made in both directions: AssignSquad gives the unit its squad, and this
        // gives the squad its unit.
        squad->unit = unit;
        squads.push_back(squad);
        return unit;
    }
    // Holds the squads for the length of the test, in order of creation, so squads[0] belongs to
    // the first unit made.
    std::vector<std::shared_ptr<Squad>> squads;
    int made = 0;
    unitstest::ClockGuard clock;
    SeamSwap<Unit::Hooks> unitHooks_{Unit::hooks, Unit::Hooks{}};
};

}  // namespace

TEST_F(UnitTest, EffectiveSpeedFollowsRoadClassCongestionAndTheDriver) {
    // With a frame of one second the distance covered equals the speed times the multiplier, so
    // the expected values need no time factor.
    clock.clock.dt = 1;
    const float multiplier = DevSection<GameConfig>().units.unitSpeedMultiplier;
    const float traffic = TrafficCongestionUpdater::MAX_TRAFFIC_SPEED();
    struct Case {
        const char* name;
        std::int16_t roadClass;
        float congestion;  // of a road of capacity 100
        float skill;       // below 0: no driver
        float expectedSpeed;
    };
    // maxSpeed 10, a large acceleration: the speed meets its limit in one frame.
    const float limit = 10 * (1 + 0.5f / 10);
    // The limit is 10 * 1.05 = 10.5, so the off-road case expects 5.25. The case without a driver
    // expects 10.05, which is what a skill of 0.05 gives in the same formula. Neighbouring values
    // such as -50 and -49, or 0.74 and 0.75, pin down the exact thresholds.
    const std::vector<Case> cases = {
        {"class -50 is off-road", -50, 0, 0.5f, limit * 0.5f},
        {"class -49 is neither off-road nor in traffic", -49, 0, 0.5f, limit},
        {"class -1 is neither off-road nor in traffic", -1, 0, 0.5f, limit},
        {"congestion 0.74 has no effect", 0, 0.74f, 0.5f, limit},
        {"congestion 0.75 clamps, never below the unit's traffic speed", 0, 0.75f, 0.5f,
         std::max(std::min(limit, traffic), std::min(limit, 2.0f))},
        {"no driver: a skill of 0.05", -1, 0, -1, 10 * 1.005f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroundFollower* unit = MakeUnit("t_car", c.skill);
        // Set after MakeUnit, so these values replace whatever the unit took from its vehicle type
        // and the expected speeds do not depend on the catalogue.
        unit->taskExecuter->maxSpeed = 10;
        unit->taskExecuter->acceleration = 1000;
        unit->trafficMaxSpeed = 2;
        unit->offroadSpeedModif = 0.5f;
        NavConnection road(1, false, nullptr, nullptr, std::make_shared<std::vector<CityPointNode*>>(), c.roadClass,
                           false, 10, std::nullopt, "", 1);
        road.roadCapacity = 100;
        // The case's congestion is taken as a share of half the capacity: 0.75 is stored as 37.5
        // on a road of capacity 100.
        road.congestion = {c.congestion * 50};
        unit->currentRoad(&road);
        // One call yields both results: the speed left in the executer and the distance returned
        // for the frame.
        const float distance = unit->EffectiveSpeed();
        EXPECT_NEAR(unit->taskExecuter->speed, c.expectedSpeed, 1e-4f);
        EXPECT_NEAR(distance, c.expectedSpeed * multiplier, 1e-4f);
        // The road is a local of this iteration while the unit lives on, so the unit is detached
        // before the road is destroyed.
        unit->currentRoad(nullptr);
    }
}

// Offers the same orders to a fresh unit in each state. The queue is emptied between the checks,
// since a task left over from one would answer the next.
TEST_F(UnitTest, EachStateTakesRefusesOrKeepsTheOrders) {
    struct Case {
        const char* name;
        // Brings a new unit into the state under test. The normal case does nothing, because a
        // unit starts in that state.
        std::function<void(Unit&)> enter;
        bool queues, moves;
        float speedFactor;
    };
    const std::vector<Case> cases = {
        {"normal", [](Unit&) {}, true, true, 1},
        {"don't disturb", [](Unit& u) { u.SetDontDisturbState(); }, false, false, 1},
        {"going to a point of interest", [](Unit& u) { u.SetGoingToPoiState(); }, true, true, 1},
        {"hidden", [](Unit& u) { u.SetHideState(); }, false, false, 0},
        {"immobilised", [](Unit& u) { u.MakeImmobile(ImmobilizedBy::WEATHER); }, false, false, 0},
        {"dead", [](Unit& u) { u.SetDeadState(); }, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroundFollower* unit = MakeUnit();
        c.enter(*unit);
        TaskExecuter& runner = *unit->taskExecuter;
        // The returned answer and the queue must agree: a refused task may not be left in the
        // runner.
        EXPECT_EQ(unit->TryEnqueueTask(std::make_shared<Endless>()), c.queues);
        EXPECT_EQ(runner.HasAnyTask(), c.queues);
        runner.AbortAllTasks();
        unit->MoveToPosition({5, 0, 5}, false);
        // MoveToPosition is judged by the task it leaves behind. With an empty queue the cast gets
        // a null pointer and gives null, which counts as no move.
        EXPECT_EQ(dynamic_cast<RoadMoveTask*>(runner.CurrentTask().get()) != nullptr, c.moves);
        runner.AbortAllTasks();
        // Offered first, a task is queued in every state.
        unit->TryEnqueueTaskAsFirst(std::make_shared<Endless>());
        EXPECT_TRUE(runner.HasAnyTask());
        runner.AbortAllTasks();
        // Refusing orders and standing still are separate matters: a unit in the don't-disturb
        // state takes neither order yet keeps the factor 1, while hidden, immobilised and dead
        // units have 0.
        EXPECT_EQ(unit->CurrentState()->SpeedModifier(), c.speedFactor);
    }

    // An immobilised unit still takes a solve order, straight onto its queue.
    GroundFollower* stuck = MakeUnit();
    stuck->MakeImmobile(ImmobilizedBy::INCIDENT);
    FakeScene scene;
    stuck->EnqueueSolveIncidentTask(&scene, false, true);
    EXPECT_NE(dynamic_cast<SolveSceneTask*>(stuck->CurrentTask().get()), nullptr);
    // The order ends while its scene still exists.
    stuck->taskExecuter->AbortAllTasks();
}

// Follows one unit through six calls that yield three announcements. The second GOING is a
// duplicate, FLOOD joins a unit already immobilised, and PATROLLING is held back until no reason
// is left.
TEST_F(UnitTest, StatusesAreAnnouncedOnceAndKeptWhileImmobilised) {
    GroundFollower* unit = MakeUnit();
    std::vector<UnitStatusType> announced;
    auto sub = unit->Status.OnStatusChanged.Subscribe([&](UnitStatusType s) { announced.push_back(s); });
    unit->SetStatus(UnitStatusType::GOING);
    unit->SetStatus(UnitStatusType::GOING);
    unit->MakeImmobile(ImmobilizedBy::WEATHER);
    unit->MakeImmobile(ImmobilizedBy::FLOOD);  // only adds the reason
    unit->SetStatus(UnitStatusType::PATROLLING);  // kept, not announced
    unit->MakeMobile(ImmobilizedBy::WEATHER);
    // Clearing WEATHER leaves FLOOD in force. Reasons are tracked one by one, so the unit moves
    // again only when the last of them is cleared.
    EXPECT_TRUE(unit->IsImmobilized());
    unit->MakeMobile(ImmobilizedBy::FLOOD);
    EXPECT_TRUE(unit->IsInNormalState());
    // PATROLLING comes last although it was set before the first reason was cleared: the held
    // status is announced on return to the normal state.
    EXPECT_EQ(announced, (std::vector<UnitStatusType>{UnitStatusType::GOING, UnitStatusType::IMMOBILIZED,
                                                      UnitStatusType::PATROLLING}));
}

TEST_F(UnitTest, TheDispatcherReportsTheLossOnlyTheFirstTime) {
    GroundFollower* unit = MakeUnit();
    FakeDispatcher dispatcher;
    int lost = 0;
    Unit::hooks.tellDispatcherUnitLost = [&lost](Unit&) { ++lost; };
    unit->SetDispatcher(&dispatcher);
    unit->SetDeadState();
    unit->SetNormalState();
    // The dispatcher is set again before the second death, so a count that stays at 1 cannot be
    // explained by a missing dispatcher.
    unit->SetDispatcher(&dispatcher);
    unit->SetDeadState();
    EXPECT_EQ(lost, 1);
    // Dead once, never selectable again.
    unit->SetNormalState();
    int selected = 0;
    auto sub = unit->unitSelected.Subscribe([&selected](Unit*) { ++selected; });
    // The unit is back in its normal state here, so it is the earlier death, not the current
    // state, that keeps the event silent.
    unit->Select();
    EXPECT_EQ(selected, 0);
}

TEST_F(UnitTest, HiddenAndDeadEntriesEmptyTheRunner) {
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // two would have different types and the braced list could not be deduced.
    for (auto enter : {+[](Unit& u) { u.SetHideState(); }, +[](Unit& u) { u.SetDeadState(); }}) {
        GroundFollower* unit = MakeUnit();
        // The test keeps its own pointer to the first task, so the abort count can still be read
        // once the runner has let go of it.
        auto order = std::make_shared<Endless>();
        unit->TryEnqueueTask(order);
        unit->TryEnqueueTask(std::make_shared<Endless>());
        // Switched on beforehand, so that the siren found off below was turned off by entering the
        // state.
        unit->TurnOnSiren();
        enter(*unit);
        EXPECT_FALSE(unit->taskExecuter->HasAnyTask());
        // Exactly one abort: the task is neither dropped silently nor aborted twice while the
        // queue is cleared.
        EXPECT_EQ(order->aborts, 1);
        EXPECT_FALSE(unit->sirenOn);
    }
}

TEST_F(UnitTest, ATransportKeptWhileImmobilisedStartsWhenTheLastReasonClears) {
    GroundFollower* unit = MakeUnit();
    unit->MakeImmobile(ImmobilizedBy::WEATHER);
    unit->MakeImmobile(ImmobilizedBy::FLOOD);
    auto transport = std::make_shared<Endless>();
    // The unit cannot move yet, so the transport is held outside the queue instead of being
    // started or lost.
    unit->TryTransportToPOI(transport);
    EXPECT_FALSE(unit->taskExecuter->HasAnyTask());
    unit->MakeMobile(ImmobilizedBy::WEATHER);
    EXPECT_FALSE(unit->taskExecuter->HasAnyTask());
    unit->MakeMobile(ImmobilizedBy::FLOOD);
    // The very task handed in earlier becomes the current one, and starting it also sets the
    // status and turns on the siren.
    EXPECT_EQ(unit->CurrentTask(), transport);
    EXPECT_EQ(unit->CurrentState()->UnitStatus(), UnitStatusType::GOING_TO_BASE);
    EXPECT_TRUE(unit->sirenOn);
}

TEST_F(UnitTest, WhereEachKindCanGoAndWhichDistrictItBelongsTo) {
    MapDistrict land(false), water(true);
    // Both locations have the same position, so the district is what decides whether a unit may go
    // there.
    const Location onLand(&land, Vector3{}, nullptr), onWater(&water, Vector3{}, nullptr);
    auto* ground = MakeUnit<GroundFollower>("t_car");
    auto* air = MakeUnit<AirFollower>("t_heli");
    auto* boat = MakeUnit<WaterFollower>("t_boat");
    auto* amphibian = MakeUnit<WaterFollower>("t_amphib", 0.5f, true);
    struct Case {
        const char* name;
        Unit* unit;
        bool land, water;
        PoiType base;
    };
    // The ground unit's POLICE type gives a police station and the helicopter's MEDICAL type a
    // hospital. Both water units expect a port, although their types are POLICE and FIRE.
    for (const Case& c : {Case{"ground", ground, true, false, PoiType::POLICE_STATION},
                          Case{"air", air, true, true, PoiType::HOSPITAL},
                          Case{"water", boat, false, true, PoiType::PORT},
                          Case{"water-road", amphibian, true, true, PoiType::PORT}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.unit->CanGoToLocation(onLand), c.land);
        EXPECT_EQ(c.unit->CanGoToLocation(onWater), c.water);
        EXPECT_EQ(c.unit->GetPoiType(), c.base);
    }

    // A city of two land districts and a bay.
    auto root = engine::GameObject::Create("city");
    auto* area = root->AddComponent<CityArea>();
    // Generic so that it returns the pointer type it was given, District or WaterDistrict. The
    // bounds id is the number a road's districtId refers to.
    auto add = [&](auto* d, std::int64_t id, Polygon::Ptr outline) {
        auto bounds = std::make_shared<DistrictBounds>();
        bounds->id = id;
        d->DistrictBounds = bounds;
        d->SelectionArea = std::move(outline);
        return d;
    };
    // West and east lie side by side over z 0 to 10 and meet at x = 10. The bay spans x 0 to 20
    // and z 10 to 30, so it borders both.
    District* west = add(engine::GameObject::Create("west", root->transform())->AddComponent<District>(), 1,
                         Square(0, 0, 10));
    District* east = add(engine::GameObject::Create("east", root->transform())->AddComponent<District>(), 2,
                         Square(10, 0, 10));
    WaterDistrict* bay = add(engine::GameObject::Create("bay", root->transform())->AddComponent<WaterDistrict>(), 3,
                             Square(0, 10, 20));
    area->Districts = {west, east};
    area->WaterDistricts = {bay};
    // Installed before the first CheckIfAreaChanged, so that the units look up their districts in
    // this city.
    Unit::hooks.cityArea = [area] { return area; };

    // Ground: the district of its road; a road without a district changes nothing.
    NavConnection road(1, false, nullptr, nullptr, std::make_shared<std::vector<CityPointNode*>>(), 0, false, 10, 2,
                       "", 1);
    // The ground unit is never positioned, so its district can come only from the road's id 2,
    // which is also copied to its squad.
    ground->currentRoad(&road);
    ground->CheckIfAreaChanged();
    EXPECT_EQ(ground->GetDistrict(), east);
    EXPECT_EQ(squads[0]->districtId, 2);
    road.districtId.reset();
    ground->CheckIfAreaChanged();
    EXPECT_EQ(ground->GetDistrict(), east);

    // Air: the land district under it; over no district it keeps its own.
    air->gameObject()->transform()->SetPosition({5, 1, 5});
    air->CheckIfAreaChanged();
    EXPECT_EQ(air->GetDistrict(), west);
    air->gameObject()->transform()->SetPosition({50, 1, 50});
    air->CheckIfAreaChanged();
    EXPECT_EQ(air->GetDistrict(), west);

    // Water: the bay; a plain boat ashore keeps it, a water-road unit takes the land.
    for (WaterFollower* w : {boat, amphibian}) {
        // x 5, z 15 is in the bay; x 15, z 5 is in east. The second move therefore takes both
        // units from water onto land, where their results part.
        w->gameObject()->transform()->SetPosition({5, 0, 15});
        w->CheckIfAreaChanged();
        EXPECT_EQ(w->GetDistrict(), bay);
        w->gameObject()->transform()->SetPosition({15, 0, 5});
        w->CheckIfAreaChanged();
    }
    EXPECT_EQ(boat->GetDistrict(), bay);
    EXPECT_EQ(amphibian->GetDistrict(), east);
}

TEST_F(UnitTest, TemplatesAndOffRoadPenalties) {
    EXPECT_STREQ(SquadMarkerCreator::TemplateFor("air"), "AirUnit");
    EXPECT_STREQ(SquadMarkerCreator::TemplateFor("water_road"), "WaterRoadUnit");
    EXPECT_STREQ(SquadMarkerCreator::TemplateFor("water"), "WaterUnit");
    EXPECT_STREQ(SquadMarkerCreator::TemplateFor("road"), "GroundUnit");
    VehicleType type;
    // The pairs fit ten times (1 - factor) with the fraction cut off: 0.25 gives 7.5 and so 7. A
    // factor above 1 gives a negative penalty, as 1.2 does with -2.
    for (auto [factor, penalty] : {std::pair{1.0f, 0}, std::pair{0.5f, 5}, std::pair{0.25f, 7}, std::pair{1.2f, -2}}) {
        type.OffroadSpeedModif = factor;
        EXPECT_EQ(SquadMarkerCreator::OffroadPenalty(type), penalty) << factor;
    }
    GroundFollower* unit = MakeUnit();
    // A factor of 0 closes off-road ground altogether instead of making it dear: bit 2 of the
    // seeker's tag mask is cleared, while bit 0 stays set and keeps its tag open.
    type.OffroadSpeedModif = 0;
    SquadMarkerCreator::SetOffroadPenalty(*unit, type);
    auto* seeker = unit->gameObject()->GetComponent<engine::Seeker>();
    EXPECT_EQ(seeker->traversableTags & (1u << 2), 0u);
    EXPECT_NE(seeker->traversableTags & 1u, 0u);
}
