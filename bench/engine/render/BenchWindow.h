#pragma once
// A 1280x720 window for a benchmark, under a virtual display when there is
// no X server; null (and the benchmark marked skipped) when none opens.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/Display.h"
#include "tests/engine/ui/VirtualDisplay.h"

namespace engine::bench {

inline std::unique_ptr<Display> OpenBenchWindow(const testing::VirtualDisplay& xvfb, benchmark::State& state,
                                                DisplayDevice device = DisplayDevice::Sdl) {
    std::string error = "no X server and no Xvfb";
    auto display = xvfb.ok() ? Display::Create({false, 1280, 720, "bench", device}, &error) : nullptr;
    if (!display || display->IsHeadless()) {
        state.SkipWithError(("no window: " + error).c_str());
        return nullptr;
    }
    return display;
}

}  // namespace engine::bench
