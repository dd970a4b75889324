// The border fog's placement and the congestion colouring of road segments.
#include <gtest/gtest.h>

#include "app/config/DevSection.h"
#include "app/config/world/CityGeometryConfig.h"
#include "app/config/world/TrafficConfig.h"
#include "citybuilder/loading/BorderFog.h"
#include "citybuilder/loading/MapMaterials.h"
#include "citybuilder/loading/TerrabindMaterials.h"
#include "citybuilder/loading/WayTrafficMaterial.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/ShaderEffects.h"

namespace {

using engine::Color;
using engine::Vector3;

// The road materials, the display mode and the tile size are shared by all segments and fogs, so
// they are put into a known state before each test.
class MapLookTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MapMaterials::Register();
        WayTrafficMaterial::ResetMaterials();
        WayTrafficMaterial::mode = WayCongestionDisplayMode::LIT_JAMS;
        // The fog positions below rest on this size: a 3 x 2 grid is 12 units wide and 8 deep.
        DevSection<CityGeometryConfig>().quadSize = 4;
    }
    void TearDown() override {
        WayTrafficMaterial::ResetMaterials();
        EngineFixture::TearDown();
    }
    // Checks a border piece's position and scale, naming the piece on failure. The null check
    // returns from this helper alone, so the calling test goes on with its other pieces.
    static void ExpectAt(const engine::Transform* t, Vector3 p, Vector3 s = {1, 1, 1}) {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->position(), p) << t->gameObject()->name;
        EXPECT_EQ(t->localScale(), s) << t->gameObject()->name;
    }
    // Makes a segment ready for use. The mesh renderer is added before the traffic component,
    // whose _renderer the flood test expects to be set as soon as this returns.
    WayTrafficMaterial* Segment(float capacity) {
        engine::GameObject* o = engine::GameObject::Create("segment").Get();
        o->AddComponent<engine::MeshRendererComponent>()->renderer->mesh =
            std::make_shared<engine::Mesh>(engine::Mesh::Quad());
        auto* s = o->AddComponent<WayTrafficMaterial>();
        s->roadCapacityLimit = capacity;
        return s;
    }
};

// The grid spans x 0 to 12 and z 0 to -8. Corners sit one unit outside it (x -1 and 13, z 1 and
// -9), the side strips two units outside it and centred on their side, as in x 12 / 2 = 6 for the
// top.
TEST_F(MapLookTest, BorderFogFramesAThreeByTwoGrid) {
    BorderFog* fog = BorderFog::Create();
    fog->Set(3, 2);
    ExpectAt(fog->topLeftBorder, {-1, 0, 1});
    ExpectAt(fog->topRightBorder, {13, 0, 1});
    ExpectAt(fog->botRightBorder, {13, 0, -9});
    ExpectAt(fog->botLeftBorder, {-1, 0, -9});
    ExpectAt(fog->topBorder, {6, 0, 2}, {2, 1, 1});
    ExpectAt(fog->botBorder, {6, 0, -10}, {2, 1, 1});
    ExpectAt(fog->rightBorder, {14, 0, -4}, {1, 1, 1});
    ExpectAt(fog->leftBorder, {-2, 0, -4}, {1, 1, 1});
    EXPECT_EQ(fog->background->localScale(), (Vector3{30, 1, 20}));
    EXPECT_EQ(fog->background->position(), (Vector3{6, -0.1f, -4})) << "under the grid's centre";
    ASSERT_NE(fog->backgroundTile, nullptr);
    // The texture repeats at twice the background's scale: 30 and 20 give 60 and 40.
    EXPECT_EQ(fog->backgroundTile->material()->mainTextureScale(), (engine::Vector2{60, 40}));
    // The halves are whole-number divisions: 3 tiles of 5 units give 7, not 7.5.
    DevSection<CityGeometryConfig>().quadSize = 5;
    fog->Set(3, 3);
    EXPECT_EQ(fog->topBorder->position(), (Vector3{7, 0, 2}));
    EXPECT_EQ(fog->leftBorder->position(), (Vector3{-2, 0, -7}));
}

// The management view shows a whole grid width west of the city, and the
// duty view at its highest reaches past the border too: the background must
// cover a grid's size beyond every edge and the clamp's three border tiles.
TEST_F(MapLookTest, BorderFogBackgroundCoversAGridBeyondEveryEdge) {
    struct Case {
        int w, h;
    };
    for (const Case c : {Case{1, 1}, Case{3, 2}, Case{8, 6}, Case{4, 12}}) {
        BorderFog* fog = BorderFog::Create();
        fog->Set(c.w, c.h);
        // The world edges are worked out from the mesh's own bounds, the scale and the position
        // together, so a change to one of them that shrinks the cover fails here.
        const engine::Bounds local = fog->backgroundTile->mesh->bounds();
        const Vector3 s = fog->background->localScale(), p = fog->background->position();
        const float west = p.x + local.min().x * s.x, east = p.x + local.max().x * s.x;
        const float south = p.z + local.min().z * s.z, north = p.z + local.max().z * s.z;
        // The 12 is three border tiles of 4 units. For 3 x 2 the reach is 24 by 20, so the
        // background must run from x -24 or less to 36 or more, and from z 20 or more down to -28
        // or less.
        const float gridW = 4.0f * c.w, gridH = 4.0f * c.h, reachW = gridW + 12, reachH = gridH + 12;
        EXPECT_LE(west, -reachW) << c.w << "x" << c.h;
        EXPECT_GE(east, gridW + reachW) << c.w << "x" << c.h;
        EXPECT_GE(north, reachH) << c.w << "x" << c.h;
        EXPECT_LE(south, -gridH - reachH) << c.w << "x" << c.h;
    }
}

TEST_F(MapLookTest, CongestionColourRamp) {
    const Color darkGreen{0, 0.5f, 0, 1}, green{0, 1, 0, 1}, yellow{1, 235 / 255.0f, 4 / 255.0f, 1},
        red{1, 0, 0, 1}, white{1, 1, 1, 1};
    struct Case {
        float c;
        Color expected;
    };
    // Inputs below 0 and above 1 take the end colours. The 0.9999 row shows that white is
    // approached smoothly: its weight is 4 * 0.2499, about 0.9996.
    const Case cases[] = {
        {-1, darkGreen},  {0, darkGreen},  {0.125f, Color::Lerp(darkGreen, green, 0.5f)},
        {0.25f, green},   {0.5f, yellow},  {0.625f, Color::Lerp(yellow, red, 0.5f)},
        {0.75f, red},     {0.875f, Color::Lerp(red, white, 0.5f)},
        {0.9999f, Color::Lerp(red, white, 4 * (0.9999f - 0.75f))},
        {1, white},       {7, white},
    };
    for (const Case& c : cases) {
        const Color got = WayTrafficMaterial::colorForCongestion(c.c);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.c;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.c;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.c;
        EXPECT_EQ(got.a, 1) << c.c;
    }
}

TEST_F(MapLookTest, SegmentIsJammedFromExactlyThreeEighthsOfItsCapacity) {
    // Capacities such as 13.333 and 0.3 are rounded as floats, so the threshold in the component
    // must round just as 0.375f * capacity does here.
    for (float capacity : {1.0f, 8.0f, 13.333f, 40.0f, 0.3f, 12345.6f}) {
        WayTrafficMaterial* s = Segment(capacity);
        s->SetCongestion(0.375f * capacity);
        EXPECT_TRUE(s->IsJammed()) << capacity;
        // The nearest float below the threshold must not count as a jam, which pins the comparison
        // to the last bit.
        s->SetCongestion(std::nextafter(0.375f * capacity, 0.0f));
        EXPECT_FALSE(s->IsJammed()) << capacity;
    }
    WayTrafficMaterial* s = Segment(8);
    s->SetCongestion(3);
    // With a capacity of 8 the threshold is 3: at 3 the segment's object is shown, at 2.9 it is
    // switched off.
    s->UpdateDisplayFast(false);
    EXPECT_TRUE(s->gameObject()->activeSelf());
    s->SetCongestion(2.9f);
    s->UpdateDisplayFast(false);
    EXPECT_FALSE(s->gameObject()->activeSelf());
    // No capacity: any congestion is a jam, none is not.
    WayTrafficMaterial* empty = Segment(0);
    EXPECT_FALSE(empty->IsJammed());
    empty->SetCongestion(0.1f);
    EXPECT_TRUE(empty->IsJammed());
}

// The material is chosen when a hidden segment is shown again, not while it stays visible. The
// steps therefore go shown, flooded while shown, hidden, then shown again, and the flood material
// may appear only at the last one.
TEST_F(MapLookTest, FloodMaterialWaitsUntilTheSegmentWasHidden) {
    WayTrafficMaterial* s = Segment(8);
    ASSERT_NE(s->_renderer, nullptr);
    EXPECT_EQ(s->_renderer->material(), WayTrafficMaterial::Traffic_Jam_2);
    s->SetCongestion(4);
    s->UpdateDisplayFast(false);
    EXPECT_TRUE(s->gameObject()->activeSelf());
    s->UpdateDisplayFast(true);  // a flood starts while it is shown
    EXPECT_EQ(s->_renderer->material(), WayTrafficMaterial::Traffic_Jam_2);
    // No congestion hides the segment, which lets the next showing pick a new material.
    s->SetCongestion(0);
    s->UpdateDisplayFast(true);
    EXPECT_FALSE(s->gameObject()->activeSelf());
    s->SetCongestion(4);
    s->UpdateDisplayFast(true);
    EXPECT_TRUE(s->gameObject()->activeSelf());
    EXPECT_EQ(s->_renderer->material(), WayTrafficMaterial::Traffic_Jam_Flood);
    // The jam materials are shared copies, not the library's asset.
    EXPECT_NE(WayTrafficMaterial::Traffic_Jam_2, engine::MaterialLibrary::Load(MapMaterials::kTrafficJam));
    // Another segment's flood does not change what a new one starts with.
    EXPECT_EQ(Segment(8)->_renderer->material(), WayTrafficMaterial::Traffic_Jam_2);

    // Other modes leave the segment alone.
    WayTrafficMaterial::mode = WayCongestionDisplayMode::DEBUG;
    WayTrafficMaterial* debug = Segment(8);
    // The debug material is looked for after a frame has run, whereas the jam material above was
    // in place as soon as the component was added.
    RunFrames(1);
    EXPECT_EQ(debug->_renderer->material()->name, MapMaterials::kTrafficDebug);
    // In the lit-jams mode zero congestion hid the segment; in this mode it must stay shown.
    debug->SetCongestion(0);
    debug->UpdateDisplayFast(false);
    EXPECT_TRUE(debug->gameObject()->activeSelf());
}

// The road's texture length is split evenly and the segments are counted from its upper end.
// Length 6 in three parts gives 2 each, so index 0 covers 4 to 6 and index 2 covers 0 to 2. A
// negative length runs from 0 downwards: index 0 covers -2 to 0 and index 2 covers -6 to -4.
TEST_F(MapLookTest, SegmentTextureRange) {
    struct Case {
        float uvLength;
        int index, total;
        float minV, maxV;
    };
    const Case cases[] = {{6, 0, 3, 4, 6}, {6, 2, 3, 0, 2}, {-6, 0, 3, -2, 0}, {-6, 2, 3, -6, -4}};
    DevSection<TrafficConfig>().changePropertyBlock = true;
    for (const Case& c : cases) {
        WayTrafficMaterial* s = Segment(8);
        s->uvLength = c.uvLength;
        s->SetSegment(c.index, c.total);
        s->UpdateSegmentDisplay();
        // The update clears the flag that marks the range as still to be written.
        EXPECT_FALSE(s->isDirty);
        EXPECT_EQ(s->_renderer->propertyBlock.GetFloat(WayTrafficMaterial::MinV), c.minV) << c.uvLength << c.index;
        EXPECT_EQ(s->_renderer->propertyBlock.GetFloat(WayTrafficMaterial::MaxV), c.maxV) << c.uvLength << c.index;
        EXPECT_EQ(s->_renderer->propertyBlock.GetFloat("_RampUp"), WayTrafficMaterial::kRamp);
        EXPECT_EQ(s->_renderer->propertyBlock.GetFloat("_RampDown"), WayTrafficMaterial::kRamp);
    }
    DevSection<TrafficConfig>().changePropertyBlock = false;
    WayTrafficMaterial* off = Segment(8);
    off->uvLength = 6;
    off->SetSegment(0, 3);
    off->UpdateSegmentDisplay();
    // With property blocks switched off the update still clears the flag, so the segment is not
    // left waiting.
    EXPECT_FALSE(off->isDirty);
    // Its set-up's start gives the whole road (a stretch the shader leaves
    // alone) and the ramps.
    RunFrames(1);
    EXPECT_LE(off->_renderer->propertyBlock.GetFloat(WayTrafficMaterial::MinV), -engine::kUnbounded);
    EXPECT_GE(off->_renderer->propertyBlock.GetFloat(WayTrafficMaterial::MaxV), engine::kUnbounded);
    EXPECT_EQ(off->_renderer->propertyBlock.GetFloat("_RampUp"), WayTrafficMaterial::kRamp);
}

TEST_F(MapLookTest, MaterialSetsComeFromTheLibrary) {
    auto world = TerrabindMaterials::World();
    auto water = TerrabindMaterials::Water();
    for (const auto& m : {world->waterMaterial, world->wayMaterial, world->greenAreaMaterial,
                          world->unknownMarkerMaterial, world->beachMaterial, world->urbanAreaMaterial,
                          world->tagMaterial, world->areaSelectionMaterial, world->waterDistrictMaterial,
                          world->areaSelectionMaterialWater})
        EXPECT_NE(m, nullptr);
    // Both sets point to the same water material object, so a change made through one set shows in
    // the other.
    EXPECT_EQ(world->waterMaterial, water->waterMaterial) << "one shared asset per name";
    EXPECT_GT(world->boundaryWidth, 0);
    // The boundary colour belongs to the set and differs between land and water, unlike the shared
    // material above.
    EXPECT_NE(world->boundaryColor, water->boundaryColor);
}

}  // namespace
