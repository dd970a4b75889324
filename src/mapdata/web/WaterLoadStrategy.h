#pragma once
// The water kind of the tile loader: tiles read from the packaged
// "BuiltinMaps/water_{tile}_v1.0", cached in "<user>/Maps/water_{tile}_v1.0.bytes",
// asked as "WaterTile?tx=..&ty=..&zoom=.." or the static file
// "water/{x}-{y}-{z}.bytes", always MessagePack. When every tile is in, the
// tiles become the map's water area, handed to the end action (none when it
// could not be built).
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/collections/LockedList.h"
#include "mapdata/web/ILoadingDataStrategy.h"
#include "mapdata/web/LoadedData.h"
#include "mapdata/tiles/WaterData.h"

class WaterArea;
class WebMercatorMapper;

class WaterLoadStrategy : public ILoadingDataStrategy {
public:
    static constexpr const char* WATER_VERSION = "1.0";
    // The water area's own mapper: zoom 14, one tile spanning 4 units.
    static constexpr int kZoom = 14;
    static constexpr float kQuadSize = 4.0f;

    using EndAction = std::function<void(std::shared_ptr<WaterArea>)>;

    // The loading texts are read here, on the main thread; the folders come
    // from the engine.
    WaterLoadStrategy(EndAction actionOnEnd, bool hadWaterPreviously);

    // Only loadMs and analyticsLabel are filled.
    std::shared_ptr<LoadedData<WaterData>> loadedData = std::make_shared<LoadedData<WaterData>>();
    EndAction actionOnEnd;
    bool hadWaterPreviously;
    std::string persistentDataPath, streamingAssetsPath;

    int LoadedTiles() const override { return waterDataList.Count(); }
    void CacheResponse(const GeoTile& tile, const std::string& bytes) override;
    void ProcessData(const std::string& bytes, int i, int j, bool downloaded, int total) override;
    std::string GenerateRequestURL(const GeoTile& tile) const override;
    std::string CacheRequestURL(const GeoTile& tile) const override;
    std::string FilePathDisk(const GeoTile& tile) const override;
    // The packaged file the loader reads.
    std::string FilePathBuiltin(const GeoTile& tile) const override;
    void OnLoadingStart() override;
    void OnLoadingEnd(bool fromDisk, bool fromServer, const GeoTile& topLeft, const GeoTile& bottomRightPlus) override;

protected:
    // Builds the area of the tiles; the map spans the tile range at kQuadSize.
    virtual std::shared_ptr<WaterArea> BuildArea(std::vector<std::shared_ptr<WaterData>> tiles,
                                                 std::shared_ptr<const WebMercatorMapper> mapper, float mapWidth,
                                                 float mapHeight);

private:
    std::shared_ptr<WaterArea> GeneratePolygons(const GeoTile& topLeft, const GeoTile& bottomRightPlus);

    std::chrono::steady_clock::time_point watch_;
    LockedList<std::shared_ptr<WaterData>> waterDataList;
    std::string downloadingText_;
};
