// The district preview screenshot test's helper.
//   district_preview_probe PNG DATADIR X Y W H CX CZ HALF
// The district view's picture stands at X, Y (window pixels from the top
// left), W by H pixels, and shows the world square of half side HALF around
// (CX, CZ), north up. Passes when the picture has the district's own pixels:
// a good share of it shows Monaco's map pictures at the very place it stands
// for (the district's highlighted interior, its border and the drawn sea
// excepted), clearly more than the same picture upside down would, and none
// of it keeps the unloaded colour.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "tests/mapdata/PackagedGrid.h"

namespace {

constexpr float kQuadSize = 4;
const engine::Color32 kUnloaded{40, 60, 96, 255};

bool Near(engine::Color32 a, engine::Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class Pictures {
public:
    explicit Pictures(std::string dataDir) : dir_(std::move(dataDir)), grid_(ReadPackagedGrid("Monaco", dir_)) {}
    // Whether the colour is one of the map picture's pixels near the world
    // point (allowing for the picture's filtering and the shrinking of the
    // preview); false outside the grid.
    bool Shows(float x, float z, engine::Color32 got) {
        const float gx = x / kQuadSize, gy = -z / kQuadSize;
        if (gx < 0 || gy < 0 || gx >= grid_.w || gy >= grid_.h) return false;
        const long tx = grid_.tx + static_cast<long>(gx), ty = grid_.ty + static_cast<long>(gy);
        const engine::Texture2D* picture = Picture(tx, ty);
        if (!picture) return false;
        const float u = gx - std::floor(gx), v = gy - std::floor(gy);
        const int px = static_cast<int>(u * picture->width()), py = static_cast<int>((1 - v) * picture->height());
        for (int dx = -4; dx <= 4; ++dx)
            for (int dy = -4; dy <= 4; ++dy) {
                const int sx = px + dx, sy = py + dy;
                if (sx < 0 || sy < 0 || sx >= picture->width() || sy >= picture->height()) continue;
                if (Near(picture->GetPixel(sx, sy), got, 14)) return true;
            }
        return false;
    }
    bool InGrid(float x, float z) const {
        return x >= 0 && z <= 0 && x < grid_.w * kQuadSize && z > -grid_.h * kQuadSize;
    }

private:
    const engine::Texture2D* Picture(long tx, long ty) {
        auto& slot = loaded_[{tx, ty}];
        if (!slot)
            slot = engine::Texture2D::LoadFromFile(dir_ + "/BuiltinMaps/Bundles/graphictiles.monaco/tile_tx" +
                                                   std::to_string(tx) + "_ty" + std::to_string(ty) + "_z14_v1.0.png");
        return slot.get();
    }
    std::string dir_;
    PackagedGrid grid_;  // Monaco's, from the data folder
    std::map<std::pair<long, long>, std::shared_ptr<engine::Texture2D>> loaded_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 10) {
        std::fprintf(stderr, "usage: district_preview_probe PNG DATADIR X Y W H CX CZ HALF\n");
        return 2;
    }
    auto shot = engine::Texture2D::LoadFromFile(argv[1]);
    if (!shot) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    Pictures pictures(argv[2]);
    const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]), w = std::atoi(argv[5]), h = std::atoi(argv[6]);
    const float cx = std::strtof(argv[7], nullptr), cz = std::strtof(argv[8], nullptr);
    const float half = std::strtof(argv[9], nullptr);
    if (w <= 4 || h <= 4 || !(half > 0)) {
        std::fprintf(stderr, "no picture to look at\n");
        return 2;
    }
    int samples = 0, own = 0, flipped = 0, unloaded = 0;
    // One pixel in from the picture's edge, where the screen's scaling blends
    // in what lies around it.
    for (int j = 1; j < h - 1; ++j)
        for (int i = 1; i < w - 1; ++i) {
            const int sx = x0 + i, syTop = y0 + j;
            if (sx < 0 || syTop < 0 || sx >= shot->width() || syTop >= shot->height()) continue;
            const engine::Color32 got = shot->GetPixel(sx, shot->height() - 1 - syTop);
            const float x = cx - half + (i + 0.5f) / w * 2 * half;
            const float z = cz + half - (j + 0.5f) / h * 2 * half;
            const float zFlipped = cz - half + (j + 0.5f) / h * 2 * half;
            if (!pictures.InGrid(x, z)) continue;
            ++samples;
            if (Near(got, kUnloaded, 6)) ++unloaded;
            if (pictures.Shows(x, z, got)) ++own;
            if (pictures.Shows(x, zFlipped, got)) ++flipped;
        }
    std::printf("%s: %d of %d picture pixels show the map at their place, %d upside down, %d unloaded\n", argv[1], own,
                samples, flipped, unloaded);
    const bool held = samples >= w * h / 2 && unloaded == 0 && own * 10 >= samples * 3 && own * 10 >= flipped * 13;
    if (!held) std::printf("district preview: FAILED\n");
    return held ? 0 : 1;
}
