#pragma once
// The congestion display of one road direction: one segment object per
// congestion cell of its road, all sharing the road's ribbon mesh, which is
// made the first time the display needs it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "mapdata/tiles/OsmRoute.h"

namespace engine {
class GameObject;
class Mesh;
class Transform;
}  // namespace engine

class NavConnection;
class PreparedMesh;
class TrafficSegment;

class TrafficScaler {
public:
    TrafficScaler() = default;
    TrafficScaler(engine::Transform* parent, std::shared_ptr<OsmRoute> route, bool isReverse, int layer)
        : route(std::move(route)), parent(parent), isReverse(isReverse), layer(layer) {}
    ~TrafficScaler();
    TrafficScaler(const TrafficScaler&) = delete;
    TrafficScaler& operator=(const TrafficScaler&) = delete;

    void InitLazy(engine::Transform* parent, std::shared_ptr<OsmRoute> route, bool isReverse);
    void InitEager(engine::Transform* parent, std::string name, std::shared_ptr<engine::Mesh> roadMesh,
                   const PreparedMesh& preparedMesh, bool isReverse);
    // Builds the ribbon (half width 0.02, v scale -1) unless it exists; a
    // road without a ribbon logs "TraficScaler mesh is null" and keeps none.
    void SetupRoadMeshIfNeeded();

    // Brings the segments in line with the road's congestion cells (made
    // once, on the first call) and hands each its cell's value.
    void UpdateDisplay(bool isFlood);
    TrafficSegment* SpawnSegment(int index, int count);
    void SetShown(bool shown);
    bool IsVisible() const;
    std::size_t SegmentCount() const { return segments.size(); }
    TrafficSegment* Segment(std::size_t i) const;

    std::shared_ptr<OsmRoute> route;
    engine::Transform* parent = nullptr;
    bool isReverse = false;
    int layer = 0;
    NavConnection* TrafficConnection = nullptr;
    std::shared_ptr<engine::Mesh> RoadMesh;
    // The ribbon's last texture v: minus five times its world length.
    float WayMeshLength = 0;
    engine::Vector3 position;
    std::string name;

private:
    void DestroySegments();
    std::vector<engine::Handle<engine::GameObject>> segments;
};
