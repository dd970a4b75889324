// A billboard on a map marker turns with the game camera: it takes the
// camera's rotation when enabled and then follows each turn through the
// update dispatcher's pass; disabled, it is left as it is.
#include <gtest/gtest.h>

#include <optional>

#include "app/CameraManager.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "foundation/assets/TemplateDatabase.h"
#include "foundation/updates/UpdateSystem.h"
#include "units/tags/Billboard.h"

namespace {

class BillboardTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UpdateSystem::CleanStatic();
        engine::GameObject::Create("dispatcher")->AddComponent<UpdateSystem>();
        database = engine::GameObject::Create("database")->AddComponent<TemplateDatabase>();
        cameras = engine::GameObject::Create("Cameras")->AddComponent<CameraManager>();
        cameras->gameCamera = engine::GameObject::Create("GameCamera")->AddComponent<CameraBase>();
        // As the game reads it: the game camera's own rotation.
        UpdateSystem::hooks.gameCameraRotation = [this]() -> std::optional<engine::Quaternion> {
            return cameras->gameCamera->transform()->rotation();
        };
    }
    void TearDown() override {
        EngineFixture::TearDown();
    }
    void TurnCamera(engine::Quaternion to) { cameras->gameCamera->transform()->SetRotation(to); }
    TemplateDatabase* database = nullptr;
    CameraManager* cameras = nullptr;
    SeamSwap<UpdateSystemHooks> updateSystemHooks_{UpdateSystem::hooks, UpdateSystemHooks{}};
};

TEST_F(BillboardTest, AMarkerPartTurnsToTheGameCameraWhileEnabled) {
    const engine::Quaternion tilted = engine::Quaternion::Euler(60, 0, 0);
    TurnCamera(tilted);
    auto tag = engine::GameObject::Create("tag");
    auto* billboard = tag->AddComponent<Billboard>();
    EXPECT_EQ(tag->transform()->rotation(), tilted) << "turned at once when enabled";
    ASSERT_EQ(database->listBilboard.size(), 1u);

    const engine::Quaternion turned = engine::Quaternion::Euler(60, 90, 0);
    TurnCamera(turned);
    RunFrames(1);
    EXPECT_EQ(tag->transform()->rotation(), turned) << "follows the camera's turn";

    billboard->SetEnabled(false);
    EXPECT_TRUE(database->listBilboard.empty());
    TurnCamera(tilted);
    RunFrames(1);
    EXPECT_EQ(tag->transform()->rotation(), turned) << "a disabled billboard stays";

    billboard->SetEnabled(true);
    EXPECT_EQ(tag->transform()->rotation(), tilted);
    EXPECT_EQ(database->listBilboard.size(), 1u) << "listed once";
}

// Without a camera manager or a template database a billboard only keeps
// its own rotation.
TEST_F(BillboardTest, WithoutCamerasOrDatabaseNothingTurns) {
    engine::Object::Destroy(cameras->gameObject());
    engine::Object::Destroy(database->gameObject());
    UpdateSystem::hooks.gameCameraRotation = nullptr;
    RunFrames(1);
    ASSERT_EQ(CameraManager::instance(), nullptr);
    ASSERT_EQ(TemplateDatabase::instance(), nullptr);
    auto tag = engine::GameObject::Create("tag");
    tag->transform()->SetRotation(engine::Quaternion::Euler(0, 45, 0));
    auto* billboard = tag->AddComponent<Billboard>();
    billboard->SetEnabled(false);
    EXPECT_EQ(tag->transform()->rotation(), engine::Quaternion::Euler(0, 45, 0));
}

}  // namespace
