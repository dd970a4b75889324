// Frames per second of a tree of 2,000 widgets: laid out, routed and drawn in
// a window under a virtual display, and without drawing (layout and pointer
// routing only).
#include <benchmark/benchmark.h>

#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImGuiLayer.h"
#include "engine/ui/GraphicsPasses.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "bench/engine/render/BenchWindow.h"

namespace engine {
namespace {

// 20 columns of labelled buttons and their panels: 2,000 widgets.
int BuildTree(UiSystem& ui) {
    auto canvas = ui.CreateCanvas("Canvas");
    canvas->scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // Matches the 1280x720 size that both benchmarks run at.
    canvas->scaler.referenceResolution = {1280, 720};
    auto& columns = canvas->SetLayoutGroup<HorizontalLayoutGroup>();
    columns.SetSpacing(4);
    // Starts at one to count the canvas itself.
    int count = 1;
    for (int c = 0; c < 20; ++c) {
        auto column = canvas->AddChild<Panel>("Column");
        auto& rows = column->SetLayoutGroup<VerticalLayoutGroup>();
        rows.SetSpacing(1);
        ++count;
        // A full column adds 101 widgets: a panel, 50 buttons and 50 labels. Nineteen columns
        // bring the count to 1920. The last has its panel, 39 labelled buttons and one bare
        // button, which makes exactly 2000; both count checks are needed to stop there.
        for (int r = 0; r < 50 && count < 2000; ++r) {
            auto b = column->AddChild<Button>("Row");
            b->color = {0.3f, 0.4f, 0.6f, 1};
            ++count;
            if (count < 2000) {
                auto t = b->AddChild<Text>("Label", "<b>Unit</b> " + std::to_string(r));
                t->Stretch();
                t->SetFontSize(10);
                ++count;
            }
        }
    }
    return count;
}

// Moves the pointer along a repeatable path that wraps at the screen edges: frame 35 gives x =
// 1295 % 1280 = 15 and y = 1855 % 720 = 415. In each four frames the first presses, the second
// releases 37 right and 53 down (before wrapping), and the other two just move.
void Pointer(UiSystem& ui, int frame) {
    const Vector2 p{static_cast<float>((frame * 37) % 1280), static_cast<float>((frame * 53) % 720)};
    ui.PointerMove(-1, p);
    if (frame % 4 == 0) ui.PointerDown(-1, p);
    if (frame % 4 == 1) ui.PointerUp(-1, p);
}

void BM_Widgets2000Windowed(benchmark::State& state) {
    testing::VirtualDisplay xvfb;
    auto display = bench::OpenBenchWindow(xvfb, state);
    if (!display) return;
    ImGuiLayer imgui(*display);
    RenderScene scene;
    UiSystem ui;
    // Is handed the four objects above, so it is declared last and destroyed first.
    GraphicsPasses passes(*display, &imgui, scene, ui);
    state.counters["widgets"] = BuildTree(ui);
    int frame = 0;
    for (auto _ : state) {
        // Dear ImGui needs a frame begun before it can be rendered. Input and the update follow,
        // so the drawing shows this frame's state.
        imgui.NewFrame(1.0f / 60);
        Pointer(ui, frame++);
        ui.Update(1.0f / 60);
        display->RenderFrame();
        display->Present();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Real time makes the fps rate count time spent waiting, not just CPU time.
BENCHMARK(BM_Widgets2000Windowed)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Widgets2000LayoutAndRouting(benchmark::State& state) {
    UiSystem ui;
    // There is no window here to take a size from, so it is given by hand.
    ui.SetScreenSize({1280, 720});
    state.counters["widgets"] = BuildTree(ui);
    int frame = 0;
    for (auto _ : state) {
        Pointer(ui, frame++);
        ui.Update(1.0f / 60);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Widgets2000LayoutAndRouting)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace engine
