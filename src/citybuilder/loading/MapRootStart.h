#pragma once
// The start strategies' map root: the scene's CityTileMap. Its map-loaded
// event is passed on to the strategies without its arguments.
#include "start/StartServices.h"
#include "engine/core/Event.h"

class CityTileMap;

class MapRootStart : public IStartMapRoot {
public:
    void Init(bool spawnWater) override;
    // Without a map root in the scene nothing can be built: an error, and no
    // map-loaded report.
    void GenerateFromCityBounds(const std::shared_ptr<DistrictsData>& districtsData,
                                const std::shared_ptr<SpawnedPois>& spawnedPois) override;

private:
    engine::Subscription loaded_;
};
