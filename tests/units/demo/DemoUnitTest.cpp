#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/GraphNode.h"
#include "engine/render/Renderer.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "foundation/assets/TemplateDatabase.h"
#include "mapdata/roads/Navigation.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "tests/units/SceneTestSupport.h"
#include "units/demo/DemoUnit.h"
#include "units/tasks/TaskExecuter.h"

namespace {

class DemoUnitTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        unitstest::RegisterVehicles();
        engine::GameObject::Create("database")->AddComponent<TemplateDatabase>(std::vector<std::shared_ptr<TemplateSet>>{});
        parent = engine::GameObject::Create("units").Get();
    }
    engine::GameObject* parent = nullptr;
    engine::LogCapture log;
};

}  // namespace

// A demo unit is made from its template on the node, its runner slow, its
// disc in its service's colour; an unknown vehicle or one of no service keeps
// the look it had and says so.
TEST_F(DemoUnitTest, ASpawnedDemoUnitShowsItsServiceAndRefusesVehiclesItCannotShow) {
    engine::PointNode node(nullptr);
    node.position = engine::GraphNode::ToIntPosition({2, 0, 3});
    DemoUnit* unit = DemoUnit::Spawn(*parent->transform(), "tv_fire", nullptr, node);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->transform()->parent(), parent->transform());
    EXPECT_EQ(unit->transform()->position(), (engine::Vector3{2, 0, 3}));
    ASSERT_NE(unit->taskExecuter, nullptr);
    EXPECT_EQ(unit->taskExecuter->AttachedToNode(), (engine::Vector3{2, 0, 3}));
    EXPECT_FLOAT_EQ(unit->taskExecuter->maxSpeed, 0.5f);
    EXPECT_FLOAT_EQ(unit->taskExecuter->acceleration, 0.1f);
    ASSERT_NE(unit->backgroundSprite, nullptr);
    EXPECT_EQ(unit->backgroundSprite->color, unit->unitColors.fireColor);

    unit->SetVehicle("tv_pol");
    EXPECT_EQ(unit->backgroundSprite->color, unit->unitColors.policeColor);
    auto none = std::make_shared<VehicleType>();
    none->Id = "tv_none";
    none->Type = ManagementObject::ObjectType::NONE;
    GameContent::instance().allTypeVehicle.push_back(none);
    for (const char* id : {"tv_missing", "tv_none"}) {
        SCOPED_TRACE(id);
        log.Clear();
        unit->SetVehicle(id);
        EXPECT_EQ(unit->backgroundSprite->color, unit->unitColors.policeColor) << "the look it had";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Demo unit"));
    }
    std::erase(GameContent::instance().allTypeVehicle, none);
}

// The patrol goes straight on the runner's queue; without road points in
// range it ends at once rather than standing on a leg to nowhere.
TEST_F(DemoUnitTest, ThePatrolIsQueuedOnTheRunnerAndEndsWithoutRoadPoints) {
    engine::PointNode node(nullptr);
    DemoUnit* unit = DemoUnit::Spawn(*parent->transform(), "tv_med", nullptr, node);
    ASSERT_NE(unit, nullptr);
    unit->EnqueuePatrol();
    const bool queued = dynamic_cast<DemoPatrolTask*>(unit->taskExecuter->CurrentTask().get()) ||
                        (!unit->taskExecuter->Queue().empty() &&
                         dynamic_cast<DemoPatrolTask*>(unit->taskExecuter->Queue().front().get()));
    EXPECT_TRUE(queued);
    for (int i = 0; i < 3; ++i) unit->taskExecuter->CustomUpdate();
    EXPECT_FALSE(unit->taskExecuter->HasAnyTask());
}
