/*
 * Paints the on-site pictures in code and hands them out as sprites. Picture looks a name up in
 * its cache and on a miss runs the painter registered under that name in Painters; the painter
 * draws shapes on a Canvas, and Canvas::Make turns the pixels into a texture and a sprite. Shapes
 * overwrite what lies beneath them, so the order of the drawing calls is part of each picture.
 * Work icon and vehicle names are built or chosen by WorkIconName and VehiclePictureFor, which
 * must agree with the names registered in Painters.
 */
#include "onsite/sideview/OnsiteArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/render/Texture.h"

namespace {

using engine::Color32;

// A small painter over a pixel grid (y up, as textures keep their rows).
struct Canvas {
    int w, h;
    std::vector<Color32> px;
    // The canvas starts fully transparent, so whatever no shape touches stays see-through in the
    // sprite.
    Canvas(int w, int h) : w(w), h(h), px(static_cast<std::size_t>(w * h), Color32{0, 0, 0, 0}) {}

    // Pixels outside the canvas are dropped, so shapes may hang over the edge. The colour replaces
    // the old one, alpha included, with no blending: drawing with a clear colour therefore cuts a
    // hole.
    void Put(int x, int y, Color32 c) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        px[static_cast<std::size_t>(y * w + x)] = c;
    }
    // The start is cut down and the end rounded up, so a partly covered pixel is painted whole.
    // Rect(9.5, 8.5, 15.5, 11.5) fills x 9 to 15 and y 8 to 11. Equal whole-number ends paint
    // nothing.
    void Rect(float x0, float y0, float x1, float y1, Color32 c) {
        for (int y = static_cast<int>(y0); y < static_cast<int>(std::ceil(y1)); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(std::ceil(x1)); ++x) Put(x, y, c);
    }
    // The border of thickness t lies inside the given bounds, so a frame as large as the canvas is
    // not clipped.
    void Frame(float x0, float y0, float x1, float y1, float t, Color32 c) {
        Rect(x0, y0, x1, y0 + t, c);
        Rect(x0, y1 - t, x1, y1, c);
        Rect(x0, y0, x0 + t, y1, c);
        Rect(x1 - t, y0, x1, y1, c);
    }
    // A pixel belongs to the disc when its centre does, hence the 0.5. A centre at 12, 12 on a
    // 24-pixel canvas falls between four pixels and gives a symmetrical disc.
    void Circle(float cx, float cy, float r, Color32 c) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
                if (dx * dx + dy * dy <= r * r) Put(x, y, c);
            }
    }
    // r is the outer radius and t eats inwards: with r = 3.5 and t = 1.5 the pixels whose centres
    // lie 2 to 3.5 from the middle are painted.
    void Ring(float cx, float cy, float r, float t, Color32 c) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d <= r && d >= r - t) Put(x, y, c);
            }
    }
    // A rectangle with rounded corners of radius r.
    void Round(float x0, float y0, float x1, float y1, float r, Color32 c) {
        for (int y = static_cast<int>(y0); y < static_cast<int>(std::ceil(y1)); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(std::ceil(x1)); ++x) {
                const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
                // qx and qy tell how far the pixel centre lies outside the rectangle shrunk by r,
                // and are 0 within it. For Round(3, 7, 21, 17, 4) pixel (3, 7) has 3.5 and 3.5,
                // and 24.5 > 16 leaves it out; pixel (3, 11) has 3.5 and 0, and 12.25 paints it.
                // Along the straight edges one of the two is 0, so just the corners are cut.
                const float qx = std::max({x0 + r - fx, 0.0f, fx - (x1 - r)});
                const float qy = std::max({y0 + r - fy, 0.0f, fy - (y1 - r)});
                if (qx * qx + qy * qy <= r * r) Put(x, y, c);
            }
    }
    void Line(float x0, float y0, float x1, float y1, float t, Color32 c) {
        // The lower bound keeps the division below from being by zero when both ends coincide; the
        // line then shrinks to a dot of diameter t.
        const float len = std::max(std::hypot(x1 - x0, y1 - y0), 1e-3f);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float px_ = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // u is the place of the nearest point on the segment, 0 at the start and 1 at the
                // end. Clamping it makes the distance run to the end point beyond either end,
                // which gives round caps of radius t / 2.
                const float u = std::clamp(((px_ - x0) * (x1 - x0) + (py - y0) * (y1 - y0)) / (len * len), 0.0f, 1.0f);
                const float dx = px_ - (x0 + u * (x1 - x0)), dy = py - (y0 + u * (y1 - y0));
                if (dx * dx + dy * dy <= t * t / 4) Put(x, y, c);
            }
    }
    // Keeps only the pixels inside a circle (for round icons).
    std::shared_ptr<engine::Sprite> Make(const std::string& name, engine::Vector2 pivot = {0.5f, 0.5f}) const {
        auto texture = std::make_shared<engine::Texture2D>(w, h);
        texture->name = name;
        texture->SetPixels32(px);
        texture->wrapMode = engine::TextureWrapMode::Clamp;
        texture->Apply();
        auto sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, pivot,
                                             OnsiteArt::kPixelsPerUnit);
        sprite->name = name;
        return sprite;
    }
};

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kInk{30, 30, 34, 255};
constexpr Color32 kShade{200, 200, 200, 255};
constexpr Color32 kGlass{70, 90, 110, 255};
constexpr Color32 kSkin{232, 190, 150, 255};

// A person from above: shoulders, arms and a head, white for the tint.
Canvas Figure(bool zombie) {
    Canvas c(24, 24);
    const Color32 body = zombie ? Color32{120, 150, 90, 255} : kWhite;
    // Outlines are made by painting the shape in ink and then the same shape one pixel smaller in
    // its own colour; the second call must come last or the ink would cover it.
    c.Round(3, 7, 21, 17, 4, kInk);
    c.Round(4, 8, 20, 16, 3, body);
    if (zombie) {
        // Arms reaching forward and a torn sleeve.
        c.Rect(4, 15, 7, 22, kInk);
        c.Rect(17, 15, 20, 22, kInk);
        c.Rect(5, 15, 6, 21, Color32{150, 185, 110, 255});
        c.Rect(18, 15, 19, 21, Color32{150, 185, 110, 255});
        c.Rect(9, 8, 12, 10, Color32{90, 40, 40, 255});
    }
    // The head goes on after the body and arms, since it lies on top of them when seen from above.
    c.Circle(12, 12, 5.5f, kInk);
    c.Circle(12, 12, 4.5f, zombie ? Color32{150, 185, 110, 255} : kSkin);
    return c;
}

// A person lying down; the injured with a red cross, the dead greyed with a cross mark.
Canvas Lying(bool dead) {
    Canvas c(32, 20);
    const Color32 body = dead ? Color32{120, 120, 120, 255} : Color32{240, 240, 240, 255};
    c.Round(2, 5, 25, 15, 4, kInk);
    c.Round(3, 6, 24, 14, 3, body);
    c.Circle(26, 10, 5, kInk);
    c.Circle(26, 10, 4, dead ? Color32{160, 160, 160, 255} : kSkin);
    if (dead) {
        c.Line(9, 6, 17, 14, 2, kInk);
        c.Line(9, 14, 17, 6, 2, kInk);
    } else {
        c.Rect(11, 7, 14, 13, Color32{210, 30, 30, 255});
        // The half-pixel bounds widen to whole pixels, so this bar covers 7 x 4 pixels across the
        // upright one of 3 x 6.
        c.Rect(9.5f, 8.5f, 15.5f, 11.5f, Color32{210, 30, 30, 255});
    }
    return c;
}

Canvas Cuffs() {
    Canvas c(16, 8);
    c.Ring(4, 4, 3.5f, 1.5f, Color32{170, 170, 180, 255});
    c.Ring(12, 4, 3.5f, 1.5f, Color32{170, 170, 180, 255});
    c.Rect(7, 3.5f, 9, 4.5f, Color32{120, 120, 130, 255});
    return c;
}

// Vehicles from above, length along x (front to the right), white for the tint.
Canvas Vehicle(const std::string& kind) {
    if (kind == "Vehicle_bike" || kind == "Vehicle_horse") {
        Canvas c(48, 20);
        if (kind == "Vehicle_horse") {
            c.Round(6, 4, 40, 16, 6, kInk);
            c.Round(7, 5, 39, 15, 5, Color32{150, 110, 70, 255});
            c.Round(36, 7, 47, 13, 3, Color32{120, 85, 55, 255});
            // The saddle cloth is the one white part of the horse, so it is where a tint shows in
            // full.
            c.Rect(16, 6, 28, 14, kWhite);
        } else {
            c.Rect(2, 8, 46, 12, kInk);
            c.Round(10, 5, 38, 15, 4, kInk);
            c.Round(11, 6, 37, 14, 3, kWhite);
            c.Rect(40, 3, 43, 17, kInk);
        }
        return c;
    }
    if (kind == "Vehicle_heli") {
        Canvas c(128, 64);
        c.Rect(6, 29, 70, 35, kInk);
        c.Rect(8, 30, 70, 34, kWhite);
        c.Rect(2, 22, 8, 42, kInk);
        c.Round(54, 14, 116, 50, 16, kInk);
        c.Round(56, 16, 114, 48, 14, kWhite);
        c.Round(96, 22, 112, 42, 6, kGlass);
        // The rotor blades come last because they pass over the cabin and the glass.
        c.Line(40, 4, 124, 60, 3, Color32{60, 60, 60, 255});
        c.Line(40, 60, 124, 4, 3, Color32{60, 60, 60, 255});
        return c;
    }
    if (kind == "Vehicle_plane") {
        Canvas c(160, 128);
        c.Round(10, 54, 150, 74, 10, kInk);
        c.Round(12, 56, 148, 72, 8, kWhite);
        c.Round(70, 4, 94, 124, 6, kInk);
        c.Round(72, 6, 92, 122, 5, kWhite);
        c.Round(14, 40, 28, 88, 4, kWhite);
        c.Round(130, 58, 146, 70, 5, kGlass);
        return c;
    }
    struct Size {
        int w, h;
        // The place of the cab as a fraction of the length, so the parts hung on it move along
        // when the size changes.
        float cab;
    };
    static const std::map<std::string, Size> sizes{
        {"Vehicle_car", {128, 64, 0.62f}},   {"Vehicle_van", {144, 68, 0.74f}},   {"Vehicle_truck", {192, 76, 0.8f}},
        {"Vehicle_boat", {160, 72, 0.6f}},   {"Vehicle_jetski", {72, 36, 0.6f}},  {"Vehicle_pontoon", {176, 88, 0.7f}},
        {"Vehicle_ship", {256, 96, 0.66f}},
    };
    auto it = sizes.find(kind);
    const Size s = it == sizes.end() ? Size{128, 64, 0.62f} : it->second;
    Canvas c(s.w, s.h);
    const float W = static_cast<float>(s.w), H = static_cast<float>(s.h);
    const bool water = kind == "Vehicle_boat" || kind == "Vehicle_jetski" || kind == "Vehicle_pontoon" || kind == "Vehicle_ship";
    if (water) {
        // A hull with a pointed bow.
        c.Round(2, 4, W * 0.82f, H - 4, H * 0.2f, kInk);
        c.Round(4, 6, W * 0.8f, H - 6, H * 0.18f, kWhite);
        // The bow is built from one-pixel columns that shrink in a straight line. For the boat,
        // 160 x 72, half is 30 at x = 124.8, which meets the white hull's 6 to 66, and 15 at x =
        // 142.4. The ink column goes first and is 2 pixels longer at both ends, leaving the
        // outline.
        for (float x = W * 0.78f; x < W - 2; x += 1) {
            const float half = (H / 2 - 6) * (1 - (x - W * 0.78f) / (W * 0.22f));
            c.Rect(x, H / 2 - half - 2, x + 1, H / 2 + half + 2, kInk);
            c.Rect(x, H / 2 - half, x + 1, H / 2 + half, kWhite);
        }
        c.Round(W * s.cab - W * 0.16f, H * 0.3f, W * s.cab, H * 0.7f, 4, kShade);
        c.Round(W * s.cab - W * 0.06f, H * 0.34f, W * s.cab - 2, H * 0.66f, 3, kGlass);
        return c;
    }
    c.Round(2, 2, W - 2, H - 2, H * 0.16f, kInk);
    c.Round(4, 4, W - 4, H - 4, H * 0.14f, kWhite);
    // Windscreen and roof: the cab towards the front.
    c.Round(W * s.cab, H * 0.16f, W * s.cab + W * 0.1f, H * 0.84f, 5, kGlass);
    // For the car, W = 128 and cab = 0.62 put the cab line at 79.36: the glass runs from there to
    // 92.16, the roof from 40.96 back to 77.36, and the light bar from 53.76 to 58.88. The bar
    // lies within the roof and must therefore be painted after it.
    c.Round(W * s.cab - W * 0.3f, H * 0.2f, W * s.cab - 2, H * 0.8f, 5, kShade);
    // Light bar across the roof.
    c.Rect(W * s.cab - W * 0.2f, H * 0.28f, W * s.cab - W * 0.16f, H * 0.72f, Color32{240, 200, 40, 255});
    return c;
}

// The seat mark: a ring where a member sits.
Canvas Seat() {
    Canvas c(12, 12);
    c.Circle(6, 6, 5.5f, kInk);
    c.Circle(6, 6, 4, kWhite);
    return c;
}

// Draws the picture of a work object by name. A name that matches no branch gets the scorched
// ground, so a new kind needs its own branch as well as an entry in Painters.
Canvas Work(const std::string& name) {
    Canvas c(28, 28);
    if (name == "TechWork") {
        c.Round(3, 3, 25, 25, 3, kInk);
        c.Round(4, 4, 24, 24, 2, Color32{150, 120, 80, 255});
        c.Line(5, 5, 23, 23, 2, kInk);
        c.Line(5, 23, 23, 5, 2, kInk);
    } else if (name == "PoliceWork") {
        for (int y = 3; y < 25; ++y) {
            // The cone narrows from a half width of 11 at y = 3 to about 1.5 at y = 24; the added
            // 1 keeps the tip from vanishing. The colour changes at multiples of 5: rows 5 to 9
            // and 15 to 19 are white, the others orange.
            const float half = 10.0f * (1 - static_cast<float>(y - 3) / 22.0f) + 1;
            c.Rect(14 - half, static_cast<float>(y), 14 + half, static_cast<float>(y + 1),
                   (y / 5) % 2 ? kWhite : Color32{240, 110, 20, 255});
        }
    } else if (name == "MedicalWork") {
        c.Round(4, 6, 24, 22, 3, kInk);
        c.Round(5, 7, 23, 21, 2, kWhite);
        c.Rect(12, 9, 16, 19, Color32{210, 30, 30, 255});
        c.Rect(9, 12, 19, 16, Color32{210, 30, 30, 255});
    } else if (name == "SearchWork") {
        c.Ring(12, 16, 8, 3, kInk);
        c.Line(17, 10, 25, 3, 4, kInk);
    } else if (name == "DefuseWork") {
        c.Circle(13, 12, 9, kInk);
        c.Circle(12, 13, 3, Color32{110, 110, 110, 255});
        c.Line(19, 19, 24, 25, 2, Color32{150, 100, 40, 255});
        c.Circle(25, 26, 2, Color32{250, 200, 40, 255});
    } else if (name == "Waypoint") {
        c.Rect(6, 3, 8, 25, kInk);
        c.Rect(8, 15, 22, 25, Color32{240, 200, 40, 255});
    } else {  // FireWork: the scorched ground under a fire
        c.Circle(14, 14, 13, Color32{60, 40, 30, 200});
        c.Circle(14, 14, 8, Color32{90, 50, 30, 220});
    }
    return c;
}

// The icon glyphs of the work kinds, white on clear for the widget's tint.
Canvas WorkIcon(WorkType type) {
    Canvas c(24, 24);
    const Color32 k = kWhite;
    switch (type) {
        case WorkType::FIRE:
            c.Circle(12, 9, 7, k);
            // The flame is a disc with a tapering top: half is 7 at y = 9, matching the disc's
            // radius, and about 0.5 at y = 21. The clear circle afterwards cuts the hollow, so it
            // has to stay last.
            for (int y = 9; y < 22; ++y) {
                const float half = 7.0f * (1 - static_cast<float>(y - 9) / 13.0f);
                c.Rect(12 - half, static_cast<float>(y), 12 + half, static_cast<float>(y + 1), k);
            }
            c.Circle(12, 8, 3, Color32{0, 0, 0, 0});
            break;
        case WorkType::TECH:
            c.Line(5, 5, 17, 17, 4, k);
            c.Ring(18, 18, 5, 3, k);
            break;
        case WorkType::POLICE:
            c.Round(5, 4, 19, 20, 6, k);
            c.Rect(5, 14, 19, 21, k);
            // A clear rectangle punches the opening out of both shapes beneath it, so that the
            // background shows through instead of a tinted patch.
            c.Rect(10, 8, 14, 16, Color32{0, 0, 0, 0});
            break;
        case WorkType::MEDICAL:
            c.Rect(9, 3, 15, 21, k);
            c.Rect(3, 9, 21, 15, k);
            break;
        case WorkType::HANDCUFF:
            c.Ring(7, 12, 5, 2, k);
            c.Ring(17, 12, 5, 2, k);
            break;
        case WorkType::TICKET:
            c.Rect(5, 3, 19, 21, k);
            // Three slots at y = 7, 11 and 15. The height of 1.5 rounds up, so each clears two
            // rows.
            for (float y = 7; y < 19; y += 4) c.Rect(8, y, 16, y + 1.5f, Color32{0, 0, 0, 0});
            break;
        case WorkType::DEAD:
            c.Circle(12, 14, 8, k);
            c.Rect(8, 3, 16, 8, k);
            c.Circle(9, 14, 2, Color32{0, 0, 0, 0});
            c.Circle(15, 14, 2, Color32{0, 0, 0, 0});
            break;
        case WorkType::SEARCH:
            c.Ring(10, 14, 7, 3, k);
            c.Line(14, 9, 21, 2, 4, k);
            break;
        case WorkType::DYING:
            c.Circle(8, 15, 5, k);
            c.Circle(16, 15, 5, k);
            // The lower part of the heart widens upwards from a point: half is 0 at y = 3, so that
            // row stays empty, and about 9.2 at y = 14, where it runs into the two discs.
            for (int y = 3; y < 15; ++y) {
                const float half = 10.0f * static_cast<float>(y - 3) / 12.0f;
                c.Rect(12 - half, static_cast<float>(y), 12 + half, static_cast<float>(y + 1), k);
            }
            break;
        case WorkType::ONSITE_SEARCH:
            c.Ring(12, 12, 9, 2, k);
            c.Circle(12, 12, 3, k);
            break;
        case WorkType::REPRIMAND:
            c.Round(3, 8, 21, 21, 5, k);
            c.Line(6, 9, 4, 3, 3, k);
            break;
        case WorkType::BOMB:
            c.Circle(11, 11, 8, k);
            c.Line(15, 15, 21, 21, 2, k);
            break;
    }
    return c;
}

// A street seen from above: houses along the top with doorways, pavement and
// the road where the vehicles park; or a quay over open water. 24 x 14 units,
// so the backdrop shows around it.
Canvas BackgroundPicture(bool water) {
    constexpr int W = 768, H = 448;
    Canvas c(W, H);
    if (water) {
        c.Rect(0, 0, W, H, Color32{40, 110, 170, 255});
        // Every second row of waves is shifted by 40 pixels: y = 20 starts at x = 0, y = 68 at x =
        // 40. The rows run on under the quay, which is painted afterwards and hides them.
        for (int y = 20; y < H; y += 48)
            for (int x = (y / 48 % 2) * 40; x < W; x += 96) c.Rect(x, y, x + 36, y + 3, Color32{90, 160, 210, 255});
        c.Rect(0, 360, W, H, Color32{170, 160, 140, 255});
        c.Rect(0, 356, W, 362, kInk);
        // The posts reach down from the quay's edge over the water, so they follow both the quay
        // and its ink line.
        for (int x = 40; x < W; x += 120) c.Rect(x, 340, x + 16, 360, Color32{120, 90, 60, 255});
        return c;
    }
    c.Rect(0, 0, W, H, Color32{95, 97, 102, 255});
    // Lane marks along x.
    for (int x = 16; x < W; x += 64) c.Rect(x, 221, x + 32, 227, Color32{235, 235, 225, 255});
    c.Rect(0, 340, W, 376, Color32{185, 180, 170, 255});
    c.Rect(0, 40, W, 64, Color32{185, 180, 170, 255});
    // Houses with their doors (dark gaps) along the top.
    const Color32 roofs[] = {{170, 95, 75, 255}, {150, 130, 110, 255}, {120, 110, 140, 255}};
    // Six plots of 128 pixels fill the width of 768; a house takes 120 of them, which leaves a gap
    // of 8 between neighbours. The three roof colours repeat after the third house.
    for (int i = 0; i < 6; ++i) {
        const float x0 = 4.0f + static_cast<float>(i) * 128.0f;
        c.Rect(x0, 376, x0 + 120, H, roofs[i % 3]);
        c.Frame(x0, 376, x0 + 120, H, 3, kInk);
        // The door spans y 372 to 380: it overlaps the pavement by 4 rows and breaks through the
        // 3-pixel frame, so it must be drawn after the frame.
        c.Rect(x0 + 50, 372, x0 + 70, 380, Color32{90, 60, 40, 255});
    }
    return c;
}

// The backdrop under every stage: plain ground that frames the background.
Canvas Backdrop() {
    Canvas c(128, 128);
    c.Rect(0, 0, 128, 128, Color32{112, 140, 96, 255});
    // Odd rows of specks shift by 8, half the spacing of 16, so that the ground shows a staggered
    // pattern instead of a grid.
    for (int y = 4; y < 128; y += 16)
        for (int x = (y / 16 % 2) * 8; x < 128; x += 16) c.Rect(x, y, x + 2, y + 2, Color32{98, 126, 84, 255});
    return c;
}

// One unit wide: the fire scales its tiles to a sixth of itself.
Canvas FireTile() {
    Canvas c(32, 32);
    c.Round(0, 0, 32, 32, 6, Color32{240, 90, 20, 255});
    c.Circle(16, 15, 11, Color32{250, 170, 40, 255});
    c.Circle(16, 13, 6, Color32{255, 235, 140, 255});
    return c;
}

using Painter = std::function<std::shared_ptr<engine::Sprite>()>;

// The table is built once, on first use, and holds recipes: nothing is painted until Picture calls
// one. The key must equal the name given to Make, so that the sprite carries the name it is asked
// for by.
const std::map<std::string, Painter>& Painters() {
    static const std::map<std::string, Painter> painters = [] {
        std::map<std::string, Painter> p;
        p["Figure"] = [] { return Figure(false).Make("Figure"); };
        p["Zombie"] = [] { return Figure(true).Make("Zombie"); };
        p["Cuffs"] = [] { return Cuffs().Make("Cuffs"); };
        p["Injured"] = [] { return Lying(false).Make("Injured"); };
        p["Dead"] = [] { return Lying(true).Make("Dead"); };
        p["Seat"] = [] { return Seat().Make("Seat"); };
        for (const char* v : {"Vehicle_car", "Vehicle_van", "Vehicle_truck", "Vehicle_bike", "Vehicle_heli", "Vehicle_plane",
                              "Vehicle_horse", "Vehicle_boat", "Vehicle_jetski", "Vehicle_pontoon", "Vehicle_ship"})
            p[v] = [name = std::string(v)] { return Vehicle(name).Make(name); };
        for (const char* w : {"TechWork", "PoliceWork", "MedicalWork", "SearchWork", "DefuseWork", "Waypoint", "FireWork"})
            p[w] = [name = std::string(w)] { return Work(name).Make(name); };
        // Walks the work types by number from 0 to BOMB. A type numbered after BOMB would get no
        // picture, and WorkIconName would return an empty name for it.
        for (int t = 0; t <= static_cast<int>(WorkType::BOMB); ++t) {
            const auto type = static_cast<WorkType>(t);
            p[OnsiteArt::WorkIconName(type)] = [type] { return WorkIcon(type).Make(OnsiteArt::WorkIconName(type)); };
        }
        // The 2-pixel border leaves an opening of 60 x 8, exactly the size of the bar and its
        // background; the three sizes must change together.
        p["WidgetBorder"] = [] {
            Canvas c(64, 12);
            c.Frame(0, 0, 64, 12, 2, kWhite);
            return c.Make("WidgetBorder");
        };
        p["WidgetBar"] = [] {
            Canvas c(60, 8);
            c.Rect(0, 0, 60, 8, kWhite);
            // Left end at the pivot: the cut-off scales it from there.
            return c.Make("WidgetBar", {0, 0.5f});
        };
        p["WidgetBarBackground"] = [] {
            Canvas c(60, 8);
            c.Rect(0, 0, 60, 8, Color32{25, 25, 25, 200});
            return c.Make("WidgetBarBackground");
        };
        p["WidgetIconBack"] = [] {
            Canvas c(28, 28);
            c.Circle(14, 14, 14, Color32{25, 25, 25, 220});
            return c.Make("WidgetIconBack");
        };
        p["Blocked"] = [] {
            Canvas c(24, 24);
            c.Circle(12, 12, 11, Color32{200, 20, 20, 255});
            c.Circle(12, 12, 8, kWhite);
            c.Rect(5, 10, 19, 14, Color32{200, 20, 20, 255});
            return c.Make("Blocked");
        };
        p["Bullet"] = [] {
            Canvas c(6, 6);
            c.Circle(3, 3, 3, Color32{255, 230, 90, 255});
            return c.Make("Bullet");
        };
        p["FireTile"] = [] { return FireTile().Make("FireTile"); };
        // The pivot at the bottom centre keeps the foot in place when the height is scaled, so the
        // level rises and sinks from there. At 8 x 40 the gauge fills the opening of the 10 x 42
        // frame with its 1-pixel edge.
        p["WaterGauge"] = [] {
            Canvas c(8, 40);
            c.Rect(0, 0, 8, 40, Color32{60, 150, 240, 255});
            return c.Make("WaterGauge", {0.5f, 0});
        };
        p["WaterGaugeFrame"] = [] {
            Canvas c(10, 42);
            c.Frame(0, 0, 10, 42, 1, kInk);
            return c.Make("WaterGaugeFrame", {0.5f, 0});
        };
        p["BasicBackground"] = [] { return BackgroundPicture(false).Make("BasicBackground"); };
        p["BasicWater"] = [] { return BackgroundPicture(true).Make("BasicWater"); };
        p["background"] = [] { return Backdrop().Make("background"); };
        return p;
    }();
    return painters;
}

}  // namespace

namespace OnsiteArt {

// Paints a picture at the first request and afterwards returns the same shared sprite, so a change
// made to it shows wherever it is used. An unknown name gives null and is not stored. The cache
// has no lock, so calls must not overlap.
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    auto painter = Painters().find(name);
    if (painter == Painters().end()) return nullptr;
    return made[name] = painter->second();
}

// Collected once from the painters' keys, hence in the map's sorted order; asking for the names
// paints nothing.
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, painter] : Painters()) out.push_back(name);
        return out;
    }();
    return names;
}

std::string WorkIconName(WorkType type) {
    // The list is indexed by the enum's number, so its order must follow WorkType: a new type
    // needs its text at the matching place. The range check comes before the access and returns an
    // empty name for other values.
    static const char* const names[] = {"FIRE",  "TECH",   "POLICE", "MEDICAL",       "HANDCUFF",  "TICKET",
                                        "DEAD",  "SEARCH", "DYING",  "ONSITE_SEARCH", "REPRIMAND", "BOMB"};
    const int i = static_cast<int>(type);
    return i >= 0 && i <= static_cast<int>(WorkType::BOMB) ? std::string("Work_") + names[i] : std::string();
}

std::string VehiclePictureFor(const std::string& id) {
    // The tests look for a part anywhere in the id, with case mattering, and the first hit
    // decides, so their order counts. "boathuge" also contains "boat" and must be tested before
    // it; an id with both "prison" and "van" becomes a truck. An id without a hit is drawn as a
    // car, so the result is a registered picture in any case.
    auto has = [&](const char* part) { return id.find(part) != std::string::npos; };
    if (has("jetski")) return "Vehicle_jetski";
    if (has("pontoon")) return "Vehicle_pontoon";
    if (has("boathuge")) return "Vehicle_ship";
    if (has("boat")) return "Vehicle_boat";
    if (has("heli")) return "Vehicle_heli";
    if (has("plane")) return "Vehicle_plane";
    if (has("bike")) return "Vehicle_bike";
    if (has("horse")) return "Vehicle_horse";
    if (has("truck") || has("ladder") || has("tank") || has("cannon") || has("prison")) return "Vehicle_truck";
    if (has("van") || has("trans") || has("pickup")) return "Vehicle_van";
    return "Vehicle_car";
}

}  // namespace OnsiteArt
