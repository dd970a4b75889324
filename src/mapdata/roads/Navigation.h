#pragma once
// Linking the routes of the merged city data into the road graph, the small
// operations on roads (one-way test, reverse road, walking and cutting a
// road), congestion changes, and the connectivity tools over routes and
// roads (union set, largest connected network, backbone split).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/path/ScanSequence.h"
#include "foundation/collections/Generator.h"
#include "foundation/maths/UnionFindNode.h"
#include "mapdata/roads/CityPointNode.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/tiles/OsmRoute.h"

namespace engine {
class Pathfinder;
}

using RouteList = std::vector<std::shared_ptr<OsmRoute>>;

// Every node and road made by one linking; it owns the point nodes.
struct LinkResult {
    std::vector<std::shared_ptr<NavNode>> navNodes;
    std::vector<CityPointNode*> graphNodes;
    std::vector<std::shared_ptr<NavConnection>> navConnections;
    std::vector<std::unique_ptr<CityPointNode>> ownedPoints;
};

struct SplitResult {
    std::vector<NavConnection*> backbone;
    std::vector<std::vector<NavConnection*>> division;
};

struct UnionSet {
    std::vector<std::unique_ptr<UnionFindNode>> nodes;
};

class Navigation {
public:
    // The price multiplier of a one-way road's forbidden direction, read once
    // from the developer configuration on first use.
    static std::uint32_t MAX_COST();

    // A route takes part in the road graph when its class is neither -50 nor
    // 43 or more, or when it carries a district id; routes without points are
    // never linked.
    static bool IsLinked(const OsmRoute& route);
    static bool ValidMobileRoadClass(const OsmRoute& route) { return route.roadClass < 43; }
    static std::int32_t NavConnectionLenghShoudBe(const RouteList& routes);

    // Resumable: pauses whenever the frame budget of city generation is used
    // up; the response holds the result at the end. The connections' house
    // numbers come from addresses (none: the game's shared stream).
    static engine::ScanSequence LinkOsmRouting(RouteList routes, engine::Pathfinder* active,
                                               std::shared_ptr<engine::RoutineResponse<std::shared_ptr<LinkResult>>> response,
                                               IRandomSource* addresses = nullptr);

    // Edge costs of a route between two road nodes: forward, reverse.
    static std::pair<std::uint32_t, std::uint32_t> RouteCosts(const OsmRoute& route, const NavNode& start,
                                                              const NavNode& end);

    static bool IsOneWay(const NavConnection& connection) { return connection.cost > 99999; }
    static bool IsOneWay(double cost) { return cost >= 100000; }
    static NavConnection* GetReverseRoad(const NavConnection& connection);

    // The point nodes along a road: its start, at most 501 interior points,
    // its end (left out when the walk was cut).
    static Generator<CityPointNode*> FollowConnection(const NavConnection* connection);
    static Generator<engine::Vector3> SplitRoad(const NavConnection* connection, int count);
    static Generator<engine::Vector3> SplitRoad(std::vector<engine::Vector3> points, float segmentLength);

    // Spreads a change of traffic load over the road's congestion segments.
    static void IncreaseCongestion(NavConnection& road, float value);
    static void DecreaseCongestion(NavConnection& road, float initialCongestion, float value);
    static float SegmentCapacityLimit(const NavConnection& road);

    static UnionSet GetUnionSet(const RouteList& routes);
    static std::pair<RouteList, RouteList> FindMaxConnectedSubgraph(const RouteList& routes, UnionSet& unionSet);
    static std::pair<RouteList, RouteList> FindMaxConnectedSubgraphWithNode(const RouteList& routes,
                                                                           UnionSet& unionSet, UnionFindNode* node);
    static SplitResult SplitRoutingByClass(const std::vector<NavConnection*>& connections, int classThreshold);

    static void CleanStatic();

    // Way indexes and the tables linking fills (read by tests and tools).
    static std::unordered_map<NavNode*, std::vector<std::int32_t>> vertexConnections2;
    static std::unordered_map<std::int64_t, std::vector<std::int32_t>> vertexConnections;
    static std::unordered_map<std::int64_t, NavNode*> navnodes;
    static std::vector<CityPointNode*> allGraphNodes;

private:
    static void BuildWayIndex(const RouteList& routes);
    static void BuildWayIndex(const std::vector<NavConnection*>& connections);
};
