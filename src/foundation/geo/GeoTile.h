#pragma once
// One map tile: numbers, zoom and north-west corner. `my` grows southward and
// `lat` is the mirrored latitude of the northern edge (negative in the north).
#include <cstdint>
#include <string>

class GeoTile {
public:
    GeoTile() = default;
    GeoTile(std::int64_t tx, std::int64_t ty, float mx, float my, float lon, float lat, int zoom)
        : tx(tx), ty(ty), mx(mx), my(my), lat(lat), lon(lon), zoom(zoom) {}

    std::string ToString() const {
        return "tile_tx" + std::to_string(tx) + "_ty" + std::to_string(ty) + "_z" + std::to_string(zoom);
    }

    std::int64_t tx = 0;
    std::int64_t ty = 0;
    float mx = 0;
    float my = 0;
    float lat = 0;
    float lon = 0;
    int zoom = 0;
};
