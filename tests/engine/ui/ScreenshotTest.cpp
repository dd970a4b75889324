// Draws a fixture scene in a real window (under a virtual display) and checks
// the pixels read back from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/render/Display.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicsPasses.h"
#include "engine/ui/ImGuiLayer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldText.h"
#include "tests/engine/ui/VirtualDisplay.h"

namespace engine {
namespace {

using testing::SystemLibraryLeaksIgnored;

// The ground lies in x-z; a quad made in x-y is turned down onto it.
Matrix4x4 OnGround(Vector3 at, float size) {
    return Matrix4x4::TRS(at, Quaternion::Euler(90, 0, 0), {size, size, 1});
}

// A real 640 x 480 window with the world and interface passes.
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb.ok()) GTEST_SKIP() << "no X server and no Xvfb";
        DisplayOptions options;
        options.width = 640;
        options.height = 480;
        std::string error;
        display = Display::Create(options, &error);
        ASSERT_TRUE(display) << error;
        ASSERT_FALSE(display->IsHeadless());
        imgui = std::make_unique<ImGuiLayer>(*display);
        ui.SetScreenSize({640, 480});
        passes = std::make_unique<GraphicsPasses>(*display, imgui.get(), scene, ui);
    }
    // One frame drawn and read back (rows from the top).
    bool DrawFrame(std::vector<std::uint8_t>& rgba, int& w, int& h) {
        imgui->NewFrame(1.0f / 60);
        ui.Update(0);
        display->RenderFrame();
        return display->ReadPixels(rgba, w, h);
    }
    void TearDown() override {
        passes.reset();
        imgui.reset();
        display.reset();
    }
    testing::VirtualDisplay xvfb;
    SystemLibraryLeaksIgnored ignore;
    std::unique_ptr<Display> display;
    std::unique_ptr<ImGuiLayer> imgui;
    RenderScene scene;
    UiSystem ui;
    std::unique_ptr<GraphicsPasses> passes;
};

TEST_F(ScreenshotTest, FixtureSceneDrawsWhereItShould) {
    auto camera = std::make_shared<Camera>(Camera::TopDown({0, 0, 0}, 5, true));
    camera->backgroundColor = Color::Black();
    scene.AddCamera(camera);

    // A textured quad: a 2x2 orange picture on a white material.
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->SetPixels32(std::vector<Color32>(4, Color32{230, 120, 40, 255}));
    texture->Apply(true);  // drawing only: the pixels go once uploaded
    auto quadMat = std::make_shared<Material>("quad");
    quadMat->SetMainTexture(texture);
    auto quad = std::make_shared<MeshRenderer>();
    quad->mesh = std::make_shared<Mesh>(Mesh::Quad());
    quad->SetMaterial(quadMat);
    quad->localToWorldMatrix = OnGround({-3, 0, 2}, 2);
    scene.Add(quad);

    // A mesh coloured by its vertices.
    auto colored = std::make_shared<MeshRenderer>();
    colored->mesh = std::make_shared<Mesh>(Mesh::Quad());
    colored->mesh->colors.assign(4, Color32{40, 200, 60, 255});
    colored->SetMaterial(std::make_shared<Material>("plain"));
    colored->localToWorldMatrix = OnGround({3, 0, 2}, 2);
    scene.Add(colored);

    // A thick closed line around the origin, above both in render order.
    auto line = std::make_shared<LineRenderer>();
    line->positions = {{-1.5f, 0, -3}, {1.5f, 0, -3}, {1.5f, 0, -1}, {-1.5f, 0, -1}};
    line->loop = true;
    line->startWidth = line->endWidth = 0.4f;
    line->startColor = line->endColor = {0.2f, 0.4f, 1.0f, 1};
    auto lineMat = std::make_shared<Material>("line");
    lineMat->renderQueue = Material::kTransparentQueue;
    line->SetMaterial(lineMat);
    scene.Add(line);

    // A panel with a button and rich text.
    auto canvas = ui.CreateCanvas("Canvas");
    auto panel = canvas->AddChild<Panel>("Panel");
    panel->SetPivot({0, 0});
    panel->SetAnchorMax({0, 0});
    panel->SetAnchorMin({0, 0});
    panel->SetAnchoredPosition({380, 20});
    panel->SetSizeDelta({240, 140});
    panel->color = {0.9f, 0.9f, 0.9f, 1};
    auto button = panel->AddChild<Button>("Button");
    button->SetPivot({0, 0});
    button->SetAnchorMax({0, 0});
    button->SetAnchorMin({0, 0});
    button->SetAnchoredPosition({20, 20});
    button->SetSizeDelta({200, 60});
    button->color = {0.8f, 0.1f, 0.1f, 1};
    auto label = button->AddChild<Text>("Label", "<b>Send</b> <color=#FFFF00>unit</color>");
    label->Stretch();
    label->alignment = TextAnchor::MiddleCenter;
    label->SetFontSize(20);

    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(DrawFrame(rgba, w, h));
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    auto pixel = [&](Vector2 screenUp) {
        const int x = static_cast<int>(screenUp.x), y = h - 1 - static_cast<int>(screenUp.y);
        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
        return Color32{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    };
    auto near = [](Color32 a, Color32 b) {
        return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
    };
    auto at = [&](Vector3 world) {
        Vector3 s = camera->WorldToScreenPoint(world);
        return Vector2{s.x, s.y};
    };
    struct Check {
        const char* what;
        Vector2 where;
        Color32 expect;
    };
    const std::vector<Check> checks = {
        {"textured quad centre", at({-3, 0, 2}), {230, 120, 40, 255}},
        {"coloured mesh centre", at({3, 0, 2}), {40, 200, 60, 255}},
        {"line on its path", at({0, 0, -3}), {51, 102, 255, 255}},
        {"line at a welded corner", at({1.5f, 0, -1}), {51, 102, 255, 255}},
        {"inside the loop is background", at({0, 0, -2}), {0, 0, 0, 255}},
        {"button background", {405, 45}, {204, 26, 26, 255}},
        {"panel around the button", {390, 150}, {230, 230, 230, 255}},
    };
    for (const Check& c : checks) {
        Color32 got = pixel(c.where);
        EXPECT_TRUE(near(got, c.expect)) << c.what << " at " << c.where.x << "," << c.where.y << ": got "
                                         << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
    // The label drew something other than the button's colour in its middle row.
    int textPixels = 0;
    for (int x = 440; x < 560; ++x)
        if (!near(pixel({static_cast<float>(x), 70}), {204, 26, 26, 255})) ++textPixels;
    EXPECT_GT(textPixels, 10);

    // The uploaded texture lost its pixels; a readable copy comes back from the device.
    EXPECT_FALSE(texture->isReadable());
    SdlRenderDevice device(display->Renderer());
    auto copy = texture->ReadableCopy(&device);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->width(), 2);
    EXPECT_TRUE(near(copy->GetPixel(1, 1), {230, 120, 40, 255}));

    const auto path = std::filesystem::temp_directory_path() / ("screenshot_test_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(display->SaveScreenshotPng(path.string()));
    auto back = Texture2D::LoadFromFile(path.string());
    ASSERT_TRUE(back);
    EXPECT_TRUE(near(back->GetPixel(405, 45), {204, 26, 26, 255}));
    std::filesystem::remove(path);
    display->Present();
}

// A world text drawn under a camera tilted towards the north lies on the
// ground: its far (upper) edge is drawn narrower than its near one.
TEST_F(ScreenshotTest, AWorldTextUnderATiltedCameraIsNarrowerAtItsFarEdge) {
    auto camera = std::make_shared<Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 50;
    camera->position = {0, 5, -5};
    camera->rotation = Quaternion::Euler(45, 0, 0);
    camera->backgroundColor = Color::Black();
    scene.AddCamera(camera);
    WorldText label;
    label.text = "MMMMMMMMMM";
    label.lineHeight = 0.5f;
    ASSERT_TRUE(label.Place(ui, *camera, {0, 0, 0}));

    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(DrawFrame(rgba, w, h));
    // The leftmost and rightmost lit pixel of each row (rows from the top).
    std::vector<std::pair<int, int>> spans;
    for (int y = 0; y < h; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            if (rgba[i] > 160 && rgba[i + 1] > 160 && rgba[i + 2] > 160) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first >= 0) spans.push_back({first, last});
    }
    ASSERT_GE(spans.size(), 8u) << "the letters are drawn";
    auto width = [&](std::size_t row) { return spans[row].second - spans[row].first; };
    const int far = std::max(width(0), width(1)), near = std::min(width(spans.size() - 1), width(spans.size() - 2));
    EXPECT_LT(far, near - 4) << "far edge " << far << " px, near edge " << near << " px";
    display->Present();
}

// One frame of the interface drawn and read back from the window (rows from the top).
bool DrawAndRead(Display& display, ImGuiLayer& imgui, UiSystem& ui, std::vector<std::uint8_t>& rgba, int& w, int& h) {
    imgui.NewFrame(1.0f / 60);
    ui.Update(0);
    display.RenderFrame();
    return display.ReadPixels(rgba, w, h);
}

// A text's vertex gradient on the window, on both devices: the glyphs' tops
// in the upper colour, their feet in the lower one.
TEST(TextGradientOnScreen, ATextsVertexGradientShowsOnBothDevices) {
    testing::VirtualDisplay xvfb;
    if (!xvfb.ok()) GTEST_SKIP() << "no X server and no Xvfb";
    SystemLibraryLeaksIgnored ignore;
    for (DisplayDevice kind : {DisplayDevice::Sdl, DisplayDevice::Gl}) {
        const char* name = kind == DisplayDevice::Gl ? "gl" : "sdl";
        DisplayOptions options;
        options.width = 320;
        options.height = 120;
        options.device = kind;
        auto display = Display::Create(options);
        ASSERT_TRUE(display) << name;
        if (kind == DisplayDevice::Gl && !display->Gl()) GTEST_SKIP() << "no OpenGL 3.3 core context here";
        display->SetClearColor({0, 0, 0, 255});
        ImGuiLayer imgui(*display);
        RenderScene scene;
        UiSystem ui;
        GraphicsPasses passes(*display, &imgui, scene, ui);
        auto canvas = ui.CreateCanvas("Canvas");
        auto text = canvas->AddChild<Text>("Title", "IIII");
        text->Stretch();
        text->alignment = TextAnchor::MiddleCenter;
        text->SetFontSize(80);
        text->color = Color::White();
        text->colorGradient = {Color::Red(), Color::Blue()};
        text->enableVertexGradient = true;

        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(DrawAndRead(*display, imgui, ui, rgba, w, h));
        // The rows the glyphs cover, from the top.
        int firstRow = -1, lastRow = -1;
        auto at = [&](int x, int row) { return &rgba[(static_cast<std::size_t>(row) * w + x) * 4]; };
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x)
                if (const std::uint8_t* p = at(x, row); p[0] + p[2] > 200) {
                    if (firstRow < 0) firstRow = row;
                    lastRow = row;
                    break;
                }
        ASSERT_GE(firstRow, 0) << name << ": no text drawn";
        ASSERT_GT(lastRow - firstRow, 20) << name;
        auto redMinusBlue = [&](int row) {
            int sum = 0;
            for (int x = 0; x < w; ++x) sum += at(x, row)[0] - at(x, row)[2];
            return sum;
        };
        EXPECT_GT(redMinusBlue(firstRow + 2), 0) << name << ": the glyphs' tops are red";
        EXPECT_LT(redMinusBlue(lastRow - 2), 0) << name << ": their feet are blue";
        display->Present();
    }
}

}  // namespace
}  // namespace engine
