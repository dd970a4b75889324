// A scene marker's tag on its district's merged marker: it slides there and
// hides, slides home and shows with its arrow pin, a move cut short by the
// other one still ends where the last one goes, and a scene that ends while
// merged takes its tag with it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "incidents/live/Scene.h"
#include "incidents/marker/SceneMarkerTemplate.h"
#include "incidents/marker/SceneTag.h"

namespace {

class SceneMergedTag : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        marker = SceneMarkerTemplate::Spawn(nullptr);
        marker->transform()->SetPosition({1, 0, 1});
        scene = marker->GetComponent<Scene>();
        tag = marker->GetComponentInChildren<SceneTag>(true)->gameObject();
        home = tag->transform()->localPosition();
        district = engine::GameObject::Create("district");
        district->transform()->SetPosition({4, 0, -2});
    }
    engine::GameObject* Pin() const {
        for (engine::Transform* child : marker->transform()->children())
            if (child->gameObject()->name == "arrowPin") return child->gameObject();
        return nullptr;
    }
    // Half a second of real time moves a tag: two seconds of frames are plenty.
    static void Settle() { RunFrames(120); }

    engine::Handle<engine::GameObject> marker, district;
    Scene* scene = nullptr;
    engine::GameObject* tag = nullptr;
    engine::Vector3 home{};
};

TEST_F(SceneMergedTag, TheTagSlidesOntoTheMergedMarkerAndHidesThenComesHome) {
    scene->AttachTagToMergedScene(district->transform(), {0, -0.5f, 0}, 0);
    EXPECT_TRUE(scene->TagOnMergedMarker());
    EXPECT_FALSE(Pin()->activeSelf());
    Settle();
    EXPECT_EQ(tag->transform()->parent(), district->transform());
    EXPECT_FALSE(tag->activeSelf());
    const engine::Vector3 at = tag->transform()->localPosition();
    EXPECT_NEAR(at.y, -0.5f, 1e-4f);
    EXPECT_NEAR(at.x, 0, 1e-4f);

    scene->DetachTagFromMergedScene();
    EXPECT_FALSE(scene->TagOnMergedMarker());
    EXPECT_TRUE(Pin()->activeSelf());
    Settle();
    EXPECT_EQ(tag->transform()->parent(), marker->transform());
    EXPECT_TRUE(tag->activeSelf());
    const engine::Vector3 back = tag->transform()->localPosition();
    EXPECT_NEAR(back.x, home.x, 1e-4f);
    EXPECT_NEAR(back.y, home.y, 1e-4f);
    EXPECT_NEAR(back.z, home.z, 1e-4f);
}

TEST_F(SceneMergedTag, AMoveCutShortEndsWhereTheLastOneGoes) {
    scene->AttachTagToMergedScene(district->transform(), {0, 0, 0}, 0);
    RunFrames(3);
    scene->DetachTagFromMergedScene();
    Settle();
    EXPECT_EQ(tag->transform()->parent(), marker->transform());
    EXPECT_TRUE(tag->activeSelf()) << "the stopped move does not hide it later";
    EXPECT_NEAR(tag->transform()->localPosition().z, home.z, 1e-4f);
}

TEST_F(SceneMergedTag, AnEndedSceneTakesItsMergedTagWithIt) {
    scene->AttachTagToMergedScene(district->transform(), {0, 0, 0}, 0);
    Settle();
    ASSERT_EQ(district->transform()->childCount(), 1);
    engine::Destroy(marker.Get());
    RunFrames(2);
    EXPECT_EQ(district->transform()->childCount(), 0);
}

}  // namespace
