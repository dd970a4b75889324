// The side view screenshot test's helper.
//   onsite_shot_probe PNG   the window shows a stage: the backdrop's green
//                           around the background, the street's grey, and
//                           figures or vehicles in the police, fire and
//                           medical colours (the default service colours).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace {

bool Near(engine::Color32 a, engine::Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: onsite_shot_probe PNG\n");
        return 2;
    }
    auto shot = engine::Texture2D::LoadFromFile(argv[1]);
    if (!shot) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    struct Colour {
        const char* name;
        engine::Color32 value;
        int tolerance;
        long minimum;
        long count = 0;
    };
    // The backdrop's ground, the street, and the duty screen's packaged service
    // colours, which the side view's figures and vehicles take (police
    // 0.20/0.42/0.86, fire 0.88/0.26/0.18, medical 0.93/0.93/0.95).
    Colour colours[] = {
        {"backdrop", {112, 140, 96, 255}, 6, 2000},
        {"street", {95, 97, 102, 255}, 6, 20000},
        {"police", {51, 107, 219, 255}, 20, 40},
        {"fire", {224, 66, 46, 255}, 20, 40},
        {"medical", {237, 237, 242, 255}, 8, 40},
    };
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x) {
            const engine::Color32 p = shot->GetPixel(x, y);
            for (Colour& c : colours)
                if (Near(p, c.value, c.tolerance)) ++c.count;
        }
    int failures = 0;
    for (const Colour& c : colours) {
        std::printf("%s: %ld pixels\n", c.name, c.count);
        if (c.count < c.minimum) {
            std::fprintf(stderr, "too few %s pixels: %ld (at least %ld)\n", c.name, c.count, c.minimum);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
