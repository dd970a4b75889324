/*
 * Sends units to points of interest through a TaskExecuter, with the drive replaced by a jump or a
 * ten-step crawl. A trip test makes a unit with MakeUnit, enqueues a task and steps the runner by
 * hand until the task has left it, then reads the squad's water, home place, patients or radio
 * messages. The fixture's squad is the one MakeUnit built last, so checks on it concern the newest
 * unit. Vehicle types go into the shared GameContent once for the suite, while the Unit hooks are
 * replaced for each test.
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
#include "mapdata/poi/POI.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "foundation/maths/Polygon.h"
#include "mapdata/districts/DistrictBounds.h"
#include "tests/incidents/IncidentsTestSupport.h"
#include "tests/units/UnitsTestSupport.h"
#include "tests/units/SceneTestSupport.h"
#include "units/scene/GoToPOITask.h"
#include "units/scene/TransportToPOITask.h"
#include "units/unit/Followers.h"
#include "units/unit/UnitStates.h"

using engine::Vector3;

namespace {

// Arrives at once wherever it is sent.
class Jump : public GenericTask {
public:
    Jump(Unit& unit, Vector3 to) : unit(&unit), to(to) {}
    Unit* unit;
    Vector3 to;
    TaskRoutine Execute() override {
        unit->transform()->SetPosition(to);
        // With no co_yield in the body, this co_return is what makes Execute a coroutine; the jump
        // therefore yields no frames on the road.
        co_return;
    }
    void Abort() override {}
};

class JumpingUnit : public GroundFollower {
public:
    std::shared_ptr<ITask> GetMoveTask(Vector3 target, bool, bool) override {
        return std::make_shared<Jump>(*this, target);
    }
};

// Goes a tenth of the way per step, so that the destination can change on the road.
class Crawl : public GenericTask {
public:
    Crawl(Unit& unit, Vector3 to) : unit(&unit), to(to) {}
    Unit* unit;
    Vector3 to;
    TaskRoutine Execute() override {
        // The start is read once and each step is measured from it, so the tenth step (t = 1) ends
        // at the goal. From the origin to {10, 0, -10}, the third step stands at {3, 0, -3}.
        const Vector3 from = unit->transform()->position();
        for (int i = 1; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10;
            unit->transform()->SetPosition(from + (to - from) * t);
            co_yield NextFrame();
        }
    }
    void Abort() override {}
};

class CrawlingUnit : public GroundFollower {
public:
    std::shared_ptr<ITask> GetMoveTask(Vector3 target, bool, bool) override {
        return std::make_shared<Crawl>(*this, target);
    }
};

class Hospital : public IObjectOnMap {
public:
    explicit Hospital(Vector3 at) : at(at) {}
    Vector3 GetPoint() override { return at; }
    Vector3 at;
};

// One district's hospitals; a closed one is no longer listed.
class HospitalsTable : public incidentstest::FakeDistrictPOI {
public:
    // Takes at.front() for the base class, so the list must not be empty. The flags in open match
    // hospitals by index, and all start as open.
    explicit HospitalsTable(std::vector<Vector3> at) : FakeDistrictPOI({PoiType::ROAD, PoiType::HOSPITAL}, at.front()) {
        for (Vector3 p : at) hospitals.push_back(std::make_shared<Hospital>(p));
        open.assign(hospitals.size(), true);
    }
    // Rebuilds listed on each call and returns a pointer to that same member, so a list fetched
    // earlier changes with the next call. With every hospital closed the answer is an empty list;
    // null is kept for the other types, even ROAD, which the base was given.
    const PoiObjects* GetPoisOfType(PoiType type) const override {
        if (type != PoiType::HOSPITAL) return nullptr;
        listed.clear();
        for (std::size_t i = 0; i < hospitals.size(); ++i)
            if (open[i]) listed.push_back(hospitals[i]);
        return &listed;
    }
    PoiObjects hospitals;
    mutable PoiObjects listed;
    std::vector<bool> open;
};

// An injured person who is no suspect and belongs to no scene. The test reads the drop-off from
// the squad's transport list, so SetDone and Hide can stay empty.
class Patient : public ITransportedPerson {
public:
    bool IsSuspect() const override { return false; }
    bool IsInjured() const override { return true; }
    ITransportScene* Scene() const override { return nullptr; }
    void SetDone(const std::string&) override {}
    void Hide() override {}
};

class GoToPOITaskTest : public engine::testing::EngineFixture {
protected:
    static void SetUpTestSuite() {
        auto v = std::make_shared<VehicleType>();
        v->Id = "g_fire";
        v->Terrain = "road";
        v->Type = ManagementObject::ObjectType::FIRE;
        v->WaterCapacity = 100;
        GameContent::instance().allTypeVehicle.push_back(v);
        // Copied from the fire type, so it keeps the road terrain but must have its water capacity
        // set back to 0. The medics below are copied from this one and inherit that 0.
        auto police = std::make_shared<VehicleType>(*v);
        police->Id = "g_pol";
        police->Type = ManagementObject::ObjectType::POLICE;
        police->WaterCapacity = 0;
        GameContent::instance().allTypeVehicle.push_back(police);
        auto medics = std::make_shared<VehicleType>(*police);
        medics->Id = "g_med";
        medics->Type = ManagementObject::ObjectType::MEDICAL;
        GameContent::instance().allTypeVehicle.push_back(medics);
    }
    void SetUp() override {
        EngineFixture::SetUp();
        // Reads the member at each call, so a test can switch between management and duty after
        // its unit exists.
        Unit::hooks.inManagement = [this] { return management; };
    }
    void TearDown() override {
        EngineFixture::TearDown();
    }
    // Builds a unit of class U with a runner, a seeker and a squad of one member. The squad gets
    // its vehicle and member before it is assigned, and its link back to the unit is set by hand
    // at the end. A vehicle id has to be one of those registered in SetUpTestSuite.
    template <class U = JumpingUnit>
    U* MakeUnit(const std::string& vehicle = "g_fire") {
        auto go = engine::GameObject::Create("unit");
        auto* unit = go->AddComponent<U>();
        go->AddComponent<TaskExecuter>();
        go->AddComponent<engine::Seeker>();
        squad = std::make_shared<Squad>("g", false);
        squad->vehicle = std::make_shared<VehicleInstance>(vehicle);
        squad->members.push_back(std::make_shared<TeamMember>());
        unit->Init();
        unit->AssignSquad(squad);
        squad->unit = unit;
        return unit;
    }
    // Steps the runner until the task is done; answers the steps taken.
    static int RunToEnd(Unit& unit, const std::shared_ptr<ITask>& task, int max = 10000) {
        int steps = 0;
        // A task that waits in the queue counts as unfinished, just like the current one. The
        // limit turns a task that does not end into a result of max instead of an endless loop; a
        // task that is not on the runner gives 0.
        while (steps < max && (unit.CurrentTask() == task ||
                               std::find(unit.taskExecuter->Queue().begin(), unit.taskExecuter->Queue().end(), task) !=
                                   unit.taskExecuter->Queue().end())) {
            unit.taskExecuter->CustomUpdate();
            ++steps;
        }
        return steps;
    }
    bool management = false;
    std::shared_ptr<Squad> squad;
    unitstest::ClockGuard clock;
    // Being a member, it swaps the hooks before SetUp runs, so what SetUp and the tests assign
    // lands in the fresh set.
    SeamSwap<Unit::Hooks> unitHooks_{Unit::hooks, Unit::Hooks{}};
};

TEST_F(GoToPOITaskTest, TiesBetweenTheCityStationAndAnOutsidePointGoToTheOutsidePoint) {
    const Vector3 from{0, 0, 0};
    // Seen from the origin, near and tie are both exactly 1 away and far is 3 away. The first case
    // below therefore compares equal distances, and the outside point has to win.
    const Vector3 near{1, 0, 0}, tie{0, 0, 1}, far{3, 0, 0};
    struct Case {
        const char* name;
        std::optional<Vector3> city, outside, chosen;
    };
    for (const Case& c : {Case{"tie: outside", near, tie, tie}, Case{"city strictly nearer", near, far, near},
                          Case{"outside nearer", far, near, near}, Case{"only the city", near, std::nullopt, near},
                          Case{"only outside", std::nullopt, far, far},
                          Case{"neither", std::nullopt, std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GoToPOITask::Choose(c.city, c.outside, from), c.chosen);
    }
}

TEST_F(GoToPOITaskTest, AFireSquadFillsTenToAHundredInOneHundredEightySecondsAtAFireStation) {
    // One runner step now counts as one second. Filling the missing 90 units in 180 steps means
    // half a unit per step.
    clock.clock.dt = 1;
    JumpingUnit* unit = MakeUnit();
    squad->WaterAmount = 10;
    auto task = std::make_shared<GoToPOITask>(unit, PoiType::FIRE_STATION, true, Vector3{4, 0, 4}, false);
    unit->TryEnqueueTask(task);
    const int steps = RunToEnd(*unit, task);
    EXPECT_NEAR(squad->WaterAmount, 100, 1e-3f);
    // 180 one-second frames of filling, plus the drive's and the end's steps.
    EXPECT_GE(steps, 180);
    EXPECT_LE(steps, 183);
    // The state it found is back.
    EXPECT_TRUE(unit->IsInNormalState());

    // Sent to another kind of place, nothing is filled.
    squad->WaterAmount = 10;
    auto hospital = std::make_shared<GoToPOITask>(unit, PoiType::HOSPITAL, false, Vector3{1, 0, 1}, false);
    unit->TryEnqueueTask(hospital);
    RunToEnd(*unit, hospital);
    EXPECT_EQ(squad->WaterAmount, 10);
}

TEST_F(GoToPOITaskTest, ATripInManagementMovesTheSquadsHome) {
    management = true;
    JumpingUnit* unit = MakeUnit();
    squad->WaterAmount = 100;
    auto task = std::make_shared<GoToPOITask>(unit, PoiType::FIRE_STATION, false, Vector3{7, 0, 2}, false);
    unit->TryEnqueueTask(task);
    RunToEnd(*unit, task);
    EXPECT_EQ(squad->AssignedToPlace(), (Vector3{7, 0, 2}));
    EXPECT_EQ(squad->DispatcherAssignedToPlace(), (Vector3{7, 0, 2}));

    // In a duty the home stays.
    management = false;
    auto again = std::make_shared<GoToPOITask>(unit, PoiType::FIRE_STATION, false, Vector3{1, 0, 1}, false);
    unit->TryEnqueueTask(again);
    RunToEnd(*unit, again);
    EXPECT_EQ(squad->AssignedToPlace(), (Vector3{7, 0, 2}));
}

// A transport drives to the unit's own station, acts there (a fire squad
// fills its tank) and, when its scene still calls for the kind, drives back
// to solve it; otherwise a squad other than fire reports the job done.
TEST_F(GoToPOITaskTest, ATransportActsAtTheBaseAndGoesBackOnlyToASceneThatStillNeedsIt) {
    clock.clock.dt = 1;
    struct Case {
        const char* name;
        bool fire;
        // Type 1 stands for a scene that needs police and type 2 for one that needs medics, as the
        // case names below say.
        int sceneType;  // -1: no scene
        bool back, resolved;
    };
    for (const Case& c : {Case{"fire, no scene", true, -1, false, false}, Case{"police, no scene", false, -1, false, true},
                          Case{"police, scene needs police", false, 1, true, false},
                          Case{"police, scene needs medics", false, 2, false, true}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> radio;
        // The hook holds a reference to this pass's own vector, which is why it is cleared at the
        // end of the pass, before the vector goes away.
        Unit::hooks.tellOnRadio = [&radio](Unit&, const std::string& id) { radio.push_back(id); };
        JumpingUnit* unit = MakeUnit(c.fire ? "g_fire" : "g_pol");
        squad->WaterAmount = c.fire ? 10 : 0;
        auto sceneObject = engine::GameObject::Create("scene");
        auto* scene = sceneObject->AddComponent<unitstest::FakeScene>();
        scene->position = {3, 0, 3};
        scene->type = c.sceneType;
        IUnitScene* from = c.sceneType >= 0 ? scene : nullptr;
        std::shared_ptr<TransportToPOITask> task;
        if (c.fire)
            task = std::make_shared<TransportToFireStationTask>(unit, from, false);
        else
            task = std::make_shared<TransportToPoliceStationTask>(unit, from);
        EXPECT_EQ(task->goToPOI->poiType, c.fire ? PoiType::FIRE_STATION : PoiType::POLICE_STATION);
        unit->TryEnqueueTask(task);
        // The limit of 400 leaves room for the 180 steps of a full refill and the short jumps
        // around it.
        for (int i = 0; i < 400 && unit->taskExecuter->HasAnyTask(); ++i) unit->taskExecuter->CustomUpdate();
        EXPECT_FALSE(unit->taskExecuter->HasAnyTask());
        if (c.fire) { EXPECT_NEAR(squad->WaterAmount, 100, 1e-3f); }
        EXPECT_EQ(task->solveSceneTask != nullptr, c.back);
        EXPECT_EQ(std::count(radio.begin(), radio.end(), "resolved"), c.resolved ? 1 : 0);
        // The tasks were built on plain pointers to the unit and the scene, so they are dropped
        // before both objects are destroyed.
        unit->taskExecuter->AbortAllTasks();
        engine::Object::Destroy(sceneObject.Get());
        engine::Object::Destroy(unit->gameObject());
        Unit::hooks.tellOnRadio = nullptr;
    }
}

TEST_F(GoToPOITaskTest, AnAmbulanceBoundForAHospitalThatClosesTakesItsPatientToTheNextOpenOne) {
    // A small city: one district holding two hospitals.
    auto cityObject = engine::GameObject::Create("city");
    auto* city = cityObject->AddComponent<CityArea>();
    auto* district = engine::GameObject::Create("district", cityObject->transform())->AddComponent<District>();
    district->DistrictBounds = std::make_shared<DistrictBounds>();
    // The square spans 0 to 100 in x and 0 to -100 in its second coordinate, so the x and z of
    // both hospitals lie inside it.
    district->SelectionArea = Polygon::PolygonWithPoints({{0, 0}, {100, 0}, {100, -100}, {0, -100}});
    const Vector3 near{10, 0, -10}, far{60, 0, -60};
    auto table = std::make_shared<HospitalsTable>(std::vector<Vector3>{near, far});
    district->SetPoiProvider(table);
    city->Districts.emplace_back(district);
    Unit::hooks.cityArea = [city] { return city; };

    struct Case {
        const char* name;
        int closeAfterSteps;  // -1: never; 0: before the trip
        bool farCloses;
        Vector3 droppedAt;
    };
    // With 3, the hospital closes after three runner steps, before the ten-step crawl can be over,
    // and the patient ends at the far one. In the last case both close, and the trip keeps the
    // near hospital it was bound for.
    for (const Case& c : {Case{"stays open", -1, false, near}, Case{"closes on the road", 3, false, far},
                          Case{"closed before it starts", 0, false, far},
                          Case{"every hospital closed: the one it had", 3, true, near}}) {
        SCOPED_TRACE(c.name);
        // The table serves all the cases, so what the previous one closed is opened again.
        table->open = {true, true};
        auto* unit = MakeUnit<CrawlingUnit>("g_med");
        unit->transform()->SetPosition({0, 0, 0});
        squad->transportInVehicle.push_back(std::make_shared<Patient>());
        // Bound for the near hospital when the trip is made, as a search would have found it.
        auto trip = std::make_shared<GoToPOITask>(unit, PoiType::HOSPITAL, true, near, false);
        auto close = [&] {
            table->open[0] = false;
            if (c.farCloses) table->open[1] = false;
        };
        // Closes before the task is even queued. The loop calls close again at step 0, which
        // changes nothing, as it just sets the same flags to false.
        if (c.closeAfterSteps == 0) close();
        unit->TryEnqueueTask(trip);
        // Two crawls of ten steps fit well within 200, so a trip still current after the loop is
        // stuck, and the check below reports it.
        for (int step = 0; step < 200 && unit->CurrentTask() == trip; ++step) {
            if (step == c.closeAfterSteps) close();
            unit->taskExecuter->CustomUpdate();
        }
        EXPECT_NE(unit->CurrentTask(), trip) << "the trip ends";
        EXPECT_TRUE(squad->transportInVehicle.empty()) << "the patient is dropped off";
        // The squared distance allows an error of 0.01 units, enough for the rounding of the
        // crawl's steps.
        EXPECT_LT((unit->transform()->position() - c.droppedAt).SqrMagnitude(), 1e-4f);
    }
}

}  // namespace
