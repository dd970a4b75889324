// The map pictures screenshot test's helper.
//   map_pictures_probe write USERDIR   pictures of Monaco's grid and its border
//                                      ring in the per-user picture cache, one
//                                      plain colour per tile
//   map_pictures_probe check PNG       the screenshot shows those colours on
//                                      the four tiles around the city's middle
//                                      and the fog outside the map
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Texture.h"

namespace {

constexpr long kTx = 8527, kTy = 5972;  // Monaco's top-left tile; 4 x 4 tiles
const engine::Color32 kUnloaded{40, 60, 96, 255};
const engine::Color32 kFog{188, 194, 204, 255};

engine::Color32 TileColour(long tx, long ty) {
    const int i = static_cast<int>(tx - kTx + 1), j = static_cast<int>(ty - kTy + 1);  // 0..5
    return {static_cast<std::uint8_t>(230 - 30 * i), static_cast<std::uint8_t>(90 + 25 * j),
            static_cast<std::uint8_t>((i + j) % 2 ? 20 : 70), 255};
}

bool Near(engine::Color32 a, engine::Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

int Write(const std::string& userDir) {
    const std::string folder = userDir + "/Maps";
    std::filesystem::create_directories(folder);
    for (long tx = kTx - 1; tx <= kTx + 4; ++tx)
        for (long ty = kTy - 1; ty <= kTy + 4; ++ty) {
            engine::Texture2D picture(64, 64);
            picture.SetPixels32(std::vector<engine::Color32>(64 * 64, TileColour(tx, ty)));
            const std::string name = folder + "/tile_tx" + std::to_string(tx) + "_ty" + std::to_string(ty) +
                                     "_z14_v1.0.png";
            if (!picture.SaveToPng(name)) return 1;
        }
    return 0;
}

int Check(const std::string& png) {
    auto shot = engine::Texture2D::LoadFromFile(png);
    if (!shot) return 1;
    const int cx = shot->width() / 2, cy = shot->height() / 2, d = 40;
    struct Probe {
        const char* where;
        int x, y;  // picture rows count upwards
        long tx, ty;
    };
    const Probe probes[] = {{"north-west of the middle", cx - d, cy + d, kTx + 1, kTy + 1},
                            {"north-east of the middle", cx + d, cy + d, kTx + 2, kTy + 1},
                            {"south-west of the middle", cx - d, cy - d, kTx + 1, kTy + 2},
                            {"south-east of the middle", cx + d, cy - d, kTx + 2, kTy + 2}};
    int failures = 0;
    for (const Probe& p : probes) {
        const engine::Color32 got = shot->GetPixel(p.x, p.y), want = TileColour(p.tx, p.ty);
        std::printf("%s (%d, %d): %d %d %d, picture of tile %ld,%ld: %d %d %d\n", p.where, p.x, p.y, got.r, got.g,
                    got.b, p.tx, p.ty, want.r, want.g, want.b);
        if (!Near(got, want, 6) || Near(got, kUnloaded, 6)) ++failures;
    }
    const engine::Color32 corner = shot->GetPixel(5, shot->height() - 5);
    std::printf("outside the map (5, 5 from the top left): %d %d %d, fog %d %d %d\n", corner.r, corner.g, corner.b,
                kFog.r, kFog.g, kFog.b);
    if (!Near(corner, kFog, 10)) ++failures;
    if (failures) std::printf("map pictures screenshot: %d check(s) failed\n", failures);
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "write") return Write(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "check") return Check(argv[2]);
    std::fprintf(stderr, "usage: map_pictures_probe write USERDIR | check PNG\n");
    return 2;
}
