#pragma once
// One city-data tile, or the merged map of all tiles: buildings, roads,
// construction areas, points of interest, the fire grid and the districts
// that overlap the tile. An entry of a list may be none (the tile says nil).
//
// Records made with Create (every decoded tile and every merged map) are kept
// in one process-wide list until CleanStatic, which frees their geometry
// once the city is built. Tiles are decoded on worker threads, so the list
// is locked.
#include <cstdint>
#include <memory>
#include <vector>

#include "mapdata/tiles/MinigridData.h"
#include "mapdata/tiles/OsmBuilding.h"
#include "mapdata/tiles/OsmPOI.h"
#include "mapdata/tiles/OsmPolygon.h"
#include "mapdata/tiles/OsmRoute.h"

struct CityData {
    // A new record, registered in the list of all city data.
    static std::shared_ptr<CityData> Create();

    // Not stored: the tile's column and row in the loaded grid (0 at the top left).
    std::int32_t localX = 0;
    std::int32_t localY = 0;
    std::vector<std::shared_ptr<OsmBuilding>> buildings;
    std::vector<std::shared_ptr<OsmRoute>> highways;
    std::vector<std::shared_ptr<OsmPolygon>> constructionAreas;
    std::vector<std::shared_ptr<OsmPOI>> poi;
    // None: the tile has no fire grid.
    std::shared_ptr<MinigridData> minigridData;
    // Ids of the district areas that overlap the tile.
    std::vector<std::int64_t> intersectingAreas;

    // Frees the geometry of every shape; roads keep their names and tags,
    // and the road and point lists are emptied.
    void CleanStaticLocal();

    // Cleans every registered record in order, then empties the list; an
    // empty entry logs "cityData is null why".
    static void CleanStatic();
    // Adds a record made without Create.
    static void Register(std::shared_ptr<CityData> data);
    // A copy of the list, in registration order.
    static std::vector<std::shared_ptr<CityData>> AllCityData();
};
