#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <tuple>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TransparencySort.h"
#include "tests/engine/render/RecordingDevice.h"

namespace engine {
namespace {

using testing::RecordingDevice;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MeshTest, ValidateNamesWhatIsWrong) {
    struct Case {
        const char* what;
        std::function<void(Mesh&)> change;
        const char* expect;  // substring, empty for valid
    };
    const std::vector<Case> cases = {
        {"quad", [](Mesh&) {}, ""},
        {"index past the vertices", [](Mesh& m) { m.SetTriangles({0, 1, 4}); }, "index 4 outside 4 vertices"},
        {"negative index", [](Mesh& m) { m.SetTriangles({0, -1, 2}); }, "index -1"},
        {"not triangles", [](Mesh& m) { m.SetTriangles({0, 1}); }, "has 2 indices"},
        {"short colours", [](Mesh& m) { m.colors.resize(3); }, "3 colours for 4 vertices"},
        {"short second uv", [](Mesh& m) { m.uv2.resize(1); }, "1 second texture"},
        {"bad second sub-mesh", [](Mesh& m) { m.SetTriangles({0, 1, 9}, 1); }, "sub-mesh 1"},
    };
    for (const Case& c : cases) {
        Mesh m = Mesh::Quad();
        c.change(m);
        const std::string v = m.Validate();
        if (std::string(c.expect).empty())
            EXPECT_EQ(v, "") << c.what;
        else
            EXPECT_NE(v.find(c.expect), std::string::npos) << c.what << ": " << v;
    }
}

TEST(MeshTest, SubMeshesKeepTheirOwnIndices) {
    Mesh m = Mesh::Quad();
    m.SetTriangles({0, 1, 2}, 0);
    m.SetTriangles({1, 3, 2}, 2);
    EXPECT_EQ(m.subMeshCount(), 3);
    EXPECT_TRUE(m.GetTriangles(1).empty());
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2, 1, 3, 2}));
    EXPECT_TRUE(m.GetTriangles(7).empty());
    m.SetSubMeshCount(1);
    EXPECT_EQ(m.IndexCount(), 3u);
    m.RecalculateBounds();
    ExpectNear(m.bounds().center, {0, 0, 0});
    ExpectNear(m.bounds().extents, {0.5f, 0.5f, 0});
}

// A renderer's pose is built from its transform's position, rotation and
// scale every time it moves: the matrix must be exactly the product of the
// three, bit for bit, or pictures drift from the ones drawn before.
TEST(MatrixTest, TrsIsExactlyTheProductOfItsFactors) {
    struct Case {
        Vector3 t;
        Quaternion q;
        Vector3 s;
    };
    const Case cases[] = {
        {{}, Quaternion::Identity(), Vector3::One()},
        {{2, 0, -2}, Quaternion::Euler(90, 0, 30), {2, 2, 1}},
        {{-0.0f, 1e-30f, 7.25e6f}, Quaternion::Euler(-33.3f, 271, 0.1f), {-1, 0.5f, 3}},
        {{0.1f, 0.2f, 0.3f}, Quaternion::AngleAxis(180, Vector3::Up()), {0, -0.0f, 1e-8f}},
        {{-1e4f, 3, 1e4f}, Quaternion::Euler(12, 34, 56), {-2.5f, -2.5f, -2.5f}},
    };
    for (const Case& c : cases) {
        const Matrix4x4 product = Matrix4x4::Translate(c.t) * Matrix4x4::Rotate(c.q) * Matrix4x4::Scale(c.s);
        const Matrix4x4 trs = Matrix4x4::TRS(c.t, c.q, c.s);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(std::signbit(trs.m[i]), std::signbit(product.m[i])) << "element " << i;
            EXPECT_EQ(trs.m[i], product.m[i]) << "element " << i;
        }
    }
}

TEST(CameraTest, TopDownCamerasMapGroundAndScreenBothWays) {
    Camera::SetScreenSize(1280, 720);
    struct Case {
        bool ortho;
        float height;
    };
    for (Case c : {Case{true, 10}, Case{false, 10}, Case{false, 3}}) {
        Camera cam = Camera::TopDown({5, 0, -2}, c.height, c.ortho);
        // The point under the camera is the middle of the screen.
        ExpectNear(cam.WorldToScreenPoint({5, 0, -2}), {640, 360, c.height});
        // North is up on the screen, east to the right.
        Vector3 ne = cam.WorldToScreenPoint({6, 0, -1});
        EXPECT_GT(ne.x, 640);
        EXPECT_GT(ne.y, 360);
        for (Vector2 s : {Vector2{0, 0}, Vector2{1280, 720}, Vector2{100, 600}}) {
            auto g = cam.ScreenToGround(s);
            ASSERT_TRUE(g.has_value());
            EXPECT_NEAR(g->y, 0, 1e-3f);
            Vector3 back = cam.WorldToScreenPoint(*g);
            EXPECT_NEAR(back.x, s.x, 0.05f) << c.ortho << " " << c.height;
            EXPECT_NEAR(back.y, s.y, 0.05f);
        }
        // Ground seen: orthographic size is the half height; perspective
        // grows with the height.
        Rect view = cam.GroundViewRect();
        const float halfH = c.ortho ? c.height : c.height * std::tan(30 * kDeg2Rad);
        EXPECT_NEAR(view.height, 2 * halfH, 1e-2f);
        EXPECT_NEAR(view.width, 2 * halfH * 1280.0f / 720.0f, 1e-2f);
    }
}

TEST(CameraTest, ViewportAndTargetTextureSizeThePixelRect) {
    Camera::SetScreenSize(1000, 500);
    Camera cam = Camera::TopDown({}, 5, true);
    cam.rect = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(cam.pixelRect(), (Rect{500, 0, 500, 500}));
    EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {750, 250, 5});
    cam.targetTexture = std::make_shared<RenderTexture>(64, 32);
    cam.rect = {0, 0, 1, 1};
    EXPECT_EQ(cam.pixelRect(), (Rect{0, 0, 64, 32}));
    // A ray that never reaches the ground gives nothing.
    Camera side;
    side.orthographic = false;
    side.position = {0, 1, 0};
    EXPECT_FALSE(side.ScreenToGround({side.pixelRect().width / 2, side.pixelRect().height * 0.9f}).has_value());
}

TEST(LineRendererTest, BakesWeldedThickPolylines) {
    LineRenderer line;
    line.startWidth = line.endWidth = 0.2f;
    // A closed square: one vertex pair per corner, shared by both segments.
    line.positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    line.loop = true;
    Mesh m;
    line.BakeMesh(m);
    ASSERT_EQ(m.vertices.size(), 8u);
    EXPECT_EQ(m.IndexCount(), 24u);
    EXPECT_EQ(m.Validate(), "");
    // Each corner's mitre pair lies half a width off both edges, one pair
    // member outside the square and one inside.
    const float h = 0.1f;
    ExpectNear(m.vertices[0], {-h, 0, -h});
    ExpectNear(m.vertices[1], {h, 0, h});
    ExpectNear(m.vertices[4], {1 + h, 0, 1 + h});
    ExpectNear(m.vertices[5], {1 - h, 0, 1 - h});

    struct Case {
        std::vector<Vector3> points;
        bool loop;
        std::size_t vertices, indices;
    };
    const std::vector<Case> cases = {
        {{}, false, 0, 0},
        {{{0, 0, 0}}, false, 0, 0},
        {{{0, 0, 0}, {0, 0, 0}}, false, 0, 0},                       // duplicates collapse
        {{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false, 6, 12},  // open, duplicate dropped
        {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}}, true, 6, 18},  // closing point repeats the first
        {{{0, 0, 0}, {1, 0, 0}}, true, 4, 6},                        // a loop of two is a segment
    };
    for (const Case& c : cases) {
        LineRenderer l;
        l.positions = c.points;
        l.loop = c.loop;
        Mesh b;
        l.BakeMesh(b);
        EXPECT_EQ(b.vertices.size(), c.vertices) << c.points.size() << " points";
        EXPECT_EQ(b.IndexCount(), c.indices) << c.points.size() << " points";
        EXPECT_EQ(b.Validate(), "");
    }
}

TEST(LineRendererTest, StraightJoinsKeepTheWidthAndSharpTurnsAreCapped) {
    LineRenderer line;
    line.startWidth = line.endWidth = 1.0f;
    line.positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    Mesh m;
    line.BakeMesh(m);
    EXPECT_NEAR(Vector3::Distance(m.vertices[2], m.vertices[3]), 1.0f, 1e-4f);
    // Nearly doubling back: the mitre would be huge; it stays at four half widths.
    line.positions = {{0, 0, 0}, {10, 0, 0}, {0, 0, 0.01f}};
    line.BakeMesh(m);
    EXPECT_LE(Vector3::Distance(m.vertices[2], {10, 0, 0}), 2.0f + 1e-3f);
    // The material's width property scales the line.
    auto mat = std::make_shared<Material>();
    mat->properties.SetFloat(ShaderProperty::Width, 3);
    line.SetMaterial(mat);
    line.positions = {{0, 0, 0}, {1, 0, 0}};
    line.BakeMesh(m);
    EXPECT_NEAR(Vector3::Distance(m.vertices[0], m.vertices[1]), 3.0f, 1e-4f);
}

// A line is baked again only when something its bake reads changed: after
// each change below, what it draws is what a bake of it gives now, and a
// collect with nothing changed keeps the mesh as it was (its revision too).
TEST(LineRendererTest, ADrawnLineFollowsEveryInputOfItsBake) {
    LineRenderer line;
    line.positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
    auto mat = std::make_shared<Material>();
    line.SetMaterial(mat);
    const auto drawn = [&line]() -> const Mesh* {
        std::vector<DrawItem> items;
        line.Collect(items);
        return items.empty() ? nullptr : items[0].mesh;
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a point moved", [&] { line.positions[1].x = 2; }},
        {"a point added", [&] { line.positions.push_back({0, 0, 2}); }},
        {"closed", [&] { line.loop = true; }},
        {"the start width", [&] { line.startWidth = 0.3f; }},
        {"the end width", [&] { line.endWidth = 0.05f; }},
        {"the width multiplier", [&] { line.widthMultiplier = 2; }},
        {"the start colour", [&] { line.startColor = Color::Red(); }},
        {"the end colour", [&] { line.endColor = Color::Blue(); }},
        {"the plane's normal", [&] { line.normal = {0, 0, 1}; }},
        {"the texture tiled", [&] { line.textureMode = LineRenderer::TextureMode::Tile; }},
        {"the material's tiling", [&] { mat->properties.SetVector("_MainTex_ST", {3, 1, 0, 0}); }},
        {"the material's width", [&] { mat->properties.SetFloat(ShaderProperty::Width, 2); }},
        {"the block's width", [&] { line.propertyBlock.SetFloat(ShaderProperty::Width, 4); }},
        {"all points but one gone", [&] { line.positions.resize(1); }},
        {"points again", [&] { line.positions = {{0, 0, 0}, {0, 0, 3}}; }},
    };
    ASSERT_NE(drawn(), nullptr);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        const Mesh* mesh = drawn();
        Mesh expected;
        line.BakeMesh(expected);
        if (expected.vertices.empty()) {
            EXPECT_EQ(mesh, nullptr);
            continue;
        }
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->vertices, expected.vertices);
        EXPECT_EQ(mesh->colors, expected.colors);
        EXPECT_EQ(mesh->uv, expected.uv);
        EXPECT_EQ(mesh->GetTriangles(0), expected.GetTriangles(0));
        const std::uint64_t revision = mesh->revision();
        EXPECT_EQ(drawn()->revision(), revision) << "baked again with nothing changed";
    }
}

TEST(MaterialTest, BlockOverridesMaterialOverridesGlobals) {
    Shader::SetGlobalColor("_Probe", Color::Blue());
    Shader::SetGlobalFloat("_GlobalOnly", 7);
    Material mat;
    mat.properties.SetColor("_Probe", Color::Green());
    MaterialPropertyBlock block;
    ResolvedProperties p{&block, &mat};
    EXPECT_EQ(p.ColorValue("_Probe"), Color::Green());
    block.SetColor("_Probe", Color::Red());
    EXPECT_EQ(p.ColorValue("_Probe"), Color::Red());
    EXPECT_EQ(p.Float("_GlobalOnly"), 7.0f);
    EXPECT_FALSE(p.Float("_Nothing").has_value());
    // A value of another kind is not taken for a float.
    block.SetColor("_Kind", Color::Red());
    EXPECT_FALSE(block.FindFloat("_Kind").has_value());
    // Colour × tint, and render order from the block before the queue.
    mat.SetColor({1, 0.5f, 1, 1});
    block.Clear();
    block.SetColor(ShaderProperty::Tint, {0.5f, 1, 1, 0.5f});
    EXPECT_EQ(p.EffectiveColor(), (Color{0.5f, 0.5f, 1, 0.5f}));
    mat.renderQueue = 3000;
    EXPECT_EQ(p.RenderOrder(), 3000);
    block.SetInt(ShaderProperty::RenderOrder, 10);
    EXPECT_EQ(p.RenderOrder(), 10);
    Shader::Globals().Clear();
}

// A block's stamp says whether what was read from it still holds: it moves
// with every change of its contents, never with a value set again, and no
// two blocks share one.
TEST(MaterialTest, ABlocksStampMovesWithItsContentsOnly) {
    MaterialPropertyBlock a, b;
    EXPECT_NE(a.stamp(), b.stamp());
    const auto moves = [&](const std::function<void()>& change) {
        const std::uint64_t before = a.stamp();
        change();
        return a.stamp() != before;
    };
    auto picture = std::make_shared<Texture2D>(1, 1);
    EXPECT_TRUE(moves([&] { a.SetColor("_C", Color::Red()); }));
    EXPECT_FALSE(moves([&] { a.SetColor("_C", Color::Red()); }));
    EXPECT_TRUE(moves([&] { a.SetColor("_C", Color::Blue()); }));
    EXPECT_TRUE(moves([&] { a.SetVector("_C", {0, 0, 1, 1}); })) << "the same numbers as another kind";
    EXPECT_TRUE(moves([&] { a.SetTexture("_T", picture); }));
    EXPECT_FALSE(moves([&] { a.SetTexture("_T", picture); }));
    EXPECT_TRUE(moves([&] { a.SetTexture("_T", std::make_shared<Texture2D>(1, 1)); }));
    EXPECT_TRUE(moves([&] { a = b; }));
    EXPECT_NE(a.stamp(), b.stamp());
    EXPECT_TRUE(moves([&] { a.Clear(); }));
}

struct SceneFixture : ::testing::Test {
    void SetUp() override { Camera::SetScreenSize(200, 100); }
    std::shared_ptr<MeshRenderer> Quad(Color c, int queue, int sortingOrder = 0) {
        auto r = std::make_shared<MeshRenderer>();
        r->mesh = quad;
        auto m = std::make_shared<Material>();
        m->SetColor(c);
        m->renderQueue = queue;
        r->SetMaterial(m);
        r->sortingOrder = sortingOrder;
        scene.Add(r);
        return r;
    }
    std::shared_ptr<Mesh> quad = std::make_shared<Mesh>(Mesh::Quad());
    RenderScene scene;
    std::shared_ptr<Camera> camera = [] {
        auto c = std::make_shared<Camera>();
        c->position = {0, 0, -10};  // looking north along +z at the x-y plane
        c->orthographicSize = 1;
        return c;
    }();
};

TEST_F(SceneFixture, DrawsSortedByRenderOrderThenSortingOrder) {
    scene.AddCamera(camera);
    auto top = Quad(Color::Red(), 3000);
    auto bottom = Quad(Color::Green(), 2000, 5);
    auto middle = Quad(Color::Blue(), 2000, 9);
    auto overridden = Quad(Color::White(), 2000);
    overridden->propertyBlock.SetInt(ShaderProperty::RenderOrder, 4000);
    RecordingDevice dev;
    scene.Render(dev);
    ASSERT_EQ(dev.draws.size(), 4u);
    auto colorOf = [&](int i) { return dev.draws[static_cast<std::size_t>(i)].vertices[0].color; };
    EXPECT_EQ(colorOf(0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(colorOf(1), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(colorOf(2), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(colorOf(3), (Color32{255, 255, 255, 255}));
    // The unit quad at the origin covers the middle of a 200x100 target
    // (half height 1, so the quad is 50 pixels high); v runs downwards.
    const auto& v = dev.draws[0].vertices;
    EXPECT_NEAR(v[0].x, 75, 1e-3);
    EXPECT_NEAR(v[0].y, 75, 1e-3);
    EXPECT_NEAR(v[3].x, 125, 1e-3);
    EXPECT_NEAR(v[3].y, 25, 1e-3);
    EXPECT_FLOAT_EQ(v[0].v, 1.0f);
    ASSERT_EQ(dev.targets.size(), 1u);
    EXPECT_EQ(dev.targets[0].viewport, (Rect{0, 0, 200, 100}));
}

// Many draws of a few orders, in and out of order: each order's draws keep
// the order they were added in, however many (a sort that is not stable
// mixes them up only past a handful).
TEST_F(SceneFixture, DrawsOfTheSameOrdersKeepTheOrderTheyWereAddedIn) {
    scene.AddCamera(camera);
    std::vector<std::shared_ptr<MeshRenderer>> quads;
    const int orders[] = {3000, 2000, 2500};
    for (int i = 0; i < 60; ++i)
        quads.push_back(Quad(Color{static_cast<float>(i) / 255.0f, 0, 0, 1}, orders[i % 3], i % 2));
    for (const bool inOrder : {false, true}) {
        SCOPED_TRACE(inOrder ? "added in order" : "added out of order");
        if (inOrder) {
            std::stable_sort(quads.begin(), quads.end(), [](const auto& a, const auto& b) {
                return std::pair{a->material()->renderQueue, a->sortingOrder} <
                       std::pair{b->material()->renderQueue, b->sortingOrder};
            });
            for (const auto& q : quads) scene.Add(q);  // each goes to the end
        }
        RecordingDevice dev;
        scene.Render(dev);
        ASSERT_EQ(dev.draws.size(), quads.size());
        std::vector<int> drawn;
        for (const auto& d : dev.draws) drawn.push_back(d.vertices[0].color.r);
        std::vector<int> expected;
        for (const int order : {2000, 2500, 3000})
            for (const int sorting : {0, 1})
                for (int i = 0; i < 60; ++i)
                    if (orders[i % 3] == order && i % 2 == sorting) expected.push_back(i);
        EXPECT_EQ(drawn, expected);
    }
}

// The order a frame sorted its draws into is taken again by a frame of the
// same orders, and only by one: a draw whose order changed moves.
TEST_F(SceneFixture, DrawsMoveWhenTheirOrdersChangeBetweenFrames) {
    scene.AddCamera(camera);
    std::vector<std::shared_ptr<MeshRenderer>> quads;
    for (int i = 0; i < 6; ++i) quads.push_back(Quad(Color{static_cast<float>(i) / 255.0f, 0, 0, 1}, 2000, 5 - i));
    auto drawn = [&] {
        RecordingDevice dev;
        scene.Render(dev);
        std::vector<int> out;
        for (const auto& d : dev.draws) out.push_back(d.vertices[0].color.r);
        return out;
    };
    struct Frame {
        const char* change;
        std::function<void()> apply;
        std::vector<int> order;
    } frames[] = {
        {"as added", [] {}, {5, 4, 3, 2, 1, 0}},
        {"the same again", [] {}, {5, 4, 3, 2, 1, 0}},
        {"two sorting orders swapped", [&] { std::swap(quads[1]->sortingOrder, quads[4]->sortingOrder); }, {5, 1, 3, 2, 4, 0}},
        {"a queue raised", [&] { quads[5]->material()->renderQueue = 3000; }, {1, 3, 2, 4, 0, 5}},
        {"a block's order", [&] { quads[0]->propertyBlock.SetFloat(ShaderProperty::RenderOrder, 1000); }, {0, 1, 3, 2, 4, 5}},
    };
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.change);
        frame.apply();
        EXPECT_EQ(drawn(), frame.order);
    }
}

// A sprite without a material blends its edges like the transparent shapes:
// it draws among them by its sorting order, so a picture meant to lie on a
// transparent plate shows; a material or a block's order still decides.
TEST_F(SceneFixture, ASpriteWithoutAMaterialDrawsAmongTheTransparentShapes) {
    scene.AddCamera(camera);
    auto plate = Quad(Color::Red(), Material::kTransparentQueue, 0);
    auto sprite = [&](int sortingOrder) {
        auto r = std::make_shared<SpriteRenderer>();
        r->sprite = Sprite::Create(std::make_shared<Texture2D>(8, 8), {0, 0, 8, 8}, {0.5f, 0.5f}, 8);
        r->sortingOrder = sortingOrder;
        scene.Add(r);
        return r;
    };
    auto symbol = sprite(20);
    auto under = sprite(-1);
    auto opaque = sprite(30);
    opaque->SetMaterial(std::make_shared<Material>());
    auto ordered = sprite(40);
    ordered->propertyBlock.SetInt(ShaderProperty::RenderOrder, 1000);
    RecordingDevice dev;
    scene.Render(dev);
    ASSERT_EQ(dev.draws.size(), 5u);
    auto drawn = [&](std::size_t i) { return dev.draws[i].texture; };
    EXPECT_EQ(drawn(0), ordered->sprite->texture.get());
    EXPECT_EQ(drawn(1), opaque->sprite->texture.get());
    EXPECT_EQ(drawn(2), under->sprite->texture.get());
    EXPECT_EQ(drawn(3), nullptr);  // the plate
    EXPECT_EQ(drawn(4), symbol->sprite->texture.get());
}

TEST_F(SceneFixture, CullingDisabledDroppedAndBrokenRenderersDrawNothing) {
    scene.AddCamera(camera);
    auto culled = Quad(Color::Red(), 2000);
    culled->layer = 3;
    camera->cullingMask = ~(1 << 3);
    auto off = Quad(Color::Red(), 2000);
    off->enabled = false;
    Quad(Color::Red(), 2000);  // dropped at once: the scene holds it weakly
    auto broken = std::make_shared<MeshRenderer>();
    broken->mesh = std::make_shared<Mesh>(Mesh::Quad());
    broken->mesh->name = "broken";
    broken->mesh->SetTriangles({0, 1, 99});
    scene.Add(broken);
    auto tinted = Quad(Color::White(), 2000);
    tinted->propertyBlock.SetColor(ShaderProperty::Color, {0, 0, 1, 1});

    LogCapture log;
    RecordingDevice dev;
    scene.Render(dev);
    scene.Render(dev);
    ASSERT_EQ(dev.draws.size(), 2u);  // the tinted quad, once per frame
    EXPECT_EQ(dev.draws[0].vertices[0].color, (Color32{0, 0, 255, 255}));
    EXPECT_EQ(scene.lastStats().skipped, 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "a broken mesh is reported once";
    EXPECT_TRUE(log.Contains("Mesh 'broken' not drawn"));
    EXPECT_EQ(scene.rendererCount(), 4u);
}

// Removed renderers are only marked and dropped later: what is drawn, and
// in which order, must be as if each removal took effect at once.
TEST_F(SceneFixture, RemovedRenderersDrawNoMoreAndAddedAgainComeLast) {
    scene.AddCamera(camera);
    auto red = Quad(Color::Red(), 2000);
    auto green = Quad(Color::Green(), 2000);
    auto blue = Quad(Color::Blue(), 2000);
    auto drawnColours = [&] {
        RecordingDevice dev;
        scene.Render(dev);
        std::vector<std::uint8_t> out;  // red channel, then green, then blue: 1 for the one lit
        for (const auto& d : dev.draws) out.push_back(d.vertices[0].color.r ? 0 : d.vertices[0].color.g ? 1 : 2);
        return out;
    };
    scene.Remove(green.get());
    EXPECT_EQ(drawnColours(), (std::vector<std::uint8_t>{0, 2}));
    scene.Add(green);  // added again: last among equals
    EXPECT_EQ(drawnColours(), (std::vector<std::uint8_t>{0, 2, 1}));
    scene.Remove(red.get());
    scene.Add(red);
    scene.Add(red);  // twice: still drawn once
    scene.Remove(blue.get());
    scene.Remove(blue.get());
    EXPECT_EQ(drawnColours(), (std::vector<std::uint8_t>{1, 0}));
    EXPECT_EQ(scene.rendererCount(), 2u);

    // Many removals and adds again without drawing, as in a headless run.
    std::vector<std::shared_ptr<MeshRenderer>> many;
    for (int i = 0; i < 500; ++i) many.push_back(Quad(Color::White(), 2000));
    for (auto& r : many) scene.Remove(r.get());
    for (int i = 0; i < 500; ++i) scene.Add(many[static_cast<std::size_t>(i % 2)]);
    EXPECT_EQ(scene.rendererCount(), 4u);
    EXPECT_EQ(drawnColours().size(), 4u);
}

TEST_F(SceneFixture, AViewCullMarginDropsRenderersWhoseOriginLiesBeyondIt) {
    scene.AddCamera(camera);
    // The view is 2 high and 4 wide (200x100): edges at x = +-2, y = +-1.
    auto at = [&](Vector3 p, Color c) {
        auto r = Quad(c, 2000);
        r->localToWorldMatrix = Matrix4x4::TRS(p, Quaternion::Identity(), Vector3::One());
        return r;
    };
    auto inside = at({0, 0, 0}, Color::Red());
    auto withinMargin = at({4.9f, 0, 0}, Color::Green());
    auto beyondSide = at({5.1f, 0, 0}, Color::Blue());
    auto beyondTop = at({0, -4.1f, 0}, Color::White());
    RecordingDevice all;
    scene.Render(all);
    EXPECT_EQ(all.draws.size(), 4u) << "no margin: everything is drawn";
    camera->viewCullMargin = 3;
    RecordingDevice culled;
    scene.Render(culled);
    ASSERT_EQ(culled.draws.size(), 2u);
    EXPECT_EQ(culled.draws[0].vertices[0].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(culled.draws[1].vertices[0].color, (Color32{0, 255, 0, 255}));
    // A perspective camera ignores the margin.
    camera->orthographic = false;
    RecordingDevice perspective;
    scene.Render(perspective);
    EXPECT_EQ(perspective.draws.size(), 4u);
}

TEST_F(SceneFixture, CamerasDrawInDepthOrderIntoTheirViewports) {
    auto second = std::make_shared<Camera>(*camera);
    second->depth = 1;
    second->rect = {0, 0.5f, 0.5f, 0.5f};
    second->clearFlags = CameraClearFlags::Depth;
    scene.AddCamera(second);
    scene.AddCamera(camera);
    auto quadRenderer = Quad(Color::Red(), 2000);
    RecordingDevice dev;
    scene.Render(dev);
    ASSERT_EQ(dev.targets.size(), 2u);
    EXPECT_TRUE(dev.targets[0].clear.has_value());
    EXPECT_FALSE(dev.targets[1].clear.has_value());
    // The upper-left quarter, in device pixels from the top.
    EXPECT_EQ(dev.targets[1].viewport, (Rect{0, 0, 100, 50}));
    // Headless: the null device takes the same work and draws nothing.
    NullRenderDevice null;
    scene.Render(null);
    EXPECT_EQ(null.drawCalls, 2u);
    EXPECT_EQ(null.triangles, 4u);
}

TEST_F(SceneFixture, BackFaceCullingDropsTrianglesSeenFromBehind) {
    scene.AddCamera(camera);
    auto front = Quad(Color::Red(), 2000);
    auto turned = Quad(Color::Green(), 2000, 1);
    turned->localToWorldMatrix = Matrix4x4::TRS({}, Quaternion::AngleAxis(180, Vector3::Up()), Vector3::One());
    auto globe = std::make_shared<MeshRenderer>();
    globe->mesh = std::make_shared<Mesh>(Mesh::Sphere(16, 8));
    globe->sortingOrder = 2;
    scene.Add(globe);
    RecordingDevice plain;
    scene.Render(plain);
    ASSERT_EQ(plain.draws.size(), 3u) << "without culling both sides draw";
    const std::size_t sphereTriangles = plain.draws[2].indices.size() / 3;

    for (auto* r : {front.get(), turned.get(), globe.get()}) r->cullBackFaces = true;
    RecordingDevice culled;
    scene.Render(culled);
    ASSERT_EQ(culled.draws.size(), 2u) << "the quad turned away draws nothing at all";
    EXPECT_EQ(culled.draws[0].indices.size(), 6u) << "the quad facing the camera keeps both triangles";
    EXPECT_EQ(culled.draws[0].vertices[0].color, (Color32{255, 0, 0, 255}));
    // The near half of the globe, and its degenerate pole triangles dropped.
    const std::size_t kept = culled.draws[1].indices.size() / 3;
    EXPECT_GT(kept, sphereTriangles * 4 / 10);
    EXPECT_LT(kept, sphereTriangles * 6 / 10);
    // Perspective from inside the turned quad's side: it shows, the front one does not.
    camera->position = {0, 0, 10};
    camera->rotation = Quaternion::AngleAxis(180, Vector3::Up());
    RecordingDevice behind;
    scene.Render(behind);
    ASSERT_FALSE(behind.draws.empty());
    EXPECT_EQ(behind.draws[0].vertices[0].color, (Color32{0, 255, 0, 255}));
}

TEST(SpriteRendererTest, QuadFollowsSpriteRectPivotAndFlip) {
    auto tex = std::make_shared<Texture2D>(64, 32);
    auto sprite = Sprite::Create(tex, {32, 0, 32, 32}, {0, 0}, 32);
    SpriteRenderer r;
    r.sprite = sprite;
    r.color = {1, 0, 0, 1};
    std::vector<DrawItem> items;
    r.Collect(items);
    ASSERT_EQ(items.size(), 1u);
    const Mesh& m = *items[0].mesh;
    ExpectNear(m.vertices[0], {0, 0, 0});
    ExpectNear(m.vertices[3], {1, 1, 0});
    EXPECT_FLOAT_EQ(m.uv[0].x, 0.5f);
    EXPECT_FLOAT_EQ(m.uv[3].x, 1.0f);
    EXPECT_EQ(items[0].texture, tex.get());
    r.flipX = true;
    items.clear();
    r.Collect(items);
    EXPECT_FLOAT_EQ(items[0].mesh->uv[0].x, 1.0f);
    EXPECT_EQ(items[0].mesh->colors[0], (Color32{255, 0, 0, 255}));
}

// A sprite draws from a quad it keeps, written again only when its look
// changed: after each change, the quad drawn and its mesh must be those a
// fresh renderer of the same look makes, on a camera that sees it whole
// and on one for which part of it lies behind.
TEST_F(SceneFixture, ASpriteDrawsEveryChangeOfItsLook) {
    auto picture = std::make_shared<Texture2D>(64, 32);
    auto r = std::make_shared<SpriteRenderer>();
    r->sprite = Sprite::Create(picture, {32, 0, 32, 32}, {0.5f, 0.5f}, 32);
    scene.Add(r);
    scene.AddCamera(camera);
    auto behind = std::make_shared<Camera>();  // at the sprite's edge, looking along it
    behind->orthographic = false;
    behind->position = {0.25f, 0, -0.5f};
    behind->rotation = Quaternion::AngleAxis(60, Vector3::Up());
    behind->enabled = false;
    scene.AddCamera(behind);
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"the rect", [&] { r->sprite->rect = {0, 0, 16, 32}; }},
        {"the pivot", [&] { r->sprite->pivot = {0, 1}; }},
        {"the pixels per unit", [&] { r->sprite->pixelsPerUnit = 16; }},
        {"the picture's size", [&] { picture->Resize(128, 32); }},
        {"flipped across", [&] { r->flipX = true; }},
        {"flipped up", [&] { r->flipY = true; }},
        {"the colour", [&] { r->color = {0, 1, 0, 0.5f}; }},
        {"another sprite", [&] { r->sprite = Sprite::Create(picture, {8, 8, 8, 8}, {0.25f, 0.75f}, 8); }},
        {"its back culled", [&] { r->cullBackFaces = true; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        SpriteRenderer fresh;
        fresh.sprite = r->sprite;
        fresh.color = r->color;
        fresh.flipX = r->flipX;
        fresh.flipY = r->flipY;
        std::vector<DrawItem> items, expected;
        r->Collect(items);
        fresh.Collect(expected);
        ASSERT_EQ(items.size(), 1u);
        ASSERT_EQ(expected.size(), 1u);
        EXPECT_EQ(items[0].mesh->vertices, expected[0].mesh->vertices);
        EXPECT_EQ(items[0].mesh->uv, expected[0].mesh->uv);
        EXPECT_EQ(items[0].mesh->colors, expected[0].mesh->colors);
        EXPECT_EQ(items[0].mesh->GetTriangles(0), expected[0].mesh->GetTriangles(0));
        // The scene draws it as the mesh of the fresh look, moved and culled
        // as the sprite is.
        auto asMesh = std::make_shared<MeshRenderer>();
        asMesh->mesh = std::make_shared<Mesh>(*expected[0].mesh);
        asMesh->cullBackFaces = r->cullBackFaces;
        RenderScene reference;
        reference.Add(asMesh);
        for (const auto& view : {camera, behind}) {
            SCOPED_TRACE(view == camera ? "seen whole" : "partly behind the camera");
            camera->enabled = view == camera;
            behind->enabled = view == behind;
            RecordingDevice drawn, wanted;
            scene.Render(drawn);
            reference.RenderCamera(wanted, *view);
            ASSERT_EQ(drawn.draws.size(), wanted.draws.size());
            for (std::size_t d = 0; d < drawn.draws.size(); ++d) {
                ASSERT_EQ(drawn.draws[d].indices, wanted.draws[d].indices);
                ASSERT_EQ(drawn.draws[d].vertices.size(), wanted.draws[d].vertices.size());
                // What a vertex behind the camera holds draws nothing.
                for (const int v : drawn.draws[d].indices) {
                    const auto at = static_cast<std::size_t>(v);
                    const DeviceVertex &a = drawn.draws[d].vertices[at], &b = wanted.draws[d].vertices[at];
                    EXPECT_EQ(std::tie(a.x, a.y, a.u, a.v), std::tie(b.x, b.y, b.u, b.v)) << "vertex " << v;
                    EXPECT_EQ(a.color, b.color) << "vertex " << v;
                }
            }
        }
        camera->enabled = true;
        behind->enabled = false;
    }
}

// The render order a renderer keeps from its block and material follows
// every change of either, as the properties' own look-up gives it.
TEST(RendererTest, TheRenderOrderFollowsTheBlockAndTheMaterial) {
    auto material = std::make_shared<Material>();
    MeshRenderer mesh;
    mesh.mesh = std::make_shared<Mesh>(Mesh::Quad());
    mesh.SetMaterial(material);
    SpriteRenderer sprite;
    sprite.sprite = Sprite::Create(std::make_shared<Texture2D>(4, 4), {0, 0, 4, 4});
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"the material's queue", [&] { material->renderQueue = 2500; }},
        {"the material's order", [&] { material->properties.SetFloat(ShaderProperty::RenderOrder, 1500); }},
        {"the block's order", [&] {
             mesh.propertyBlock.SetFloat(ShaderProperty::RenderOrder, 3500);
             sprite.propertyBlock.SetFloat(ShaderProperty::RenderOrder, 3500);
         }},
        {"the block's order again", [&] {
             mesh.propertyBlock.SetFloat(ShaderProperty::RenderOrder, 1200);
             sprite.propertyBlock.SetFloat(ShaderProperty::RenderOrder, 1200);
         }},
        {"the block cleared", [&] {
             mesh.propertyBlock.Clear();
             sprite.propertyBlock.Clear();
         }},
        {"a material for the sprite", [&] { sprite.SetMaterial(material); }},
        {"another material", [&] {
             auto other = std::make_shared<Material>();
             other->renderQueue = 4000;
             mesh.SetMaterial(other);
             sprite.SetMaterial(other);
         }},
        {"the material's order dropped", [&] { material->properties.Clear(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        std::vector<DrawItem> items;
        mesh.Collect(items);
        sprite.Collect(items);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].renderOrder, items[0].properties.RenderOrder());
        // A sprite without a material or a block's order draws among the transparent shapes.
        const ResolvedProperties& p = items[1].properties;
        const bool own = p.material || (p.block && p.block->FindFloat(ShaderProperty::RenderOrder));
        EXPECT_EQ(items[1].renderOrder, own ? p.RenderOrder() : Material::kTransparentQueue);
    }
}

TEST(TextureTest, PixelsRoundTripThroughPngAndBadBytesAreRefused) {
    Texture2D tex(3, 2);
    tex.SetPixel(0, 0, {255, 0, 0, 255});  // bottom left
    tex.SetPixel(2, 1, {0, 0, 255, 128});  // top right
    tex.SetPixel(5, 5, {1, 2, 3, 4});      // outside: ignored
    EXPECT_EQ(tex.GetPixel(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(tex.GetPixel(9, 9), (Color32{0, 0, 255, 128})) << "reads clamp to the edge";
    const std::string path = (std::filesystem::temp_directory_path() / ("render_test_roundtrip_" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(tex.SaveToPng(path));
    auto loaded = Texture2D::LoadFromFile(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 3);
    EXPECT_EQ(loaded->height(), 2);
    EXPECT_EQ(loaded->GetPixels32(), tex.GetPixels32());
    std::remove(path.c_str());

    std::vector<std::uint8_t> junk{'n', 'o', 't', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(loaded->LoadImage(junk));
    EXPECT_EQ(loaded->width(), 3) << "a failed load leaves the texture as it was";
    LogCapture log;
    EXPECT_FALSE(Texture2D::LoadFromFile("/nonexistent/picture.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/picture.png"));
    // Wrong-sized pixel arrays are refused.
    tex.SetPixels32(std::vector<Color32>(5));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "5 pixels for 3x2"));
    EXPECT_EQ(tex.GetPixel(0, 0), (Color32{255, 0, 0, 255}));
    // A picture loaded for drawing only still gives a readable copy.
    std::vector<std::uint8_t> png;
    {
        const std::string p2 = (std::filesystem::temp_directory_path() / ("render_test_copy_" + std::to_string(::getpid()) + ".png")).string();
        ASSERT_TRUE(tex.SaveToPng(p2));
        FILE* f = std::fopen(p2.c_str(), "rb");
        ASSERT_TRUE(f);
        int c;
        while ((c = std::fgetc(f)) != EOF) png.push_back(static_cast<std::uint8_t>(c));
        std::fclose(f);
        std::remove(p2.c_str());
    }
    Texture2D drawOnly(1, 1);
    ASSERT_TRUE(drawOnly.LoadImage(png, true));
    EXPECT_FALSE(drawOnly.isReadable());
    auto copy = drawOnly.ReadableCopy(nullptr);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isReadable());
    EXPECT_EQ(copy->GetPixels32(), tex.GetPixels32());
    // After Apply(true) the pixels are no longer readable.
    tex.Apply(true);
    EXPECT_EQ(tex.GetPixel(0, 0), (Color32{0, 0, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not readable"));
}

}  // namespace

// A renderer on one of the camera's glow layers draws four faint copies
// around itself first, then itself as it is; other layers and other cameras
// draw once.
TEST_F(SceneFixture, GlowLayersDrawAFaintHaloUnderTheShape) {
    scene.AddCamera(camera);
    auto plain = Quad(Color::Red(), 2000);
    auto glowing = Quad(Color::Green(), 2000, 1);
    glowing->layer = 7;
    camera->glowMask = 1 << 7;
    camera->glowRadius = 4;
    camera->glowStrength = 0.25f;
    RecordingDevice dev;
    scene.Render(dev);
    ASSERT_EQ(dev.draws.size(), 6u) << "one plain quad, four halo copies and the glowing quad";
    EXPECT_EQ(dev.draws[0].vertices[0].color, (Color32{255, 0, 0, 255}));
    const testing::RecordedDraw& shape = dev.draws[5];
    EXPECT_EQ(shape.vertices[0].color, (Color32{0, 255, 0, 255})) << "the shape itself last, at full opacity";
    float sumX = 0, sumY = 0;
    for (int i = 1; i <= 4; ++i) {
        const testing::RecordedDraw& halo = dev.draws[static_cast<std::size_t>(i)];
        EXPECT_EQ(halo.vertices[0].color.a, 64) << "a quarter of the opacity";
        EXPECT_EQ(halo.indices, shape.indices);
        const float dx = halo.vertices[0].x - shape.vertices[0].x, dy = halo.vertices[0].y - shape.vertices[0].y;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 4, 0.01f) << "copy " << i;
        sumX += dx;
        sumY += dy;
    }
    EXPECT_NEAR(sumX, 0, 0.01f) << "the halo is centred on the shape";
    EXPECT_NEAR(sumY, 0, 0.01f);

    camera->glowMask = 0;
    RecordingDevice off;
    scene.Render(off);
    EXPECT_EQ(off.draws.size(), 2u) << "a camera without glow layers draws each once";
}

// A camera's transparency sort orders the transparent draws that share an
// order; opaque draws keep the order they were added in.
TEST_F(SceneFixture, TransparentDrawsOfOneOrderFollowTheCamerasSort) {
    camera->orthographicSize = 10;  // at (0, 0, -10), looking along +z; every quad in view
    scene.AddCamera(camera);
    auto at = [&](Color c, int queue, Vector3 p) {
        auto r = Quad(c, queue);
        r->localToWorldMatrix = Matrix4x4::TRS(p, Quaternion::Identity(), {1, 1, 1});
        return r;
    };
    auto low = at(Color::White(), 2000, {0, -1, 0});
    auto high = at(Color::Black(), 2000, {0, 1, 0});
    auto a = at(Color::Red(), 3000, {8, 0, 0});
    auto b = at(Color::Green(), 3000, {0, 0.5f, 2});
    auto c = at(Color::Blue(), 3000, {0, -0.5f, 3});
    const Color32 white{255, 255, 255, 255}, black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255},
        blue{0, 0, 255, 255};
    struct Case {
        TransparencySortMode mode;
        std::vector<Color32> order;
    } cases[] = {
        {TransparencySortMode::Default, {white, black, red, green, blue}},
        // Farthest first: c (169.25), a (164), b (144.25).
        {TransparencySortMode::Perspective, {white, black, blue, red, green}},
        // Deepest along the view first: c (13), b (12), a (10).
        {TransparencySortMode::Orthographic, {white, black, blue, green, red}},
        // Highest along the axis first: b, a, c.
        {TransparencySortMode::CustomAxis, {white, black, green, red, blue}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.mode));
        SetTransparencySort(camera, {k.mode, {0, 1, 0}});
        ASSERT_EQ(TransparencySortOf(*camera)->mode, k.mode);
        RecordingDevice dev;
        scene.Render(dev);
        ASSERT_EQ(dev.draws.size(), k.order.size());
        for (std::size_t i = 0; i < k.order.size(); ++i) EXPECT_EQ(dev.draws[i].vertices[0].color, k.order[i]) << i;
    }
    // A camera made at a gone one's address starts without a setting.
    const Camera* address = camera.get();
    camera.reset();
    auto fresh = std::make_shared<Camera>();
    EXPECT_FALSE(TransparencySortOf(*fresh)) << (fresh.get() == address ? "same address" : "new address");
}

// The scene reads a draw's tint and texture once for each block and material
// pair and keeps them: whatever changes what they resolve to (the block, the
// material, the globals, a block copied over, another material) must show in
// the next frame.
TEST_F(SceneFixture, ADrawFollowsEveryChangeOfItsBlockMaterialAndGlobals) {
    MaterialPropertyBlock savedGlobals = Shader::Globals();
    scene.AddCamera(camera);
    auto r = Quad(Color::Red(), 2000);
    auto other = Quad(Color::Red(), 2000);  // shares nothing with r: its draw must stay red
    auto picture = std::make_shared<Texture2D>(2, 2);
    MaterialPropertyBlock blue;
    blue.SetColor(ShaderProperty::Color, Color::Blue());
    struct Case {
        const char* change;
        std::function<void()> apply;
        Color32 colour;
        Texture* texture;
    } cases[] = {
        {"nothing", [] {}, {255, 0, 0, 255}, nullptr},
        {"the material's colour", [&] { r->material()->SetColor(Color::Green()); }, {0, 255, 0, 255}, nullptr},
        {"a global tint", [] { Shader::SetGlobalColor(ShaderProperty::Tint, {1, 1, 1, 0.5f}); }, {0, 255, 0, 128}, nullptr},
        {"the block's tint", [&] { r->propertyBlock.SetColor(ShaderProperty::Tint, {0, 0, 0, 1}); }, {0, 0, 0, 255}, nullptr},
        {"the block cleared", [&] { r->propertyBlock.Clear(); }, {0, 255, 0, 128}, nullptr},
        {"a block copied over", [&] { r->SetPropertyBlock(blue); }, {0, 0, 255, 128}, nullptr},
        {"the globals put back", [&] { Shader::Globals() = savedGlobals; }, {0, 0, 255, 255}, nullptr},
        {"a global texture", [&] { Shader::SetGlobalTexture(ShaderProperty::MainTex, picture); }, {0, 0, 255, 255}, picture.get()},
        {"another material", [&] {
             r->propertyBlock.Clear();
             auto m = std::make_shared<Material>();
             m->SetColor(Color::Black());
             r->SetMaterial(m);
         }, {0, 0, 0, 255}, picture.get()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        k.apply();
        RecordingDevice dev;
        scene.Render(dev);
        ASSERT_EQ(dev.draws.size(), 2u);
        EXPECT_EQ(dev.draws[0].vertices[0].color, k.colour);
        EXPECT_EQ(dev.draws[0].texture, k.texture);
        EXPECT_EQ(dev.draws[1].vertices[0].color.r, 255) << "the other quad keeps its own material";
    }
    Shader::Globals() = savedGlobals;
}

}  // namespace engine
