#pragma once
// The congestion display of one road direction. Its ribbon mesh is made the
// first time the display needs it.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "mapdata/OsmRoute.h"

namespace engine {
class Mesh;
class Transform;
}  // namespace engine

class TrafficScaler {
public:
    TrafficScaler() = default;
    TrafficScaler(engine::Transform* parent, std::shared_ptr<OsmRoute> route, bool isReverse, int layer)
        : route(std::move(route)), parent(parent), isReverse(isReverse), layer(layer) {}

    void InitLazy(engine::Transform* parent, std::shared_ptr<OsmRoute> route, bool isReverse);
    // Builds the ribbon (half width 0.02, v scale -1) unless it exists; a
    // road without a ribbon logs "TraficScaler mesh is null" and keeps none.
    void SetupRoadMeshIfNeeded();

    std::shared_ptr<OsmRoute> route;
    engine::Transform* parent = nullptr;
    bool isReverse = false;
    int layer = 0;
    std::shared_ptr<engine::Mesh> RoadMesh;
    // The ribbon's last texture v: minus five times its world length.
    float WayMeshLength = 0;
    engine::Vector3 position;
    std::string name;
};
