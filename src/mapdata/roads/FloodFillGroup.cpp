/*
 * Sorts districts into connected road networks. The constructor builds union sets over all roads
 * and an index from road to set node; Init then lets each district's first road decide which
 * network it joins or whether it starts a new one. GetAllRoads merges the networks' roads, so it
 * has content only after Init.
 */
#include "mapdata/roads/FloodFillGroup.h"

#include <stdexcept>
#include <unordered_set>

#include "engine/log/Log.h"

FloodFillGroup::FloodFill::FloodFill(UnionFindNode* root, IFloodFillDistrict* rootDistrict, UnionSet& nodes,
                                     const RouteList& allRoutes)
    : rootNode(root) {
    Districts.push_back(rootDistrict);
    // The network's roads are collected once, from the root; districts that join later extend only
    // Districts.
    MaxConnectedGraph = Navigation::FindMaxConnectedSubgraphWithNode(allRoutes, nodes, rootNode).first;
}

bool FloodFillGroup::FloodFill::IsConnectedWith(IFloodFillDistrict* district, UnionFindNode* districtNode) {
    // Two nodes in the same union set mean their roads are connected. Success also records the
    // district, so this is not a pure test.
    if (!districtNode || !rootNode || !districtNode->IsUnionedWith(rootNode)) return false;
    Districts.push_back(district);
    return true;
}

FloodFillGroup::FloodFillGroup(RouteList all, IFloodFillDistrict*) : routes(std::move(all)) {
    unionNodes = Navigation::GetUnionSet(routes);
    // Keeps positions in routes, empty slots included, because the same number selects the node in
    // unionNodes. A road listed twice keeps its first position.
    for (std::size_t i = 0; i < routes.size(); ++i)
        if (routes[i]) indexOf_.try_emplace(routes[i].get(), i);
}

UnionFindNode* FloodFillGroup::NodeOfFirstRoad(IFloodFillDistrict& district) {
    const RouteList& roads = district.Highways();
    // Null means a district without a usable first road, while a road unknown to the city throws;
    // Init treats the two differently.
    if (roads.empty() || !roads.front()) return nullptr;
    const auto it = indexOf_.find(roads.front().get());
    if (it == indexOf_.end()) throw std::out_of_range("the district's first road is not among the city's roads");
    return unionNodes.nodes[it->second].get();
}

void FloodFillGroup::Init(const std::vector<IFloodFillDistrict*>& districts) {
    for (std::size_t i = 0; i < districts.size(); ++i) {
        IFloodFillDistrict* district = districts[i];
        // Caught per district, so one failure is logged and the remaining districts are still
        // grouped.
        try {
            if (!district) throw std::invalid_argument("no district");
            UnionFindNode* node = NodeOfFirstRoad(*district);
            if (i == 0) {
                if (!node) throw std::invalid_argument("the root district has no roads");
                FloodFills.emplace_back(node, district, unionNodes, routes);
                continue;
            }
            if (!node) continue;  // a district without roads joins no network
            bool joined = false;
            for (auto& fill : FloodFills)
                if (fill.IsConnectedWith(district, node)) {
                    joined = true;
                    // Stopping at the first match keeps the district in one network. If A and B
                    // share a road set and C lies apart, the result is two networks: A with B, and
                    // C alone.
                    break;
                }
            if (!joined) FloodFills.emplace_back(node, district, unionNodes, routes);
        } catch (const std::exception& e) {
            engine::Log::Error("try catch floodFillGroup");
            engine::Log::Exception(e);
        }
    }
}

RouteList FloodFillGroup::GetAllRoads() const {
    RouteList all;
    std::unordered_set<const OsmRoute*> seen;
    for (const auto& fill : FloodFills)
        for (const auto& r : fill.MaxConnectedGraph)
            if (seen.insert(r.get()).second) all.push_back(r);
    return all;
}
