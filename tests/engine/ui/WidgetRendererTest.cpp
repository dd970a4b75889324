// A widget tree drawn among the world's renderers: at its sorting order
// between theirs, on the window pixels the interface would give it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetRenderer.h"
#include "tests/engine/render/RecordingDevice.h"

namespace engine::testing {

namespace {

// A square on the ground in one colour, at a sorting order.
std::shared_ptr<MeshRenderer> Plate(Color32 colour, int order) {
    auto plate = std::make_shared<MeshRenderer>();
    plate->mesh = std::make_shared<Mesh>(Mesh::Quad());
    // One colour on all four vertices of the quad lets the test recognise this plate's draw later.
    plate->mesh->colors.assign(4, colour);
    auto material = std::make_shared<Material>("plate");
    material->renderQueue = Material::kTransparentQueue;
    plate->SetMaterial(material);
    plate->sortingOrder = order;
    // The turn of 90 degrees about x lays the quad flat, two units wide and centred on the point
    // the camera looks at. Both plates share this place, so only their sorting order tells them
    // apart.
    plate->localToWorldMatrix = Matrix4x4::TRS({10, 0, 20}, Quaternion::Euler(90, 0, 0), {2, 2, 1});
    return plate;
}

// Finds a draw by exact colour, which works because the two plates and the panel each have a
// colour of their own.
bool Holds(const RecordedDraw& draw, Color32 colour) {
    return std::any_of(draw.vertices.begin(), draw.vertices.end(),
                       [colour](const DeviceVertex& v) { return v.color == colour; });
}

TEST(WidgetRendererTest, DrawsBetweenTheRenderersAroundItsOrderOnTheInterfacesPixels) {
    Camera::SetScreenSize(800, 600);
    Camera camera = Camera::TopDown({10, 0, 20}, 50, true);
    // Half the height is 10 units, so 600 pixels show 20 units, 30 pixels each. A plate then
    // covers x from 370 to 430, and the panel starting at 404 overlaps it.
    camera.orthographicSize = 10;
    const Color32 below{200, 40, 40, 255}, above{40, 200, 40, 255}, panelColour{20, 60, 220, 255};

    RenderScene scene;
    auto under = Plate(below, 5), over = Plate(above, 7);
    auto label = std::make_shared<WidgetRenderer>();
    label->sortingOrder = 6;
    // Added in the order 7, 6, 5, so drawing in order of insertion would fail the test.
    scene.Add(over);
    scene.Add(label);
    scene.Add(under);
    auto panel = label->canvas().AddChild<Panel>("Panel");
    panel->SetAnchors({0, 0}, {0, 0});
    // The pivot is the middle of the left edge, so a position of (404, 300) and a size of 40 by 20
    // span x 404 to 444 and y 290 to 310.
    panel->SetPivot({0, 0.5f});
    panel->SetAnchoredPosition({404, 300});
    panel->SetSizeDelta({40, 20});
    // Dividing the bytes of panelColour by 255 lets the vertex colours convert back to exactly
    // that value, which the search below needs.
    panel->color = {20 / 255.0f, 60 / 255.0f, 220 / 255.0f, 1};
    auto text = panel->AddChild<Text>("Text");
    text->Stretch(4, 2, 4, 2);
    text->SetText("12");
    label->Place(camera, {800, 600}, {10, 0, 20});

    RecordingDevice device;
    scene.RenderCamera(device, camera);
    // An index of -1 means the colour was never drawn. The assertion on labelAt must stop the test
    // before that index is used on the draws.
    int underAt = -1, labelAt = -1, overAt = -1;
    for (int i = 0; i < static_cast<int>(device.draws.size()); ++i) {
        if (Holds(device.draws[i], below)) underAt = i;
        if (Holds(device.draws[i], panelColour)) labelAt = i;
        if (Holds(device.draws[i], above)) overAt = i;
    }
    ASSERT_GE(underAt, 0);
    ASSERT_GE(labelAt, 0) << "the panel is drawn with the world";
    EXPECT_LT(underAt, labelAt);
    EXPECT_LT(labelAt, overAt) << "a renderer sorted above the label covers it";

    // The panel's fill lands on its rectangle (window pixels from the top
    // left), and its text's letters go with it.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const DeviceVertex& v : device.draws[labelAt].vertices) {
        // Vertices in other colours, such as the letters', must not widen the bounds of the fill.
        if (!(v.color == panelColour)) continue;
        left = std::min(left, v.x), right = std::max(right, v.x);
        top = std::min(top, v.y), bottom = std::max(bottom, v.y);
    }
    EXPECT_NEAR(left, 404, 0.01f);
    EXPECT_NEAR(right, 444, 0.01f);
    EXPECT_NEAR(top, 290, 0.01f);
    EXPECT_NEAR(bottom, 310, 0.01f);
    std::size_t vertices = 0;
    // This counts triangle indices over all submeshes; the panel's fill alone accounts for 6.
    for (int s = 0; s < label->mesh().subMeshCount(); ++s) vertices += label->mesh().GetTriangles(s).size();
    EXPECT_GT(vertices, 6u) << "the panel's two triangles and the letters'";

    // Placed again where it was, the drawing is not rebuilt; moved, it is.
    const std::uint64_t revision = label->mesh().revision();
    label->Place(camera, {800, 600}, {10, 0, 20});
    scene.RenderCamera(device, camera);
    EXPECT_EQ(label->mesh().revision(), revision);
    // Only the widget moves here, while the camera and the world point stay as they were, so the
    // rebuild must come from the change in the tree.
    panel->SetAnchoredPosition({300, 300});
    label->Place(camera, {800, 600}, {10, 0, 20});
    scene.RenderCamera(device, camera);
    EXPECT_NE(label->mesh().revision(), revision);
}

}  // namespace

}  // namespace engine::testing
