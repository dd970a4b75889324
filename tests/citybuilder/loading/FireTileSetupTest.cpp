// The fixed tile set-ups write their values into the renderer's property
// block (a fire tile's neighbours under both names), a named fire tile feeds
// its neighbours, and a traffic tile writes its ramp.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/RenderComponents.h"
#include "citybuilder/loading/FireTileSetup.h"

namespace {

class FireTileSetupTest : public engine::testing::EngineFixture {
protected:
    // Returns the live block, not a copy, so a reference taken once shows later writes too. The
    // tile must already have a sprite renderer, since the component is used without a null check.
    static const engine::MaterialPropertyBlock& Block(engine::GameObject* tile) {
        return tile->GetComponent<engine::SpriteRendererComponent>()->renderer->propertyBlock;
    }
};

// A side neighbour goes out as _EV_ and _V_ plus its direction, a corner neighbour as _PV_ and
// _V_, and the tile's own value as _V alone.
TEST_F(FireTileSetupTest, AFireTileWritesItsValueAndEachNeighbourUnderBothNamesKeepingTheBlocksOtherValues) {
    auto tile = engine::GameObject::Create("tile");
    // Set before the set-up runs: if the set-up replaced the block instead of adding to it, this
    // value would be lost.
    tile->AddComponent<engine::SpriteRendererComponent>()->renderer->propertyBlock.SetFloat("_Other", 5);
    auto* setup = tile->AddComponent<FireTileSetup>();
    setup->V = 1;
    setup->V_N = 2;
    setup->P_SW = 3;
    // The fields are filled in after the component is added, so the values must be written during
    // the first frame and not at the moment of adding.
    RunFrames(1);
    const engine::MaterialPropertyBlock& block = Block(tile.Get());
    EXPECT_FLOAT_EQ(block.GetFloat("_V"), 1);
    EXPECT_FLOAT_EQ(block.GetFloat("_EV_N"), 2);
    EXPECT_FLOAT_EQ(block.GetFloat("_V_N"), 2);
    EXPECT_FLOAT_EQ(block.GetFloat("_PV_SW"), 3);
    EXPECT_FLOAT_EQ(block.GetFloat("_V_SW"), 3);
    EXPECT_FLOAT_EQ(block.GetFloat("_Other"), 5);
}

// The tiles find each other by their x_y names under one parent. Here 3_4 is the middle of a three
// by three grid.
TEST_F(FireTileSetupTest, ANamedFireTileFeedsItsValueToItsEightNeighboursWithYGrowingSouthward) {
    auto grid = engine::GameObject::Create("grid");
    std::map<std::string, FireTileAutoSetup*> tiles;
    for (int x = 2; x <= 4; ++x)
        for (int y = 3; y <= 5; ++y) {
            const std::string name = std::to_string(x) + "_" + std::to_string(y);
            auto tile = engine::GameObject::Create(name, grid->transform());
            tile->AddComponent<engine::SpriteRendererComponent>();
            tiles[name] = tile->AddComponent<FireTileAutoSetup>();
        }
    // Every tile but the middle one holds 0, so a 0.75 found anywhere else can only have come from
    // 3_4.
    for (auto& [name, tile] : tiles) tile->V = name == "3_4" ? 0.75f : 0.0f;
    RunFrames(2);
    // Each row names the side on which the receiving tile sees 3_4. Tile 4_4 lies east of it and
    // so gets the value as its west side; 3_5 has the larger y, lies south and gets it as its
    // north; 4_5 lies south-east and gets it as its north-west corner.
    struct Case {
        const char* tile;
        float FireTileSetup::*field;
        const char* property;
    } cases[] = {
        {"4_4", &FireTileSetup::V_W, "_V_W"},  {"2_4", &FireTileSetup::V_E, "_V_E"},
        {"3_5", &FireTileSetup::V_N, "_V_N"},  {"3_3", &FireTileSetup::V_S, "_V_S"},
        {"4_5", &FireTileSetup::P_NW, "_V_NW"}, {"4_3", &FireTileSetup::P_SW, "_V_SW"},
        {"2_5", &FireTileSetup::P_NE, "_V_NE"}, {"2_3", &FireTileSetup::P_SE, "_V_SE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        EXPECT_FLOAT_EQ(tiles[c.tile]->*(c.field), 0.75f);
        EXPECT_FLOAT_EQ(Block(tiles[c.tile]->gameObject()).GetFloat(c.property), 0.75f);
        EXPECT_TRUE(tiles[c.tile]->wasSet);
    }
    // The tile that would feed this side, 5_4, does not exist, so the field keeps its 0.
    EXPECT_FLOAT_EQ(tiles["4_4"]->V_E, 0) << "only the matching side is fed";
}

TEST_F(FireTileSetupTest, ATrafficTileWritesItsRamp) {
    auto tile = engine::GameObject::Create("road");
    tile->AddComponent<engine::SpriteRendererComponent>();
    auto* setup = tile->AddComponent<TrafficSetup>();
    // The limits change their names on the way, V_MIN to _MinV and V_MAX to _MaxV, while the ramp
    // fields keep theirs. Four different values make a mix-up visible.
    setup->V_MIN = 0.1f;
    setup->V_MAX = 0.9f;
    setup->_RampUp = 2;
    setup->_RampDown = 3;
    RunFrames(1);
    const engine::MaterialPropertyBlock& block = Block(tile.Get());
    EXPECT_FLOAT_EQ(block.GetFloat("_MinV"), 0.1f);
    EXPECT_FLOAT_EQ(block.GetFloat("_MaxV"), 0.9f);
    EXPECT_FLOAT_EQ(block.GetFloat("_RampUp"), 2);
    EXPECT_FLOAT_EQ(block.GetFloat("_RampDown"), 3);
}

}  // namespace
