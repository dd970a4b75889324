// The map pictures screenshot test's helper.
//   map_pictures_probe write USERDIR       pictures of the border ring around
//                                          Monaco's grid in the per-user picture
//                                          cache (the packaged bundle holds only
//                                          the city's tiles), one colour a tile
//   map_pictures_probe check PNG DATADIR   the screenshot shows the packaged
//                                          pictures on the four tiles around the
//                                          city's middle, and the fog outside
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
            if (tx >= kTx && tx < kTx + 4 && ty >= kTy && ty < kTy + 4) continue;
            engine::Texture2D picture(64, 64);
            picture.SetPixels32(std::vector<engine::Color32>(64 * 64, TileColour(tx, ty)));
            const std::string name = folder + "/tile_tx" + std::to_string(tx) + "_ty" + std::to_string(ty) +
                                     "_z14_v1.0.png";
            if (!picture.SaveToPng(name)) return 1;
        }
    return 0;
}

// The scene frames the grid's height plus one tile: 720 / 5 pixels a tile.
constexpr int kTilePixels = 144;

// Whether the colour is close to one of the picture's pixels around (u, v)
// (fractions from the top left), allowing for filtering.
bool ShowsPicture(const engine::Texture2D& picture, float u, float v, engine::Color32 got) {
    const int px = static_cast<int>(u * picture.width()), py = static_cast<int>((1 - v) * picture.height());
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
            if (Near(picture.GetPixel(px + dx, py + dy), got, 12)) return true;
    return false;
}

int Check(const std::string& png, const std::string& dataDir) {
    auto shot = engine::Texture2D::LoadFromFile(png);
    if (!shot) return 1;
    const int cx = shot->width() / 2, cy = shot->height() / 2, d = 40;
    const float in = 1.0f - static_cast<float>(d) / kTilePixels, out = static_cast<float>(d) / kTilePixels;
    struct Probe {
        const char* where;
        int x, y;      // screenshot pixel, rows counting upwards
        long tx, ty;   // the tile there
        float u, v;    // where in its picture, from the top left
    };
    const Probe probes[] = {{"north-west of the middle", cx - d, cy + d, kTx + 1, kTy + 1, in, in},
                            {"north-east of the middle", cx + d, cy + d, kTx + 2, kTy + 1, out, in},
                            {"south-west of the middle", cx - d, cy - d, kTx + 1, kTy + 2, in, out},
                            {"south-east of the middle", cx + d, cy - d, kTx + 2, kTy + 2, out, out}};
    int failures = 0;
    for (const Probe& p : probes) {
        const std::string file = dataDir + "/BuiltinMaps/Bundles/graphictiles.monaco/tile_tx" + std::to_string(p.tx) +
                                 "_ty" + std::to_string(p.ty) + "_z14_v1.0.png";
        auto picture = engine::Texture2D::LoadFromFile(file);
        if (!picture) return 1;
        const engine::Color32 got = shot->GetPixel(p.x, p.y);
        const bool shown = ShowsPicture(*picture, p.u, p.v, got), unloaded = Near(got, kUnloaded, 6);
        std::printf("%s (%d, %d): %d %d %d, %s\n", p.where, p.x, p.y, got.r, got.g, got.b,
                    unloaded ? "the unloaded colour" : shown ? "from the picture" : "not from the picture");
        if (!shown || unloaded) ++failures;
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
    if (argc == 4 && std::string(argv[1]) == "check") return Check(argv[2], argv[3]);
    std::fprintf(stderr, "usage: map_pictures_probe write USERDIR | check PNG DATADIR\n");
    return 2;
}
