// The button captions screenshot test's helper.
//   button_captions_probe PNG X Y W H [X Y W H ...]
// Every rectangle (window pixels from the top left) is a button: its own
// colour is read just inside its corner, and it passes when enough pixels
// inside it stand out from that colour (a caption's glyphs).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace {
constexpr int kMinTextPixels = 30;
constexpr int kContrast = 80;

int Differs(engine::Color32 a, engine::Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 6 || (argc - 2) % 4 != 0) {
        std::fprintf(stderr, "usage: button_captions_probe PNG X Y W H [X Y W H ...]\n");
        return 2;
    }
    auto shot = engine::Texture2D::LoadFromFile(argv[1]);
    if (!shot) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const int h = shot->height();
    // Texture rows run upwards from the bottom.
    auto at = [&](int x, int y) { return shot->GetPixel(x, h - 1 - y); };
    int failed = 0;
    for (int i = 2; i + 3 < argc; i += 4) {
        const int x = std::atoi(argv[i]), y = std::atoi(argv[i + 1]);
        const int w = std::atoi(argv[i + 2]), bh = std::atoi(argv[i + 3]);
        const engine::Color32 face = at(x + 3, y + 3);
        int text = 0;
        for (int py = y + 4; py < y + bh - 4; ++py)
            for (int px = x + 4; px < x + w - 4; ++px)
                if (Differs(at(px, py), face) > kContrast) ++text;
        const bool ok = text >= kMinTextPixels;
        std::printf("button at %d,%d %dx%d: %d caption pixels%s\n", x, y, w, bh, text, ok ? "" : " (too few)");
        if (!ok) ++failed;
    }
    return failed ? 1 : 0;
}
