// Frames per second of a 200,000-triangle mesh: drawn in a window under a
// virtual display, and through the null device (transform and sorting only).
#include <benchmark/benchmark.h>

#include "engine/render/Display.h"
#include "engine/render/RenderScene.h"
#include "bench/engine/render/BenchWindow.h"

namespace engine {
namespace {

// A grid of cols × rows quads on the ground, vertex coloured.
std::shared_ptr<Mesh> Grid(int cols, int rows) {
    auto m = std::make_shared<Mesh>();
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            m->vertices.push_back({c * 10.0f / cols - 5, 0, r * 10.0f / rows - 5});
            m->colors.push_back({static_cast<std::uint8_t>(c * 255 / cols), static_cast<std::uint8_t>(r * 255 / rows), 128, 255});
        }
    std::vector<int> idx;
    idx.reserve(static_cast<std::size_t>(cols) * rows * 6);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int a = r * (cols + 1) + c, b = a + 1, d = a + cols + 1, e = d + 1;
            idx.insert(idx.end(), {a, d, b, b, d, e});
        }
    m->SetTriangles(std::move(idx));
    return m;
}

struct MeshScene {
    MeshScene() {
        camera = std::make_shared<Camera>(Camera::TopDown({0, 0, 0}, 6, true));
        scene.AddCamera(camera);
        renderer = std::make_shared<MeshRenderer>();
        renderer->mesh = Grid(400, 250);  // 200,000 triangles
        renderer->SetMaterial(std::make_shared<Material>());
        scene.Add(renderer);
    }
    RenderScene scene;
    std::shared_ptr<Camera> camera;
    std::shared_ptr<MeshRenderer> renderer;
};

void BM_Mesh200kWindowed(benchmark::State& state) {
    testing::VirtualDisplay xvfb;
    auto display = bench::OpenBenchWindow(xvfb, state);
    if (!display) return;
    Camera::SetScreenSize(1280, 720);
    MeshScene s;
    display->AddDrawPass(0, [&](SDL_Renderer* r) { s.scene.Render(r); });
    for (auto _ : state) {
        display->RenderFrame();
        display->Present();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(s.scene.lastStats().triangles);
}
BENCHMARK(BM_Mesh200kWindowed)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Mesh200kNullDevice(benchmark::State& state) {
    Camera::SetScreenSize(1280, 720);
    MeshScene s;
    NullRenderDevice device;
    for (auto _ : state) s.scene.Render(device);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(s.scene.lastStats().triangles);
}
BENCHMARK(BM_Mesh200kNullDevice)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace engine
