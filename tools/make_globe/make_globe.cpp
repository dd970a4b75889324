// Paints the menu globe's pictures: the planet (an equirectangular map of
// made-up continents with a faint graticule), the city marker's glow and the
// shading laid over the globe's disc. Everything is computed from fixed
// seeds, and the PNGs are stored without compression, so the same source
// always writes the same bytes.
//   make_globe DATA_DIR           writes Graphics/Menu/*.png under DATA_DIR
//   make_globe --check DATA_DIR   fails (listing them) when a file differs
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "../common/PackagedFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
    void Set(int x, int y, double r, double g, double b, double a) {
        auto c = [](double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        p[0] = c(r);
        p[1] = c(g);
        p[2] = c(b);
        p[3] = c(a);
    }
};

Picture Blank(int w, int h) { return {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 0)}; }

// ---- PNG with stored (uncompressed) deflate blocks -------------------------

std::uint32_t Crc(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0xFFFFFFFFu) {
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

void Put32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
}

void Chunk(std::string& out, const char* type, const std::string& body) {
    Put32(out, static_cast<std::uint32_t>(body.size()));
    std::string typed = std::string(type, 4) + body;
    out += typed;
    Put32(out, Crc(reinterpret_cast<const std::uint8_t*>(typed.data()), typed.size()) ^ 0xFFFFFFFFu);
}

std::string EncodePng(const Picture& p) {
    std::string raw;
    for (int y = 0; y < p.height; ++y) {
        raw.push_back(0);  // no filter
        raw.append(reinterpret_cast<const char*>(&p.rgba[static_cast<std::size_t>(y) * p.width * 4]),
                   static_cast<std::size_t>(p.width) * 4);
    }
    std::string z = "\x78\x01";
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw, at, n);
        if (last) break;
    }
    Put32(z, (b << 16) | a);
    std::string header;
    Put32(header, static_cast<std::uint32_t>(p.width));
    Put32(header, static_cast<std::uint32_t>(p.height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
    std::string out = "\x89PNG\r\n\x1a\n";
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", "");
    return out;
}

// ---- noise ------------------------------------------------------------------

double Hash(int x, int y, int z, std::uint32_t seed) {
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 0x8DA6B343u) ^ (static_cast<std::uint32_t>(y) * 0xD8163841u) ^
                      (static_cast<std::uint32_t>(z) * 0xCB1AB31Fu);
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

double Smooth(double t) { return t * t * (3 - 2 * t); }

// Value noise on the 3D lattice: sampled on the sphere it has no seam.
double Noise(double x, double y, double z, std::uint32_t seed) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y)),
              iz = static_cast<int>(std::floor(z));
    const double fx = Smooth(x - ix), fy = Smooth(y - iy), fz = Smooth(z - iz);
    double v = 0;
    for (int dz = 0; dz < 2; ++dz)
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                v += Hash(ix + dx, iy + dy, iz + dz, seed) * (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy) *
                     (dz ? fz : 1 - fz);
    return v;
}

double Fractal(double x, double y, double z, std::uint32_t seed) {
    double sum = 0, amp = 0.5, f = 1;
    for (int o = 0; o < 6; ++o) {
        sum += amp * Noise(x * f, y * f, z * f, seed + o * 101);
        amp *= 0.5;
        f *= 2.03;
    }
    return sum;
}

struct Dir {
    double x, y, z;
};
Dir FromLatLon(double lat, double lon) {
    return {std::cos(lat) * std::sin(lon), std::sin(lat), -std::cos(lat) * std::cos(lon)};
}

// ---- the pictures -----------------------------------------------------------

// u runs from longitude -180 (left) eastwards, v from the north (top row).
Picture Planet() {
    Picture p = Blank(512, 256);
    // The menu's campaign city lies on land: the land rises around it.
    const Dir home = FromLatLon(43.7 * kPi / 180, 7.4 * kPi / 180);
    for (int y = 0; y < p.height; ++y) {
        const double lat = (0.5 - (y + 0.5) / p.height) * kPi;
        for (int x = 0; x < p.width; ++x) {
            const double lon = ((x + 0.5) / p.width - 0.5) * 2 * kPi;
            const Dir d = FromLatLon(lat, lon);
            double h = Fractal(d.x * 1.7 + 11, d.y * 1.7 + 5, d.z * 1.7 + 3, 7);
            const double near = d.x * home.x + d.y * home.y + d.z * home.z;
            h += 0.3 * std::max(0.0, (near - 0.96) / 0.04);
            const double ice = std::fabs(lat) * 180 / kPi;
            double r, g, b;
            if (h < 0.52) {  // sea, lighter over the shelves
                const double shelf = std::clamp((h - 0.40) / 0.12, 0.0, 1.0);
                r = 0.03 + 0.05 * shelf;
                g = 0.10 + 0.16 * shelf;
                b = 0.22 + 0.22 * shelf;
            } else {  // land, greener low and browner high
                const double up = std::clamp((h - 0.52) / 0.2, 0.0, 1.0);
                const double grain = Fractal(d.x * 9, d.y * 9, d.z * 9, 31) - 0.5;
                r = 0.16 + 0.30 * up + 0.08 * grain;
                g = 0.36 + 0.08 * up + 0.08 * grain;
                b = 0.18 + 0.02 * up;
            }
            const bool icy = ice > 72 - 8 * Fractal(d.x * 4, d.y * 4, d.z * 4, 53);
            if (icy) r = g = b = 0.86;
            // The graticule every 30 degrees, faint, as on a control-room screen.
            const double latDeg = lat * 180 / kPi, lonDeg = lon * 180 / kPi;
            const double toLat = std::fabs(latDeg / 30 - std::round(latDeg / 30)) * 30;
            const double toLon = std::fabs(lonDeg / 30 - std::round(lonDeg / 30)) * 30 * std::cos(lat);
            if (!icy && ice < 75 && std::min(toLat, toLon) < 0.35) {
                r += 0.10;
                g += 0.22;
                b += 0.26;
            }
            p.Set(x, y, r, g, b, 1);
        }
    }
    return p;
}

// A warm point of light fading out to the edge.
Picture CityLight() {
    Picture p = Blank(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double dx = (x + 0.5) / 32 - 1, dy = (y + 0.5) / 32 - 1;
            const double d = std::sqrt(dx * dx + dy * dy);
            const double core = std::clamp(1 - d / 0.25, 0.0, 1.0);
            const double halo = std::pow(std::clamp(1 - d, 0.0, 1.0), 2.2);
            p.Set(x, y, 1, 0.78 + 0.22 * core, 0.35 + 0.65 * core, std::min(1.0, halo + core));
        }
    return p;
}

// Laid over the globe's disc, facing the camera: light from the upper left,
// the night side dark, and a thin blue rim of air at the edge.
Picture Shade() {
    Picture p = Blank(256, 256);
    const double lx = -0.45, ly = 0.45, lz = -0.77;  // towards the viewer's upper left
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // The disc fills 0.92 of the picture; the rim glows outside it.
            const double dx = ((x + 0.5) / 128 - 1) / 0.92, dy = (1 - (y + 0.5) / 128) / 0.92;
            const double d2 = dx * dx + dy * dy;
            if (d2 <= 1) {
                const double nz = -std::sqrt(1 - d2);
                const double light = std::max(0.0, dx * lx + dy * ly + nz * lz);
                const double dark = std::clamp(0.85 - light * 1.1, 0.0, 0.8);
                const double rim = std::pow(d2, 6) * 0.5;
                p.Set(x, y, 0.15 * rim / std::max(1e-3, dark + rim), 0.35 * rim / std::max(1e-3, dark + rim),
                      0.6 * rim / std::max(1e-3, dark + rim), std::min(1.0, dark + rim));
            } else {
                const double out = std::sqrt(d2) - 1;
                const double glow = std::clamp(1 - out / 0.07, 0.0, 1.0);
                p.Set(x, y, 0.35, 0.65, 1, 0.55 * glow * glow);
            }
        }
    return p;
}

const std::vector<packaged::Output>& AllPictures() {
    static const std::vector<packaged::Output> pictures = {
        {"Graphics/Menu/globe.png", EncodePng(Planet())},
        {"Graphics/Menu/globe_city_light.png", EncodePng(CityLight())},
        {"Graphics/Menu/globe_shade.png", EncodePng(Shade())}};
    return pictures;
}

}  // namespace

int main(int argc, char** argv) {
    return packaged::WriteOrCheck(argc, argv, "make_globe", "globe picture(s)", "globe_pictures", AllPictures);
}
