// The small visual helpers: the blur band of the open management panels and
// a label's key from its place.
#include <gtest/gtest.h>

#include "city/view/MapCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderEffects.h"
#include "engine/ui/Text.h"
#include "services/visuals/VisualHelpers.h"
#include "ui/management/controller/ManagementController.h"

namespace {

using VisualHelpersTest = engine::testing::EngineFixture;

// The steps run in order on one component, so each expected band rests on the events before it. An
// open info panel blurs 0 to 0.5 and an open shop 0.5 to 1: both open give 0 to 1, closing the
// info panel leaves 0.5 to 1, and closing the shop too gives 0 to 0 with the pass skipped.
TEST_F(VisualHelpersTest, TheBlurBandFollowsTheOpenPanels) {
    auto camera = engine::GameObject::Create("Camera");
    MapCamera* map = camera->AddComponent<CityMapCamera>();
    auto* blur = camera->AddComponent<CameraBlur>();
    blur->Iterations = 2;
    // An empty optional sends no event, so that panel keeps the state an earlier step gave it.
    struct Step {
        std::optional<InfoType> info;
        std::optional<ShopType> shop;
        float start, end;
        bool skip;
    } steps[] = {
        {InfoType::SQUADS, std::nullopt, 0, 0.5f, false},
        {std::nullopt, ShopType::VEHICLES, 0, 1, false},
        {InfoType::NONE, std::nullopt, 0.5f, 1, false},  // the info panel closes, the shop stays
        {std::nullopt, ShopType::NONE, 0, 0, true},
    };
    for (const Step& s : steps) {
        if (s.info) ManagementController::InfoToggled.Invoke(*s.info);
        if (s.shop) ManagementController::ShopToggled.Invoke(*s.shop);
        EXPECT_FLOAT_EQ(blur->start, s.start);
        EXPECT_FLOAT_EQ(blur->end, s.end);
        EXPECT_EQ(blur->skip, s.skip);
        EXPECT_FLOAT_EQ(engine::Shader::Globals().GetFloat("_ScreenBlurEnd"), s.end);
        // The map camera's drawing is blurred while the band is not skipped.
        const std::optional<engine::CameraBlurPass> pass = engine::CameraBlurOf(*map->DrawnCamera());
        ASSERT_EQ(pass.has_value(), !s.skip);
        if (pass) {
            EXPECT_EQ(pass->iterations, 2);
            EXPECT_FLOAT_EQ(pass->radius, CameraBlur::kBlurSize);
        }
    }
    EXPECT_FLOAT_EQ(engine::Shader::Globals().GetFloat("_ScreenBlurBorder"), 0.01f);
    // The effect material's reach, and none once the component goes.
    blur->EffectMaterial = std::make_shared<engine::Material>("blur");
    // With a material set, its BlurSize of 9 is the radius the pass reports in place of kBlurSize.
    blur->EffectMaterial->properties.SetFloat(engine::ShaderProperty::BlurSize, 9);
    ManagementController::InfoToggled.Invoke(InfoType::SQUADS);
    ASSERT_TRUE(engine::CameraBlurOf(*map->DrawnCamera()));
    EXPECT_FLOAT_EQ(engine::CameraBlurOf(*map->DrawnCamera())->radius, 9);
    engine::Object::Destroy(camera);
    RunFrames(1);
    // Nothing is checked after this event: the test holds if sending it once the camera is
    // destroyed and a frame has run does no harm.
    ManagementController::InfoToggled.Invoke(InfoType::NONE);
}

// The key joins the names from the root down with dots. "Panel (1)" loses its space and both
// brackets but keeps the digit, giving Panel1.
TEST_F(VisualHelpersTest, ALabelsKeyIsItsPathWithoutSpacesAndBrackets) {
    auto menu = std::make_shared<engine::Widget>("Menu");
    auto panel = menu->AddChild<engine::Widget>("Panel (1)");
    auto label = panel->AddChild<engine::Text>("Play Button");
    EXPECT_EQ(AutoInternationalize::KeyOf(*panel), "Menu.Panel1");
    EXPECT_EQ(AutoInternationalize::KeyOf(*label), "Menu.Panel1.PlayButton");
}

}  // namespace
