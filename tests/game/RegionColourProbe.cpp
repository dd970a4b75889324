// A windowed test's picture probe: its subject stands in a known rectangle
// and has a known colour.
//   region_colour_probe PNG X Y W H RRGGBB MIN_PIXELS [MAX_PIXELS]
// Passes when at least MIN_PIXELS pixels of the rectangle (window pixels from
// the top left) lie within a small tolerance of the colour, and, given
// MAX_PIXELS, no more than that (a subject that must be gone: 0 MAX).
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/render/Texture.h"

int main(int argc, char** argv) {
    if (argc != 8 && argc != 9) {
        std::fprintf(stderr, "usage: region_colour_probe PNG X Y W H RRGGBB MIN_PIXELS [MAX_PIXELS]\n");
        return 2;
    }
    auto shot = engine::Texture2D::LoadFromFile(argv[1]);
    if (!shot) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const int x0 = std::atoi(argv[2]), y0 = std::atoi(argv[3]), w = std::atoi(argv[4]), h = std::atoi(argv[5]);
    if (std::string(argv[6]) == "?") {
        // For writing a probe: the rectangle's commonest colour.
        std::map<long, int> counts;
        for (int y = y0; y < y0 + h && y < shot->height(); ++y)
            for (int x = x0; x < x0 + w && x < shot->width(); ++x) {
                const engine::Color32 c = shot->GetPixel(x, shot->height() - 1 - y);
                ++counts[(long{c.r} << 16) | (long{c.g} << 8) | c.b];
            }
        long best = 0;
        int most = 0;
        for (const auto& [colour, n] : counts)
            if (n > most) best = colour, most = n;
        std::printf("%06lx %d\n", best, most);
        return 0;
    }
    const long rgb = std::strtol(argv[6], nullptr, 16);
    const int want[3] = {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                         static_cast<int>(rgb & 0xFF)};
    const int minPixels = std::atoi(argv[7]);
    constexpr int kTolerance = 24;
    int found = 0;
    for (int y = y0; y < y0 + h && y < shot->height(); ++y)
        for (int x = x0; x < x0 + w && x < shot->width(); ++x) {
            // The texture's rows run from the bottom, the window's from the top.
            const engine::Color32 c = shot->GetPixel(x, shot->height() - 1 - y);
            if (std::abs(c.r - want[0]) <= kTolerance && std::abs(c.g - want[1]) <= kTolerance &&
                std::abs(c.b - want[2]) <= kTolerance)
                ++found;
        }
    const int maxPixels = argc == 9 ? std::atoi(argv[8]) : -1;
    std::printf("%s: %d pixels of #%06lx in %dx%d at %d,%d (need %d", argv[1], found, rgb, w, h, x0, y0, minPixels);
    if (maxPixels >= 0) std::printf(" to %d", maxPixels);
    std::printf(")\n");
    return found >= minPixels && (maxPixels < 0 || found <= maxPixels) ? 0 : 1;
}
