// The console commands' walks over the loaded scenes, and what they keep
// with the scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/console/SceneObjects.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"

namespace {

using SceneObjectsTest = engine::testing::EngineFixture;

class Marker : public engine::Component {};

std::vector<std::string> Names(const std::vector<engine::GameObject*>& objects) {
    std::vector<std::string> names;
    for (const engine::GameObject* object : objects) names.push_back(object->name);
    return names;
}

// Parents come before their children, inactive objects and components count,
// and a name finds the first in that order.
TEST_F(SceneObjectsTest, WalksEveryObjectParentsFirstInactiveOnesToo) {
    engine::GameObject* root = engine::GameObject::Create("root").Get();
    engine::GameObject* child = engine::GameObject::Create("child").Get();
    engine::GameObject* grandchild = engine::GameObject::Create("twin").Get();
    engine::GameObject* other = engine::GameObject::Create("twin").Get();
    child->transform()->SetParent(root->transform());
    grandchild->transform()->SetParent(child->transform());
    child->SetActive(false);
    grandchild->AddComponent<Marker>();
    other->AddComponent<Marker>();

    EXPECT_THAT(Names(SceneObjects::All()), testing::ElementsAre("root", "child", "twin", "twin"));
    EXPECT_EQ(SceneObjects::Named("twin"), grandchild);
    EXPECT_EQ(SceneObjects::Named("nobody"), nullptr);
    EXPECT_EQ(SceneObjects::InLoadedScenes<Marker>().size(), 2u);
}

// What a command keeps lives as long as its scene, and the next scene keeps
// its own.
TEST_F(SceneObjectsTest, AKeptObjectGoesWithItsScene) {
    engine::SceneManager::RegisterScene("first", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("second", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("first");
    RunFrames(1);
    auto kept = std::make_shared<int>(1);
    std::weak_ptr<int> watch = kept;
    SceneObjects::KeepWithScene(std::move(kept));
    RunFrames(2);
    EXPECT_FALSE(watch.expired());

    engine::SceneManager::LoadScene("second");
    RunFrames(2);
    EXPECT_TRUE(watch.expired());

    auto next = std::make_shared<int>(2);
    std::weak_ptr<int> watchNext = next;
    SceneObjects::KeepWithScene(std::move(next));
    RunFrames(1);
    EXPECT_FALSE(watchNext.expired()) << "a new scene keeps what is kept in it";
}

}  // namespace
