// The dispatcher as a scene component, with Updatable components and billboards.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "foundation/assets/TemplateDatabase.h"
#include "foundation/updates/Updatable.h"
#include "foundation/updates/UpdateSystem.h"

namespace {

class Mover : public Updatable {
public:
    void CustomUpdate() override { ++ticks; }
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::MAP_UNITS; }
    int ticks = 0;
};

class UpdateSystemSceneTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UpdateSystem::CleanStatic();
        dispatcher = engine::GameObject::Create("dispatcher")->AddComponent<UpdateSystem>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
    }
    UpdateSystem* dispatcher = nullptr;
    SeamSwap<UpdateSystemHooks> updateSystemHooks_{UpdateSystem::hooks, UpdateSystemHooks{}};
};

TEST_F(UpdateSystemSceneTest, UpdatableFollowsItsEnabledStateAndDestruction) {
    // Registered before the dispatcher's first frame.
    auto unit = engine::GameObject::Create("unit");
    Mover* mover = unit->AddComponent<Mover>();
    RunFrames(3);
    EXPECT_EQ(mover->ticks, 3);

    mover->SetEnabled(false);
    mover->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(mover->ticks, 4);
    EXPECT_EQ(dispatcher->Registered(UpdateCategory::MAP_UNITS).size(), 1u);

    unit->SetActive(false);
    RunFrames(2);
    EXPECT_EQ(mover->ticks, 4);

    unit->SetActive(true);
    RunFrames(1);
    engine::Object::Destroy(unit.Get());
    RunFrames(2);  // freed at the end of the first frame; never touched after
    EXPECT_TRUE(dispatcher->Registered(UpdateCategory::MAP_UNITS).empty());
}

// Runs an action once, after the frame's updates (before its destructions).
class LateOnce : public engine::Component {
public:
    void LateUpdate() override {
        if (action) std::exchange(action, nullptr)();
    }
    std::function<void()> action;
};

TEST_F(UpdateSystemSceneTest, DestroyedDispatcherDropsQueuedRegistrations) {
    Mover* queued = nullptr;
    // A duplicate that dies in the same frame leaves the registered one's queue alone.
    engine::GameObject::Create("late")->AddComponent<LateOnce>()->action = [&] {
        queued = engine::GameObject::Create("queued")->AddComponent<Mover>();
        engine::GameObject::Create("duplicate")->AddComponent<UpdateSystem>();
    };
    RunFrames(2);
    EXPECT_EQ(UpdateSystem::instance(), dispatcher);
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->ticks, 1);
    UpdateSystem::RemoveUpdateable(queued);
    UpdateSystem::AddUpdateable(queued);
    engine::Object::Destroy(dispatcher->gameObject());
    RunFrames(1);
    EXPECT_EQ(UpdateSystem::instance(), nullptr);
    EXPECT_EQ(UpdateSystem::PendingAdds(), 0u);

    UpdateSystem* next = engine::GameObject::Create("next dispatcher")->AddComponent<UpdateSystem>();
    RunFrames(2);
    EXPECT_EQ(queued->ticks, 1);
    EXPECT_TRUE(next->Registered(UpdateCategory::MAP_UNITS).empty());
}

TEST_F(UpdateSystemSceneTest, BillboardsTurnOnlyWhenTheCameraTurns) {
    auto databaseObject = engine::GameObject::Create("database");
    TemplateDatabase* database = databaseObject->AddComponent<TemplateDatabase>();
    auto live = engine::GameObject::Create("live billboard");
    auto gone = engine::GameObject::Create("gone billboard");
    auto* liveBillboard = live->AddComponent<engine::Component>();
    database->listBilboard.emplace_back(liveBillboard);
    database->listBilboard.emplace_back(gone->AddComponent<engine::Component>());
    engine::Object::Destroy(gone.Get());

    engine::Quaternion camera = engine::Quaternion::Euler(30, 0, 0);
    int cameraReads = 0;
    UpdateSystem::hooks.gameCameraRotation = [&]() -> std::optional<engine::Quaternion> {
        ++cameraReads;
        return camera;
    };
    RunFrames(1);
    EXPECT_EQ(live->transform()->rotation(), camera);

    // Still camera: a billboard turned by someone else stays as it is.
    live->transform()->SetRotation(engine::Quaternion::Identity());
    RunFrames(1);
    EXPECT_EQ(live->transform()->rotation(), engine::Quaternion::Identity());

    camera = engine::Quaternion::Euler(30, 90, 0);
    RunFrames(1);
    EXPECT_EQ(live->transform()->rotation(), camera);
    EXPECT_EQ(cameraReads, 3);
    EXPECT_EQ(dispatcher->camRotationLast, camera);
}

}  // namespace
