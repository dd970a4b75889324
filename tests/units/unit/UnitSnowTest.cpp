/*
 * Checks when a unit counts as moving for the snow rules, by putting one order after another
 * straight into its task runner's slot and asking with and without patrols counted. It also covers
 * two small queries of a unit, its service and its road class.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/units/UnitsFixture.h"
#include "units/tasks/ChaseTask.h"
#include "units/movement/MapMoveTask.h"
#include "units/tasks/PatrolTask.h"
#include "units/scene/SolveSceneTask.h"

using unitstest::FakeMover;
using unitstest::FakeScene;

namespace {

class UnitSnowTest : public unitstest::UnitsTest {};

// The snow checks bury a unit only while it drives (to a scene, on a map move,
// chasing; the patrol attack also counts patrolling).
TEST_F(UnitSnowTest, AUnitIsMovingForSnowOnlyOnItsDrivingOrders) {
    Unit* unit = maker.Make("tv_pol");
    auto* scene = engine::GameObject::Create("scene")->AddComponent<FakeScene>();
    auto waiting = std::make_shared<SolveSceneTask>(unit, scene, unit->squad.get(), true);
    auto driving = std::make_shared<SolveSceneTask>(unit, scene, unit->squad.get(), true);
    // The move is the sole difference from the waiting order: a solve order counts as driving
    // while it holds one.
    driving->move = std::make_shared<MapMoveTask>(*unit, engine::Vector3{5, 0, 0}, false, 0, false, nullptr, false);
    FakeMover* fugitive = unitstest::MakeMover({9, 0, 0});
    struct Case {
        const char* what;
        std::shared_ptr<ITask> current;
        bool moving, movingWithPatrol;
    };
    const std::vector<Case> cases = {
        {"no order", nullptr, false, false},
        {"a solve order at its scene", waiting, false, false},
        {"a solve order driving there", driving, true, true},
        {"a map move", driving->move, true, true},
        {"a chase", std::make_shared<ChaseTask>(unit, fugitive, false), true, true},
        {"a patrol", std::make_shared<PatrolTask>(), false, true},
    };
    for (const Case& c : cases) {
        // Sets the slot directly, so no order is started or stepped and its state stays as built
        // above.
        unit->taskExecuter->SetCurrentTask(c.current);
        EXPECT_EQ(unit->IsMovingForSnow(false), c.moving) << c.what;
        EXPECT_EQ(unit->IsMovingForSnow(true), c.movingWithPatrol) << c.what;
    }
    unit->taskExecuter->SetCurrentTask(nullptr);

    EXPECT_TRUE(unit->IsPoliceUnit());
    EXPECT_FALSE(maker.Make("tv_med")->IsPoliceUnit());
    // An arbitrary start value: a failed lookup must leave the caller's variable untouched.
    int32_t roadClass = 7;
    EXPECT_FALSE(unit->OnRoadWithClass(roadClass)) << "off the road graph";
    EXPECT_EQ(roadClass, 7);
}

}  // namespace
