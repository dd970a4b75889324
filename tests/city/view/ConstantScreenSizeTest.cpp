// Markers that keep their size on screen: the scale by the camera's distance
// and attenuation, followed on each zoom; their lights hidden while merged.
#include <gtest/gtest.h>

#include "city/area/CityArea.h"
#include "city/area/EmergencyBlinker.h"
#include "city/view/ConstantScreenSize.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"

namespace {

using ConstantScreenSizeTest = engine::testing::EngineFixture;

TEST_F(ConstantScreenSizeTest, TheScaleGrowsWithTheCameraDistanceByItsAttenuation) {
    EXPECT_FLOAT_EQ(ConstantScreenSize::ScaleFor(0, 40, 2, 0), 20) << "no attenuation: linear";
    EXPECT_FLOAT_EQ(ConstantScreenSize::ScaleFor(0, 40, 2, 1), 0.5f) << "full attenuation: 1 / factor";
    EXPECT_FLOAT_EQ(ConstantScreenSize::ScaleFor(10, 26, 1, 0.5f), 4);
    // The factor chosen for a distance gives scale 1 there, whatever the attenuation.
    for (float attenuation : {0.0f, 0.4f, 1.0f})
        EXPECT_FLOAT_EQ(ConstantScreenSize::ScaleFor(0, 37, ConstantScreenSize::FactorForScaleOne(37, attenuation),
                                                     attenuation),
                        1);

    engine::Event<float> zoom;
    float height = 30;
    auto* marker = engine::GameObject::Create("Marker")->AddComponent<ConstantScreenSize>();
    marker->ScaleAttenuation = 0;
    marker->cameraHeight = [&height] { return std::optional<float>(height); };
    marker->zoomChanged = &zoom;
    RunFrames(1);
    EXPECT_FLOAT_EQ(marker->transform()->localScale().x, 30);
    zoom.Invoke(12);
    EXPECT_FLOAT_EQ(marker->transform()->localScale().x, 12);
    // Switched on again, it takes the camera's height then (and at that frame's end).
    marker->gameObject()->SetActive(false);
    height = 50;
    marker->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(marker->transform()->localScale().x, 50);
    engine::Object::Destroy(marker->gameObject());
    RunFrames(1);
    zoom.Invoke(5);  // no handler left on a destroyed marker
}

TEST_F(ConstantScreenSizeTest, MergedMarkersHideTheirLights) {
    auto left = engine::GameObject::Create("Left"), right = engine::GameObject::Create("Right");
    auto* blinker = engine::GameObject::Create("Blinker")->AddComponent<EmergencyBlinker>();
    blinker->left = left.Get();
    blinker->right = right.Get();
    RunFrames(1);
    CityArea::OnToggleMergedScenes.Invoke(true);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
    CityArea::OnToggleMergedScenes.Invoke(false);
    EXPECT_TRUE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());
}

}  // namespace
