// The on-site fire's tiles: each is named by its cell and hands its strength
// to its neighbours' shader values, so the tiled fire look blends across cells.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/RenderComponents.h"
#include "foundation/assets/TemplateDatabase.h"
#include "onsite/rules/OnsiteTemplates.h"
#include "onsite/figures/OnsiteFire.h"

namespace {

class OnsiteFireTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The database object is created before the templates are registered.
        engine::GameObject::Create("TemplateDatabase")->AddComponent<TemplateDatabase>();
        OnsiteTemplates::Register();
    }
    // Looks among the fire's direct children for the named tile, then inside it for a sprite
    // renderer. The result points into that renderer, so it is good only while the tile lives;
    // null means no such tile or no renderer.
    static const engine::MaterialPropertyBlock* BlockOf(engine::GameObject& fire, const std::string& tile) {
        for (engine::Transform* child : fire.transform()->children())
            if (child->gameObject()->name == tile)
                if (auto* r = child->gameObject()->GetComponentInChildren<engine::SpriteRendererComponent>(true))
                    return &r->renderer->propertyBlock;
        return nullptr;
    }
};

TEST_F(OnsiteFireTest, EachTileCarriesItsStrengthAndItsNeighboursInItsShaderValues) {
    auto fire = engine::GameObject::Create("flames");
    fire->AddComponent<OnsiteFire>();
    // The tiles and their values are read only after these frames have run.
    RunFrames(3);
    ASSERT_EQ(fire->transform()->children().size(), 36u);
    const engine::MaterialPropertyBlock* tile = BlockOf(*fire, "2_2");
    ASSERT_NE(tile, nullptr);
    struct Case {
        // The offsets fix the directions: x grows to the east and y to the south, so the north
        // neighbour of 2_2 is cell (2, 1) and its south-west one is (1, 3).
        const char* property;
        int x, y;
    } cases[] = {{"_V", 2, 2},   {"_V_W", 1, 2},  {"_V_E", 3, 2},  {"_V_N", 2, 1}, {"_V_S", 2, 3},
                 {"_V_NW", 1, 1}, {"_V_NE", 3, 1}, {"_V_SW", 1, 3}, {"_V_SE", 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        ASSERT_TRUE(tile->Has(c.property));
        EXPECT_FLOAT_EQ(tile->GetFloat(c.property), OnsiteFire::Strength(c.x, c.y));
    }
    // A corner tile's missing neighbours stay dark.
    const engine::MaterialPropertyBlock* corner = BlockOf(*fire, "0_0");
    // West of 0_0 would be x = -1, which no tile has, while its south-east neighbour is 1_1.
    ASSERT_NE(corner, nullptr);
    EXPECT_FLOAT_EQ(corner->GetFloat("_V_W"), 0);
    EXPECT_FLOAT_EQ(corner->GetFloat("_V_SE"), OnsiteFire::Strength(1, 1));
}

}  // namespace
