#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/path/Pathfinder.h"
#include "engine/path/PointGraph.h"
#include "engine/path/Seeker.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "tests/city/grids/GridsTestSupport.h"
#include "tests/units/UnitsTestSupport.h"
#include "units/behaviours/IUnitFireGrid.h"
#include "units/behaviours/ExtinguishGridFireTask.h"
#include "units/movement/MapMoveTask.h"
#include "units/scene/IUnitScene.h"
#include "units/tasks/OrderTasks.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Followers.h"
#include "units/unit/UnitStates.h"

using engine::Vector3;
using gridtest::Centre;

namespace {

struct LiveGrid : IUnitFireGrid {
    BigFireGrid* grid = nullptr;
    bool Exists() const override { return grid != nullptr; }
    bool IsWaterAround(Vector3 p) const override { return grid && grid->IsWaterAround(p); }
    BigFireGrid* FireGrid() const override { return grid; }
};

// A fire squad (a helicopter, so its drive to a cell is a straight flight)
// standing at the centre of cell (3, 3) of an 8 x 8 grid.
class ExtinguishGridFireTaskTest : public gridtest::GridsFixture {
protected:
    static void SetUpTestSuite() {
        auto v = std::make_shared<VehicleType>();
        v->Id = "x_fireheli";
        v->Terrain = "air";
        v->Type = ManagementObject::ObjectType::FIRE;
        v->WaterCapacity = 100;
        v->MaxSpeed = 50;
        v->Acceleration = 10;
        GameContent::instance().allTypeVehicle.push_back(v);
        auto truck = std::make_shared<VehicleType>(*v);
        truck->Id = "x_firetruck";
        truck->Terrain = "ground";
        // As the packaged trucks': a squad whose vehicle can chase reports a pursuit.
        truck->ChaseProficiency = 8;
        GameContent::instance().allTypeVehicle.push_back(truck);
    }
    void SetUp() override {
        GridsFixture::SetUp();
        Make(gridtest::Data(8, 8, 100, 10), gridtest::FakeRoads::Everywhere(8, 8));
        live.grid = grid.get();
        UnitFireGridServices::SetGrid(&live);
    }
    void TearDown() override {
        UnitFireGridServices::SetGrid(nullptr);
        GridsFixture::TearDown();
    }
    template <class Kind = AirFollower>
    Unit* FireSquad(std::vector<float> skills, Vector3 at = Centre(3, 3)) {
        auto go = engine::GameObject::Create("fire");
        go->transform()->SetPosition(at);
        auto* unit = go->AddComponent<Kind>();
        go->AddComponent<TaskExecuter>();
        go->AddComponent<engine::Seeker>();
        squad = std::make_shared<Squad>("x1", false);
        squad->vehicle = std::make_shared<VehicleInstance>(std::is_same_v<Kind, AirFollower> ? "x_fireheli" : "x_firetruck");
        for (float s : skills) {
            auto m = std::make_shared<TeamMember>();
            m->technicalSkill = s;
            squad->members.push_back(m);
        }
        squad->WaterAmount = 100;
        unit->Init();
        unit->AssignSquad(squad);
        squad->unit = unit;
        return unit;
    }
    // Frames until the fight has listed its cells (the flight of no length is over).
    std::shared_ptr<ExtinguishGridFireTask> Fight(Unit* unit) {
        auto task = std::make_shared<ExtinguishGridFireTask>(unit, Centre(3, 3));
        unit->taskExecuter->EnqueueTask(task);
        for (int i = 0; i < 30 && task->cellsToExtinguish.empty(); ++i) unit->taskExecuter->CustomUpdate();
        return task;
    }
    void Frames(Unit* unit, int n) {
        for (int i = 0; i < n; ++i) {
            unit->taskExecuter->CustomUpdate();
            if (roads) roads->Tick();
        }
    }
    // A road through the cells' centres, each joined both ways to the next,
    // searched at once: a truck's drives follow it.
    void Road(std::vector<BigFireGrid::Cell> cells) {
        roads.reset();
        roads = std::make_unique<engine::Pathfinder>(engine::Pathfinder::Mode::Synchronous);
        auto graph = std::make_unique<engine::PointGraph>();
        std::vector<engine::GraphNode*> nodes;
        for (BigFireGrid::Cell c : cells) nodes.push_back(graph->AddNode(engine::GraphNode::ToIntPosition(Centre(c.x, c.y))));
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
            engine::PointGraph::Connect(*nodes[i], *nodes[i + 1], 1000);
            engine::PointGraph::Connect(*nodes[i + 1], *nodes[i], 1000);
        }
        roads->AddGraph(std::move(graph));
        roads->Scan();
    }
    bool Listed(const ExtinguishGridFireTask& task, BigFireGrid::Cell c) const {
        return std::find(task.cellsToExtinguish.begin(), task.cellsToExtinguish.end(), c) != task.cellsToExtinguish.end();
    }

    LiveGrid live;
    std::unique_ptr<engine::Pathfinder> roads;
    std::shared_ptr<Squad> squad;
    unitstest::ClockGuard clock;
};

}  // namespace

TEST_F(ExtinguishGridFireTaskTest, ThreeFirefightersOnTwoCellsTakeSixFireASecondFromEach) {
    Light(3, 3, 500);
    Light(4, 3, 500);
    Unit* unit = FireSquad({0.5f, 0.5f, 1});
    EXPECT_FLOAT_EQ(ExtinguishGridFireTask::FireReduction(*unit), 12);
    auto task = Fight(unit);
    ASSERT_EQ(task->cellsToExtinguish.size(), 2u);
    EXPECT_EQ(task->surroundingCells.size(), 4u) << "the four side neighbours, not the cell itself";
    const float own = grid->GetFire({3, 3}), east = grid->GetFire({4, 3}), water = squad->WaterAmount;
    Frames(unit, 10);  // one game second
    EXPECT_NEAR(own - grid->GetFire({3, 3}), 6, 1e-3);
    EXPECT_NEAR(east - grid->GetFire({4, 3}), 6, 1e-3);
    EXPECT_NEAR(water - squad->WaterAmount, 0.06f, 1e-4);
    // The cells a neighbour fights carry the grid's extinguishing mark until the fight ends.
    unit->taskExecuter->AbortAllTasks();
    EXPECT_TRUE(task->cellsToExtinguish.empty());
}

TEST_F(ExtinguishGridFireTaskTest, APutOutCellIsKeptUntilHalfTheEnergyLimitAndTheOwnCellIsSecuredAfterFiveSeconds) {
    Light(3, 3, 1e6);  // burns through the whole test
    Light(4, 3, 0.3);  // out in the first frame
    grid->IncreaseInitEnergy({4, 3}, 10);
    Unit* unit = FireSquad({0.5f, 0.5f, 1});
    auto task = Fight(unit);
    ASSERT_TRUE(Listed(*task, {4, 3}));
    const float ownEnergy = grid->GetInitEnergy({3, 3});
    // Energy 10 of a put-out cell rises by 6 a second (half the squad's 12): 12.5 is reached in about 0.42 s.
    Frames(unit, 3);
    EXPECT_LE(grid->GetFire({4, 3}), 0);
    EXPECT_TRUE(Listed(*task, {4, 3}));
    EXPECT_LT(grid->GetInitEnergy({4, 3}), 12.5f);
    Frames(unit, 3);
    EXPECT_FALSE(Listed(*task, {4, 3}));
    EXPECT_GE(grid->GetInitEnergy({4, 3}), 12.5f);
    // The own cell: nothing for 5 s, then 5 a second.
    Frames(unit, 43);
    EXPECT_FLOAT_EQ(grid->GetInitEnergy({3, 3}), ownEnergy);
    Frames(unit, 20);
    EXPECT_NEAR(grid->GetInitEnergy({3, 3}) - ownEnergy, 10, 0.51);
    unit->taskExecuter->AbortAllTasks();
}

namespace {
struct BigFireScene : IUnitScene {
    Vector3 at;
    bool over = false;
    const void* incident = nullptr;
    explicit BigFireScene(Vector3 p, const void* incident = nullptr) : at(p), incident(incident) {}
    Vector3 Position() const override { return at; }
    std::string IncidentId() const override { return "rep_bigfire"; }
    const void* IncidentOwner() const override { return incident; }
    int sceneType() const override { return 32; }
    bool ended() const override { return over; }
};
}  // namespace

// A fight the unit took up by itself that runs out of water sends the squad
// to refill and then back to the big-fire scene nearest to it, when one burns.
TEST_F(ExtinguishGridFireTaskTest, OutOfWaterTheSquadRefillsAndComesBackToTheNearestBurningScene) {
    struct Case {
        const char* name;
        bool nearOver, farOnly;
        std::optional<Vector3> back;
    };
    for (const Case& c : {Case{"nearer scene", false, false, Centre(4, 4)},
                          Case{"nearer scene over", true, false, Centre(7, 7)},
                          Case{"no scene", false, true, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        Make(gridtest::Data(8, 8, 100, 10), gridtest::FakeRoads::Everywhere(8, 8));
        live.grid = grid.get();
        Light(3, 3, 1e6);
        int incident = 0;
        BigFireScene far(Centre(7, 7), &incident), near(Centre(4, 4), &incident);
        near.over = c.nearOver;
        std::vector<IUnitScene*> scenes{&far, &near};
        if (c.farOnly) scenes.clear();
        SeamSwap swap(Unit::hooks.scenes, [&] { return scenes; });
        Unit* unit = FireSquad({1});
        auto task = Fight(unit);
        ASSERT_FALSE(task->cellsToExtinguish.empty());
        squad->WaterAmount = 0;
        Frames(unit, 1);
        EXPECT_TRUE(task->cellsToExtinguish.empty()) << "the fight ended and took its marks back";
        ASSERT_TRUE(task->rtbTask);
        std::vector<std::shared_ptr<ITask>> next;
        if (unit->CurrentTask()) next.push_back(unit->CurrentTask());
        for (const auto& t : unit->taskExecuter->Queue()) next.push_back(t);
        ASSERT_FALSE(next.empty());
        EXPECT_EQ(next.front(), task->rtbTask) << "the refill comes first";
        auto* back = next.size() > 1 ? dynamic_cast<ExtinguishAnyGridFireTask*>(next[1].get()) : nullptr;
        EXPECT_EQ(back != nullptr, c.back.has_value());
        if (back && c.back) { EXPECT_EQ(back->GetDestination(), *c.back); }
        unit->taskExecuter->AbortAllTasks();
    }
}

// The stop is the centre of the cell's side neighbour towards the unit, for
// the grid's cell size (the packaged cities' cells are 0.125 wide: a stop a
// fixed 0.25 off was two cells away, out of the fight's reach).
TEST_F(ExtinguishGridFireTaskTest, AnAreaFireOrderStopsBesideTheCellOnTheFartherAxis) {
    struct Case {
        Vector3 from;
        float cellSize;
        Vector3 expected;
    };
    for (const Case& c : {Case{{10, 0, 2}, 1, {5, 0, 3}}, Case{{0, 0, 3}, 1, {3, 0, 3}}, Case{{4, 0, 9}, 1, {4, 0, 4}},
                          Case{{6, 0, 5}, 1, {4, 0, 4}}, Case{{4.1f, 0, 1}, 0.125f, {4, 0, 2.875f}}}) {
        const Vector3 got = ExtinguishAnyGridFireTask::TargetWithOffset({4, 0, 3}, c.from, c.cellSize);
        EXPECT_EQ(got, c.expected) << c.from.x << "," << c.from.z << " cells of " << c.cellSize;
    }
    // On the test grid: beside cell (3, 3), within the fight's reach of it.
    Light(3, 3, 1e6);
    const Vector3 stop = ExtinguishAnyGridFireTask::TargetWithOffset(Centre(3, 3), Centre(3, 0), grid->CellSize());
    EXPECT_EQ(grid->FireGridCell(stop), (BigFireGrid::Cell{3, 2}));
    EXPECT_TRUE(ExtinguishAnyGridFireTask::FireInReach(*grid, stop));
}

TEST_F(ExtinguishGridFireTaskTest, AnAreaFireOrderFightsTheScenesCellsUntilTheSceneEnds) {
    Light(3, 3, 1e6);
    BigFireScene scene(Centre(3, 3));
    // Already beside the cell (on its south neighbour's centre): the drive there is over at once.
    Unit* unit = FireSquad({1}, Centre(3, 4));
    auto order = std::make_shared<ExtinguishAnyGridFireTask>(unit, &scene);
    unit->taskExecuter->EnqueueTask(order);
    const float before = grid->GetFire({3, 3});
    for (int i = 0; i < 30 && !order->extinguishGridFireTask; ++i) Frames(unit, 1);
    ASSERT_TRUE(order->extinguishGridFireTask) << "the unit never reached the burning cell";
    Frames(unit, 10);
    EXPECT_LT(grid->GetFire({3, 3}), before);
    scene.over = true;
    Frames(unit, 3);
    EXPECT_NE(unit->CurrentTask(), order) << "the order ends with its scene";
    EXPECT_FALSE(order->extinguishGridFireTask);
}

// An area-fire order holds the unit from its drive to its fight: the drive
// is a step of the order, not a task of its own, so its end never shows the
// unit idle (and free to take another order) before the fight begins. Every
// frame of the way the squad, idle when ordered, shows it drives to a scene
// with its siren on, a truck's drive given up on the way (its target's fire
// rose above 5) too, whose abort showed it idle, siren off, for the rest.
TEST_F(ExtinguishGridFireTaskTest, AnAreaFireOrderShowsTheUnitGoingToTheSceneUntilItsFight) {
    struct Case {
        const char* name;
        bool truck;
        Vector3 from;
        bool givenUp;
    };
    for (const Case& c : {Case{"a helicopter beside the fire", false, Centre(3, 4), false},
                          Case{"a truck down the road", true, Centre(3, 7), false},
                          Case{"a truck whose target is given up", true, Centre(3, 7), true}}) {
        SCOPED_TRACE(c.name);
        Make(gridtest::Data(8, 8, 100, 10), gridtest::FakeRoads::Everywhere(8, 8));
        live.grid = grid.get();
        Light(3, 3, c.givenUp ? 3 : 1e6);
        if (c.givenUp) Light(4, 3, 3);
        Road({{3, 7}, {3, 6}, {3, 5}, {3, 4}});
        BigFireScene scene(Centre(3, 3));
        Unit* unit = c.truck ? FireSquad<GroundFollower>({1}, c.from) : FireSquad({1}, c.from);
        unit->SetAttachedToNode(c.from);
        // Standing still (no speed), the truck that gives up its target drives as long as the test.
        unit->taskExecuter->maxSpeed = c.givenUp ? 0 : 5;
        unit->taskExecuter->acceleration = 10;
        // In a district, as on a city's map: a drive's end outside every district changes no status.
        auto* district = engine::GameObject::Create("Old Town")->AddComponent<District>();
        unit->AssignToDistrict(district);
        ASSERT_EQ(unit->CurrentState()->UnitStatus(), UnitStatusType::IDLE);
        std::vector<UnitStatusType> shown;
        auto watching = unit->Status.OnStatusChanged.Subscribe([&](UnitStatusType s) { shown.push_back(s); });
        auto order = std::make_shared<ExtinguishAnyGridFireTask>(unit, &scene);
        unit->taskExecuter->EnqueueTask(order);
        bool heldByTheOrder = true;
        int framesNotGoing = 0, framesSirenOff = 0;
        const auto fighting = [&] {
            auto* fight = dynamic_cast<ExtinguishGridFireTask*>(order->extinguishGridFireTask.get());
            return fight && !fight->cellsToExtinguish.empty();
        };
        const int frames = c.givenUp ? 750 : 200;
        for (int i = 0; i < frames && !fighting(); ++i) {
            if (c.givenUp && i == 2) grid->DecreaseFire({3, 3}, -7);
            Frames(unit, 1);
            heldByTheOrder = heldByTheOrder && unit->CurrentTask() == order;
            if (fighting()) break;
            framesNotGoing += unit->CurrentState()->UnitStatus() != UnitStatusType::GOING_TO_INCIDENT ? 1 : 0;
            framesSirenOff += unit->sirenOn ? 0 : 1;
        }
        EXPECT_TRUE(heldByTheOrder) << "a drive of the order ran as the unit's task";
        EXPECT_EQ(framesNotGoing, 0);
        EXPECT_EQ(framesSirenOff, 0);
        if (c.givenUp) {
            EXPECT_EQ(order->nodeToGo, grid->FireGridCellCenter(BigFireGrid::Cell{4, 3})) << "the target was never given up";
        } else {
            ASSERT_TRUE(fighting()) << "the unit never reached the burning cell";
            EXPECT_EQ(std::count(shown.begin(), shown.end(), UnitStatusType::IDLE), 0);
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.back(), UnitStatusType::SOLVING_INCIDENT);
        }
        unit->taskExecuter->AbortAllTasks();
        engine::Object::Destroy(unit->gameObject());
    }
}

namespace {
// A drive that ends at once at the road's end nearest its target, as a truck
// stops where the road does.
class RoadEndDrive : public GenericTask {
public:
    RoadEndDrive(Unit& unit, Vector3 to) : unit(&unit), to(to) {}
    TaskRoutine Execute() override {
        unit->transform()->SetPosition(to);
        co_return;
    }
    void Abort() override {}

private:
    Unit* unit;
    Vector3 to;
};

class RoadEndUnit : public AirFollower {
public:
    std::vector<Vector3> roadEnds;
    std::shared_ptr<ITask> GetMoveTask(Vector3 target, bool, bool) override {
        const auto nearest = std::min_element(roadEnds.begin(), roadEnds.end(), [&](Vector3 a, Vector3 b) {
            return (a - target).SqrMagnitude() < (b - target).SqrMagnitude();
        });
        return std::make_shared<RoadEndDrive>(*this, nearest == roadEnds.end() ? target : *nearest);
    }
};
}  // namespace

// A drive that stops where no fire is within the fight's reach (the road ends
// two cells short of the scene's burning cell) is a failed one: the order
// tries the next nearest burning cell, whose road ends beside it, and fights
// there. Taken as arrived, the fight found nothing to spray and ended, and each
// round drove to the same cell again: the truck stood idle by the fire.
TEST_F(ExtinguishGridFireTaskTest, AnAreaFireOrderWhoseRoadEndsOutOfReachTriesTheNextBurningCell) {
    Light(3, 3, 1e6);
    Light(5, 3, 1e6);
    BigFireScene scene(Centre(3, 3));
    auto* unit = FireSquad<RoadEndUnit>({1}, Centre(0, 3));
    dynamic_cast<RoadEndUnit*>(unit)->roadEnds = {Centre(1, 3), Centre(5, 4)};
    auto order = std::make_shared<ExtinguishAnyGridFireTask>(unit, &scene);
    unit->taskExecuter->EnqueueTask(order);
    const auto fighting = [&] {
        auto* fight = dynamic_cast<ExtinguishGridFireTask*>(order->extinguishGridFireTask.get());
        return fight && !fight->cellsToExtinguish.empty();
    };
    for (int i = 0; i < 60 && !fighting(); ++i) Frames(unit, 1);
    ASSERT_TRUE(fighting()) << "the truck never reached a place beside the fire";
    EXPECT_EQ(grid->FireGridCell(unit->WorldPosition()), (BigFireGrid::Cell{5, 4}));
    EXPECT_FALSE(ExtinguishAnyGridFireTask::FireInReach(*grid, Centre(1, 3))) << "two cells off is out of reach";
    const float before = grid->GetFire({5, 3});
    Frames(unit, 10);
    EXPECT_LT(grid->GetFire({5, 3}), before);
    unit->taskExecuter->AbortAllTasks();
}

// The drive's 70 s check: a target whose fire rose above 5 is given up for
// the next nearest burning cell; one still small, with a burning neighbour, is kept.
TEST_F(ExtinguishGridFireTaskTest, AnAreaFireOrderGivesUpATargetWhoseFireRoseAboveFive) {
    for (bool rises : {true, false}) {
        SCOPED_TRACE(rises);
        Make(gridtest::Data(8, 8, 100, 10), gridtest::FakeRoads::Everywhere(8, 8));
        live.grid = grid.get();
        Light(3, 3, 3);
        Light(4, 3, 3);
        BigFireScene scene(Centre(3, 3));
        // Far off, and its flight is never stepped: the drive lasts as long as the test.
        Unit* unit = FireSquad({1}, Centre(0, 7));
        auto order = std::make_shared<ExtinguishAnyGridFireTask>(unit, &scene);
        unit->taskExecuter->EnqueueTask(order);
        Frames(unit, 2);
        ASSERT_EQ(order->nodeToGo, grid->FireGridCellCenter(BigFireGrid::Cell{3, 3}));
        if (rises) grid->DecreaseFire({3, 3}, -7);
        Frames(unit, 690);  // 69 s: not yet
        EXPECT_EQ(order->nodeToGo, grid->FireGridCellCenter(BigFireGrid::Cell{3, 3}));
        Frames(unit, 15);
        EXPECT_EQ(order->nodeToGo, grid->FireGridCellCenter(BigFireGrid::Cell{rises ? 4 : 3, 3}));
        unit->taskExecuter->AbortAllTasks();
    }
}

// A scene lost while its incident still burns elsewhere hands the unit over
// to that sibling; another incident's scene, a sibling already over, or a
// grid with nothing burning leaves the unit idle.
TEST_F(ExtinguishGridFireTaskTest, AnAreaFireOrderWhoseSceneEndsMovesToASiblingSceneOfItsIncident) {
    struct Case {
        const char* name;
        bool sameIncident, siblingOver, stillBurns, handedOver;
    };
    int incident = 0, other = 0;
    for (const Case& c : {Case{"sibling", true, false, true, true}, Case{"other incident", false, false, true, false},
                          Case{"sibling over", true, true, true, false}, Case{"nothing burns", true, false, false, false}}) {
        SCOPED_TRACE(c.name);
        Make(gridtest::Data(8, 8, 100, 10), gridtest::FakeRoads::Everywhere(8, 8));
        live.grid = grid.get();
        if (c.stillBurns) Light(6, 6, 1e6);
        BigFireScene first(Centre(3, 3), &incident);
        BigFireScene second(Centre(6, 6), c.sameIncident ? &incident : &other);
        second.over = c.siblingOver;
        SeamSwap scenes(Unit::hooks.scenes, [&] { return std::vector<IUnitScene*>{&first, &second}; });
        Unit* unit = FireSquad({1}, Centre(3, 4));
        auto order = std::make_shared<ExtinguishAnyGridFireTask>(unit, &first);
        unit->taskExecuter->EnqueueTask(order);
        Frames(unit, 2);
        first.over = true;
        Frames(unit, 3);
        auto* next = dynamic_cast<ExtinguishAnyGridFireTask*>(unit->CurrentTask().get());
        EXPECT_EQ(next != nullptr && next != order.get(), c.handedOver);
        if (next && c.handedOver) { EXPECT_EQ(next->GetDestination(), second.Position()); }
        unit->taskExecuter->AbortAllTasks();
    }
}

// The fire closes the road points around its cells as it spreads: the order
// drives a truck there on a road move that a closed point ends alone, short of
// it. One that dropped every task of the truck there left it standing idle by
// the fire, its order lost (the movement's own test shows both kinds of drive).
TEST_F(ExtinguishGridFireTaskTest, AnAreaFireOrdersRoadDriveEndsShortOfAClosedPoint) {
    Light(3, 3, 1e6);
    BigFireScene scene(Centre(3, 3));
    Unit* unit = FireSquad<GroundFollower>({1}, Centre(3, 7));
    auto order = std::make_shared<ExtinguishAnyGridFireTask>(unit, &scene);
    unit->taskExecuter->EnqueueTask(order);
    Frames(unit, 1);
    auto* road = dynamic_cast<RoadMoveTask*>(order->moveTask.get());
    ASSERT_TRUE(road) << "a truck's drive is a road move";
    EXPECT_TRUE(road->endsShortOfClosedNode);
    EXPECT_FALSE(road->checkLastNodeDistance);
    unit->taskExecuter->AbortAllTasks();
    engine::Object::Destroy(unit->gameObject());
}

// The grid's update burns a ground unit standing in fire: its fight is
// interrupted by an escape. With every cell within reach on fire there is no
// way out, so the escape ends at once and the interrupted fight is taken up
// again; an order of another kind is not. An air unit does not burn.
TEST_F(ExtinguishGridFireTaskTest, ABurningGroundUnitWithoutASafeCellTakesUpItsAreaFireOrderAgain) {
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) Light(x, y, 1e6);
    BigFireScene scene(Centre(3, 3));
    struct Case {
        const char* name;
        bool ground, areaFireOrder;
    };
    for (const Case& c : {Case{"ground, area fire", true, true}, Case{"ground, other order", true, false},
                          Case{"air", false, true}}) {
        SCOPED_TRACE(c.name);
        Unit* unit = c.ground ? FireSquad<GroundFollower>({1}) : FireSquad({1});
        std::shared_ptr<ITask> order = c.areaFireOrder ? std::shared_ptr<ITask>(std::make_shared<ExtinguishAnyGridFireTask>(unit, &scene))
                                                       : std::make_shared<WaitTask>(1000);
        unit->taskExecuter->EnqueueTask(order);
        Frames(unit, 1);
        ASSERT_EQ(unit->CurrentTask(), order);
        gridtest::FakeUnits hazardUnits;
        hazardUnits.units = {unit};
        HazardServices::SetUnits(&hazardUnits);
        grid->Tick(1.5);
        HazardServices::SetUnits(&units);
        if (!c.ground) {
            EXPECT_EQ(unit->CurrentTask(), order) << "an air unit flies over the fire";
        } else {
            EXPECT_TRUE(dynamic_cast<EscapeFromBigFireTask*>(unit->CurrentTask().get()) ||
                        dynamic_cast<EscapeFromBigFireTask*>(unit->taskExecuter->Queue().empty() ? nullptr
                                                             : unit->taskExecuter->Queue().front().get()))
                << "the burn starts an escape";
            Frames(unit, 3);
            if (c.areaFireOrder)
                EXPECT_EQ(unit->CurrentTask(), order) << "no way out: the fight goes on";
            else
                EXPECT_FALSE(dynamic_cast<WaitTask*>(unit->CurrentTask().get())) << "only an area-fire order is taken up again";
        }
        unit->taskExecuter->AbortAllTasks();
        engine::Object::Destroy(unit->gameObject());
    }
}

// A truck caught by the fire drives out along the road to the nearest cell
// without fire, showing the chase's status on the way; but an escape is no
// pursuit: the squad reported "Pursuit started!". A pursuit after it still does.
TEST_F(ExtinguishGridFireTaskTest, ATruckEscapingTheFireShowsTheChaseStatusButReportsNoPursuit) {
    // Everything burns but the last row, which has nothing to burn.
    auto data = gridtest::Data(8, 8, 100, 10);
    for (int x = 0; x < 8; ++x) gridtest::Set(*data, x, 7, 0, 10);
    Make(data, gridtest::FakeRoads::Everywhere(8, 8));
    live.grid = grid.get();
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 7; ++y) Light(x, y, 1e6);
    Road({{3, 4}, {3, 5}, {3, 6}, {3, 7}});
    Unit* unit = FireSquad<GroundFollower>({1}, Centre(3, 4));
    unit->SetAttachedToNode(Centre(3, 4));
    unit->taskExecuter->maxSpeed = 5;
    unit->taskExecuter->acceleration = 10;
    std::vector<std::string> said;
    SeamSwap radio(Unit::hooks.tellOnRadio, [&](Unit&, const std::string& id) { said.push_back(id); });
    std::vector<UnitStatusType> shown;
    auto watching = unit->Status.OnStatusChanged.Subscribe([&](UnitStatusType s) { shown.push_back(s); });
    gridtest::FakeUnits hazardUnits;
    hazardUnits.units = {unit};
    HazardServices::SetUnits(&hazardUnits);
    grid->Tick(1.5);
    HazardServices::SetUnits(&units);
    ASSERT_TRUE(unit->taskExecuter->HasTaskOfType<EscapeFromBigFireTask>()) << "the burn starts an escape";
    for (int i = 0; i < 200 && unit->taskExecuter->HasAnyTask(); ++i) {
        Frames(unit, 1);
        unit->FlushStatusReport(true);
    }
    EXPECT_FALSE(unit->taskExecuter->HasAnyTask()) << "the escape never ended";
    EXPECT_EQ(grid->FireGridCell(unit->WorldPosition()), (BigFireGrid::Cell{3, 7}));
    EXPECT_NE(std::find(shown.begin(), shown.end(), UnitStatusType::CHASING), shown.end());
    EXPECT_EQ(std::count(said.begin(), said.end(), "chase_start"), 0);
    unit->SetStatus(UnitStatusType::CHASING);
    unit->FlushStatusReport(true);
    EXPECT_EQ(std::count(said.begin(), said.end(), "chase_start"), 1) << "a pursuit after the escape";
    engine::Object::Destroy(unit->gameObject());
}

// A water cell nearer than the station (here no station is found, so only
// the unit's own cell counts): the unit fills itself standing by the water,
// without the station trip's state. Without water it takes the station trip.
TEST_F(ExtinguishGridFireTaskTest, ARefillAtAWaterCellNearerThanTheStationFillsTheTankOnTheSpot) {
    clock.clock.dt = 1;
    for (bool water : {true, false}) {
        SCOPED_TRACE(water);
        Make(gridtest::Data(8, 8, 100, 10), gridtest::FakeRoads::Everywhere(8, 8));
        live.grid = grid.get();
        if (water) {
            // Cell (3, 3): tile (0, 0), its fourth column and bottom row.
            std::vector<BigFireGrid::WaterTile> tiles{{0, 0, [](int n) {
                                                          std::vector<std::vector<bool>> f(n, std::vector<bool>(n, false));
                                                          f[3][static_cast<std::size_t>(n - 4)] = true;
                                                          return f;
                                                      }}};
            runner.Start(grid->SetWaterArray(tiles));
            runner.RunToEnd();
            ASSERT_TRUE(grid->IsInWater({3, 3}));
        }
        Unit* unit = FireSquad({1});
        squad->WaterAmount = 90;
        auto refill = std::make_shared<RefillWaterTask>(unit);
        unit->taskExecuter->EnqueueTask(refill);
        bool tripState = false;
        for (int i = 0; i < 100 && unit->taskExecuter->HasAnyTask(); ++i) {
            unit->taskExecuter->CustomUpdate();
            unit->TryToRefillWater();
            tripState = tripState || !unit->IsInNormalState();
        }
        EXPECT_FALSE(unit->taskExecuter->HasAnyTask()) << "the tank never filled";
        EXPECT_NEAR(squad->WaterAmount, 100, 0.51f);
        EXPECT_EQ(refill->waterPos.has_value(), water);
        EXPECT_EQ(tripState, !water) << "only the station trip switches the unit's state";
        EXPECT_TRUE(unit->IsInNormalState());
        unit->taskExecuter->AbortAllTasks();
        engine::Object::Destroy(unit->gameObject());
    }
}
