#pragma once
// The map root's city area: the city area factory sorts the loaded tiles into
// districts and keeps the roads of the road graph; the road connections are
// linked to the districts' points; the bodies of water near the districts
// become water districts; the fire grid's water cells come from the tile
// pictures. The area is a component of the map root's
// scene, so the map root holds it without owning it. Installed by the
// composition root.
#include "citybuilder/loading/MapRootServices.h"

class MapCityAreaService : public IMapCityArea {
public:
    engine::Routine CreateCityArea(engine::Transform* mapRoot, std::shared_ptr<DistrictsData> districts, int gridSpanW,
                                   int gridSpanH, std::shared_ptr<TerrabindMaterials> materials,
                                   std::vector<std::shared_ptr<CityData>> cityDataList,
                                   std::shared_ptr<CityData> merged, std::shared_ptr<SpawnedPois> spawnedPois,
                                   std::shared_ptr<CityAreaResult> result) override;
    engine::Routine AddNavConnectionsToPois(std::shared_ptr<CityAreaResult> city,
                                            std::vector<std::shared_ptr<NavConnection>> roads) override;
    engine::Routine AddWaterDistricts(std::shared_ptr<CityAreaResult> city, std::shared_ptr<WaterArea> water,
                                      std::shared_ptr<IPosMapper> mapper, int gridSpanW, int gridSpanH,
                                      std::shared_ptr<TerrabindMaterials> materials) override;
    // The grids holder's fire grid reads its water cells from the data-style
    // pictures of the map root's tile grid.
    engine::Routine SetFireGridWater(engine::Transform* mapRoot) override;
};
