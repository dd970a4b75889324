#pragma once
// A point of the road graph's path-finding layer: a road node's own point or
// an interior point of a road.
#include "engine/path/GraphNode.h"
#include "foundation/maths/QuadTree.h"

class NavNode;

class CityPointNode : public engine::PointNode, public IQuadTreeObject {
public:
    explicit CityPointNode(engine::Pathfinder* active) : engine::PointNode(active) {}

    // The road node whose point this is; none for an interior point.
    NavNode* navNode = nullptr;

    // Ground position (x, z) in world units, for the area index.
    engine::Vector2 GetPosition() const override {
        const engine::Vector3 w = WorldPosition();
        return {w.x, w.z};
    }

    // The facility's release, then the release of the road node's roads: their
    // interior points, ends and point lists; the road node forgets its roads.
    void CleanStaticLocal() override;

    // Never filled: kept for the scene clean-up's list of registries.
    static std::vector<CityPointNode*> AllCityPointNode;
};
