// Frames per second of a 200,000-triangle mesh: drawn in a window under a
// virtual display, and through the null device (transform and sorting only).
// And one frame of a map-like scene drawn on each window device: the frame's
// time and the main thread's CPU time for it; and the floor under such a
// frame on OpenGL: a cleared frame and one full-window layer.
#include <benchmark/benchmark.h>
#include <time.h>

#include "engine/render/Display.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderScene.h"
#include "bench/engine/render/BenchWindow.h"

#include <SDL.h>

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

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What a city frame holds: a large ground mesh, a thousand small static
// shapes (buildings, markers) and a few lines rebuilt every frame.
struct MapLikeScene : MeshScene {
    MapLikeScene() {
        for (int i = 0; i < 1000; ++i) {
            auto r = std::make_shared<MeshRenderer>();
            r->mesh = std::make_shared<Mesh>(Mesh::Quad());
            r->mesh->colors.assign(4, Color32{static_cast<std::uint8_t>(i % 200), 90, 160, 255});
            auto m = std::make_shared<Material>();
            r->SetMaterial(m);
            r->localToWorldMatrix = Matrix4x4::TRS({(i % 40) * 0.25f - 5, 0.1f, (i / 40) * 0.4f - 5},
                                                   Quaternion::Euler(90, 0, 0), {0.2f, 0.2f, 1});
            r->sortingOrder = 1;
            shapes.push_back(r);
            scene.Add(r);
        }
        for (int i = 0; i < 20; ++i) {
            auto l = std::make_shared<LineRenderer>();
            l->positions = {{-5.0f + i * 0.5f, 0.2f, -4}, {-4.0f + i * 0.5f, 0.2f, 0}, {-5.0f + i * 0.5f, 0.2f, 4}};
            l->startWidth = l->endWidth = 0.05f;
            l->SetMaterial(std::make_shared<Material>());
            l->sortingOrder = 2;
            lines.push_back(l);
            scene.Add(l);
        }
    }
    std::vector<std::shared_ptr<Renderer>> shapes, lines;
};

// Arg 0: SDL's 2D renderer; 1: OpenGL (skipped when no 3.3 context).
void BM_MapFrameOnDevice(benchmark::State& state) {
    testing::VirtualDisplay xvfb;
    const bool gl = state.range(0) == 1;
    auto display = bench::OpenBenchWindow(xvfb, state, gl ? DisplayDevice::Gl : DisplayDevice::Sdl);
    if (!display) return;
    if (gl && !display->Gl()) {
        state.SkipWithError("no OpenGL 3.3 core context");
        return;
    }
    Camera::SetScreenSize(1280, 720);
    MapLikeScene s;
    display->AddDrawPass(0, [&](SDL_Renderer*) { s.scene.Render(display->Device()); });
    // Read back one pixel's worth each frame so the frame is finished on the
    // card before the clock stops (a real frame waits at the swap).
    auto finish = [&] {
        if (display->Gl()) display->Gl()->Finish();
        else SDL_RenderFlush(display->Renderer());
    };
    for (int i = 0; i < 5; ++i) {  // the static meshes and their batch go to the card
        display->RenderFrame();
        display->Present();
    }
    finish();
    double cpu = 0;
    if (display->Gl()) display->Gl()->TakeFrameDrawCalls();
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        display->RenderFrame();
        display->Present();
        finish();
        cpu += ThreadCpuSeconds() - start;
    }
    const double frames = static_cast<double>(state.iterations());
    // SDL's renderer gets one call for each draw the scene makes.
    const double deviceCalls = display->Gl() ? static_cast<double>(display->Gl()->TakeFrameDrawCalls())
                                             : frames * static_cast<double>(s.scene.lastStats().drawCalls);
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["cpu_ms_per_frame"] = frames > 0 ? cpu / frames * 1000.0 : 0.0;
    // Draw calls a frame, batches counted once.
    state.counters["draw_calls"] = frames > 0 ? deviceCalls / frames : 0.0;
    state.SetLabel(gl ? "opengl" : "sdl");
}
BENCHMARK(BM_MapFrameOnDevice)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor a frame stands on with the software rasteriser: a 1280x720
// window cleared and presented (arg 0), and with one full-window blended quad
// drawn over it (arg 1), the fill a layer covering the window costs.
void BM_EmptyFrameOnGl(benchmark::State& state) {
    testing::VirtualDisplay xvfb;
    auto display = bench::OpenBenchWindow(xvfb, state, DisplayDevice::Gl);
    if (!display) return;
    if (!display->Gl()) {
        state.SkipWithError("no OpenGL 3.3 core context");
        return;
    }
    const std::vector<DeviceVertex> quad = {{0, 0, {40, 60, 80, 128}, 0, 0},
                                            {1280, 0, {40, 60, 80, 128}, 1, 0},
                                            {1280, 720, {40, 60, 80, 128}, 1, 1},
                                            {0, 720, {40, 60, 80, 128}, 0, 1}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    if (state.range(0) == 1)
        display->AddDrawPass(0, [&](SDL_Renderer*) { display->Device().DrawTriangles(nullptr, quad, indices, 6); });
    for (int i = 0; i < 5; ++i) {  // the driver builds its shaders on the first draws
        display->RenderFrame();
        display->Present();
    }
    display->Gl()->Finish();
    double cpu = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        display->RenderFrame();
        display->Present();
        display->Gl()->Finish();
        cpu += ThreadCpuSeconds() - start;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_frame"] = frames > 0 ? cpu / frames * 1000.0 : 0.0;
    state.SetLabel(state.range(0) == 1 ? "one full-window quad" : "clear only");
}
BENCHMARK(BM_EmptyFrameOnGl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace engine
