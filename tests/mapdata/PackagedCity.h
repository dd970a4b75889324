#pragma once
// The packaged Monaco tiles (every tile of its grid) decoded into one
// city-data record, with world coordinates worked out from the Mercator
// vertices as the city builder does (origin at the top-left vertex, z growing
// north, metres per unit of the map). A missing or unreadable tile throws,
// naming it: a city with a hole would pass for the whole one. Shared by the
// tests and the benchmarks of the map data, with the packaged cities' grids.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/maths/MetricUnits.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "mapdata/tiles/TileCodec.h"
#include "tests/mapdata/PackagedGrid.h"

inline std::shared_ptr<CityData> LoadPackagedMonaco() {
    MessagePackOptions::InstallDefault();
    auto city = std::make_shared<CityData>();
    const PackagedGrid& grid = MonacoGrid();
    for (std::int64_t tx = grid.tx; tx < grid.tx + grid.w; ++tx)
        for (std::int64_t ty = grid.ty; ty < grid.ty + grid.h; ++ty) {
            const std::string name = std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/tile_tx" + std::to_string(tx) +
                                     "_ty" + std::to_string(ty) + "_z" + std::to_string(grid.zoom) + "_v1.0";
            std::ifstream in(name, std::ios::binary);
            if (!in) throw std::runtime_error("no packaged tile " + name);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            auto tile = TileCodec::DecodeCityDataTile(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), DataFormat::MSGPACK);
            if (!tile.ok() || !tile.record) throw std::runtime_error("unreadable packaged tile " + name);
            const CityData& t = *tile.record;
            city->buildings.insert(city->buildings.end(), t.buildings.begin(), t.buildings.end());
            city->highways.insert(city->highways.end(), t.highways.begin(), t.highways.end());
            city->poi.insert(city->poi.end(), t.poi.begin(), t.poi.end());
        }
    float ox = 1e30f, oy = -1e30f;
    const auto extent = [&](const OsmShape& s) {
        for (float x : s.x) ox = std::min(ox, x);
        for (float y : s.y) oy = std::max(oy, y);
    };
    for (const auto& s : city->highways) if (s) extent(*s);
    const float mpu = static_cast<float>(MetricUnits::METERS_PER_UNIT());
    const auto place = [&](OsmShape& s) {
        s.worldCoordinates.clear();
        for (std::size_t i = 0; i < s.x.size() && i < s.y.size(); ++i)
            s.worldCoordinates.push_back({(s.x[i] - ox) / mpu, 0, (s.y[i] - oy) / mpu});
        s.ResetCenter();
    };
    for (const auto& s : city->buildings) if (s) place(*s);
    for (const auto& s : city->highways) if (s) place(*s);
    for (const auto& s : city->poi) if (s) place(*s);
    return city;
}
