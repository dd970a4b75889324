/*
 * Creates road nodes, searches their outgoing roads and breaks the graph's links on cleanup.
 * Create enters each node in a shared list of weak references, which CleanStatic walks to cut the
 * links of nodes still alive. Callers own the nodes; the list alone keeps none of them in memory.
 */
#include "mapdata/roads/NavNode.h"

#include "engine/log/Log.h"
#include "mapdata/roads/CityPointNode.h"
#include "mapdata/roads/NavConnection.h"

std::vector<std::weak_ptr<NavNode>>& NavNode::AllNavNodes() {
    static std::vector<std::weak_ptr<NavNode>> all;
    return all;
}

std::shared_ptr<NavNode> NavNode::Create(std::int64_t id, engine::Vector3 position, CityPointNode* graphNode,
                                         bool offroad) {
    std::shared_ptr<NavNode> node(new NavNode());
    node->ingress.reserve(2);
    node->egress.reserve(2);
    node->id = id;
    node->position = position;
    node->graphNode = graphNode;
    node->offroad = offroad;
    // The point node gets a plain pointer back, which does not keep the road node alive.
    if (graphNode) graphNode->navNode = node.get();
    AllNavNodes().push_back(node);
    return node;
}

NavConnection* NavNode::FindConnectionTo(const NavNode* other) const {
    for (const auto& c : egress)
        if (c && c->to == other) return c.get();
    // A loop road back to this node was already found above; only without one does the first road
    // serve.
    if (other == this && !egress.empty()) return egress.front().get();
    return nullptr;
}

NavConnection* NavNode::FindConnectionThrough(const CityPointNode* interior) const {
    for (const auto& c : egress) {
        if (!c) continue;
        for (const CityPointNode* n : *c->interiorNodes)
            if (n == interior) return c.get();
    }
    return nullptr;
}

void NavNode::CleanStatic() {
    engine::Log::Info("GraphNodes set to null by CleanStatic function");
    for (auto& weak : AllNavNodes()) {
        // A node whose graph is already gone has nothing left to break.
        if (auto node = weak.lock()) {
            node->graphNode = nullptr;
            node->ingress.clear();
            node->egress.clear();
            node->ingress.shrink_to_fit();
            node->egress.shrink_to_fit();
        }
    }
    AllNavNodes() = {};
}
