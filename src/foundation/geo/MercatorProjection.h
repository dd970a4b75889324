#pragma once
// Constants and conversions of the spherical (Web) Mercator projection, all in
// single precision. "my" values grow southward: metersToLat of a south-growing
// value gives the latitude mirrored at the equator.
#include <string>

class MercatorProjection {
public:
    static constexpr float SM_A = 6378137.0f;
    static constexpr float INIT_RES = 40075016.0f;
    static constexpr float ORIGIN_SHIFT = 20037508.0f;
    static constexpr float INIT_RES_divine2 = INIT_RES / 2;
    static constexpr float INIT_RES_divine4 = INIT_RES / 4;
    static constexpr float INIT_RES_divine8 = INIT_RES / 8;
    static constexpr float INIT_RES_divine16 = INIT_RES / 16;
    static constexpr float INIT_RES_divine32 = INIT_RES / 32;
    static constexpr float INIT_RES_divine64 = INIT_RES / 64;
    static constexpr float INIT_RES_divine2048 = INIT_RES / 2048;
    static constexpr float INIT_RES_divine16384 = INIT_RES / 16384;
    static constexpr float PI = 3.1415927f;

    static float degToRad(float a) { return a * PI / 180.0f; }
    // Mercator metres covered by one tile at the zoom.
    static float resolution(int zoom);
    static float resolutionOld(int zoom);
    static float metersToLon(float mx);
    static float metersToLat(float my);
    static float MetersScaler(float lat);
    // Degrees and whole minutes with hemisphere letters: "52°13'N 21°0'E".
    static std::string LatLonToString(float lat, float lon);

    float projLatToMeters(float lat) const;
    float projLonToMeters(float lon) const;
};
