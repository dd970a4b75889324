// The globe's picture: shrunk at creation, grown back to its noted size and
// opacity at the set speed, and a hide in the middle of a show starts from
// where the show had got to.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/Widget.h"
#include "ui/menu/room/EarthCanvas.h"

namespace {

class EarthCanvasTest : public engine::testing::EngineFixture {};

TEST_F(EarthCanvasTest, GrowsAndShrinksFromWhereItIs) {
    auto picture = std::make_shared<engine::Widget>("Earth");
    picture->SetSizeDelta({400, 400});
    auto* canvas = engine::GameObject::Create("EarthCanvas")->AddComponent<EarthCanvas>();
    canvas->speed = 1;
    canvas->Init(picture);
    EXPECT_EQ(picture->sizeDelta, (engine::Vector2{0, 0}));
    picture->alpha = 0;

    canvas->ShowEarth();
    RunFrames(30);  // half a second at speed 1
    EXPECT_NEAR(picture->sizeDelta.x, 200, 8);
    EXPECT_NEAR(picture->alpha, 0.5f, 0.03f);
    canvas->HideEarth();  // the show stops; the hide starts from half size
    RunFrames(1);
    EXPECT_LT(picture->sizeDelta.x, 200);
    RunFrames(70);
    EXPECT_EQ(picture->sizeDelta, (engine::Vector2{0, 0}));
    EXPECT_EQ(picture->alpha, 0.0f);
    canvas->ShowEarth();
    RunFrames(70);
    EXPECT_EQ(picture->sizeDelta, (engine::Vector2{400, 400}));
    EXPECT_EQ(picture->alpha, 1.0f);
}

}  // namespace
