// The hazard grids screenshot test's helper.
//   hazard_grids_probe BEFORE AFTER   two screenshots of the same view of
//                                     Monaco, before a fire and a flood and
//                                     after: the second shows the burn
//                                     overlay's fire orange and burned-out
//                                     charcoal and the flood's blue, which the
//                                     fire-free first one lacks
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/Texture.h"

namespace {

struct Counts {
    long fire = 0, charcoal = 0, flood = 0;
};

// The overlay colours laid over the light map: a strong orange, a mid grey
// (lighter than the district borders' near-black) and a deep blue (deeper
// than the sea's pale blue).
Counts Count(const engine::Texture2D& shot) {
    Counts c;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const engine::Color32 p = shot.GetPixel(x, y);
            const int r = p.r, g = p.g, b = p.b;
            if (r > 200 && g > 90 && g < 175 && b < 90 && r - g > 60) ++c.fire;
            if (r >= 60 && r <= 135 && std::abs(r - g) < 14 && std::abs(g - b) < 14) ++c.charcoal;
            if (r < 110 && b > 200 && b - g > 70) ++c.flood;
        }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hazard_grids_probe BEFORE AFTER\n");
        return 2;
    }
    auto before = engine::Texture2D::LoadFromFile(argv[1]);
    auto after = engine::Texture2D::LoadFromFile(argv[2]);
    if (!before || !after) {
        std::fprintf(stderr, "cannot read the screenshots\n");
        return 1;
    }
    const Counts b = Count(*before), a = Count(*after);
    std::printf("fire orange %ld -> %ld, charcoal %ld -> %ld, flood blue %ld -> %ld\n", b.fire, a.fire, b.charcoal,
                a.charcoal, b.flood, a.flood);
    // A few map pixels may fall into a range; the overlays add hundreds.
    const auto grew = [](long from, long to) { return to >= 100 && to >= 4 * from + 50; };
    int failed = 0;
    if (!grew(b.fire, a.fire)) failed |= 1, std::fprintf(stderr, "no fire orange over the map\n");
    if (!grew(b.flood, a.flood)) failed |= 1, std::fprintf(stderr, "no flood blue over the map\n");
    if (a.charcoal <= b.charcoal) failed |= 1, std::fprintf(stderr, "no burned-out charcoal over the map\n");
    return failed;
}
