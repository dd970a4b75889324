// The same scene drawn off-screen by the SDL device and by the OpenGL device
// (in windows under a virtual display) gives the same picture.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/render/ChannelShading.h"
#include "engine/render/Display.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Texture.h"
#include "tests/engine/ui/VirtualDisplay.h"
#include "tests/pictures/PictureCompare.h"

namespace engine {
namespace {

using testing::SystemLibraryLeaksIgnored;

Matrix4x4 OnGround(Vector3 at, float size) {
    return Matrix4x4::TRS(at, Quaternion::Euler(90, 0, 0), {size, size, 1});
}

// What the window shows, as a picture.
std::shared_ptr<Texture2D> WindowShot(Display& display) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(display.ReadPixels(rgba, w, h));
    auto shot = std::make_shared<Texture2D>(std::max(w, 1), std::max(h, 1));
    std::vector<Color32> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = {rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], 255};
    shot->SetPixels32(px);
    shot->Apply();
    return shot;
}

constexpr int kWidth = 320, kHeight = 240;

// A scene of what the game draws: a picture on a quad (bilinear, from a
// gradient), vertex colours, a tinted half-transparent mesh over them, a
// thick line, a sprite, and a target drawn into and then shown on a quad.
struct FixtureScene {
    FixtureScene() {
        target = std::make_shared<RenderTexture>(kWidth, kHeight);
        target->name = "comparison target";
        camera = std::make_shared<Camera>(Camera::TopDown({0, 0, 0}, 5, true));
        camera->backgroundColor = {0.1f, 0.1f, 0.15f, 1};
        camera->targetTexture = target;
        camera->depth = 1;
        scene.AddCamera(camera);

        picture = std::make_shared<Texture2D>(4, 4);
        std::vector<Color32> px;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                px.push_back({static_cast<std::uint8_t>(x * 80), static_cast<std::uint8_t>(y * 80), 200, 255});
        picture->SetPixels32(px);
        picture->Apply();
        Add(Mesh::Quad(), OnGround({-4, 0, 2}, 3), picture);

        Mesh coloured = Mesh::Quad();
        coloured.colors = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
        Add(coloured, OnGround({0, 0, 2}, 3), nullptr);

        auto tinted = Add(Mesh::Quad(), OnGround({-1, 0, 1}, 3), nullptr);
        tinted->material()->SetColor({1, 0.5f, 0, 0.5f});
        tinted->sortingOrder = 1;

        // Sloped edges: a turned picture quad.
        Add(Mesh::Quad(), Matrix4x4::TRS({2, 0, -2}, Quaternion::Euler(90, 0, 30), {2, 2, 1}), picture);

        auto line = std::make_shared<LineRenderer>();
        line->positions = {{-5, 0, -3}, {-1, 0, -3}, {-1, 0, -1}, {-5, 0, -1}};
        line->loop = true;
        line->startWidth = line->endWidth = 0.4f;
        line->startColor = {0.2f, 0.4f, 1.0f, 1};
        line->endColor = {1, 1, 1, 1};
        line->SetMaterial(std::make_shared<Material>("line"));
        scene.Add(line);
        lines = line;

        auto sprite = std::make_shared<SpriteRenderer>();
        sprite->sprite = Sprite::Create(picture, {0, 0, 4, 2}, {0.5f, 0.5f}, 1);
        sprite->SetMaterial(std::make_shared<Material>("sprite"));
        sprite->localToWorldMatrix = Matrix4x4::TRS({3, 0, -2}, Quaternion::Euler(90, 0, 0), {0.5f, 0.5f, 1});
        scene.Add(sprite);
        sprites = sprite;

        // A second camera draws into a small target that a quad then shows.
        inner = std::make_shared<RenderTexture>(32, 32);
        inner->name = "inner target";
        innerCamera = std::make_shared<Camera>(Camera::TopDown({0, 0, 2}, 5, true));
        innerCamera->targetTexture = inner;
        innerCamera->backgroundColor = {0.9f, 0.9f, 0.9f, 1};
        innerCamera->cullingMask = 1 << 1;
        innerCamera->depth = 0;
        scene.AddCamera(innerCamera);
        auto innerShape = Add(Mesh::Quad(), OnGround({0, 0, 2}, 4), nullptr);
        innerShape->layer = 1;
        innerShape->material()->SetColor({0.1f, 0.6f, 0.2f, 1});
        camera->cullingMask = ~(1 << 1);
        Add(Mesh::Quad(), OnGround({4, 0, 2}, 3), inner);
    }

    std::shared_ptr<MeshRenderer> Add(Mesh mesh, const Matrix4x4& at, std::shared_ptr<Texture> texture) {
        auto r = std::make_shared<MeshRenderer>();
        r->mesh = std::make_shared<Mesh>(std::move(mesh));
        auto m = std::make_shared<Material>("m");
        if (texture) m->SetMainTexture(std::move(texture));
        r->SetMaterial(m);
        r->localToWorldMatrix = at;
        scene.Add(r);
        meshes.push_back(r);
        return r;
    }

    // Draws a frame, then a clipped quad straight through the device, and
    // reads the target back.
    std::shared_ptr<Texture2D> Draw(RenderDevice& device) {
        scene.Render(device);
        device.BeginTarget(target.get(), {0, 0, kWidth, kHeight}, std::nullopt);
        const Rect clip{250, 150, 40, 30};
        device.SetClip(&clip);
        const Color32 c{250, 250, 40, 200};
        const std::vector<DeviceVertex> quad = {{200, 100, c, 0, 0}, {310, 100, c, 0, 0}, {200, 230, c, 0, 0},
                                                {310, 230, c, 0, 0}};
        const int indices[] = {0, 1, 2, 2, 1, 3};
        device.DrawTriangles(nullptr, quad, indices, 6);
        device.EndTarget();
        auto shot = std::make_shared<Texture2D>(1, 1);
        EXPECT_TRUE(device.ReadPixels(target.get(), *shot));
        return shot;
    }

    RenderScene scene;
    std::shared_ptr<Camera> camera, innerCamera;
    std::shared_ptr<RenderTexture> target, inner;
    std::shared_ptr<Texture2D> picture;
    std::vector<std::shared_ptr<MeshRenderer>> meshes;
    std::shared_ptr<Renderer> lines, sprites;
};

Color32 At(const Texture2D& t, int x, int yFromTop) { return t.GetPixel(x, t.height() - 1 - yFromTop); }

TEST(DeviceComparison, OpenGlDrawsWhatTheSdlDeviceDraws) {
    testing::VirtualDisplay xvfb;
    if (!xvfb.ok()) GTEST_SKIP() << "no X server and no Xvfb";
    SystemLibraryLeaksIgnored ignore;
    Camera::SetScreenSize(640, 480);
    DisplayOptions options;
    options.width = 640;
    options.height = 480;

    std::shared_ptr<Texture2D> sdlShot;
    {
        auto display = Display::Create(options);
        ASSERT_TRUE(display && display->Renderer());
        FixtureScene scene;
        sdlShot = scene.Draw(display->Device());
    }
    options.device = DisplayDevice::Gl;
    auto display = Display::Create(options);
    ASSERT_TRUE(display);
    GlRenderDevice* gl = display->Gl();
    if (!gl) GTEST_SKIP() << "no OpenGL 3.3 core context here";
    FixtureScene scene;
    // The first frame streams every mesh; by the next the unchanged ones
    // are kept on the card and drawn from there.
    const auto streamed = scene.Draw(*gl);
    EXPECT_EQ(gl->stats().keptDraws, 0u);
    const auto kept = scene.Draw(*gl);
    // The six meshes and the line, which came out the same; the sprite is
    // rebuilt every frame and streams.
    EXPECT_EQ(gl->stats().meshUploads, 7u);
    EXPECT_EQ(gl->stats().keptDraws, 7u);
    const auto uploads = gl->stats().textureUploads;
    scene.Draw(*gl);
    EXPECT_EQ(gl->stats().textureUploads, uploads) << "a picture that did not change is uploaded once";

    // A pixel's channels may differ by a few steps (blending and bilinear
    // rounding); a triangle's edge may fall on the other side of a pixel.
    for (const auto& shot : {streamed, kept}) {
        Texture2D marks(1, 1);
        const auto d = testing::ComparePictures(*sdlShot, *shot, 6, &marks);
        const std::string name = shot == kept ? "kept" : "streamed";
        EXPECT_TRUE(d.Within(0.002)) << name << ": " << d.differing << " of " << d.pixels << " differ, largest "
                                    << d.largest;
        if (!d.Within(0.002) || std::getenv("DEVICE_COMPARISON_PICTURES")) {
            // For looking at: both pictures and the differing pixels.
            const auto dir = std::filesystem::temp_directory_path();
            sdlShot->SaveToPng((dir / "device_comparison_sdl.png").string());
            shot->SaveToPng((dir / ("device_comparison_gl_" + name + ".png")).string());
            marks.SaveToPng((dir / ("device_comparison_marks_" + name + ".png")).string());
        }
    }
    // Rows are the same way up on both: the clipped quad sits at the lower right.
    EXPECT_EQ(At(*kept, 270, 165).r, At(*sdlShot, 270, 165).r);
    EXPECT_GT(At(*kept, 270, 165).r, 200);
    const Color32 outside = At(*kept, 270, 120);
    EXPECT_FALSE(outside.r > 200 && outside.g > 200 && outside.b < 120) << "the quad shows outside its clip";

    // A kept mesh recoloured in place (as the grid overlays do, without
    // telling the mesh) is drawn as it is now.
    std::fill(scene.meshes[1]->mesh->colors.begin(), scene.meshes[1]->mesh->colors.end(), Color32{255, 255, 255, 255});
    scene.Draw(*gl);
    const auto changed = scene.Draw(*gl);
    const Vector3 centre = scene.camera->WorldToScreenPoint({1, 0, 3});  // clear of the tinted quad
    const Color32 now = changed->GetPixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_GT(now.r + now.g + now.b, 3 * 240) << int(now.r) << "," << int(now.g) << "," << int(now.b);
}

// Layers whose every fragment is opaque are copied rather than blended; the
// next layer with any alpha below one blends again over what is there. Each
// step draws over the one before; both devices must show the same pixel.
TEST(DeviceComparison, OpaqueLayersCopyAndSeeThroughLayersStillBlend) {
    testing::VirtualDisplay xvfb;
    if (!xvfb.ok()) GTEST_SKIP() << "no X server and no Xvfb";
    SystemLibraryLeaksIgnored ignore;
    // A 2x1 picture: its left texel opaque, its right one clear.
    auto holed = std::make_shared<Texture2D>(2, 1);
    holed->filterMode = FilterMode::Point;
    holed->SetPixels32({{200, 20, 20, 255}, {200, 20, 20, 0}});
    holed->Apply();
    auto solid = std::make_shared<Texture2D>(1, 1);
    solid->SetPixels32({{20, 200, 20, 255}});
    solid->Apply();
    struct Step {
        const char* what;
        std::shared_ptr<Texture2D> texture;
        Color32 colour;
        bool opaque;  // drawn without blending on OpenGL
    };
    const Step steps[] = {
        {"an opaque colour", nullptr, {40, 60, 220, 255}, true},
        {"a half-clear colour over it", nullptr, {250, 250, 0, 128}, false},
        {"an opaque picture", solid, {255, 255, 255, 255}, true},
        {"an opaque picture with half-clear vertices", solid, {255, 255, 255, 100}, false},
        {"a picture with a clear texel", holed, {255, 255, 255, 255}, false},
    };
    constexpr int kSide = 64;
    std::vector<std::vector<Color32>> sdlSeen;
    for (DisplayDevice kind : {DisplayDevice::Sdl, DisplayDevice::Gl}) {
        DisplayOptions options;
        options.width = kSide * 2;
        options.height = kSide;
        options.device = kind;
        auto display = Display::Create(options);
        ASSERT_TRUE(display);
        GlRenderDevice* gl = display->Gl();
        if (kind == DisplayDevice::Gl && !gl) GTEST_SKIP() << "no OpenGL 3.3 core context here";
        std::vector<std::vector<Color32>> seen(std::size(steps));
        for (std::size_t upTo = 0; upTo < std::size(steps); ++upTo) {
            display->SetClearColor({10, 10, 10, 255});
            const int pass = display->AddDrawPass(0, [&](SDL_Renderer*) {
                for (std::size_t i = 0; i <= upTo; ++i) {
                    const Color32 c = steps[i].colour;
                    const float w = kSide * 2, h = kSide;
                    const std::vector<DeviceVertex> quad = {
                        {0, 0, c, 0, 0}, {w, 0, c, 1, 0}, {0, h, c, 0, 1}, {w, h, c, 1, 1}};
                    const int indices[] = {0, 1, 2, 2, 1, 3};
                    const auto before = gl ? gl->stats() : GlRenderDevice::Stats{};
                    display->Device().DrawTriangles(steps[i].texture.get(), quad, indices, 6);
                    if (gl && i == upTo) {
                        EXPECT_EQ(gl->stats().opaqueDraws - before.opaqueDraws, steps[i].opaque ? 1u : 0u)
                            << steps[i].what;
                    }
                }
            });
            display->RenderFrame();
            std::vector<std::uint8_t> rgba;
            int w = 0, h = 0;
            ASSERT_TRUE(display->ReadPixels(rgba, w, h));
            for (int x : {kSide / 2, kSide * 3 / 2}) {
                const std::size_t at = (static_cast<std::size_t>(kSide / 2) * w + x) * 4;
                seen[upTo].push_back({rgba[at], rgba[at + 1], rgba[at + 2], 255});
            }
            display->Present();
            display->RemoveDrawPass(pass);
        }
        if (kind == DisplayDevice::Sdl) {
            sdlSeen = seen;
            continue;
        }
        for (std::size_t i = 0; i < std::size(steps); ++i)
            for (std::size_t x = 0; x < 2; ++x) {
                const Color32 a = sdlSeen[i][x], b = seen[i][x];
                EXPECT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 6)
                    << steps[i].what << ", half " << x << ": sdl " << int(a.r) << "," << int(a.g) << "," << int(a.b)
                    << " gl " << int(b.r) << "," << int(b.g) << "," << int(b.b);
            }
        // The clear texel shows the layer beneath it.
        EXPECT_NE(seen.back()[1].g, seen.back()[0].g);
    }
}

TEST(DeviceComparison, WindowPicturesReadFromTheTopOnBothDevices) {
    testing::VirtualDisplay xvfb;
    if (!xvfb.ok()) GTEST_SKIP() << "no X server and no Xvfb";
    SystemLibraryLeaksIgnored ignore;
    for (DisplayDevice kind : {DisplayDevice::Sdl, DisplayDevice::Gl}) {
        DisplayOptions options;
        options.width = 200;
        options.height = 100;
        options.device = kind;
        auto display = Display::Create(options);
        ASSERT_TRUE(display);
        if (kind == DisplayDevice::Gl && !display->Gl()) GTEST_SKIP() << "no OpenGL 3.3 core context here";
        display->SetClearColor({0, 0, 0, 255});
        display->AddDrawPass(0, [&](SDL_Renderer*) {
            // A red band along the window's top.
            const Color32 red{255, 0, 0, 255};
            const std::vector<DeviceVertex> band = {{0, 0, red, 0, 0}, {200, 0, red, 0, 0}, {0, 10, red, 0, 0},
                                                    {200, 10, red, 0, 0}};
            const int indices[] = {0, 1, 2, 2, 1, 3};
            display->Device().DrawTriangles(nullptr, band, indices, 6);
        });
        display->RenderFrame();
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(display->ReadPixels(rgba, w, h));
        ASSERT_EQ(w, 200);
        ASSERT_EQ(h, 100);
        const char* name = kind == DisplayDevice::Gl ? "gl" : "sdl";
        EXPECT_EQ(rgba[(5 * w + 100) * 4], 255) << name << ": the top rows are red";
        EXPECT_EQ(rgba[(95 * w + 100) * 4], 0) << name << ": the bottom rows are not";
        const auto path = std::filesystem::temp_directory_path() / (std::string("device_rows_") + name + ".png");
        ASSERT_TRUE(display->SaveScreenshotPng(path.string()));
        auto back = Texture2D::LoadFromFile(path.string());
        ASSERT_TRUE(back);
        EXPECT_EQ(At(*back, 100, 5).r, 255) << name;
        std::filesystem::remove(path);
        display->Present();
    }
}

// A data picture (water red, green areas green, roads blue over black land)
// drawn with a channel-shading material: OpenGL colours each channel, kept
// or streamed, and the next plain material draws as it is; SDL's renderer
// says it cannot, and draws the picture's own colours.
TEST(DeviceComparison, OpenGlColoursADataPictureByItsChannels) {
    testing::VirtualDisplay xvfb;
    if (!xvfb.ok()) GTEST_SKIP() << "no X server and no Xvfb";
    SystemLibraryLeaksIgnored ignore;
    Camera::SetScreenSize(640, 480);
    const Color32 base{30, 40, 50, 255}, red{20, 60, 110, 255}, green{30, 80, 60, 255}, blue{120, 150, 170, 255};
    auto picture = std::make_shared<Texture2D>(4, 1);
    picture->SetPixels32({{0, 0, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}});
    picture->filterMode = FilterMode::Point;
    picture->Apply();
    auto shaded = std::make_shared<Material>("data");
    shaded->SetMainTexture(picture);
    auto colour = [](Color32 c) { return Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1}; };
    shaded->properties.SetColor(ShaderProperty::ChannelBase, colour(base));
    shaded->properties.SetColor(ShaderProperty::ChannelRed, colour(red));
    shaded->properties.SetColor(ShaderProperty::ChannelGreen, colour(green));
    shaded->properties.SetColor(ShaderProperty::ChannelBlue, colour(blue));
    auto plain = std::make_shared<Material>("plain");
    plain->SetMainTexture(picture);

    auto target = std::make_shared<RenderTexture>(kWidth, kHeight);
    auto camera = std::make_shared<Camera>(Camera::TopDown({0, 0, 0}, 5, true));
    camera->targetTexture = target;
    RenderScene scene;
    scene.AddCamera(camera);
    std::vector<std::shared_ptr<MeshRenderer>> quads;
    for (const auto& [material, z] : {std::pair{shaded, 2.0f}, std::pair{plain, -2.0f}}) {
        auto r = std::make_shared<MeshRenderer>();
        r->mesh = std::make_shared<Mesh>(Mesh::Quad());
        r->SetMaterial(material);
        r->localToWorldMatrix = Matrix4x4::TRS({0, 0, z}, Quaternion::Euler(90, 0, 0), {8, 3, 1});
        scene.Add(r);
        quads.push_back(r);
    }
    // The middle of each quarter of a quad, in target pixels from the top.
    auto texelAt = [&](const Texture2D& shot, int i, float z) {
        const Vector3 p = camera->WorldToScreenPoint({-3.0f + 2.0f * static_cast<float>(i), 0, z});
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    auto near = [](Color32 a, Color32 b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    };
    auto text = [](Color32 c) { return fmt::format("{},{},{}", c.r, c.g, c.b); };
    const Color32 raw[] = {{0, 0, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    const Color32 shadedColours[] = {base, red, green, blue};
    DisplayOptions options;
    options.width = 640;
    options.height = 480;
    {
        auto display = Display::Create(options);
        ASSERT_TRUE(display && display->Renderer());
        scene.Render(display->Device());
        auto shot = std::make_shared<Texture2D>(1, 1);
        ASSERT_TRUE(display->Device().ReadPixels(target.get(), *shot));
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(near(texelAt(*shot, i, 2), raw[i])) << "sdl " << i << ": " << text(texelAt(*shot, i, 2));
    }
    options.device = DisplayDevice::Gl;
    auto display = Display::Create(options);
    ASSERT_TRUE(display);
    GlRenderDevice* gl = display->Gl();
    if (!gl) GTEST_SKIP() << "no OpenGL 3.3 core context here";
    for (const char* pass : {"streamed", "streamed again", "kept"}) {
        scene.Render(*gl);
        auto shot = std::make_shared<Texture2D>(1, 1);
        ASSERT_TRUE(gl->ReadPixels(target.get(), *shot));
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(near(texelAt(*shot, i, 2), shadedColours[i])) << pass << " shaded " << i << ": " << text(texelAt(*shot, i, 2));
            EXPECT_TRUE(near(texelAt(*shot, i, -2), raw[i])) << pass << " plain " << i << ": " << text(texelAt(*shot, i, -2));
        }
    }
    EXPECT_GT(gl->stats().keptDraws, 0u);
}

// A scene seen by one top-down camera, drawn into a target and read back.
struct OffscreenScene {
    OffscreenScene() {
        target = std::make_shared<RenderTexture>(kWidth, kHeight);
        camera = std::make_shared<Camera>(Camera::TopDown({0, 0, 0}, 5, true));
        camera->backgroundColor = {0.1f, 0.1f, 0.15f, 1};
        camera->targetTexture = target;
        scene.AddCamera(camera);
    }
    std::shared_ptr<Texture2D> Draw(RenderDevice& device) {
        scene.Render(device);
        auto shot = std::make_shared<Texture2D>(1, 1);
        EXPECT_TRUE(device.ReadPixels(target.get(), *shot));
        return shot;
    }
    RenderScene scene;
    std::shared_ptr<Camera> camera;
    std::shared_ptr<RenderTexture> target;
};

// A map's static layers: many small shapes of the same look (each with a
// material of its own) and lines rebuilt every frame. Once the shapes stood
// still, OpenGL draws them as one batch, in a few calls a frame, and the
// picture stays the SDL device's; a shape recoloured in place shows.
TEST(DeviceComparison, OpenGlDrawsStaticShapesInAFewBatches) {
    testing::VirtualDisplay xvfb;
    if (!xvfb.ok()) GTEST_SKIP() << "no X server and no Xvfb";
    SystemLibraryLeaksIgnored ignore;
    Camera::SetScreenSize(640, 480);
    struct Layers : OffscreenScene {
        Layers() {
            for (int i = 0; i < 300; ++i) {
                auto r = std::make_shared<MeshRenderer>();
                r->mesh = std::make_shared<Mesh>(Mesh::Quad());
                r->mesh->colors.assign(4, Color32{static_cast<std::uint8_t>(i % 200), 90, 160, 255});
                r->SetMaterial(std::make_shared<Material>("shape"));
                r->localToWorldMatrix = Matrix4x4::TRS({(i % 20) * 0.45f - 4.5f, 0, (i / 20) * 0.55f - 4},
                                                       Quaternion::Euler(90, 0, 0), {0.35f, 0.35f, 1});
                scene.Add(r);
                shapes.push_back(r);
            }
            for (int i = 0; i < 3; ++i) {
                auto l = std::make_shared<LineRenderer>();
                l->positions = {{-4.0f + i * 3.0f, 0, -4}, {-3.0f + i * 3.0f, 0, 0}, {-4.0f + i * 3.0f, 0, 4}};
                l->startWidth = l->endWidth = 0.1f;
                l->SetMaterial(std::make_shared<Material>("line"));
                l->sortingOrder = 1;
                scene.Add(l);
                lines.push_back(l);
            }
        }
        std::vector<std::shared_ptr<MeshRenderer>> shapes;
        std::vector<std::shared_ptr<Renderer>> lines;
    };
    DisplayOptions options;
    options.width = 640;
    options.height = 480;
    std::shared_ptr<Texture2D> sdlShot;
    {
        auto display = Display::Create(options);
        ASSERT_TRUE(display && display->Renderer());
        Layers layers;
        sdlShot = layers.Draw(display->Device());
        EXPECT_EQ(layers.scene.lastStats().drawCalls, 303u) << "SDL's renderer draws each shape";
    }
    options.device = DisplayDevice::Gl;
    auto display = Display::Create(options);
    ASSERT_TRUE(display);
    GlRenderDevice* gl = display->Gl();
    if (!gl) GTEST_SKIP() << "no OpenGL 3.3 core context here";
    Layers layers;
    for (int i = 0; i < 4; ++i) layers.Draw(*gl);
    gl->TakeFrameDrawCalls();
    const auto batched = layers.Draw(*gl);
    // One batch for the shapes and one call for each line.
    EXPECT_LE(gl->TakeFrameDrawCalls(), 4u);
    const auto d = testing::ComparePictures(*sdlShot, *batched, 6, nullptr);
    EXPECT_TRUE(d.Within(0.002)) << d.differing << " of " << d.pixels << " differ, largest " << d.largest;

    // A shape recoloured in place, without telling its mesh.
    std::fill(layers.shapes[0]->mesh->colors.begin(), layers.shapes[0]->mesh->colors.end(), Color32{255, 255, 255, 255});
    std::shared_ptr<Texture2D> shot;
    for (int i = 0; i < 4; ++i) shot = layers.Draw(*gl);
    const Vector3 at = layers.camera->WorldToScreenPoint({-4.5f, 0, -4});
    const Color32 now = shot->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_GT(now.r + now.g + now.b, 3 * 240) << int(now.r) << "," << int(now.g) << "," << int(now.b);
    gl->TakeFrameDrawCalls();
    layers.Draw(*gl);
    EXPECT_LE(gl->TakeFrameDrawCalls(), 4u) << "batched again once the shapes stand still";

    // One shape moves once: the frame it moves splits the run around it, the
    // next joins it again, and neither draws the others one by one.
    layers.shapes[150]->localToWorldMatrix = Matrix4x4::TRS({0.1f, 0, 0.2f}, Quaternion::Euler(90, 0, 0),
                                                            {0.35f, 0.35f, 1});
    layers.Draw(*gl);
    EXPECT_LE(gl->TakeFrameDrawCalls(), 6u) << "the frame a shape moved";
    layers.Draw(*gl);
    EXPECT_LE(gl->TakeFrameDrawCalls(), 4u) << "the frame it stood still again";
}

// Pictures that are neighbours in one atlas page: two still quads of two
// pictures draw in one call. A see-through quad ordered between them keeps
// them apart (three calls), and the later picture still covers it where they
// overlap; both pictures are the SDL device's.
TEST(DeviceComparison, AtlasNeighboursDrawInOneCallInTheirOrder) {
    testing::VirtualDisplay xvfb;
    if (!xvfb.ok()) GTEST_SKIP() << "no X server and no Xvfb";
    SystemLibraryLeaksIgnored ignore;
    Camera::SetScreenSize(640, 480);
    auto solid = [](Color32 c) {
        auto t = std::make_shared<Texture2D>(8, 8);
        t->SetPixels32(std::vector<Color32>(64, c));
        t->Apply();
        return t;
    };
    const auto red = solid({220, 30, 30, 255}), blue = solid({30, 40, 230, 255});
    struct Quads : OffscreenScene {
        Quads(std::shared_ptr<Texture2D> first, std::shared_ptr<Texture2D> second, bool glassBetween) {
            Add(OnGround({-1.5f, 0, 0}, 3), std::move(first), 0);
            if (glassBetween) {
                auto glass = Add(OnGround({0, 0, 0}, 3), nullptr, 1);
                glass->material()->SetColor({1, 1, 1, 0.5f});
            }
            Add(OnGround({1.5f, 0, 0}, 3), std::move(second), 2);
        }
        std::shared_ptr<MeshRenderer> Add(const Matrix4x4& at, std::shared_ptr<Texture> texture, int order) {
            auto r = std::make_shared<MeshRenderer>();
            r->mesh = std::make_shared<Mesh>(Mesh::Quad());
            auto m = std::make_shared<Material>("quad");
            if (texture) m->SetMainTexture(std::move(texture));
            r->SetMaterial(m);
            r->localToWorldMatrix = at;
            r->sortingOrder = order;
            scene.Add(r);
            shapes.push_back(r);
            return r;
        }
        std::vector<std::shared_ptr<MeshRenderer>> shapes;
    };
    DisplayOptions options;
    options.width = 640;
    options.height = 480;
    std::shared_ptr<Texture2D> sdlShots[2];
    {
        auto display = Display::Create(options);
        ASSERT_TRUE(display && display->Renderer());
        for (bool glass : {false, true}) sdlShots[glass] = Quads(red, blue, glass).Draw(display->Device());
    }
    options.device = DisplayDevice::Gl;
    auto display = Display::Create(options);
    ASSERT_TRUE(display);
    GlRenderDevice* gl = display->Gl();
    if (!gl) GTEST_SKIP() << "no OpenGL 3.3 core context here";
    for (bool glass : {false, true}) {
        Quads quads(red, blue, glass);
        for (int i = 0; i < 4; ++i) quads.Draw(*gl);
        ASSERT_NE(gl->BatchTextureKey(red.get()), red.get()) << "a small picture goes into an atlas page";
        EXPECT_EQ(gl->BatchTextureKey(red.get()), gl->BatchTextureKey(blue.get()));
        gl->TakeFrameDrawCalls();
        const auto shot = quads.Draw(*gl);
        EXPECT_EQ(gl->TakeFrameDrawCalls(), glass ? 3u : 1u) << (glass ? "with" : "without") << " the glass";
        const auto d = testing::ComparePictures(*sdlShots[glass], *shot, 6, nullptr);
        EXPECT_TRUE(d.Within(0.002)) << d.differing << " of " << d.pixels << " differ, largest " << d.largest;
        // Where the glass and the blue quad overlap, the blue quad lies on top.
        const Vector3 at = quads.camera->WorldToScreenPoint({0.8f, 0, 0});
        const Color32 c = shot->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_EQ(c.b, 230) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(c.r, 30);
    }
}

// A window's camera over a still map (a picture and a shape over it) with a
// mark moving across it: once the map stood still, OpenGL draws it into a
// picture of its own and copies that in (two calls a frame: the copy and the
// mark). Each frame is the SDL device's, and so are the frames after a
// shape is recoloured in place and after the picture's pixels change.
// A window's scene drawn frame by frame: a camera over the ground and a
// picture of 4 by 4 pixels from pixel(i); Step(i) changes it before frame i.
struct SteppedScene {
    explicit SteppedScene(const std::function<Color32(int)>& pixel) {
        camera = std::make_shared<Camera>(Camera::TopDown({0, 0, 0}, 5, true));
        camera->backgroundColor = {0.1f, 0.1f, 0.15f, 1};
        scene.AddCamera(camera);
        picture = std::make_shared<Texture2D>(4, 4);
        std::vector<Color32> px;
        for (int i = 0; i < 16; ++i) px.push_back(pixel(i));
        picture->SetPixels32(px);
        picture->Apply();
    }
    RenderScene scene;
    std::shared_ptr<Camera> camera;
    std::shared_ptr<Texture2D> picture;
};

constexpr int kSteppedWidth = 320, kSteppedHeight = 240, kSteppedFrames = 14;

// Draws the frames of a fresh Scene in a window (on the caller's display) on
// SDL's renderer, then on OpenGL: each OpenGL frame shows what SDL's did, and
// check(i, calls) is given its draw calls. Returns SDL's pictures.
template <class Scene>
std::vector<std::shared_ptr<Texture2D>> DrawFramesOnBothDevices(const std::function<void(int, std::size_t)>& check) {
    std::vector<std::shared_ptr<Texture2D>> sdlShots;
    SystemLibraryLeaksIgnored ignore;
    Camera::SetScreenSize(kSteppedWidth, kSteppedHeight);
    DisplayOptions options;
    options.width = kSteppedWidth;
    options.height = kSteppedHeight;
    {
        auto display = Display::Create(options);
        EXPECT_TRUE(display && display->Renderer());
        if (!display || !display->Renderer()) return sdlShots;
        Scene sdl;
        for (int i = 0; i < kSteppedFrames; ++i) {
            sdl.Step(i);
            sdl.scene.Render(display->Device());
            sdlShots.push_back(WindowShot(*display));
        }
    }
    options.device = DisplayDevice::Gl;
    auto display = Display::Create(options);
    EXPECT_TRUE(display);
    GlRenderDevice* gl = display ? display->Gl() : nullptr;
    if (!gl) return sdlShots;  // no OpenGL 3.3 core context here
    Scene drawn;
    for (int i = 0; i < kSteppedFrames; ++i) {
        drawn.Step(i);
        gl->TakeFrameDrawCalls();
        drawn.scene.Render(*gl);
        check(i, gl->TakeFrameDrawCalls());
        const auto d = testing::ComparePictures(*sdlShots[static_cast<std::size_t>(i)], *WindowShot(*display), 6, nullptr);
        EXPECT_TRUE(d.Within(0.002)) << "frame " << i << ": " << d.differing << " of " << d.pixels << " differ, largest "
                                     << d.largest;
    }
    return sdlShots;
}

TEST(DeviceComparison, AStillMapIsCopiedInAndRedrawnWhenItChanges) {
    testing::VirtualDisplay xvfb;
    if (!xvfb.ok()) GTEST_SKIP() << "no X server and no Xvfb";
    struct Map : SteppedScene {
        Map() : SteppedScene([](int i) { return Color32{static_cast<std::uint8_t>(i * 15), 120, 200, 255}; }) {
            Add(OnGround({0, 0, 0}, 9), picture, 0);
            shape = Add(OnGround({-1, 0, 1}, 3), nullptr, 1);
            shape->mesh->colors.assign(4, Color32{40, 160, 60, 255});
            mark = Add(OnGround({-3, 0, -2}, 1), nullptr, 2);
            mark->mesh->colors.assign(4, Color32{240, 200, 20, 255});
        }
        std::shared_ptr<MeshRenderer> Add(const Matrix4x4& at, std::shared_ptr<Texture> texture, int order) {
            auto r = std::make_shared<MeshRenderer>();
            r->mesh = std::make_shared<Mesh>(Mesh::Quad());
            auto m = std::make_shared<Material>("map");
            if (texture) m->SetMainTexture(std::move(texture));
            r->SetMaterial(m);
            r->localToWorldMatrix = at;
            r->sortingOrder = order;
            scene.Add(r);
            return r;
        }
        // Frame i: the mark a step further; from frame 6 the shape
        // recoloured in place, from frame 10 the picture's pixels changed.
        void Step(int i) {
            mark->localToWorldMatrix = OnGround({-3.0f + 0.4f * static_cast<float>(i), 0, -2}, 1);
            if (i == 6) std::fill(shape->mesh->colors.begin(), shape->mesh->colors.end(), Color32{250, 250, 250, 255});
            if (i == 10) {
                picture->SetPixels32(std::vector<Color32>(16, Color32{200, 30, 30, 255}));
                picture->Apply();
            }
        }
        std::shared_ptr<MeshRenderer> shape, mark;
    };
    DrawFramesOnBothDevices<Map>([](int i, std::size_t calls) {
        // Still since frame 3 (copied from frame 4); changed at 6 and 10.
        if (i == 5 || i == 9 || i == 13) {
            EXPECT_EQ(calls, 2u) << "frame " << i << ": the copy and the mark";
        }
    });
}

// A sprite among still shapes of its picture: its quad is written again at
// every collection, so the device streams it and never keeps it, batches it
// or copies it in with the still shapes before it. Each change of its colour,
// its picture's part or its place shows in the frame it was made, as on the
// SDL device, while the shapes around it stay copied in or batched.
TEST(DeviceComparison, ASpriteAmongStillShapesShowsEachChangeAtOnce) {
    testing::VirtualDisplay xvfb;
    if (!xvfb.ok()) GTEST_SKIP() << "no X server and no Xvfb";
    struct Shapes : SteppedScene {
        Shapes()
            : SteppedScene([](int i) {
                  return Color32{static_cast<std::uint8_t>(i * 15), static_cast<std::uint8_t>(250 - i * 12), 120, 255};
              }) {
            auto material = std::make_shared<Material>("shapes");
            material->SetMainTexture(picture);
            // Under them a picture over most of the view: the still shapes
            // before the sprite are drawn once and copied in.
            Add(OnGround({0, 0, 0}, 9), material);
            for (int i = 0; i < 12; ++i) {
                Add(OnGround({(i % 4) * 2.2f - 3.3f, 0, (i / 4) * 2.2f - 2.2f}, 1.5f), material);
                if (i != 5) continue;
                // In the shapes' order, with their material and picture.
                sprite = std::make_shared<SpriteRenderer>();
                sprite->sprite = Sprite::Create(picture, {0, 0, 4, 4}, {0.5f, 0.5f}, 2);
                sprite->SetMaterial(material);
                scene.Add(sprite);
            }
            Place(0);
        }
        void Add(const Matrix4x4& at, const std::shared_ptr<Material>& material) {
            auto r = std::make_shared<MeshRenderer>();
            r->mesh = std::make_shared<Mesh>(Mesh::Quad());
            r->SetMaterial(material);
            r->localToWorldMatrix = at;
            scene.Add(r);
            shapes.push_back(r);
        }
        void Place(float x) {
            sprite->localToWorldMatrix = Matrix4x4::TRS({x, 0, 1.1f}, Quaternion::Euler(90, 0, 0), {1, 1, 1});
        }
        // Frame i: from 5 the sprite recoloured, from 8 it shows half its
        // picture, flipped, from 11 it stands further right.
        void Step(int i) {
            if (i == 5) sprite->color = {1, 0.2f, 0.2f, 1};
            if (i == 8) sprite->sprite = Sprite::Create(picture, {2, 0, 2, 4}, {0.5f, 0.5f}, 2), sprite->flipY = true;
            if (i == 11) Place(1.6f);
        }
        std::vector<std::shared_ptr<MeshRenderer>> shapes;
        std::shared_ptr<SpriteRenderer> sprite;
    };
    const auto sdlShots = DrawFramesOnBothDevices<Shapes>([](int i, std::size_t calls) {
        // The copy of what lies before the sprite, the sprite, the shapes after it.
        if (i >= 4) {
            EXPECT_LE(calls, 3u) << "frame " << i;
        }
    });
    // The changes are seen: each one moved the SDL device's picture.
    ASSERT_EQ(sdlShots.size(), static_cast<std::size_t>(kSteppedFrames));
    for (int i : {5, 8, 11}) {
        const auto d = testing::ComparePictures(*sdlShots[static_cast<std::size_t>(i - 1)],
                                                *sdlShots[static_cast<std::size_t>(i)], 6, nullptr);
        EXPECT_GT(d.differing, 20u) << "frame " << i;
    }
}

TEST(PictureCompare, CountsPixelsBeyondTheTolerance) {
    Texture2D a(4, 2), b(4, 2);
    std::vector<Color32> pa(8, Color32{100, 100, 100, 255});
    a.SetPixels32(pa);
    pa[3] = {100, 106, 100, 255};  // within 6
    pa[5] = {100, 100, 100, 240};  // alpha counts too
    b.SetPixels32(pa);
    Texture2D marks(1, 1);
    auto d = testing::ComparePictures(a, b, 6, &marks);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.differing, 1u);
    EXPECT_EQ(d.largest, 15);
    EXPECT_TRUE(d.Within(0.125));
    EXPECT_FALSE(d.Within(0.1));
    EXPECT_EQ(marks.GetPixels32()[5], (Color32{255, 0, 0, 255}));
    EXPECT_EQ(marks.GetPixels32()[3], (Color32{25, 25, 25, 255}));
    Texture2D other(2, 4);
    EXPECT_FALSE(testing::ComparePictures(a, other, 6).Within(1.0)) << "sizes differ";
}

}  // namespace
}  // namespace engine
