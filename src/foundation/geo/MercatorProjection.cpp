/*
 * Converts between degrees and spherical Mercator metres, and gives the size of a tile from a
 * constant or, for the remaining zooms, by division.
 */
#include "foundation/geo/MercatorProjection.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

float MercatorProjection::resolution(int zoom) {
    switch (zoom) {
        case 0: return INIT_RES;
        case 1: return INIT_RES_divine2;
        case 2: return INIT_RES_divine4;
        case 3: return INIT_RES_divine8;
        case 4: return INIT_RES_divine16;
        case 5: return INIT_RES_divine32;
        case 6: return INIT_RES_divine64;
        case 11: return INIT_RES_divine2048;
        case 14: return INIT_RES_divine16384;
        // Zoom 7, for example, has no constant and gets INIT_RES / 128.
        default: return resolutionOld(zoom);
    }
}

float MercatorProjection::resolutionOld(int zoom) { return INIT_RES / std::pow(2.0f, static_cast<float>(zoom)); }

float MercatorProjection::metersToLon(float mx) { return mx / ORIGIN_SHIFT * 180.0f; }

float MercatorProjection::metersToLat(float my) {
    float arg = my / ORIGIN_SHIFT * 180.0f * PI / 180.0f;
    return (2.0f * std::atan(std::exp(arg)) - PI / 2.0f) * 57.295776f;
}

// The stretch is 2 at 60 degrees; the floor under the cosine caps it at 1000 towards the poles.
float MercatorProjection::MetersScaler(float lat) { return 1.0f / std::max(std::cos(degToRad(lat)), 0.001f); }

std::string MercatorProjection::LatLonToString(float lat, float lon) {
    auto part = [](double v, const char* negative, const char* positive) {
        double whole = std::trunc(v);
        long long degrees = static_cast<long long>(std::fabs(whole));
        // Both parts are cut toward zero and lose their sign, which the letter carries: -0.5 gives
        // 0 degrees 30 minutes S. Zero itself counts as N or E.
        long long minutes = static_cast<long long>(std::fabs(std::trunc((v - whole) * 60.0)));
        return fmt::format("{}°{}'{}", degrees, minutes, v < 0 ? negative : positive);
    };
    return part(lat, "S", "N") + " " + part(lon, "W", "E");
}

float MercatorProjection::projLatToMeters(float lat) const {
    float phi = degToRad(lat);
    // At 90 degrees the single-precision cosine can come out as zero or slightly negative; the
    // floor keeps the divisor positive there.
    return std::log((1.0f + std::sin(phi)) / std::max(std::cos(phi), 0.001f)) * SM_A;
}

float MercatorProjection::projLonToMeters(float lon) const { return degToRad(lon) * SM_A; }
