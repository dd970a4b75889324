// A text's vertex gradient as the window's draw lists carry it: every glyph's
// quad takes the upper colour on its upper corners and the lower colour on
// its lower ones, each times the text's colour; without the gradient the
// whole quad has the text's colour.
#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImGuiLayer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// ImGui vertices hold packed 32-bit colours, so the expected ones go through ImGui's own
// conversion and can be compared exactly; a channel of 0.5 becomes 128.
ImU32 Packed(Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

TEST(TextGradient, EachGlyphQuadRunsFromTheUpperColourAtItsTopToTheLowerAtItsFoot) {
    DisplayOptions options;
    options.headless = true;
    options.width = 400;
    options.height = 200;
    auto display = Display::Create(options);
    ASSERT_TRUE(display);
    ImGuiLayer imgui(*display);
    imgui.NewFrame(1.0f / 60);
    UiSystem ui;
    ui.SetScreenSize({400, 200});
    auto canvas = ui.CreateCanvas("Canvas");
    auto text = canvas->AddChild<Text>("Title", "Units");
    text->SetPivot({0, 0});
    text->SetAnchorMax({0, 0});
    text->SetAnchorMin({0, 0});
    text->SetAnchoredPosition({10, 10});
    text->SetSizeDelta({300, 40});
    text->SetFontSize(24);
    const Color upper{1, 0.5f, 0, 1}, lower{0, 0.25f, 1, 1}, tint{0.5f, 1, 1, 0.5f};
    text->colorGradient = {upper, lower};
    // This runs the layout before anything is drawn. The cases below change only colours and the
    // gradient switch, so one update serves them all.
    ui.Update(0);
    // The expected products are written out by hand: upper {1, 0.5, 0, 1} times tint {0.5, 1, 1,
    // 0.5} gives {0.5, 0.5, 0, 0.5}. In the first case the gradient stays set on the text and only
    // the switch is off.
    const struct {
        const char* what;
        bool on;
        Color color;
        Color upper, lower;
    } cases[] = {
        {"off: the text's own colour", false, tint, tint, tint},
        {"on under white: the gradient's colours", true, Color::White(), upper, lower},
        {"on under a tint: the gradient times the tint", true, tint, {0.5f, 0.5f, 0, 0.5f}, {0, 0.25f, 1, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        text->enableVertexGradient = c.on;
        text->color = c.color;
        ImDrawList* list = ImGui::GetBackgroundDrawList();
        // All cases draw into the same ImGui frame, so the list keeps the earlier cases' vertices;
        // only those from here on belong to this case.
        const int first = list->VtxBuffer.Size;
        ui.DrawImGui(list);
        ASSERT_EQ(list->VtxBuffer.Size - first, 5 * 4) << "a quad for each glyph of \"Units\"";
        for (int q = first; q < list->VtxBuffer.Size; q += 4) {
            const ImDrawVert* quad = list->VtxBuffer.Data + q;
            // Corner order is not assumed: the smallest y is the top, since ImGui's y grows
            // downwards.
            float top = quad[0].pos.y, foot = quad[0].pos.y;
            for (int k = 1; k < 4; ++k) {
                top = std::min(top, quad[k].pos.y);
                foot = std::max(foot, quad[k].pos.y);
            }
            // A flat quad would count every corner as upper and leave the lower colour unchecked.
            ASSERT_LT(top, foot);
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(quad[k].col, Packed(quad[k].pos.y == top ? c.upper : c.lower))
                    << "glyph " << (q - first) / 4 << ", corner " << k;
        }
    }
}

}  // namespace
}  // namespace engine
