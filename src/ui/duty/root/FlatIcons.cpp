/*
 * Paints small square sprites in code from circles, rectangles and polygons. A painter starts with
 * an empty Canvas, lays shapes over one another in order, may cut holes with Erase, and ends with
 * Make, which turns the pixels into a texture and sprite. The public functions keep their results
 * in function statics, so a picture is painted on its first request and the same sprite is handed
 * out afterwards. Painters write coordinates as plain numbers for a 64-unit square with y upwards,
 * so a different kSize would not rescale the drawings.
 */
#include "ui/duty/root/FlatIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

namespace {

using engine::Color;

// A square of straight-alpha pixels, y upwards, painted shape over shape.
class Canvas {
public:
    Canvas() : pixels_(FlatIcons::kSize * FlatIcons::kSize, Color{0, 0, 0, 0}) {}

    // Coverage-sampled shapes: each pixel is split 4 x 4 so edges are smooth;
    // only the pixels of the shape's bounds are sampled.
    void Fill(const std::function<bool(float, float)>& inside, Color c, float x0 = 0, float y0 = 0,
              float x1 = FlatIcons::kSize, float y1 = FlatIcons::kSize) {
        const int n = FlatIcons::kSize;
        // The bounds are widened to whole pixels and clamped to the canvas, so shapes may hang
        // over the edge. A circle at x 18 with radius 3.2 spans 14.8 to 21.2 and samples columns
        // 14 to 21. Bounds smaller than the shape would cut it off.
        const int xa = std::clamp(static_cast<int>(std::floor(x0)), 0, n),
                  xb = std::clamp(static_cast<int>(std::ceil(x1)), 0, n);
        const int ya = std::clamp(static_cast<int>(std::floor(y0)), 0, n),
                  yb = std::clamp(static_cast<int>(std::ceil(y1)), 0, n);
        for (int y = ya; y < yb; ++y)
            for (int x = xa; x < xb; ++x) {
                // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on each axis; 8 of 16
                // inside gives half coverage, and a pixel without a hit is left untouched.
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        hits += inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f) ? 1 : 0;
                if (hits) Blend(x, y, c, hits / 16.0f);
            }
    }
    void Circle(float cx, float cy, float r, Color c) {
        Fill([=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, c, cx - r, cy - r,
             cx + r, cy + r);
    }
    void Rect(float x0, float y0, float x1, float y1, Color c) {
        Fill([=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }, c, x0, y0, x1, y1);
    }
    // Points in counter-clockwise or clockwise order.
    void Polygon(std::vector<std::array<float, 2>> points, Color c) {
        float x0 = FlatIcons::kSize, y0 = FlatIcons::kSize, x1 = 0, y1 = 0;
        for (const auto& p : points) {
            x0 = std::min(x0, p[0]);
            y0 = std::min(y0, p[1]);
            x1 = std::max(x1, p[0]);
            y1 = std::max(y1, p[1]);
        }
        Fill(
            [points](float x, float y) {
                bool in = false;
                // Even-odd test: each edge crossed to the right of the sample flips the answer,
                // which is why winding direction does not matter. An outline that crosses itself
                // would leave its doubly covered parts empty.
                for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const auto& a = points[i];
                    const auto& b = points[j];
                    // The first half holds only when the edge's ends lie on different sides of y,
                    // so horizontal edges are skipped and the division never sees zero.
                    if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) in = !in;
                }
                return in;
            },
            c, x0, y0, x1, y1);
    }
    // Removes what lies inside the circle (a crescent's bite).
    void Erase(float cx, float cy, float r) {
        const int n = FlatIcons::kSize;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                // Only alpha is cleared; the leftover colour does not show up later because Blend
                // weights the old colour by its alpha. The test uses the pixel centre alone, so
                // the cut edge is hard, unlike a filled one. It clears every layer painted so far,
                // so shapes meant to survive go on afterwards.
                if (dx * dx + dy * dy <= r * r) pixels_[static_cast<std::size_t>(y * n + x)].a = 0;
            }
    }

    std::shared_ptr<engine::Sprite> Make(const std::string& name) const {
        const int n = FlatIcons::kSize;
        auto texture = std::make_shared<engine::Texture2D>(n, n);
        texture->name = name;
        std::vector<engine::Color32> out;
        out.reserve(pixels_.size());
        for (const Color& c : pixels_) {
            auto byte = [](float v) {
                // Clamping first keeps the cast in range; rounding takes 0.5 to 128, since 127.5
                // rounds up.
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            out.push_back(engine::Color32{byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
        }
        texture->SetPixels32(out);
        texture->Apply();
        auto sprite = engine::Sprite::Create(texture, engine::Rect{0, 0, static_cast<float>(n), static_cast<float>(n)});
        sprite->name = name;
        return sprite;
    }

private:
    // Source-over blending for straight alpha: colours are weighted by alpha, then divided by the
    // resulting alpha. White at half coverage on an empty pixel gives a = 0.5, outA = 0.5 and red
    // 0.5 / 0.5 = 1, so soft edges stay white instead of darkening.
    void Blend(int x, int y, Color c, float coverage) {
        Color& d = pixels_[static_cast<std::size_t>(y * FlatIcons::kSize + x)];
        const float a = c.a * coverage;
        const float outA = a + d.a * (1 - a);
        // Two fully transparent inputs would make the divisions below 0 / 0.
        if (outA <= 0) return;
        d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
        d.a = outA;
    }
    std::vector<Color> pixels_;
};

const Color kSun{1.0f, 0.78f, 0.16f, 1};
const Color kMoon{0.86f, 0.89f, 0.96f, 1};
const Color kCloud{0.80f, 0.84f, 0.90f, 1};
const Color kDarkCloud{0.45f, 0.49f, 0.57f, 1};
const Color kRain{0.30f, 0.62f, 1.0f, 1};
const Color kSnow{1, 1, 1, 1};
const Color kBolt{1.0f, 0.88f, 0.20f, 1};

// Eight rays, 45 degrees apart, are triangles with a base 5 wide at r + 2 and the tip at r + 9,
// which leaves a small gap around the disc. At angle 0 with cx 46 and r 9 the tip lands at 46 + 18
// = 64, exactly the canvas edge.
void Sun(Canvas& c, float cx, float cy, float r) {
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
        const float ca = std::cos(a), sa = std::sin(a);
        c.Polygon({{cx + ca * (r + 2) - sa * 2.5f, cy + sa * (r + 2) + ca * 2.5f},
                   {cx + ca * (r + 2) + sa * 2.5f, cy + sa * (r + 2) - ca * 2.5f},
                   {cx + ca * (r + 9), cy + sa * (r + 9)}},
                  kSun);
    }
    c.Circle(cx, cy, r, kSun);
}
// The crescent is a disc with a smaller circle bitten out up and to the right: r 20 at (30, 32)
// loses radius 17 around (41, 39). The bite takes anything already there, so the moon has to be
// painted before other shapes.
void Moon(Canvas& c, float cx, float cy, float r) {
    c.Circle(cx, cy, r, kMoon);
    c.Erase(cx + r * 0.55f, cy + r * 0.35f, r * 0.85f);
}
// dy shifts the whole cloud. No part reaches below 19 + dy, which gives a flat base: dy 4 puts it
// at 23, leaving room for rain, snow or a bolt underneath, while dy -6 puts it at 13.
void Cloud(Canvas& c, float dy, Color colour) {
    c.Circle(22, 30 + dy, 11, colour);
    c.Circle(36, 35 + dy, 14, colour);
    c.Circle(47, 28 + dy, 9, colour);
    c.Rect(12, 19 + dy, 54, 30 + dy, colour);
    c.Circle(12, 24.5f + dy, 5.5f, colour);
    c.Circle(54, 24.5f + dy, 5.5f, colour);
}
void Sky(Canvas& c, bool day) {
    if (day)
        Sun(c, 46, 46, 9);
    else
        Moon(c, 46, 46, 11);
}

std::shared_ptr<engine::Sprite> PaintWeather(FlatIcons::Weather which) {
    using W = FlatIcons::Weather;
    Canvas c;
    // Relies on the enum listing the night values before dayClear; a night value added after it
    // would count as day.
    const bool day = which >= W::dayClear;
    switch (which) {
        case W::dayClear: Sun(c, 32, 32, 14); return c.Make("dayClear");
        case W::nightClear: Moon(c, 30, 32, 20); return c.Make("nightClear");
        case W::dayCloudy:
        case W::nightCloudy:
            // The sky comes first so that the cloud lies over it and the moon's bite cannot cut
            // into the cloud.
            Sky(c, day);
            Cloud(c, -6, kCloud);
            return c.Make(day ? "dayCloudy" : "nightCloudy");
        case W::dayRain:
        case W::nightRain:
            Sky(c, day);
            Cloud(c, 4, kCloud);
            for (float x : {20.0f, 32.0f, 44.0f}) c.Polygon({{x, 18}, {x + 3, 10}, {x - 1, 4}, {x - 4, 10}}, kRain);
            return c.Make(day ? "dayRain" : "nightRain");
        case W::dayStorm:
        case W::nightStorm:
            Sky(c, day);
            Cloud(c, 4, kDarkCloud);
            c.Polygon({{34, 22}, {24, 11}, {31, 11}, {26, 1}, {40, 14}, {33, 14}, {38, 22}}, kBolt);
            return c.Make(day ? "dayStorm" : "nightStorm");
        case W::daySnow:
        case W::nightSnow:
            Sky(c, day);
            Cloud(c, 4, kCloud);
            for (auto [x, y] : std::array<std::array<float, 2>, 5>{{{18, 14}, {32, 12}, {46, 14}, {25, 5}, {39, 5}}}) {
                c.Circle(x, y, 3.2f, kSnow);
            }
            return c.Make(day ? "daySnow" : "nightSnow");
    }
    // Reached only for a value outside the enum; the result is a fully transparent sprite, not
    // null.
    return c.Make("unknown");
}

std::shared_ptr<engine::Sprite> PaintSpeed(int speed) {
    Canvas c;
    const Color white{0.95f, 0.96f, 0.98f, 1};
    // Zero has to leave here, since the width below divides by speed.
    if (speed <= 0) {
        c.Rect(18, 14, 27, 50, white);
        c.Rect(37, 14, 46, 50, white);
        return c.Make("timeSpeedPause");
    }
    // As many arrows as the speed's number, side by side.
    const float width = 44.0f / static_cast<float>(speed);
    for (int i = 0; i < speed; ++i) {
        // The 44 units from 10 to 54 are shared out: speed 4 gives arrows 11 wide starting at 10,
        // 21, 32 and 43. The height stays 14 to 50, so higher speeds get narrower arrows, not
        // smaller ones.
        const float x0 = 10 + width * static_cast<float>(i);
        c.Polygon({{x0, 14}, {x0 + width, 32}, {x0, 50}}, white);
    }
    return c.Make("timeSpeed" + std::to_string(speed));
}

std::shared_ptr<engine::Sprite> PaintCall(bool operatorCall) {
    Canvas c;
    const Color ring = operatorCall ? Color{1.0f, 0.62f, 0.18f, 1} : Color{0.25f, 0.80f, 0.45f, 1};
    c.Circle(32, 32, 26, ring);
    const Color handset{1, 1, 1, 1};
    c.Polygon({{18, 40}, {26, 48}, {32, 42}, {28, 38}, {38, 28}, {42, 32}, {48, 26}, {40, 18}, {34, 20}, {20, 34}},
              handset);
    if (operatorCall) c.Circle(46, 46, 6, Color{0.12f, 0.14f, 0.20f, 1});
    return c.Make(operatorCall ? "callOperator" : "callNormal");
}

std::shared_ptr<engine::Sprite> PaintWindless() {
    Canvas c;
    c.Circle(32, 32, 22, Color{0.95f, 0.96f, 0.98f, 1});
    c.Erase(32, 32, 15);
    return c.Make("windless");
}

// Unit looks: white pictograms on nothing, coloured squares for the status
// backgrounds; the rows and bars tint them.
std::shared_ptr<engine::Sprite> PaintUnit(const std::string& name) {
    Canvas c;
    const Color white{0.96f, 0.97f, 0.99f, 1};
    // The head spans y 35 to 53 above a body from 8 to 32 that widens downwards. Cross and chevron
    // are painted after it because later shapes cover earlier ones.
    auto person = [&c](float cx, Color col) {
        c.Circle(cx, 44, 9, col);
        c.Polygon({{cx - 14, 8}, {cx + 14, 8}, {cx + 10, 32}, {cx - 10, 32}}, col);
    };
    auto chevron = [&c](float y, Color col) { c.Polygon({{14, y}, {32, y + 10}, {50, y}, {50, y + 6}, {32, y + 16}, {14, y + 6}}, col); };
    auto cross = [&c](Color col) {
        c.Rect(26, 10, 38, 54, col);
        c.Rect(10, 26, 54, 38, col);
    };
    if (name == "redBackground") c.Rect(0, 0, 64, 64, Color{0.80f, 0.22f, 0.20f, 1});
    else if (name == "greenBackground") c.Rect(0, 0, 64, 64, Color{0.22f, 0.66f, 0.34f, 1});
    else if (name == "grayBackground") c.Rect(0, 0, 64, 64, Color{0.45f, 0.47f, 0.50f, 1});
    else if (name == "idle") c.Circle(32, 32, 12, white);
    else if (name == "chasing") {
        c.Polygon({{8, 14}, {30, 32}, {8, 50}}, white);
        c.Polygon({{30, 14}, {52, 32}, {30, 50}}, white);
    } else if (name == "going") c.Polygon({{14, 12}, {50, 32}, {14, 52}}, white);
    else if (name == "goingToIncidentOrBase") {
        c.Rect(30, 8, 34, 56, white);
        c.Polygon({{34, 56}, {54, 48}, {34, 40}}, white);
    } else if (name == "solvingIncident") {
        c.Polygon({{10, 44}, {20, 54}, {44, 30}, {34, 20}}, white);
        c.Rect(36, 8, 46, 28, white);
    } else if (name == "inactive") {
        // Two separate bars: joined into one self-crossing outline, the even-odd rule would leave
        // the middle empty.
        c.Polygon({{12, 18}, {18, 12}, {52, 46}, {46, 52}}, white);
        c.Polygon({{46, 12}, {52, 18}, {18, 52}, {12, 46}}, white);
    } else if (name == "immobilized") {
        c.Rect(14, 28, 50, 54, white);
        c.Circle(32, 22, 12, white);
        c.Erase(32, 22, 6);
    } else if (name == "fighting") {
        c.Polygon({{10, 10}, {16, 10}, {54, 48}, {48, 54}}, white);
        c.Polygon({{48, 10}, {54, 10}, {16, 54}, {10, 48}}, white);
    } else if (name == "patrolling") {
        c.Circle(32, 32, 20, white);
        c.Erase(32, 32, 14);
        c.Polygon({{44, 44}, {58, 44}, {50, 58}}, white);
    } else if (name == "deployed") {
        c.Rect(18, 8, 22, 56, white);
        c.Polygon({{22, 56}, {50, 46}, {22, 36}}, white);
    } else if (name == "fireman" || name == "fireSergeant") {
        person(32, Color{1.0f, 0.55f, 0.25f, 1});
        if (name == "fireSergeant") chevron(14, white);
    } else if (name == "medic" || name == "medicDoctor") {
        person(32, Color{0.95f, 0.95f, 0.95f, 1});
        cross(Color{0.85f, 0.18f, 0.18f, 1});
        if (name == "medicDoctor") c.Circle(32, 32, 5, white);
    } else if (name == "police" || name == "policeSergeant") {
        person(32, Color{0.35f, 0.55f, 0.95f, 1});
        if (name == "policeSergeant") chevron(14, white);
    } else if (name == "policeDog") {
        c.Rect(12, 20, 46, 34, white);
        c.Circle(48, 38, 8, white);
        c.Rect(14, 8, 18, 20, white);
        c.Rect(40, 8, 44, 20, white);
    } else if (name == "policeRobot") {
        c.Rect(16, 12, 48, 40, white);
        c.Rect(22, 40, 42, 54, white);
        c.Erase(28, 47, 3);
        c.Erase(36, 47, 3);
    } else if (name == "army") person(32, Color{0.45f, 0.58f, 0.30f, 1});
    else if (name == "medicalTransport") cross(white);
    else if (name == "policeTransport") {
        c.Circle(22, 32, 12, white);
        c.Circle(42, 32, 12, white);
        c.Erase(22, 32, 7);
        c.Erase(42, 32, 7);
    } else if (name == "vehicleBackground") c.Rect(2, 2, 62, 62, Color{0.12f, 0.15f, 0.20f, 1});
    else if (name == "seatDot") c.Circle(32, 32, 26, white);
    else if (name == "cell") c.Rect(0, 0, 64, 64, Color{1, 1, 1, 1});
    else return nullptr;
    return c.Make(name);
}

std::shared_ptr<engine::Sprite> PaintLayer(int layerType, bool active) {
    Canvas c;
    // On and off differ only in this ink and in the sprite's name; the shapes are the same.
    const Color ink = active ? Color{1.0f, 0.80f, 0.25f, 1} : Color{0.50f, 0.56f, 0.64f, 1};
    switch (layerType) {
        case 0:  // traffic: a road with its centre line
            c.Polygon({{20, 6}, {44, 6}, {38, 58}, {26, 58}}, ink);
            c.Rect(30, 12, 34, 22, Color{0.1f, 0.1f, 0.1f, 1});
            c.Rect(30, 30, 34, 40, Color{0.1f, 0.1f, 0.1f, 1});
            break;
        case 1:  // buildings
            c.Rect(10, 8, 28, 44, ink);
            c.Rect(34, 8, 54, 56, ink);
            break;
        case 2:  // stations: a flag on its pole
            c.Rect(16, 6, 22, 58, ink);
            c.Polygon({{22, 58}, {52, 48}, {22, 36}}, ink);
            break;
        case 3:  // search areas: a magnifier
            c.Circle(28, 36, 18, ink);
            c.Erase(28, 36, 11);
            c.Polygon({{38, 22}, {44, 28}, {58, 12}, {52, 6}}, ink);
            break;
        case 4:  // merged scenes: overlapping markers
            c.Circle(24, 34, 14, ink);
            c.Circle(40, 30, 14, ink);
            // The hole cut next also takes the first disc where the two overlap, so it is open
            // right through.
            c.Erase(40, 30, 8);
            break;
        case 5:  // extra unit info: an "i"
            c.Circle(32, 50, 6, ink);
            c.Rect(27, 8, 37, 40, ink);
            break;
        case 6:  // facility range: a dot in its ring
            c.Circle(32, 32, 26, ink);
            c.Erase(32, 32, 20);
            c.Circle(32, 32, 8, ink);
            break;
        case 7:  // water border: waves
            // Each wave runs along its lower edge to x 58 and returns 5 higher, making a zigzag
            // band; the top one, starting at y 44, peaks at 57.
            for (float y : {16.0f, 30.0f, 44.0f})
                c.Polygon({{6, y}, {20, y + 8}, {32, y}, {44, y + 8}, {58, y}, {58, y + 5}, {44, y + 13},
                           {32, y + 5}, {20, y + 13}, {6, y + 5}},
                          ink);
            break;
        default: return nullptr;
    }
    return c.Make("layer" + std::to_string(layerType) + (active ? "On" : "Off"));
}

// Paints only on a miss. A null result is stored like any other, so an unknown name or layer is
// tried once and then answered from the map, at the cost of one entry per distinct key. The
// picture must depend on nothing but the key, since later calls never run make.
template <class Key, class MakeFn>
std::shared_ptr<engine::Sprite> Cached(std::map<Key, std::shared_ptr<engine::Sprite>>& cache, Key key, MakeFn make) {
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    return cache.emplace(key, make()).first->second;
}

}  // namespace

std::shared_ptr<engine::Sprite> FlatIcons::WeatherIcon(Weather which) {
    static std::map<Weather, std::shared_ptr<engine::Sprite>> cache;
    return Cached(cache, which, [which] { return PaintWeather(which); });
}

std::shared_ptr<engine::Sprite> FlatIcons::SpeedIcon(int speed) {
    static std::map<int, std::shared_ptr<engine::Sprite>> cache;
    // Clamped before the lookup, so 7 and 4 share one entry and -1 gives the pause look.
    speed = std::clamp(speed, 0, 4);
    return Cached(cache, speed, [speed] { return PaintSpeed(speed); });
}

std::shared_ptr<engine::Sprite> FlatIcons::CallIcon(bool operatorCall) {
    static std::map<bool, std::shared_ptr<engine::Sprite>> cache;
    return Cached(cache, operatorCall, [operatorCall] { return PaintCall(operatorCall); });
}

std::shared_ptr<engine::Sprite> FlatIcons::WindlessIcon() {
    static const std::shared_ptr<engine::Sprite> icon = PaintWindless();
    return icon;
}

std::shared_ptr<engine::Sprite> FlatIcons::UnitIcon(const std::string& name) {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    // Capturing the name by reference works because Cached runs the lambda before returning and
    // does not keep it.
    return Cached(cache, name, [&name] { return PaintUnit(name); });
}

std::shared_ptr<engine::Sprite> FlatIcons::LayerIcon(int layerType, bool active) {
    static std::map<std::pair<int, bool>, std::shared_ptr<engine::Sprite>> cache;
    return Cached(cache, std::pair{layerType, active}, [=] { return PaintLayer(layerType, active); });
}

WeatherSprites FlatIcons::WeatherSet() {
    using W = FlatIcons::Weather;
    // The struct is new on each call but filled through WeatherIcon's cache: the first call paints
    // whichever of the ten are still missing, later ones only look them up.
    WeatherSprites s;
    s.nightClear = FlatIcons::WeatherIcon(W::nightClear);
    s.nightCloudy = FlatIcons::WeatherIcon(W::nightCloudy);
    s.nightRain = FlatIcons::WeatherIcon(W::nightRain);
    s.nightStorm = FlatIcons::WeatherIcon(W::nightStorm);
    s.nightSnow = FlatIcons::WeatherIcon(W::nightSnow);
    s.dayClear = FlatIcons::WeatherIcon(W::dayClear);
    s.dayCloudy = FlatIcons::WeatherIcon(W::dayCloudy);
    s.dayRain = FlatIcons::WeatherIcon(W::dayRain);
    s.dayStorm = FlatIcons::WeatherIcon(W::dayStorm);
    s.daySnow = FlatIcons::WeatherIcon(W::daySnow);
    return s;
}
