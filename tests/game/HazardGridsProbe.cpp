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

enum Kind { kOther, kFire, kCharcoal, kFlood };

// The overlay colours laid over the light map: a strong orange, a mid grey
// (lighter than the district borders' near-black) and a deep blue (deeper
// than the sea's pale blue; route and air lines share it).
Kind KindOf(engine::Color32 p) {
    const int r = p.r, g = p.g, b = p.b;
    if (r > 200 && g > 90 && g < 175 && b < 90 && r - g > 60) return kFire;
    if (r >= 60 && r <= 135 && std::abs(r - g) < 14 && std::abs(g - b) < 14) return kCharcoal;
    if (r < 110 && b > 200 && b - g > 70) return kFlood;
    return kOther;
}

void Add(Counts& c, Kind k) {
    c.fire += k == kFire;
    c.charcoal += k == kCharcoal;
    c.flood += k == kFlood;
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
    if (before->width() != after->width() || before->height() != after->height()) {
        std::fprintf(stderr, "the screenshots differ in size\n");
        return 1;
    }
    // Counted where a pixel newly takes the colour: moving route lines and the
    // map's own pixels of it are in both pictures, the overlays only in the second.
    Counts b, a, added;
    for (int y = 0; y < after->height(); ++y)
        for (int x = 0; x < after->width(); ++x) {
            const Kind was = KindOf(before->GetPixel(x, y)), is = KindOf(after->GetPixel(x, y));
            Add(b, was);
            Add(a, is);
            if (is != was) Add(added, is);
        }
    std::printf("fire orange %ld -> %ld (+%ld), charcoal %ld -> %ld (+%ld), flood blue %ld -> %ld (+%ld)\n", b.fire,
                a.fire, added.fire, b.charcoal, a.charcoal, added.charcoal, b.flood, a.flood, added.flood);
    // A few map pixels may fall into a range; the overlays add hundreds.
    int failed = 0;
    if (added.fire < 100) failed |= 1, std::fprintf(stderr, "no fire orange over the map\n");
    if (added.flood < 300) failed |= 1, std::fprintf(stderr, "no flood blue over the map\n");
    if (added.charcoal < 100) failed |= 1, std::fprintf(stderr, "no burned-out charcoal over the map\n");
    return failed;
}
