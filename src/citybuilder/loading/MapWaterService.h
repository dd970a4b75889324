#pragma once
// The map root's water: a "waterLoader" child of the map root runs the tile
// loader with the water strategy, in parallel with the city-data stages, and
// hands the finished water area to the map root. A new load replaces the
// previous one, whose end action then never runs.
#include <memory>

#include "citybuilder/loading/MapRootServices.h"
#include "engine/core/GameObject.h"

class DataLoaderAsync;
class WebServiceManagerAsync;

class MapWaterService : public IMapWater {
public:
    void StartLoading(engine::Transform* mapRoot, const GeoTile& topLeft, int gridSpanW, int gridSpanH, bool hasWaters,
                      std::function<void(std::shared_ptr<WaterArea>)> done) override;

    // The run of the latest load, or null.
    const std::shared_ptr<DataLoaderAsync>& Loader() const { return loader_; }
    // Given by tests that serve the tiles themselves; the configured servers otherwise.
    std::shared_ptr<WebServiceManagerAsync> client;

private:
    engine::Handle<engine::GameObject> object_;
    std::shared_ptr<DataLoaderAsync> loader_;
};
