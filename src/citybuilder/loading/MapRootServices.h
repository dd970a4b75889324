#pragma once
// What the map root asks of the pieces of city loading that live elsewhere or
// are not written yet: the tile-picture grid, the water tiles, the city area
// factory with the districts' road links and water districts, and the fire
// grid's water cells. Each has a least default so the pipeline runs end to
// end: no pictures to wait for, no water, a city area that keeps every linked
// road. The composition root installs the real ones; tests install fakes.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/geo/GeoTile.h"
#include "engine/core/Seam.h"
#include "mapdata/roads/Navigation.h"

namespace engine {
class Transform;
}
class CityArea;
struct CityData;
class DistrictsData;
class NavConnection;
class SpawnedPois;
class WaterArea;
struct TerrabindMaterials;
class IPosMapper;

// The grid of map pictures over the city and its one-tile border.
class IMapTileGrid {
public:
    virtual ~IMapTileGrid() = default;
    // Starts loading the pictures; they arrive while the city is built.
    virtual void Start(engine::Transform* /*mapRoot*/, const GeoTile& /*topLeft*/, int /*gridSpanW*/,
                       int /*gridSpanH*/) { SeamBase::DefaultReached("IMapTileGrid::Start"); }
    virtual bool GridComplete() const { SeamBase::DefaultReached("IMapTileGrid::GridComplete"); return true; }
    virtual int TotalGraphicsTiles() const { SeamBase::DefaultReached("IMapTileGrid::TotalGraphicsTiles"); return 0; }
    // Pictures still missing.
    virtual int CurrentGraphicTiles() const { SeamBase::DefaultReached("IMapTileGrid::CurrentGraphicTiles"); return 0; }
    // Frees the pictures of a generation that ended.
    virtual void Release() { SeamBase::DefaultReached("IMapTileGrid::Release"); }
};

// The water tiles of the city.
class IMapWater {
public:
    virtual ~IMapWater() = default;
    // Loads the water of the grid and hands it to done (none when it failed or
    // there is none). The default has none, at once.
    virtual void StartLoading(engine::Transform* /*mapRoot*/, const GeoTile& /*topLeft*/, int /*gridSpanW*/,
                              int /*gridSpanH*/, bool /*hasWaters*/,
                              std::function<void(std::shared_ptr<WaterArea>)> done) {
        SeamBase::DefaultReached("IMapWater::StartLoading");
        if (done) done(nullptr);
    }
};

// What the city area factory hands back: the playable city and the routes it
// keeps for the road graph.
struct CityAreaResult {
    std::shared_ptr<CityArea> area;
    RouteList roads;
    int districtCount = 0;
    int waterDistrictCount = 0;
};

class IMapCityArea {
public:
    virtual ~IMapCityArea() = default;
    // Sorts the map data into districts, their borders drawn with the map
    // root's materials. The default keeps every route that takes part in the
    // road graph and counts the districts it was given.
    virtual engine::Routine CreateCityArea(engine::Transform* mapRoot, std::shared_ptr<DistrictsData> districts,
                                           int gridSpanW, int gridSpanH, std::shared_ptr<TerrabindMaterials> materials,
                                           std::vector<std::shared_ptr<CityData>> cityDataList,
                                           std::shared_ptr<CityData> merged, std::shared_ptr<SpawnedPois> spawnedPois,
                                           std::shared_ptr<CityAreaResult> result);
    // Links the road connections to the districts' points of interest.
    virtual engine::Routine AddNavConnectionsToPois(std::shared_ptr<CityAreaResult> /*city*/,
                                                    std::vector<std::shared_ptr<NavConnection>> /*roads*/);
    // Makes the water districts of the bodies near the land districts, their
    // borders drawn with the map root's water materials, and counts them in
    // the result.
    virtual engine::Routine AddWaterDistricts(std::shared_ptr<CityAreaResult> /*city*/,
                                              std::shared_ptr<WaterArea> /*water*/,
                                              std::shared_ptr<IPosMapper> /*mapper*/, int /*gridSpanW*/,
                                              int /*gridSpanH*/, std::shared_ptr<TerrabindMaterials> /*materials*/);
    // Marks the water cells of the duty controller's fire grid.
    virtual engine::Routine SetFireGridWater(engine::Transform* /*mapRoot*/);
};

struct MapRootServices {
    static IMapTileGrid& TileGrid() { return tileGrid.Get(); }
    static IMapWater& Water() { return water.Get(); }
    static IMapCityArea& City() { return city.Get(); }

    static Seam<IMapTileGrid> tileGrid;
    static Seam<IMapWater> water;
    static Seam<IMapCityArea> city;

private:
    template <class T>
    static T& Default() {
        return Seam<T>::Default();
    }
};
