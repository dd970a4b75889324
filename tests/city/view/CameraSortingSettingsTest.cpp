// The map camera's transparency sort: set at start on the copy the renderer
// draws through, and drawn by (the draw order itself is the render tests').
#include <gtest/gtest.h>

#include "city/view/CameraSortingSettings.h"
#include "city/view/GameCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"

namespace {

using CameraSortingSettingsTest = engine::testing::EngineFixture;

TEST_F(CameraSortingSettingsTest, TheMapCameraDrawsWithTheSortSetAtStart) {
    auto object = engine::GameObject::Create("GameCamera");
    auto* map = object->AddComponent<GameCamera>();
    map->Init(10, 6, 4, 1);
    auto* settings = object->AddComponent<CameraSortingSettings>();
    settings->InstanceTransparencySortMode = engine::TransparencySortMode::CustomAxis;
    settings->InstanceTransparencySortAxis = {0, 0, 1};
    EXPECT_FALSE(engine::TransparencySortOf(map->Drawn())) << "not before start";
    RunFrames(1);
    const auto sort = engine::TransparencySortOf(map->Drawn());
    ASSERT_TRUE(sort);
    EXPECT_EQ(sort->mode, engine::TransparencySortMode::CustomAxis);
    EXPECT_EQ(sort->axis, (engine::Vector3{0, 0, 1}));
}

}  // namespace
