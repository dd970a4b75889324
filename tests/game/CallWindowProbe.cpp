// The call window screenshot test's helper.
//   call_window_probe PNG
// Passes when the band of the picture where the call window stands (right of
// the incident panel, whose transcript has the same colours) holds enough
// pixels of the caller's text colour (#00C7A6).
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/render/Texture.h"

namespace {
constexpr int kMinTextPixels = 30;
constexpr int kTolerance = 40;
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: call_window_probe PNG\n");
        return 2;
    }
    auto shot = engine::Texture2D::LoadFromFile(argv[1]);
    if (!shot) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    int caller = 0;
    for (int y = 0; y < shot->height(); ++y)
        for (int x = shot->width() * 5 / 16; x < shot->width() * 5 / 8; ++x) {
            const engine::Color32 c = shot->GetPixel(x, y);
            if (std::abs(c.r - 0x00) < kTolerance && std::abs(c.g - 0xC7) < kTolerance && std::abs(c.b - 0xA6) < kTolerance)
                ++caller;
        }
    std::printf("call window: %d caller-coloured pixels%s\n", caller, caller >= kMinTextPixels ? "" : " (too few)");
    return caller >= kMinTextPixels ? 0 : 1;
}
