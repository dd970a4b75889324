#pragma once
// The road network as a graph of the path-finding facility. Its scan links
// the routes, turns the road nodes into the facility's nodes with their
// connections and costs, and builds the area index of all point nodes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/path/PointGraph.h"
#include "foundation/collections/Generator.h"
#include "foundation/maths/QuadTree.h"
#include "mapdata/roads/Navigation.h"

class RoadGraph : public engine::PointGraph {
public:
    static constexpr std::uint32_t ROAD = 0;
    static constexpr std::uint32_t RAIL = 1;
    static constexpr std::uint32_t OFFROAD = 2;
    static constexpr std::uint32_t ROAD_WITH_POLICE = 3;
    static constexpr int BATCH_SIZE = 100;

    RouteList routes;
    std::vector<std::shared_ptr<NavNode>> navNodes;
    std::vector<std::shared_ptr<NavConnection>> navConnections;
    std::vector<CityPointNode*> graphNodes;
    std::unique_ptr<QuadTree<CityPointNode*>> quadTree;
    // The stream the connections' house numbers come from while the graph is
    // scanned (not owned; none: the game's shared stream).
    IRandomSource* addressRandom = nullptr;

    RoadGraph();
    ~RoadGraph() override;

    // Visits no node: the facility's own enumeration sees none of this graph.
    void GetNodes(const std::function<void(engine::GraphNode&)>& visitor) override;
    engine::ScanSequence ScanInternal() override;

    const std::vector<std::shared_ptr<NavNode>>& GetNavNodes() const { return navNodes; }
    const std::vector<std::shared_ptr<NavConnection>>& GetNavConnections() const { return navConnections; }

    // The first point in the square (width, centred on the centre's x, z)
    // whose distance d to the centre lies in (minimum, maximum); else the
    // first point in the square, or none for an empty square.
    CityPointNode* GetNerestRoadBetweanDistance(engine::Vector3 centre, float squareWidth, float minDistance,
                                                float maxDistance) const;
    // The point nodes near a centre (a square of side magnitude).
    Generator<CityPointNode*> GetPointNodesForCubeTile(engine::Vector3 centre, float magnitude) const;
    void SetOffroadsTag();

private:
    void CreateQuadTree();
    std::vector<CityPointNode*> InSquare(engine::Vector3 centre, float side) const;
    std::shared_ptr<LinkResult> link_;
};
