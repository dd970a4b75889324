/*
 * Turns the linked road network into searchable point nodes and answers area queries over them.
 * ScanInternal() runs as a sequence: it links the routes, gives the road nodes' points their
 * connections and fixed-point positions, hands the points to the search, and last builds the
 * optional quad tree. InSquare() uses that tree when it exists and otherwise walks graphNodes, so
 * the queries work either way. SetOffroadsTag() reads navNodes and so has an effect only once they
 * are filled.
 */
#include "mapdata/roads/RoadGraph.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "engine/log/Log.h"
#include "foundation/updates/Elapsed.h"

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

RoadGraph::RoadGraph() {
    // A road costs at least 1000 per world unit of its ends' distance (class
    // and detour factors are at least 1; off-road ones 3 and 4), at least 15;
    // 0.8 covers the truncation of costs and of road-node positions.
    costPerDistance = 0.8f;
}

RoadGraph::~RoadGraph() {
    // The facility's release first: it may still reach the nodes.
    ReleaseNodes();
}

void RoadGraph::GetNodes(const std::function<void(engine::GraphNode&)>&) {}

engine::ScanSequence RoadGraph::ScanInternal() {
    const auto start = Clock::now();
    std::unordered_map<std::int64_t, NavNode*> table;
    table.reserve(routes.size() * 2);
    auto response = std::make_shared<engine::RoutineResponse<std::shared_ptr<LinkResult>>>();
    const auto linkWatch = Clock::now();
    {
        engine::ScanSequence linking = Navigation::LinkOsmRouting(routes, active, response, addressRandom);
        while (linking.Next()) co_yield engine::ScanProgress(std::clamp(linking.Current().progress, 0.0f, 1.0f), {});
    }
    engine::Log::Info("Linking roads done in " + std::to_string(MillisecondsSince(linkWatch)) + " ms");
    // Kept as a member so that what the link result owns lives on after the scan; graphNodes below
    // holds bare pointers.
    link_ = response->responseObject;
    if (!link_) link_ = std::make_shared<LinkResult>();
    navNodes = link_->navNodes;
    graphNodes = link_->graphNodes;
    navConnections = link_->navConnections;
    for (const auto& n : navNodes)
        if (n) table[n->id] = n.get();

    const auto transformWatch = Clock::now();
    for (const auto& node : navNodes) {
        if (!node) {
            engine::Log::Info("null waynode? ");
            continue;
        }
        CityPointNode* own = node->graphNode;
        if (!own) {
            // A road node without its point cannot be searched; leave it out.
            engine::Log::Info("null neighbours? " + std::to_string(node->id));
            continue;
        }
        std::vector<engine::Connection> conns;
        conns.reserve(node->egress.size());
        for (const auto& c : node->egress) {
            if (!c) continue;
            // Without interior points the edge runs straight to the target's point; a target that
            // was not scanned or has no point is dropped.
            if (c->interiorNodes->empty()) {
                auto it = c->to ? table.find(c->to->id) : table.end();
                if (it == table.end() || !it->second->graphNode) continue;
                conns.push_back({it->second->graphNode, c->cost});
            } else {
                // With interior points the whole cost falls on the step onto the first of them,
                // and the step back to this road node is free. For a connection of cost 5000, own
                // to first costs 5000 and first to own 0.
                CityPointNode* first = c->firstInteriorNode;
                conns.push_back({first, c->cost});
                auto& slots = first->connections;
                // The way back takes slot 0 if that is free, otherwise slot 1; both must exist
                // before they are looked at.
                if (slots.size() < 2) slots.resize(2);
                (slots[0].node ? slots[1] : slots[0]) = {own, 0};
            }
        }
        own->connections = std::move(conns);
        own->SetWalkable(true);
        // Positions are whole thousandths, cut toward zero: x = 12.3456 becomes 12345 and -1.2345
        // becomes -1234.
        own->position = {static_cast<int>(node->position.x * 1000.0f), static_cast<int>(node->position.y * 1000.0f),
                         static_cast<int>(node->position.z * 1000.0f)};
    }
    SetSearchNodes({graphNodes.begin(), graphNodes.end()});
    // What follows runs only when the caller resumes the sequence after this report, so stopping
    // at progress 1 leaves the quad tree unbuilt.
    co_yield engine::ScanProgress(1, "done");

    engine::Log::Info("Transforming roads done in " + std::to_string(MillisecondsSince(transformWatch)) + " ms");
    engine::Log::Info("Done creating Road Graph! " + std::to_string(MillisecondsSince(start)) + " ms, " +
                      std::to_string(routes.size()) + " roads");
    if (DevSection<OptimizationConfig>().createQuadTreeForRoadGraph) {
        engine::Log::Info("Create quad tree for RoadGraphNode");
        CreateQuadTree();
        engine::Log::Info("Done creating quadTree! " + std::to_string(MillisecondsSince(start)) + " ms, " +
                          std::to_string(graphNodes.size()) + " roads");
    } else {
        engine::Log::Info("NotCreate quad tree for RoadGraphNode");
    }
}

void RoadGraph::CreateQuadTree() {
    if (graphNodes.empty()) {
        quadTree.reset();
        return;
    }
    float minX = std::numeric_limits<float>::infinity(), minZ = minX;
    float maxX = -minX, maxZ = -minX;
    for (const CityPointNode* n : graphNodes) {
        const engine::Vector2 p = n->GetPosition();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.y);
        maxZ = std::max(maxZ, p.y);
    }
    quadTree = std::make_unique<QuadTree<CityPointNode*>>(
        DevSection<OptimizationConfig>().maxObjectInQuad,
        engine::Rect{minX, minZ, maxX - minX, maxZ - minZ});
    for (CityPointNode* n : graphNodes) quadTree->Insert(n);
}

std::vector<CityPointNode*> RoadGraph::InSquare(engine::Vector3 c, float side) const {
    // The flat rectangle's second axis is world z, so height plays no part: centre x 10, z 20 and
    // side 4 give x from 8 to 12 and z from 18 to 22.
    const engine::Rect area{c.x - side / 2, c.z - side / 2, side, side};
    if (quadTree) return quadTree->RetrieveObjectsInArea(area).value_or(std::vector<CityPointNode*>{});
    // Without the area index: the nodes in the square, in array order.
    std::vector<CityPointNode*> out;
    for (CityPointNode* n : graphNodes)
        if (area.Contains(n->GetPosition())) out.push_back(n);
    return out;
}

CityPointNode* RoadGraph::GetNerestRoadBetweanDistance(engine::Vector3 centre, float width, float minDistance,
                                                       float maxDistance) const {
    const std::vector<CityPointNode*> found = InSquare(centre, width);
    for (CityPointNode* n : found) {
        // This distance includes height, unlike the square, and both limits are exclusive: with 5
        // and 20, a point at exactly 5 is passed over.
        const float d = engine::Vector3::Distance(centre, n->WorldPosition());
        if (minDistance < d && d < maxDistance) return n;
    }
    if (found.empty()) {
        engine::Log::Info("GetNerestRoadBetweanDistance returning null");
        return nullptr;
    }
    engine::Log::Info("GetNerestRoadBetweanDistance returning first");
    return found.front();
}

Generator<CityPointNode*> RoadGraph::GetPointNodesForCubeTile(engine::Vector3 centre, float magnitude) const {
    if (quadTree) {
        for (CityPointNode* n : InSquare(centre, magnitude)) co_yield n;
        co_return;
    }
    // Without the tree, height counts too: with magnitude 10, a point 6 above the centre is left
    // out.
    const float half = magnitude / 2;
    for (CityPointNode* n : graphNodes) {
        const engine::Vector3 p = n->WorldPosition();
        if (std::fabs(p.x - centre.x) <= half && std::fabs(p.y - centre.y) <= half && std::fabs(p.z - centre.z) <= half)
            co_yield n;
    }
}

// OFFROAD is 2, which matches the bit 1 << 2 = 4 that PathfindingUtils uses as OFFROAD_MASK.
void RoadGraph::SetOffroadsTag() {
    for (const auto& n : navNodes)
        if (n && n->offroad && n->graphNode) n->graphNode->SetTag(OFFROAD);
}
