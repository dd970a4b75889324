// The only translation unit of the baker that sees Cairo.
#include "tools/citybake/Pictures.h"

#include <cairo.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace citybake {

namespace {

// Channels run from 0 to 1, as Cairo takes them; Packed turns them back into bytes.
struct Colour {
    double r, g, b;
};
Colour Rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

struct Palette {
    Colour land, green, woods, water, buildings;
    // Roads by size: large (class 16 and more), middle (12..15), small
    // (6..11), service (0..5), paths (negative).
    Colour roads[5];
    // Chooses both the antialiasing in Canvas and the blends in StoredPalette. The two belong
    // together: smoothed edges without stored blends would snap to the nearest plain colour, and
    // blends without smoothing would only lengthen the palette.
    bool smooth;
};

// The palettes are static because Canvas keeps a reference to the one it is given. The
// initialisers follow the member order of Palette: land, green, woods, water, buildings, then the
// five road sizes.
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

// The result indexes both Palette::roads and kRoadWidth, so the three must keep the same order.
// Class 13 gives 1, class 0 gives 3 and class -1 gives 4.
int RoadSize(int16_t roadClass) {
    if (roadClass >= 16) return 0;
    if (roadClass >= 12) return 1;
    if (roadClass >= 6) return 2;
    if (roadClass >= 0) return 3;
    return 4;
}
// Line widths in pixels at zoom 14 (a pixel is about 6.9 m at the equator);
// a picture of a larger tile draws them thinner, in proportion.
constexpr double kRoadWidth[5] = {4.0, 3.0, 2.0, 1.2, 0.8};
// The projected world is one equator long, 2 * pi * radius, and zoom 14 cuts it into 2^14 = 16384
// tiles a side.
const double kZoom14TileSide = 2.0 * std::numbers::pi * kEarthRadius / 16384.0;

using Pixels = std::vector<uint32_t>;  // 0x00RRGGBB, row by row from the top

// Adding 0.5 rounds to the nearest byte, so a colour made by Rgb comes back exactly: 242 / 255 *
// 255 + 0.5 is cut to 242 even if the division was slightly off.
uint32_t Packed(Colour c) {
    auto channel = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// The palette a picture is stored with. The data style is drawn without
// smoothing, so its colours are exact; the look style's smoothed edges are
// kept as blends of each two of its colours, in quarters.
std::vector<uint32_t> StoredPalette(const Palette& palette) {
    // Ten colours at most, so at most 10 + 45 pairs * 3 blends = 145 entries. PalettePng stores an
    // index in one byte, so a longer list of colours must still end up at 256 entries or fewer.
    std::vector<uint32_t> base = {Packed(palette.land), Packed(palette.green), Packed(palette.woods),
                                  Packed(palette.water), Packed(palette.buildings)};
    for (const Colour& c : palette.roads) base.push_back(Packed(c));
    std::sort(base.begin(), base.end());
    base.erase(std::unique(base.begin(), base.end()), base.end());
    std::vector<uint32_t> out = base;
    if (palette.smooth)
        for (std::size_t i = 0; i < base.size(); ++i)
            for (std::size_t j = i + 1; j < base.size(); ++j)
                for (int q = 1; q <= 3; ++q) {
                    uint32_t blend = 0;
                    for (int shift = 0; shift <= 16; shift += 8) {
                        // Each channel is mixed on its own, and the + 2 rounds the quarter to the
                        // nearest value. Between 205 and 242 the first step is (205 * 3 + 242 + 2)
                        // / 4 = 214.
                        const int a = static_cast<int>(base[i] >> shift & 0xff), b = static_cast<int>(base[j] >> shift & 0xff);
                        blend |= static_cast<uint32_t>((a * (4 - q) + b * q + 2) / 4) << shift;
                    }
                    out.push_back(blend);
                }
    // Different pairs can blend to the same colour. Sorting also fixes the order of the entries,
    // which decides the indices in the file.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Appends one PNG chunk: length, type, data and checksum. The type must have four characters. The
// length counts the data alone, while the checksum covers type and data together.
void Chunk(std::string& png, const char* type, const std::string& data) {
    auto be32 = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>(v >> shift & 0xff));
    };
    be32(static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    be32(static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// An 8-bit palette PNG of the pixels, each pixel stored as the nearest colour
// of the palette: a flat map keeps a few colours, and a palette picture is a
// fraction of the size of a full-colour one. The same pixels give the same
// bytes.
std::string PalettePng(const Pixels& pixels, int width, int height, const std::vector<uint32_t>& palette) {
    // Remembers the answer for each colour already met, so the search through the palette runs
    // once per distinct colour and not once per pixel.
    std::map<uint32_t, uint8_t> nearest;
    auto indexOf = [&](uint32_t c) {
        auto it = nearest.find(c);
        if (it != nearest.end()) return it->second;
        std::size_t best = 0;
        // Below zero means that nothing has been compared yet. The strict comparison further down
        // keeps the first of two equally near entries, so the choice is the same on every run.
        long bestDistance = -1;
        for (std::size_t k = 0; k < palette.size(); ++k) {
            long d = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const long diff = static_cast<long>(c >> shift & 0xff) - static_cast<long>(palette[k] >> shift & 0xff);
                d += diff * diff;
            }
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = k;
            }
        }
        // The cast holds only for palettes of at most 256 entries; a larger index would wrap to a
        // wrong colour.
        return nearest[c] = static_cast<uint8_t>(best);
    };
    std::string raw;
    // Each row is one filter byte and one index per pixel: 256 * 257 = 65792 bytes for a picture
    // of the usual size.
    raw.reserve(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter: palette rows compress best as they are
        // The mask drops the top byte, which Cairo leaves unused in this format; otherwise equal
        // colours could look different to the lookup.
        for (int x = 0; x < width; ++x)
            raw.push_back(static_cast<char>(indexOf(pixels[static_cast<std::size_t>(y) * width + x] & 0xffffff)));
    }
    // The worst-case size for the buffer. compress2 replaces it with the size really used, and the
    // string is cut to that afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 9) != Z_OK)
        throw std::runtime_error("cannot compress a picture");
    packed.resize(packedSize);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    for (uint32_t v : {static_cast<uint32_t>(width), static_cast<uint32_t>(height)})
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<char>(v >> shift & 0xff));
    // The length is given because the text holds zero bytes; without it the string would end after
    // the first two.
    header += std::string("\x08\x03\x00\x00\x00", 5);  // 8 bits, palette, deflate, no filter set, no interlace
    Chunk(png, "IHDR", header);
    std::string plte;
    // Entries are written in palette order, since the pixel indices refer to positions in this
    // same list.
    for (uint32_t c : palette)
        for (int shift = 16; shift >= 0; shift -= 8) plte.push_back(static_cast<char>(c >> shift & 0xff));
    Chunk(png, "PLTE", plte);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    return png;
}

// One tile's drawing surface. The constructor sets the mapping from projected coordinates to
// pixels, the Fill and Stroke calls paint over one another in call order, and Png reads the result
// back and stores it with the palette's colours.
class Canvas {
public:
    Canvas(const Box& box, const Palette& palette)
        : box(box), scale(kPictureSize / (box.xMax - box.xMin)), palette(palette),
          surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureSize, kPictureSize), cairo_surface_destroy),
          cr(cairo_create(surface.get()), cairo_destroy) {
        // A box without width has made the scale infinite, and a reversed one has made it
        // negative. The height is tested separately because the scale comes from the width alone.
        if (!(std::isfinite(scale) && scale > 0) || !(box.yMax > box.yMin))
            throw std::runtime_error("the tile has no size");
        // Cairo reports a failed creation through the object's status and does not return null.
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS || cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot make a picture surface");
        cairo_set_antialias(cr.get(), palette.smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        // With even-odd filling a hole stays open whichever way round its ring runs.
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

    // Skips shapes that have no area or lie wholly beyond the margin. What remains is handed over
    // whole, and Cairo cuts it at the surface's edge.
    void Fill(const Polygon& polygon, Colour c) {
        if (polygon.outer.size() < 3 || !BoxOf(polygon.outer).Intersects(margin)) return;
        Ring(polygon.outer);
        // The outer ring and its holes must form one path before the fill, or the holes would be
        // painted instead of left out.
        for (const citybake::Ring& hole : polygon.holes) Ring(hole);
        cairo_set_source_rgb(cr.get(), c.r, c.g, c.b);
        cairo_fill(cr.get());
    }

    // The width is in pixels, already multiplied by WidthScale; the points are in projected
    // coordinates.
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

    // Road widths shrink with the pixels of a tile larger than zoom 14's.
    double WidthScale() const { return scale * kZoom14TileSide / kPictureSize; }

    std::string Png() {
        // Cairo may still hold pending drawing; the pixels are complete only after the flush.
        cairo_surface_flush(surface.get());
        // A Cairo context keeps its first error, so this one test covers every drawing call before
        // it.
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS || cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot draw a picture");
        const unsigned char* data = cairo_image_surface_get_data(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        Pixels pixels(static_cast<std::size_t>(kPictureSize) * kPictureSize);
        // Copied row by row because the surface's stride can be longer than a row of pixels.
        for (int y = 0; y < kPictureSize; ++y)
            std::memcpy(&pixels[static_cast<std::size_t>(y) * kPictureSize], data + static_cast<std::ptrdiff_t>(y) * stride,
                        kPictureSize * sizeof(uint32_t));
        return PalettePng(pixels, kPictureSize, kPictureSize, StoredPalette(palette));
    }

private:
    // Rows count down from the north edge, so y is turned over. In a box from 0 to 512 both ways
    // the scale is 0.5, and the point (100, 412) lands on pixel (50, 50).
    std::pair<double, double> Pixel(Vec2 p) const { return {(p.x - box.xMin) * scale, (box.yMax - p.y) * scale}; }
    // Adds a closed outline to the current path without painting it. Inside the class this name
    // hides the Ring type, hence the qualified citybake::Ring.
    void Ring(const citybake::Ring& ring) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const auto [x, y] = Pixel(ring[i]);
            if (i == 0) cairo_move_to(cr.get(), x, y);
            else cairo_line_to(cr.get(), x, y);
        }
        cairo_close_path(cr.get());
    }

    Box box, margin;
    // Pixels per projected unit. For a zoom-14 tile WidthScale is then 1; a zoom-13 tile is twice
    // as wide, which halves it, and the largest roads go from 4 pixels to 2.
    double scale;
    const Palette& palette;
    // Declared before the context, which is created from it; members are destroyed in reverse, so
    // the context goes first.
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface;
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr;
};

}  // namespace

std::string DrawTilePicture(const MapLayers& layers, const Box& tileBox, PictureStyle style) {
    const Palette& palette = PaletteOf(style);
    Canvas canvas(tileBox, palette);
    // The paint order decides what shows where shapes overlap: water covers woods, buildings cover
    // water, and roads lie on top.
    canvas.Fill(palette.land);
    for (const Polygon& p : layers.green) canvas.Fill(p, palette.green);
    for (const Polygon& p : layers.woods) canvas.Fill(p, palette.woods);
    for (const Polygon& p : layers.water) canvas.Fill(p, palette.water);
    for (const Polygon& p : layers.buildings) canvas.Fill(p, palette.buildings);
    // Smaller roads first, so that larger ones pass over them.
    for (int size = 4; size >= 0; --size)
        for (const MapLayers::Road& road : layers.roads)
            if (RoadSize(road.roadClass) == size)
                canvas.Stroke(road.points, kRoadWidth[size] * canvas.WidthScale(), palette.roads[size]);
    return canvas.Png();
}

std::string PlainPicture(uint8_t r, uint8_t g, uint8_t b) {
    const uint32_t c = uint32_t{r} << 16 | uint32_t{g} << 8 | b;
    // With a single palette entry each pixel gets index 0, so the colour is stored exactly.
    return PalettePng(Pixels(static_cast<std::size_t>(kPictureSize) * kPictureSize, c), kPictureSize, kPictureSize, {c});
}

}  // namespace citybake

namespace citybake {

std::string TilePictureOrPlain(const MapLayers& layers, const Box& tileBox, PictureStyle style,
                               const std::string& name, Report& report) {
    try {
        return DrawTilePicture(layers, tileBox, style);
    } catch (const std::exception& e) {
        // The name tells which picture failed; the error text alone need not.
        report.Skip("pictures that cannot be drawn", name + ": " + e.what() + "; it gets the unloaded colour");
        return PlainPicture(kUnloadedColour[0], kUnloadedColour[1], kUnloadedColour[2]);
    }
}

}  // namespace citybake
