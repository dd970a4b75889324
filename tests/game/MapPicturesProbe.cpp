// The map pictures screenshot test's helper.
//   map_pictures_probe check PNG DATADIR   the screenshot shows the packaged
//                                          pictures on the four tiles around the
//                                          city's middle, and the fog outside
//   map_pictures_probe loaded PNG DATADIR  a screenshot of the loaded city in
//                                          the management framing: each of
//                                          Monaco's quads shows its own picture
//                                          in place (or a district border, or
//                                          the drawn sea where its picture is
//                                          sea), never the unloaded colour,
//                                          district borders are drawn and the
//                                          fog covers the world west of the map
//   map_pictures_probe offline PNG sea-south|land-west
//                                          a packaged city loaded offline:
//                                          no unloaded colour, and the ring
//                                          past the edge the view is on shows
//                                          sea (Monaco's south) or land
//                                          (Liechtenstein's west)
//   map_pictures_probe moved BEFORE AFTER DATADIR
//                                          a screenshot after the map was
//                                          moved and zoomed: its middle shows
//                                          colours of Monaco's pictures (or a
//                                          district border), and a large share
//                                          of it differs from the one before
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>
#include <string>

#include "engine/render/Texture.h"
#include "tests/mapdata/PackagedGrid.h"

namespace {

const engine::Color32 kUnloaded{40, 60, 96, 255};
const engine::Color32 kFog{188, 194, 204, 255};
// The districts' borders as the map material draws the map's border colour.
const engine::Color32 kBorder{31, 31, 41, 255};
// The city's water as its sea mesh draws it over the pictures, and the sea
// of the packaged pictures under it.
const engine::Color32 kDrawnSea{134, 176, 221, 255};
const engine::Color32 kPictureSea{158, 197, 232, 255};

bool Near(engine::Color32 a, engine::Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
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
    // The four tiles around the middle of Monaco's grid.
    const PackagedGrid& monaco = MonacoGrid(dataDir);
    const long mx = monaco.tx + monaco.w / 2, my = monaco.ty + monaco.h / 2;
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
    const Probe probes[] = {{"north-west of the middle", cx - d, cy + d, mx - 1, my - 1, in, in},
                            {"north-east of the middle", cx + d, cy + d, mx, my - 1, out, in},
                            {"south-west of the middle", cx - d, cy - d, mx - 1, my, in, out},
                            {"south-east of the middle", cx + d, cy - d, mx, my, out, out}};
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

bool InAnyPicture(const std::vector<std::shared_ptr<engine::Texture2D>>& pictures, engine::Color32 got) {
    for (const auto& picture : pictures)
        for (int y = 0; y < picture->height(); y += 2)
            for (int x = 0; x < picture->width(); x += 2)
                if (Near(picture->GetPixel(x, y), got, 8)) return true;
    return false;
}

// Monaco's pictures, row by row from the north-west; empty when one is
// missing or shows the borders' or the drawn sea's colour (they could not be
// told apart).
std::vector<std::shared_ptr<engine::Texture2D>> MonacoPictures(const std::string& dataDir) {
    const PackagedGrid& monaco = MonacoGrid(dataDir);
    std::vector<std::shared_ptr<engine::Texture2D>> pictures;
    for (long ty = monaco.ty; ty < monaco.ty + monaco.h; ++ty)
        for (long tx = monaco.tx; tx < monaco.tx + monaco.w; ++tx) {
            auto picture = engine::Texture2D::LoadFromFile(dataDir + "/BuiltinMaps/Bundles/graphictiles.monaco/tile_tx" +
                                                           std::to_string(tx) + "_ty" + std::to_string(ty) +
                                                           "_z14_v1.0.png");
            if (!picture) return {};
            pictures.push_back(std::move(picture));
        }
    if (InAnyPicture(pictures, kBorder)) {
        std::printf("the border colour is one of the pictures' colours: borders cannot be told apart\n");
        return {};
    }
    if (InAnyPicture(pictures, kDrawnSea)) {
        std::printf("the drawn sea's colour is one of the pictures' colours: the sea cannot be told apart\n");
        return {};
    }
    return pictures;
}

// Any view of the loaded city draws the district borders. Answers the failed
// checks.
int Borders(const engine::Texture2D& shot) {
    constexpr int kMinBorderSamples = 100;
    int borderSamples = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) borderSamples += Near(shot.GetPixel(x, y), kBorder, 12);
    std::printf("%d sampled pixels show district borders (at least %d needed)\n", borderSamples, kMinBorderSamples);
    return borderSamples < kMinBorderSamples ? 1 : 0;
}

// The loaded city as the management view frames it. The script pins the main
// map camera at x=1.78, z=-8, height 13.86 by its report; the flat view's half
// height is height * tan(30 degrees) = 8 world units over the window's 360
// pixels, so the view draws 45 pixels a world unit about the window's middle:
// a tile (4 units) is 180 pixels, the grid's west edge is at 640 - 1.78 * 45 =
// 560 and its north edge 8 * 45 pixels above the middle row, the window's top.
// All of the grid is in view, its ring of one tile west of it from x = 380.
// Probes are taken where no bar lies over the map (the tabs and the clock
// above, the deploy bar below).
constexpr int kGridTiles = 4, kLoadedTilePixels = 180, kGridLeft = 560, kGridTop = 0;
constexpr int kClearTop = 90, kClearBottom = 650;
// Past the ring's west edge, clear of the squads panel: only fog.
constexpr int kFogX = kGridLeft - kLoadedTilePixels - 40, kFogTop = 360;

// Each quad shows its own picture in place: probes spread over a tile show
// the colour of that tile's picture at the same spot, a district border drawn
// over it, or the drawn sea where the picture there is sea. A few probes may
// fall on a marker or a label; most of every tile's must hold, and none keeps
// the unloaded colour.
int CheckLoaded(const std::string& png, const std::string& dataDir) {
    const PackagedGrid& monaco = MonacoGrid(dataDir);
    auto shot = engine::Texture2D::LoadFromFile(png);
    const auto pictures = MonacoPictures(dataDir);
    if (!shot || pictures.empty()) return 1;
    constexpr int kProbesPerSide = 6, kMinProbes = 12;
    int failures = 0, tilesChecked = 0;
    for (int j = 0; j < kGridTiles; ++j)
        for (int i = 0; i < kGridTiles; ++i) {
            const engine::Texture2D& picture = *pictures[static_cast<std::size_t>(j * kGridTiles + i)];
            const int left = kGridLeft + kLoadedTilePixels * i, top = kGridTop + kLoadedTilePixels * j;
            int probes = 0, own = 0, borders = 0, sea = 0, unloaded = 0;
            for (int b = 0; b < kProbesPerSide; ++b)
                for (int a = 0; a < kProbesPerSide; ++a) {
                    const float u = (a + 0.5f) / kProbesPerSide, v = (b + 0.5f) / kProbesPerSide;
                    const int x = left + static_cast<int>(u * kLoadedTilePixels);
                    const int fromTop = top + static_cast<int>(v * kLoadedTilePixels);
                    if (x < 0 || x >= shot->width() || fromTop < kClearTop || fromTop >= kClearBottom) continue;
                    ++probes;
                    const engine::Color32 got = shot->GetPixel(x, shot->height() - 1 - fromTop);
                    if (Near(got, kUnloaded, 6))
                        ++unloaded;
                    else if (ShowsPicture(picture, u, v, got))
                        ++own;
                    else if (Near(got, kBorder, 12))
                        ++borders;
                    else if (Near(got, kDrawnSea, 10) && ShowsPicture(picture, u, v, kPictureSea))
                        ++sea;
                }
            if (probes < kMinProbes) continue;
            ++tilesChecked;
            // Three quarters of the probes off the borders show the tile's own
            // picture or the sea where that picture is sea.
            const bool held = unloaded == 0 && (own + sea) * 4 >= (probes - borders) * 3;
            std::printf("tile %ld, %ld at (%d, %d) from the top left: %d of %d probes from its picture, %d on borders, "
                        "%d on its sea, %d unloaded%s\n",
                        monaco.tx + i, monaco.ty + j, left, top, own, probes, borders, sea, unloaded, held ? "" : ": FAILED");
            if (!held) ++failures;
        }
    constexpr int kTilesInView = kGridTiles * kGridTiles;
    if (tilesChecked < kTilesInView) {
        std::printf("%d tiles checked, %d in view expected\n", tilesChecked, kTilesInView);
        ++failures;
    }
    const engine::Color32 fog = shot->GetPixel(kFogX, shot->height() - 1 - kFogTop);
    std::printf("west of the map (%d, %d from the top left): %d %d %d, fog %d %d %d\n", kFogX, kFogTop, fog.r, fog.g,
                fog.b, kFog.r, kFog.g, kFog.b);
    if (!Near(fog, kFog, 10)) ++failures;
    failures += Borders(*shot);
    if (failures) std::printf("loaded city screenshot: %d check(s) failed\n", failures);
    return failures ? 1 : 0;
}

// Wherever the game's camera frames the city, its middle lies on the map: each
// probe around the window's middle must show a colour of one of the city's
// pictures, or a district border drawn over them. No fog is asked for: a
// zoomed view need not reach past the map's edge.
int CheckShowsTheCity(const std::string& png, const std::string& dataDir) {
    auto shot = engine::Texture2D::LoadFromFile(png);
    const auto pictures = MonacoPictures(dataDir);
    if (!shot || pictures.empty()) return 1;
    const int cx = shot->width() / 2, cy = shot->height() / 2;
    int failures = 0;
    for (int dy : {-60, 0, 60})
        for (int dx : {-100, 0, 100}) {
            const engine::Color32 got = shot->GetPixel(cx + dx, cy + dy);
            const bool unloaded = Near(got, kUnloaded, 6), border = Near(got, kBorder, 12);
            const bool shown = !unloaded && (border || InAnyPicture(pictures, got));
            std::printf("(%d, %d): %d %d %d, %s\n", cx + dx, cy + dy, got.r, got.g, got.b,
                        unloaded ? "the unloaded colour"
                        : border ? "a district border"
                        : shown  ? "from the pictures"
                                 : "not from the pictures");
            if (!shown) ++failures;
        }
    failures += Borders(*shot);
    if (failures) std::printf("city screenshot: %d probe(s) failed\n", failures);
    return failures ? 1 : 0;
}

// A moved and zoomed view shifts every textured part of the map; a share of
// the window that stays the same (fog, flat areas) is allowed.
int CheckMoved(const std::string& beforePng, const std::string& afterPng, const std::string& dataDir) {
    auto before = engine::Texture2D::LoadFromFile(beforePng), after = engine::Texture2D::LoadFromFile(afterPng);
    if (!before || !after) return 1;
    if (before->width() != after->width() || before->height() != after->height()) {
        std::printf("the screenshots differ in size: %dx%d and %dx%d\n", before->width(), before->height(),
                    after->width(), after->height());
        return 1;
    }
    constexpr int kStep = 4;
    constexpr double kMinDiffering = 0.4;
    int samples = 0, differing = 0;
    for (int y = 0; y < after->height(); y += kStep)
        for (int x = 0; x < after->width(); x += kStep) {
            ++samples;
            if (!Near(before->GetPixel(x, y), after->GetPixel(x, y), 16)) ++differing;
        }
    const double share = static_cast<double>(differing) / samples;
    std::printf("%d of %d sampled pixels differ (%.0f%%, at least %.0f%% needed)\n", differing, samples, share * 100,
                kMinDiffering * 100);
    const int shown = CheckShowsTheCity(afterPng, dataDir);
    return share >= kMinDiffering && shown == 0 ? 0 : 1;
}

// A packaged city loaded offline shows its ring of pictures: no pixel keeps
// the unloaded colour, and where the view was moved to, the ring shows what
// the city's edge says of that side. "sea-south": the view is on Monaco's
// south edge, and the band just past it is sea (the look style's water, the
// fog lightening it); "land-west": Liechtenstein's west edge, where the ring
// under the fog is plain land, never the dark unloaded colour.
int CheckOffline(const std::string& png, const std::string& mode) {
    auto shot = engine::Texture2D::LoadFromFile(png);
    if (!shot) return 1;
    const int w = shot->width(), h = shot->height();
    // Rows count upwards in the picture; `top` counts from the window's top.
    auto at = [&](int x, int top) { return shot->GetPixel(x, h - 1 - top); };
    int unloaded = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) unloaded += Near(shot->GetPixel(x, y), kUnloaded, 10);
    std::printf("%d pixels in the unloaded colour\n", unloaded);
    int failures = unloaded > w * h / 1000;
    int matching = 0, samples = 0;
    if (mode == "sea-south") {
        for (int top = 440; top < 480; top += 2)
            for (int x = 200; x < w - 10; x += 4, ++samples) {
                const engine::Color32 c = at(x, top);
                matching += c.r > 120 && c.g > 160 && c.b > 200 && c.b > c.r + 40;
            }
        std::printf("the ring south of the grid: %d of %d samples are sea\n", matching, samples);
    } else if (mode == "land-west") {
        // The script pins the management view on the grid's west edge (camera
        // x=0, height 31.18): 20 pixels a world unit, so the edge is the
        // window's middle column and the ring's tile (4 units) the 80 pixels
        // west of it. Rows under the clock and the bottom bar are left out.
        for (int top = 90; top < 650; top += 4)
            for (int x = w / 2 - 80; x < w / 2; x += 4, ++samples) {
                const engine::Color32 c = at(x, top);
                matching += c.r > 150 && c.g > 150 && c.b > 150;
            }
        std::printf("the ring west of the grid: %d of %d samples are light land or fog\n", matching, samples);
        // The view shows a whole grid width of world west of the grid; with
        // the panels slid away its far west band must be fog too, not the
        // bare clear colour past a background too small.
        int fogged = 0, westSamples = 0;
        for (int top = 90; top < 650; top += 8)
            for (int x = 4; x < 150; x += 8, ++westSamples) fogged += Near(at(x, top), kFog, 10);
        std::printf("the window's west band: %d of %d samples are fog\n", fogged, westSamples);
        if (fogged * 10 < westSamples * 9) ++failures;
    } else {
        return 2;
    }
    if (matching * 10 < samples * 9) ++failures;
    if (failures) std::printf("offline city screenshot: %d check(s) failed\n", failures);
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "check") return Check(argv[2], argv[3]);
    if (argc == 4 && std::string(argv[1]) == "loaded") return CheckLoaded(argv[2], argv[3]);
    if (argc == 5 && std::string(argv[1]) == "moved") return CheckMoved(argv[2], argv[3], argv[4]);
    if (argc == 4 && std::string(argv[1]) == "offline") return CheckOffline(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: map_pictures_probe check PNG DATADIR | loaded PNG DATADIR | "
                 "moved BEFORE AFTER DATADIR | offline PNG sea-south|land-west\n");
    return 2;
}
