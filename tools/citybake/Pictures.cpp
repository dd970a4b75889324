// The only translation unit of the baker that sees Cairo.
#include "tools/citybake/Pictures.h"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace citybake {

namespace {

struct Colour {
    double r, g, b;
};
Colour Rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

struct Palette {
    Colour land, green, woods, water, buildings;
    // Roads by size: large (class 16 and more), middle (12..15), small
    // (6..11), service (0..5), paths (negative).
    Colour roads[5];
    bool smooth;
};

const Palette& PaletteOf(PictureStyle style) {
    static const Palette look{Rgb(242, 239, 233),
                              Rgb(205, 230, 185),
                              Rgb(172, 208, 158),
                              Rgb(158, 197, 232),
                              Rgb(217, 208, 199),
                              {Rgb(247, 200, 120), Rgb(252, 234, 170), Rgb(255, 255, 255), Rgb(255, 255, 255),
                               Rgb(196, 184, 170)},
                              true};
    // Only water is red: every other colour keeps red at 0.
    static const Palette data{Rgb(0, 0, 0),
                              Rgb(0, 160, 0),
                              Rgb(0, 110, 0),
                              Rgb(255, 0, 0),
                              Rgb(0, 0, 200),
                              {Rgb(0, 0, 255), Rgb(0, 0, 255), Rgb(0, 0, 255), Rgb(0, 0, 255), Rgb(0, 0, 128)},
                              false};
    return style == PictureStyle::Look ? look : data;
}

int RoadSize(int16_t roadClass) {
    if (roadClass >= 16) return 0;
    if (roadClass >= 12) return 1;
    if (roadClass >= 6) return 2;
    if (roadClass >= 0) return 3;
    return 4;
}
// Line widths in pixels at zoom 14 (a pixel is about 6.9 m at the equator).
constexpr double kRoadWidth[5] = {4.0, 3.0, 2.0, 1.2, 0.8};

class Canvas {
public:
    Canvas(const Box& box, const Palette& palette)
        : box(box), scale(kPictureSize / (box.xMax - box.xMin)),
          surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureSize, kPictureSize), cairo_surface_destroy),
          cr(cairo_create(surface.get()), cairo_destroy) {
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS || cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot make a picture surface");
        cairo_set_antialias(cr.get(), palette.smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_EVEN_ODD);
        cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
        // Shapes reaching past the tile's edge (roads' widths) are drawn too.
        margin = Box{box.xMin - 20 / scale, box.yMin - 20 / scale, box.xMax + 20 / scale, box.yMax + 20 / scale};
    }

    void Fill(Colour c) {
        cairo_set_source_rgb(cr.get(), c.r, c.g, c.b);
        cairo_paint(cr.get());
    }

    void Fill(const Polygon& polygon, Colour c) {
        if (polygon.outer.size() < 3 || !BoxOf(polygon.outer).Intersects(margin)) return;
        Ring(polygon.outer);
        for (const citybake::Ring& hole : polygon.holes) Ring(hole);
        cairo_set_source_rgb(cr.get(), c.r, c.g, c.b);
        cairo_fill(cr.get());
    }

    void Stroke(const std::vector<Vec2>& line, double width, Colour c) {
        if (line.size() < 2 || !BoxOf(line).Intersects(margin)) return;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto [x, y] = Pixel(line[i]);
            if (i == 0) cairo_move_to(cr.get(), x, y);
            else cairo_line_to(cr.get(), x, y);
        }
        cairo_set_source_rgb(cr.get(), c.r, c.g, c.b);
        cairo_set_line_width(cr.get(), width);
        cairo_stroke(cr.get());
    }

    std::string Png() {
        cairo_surface_flush(surface.get());
        std::string bytes;
        auto write = [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        };
        if (cairo_surface_write_to_png_stream(surface.get(), write, &bytes) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot encode a picture");
        return bytes;
    }

private:
    std::pair<double, double> Pixel(Vec2 p) const { return {(p.x - box.xMin) * scale, (box.yMax - p.y) * scale}; }
    void Ring(const citybake::Ring& ring) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const auto [x, y] = Pixel(ring[i]);
            if (i == 0) cairo_move_to(cr.get(), x, y);
            else cairo_line_to(cr.get(), x, y);
        }
        cairo_close_path(cr.get());
    }

    Box box, margin;
    double scale;
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface;
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr;
};

}  // namespace

std::string DrawTilePicture(const MapLayers& layers, const Box& tileBox, PictureStyle style) {
    const Palette& palette = PaletteOf(style);
    Canvas canvas(tileBox, palette);
    canvas.Fill(palette.land);
    for (const Polygon& p : layers.green) canvas.Fill(p, palette.green);
    for (const Polygon& p : layers.woods) canvas.Fill(p, palette.woods);
    for (const Polygon& p : layers.water) canvas.Fill(p, palette.water);
    for (const Polygon& p : layers.buildings) canvas.Fill(p, palette.buildings);
    // Smaller roads first, so that larger ones pass over them.
    for (int size = 4; size >= 0; --size)
        for (const MapLayers::Road& road : layers.roads)
            if (RoadSize(road.roadClass) == size) canvas.Stroke(road.points, kRoadWidth[size], palette.roads[size]);
    return canvas.Png();
}

}  // namespace citybake
