#pragma once
// A road node: a junction or dead end where linked routes begin or end.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class CityPointNode;
class NavConnection;

class NavNode {
public:
    // Made through Create, which lists the node in AllNavNodes.
    static std::shared_ptr<NavNode> Create(std::int64_t id, engine::Vector3 position, CityPointNode* graphNode,
                                           bool offroad);

    std::int64_t id = 0;
    engine::Vector3 position;
    CityPointNode* graphNode = nullptr;
    bool offroad = false;
    std::vector<std::shared_ptr<NavConnection>> ingress;
    std::vector<std::shared_ptr<NavConnection>> egress;
    std::int64_t attraction = 0;

    // The first outgoing road to other; for this node itself the first
    // outgoing road; otherwise none.
    NavConnection* FindConnectionTo(const NavNode* other) const;
    // The first outgoing road whose interior points hold the given point.
    NavConnection* FindConnectionThrough(const CityPointNode* interior) const;

    // Breaks every listed node's links: graph node and roads.
    static void CleanStatic();
    static std::vector<std::weak_ptr<NavNode>>& AllNavNodes();

private:
    NavNode() = default;
};
