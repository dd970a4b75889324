/*
 * Looks up the scene's CityTileMap on each call and forwards to it, so no pointer to the map root
 * is kept between calls.
 */
#include "citybuilder/loading/MapRootStart.h"

#include "citybuilder/loading/CityTileMap.h"
#include "engine/log/Log.h"

void MapRootStart::Init(bool spawnWater) {
    if (CityTileMap* root = CityTileMap::instance()) root->Init(spawnWater);
}

void MapRootStart::GenerateFromCityBounds(const std::shared_ptr<DistrictsData>& districtsData,
                                          const std::shared_ptr<SpawnedPois>& spawnedPois) {
    CityTileMap* root = CityTileMap::instance();
    if (!root) {
        engine::Log::Error("No map root in the scene: the city cannot be built");
        return;
    }
    // Subscribed before generation starts, so a report raised during the call below is heard too.
    loaded_ = root->MapLoaded.Subscribe(
        [this](CityTileMap&, const std::shared_ptr<CityData>&, const std::shared_ptr<CityArea>&, const GeoTile&) {
            MapLoaded.Invoke();
        });
    root->GenerateFromCityBounds(districtsData, spawnedPois);
}
