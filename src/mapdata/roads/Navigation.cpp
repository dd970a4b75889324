/*
 * Links routes into a road graph and then answers questions about it. LinkOsmRouting first makes a
 * node for each route end, then the interior points and two opposite roads per route, using
 * navnodes to look up the ends. The way indexes map a node to positions in the list they were
 * built from and feed the union sets behind the connectivity tools. All these tables are static,
 * so work that fills or reads them must not overlap, and the point and node pointers in them last
 * only as long as the linked result.
 */
#include "mapdata/roads/Navigation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/OptimizationConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "engine/core/FrameBudget.h"
#include "engine/log/Log.h"
#include "foundation/maths/MetricUnits.h"
#include "foundation/random/RandomSource.h"

std::unordered_map<NavNode*, std::vector<std::int32_t>> Navigation::vertexConnections2;
std::unordered_map<std::int64_t, std::vector<std::int32_t>> Navigation::vertexConnections;
std::unordered_map<std::int64_t, NavNode*> Navigation::navnodes;
std::vector<CityPointNode*> Navigation::allGraphNodes;

namespace {

engine::Vector3 ToWorld(const CityPointNode* n) { return n->WorldPosition(); }

}  // namespace

std::uint32_t Navigation::MAX_COST() {
    // A negative setting counts as 0, as the cast to unsigned would turn it into a huge
    // multiplier.
    static const std::uint32_t value = static_cast<std::uint32_t>(
        std::max(0, DevSection<GameConfig>().units.navConnectionMaxCost));
    return value;
}

bool Navigation::IsLinked(const OsmRoute& route) {
    if (route.worldCoordinates.empty()) return false;
    return (route.roadClass != -50 && route.roadClass < 43) || route.districtId.has_value();
}

std::int32_t Navigation::NavConnectionLenghShoudBe(const RouteList& routes) {
    std::int32_t n = 0;
    for (const auto& r : routes)
        if (r && IsLinked(*r)) ++n;
    return n;
}

std::pair<std::uint32_t, std::uint32_t> Navigation::RouteCosts(const OsmRoute& route, const NavNode& start,
                                                               const NavNode& end) {
    // Class 15 gives 10 + 10 * 0.5 = 15 and so a factor of 1.5; classes from 30 up and negative
    // ones reach the cap of 3.
    const float c = route.roadClass < 0 ? 50.0f : static_cast<float>(route.roadClass);
    const float v = c < 30 ? 10.0f + 10.0f * std::min(c / 30.0f, 1.0f) : c;
    const float classFactor = std::clamp(v / 10.0f, 0.1f, 3.0f);
    const float h = engine::Vector3::Distance(start.position, end.position);
    // With class 15, ends 2 units apart and a length of 2000, the detour is 1 + 2000 / 2 / 32000 =
    // 1.03125 and the base 1.5 * 2000 * 1.03125 = 3093.75, stored as 3093. Coinciding ends would
    // divide by zero, so they take 2, and an offroad end overrides either result with 4.
    float detour = h <= 0 ? 2.0f : 1.0f + std::clamp(route.lengthM / h / 32000.0f, 0.0f, 1.0f);
    if (start.offroad || end.offroad) detour = 4.0f;
    const float base = classFactor * (std::max(h, 0.015f) * 1000.0f) * detour;
    const float m = route.roadClass >= 0 && route.isOneWay ? static_cast<float>(MAX_COST()) : 1.0f;
    auto toCost = [](double x) {
        // Converting a double beyond the unsigned range is undefined, so costs stop at the largest
        // 32-bit value.
        return x >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(std::max(0.0, x));
    };
    return {toCost(base), toCost(static_cast<double>(base) * m)};
}

// The coroutine keeps its own copies of the list and the response across pauses, but active and
// addresses are plain pointers that must outlive the run. navnodes is read again after pauses, so
// neither CleanStatic nor a second linking may come in between.
engine::ScanSequence Navigation::LinkOsmRouting(
    RouteList routes, engine::Pathfinder* active,
    std::shared_ptr<engine::RoutineResponse<std::shared_ptr<LinkResult>>> response, IRandomSource* addresses) {
    IRandomSource& random = addresses ? *addresses : GameRandom::Shared();
    engine::FrameBudget budget(DevSection<CityGeometryConfig>().generationFrameTime);
    const bool collect = DevSection<OptimizationConfig>().loadingWithManyGCCollect;
    (void)collect;  // memory is freed as it goes; nothing to collect
    auto result = std::make_shared<LinkResult>();

    const std::size_t linkedCount = static_cast<std::size_t>(NavConnectionLenghShoudBe(routes));
    result->navConnections.reserve(2 * linkedCount);
    navnodes.clear();
    allGraphNodes.clear();
    std::size_t interiorCount = 0;
    engine::Log::Info("LinkOsmRouting Part1");

    auto makePoint = [&]() {
        result->ownedPoints.push_back(std::make_unique<CityPointNode>(active));
        CityPointNode* p = result->ownedPoints.back().get();
        allGraphNodes.push_back(p);
        return p;
    };
    auto nodeFor = [&](std::int64_t id, engine::Vector3 position, bool offroad) {
        // The first route to name an id fixes the node's position and offroad flag; later routes
        // share that node.
        if (navnodes.count(id)) return;
        CityPointNode* p = makePoint();
        auto node = NavNode::Create(id, position, p, offroad);
        navnodes[id] = node.get();
        result->navNodes.push_back(std::move(node));
    };

    // Road nodes at route ends.
    std::size_t sincePause = 0;
    // This pass ends before any road is made, because the next one looks up both ends with
    // operator[], which would insert a null node for an unknown id. Both passes must therefore
    // filter routes alike.
    for (const auto& route : routes) {
        if (!route || !IsLinked(*route)) continue;
        const bool offroad = route->roadClass < 0;
        nodeFor(route->source, route->worldCoordinates.front(), offroad);
        nodeFor(route->target, route->worldCoordinates.back(), offroad);
        if (++sincePause % 100 == 0 && budget.Spent()) {
            co_yield engine::ScanProgress(0, {});
            budget.Restart();
            sincePause = 0;
        }
    }
    engine::Log::Info("LinkOsmRouting Part1end");
    engine::Log::Info("LinkOsmRouting Part1end2");

    // Roads: interior chains and both directions.
    for (const auto& route : routes) {
        if (!route || !IsLinked(*route)) continue;
        const auto& pts = route->worldCoordinates;
        auto interior = std::make_shared<std::vector<CityPointNode*>>();
        interior->reserve(pts.size() > 1 ? pts.size() - 1 : 0);
        // The first and last points are left out, as the road nodes already stand for them: 5
        // points give 3 interior ones.
        for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
            CityPointNode* p = makePoint();
            ++interiorCount;
            // Rounded to the nearest integer, halves to even.
            p->position = {static_cast<int>(std::nearbyint(static_cast<double>(pts[i].x) * 1000.0)),
                           static_cast<int>(std::nearbyint(static_cast<double>(pts[i].y) * 1000.0)),
                           static_cast<int>(std::nearbyint(static_cast<double>(pts[i].z) * 1000.0))};
            p->SetWalkable(true);
            // Slot 0 leads to the next point and slot 1 to the previous one; the outer slots of
            // the chain stay without a neighbour.
            p->connections.assign(2, {});
            interior->push_back(p);
        }
        for (std::size_t k = 0; k + 1 < interior->size(); ++k) {
            (*interior)[k]->connections[0] = {(*interior)[k + 1], 0};
            (*interior)[k + 1]->connections[1] = {(*interior)[k], 0};
        }
        NavNode* start = navnodes[route->source];
        NavNode* end = navnodes[route->target];
        const auto [forwardCost, reverseCost] = RouteCosts(*route, *start, *end);
        // Both directions ask for an address from the same random source, forward first, so the
        // order of these calls decides which direction gets which draw.
        const std::string forwardAddress = route->GetAddress(random);
        route->ReduceSize();
        auto forward = std::make_shared<NavConnection>(route->id, false, start, end, interior, route->roadClass,
                                                       route->boundary, route->lengthM, route->districtId,
                                                       forwardAddress, forwardCost);
        auto reverse = std::make_shared<NavConnection>(route->id, true, end, start, interior, route->roadClass,
                                                       route->boundary, route->lengthM, route->districtId,
                                                       route->GetAddress(random), reverseCost);
        start->egress.push_back(forward);
        end->ingress.push_back(forward);
        end->egress.push_back(reverse);
        start->ingress.push_back(reverse);
        result->navConnections.push_back(std::move(forward));
        result->navConnections.push_back(std::move(reverse));
        // Paused only once both directions hang on their nodes, so no route is left half linked.
        if (budget.Spent()) {
            co_yield engine::ScanProgress(0, {});
            budget.Restart();
        }
    }
    co_yield engine::ScanProgress(0, {});
    engine::Log::Info("Linking done - total " + std::to_string(interiorCount) + " interior nodes");
    result->graphNodes = allGraphNodes;
    response->Set(std::move(result));
}

NavConnection* Navigation::GetReverseRoad(const NavConnection& c) {
    if (!c.to) return nullptr;
    for (const auto& back : c.to->egress)
        if (back && back->to == c.from) return back.get();
    return nullptr;
}

Generator<CityPointNode*> Navigation::FollowConnection(const NavConnection* c) {
    if (!c || !c->from || !c->to) co_return;
    CityPointNode* fromNode = c->from->graphNode;
    CityPointNode* toNode = c->to->graphNode;
    if (fromNode) co_yield fromNode;
    const engine::GraphNode* prev = fromNode;
    CityPointNode* cur = c->firstInteriorNode;
    int guard = 500;
    // Forward over A, B, C: from A slot 0 gives B, then C, whose empty slot 0 ends the loop before
    // the end node is yielded.
    while (cur && cur != toNode) {
        if (guard-- < 0) co_return;  // a chain longer than 501 points is cut here
        co_yield cur;
        // The neighbour that is not the previous node; a missing slot ends the walk.
        const auto& slots = cur->connections;
        engine::GraphNode* next = slots.size() > 0 ? slots[0].node : nullptr;
        if (next == prev) next = slots.size() > 1 ? slots[1].node : nullptr;
        prev = cur;
        cur = dynamic_cast<CityPointNode*>(next);
    }
    if (toNode) co_yield toNode;
}

Generator<engine::Vector3> Navigation::SplitRoad(const NavConnection* c, int count) {
    if (!c || count <= 0) co_return;
    std::vector<engine::Vector3> points;
    for (CityPointNode* n : FollowConnection(c)) points.push_back(ToWorld(n));
    // The cut length comes from the stored road length, not from the points, so the number of cuts
    // can differ from count when the two disagree.
    for (const engine::Vector3& p : SplitRoad(std::move(points), MetricUnits::M(c->lengthM) / static_cast<float>(count)))
        co_yield p;
}

// Yields a point after each segmentLength along the line; the start is not yielded and a leftover
// shorter than a segment is dropped. For points at 0, 4 and 10 on an axis and a length of 3, the
// first step leaves excess 1, so t = 0.75 and the cut is at 3; the second step yields 6 and 9,
// with 1 left over.
Generator<engine::Vector3> Navigation::SplitRoad(std::vector<engine::Vector3> points, float segmentLength) {
    // A zero or negative length would cut one step forever.
    if (!(segmentLength > 0)) co_return;
    std::optional<engine::Vector3> last;
    float total = 0;
    for (const engine::Vector3& p : points) {
        if (last) {
            const float step = engine::Vector3::Distance(*last, p);
            total += step;
            // Each cut lies on this step, `excess` before its end.
            while (total >= segmentLength) {
                const float excess = total - segmentLength;
                const float t = step > 0 ? 1 - excess / step : 1;
                co_yield (*last) * (1 - t) + p * t;
                total -= segmentLength;
            }
        }
        last = p;
    }
}

float Navigation::SegmentCapacityLimit(const NavConnection& road) {
    // At least 1, so a road without segments does not divide by zero. With no capacity hook the
    // limit is infinite and nothing is capped.
    const std::size_t n = std::max<std::size_t>(1, road.congestion.size());
    return NavConnection::RoadCapacityLimit(road) / static_cast<float>(n);
}

void Navigation::IncreaseCongestion(NavConnection& road, float value) {
    if (road.congestion.empty()) return;
    const float n = static_cast<float>(road.congestion.size());
    const float limit = SegmentCapacityLimit(road);
    // A value of 6 on 3 segments adds 2 to each; what exceeds a segment's limit is dropped, not
    // passed on to the others.
    for (float& c : road.congestion) {
        c += value / n;
        if (c > limit) c = limit;
    }
}

void Navigation::DecreaseCongestion(NavConnection& road, float initialCongestion, float value) {
    if (road.congestion.empty()) return;
    const float n = static_cast<float>(road.congestion.size());
    // The initial load is a total for the road, so 1.5 on 3 segments gives each a floor of 0.5.
    const float floor = initialCongestion / n;
    for (float& c : road.congestion) {
        c -= value / n;
        if (c < floor) c = floor;
    }
}

void Navigation::BuildWayIndex(const RouteList& routes) {
    vertexConnections.clear();
    for (const auto& r : routes) {
        if (!r) continue;
        vertexConnections[r->source].reserve(2);
        vertexConnections[r->target].reserve(2);
    }
    // Stores positions in routes, so the index holds only while that list keeps its order. A route
    // that starts and ends at one id appears there twice.
    for (std::size_t i = 0; i < routes.size(); ++i) {
        if (!routes[i]) continue;
        vertexConnections[routes[i]->source].push_back(static_cast<std::int32_t>(i));
        vertexConnections[routes[i]->target].push_back(static_cast<std::int32_t>(i));
    }
}

void Navigation::BuildWayIndex(const std::vector<NavConnection*>& connections) {
    vertexConnections2.clear();
    for (std::size_t i = 0; i < connections.size(); ++i) {
        NavConnection* c = connections[i];
        if (!c) continue;
        if (c->from) vertexConnections2[c->from].push_back(static_cast<std::int32_t>(i));
        if (c->to) vertexConnections2[c->to].push_back(static_cast<std::int32_t>(i));
    }
}

UnionSet Navigation::GetUnionSet(const RouteList& routes) {
    UnionSet set;
    set.nodes.reserve(routes.size());
    // A null route still gets a node of weight 0, which keeps node i matched to route i.
    for (const auto& r : routes) set.nodes.push_back(std::make_unique<UnionFindNode>(r ? r->lengthM : 0.0f));
    BuildWayIndex(routes);
    for (const auto& [id, list] : vertexConnections) {
        if (list.empty()) continue;
        UnionFindNode* first = set.nodes[static_cast<std::size_t>(list.front())].get();
        for (std::int32_t i : list) first->Union(set.nodes[static_cast<std::size_t>(i)].get());
    }
    return set;
}

std::pair<RouteList, RouteList> Navigation::FindMaxConnectedSubgraph(const RouteList& routes, UnionSet& unionSet) {
    unionSet = GetUnionSet(routes);
    if (unionSet.nodes.empty()) return {};
    // The root carries its set's total length; the first of equals wins.
    UnionFindNode* best = nullptr;
    for (auto& n : unionSet.nodes)
        if (!best || n->Weight() > best->Weight()) best = n.get();
    return FindMaxConnectedSubgraphWithNode(routes, unionSet, best);
}

std::pair<RouteList, RouteList> Navigation::FindMaxConnectedSubgraphWithNode(const RouteList& routes,
                                                                            UnionSet& unionSet, UnionFindNode* node) {
    std::pair<RouteList, RouteList> out;
    // Without a node the whole list lands in second.
    for (std::size_t i = 0; i < routes.size() && i < unionSet.nodes.size(); ++i)
        (node && unionSet.nodes[i]->IsUnionedWith(node) ? out.first : out.second).push_back(routes[i]);
    return out;
}

SplitResult Navigation::SplitRoutingByClass(const std::vector<NavConnection*>& connections, int classThreshold) {
    SplitResult result;
    std::vector<std::unique_ptr<UnionFindNode>> nodes;
    nodes.reserve(connections.size());
    for (NavConnection* c : connections) nodes.push_back(std::make_unique<UnionFindNode>(c ? c->lengthM : 0.0f));
    BuildWayIndex(connections);
    std::unordered_map<NavNode*, bool> backboneNodes;
    std::vector<std::uint8_t> inBackbone(connections.size(), 0);
    for (std::size_t i = 0; i < connections.size(); ++i) {
        NavConnection* c = connections[i];
        if (!c || c->roadClass >= classThreshold) continue;
        inBackbone[i] = 1;
        result.backbone.push_back(c);
        if (c->from) backboneNodes[c->from] = true;
        if (c->to) backboneNodes[c->to] = true;
    }
    // Backbone nodes separate what remains: two side roads that meet only at such a node are not
    // joined and land in different groups. The nodes left here touch no backbone road, since those
    // marked both their ends.
    for (const auto& [node, list] : vertexConnections2) {
        if (list.empty() || backboneNodes.count(node)) continue;
        UnionFindNode* first = nodes[static_cast<std::size_t>(list.front())].get();
        for (std::int32_t i : list) first->Union(nodes[static_cast<std::size_t>(i)].get());
    }
    std::unordered_map<UnionFindNode*, std::size_t> groupOf;
    for (std::size_t i = 0; i < connections.size(); ++i) {
        if (inBackbone[i] || !connections[i]) continue;
        UnionFindNode* root = nodes[i]->Find();
        // Groups are numbered by their first road in connections, so their order does not depend
        // on the hash map's walk above.
        auto [it, added] = groupOf.try_emplace(root, result.division.size());
        if (added) result.division.emplace_back();
        result.division[it->second].push_back(connections[i]);
    }
    return result;
}

void Navigation::CleanStatic() {
    vertexConnections = {};
    vertexConnections2 = {};
    navnodes = {};
    allGraphNodes = {};
}
