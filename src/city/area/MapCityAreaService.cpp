/*
 * Runs the steps that build a city's area as routines, each yielding to the factory, area or fire
 * grid that does the work. CreateCityArea has to come first: it fills the shared CityAreaResult
 * with the area that the road connections and water districts are then added to. Those two steps
 * end quietly when there is no area. SetFireGridWater stands apart and needs only the map root's
 * tiles and the grids holder.
 */
#include "city/area/MapCityAreaService.h"

#include "city/area/CityArea.h"
#include "city/area/CityAreaFactory.h"
#include "citybuilder/loading/CityTileMaterial.h"
#include "citybuilder/loading/TerrabindMaterials.h"
#include "citybuilder/loading/TileGrid.h"
#include "city/grids/GridsParent.h"
#include "city/grids/BigFireGrid.h"
#include "engine/core/GameObject.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/water/WaterArea.h"
#include "model/game/SpawnedPois.h"

engine::Routine MapCityAreaService::CreateCityArea(engine::Transform* mapRoot, std::shared_ptr<DistrictsData> districts,
                                                   int gridSpanW, int gridSpanH,
                                                   std::shared_ptr<TerrabindMaterials> materials,
                                                   std::vector<std::shared_ptr<CityData>> cityDataList,
                                                   std::shared_ptr<CityData> /*merged*/,
                                                   std::shared_ptr<SpawnedPois> spawnedPois,
                                                   std::shared_ptr<CityAreaResult> result) {
    // Held by this coroutine's frame, so the factory is still there after the yield, when its road
    // graph is read.
    auto factory = std::make_shared<CityAreaFactory>();
    auto response = std::make_shared<engine::RoutineResponse<engine::Handle<CityArea>>>();
    co_yield factory->CreateCityArea(mapRoot, std::move(districts), gridSpanW, gridSpanH,
                                     std::move(materials), std::move(cityDataList), response,
                                     std::move(spawnedPois), true);
    // The handle is empty if no area was made or it has since been destroyed. The result is then
    // left untouched, and a caller can tell by its missing area.
    CityArea* area = response->responseObject.Get();
    if (!area) co_return;
    result->area = area->SharedHandle();
    result->roads = factory->RoadGraph();
    result->districtCount = static_cast<int>(area->Districts.size());
}

engine::Routine MapCityAreaService::AddNavConnectionsToPois(std::shared_ptr<CityAreaResult> city,
                                                            std::vector<std::shared_ptr<NavConnection>> roads) {
    if (city && city->area) co_yield city->area->AddNavConnectionsToPois(std::move(roads));
}

engine::Routine MapCityAreaService::AddWaterDistricts(std::shared_ptr<CityAreaResult> city,
                                                      std::shared_ptr<WaterArea> water,
                                                      std::shared_ptr<IPosMapper> mapper, int gridSpanW,
                                                      int gridSpanH, std::shared_ptr<TerrabindMaterials> materials) {
    if (!city || !city->area) co_return;
    // Taken before the yield, because the area may be destroyed while its routine runs; city->area
    // must not be relied on afterwards. If it is gone, the earlier water district count stays.
    engine::Handle<CityArea> area(city->area.get());
    co_yield city->area->AddWaterDistricts(std::move(water), std::move(mapper), gridSpanW, gridSpanH,
                                                  std::move(materials));
    if (CityArea* made = area.Get()) city->waterDistrictCount = static_cast<int>(made->WaterDistricts.size());
}

engine::Routine MapCityAreaService::SetFireGridWater(engine::Transform* mapRoot) {
    GridsParent* holder = GridsParent::instance();
    if (!holder || !holder->FireGrid || !mapRoot) co_return;
    TileGrid* grid = mapRoot->gameObject()->GetComponentInChildren<TileGrid>(true);
    if (!grid) co_return;
    std::vector<BigFireGrid::WaterTile> tiles;
    for (CityTileMaterial* quad : grid->allTiles) {
        // Child tiles are left out, so only the top-level quads supply water cells.
        if (!quad || quad->isChildTile) continue;
        // The callback can outlive this loop and the tile itself, so it captures a handle rather
        // than the raw pointer. A tile destroyed by then yields an empty array, which the reader
        // has to accept.
        engine::Handle<CityTileMaterial> alive(quad);
        tiles.push_back({static_cast<int>(quad->ix), static_cast<int>(quad->iy), [alive](int n) {
                             CityTileMaterial* q = alive.Get();
                             return q ? q->GetDataStyleWaterArray(n) : std::vector<std::vector<bool>>{};
                         }});
    }
    co_yield holder->FireGrid->SetWaterArray(std::move(tiles));
}
