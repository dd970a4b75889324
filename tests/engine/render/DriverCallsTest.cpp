// The driver's share of the main thread's time, draws and uploads, as the
// devices report them around their calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/DriverCalls.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "tests/engine/ui/VirtualDisplay.h"

namespace engine {
namespace {

// Spends at least seconds of this thread's CPU time.
void Busy(double seconds) {
    // The deadline is in this thread's CPU time, not wall time, so a thread that is descheduled
    // for a while still does the full amount of work.
    const double until = DriverCalls::ThreadCpuSeconds() + seconds;
    // Being volatile, every addition must really happen, so the compiler cannot drop the loop as
    // having no effect.
    volatile std::uint64_t sink = 0;
    // The clock is read once per 1000 additions, so the work can overshoot a little but never
    // falls short; the tests rely on that lower bound.
    while (DriverCalls::ThreadCpuSeconds() < until)
        for (int i = 0; i < 1000; ++i) sink = sink + static_cast<std::uint64_t>(i);
}

// Sets the switch for one block and puts the earlier value back on exit, also when an ASSERT or
// GTEST_SKIP returns early, so one test's setting does not leak into the next.
struct Measuring {
    explicit Measuring(bool on) : was(DriverCalls::Measuring()) { DriverCalls::SetMeasuring(on); }
    ~Measuring() { DriverCalls::SetMeasuring(was); }
    bool was;
};

TEST(DriverCalls, OnlyTheOutermostScopeWhileMeasuringCounts) {
    constexpr double kWork = 0.004;
    {
        Measuring off(false);
        const DriverCalls::Totals before = DriverCalls::Total();
        {
            DriverCalls::Scope inDriver;
            Busy(kWork);
        }
        EXPECT_EQ(DriverCalls::Total().calls, before.calls);
        // Exact equality of doubles is right here: with measuring off nothing may be added, not
        // even a tiny amount.
        EXPECT_EQ(DriverCalls::Total().cpuSeconds, before.cpuSeconds);
    }
    Measuring on(true);
    const DriverCalls::Totals before = DriverCalls::Total();
    const double start = DriverCalls::ThreadCpuSeconds();
    Busy(kWork);  // the thread's own work: not the driver's
    {
        DriverCalls::Scope outer;
        Busy(kWork);
        // Destroyed before outer, as locals go in reverse order, so it opens and closes wholly
        // inside it.
        DriverCalls::Scope inner;
        Busy(kWork);
    }
    // Read after both scopes have closed, so it spans the work outside them as well as inside.
    const double spent = DriverCalls::ThreadCpuSeconds() - start;
    const DriverCalls::Totals after = DriverCalls::Total();
    EXPECT_EQ(after.calls, before.calls + 1) << "a scope inside a scope is part of the same call";
    const double inDriver = after.cpuSeconds - before.cpuSeconds;
    EXPECT_GE(inDriver, 2 * kWork);
    // With 4 ms steps, spent is at least 12 ms, of which 4 lie outside the scopes. If spent is
    // 12.5 ms, the driver's share may be at most 8.5.
    EXPECT_LE(inDriver, spent - kWork) << "work outside every scope was counted as the driver's";
}

// Both devices count each draw they hand over and the bytes of its
// vertices and indices, and a picture's pixels only when it is uploaded.
TEST(DriverCalls, BothDevicesCountTheirDrawsAndUploads) {
    testing::VirtualDisplay xvfb;
    if (!xvfb.ok()) GTEST_SKIP() << "no X server and no Xvfb";
    testing::SystemLibraryLeaksIgnored ignore;
    Camera::SetScreenSize(64, 64);
    Measuring on(true);
    auto picture = std::make_shared<Texture2D>(4, 4);
    picture->SetPixels32(std::vector<Color32>(16, Color32{200, 100, 50, 255}));
    picture->Apply();
    const Color32 c{255, 255, 255, 255};
    const std::vector<DeviceVertex> quad = {{0, 0, c, 0, 0}, {32, 0, c, 1, 0}, {0, 32, c, 0, 1}, {32, 32, c, 1, 1}};
    const int indices[] = {0, 1, 2, 2, 1, 3};
    const std::uint64_t geometry = quad.size() * sizeof(DeviceVertex) + sizeof indices;

    for (const DisplayDevice kind : {DisplayDevice::Sdl, DisplayDevice::Gl}) {
        const char* name = kind == DisplayDevice::Gl ? "gl" : "sdl";
        DisplayOptions options;
        options.width = options.height = 64;
        options.device = kind;
        auto display = Display::Create(options);
        ASSERT_TRUE(display) << name;
        // The skip leaves the whole test, not just this round; Sdl comes first in the list, so its
        // checks have already run.
        if (kind == DisplayDevice::Gl && !display->Gl()) GTEST_SKIP() << "no OpenGL 3.3 core context here";
        RenderDevice& device = display->Device();
        std::vector<DriverCalls::Totals> frames;
        // Two identical frames: only the first should have to upload the picture.
        for (int frame = 0; frame < 2; ++frame) {
            const DriverCalls::Totals before = DriverCalls::Total();
            display->RenderFrame();
            device.BeginTarget(nullptr, {0, 0, 64, 64}, std::nullopt);
            device.DrawTriangles(picture.get(), quad, indices, 6);
            device.EndTarget();
            display->Present();
            const DriverCalls::Totals& after = DriverCalls::Total();
            // Positional, so the differences must stay in the order of the fields of Totals.
            frames.push_back({after.cpuSeconds - before.cpuSeconds, after.calls - before.calls,
                              after.draws - before.draws, after.bytesUploaded - before.bytesUploaded});
        }
        for (const DriverCalls::Totals& f : frames) {
            EXPECT_EQ(f.draws, 1u) << name;
            EXPECT_GT(f.calls, 0u) << name;
            EXPECT_GT(f.cpuSeconds, 0.0) << name;
        }
        EXPECT_GT(frames[0].bytesUploaded, geometry) << name << ": the picture's first upload";
        // Equality also requires that RenderFrame and Present add no upload bytes of their own.
        EXPECT_EQ(frames[1].bytesUploaded, geometry) << name << ": an unchanged picture is not uploaded again";
    }
}

}  // namespace
}  // namespace engine
