#pragma once
// A packaged city as the map root hands it to the city-area factory: its
// tiles decoded and merged, world coordinates made on the merged data with
// the map's mapper (origin at the top-left tile), and its districts data with
// world coordinates. Shared by the tests and the benchmarks of the city.
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/world/CityGeometryConfig.h"
#include "citybuilder/builder/WorldCoordinatesCreator.h"
#include "foundation/geo/GeoTiling.h"
#include "foundation/geo/MercatorProjection.h"
#include "foundation/geo/WebMercatorMapper.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/CityDataParser.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "mapdata/tiles/TileCodec.h"

struct PackagedCity {
    std::shared_ptr<DistrictsData> districts;
    std::vector<std::shared_ptr<CityData>> tiles;
    std::shared_ptr<CityData> merged;
    int w = 0, h = 0;
};

inline std::string ReadPackaged(const std::string& relative) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/" + relative, std::ios::binary);
    return in ? std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()) : std::string();
}

// name: "monaco" or "liechtenstein". No districts (and no tiles) when the
// city's district list cannot be read; a tile of its grid that is missing or
// unreadable throws, naming it: a city with a hole would pass for the whole.
inline PackagedCity LoadPackagedCity(const std::string& name) {
    constexpr int zoom = 14;
    MessagePackOptions::InstallDefault();
    PackagedCity city;
    city.districts = DistrictsData::FromJson(ReadPackaged("DistrictsData/" + name + ".json"));
    if (!city.districts) return city;
    const Bbox& box = city.districts->bbox;
    const double res = MercatorProjection::resolution(zoom), shift = MercatorProjection::ORIGIN_SHIFT;
    const auto tx0 = static_cast<std::int64_t>(std::floor((box.xMin + shift) / res));
    const auto tx1 = static_cast<std::int64_t>(std::floor((box.xMax + shift) / res));
    const auto ty0 = static_cast<std::int64_t>(std::floor((shift - box.yMax) / res));
    const auto ty1 = static_cast<std::int64_t>(std::floor((shift - box.yMin) / res));
    city.w = static_cast<int>(tx1 - tx0 + 1);
    city.h = static_cast<int>(ty1 - ty0 + 1);
    for (std::int64_t ty = ty0; ty <= ty1; ++ty)
        for (std::int64_t tx = tx0; tx <= tx1; ++tx) {
            const std::string file = "tile_tx" + std::to_string(tx) + "_ty" + std::to_string(ty) + "_z14_v1.0";
            const std::string bytes = ReadPackaged(file);
            if (bytes.empty()) throw std::runtime_error("no packaged tile " + file);
            auto tile = TileCodec::DecodeCityDataTile(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), DataFormat::MSGPACK);
            if (!tile.ok() || !tile.record) throw std::runtime_error("unreadable packaged tile " + file);
            tile.record->localX = static_cast<std::int32_t>(tx - tx0);
            tile.record->localY = static_cast<std::int32_t>(ty - ty0);
            city.tiles.push_back(tile.record);
        }
    if (city.tiles.empty()) return city;
    city.merged = CityDataParser::merge(city.tiles);
    const GeoTile topLeft = GeoTiling().tileForXY(tx0, ty0, zoom);
    const auto& geometry = DevSection<CityGeometryConfig>();
    auto mapper =
        std::make_shared<WebMercatorMapper>(-topLeft.my, topLeft.mx, zoom, static_cast<float>(geometry.quadSize));
    WorldCoordinatesCreator::createWorldCoordinates(*city.merged, mapper, MercatorProjection::MetersScaler(topLeft.lat),
                                                    geometry.scaleBuildingsHeight);
    WorldCoordinatesCreator::createWorldCoordinates(city.districts.get(), *mapper);
    return city;
}
