/*
 * Finds cheapest routes with A* over a reduced graph, in which runs of free two-way pass-through
 * nodes are folded into single edges between the remaining core nodes. The constructor finds these
 * chains, builds edges in both directions and fills a table of landmark distances for the
 * heuristic. Search then seeds from the start, walks the core graph and unfolds the chains again
 * into the full node list. Topology and costs are fixed at construction, while walkability and
 * tags are kept in atomics that NodeChanged refreshes.
 */
#include "engine/path/SearchIndex.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/path/GraphNode.h"

namespace engine {

namespace {

// Tags of 32 and above have no bit in the mask and are refused; the test also keeps the shift
// within range.
bool Traversable(const GraphNode& n, std::uint32_t mask) {
    const std::uint32_t tag = n.Tag();
    return n.Walkable() && tag < 32 && ((mask >> tag) & 1u);
}

std::uint32_t Penalty(const GraphNode& n, const std::array<std::uint32_t, 32>& penalties) {
    const std::uint32_t tag = n.Tag();
    return tag < 32 ? penalties[tag] : 0;
}

// Min-heap on f; ties by id keep the order of expansion repeatable.
struct EntryGreater {
    template <class E>
    bool operator()(const E& a, const E& b) const {
        return a.f != b.f ? a.f > b.f : a.id > b.id;
    }
};

}  // namespace

// Slots are not cleared between searches: raising current makes their old stamps invalid, so
// preparing a search costs little on a large graph. Fresh slots carry stamp 0, which current skips
// when it wraps.
void SearchScratch::Prepare(std::size_t size) {
    if (slots.size() < size) slots.resize(size, Slot{0, 0, 0, 0, 0});
    if (++current == 0) {  // wrapped: forget every old stamp
        for (Slot& slot : slots) slot.stamp = 0;
        current = 1;
    }
    heap.clear();
}

SearchIndex::~SearchIndex() = default;

std::int32_t SearchIndex::IndexOf(const GraphNode* node) const {
    if (!node) return -1;
    const std::int32_t i = node->NodeIndexInGraph();
    // The index is the node's own claim, so it is checked against the list; a node of another
    // graph with the same number gives -1.
    if (i < 0 || static_cast<std::size_t>(i) >= nodes_.size() || nodes_[static_cast<std::size_t>(i)] != node)
        return -1;
    return i;
}

// Walkability and tag share one word, so a search reads both in a single atomic load.
std::uint32_t SearchIndex::CoreState(const GraphNode& node) { return node.Walkable() ? node.Tag() : kBlocked; }

SearchIndex::SearchIndex(const std::vector<GraphNode*>& nodes, float distanceScale)
    : nodes_(nodes), distanceScale_(distanceScale) {
    // The order matters: chains decide which nodes are core, edges need the core numbering, and
    // the reverse edges, chain members and landmarks are all derived from the edges.
    FindChains();
    corePosition_.reserve(coreNode_.size());
    coreState_ = std::make_unique<std::atomic<std::uint32_t>[]>(coreNode_.size());
    for (std::size_t c = 0; c < coreNode_.size(); ++c) {
        const GraphNode& node = *nodes_[static_cast<std::size_t>(coreNode_[c])];
        corePosition_.push_back(node.position);
        coreState_[c].store(CoreState(node), std::memory_order_relaxed);
    }
    BuildEdges();
    BuildReverseEdges();
    BuildChainMembers();
    BuildLandmarks();
}

// Splits the nodes into chain and core. Chain nodes get -1 in coreOf_ and their two neighbours in
// chainNbr_; the others are numbered in list order. A node qualifies only if passing through it
// offers no choice and costs nothing, so that folding it away cannot change a route or its cost.
void SearchIndex::FindChains() {
    const std::size_t n = nodes_.size();
    coreOf_.assign(n, 0);
    chainNbr_.assign(n, {-1, -1});

    // Chain candidates: two free connections to two distinct neighbours of
    // this graph that both link back.
    std::vector<std::uint8_t> chain(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const GraphNode* node = nodes_[i];
        if (!node) continue;
        std::int32_t nb[2];
        int count = 0;
        bool ok = true;
        for (const Connection& c : node->connections) {
            if (!c.node) continue;
            // A third connection or one with a cost makes the node core.
            if (count == 2 || c.cost != 0) {
                ok = false;
                break;
            }
            nb[count++] = IndexOf(c.node);
        }
        // Neighbours outside this graph, a doubled neighbour and a link to itself are refused,
        // since a walk could not tell the way in from the way out.
        if (!ok || count != 2 || nb[0] < 0 || nb[1] < 0 || nb[0] == nb[1] || nb[0] == static_cast<std::int32_t>(i) ||
            nb[1] == static_cast<std::int32_t>(i))
            continue;
        // Without the links back the chain could be left but not entered from that side, and
        // walking it from there would invent a connection.
        auto linksBack = [&](std::int32_t from) {
            for (const Connection& c : nodes_[static_cast<std::size_t>(from)]->connections)
                if (c.node == node) return true;
            return false;
        };
        if (!linksBack(nb[0]) || !linksBack(nb[1])) continue;
        chain[i] = 1;
        chainNbr_[i] = {nb[0], nb[1]};
    }
    // A chain candidate entered from a node other than its two neighbours is
    // a branching point: keep it as a core node.
    for (std::size_t i = 0; i < n; ++i) {
        if (!nodes_[i]) continue;
        for (const Connection& c : nodes_[i]->connections) {
            const std::int32_t j = IndexOf(c.node);
            if (j < 0 || !chain[static_cast<std::size_t>(j)]) continue;
            const auto& nb = chainNbr_[static_cast<std::size_t>(j)];
            // For example, a one-way link from X into the middle of A - B - C makes B core, as a
            // walk arriving from X could go on to either side.
            if (nb[0] != static_cast<std::int32_t>(i) && nb[1] != static_cast<std::int32_t>(i)) chain[static_cast<std::size_t>(j)] = 0;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (nodes_[i] && !chain[i]) {
            coreOf_[i] = static_cast<std::int32_t>(coreNode_.size());
            coreNode_.push_back(static_cast<std::int32_t>(i));
        } else {
            // Null entries get -1 as well, but no walk steps on one because IndexOf does not
            // return their positions.
            coreOf_[i] = -1;
        }
    }
}

// Follows each connection of a core node through chain nodes up to the next core node and stores
// that as one edge, with the nodes passed kept in chainNodes_. The edges of core node c occupy
// outStart_[c] up to outStart_[c + 1].
void SearchIndex::BuildEdges() {
    const std::size_t n = nodes_.size();
    // Edges, in the connection order of every core node.
    outStart_.assign(coreNode_.size() + 1, 0);
    std::vector<std::int32_t> walk;
    for (std::size_t c = 0; c < coreNode_.size(); ++c) {
        const std::int32_t u = coreNode_[c];
        for (const Connection& conn : nodes_[static_cast<std::size_t>(u)]->connections) {
            std::int32_t cur = IndexOf(conn.node);
            if (cur < 0) continue;
            std::int32_t prev = u;
            walk.clear();
            bool closedLoop = false;
            // A chain never holds more nodes than the graph.
            while (coreOf_[static_cast<std::size_t>(cur)] < 0) {
                if (walk.size() >= n) {
                    closedLoop = true;
                    break;
                }
                walk.push_back(cur);
                const auto& nb = chainNbr_[static_cast<std::size_t>(cur)];
                // Leaves by the neighbour it did not come from, which is unambiguous because the
                // two differ.
                const std::int32_t next = nb[0] == prev ? nb[1] : nb[0];
                prev = cur;
                cur = next;
            }
            if (closedLoop) continue;
            edgeFrom_.push_back(static_cast<std::int32_t>(c));
            // A chain that returns to the node it left gives an edge from that node to itself. It
            // cannot shorten a route, yet it is how a goal lying on such a loop is found.
            edgeTo_.push_back(coreOf_[static_cast<std::size_t>(cur)]);
            // The first step's cost is the cost of the whole edge, since every connection leaving
            // a chain node is free: u -5-> a -0-> b -0-> v is one edge of cost 5 with the chain a,
            // b.
            edgeCost_.push_back(conn.cost);
            chainStart_.push_back(static_cast<std::int32_t>(chainNodes_.size()));
            chainLen_.push_back(static_cast<std::int32_t>(walk.size()));
            chainNodes_.insert(chainNodes_.end(), walk.begin(), walk.end());
        }
        outStart_[c + 1] = static_cast<std::int32_t>(edgeTo_.size());
    }
    const std::size_t m = edgeTo_.size();
    edgeTags_ = std::make_unique<std::atomic<std::uint32_t>[]>(m);
    edgeBlocked_ = std::make_unique<std::atomic<std::uint8_t>[]>(m);
    for (std::size_t e = 0; e < m; ++e) RefreshSummary(static_cast<std::int32_t>(e));
}

// Reverse edges by target core id.
void SearchIndex::BuildReverseEdges() {
    const std::size_t m = edgeTo_.size();
    inStart_.assign(coreNode_.size() + 1, 0);
    // Same counting scheme as in the other tables: counts one slot up, then a running sum, then a
    // fill through a copy of the starts so that inStart_ itself stays intact.
    for (std::size_t e = 0; e < m; ++e) ++inStart_[static_cast<std::size_t>(edgeTo_[e]) + 1];
    for (std::size_t i = 1; i < inStart_.size(); ++i) inStart_[i] += inStart_[i - 1];
    inEdges_.resize(m);
    {
        std::vector<std::int32_t> fill(inStart_.begin(), inStart_.end() - 1);
        for (std::size_t e = 0; e < m; ++e)
            inEdges_[static_cast<std::size_t>(fill[static_cast<std::size_t>(edgeTo_[e])]++)] = static_cast<std::int32_t>(e);
    }
}

// Per chain node, the edges whose chain holds it.
void SearchIndex::BuildChainMembers() {
    const std::size_t n = nodes_.size(), m = edgeTo_.size();
    memberStart_.assign(n + 1, 0);
    for (std::int32_t idx : chainNodes_) ++memberStart_[static_cast<std::size_t>(idx) + 1];
    for (std::size_t i = 1; i < memberStart_.size(); ++i) memberStart_[i] += memberStart_[i - 1];
    members_.resize(chainNodes_.size());
    {
        std::vector<std::int32_t> fill(memberStart_.begin(), memberStart_.end() - 1);
        for (std::size_t e = 0; e < m; ++e)
            for (std::int32_t k = 0; k < chainLen_[e]; ++k) {
                const std::int32_t idx = chainNodes_[static_cast<std::size_t>(chainStart_[e] + k)];
                // Stores the edge together with the node's position in its chain, so that a search
                // for a goal on a chain knows how far along the edge it has to go.
                members_[static_cast<std::size_t>(fill[static_cast<std::size_t>(idx)]++)] = {static_cast<std::int32_t>(e), k};
            }
    }
}

// Sums up a chain for Expand, which can then refuse or accept an edge without visiting its nodes.
// An edge without a chain gets no tags and is not blocked.
void SearchIndex::RefreshSummary(std::int32_t e) {
    std::uint32_t tags = 0;
    std::uint8_t blocked = 0;
    for (std::int32_t k = 0; k < chainLen_[static_cast<std::size_t>(e)]; ++k) {
        const GraphNode& node = *nodes_[static_cast<std::size_t>(chainNodes_[static_cast<std::size_t>(chainStart_[static_cast<std::size_t>(e)] + k)])];
        const std::uint32_t tag = node.Tag();
        if (!node.Walkable() || tag >= 32)
            blocked = 1;
        else
            tags |= 1u << tag;
    }
    // Atomic because a search may read this while the main thread writes. Relaxed order is enough
    // for requests through Pathfinder, whose queue mutex already puts earlier writes before a
    // search started later.
    edgeTags_[static_cast<std::size_t>(e)].store(tags, std::memory_order_relaxed);
    edgeBlocked_[static_cast<std::size_t>(e)].store(blocked, std::memory_order_relaxed);
}

// Call this after the node has its new state, since the state is read back from the node.
// Positions, connections and costs are not refreshed here.
void SearchIndex::NodeChanged(const GraphNode& node) {
    const std::int32_t i = IndexOf(&node);
    if (i < 0) return;
    if (const std::int32_t c = coreOf_[static_cast<std::size_t>(i)]; c >= 0) {
        coreState_[static_cast<std::size_t>(c)].store(CoreState(node), std::memory_order_relaxed);
        return;
    }
    // A chain node can lie on several edges, typically one for each direction, and each of their
    // summaries includes it.
    for (std::int32_t k = memberStart_[static_cast<std::size_t>(i)]; k < memberStart_[static_cast<std::size_t>(i) + 1]; ++k)
        RefreshSummary(members_[static_cast<std::size_t>(k)][0]);
}

// Fills out with the cost from source to each core node or, in reverse, from each core node to
// source; unreached nodes keep kInf. out needs room for one entry per core node. Only edge costs
// count here, not tags, walkability or penalties: these can only make a route dearer, so bounds
// taken from the result stay valid after NodeChanged and for any request.
void SearchIndex::Dijkstra(std::int32_t source, bool reverse, std::uint64_t* out) const {
    const std::size_t core = coreNode_.size();
    std::fill(out, out + core, kInf);
    std::vector<SearchScratch::Entry> heap;
    out[source] = 0;
    heap.push_back({0, source});
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), EntryGreater{});
        const auto [d, u] = heap.back();
        heap.pop_back();
        // A node is pushed again whenever it gets cheaper, and its older, dearer entries are
        // dropped here.
        if (d != out[u]) continue;
        if (!reverse) {
            for (std::int32_t e = outStart_[static_cast<std::size_t>(u)]; e < outStart_[static_cast<std::size_t>(u) + 1]; ++e) {
                const std::int32_t v = edgeTo_[static_cast<std::size_t>(e)];
                const std::uint64_t nd = d + edgeCost_[static_cast<std::size_t>(e)];
                if (nd < out[v]) {
                    out[v] = nd;
                    heap.push_back({nd, v});
                    std::push_heap(heap.begin(), heap.end(), EntryGreater{});
                }
            }
        } else {
            for (std::int32_t k = inStart_[static_cast<std::size_t>(u)]; k < inStart_[static_cast<std::size_t>(u) + 1]; ++k) {
                const std::int32_t e = inEdges_[static_cast<std::size_t>(k)];
                const std::int32_t v = edgeFrom_[static_cast<std::size_t>(e)];
                const std::uint64_t nd = d + edgeCost_[static_cast<std::size_t>(e)];
                if (nd < out[v]) {
                    out[v] = nd;
                    heap.push_back({nd, v});
                    std::push_heap(heap.begin(), heap.end(), EntryGreater{});
                }
            }
        }
    }
}

// Labels the connected parts, then picks up to kMaxLandmarks core nodes and stores the exact
// distances from and to each of them, from which LowerBound makes its estimates.
void SearchIndex::BuildLandmarks() {
    const std::size_t core = coreNode_.size();
    // Weakly connected parts, by union-find over the edges.
    std::vector<std::int32_t> up(core);
    for (std::size_t i = 0; i < core; ++i) up[i] = static_cast<std::int32_t>(i);
    auto find = [&](std::int32_t x) {
        while (up[static_cast<std::size_t>(x)] != x) {
            // Points x at its grandparent on the way up, which keeps later lookups short.
            up[static_cast<std::size_t>(x)] = up[static_cast<std::size_t>(up[static_cast<std::size_t>(x)])];
            x = up[static_cast<std::size_t>(x)];
        }
        return x;
    };
    for (std::size_t e = 0; e < edgeTo_.size(); ++e) {
        const std::int32_t a = find(edgeFrom_[e]), b = find(edgeTo_[e]);
        // The smaller root wins, so a part is named by its lowest core id, and that id can index
        // the size table below.
        if (a != b) up[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
    }
    part_.resize(core);
    for (std::size_t i = 0; i < core; ++i) part_[i] = find(static_cast<std::int32_t>(i));

    landmarkCount_ = static_cast<int>(std::min<std::size_t>(kMaxLandmarks, core));
    // Without core nodes, as when all nodes form closed rings, there is nothing to measure; routes
    // are then found by the seed walk alone.
    if (landmarkCount_ == 0) return;
    // Landmarks on the rim of the largest part: in each of the sectors around
    // its centre, the node farthest from the centre. Distances on the graph
    // would favour nodes behind costly one-way stretches, which bound little.
    std::vector<std::int32_t> size(core, 0);
    for (std::size_t i = 0; i < core; ++i) ++size[static_cast<std::size_t>(part_[i])];
    const std::int32_t main = static_cast<std::int32_t>(std::max_element(size.begin(), size.end()) - size.begin());
    double cx = 0, cz = 0;
    for (std::size_t i = 0; i < core; ++i)
        if (part_[i] == main) {
            cx += nodes_[static_cast<std::size_t>(coreNode_[i])]->position.x;
            cz += nodes_[static_cast<std::size_t>(coreNode_[i])]->position.z;
        }
    cx /= size[static_cast<std::size_t>(main)];
    cz /= size[static_cast<std::size_t>(main)];
    std::vector<std::int32_t> chosen(static_cast<std::size_t>(landmarkCount_), -1);
    std::vector<double> reach(static_cast<std::size_t>(landmarkCount_), -1);
    for (std::size_t i = 0; i < core; ++i) {
        if (part_[i] != main) continue;
        const Vector3Int& p = nodes_[static_cast<std::size_t>(coreNode_[i])]->position;
        const double dx = p.x - cx, dz = p.z - cz;
        const double angle = std::atan2(dz, dx) + 3.14159265358979323846;
        // The shifted angle runs from 0 to a full turn. With 8 sectors an angle of 3.2 gives 3.2 /
        // 6.283 * 8 = 4.07, hence sector 4; the exact full turn would give 8 and is held to 7.
        const auto sector = std::min<std::size_t>(static_cast<std::size_t>(landmarkCount_) - 1,
            static_cast<std::size_t>(angle / (2 * 3.14159265358979323846) * landmarkCount_));
        const double d = dx * dx + dz * dz;
        // reach starts at -1, so even a node exactly at the centre, with distance 0, can be
        // chosen.
        if (d > reach[sector]) {
            reach[sector] = d;
            chosen[sector] = static_cast<std::int32_t>(i);
        }
    }
    // Sectors without a node are dropped, so there may be fewer landmarks than planned.
    std::erase(chosen, -1);
    landmarkCount_ = static_cast<int>(chosen.size());
    // One row per core node: first the distances from each landmark to it, then those from it to
    // each landmark. LowerBound then reads just two contiguous rows.
    const std::size_t row = 2 * chosen.size();
    landmarks_.assign(row * core, kInf);
    std::vector<std::uint64_t> distances(core);
    for (std::size_t l = 0; l < chosen.size(); ++l)
        for (const bool reverse : {false, true}) {
            Dijkstra(chosen[l], reverse, distances.data());
            const std::size_t column = (reverse ? chosen.size() : 0) + l;
            for (std::size_t v = 0; v < core; ++v) landmarks_[v * row + column] = distances[v];
        }
}

std::uint64_t SearchIndex::LowerBound(std::int32_t v, std::int32_t t) const {
    const std::size_t count = static_cast<std::size_t>(landmarkCount_), row = 2 * count;
    const std::uint64_t* rowV = landmarks_.data() + static_cast<std::size_t>(v) * row;
    const std::uint64_t* rowT = landmarks_.data() + static_cast<std::size_t>(t) * row;
    // d(v, t) >= d(L, t) - d(L, v), and d(v, t) >= d(v, L) - d(t, L); an
    // infinite side with a finite other proves t unreachable from v. Without
    // branches: a search evaluates this for every node it reaches.
    std::uint64_t best = 0;
    bool unreachable = false;
    for (std::size_t l = 0; l < count; ++l) {
        // For example, fv = 10 and ft = 25 give a bound of 15, while tv = 30 and tt = 12 give 18,
        // so 18 is kept. Where no landmark connects to either node, everything is infinite and the
        // bound stays 0.
        const std::uint64_t fv = rowV[l], ft = rowT[l], tv = rowV[count + l], tt = rowT[count + l];
        unreachable |= (fv != kInf) & (ft == kInf);
        unreachable |= (tt != kInf) & (tv == kInf);
        // With both sides finite these are the bounds; otherwise either the
        // pair is unreachable or the difference is not above 0.
        best = std::max(best, ft > fv ? ft - fv : 0);
        best = std::max(best, tv > tt ? tv - tt : 0);
    }
    return unreachable ? kInf : best;
}

// The straight-line distance times distanceScale_, the least cost per position unit; a scale of 0
// or less turns it off. A scale above what the cheapest connection costs per unit would
// overestimate, and Walk could then settle for a dearer route.
std::uint64_t SearchIndex::DistanceBound(std::int32_t v, std::int32_t t) const {
    if (distanceScale_ <= 0) return 0;
    const Vector3Int& a = corePosition_[static_cast<std::size_t>(v)];
    const Vector3Int& b = corePosition_[static_cast<std::size_t>(t)];
    // Converted to double before subtracting, so coordinates far apart cannot overflow an int.
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y,
                 dz = static_cast<double>(a.z) - b.z;
    // Truncation rounds down, which keeps this a lower bound.
    return static_cast<std::uint64_t>(distanceScale_ * std::sqrt(dx * dx + dy * dy + dz * dz));
}

// One search's state and its steps: the seeds from the start, the walk over
// the core graph and the path rebuilt from the parents.
struct SearchIndex::Run {
    const SearchIndex& ix;
    const SearchRequest& req;
    SearchScratch& sc;
    SearchResult& result;
    std::int32_t s, t;
    std::uint32_t mask = 0, penMask = 0;
    std::int32_t G = 0;  // the goal when it lies on a chain
    std::int32_t sCore = -1, tCore = -1, gBegin = 0, gEnd = 0;

    Run(const SearchIndex& index, const SearchRequest& request, SearchScratch& scratch, SearchResult& out,
        std::int32_t start, std::int32_t goal)
        : ix(index), req(request), sc(scratch), result(out), s(start), t(goal) {
        mask = req.traversableTags;
        // Collects the tags that cost something, so Expand adds up penalties only on chains that
        // carry one of them.
        for (std::uint32_t tag = 0; tag < 32; ++tag)
            if (req.tagPenalties[tag]) penMask |= 1u << tag;
        const std::size_t core = ix.coreNode_.size();
        // One past the last core id, which is why the scratch is prepared for one more slot than
        // there are core nodes.
        G = static_cast<std::int32_t>(core);
        sc.Prepare(core + 1);
        tCore = ix.coreOf_[static_cast<std::size_t>(t)];
        sCore = ix.coreOf_[static_cast<std::size_t>(s)];
        // The range in members_ of the edges whose chains hold the goal; left empty when the goal
        // is a core node.
        gBegin = tCore < 0 ? ix.memberStart_[static_cast<std::size_t>(t)] : 0;
        gEnd = tCore < 0 ? ix.memberStart_[static_cast<std::size_t>(t) + 1] : 0;
    }

    // Resets a slot the first time this search reaches it. A slot has to pass through here before
    // Heuristic or Walk reads it, or it would still hold values from an earlier search.
    SearchScratch::Slot& Touch(std::int32_t id) {
        SearchScratch::Slot& slot = sc.slots[static_cast<std::size_t>(id)];
        if (slot.stamp != sc.current) {
            slot.stamp = sc.current;
            slot.g = kInf;
            slot.closed = 0;
            // One above kInf, because kInf itself is a valid answer that means the goal is out of
            // reach.
            slot.h = kInf + 1;  // not computed yet
        }
        return slot;
    }
    // A core node the request may enter, and what entering it adds.
    bool CoreTraversable(std::int32_t v) const {
        const std::uint32_t state = ix.coreState_[static_cast<std::size_t>(v)].load(std::memory_order_relaxed);
        return state < 32 && ((mask >> state) & 1u);
    }
    std::uint32_t CorePenalty(std::int32_t v) const {
        const std::uint32_t state = ix.coreState_[static_cast<std::size_t>(v)].load(std::memory_order_relaxed);
        return state < 32 ? req.tagPenalties[state] : 0;
    }
    // Takes the stronger of two lower bounds; different parts have no edge between them, so the
    // goal is unreachable at once.
    std::uint64_t Bound(std::int32_t v, std::int32_t to) const {
        if (ix.part_[static_cast<std::size_t>(v)] != ix.part_[static_cast<std::size_t>(to)]) return kInf;
        const std::uint64_t lb = ix.LowerBound(v, to);
        return lb == kInf ? lb : std::max(lb, ix.DistanceBound(v, to));
    }
    std::uint64_t Heuristic(std::int32_t v) {
        std::uint64_t& h = sc.slots[static_cast<std::size_t>(v)].h;
        if (h != kInf + 1) return h;
        if (v == G) return h = 0;
        if (tCore >= 0) return h = Bound(v, tCore);
        std::uint64_t best = kInf;
        // A goal on a chain is entered through one of the edges holding it, so the least bound to
        // an edge's source plus that edge's cost applies. Bounds 20 and 26 with edge costs 5 and 0
        // give 25 and 26, hence 25.
        for (std::int32_t k = gBegin; k < gEnd; ++k) {
            const std::int32_t e = ix.members_[static_cast<std::size_t>(k)][0];
            const std::uint64_t lb = Bound(v, ix.edgeFrom_[static_cast<std::size_t>(e)]);
            if (lb != kInf) best = std::min(best, lb + ix.edgeCost_[static_cast<std::size_t>(e)]);
        }
        return h = best;
    }
    void Push(std::int32_t id, std::uint64_t g) {
        const std::uint64_t h = Heuristic(id);
        // A node from which the goal cannot be reached stays out of the heap, so the search does
        // not spread into dead regions.
        if (h >= kInf) return;
        sc.heap.push_back({g + h, id});
        std::push_heap(sc.heap.begin(), sc.heap.end(), EntryGreater{});
    }
    void Relax(std::int32_t id, std::uint64_t g, std::int32_t parent) {
        SearchScratch::Slot& slot = Touch(id);
        // Closed nodes are not opened again, which relies on the heuristic being consistent. The
        // strict comparison also stops zero-cost cycles from being pushed over and over.
        if (slot.closed || g >= slot.g) return;
        slot.g = g;
        slot.parent = parent;
        Push(id, g);
    }

    // A start on a chain walks it both ways to the core nodes at its ends
    // (free steps); it may meet the goal on the way.
    void Seed() {
        // The start itself is neither tested nor charged a penalty; costs begin with the first
        // node entered.
        if (sCore >= 0) {
            Relax(sCore, 0, -1);
            return;
        }
        for (int dir = 0; dir < 2; ++dir) SeedAlongChain(dir);
    }
    void SeedAlongChain(int dir) {
        std::int32_t prev = s, cur = ix.chainNbr_[static_cast<std::size_t>(s)][static_cast<std::size_t>(dir)];
        std::uint64_t pen = 0;
        for (std::size_t steps = 0; ix.coreOf_[static_cast<std::size_t>(cur)] < 0; ++steps) {
            const GraphNode& node = *ix.nodes_[static_cast<std::size_t>(cur)];
            // The step limit ends the walk on a closed ring that has no core node; a node the
            // request may not enter ends this direction only.
            if (steps >= ix.nodes_.size() || !Traversable(node, mask)) return;
            pen += Penalty(node, req.tagPenalties);
            if (cur == t) {
                SearchScratch::Slot& goal = Touch(G);
                // On a ring both directions may reach the goal, and the cheaper one is kept.
                if (pen < goal.g) {
                    goal.g = pen;
                    // Negative parents mark a seed and tell its direction, -1 for 0 and -2 for 1,
                    // while values from 0 up are edge numbers.
                    goal.parent = -1 - dir;
                    Push(G, pen);
                }
                return;  // going on past the goal cannot help
            }
            const auto& nb = ix.chainNbr_[static_cast<std::size_t>(cur)];
            const std::int32_t next = nb[0] == prev ? nb[1] : nb[0];
            prev = cur;
            cur = next;
        }
        const std::int32_t end = ix.coreOf_[static_cast<std::size_t>(cur)];
        if (!CoreTraversable(end)) return;
        // The end node is charged its own penalty on entry, as it is when an edge leads to it.
        Relax(end, pen + CorePenalty(end), -1 - dir);
    }

    // A* over the core graph; the goal's core node or chain marker, or -1.
    std::int32_t Walk() {
        while (!sc.heap.empty()) {
            std::pop_heap(sc.heap.begin(), sc.heap.end(), EntryGreater{});
            const std::int32_t u = sc.heap.back().id;
            sc.heap.pop_back();
            SearchScratch::Slot& slot = sc.slots[static_cast<std::size_t>(u)];
            // An entry left behind by a later improvement; the cheaper one has already been
            // handled.
            if (slot.closed) continue;
            slot.closed = 1;
            // The goal counts once it leaves the heap, not when it is first reached, since a
            // cheaper way to it might still be waiting there.
            if (u == G || u == tCore) return u;
            ++result.expanded;
            const std::uint64_t gu = slot.g;
            for (std::int32_t e = ix.outStart_[static_cast<std::size_t>(u)];
                 e < ix.outStart_[static_cast<std::size_t>(u) + 1]; ++e)
                Expand(gu, e);
        }
        return -1;
    }
    void Expand(std::uint64_t gu, std::int32_t e) {
        const std::size_t ei = static_cast<std::size_t>(e);
        const std::int32_t len = ix.chainLen_[ei];
        const std::int32_t* chainBegin = ix.chainNodes_.data() + ix.chainStart_[ei];
        // The goal inside this edge's chain.
        for (std::int32_t k = gBegin; k < gEnd; ++k) {
            if (ix.members_[static_cast<std::size_t>(k)][0] != e) continue;
            const std::int32_t pos = ix.members_[static_cast<std::size_t>(k)][1];
            std::uint64_t pen = 0;
            bool ok = true;
            // Runs up to and including the goal's own position, so the goal's penalty is part of
            // the cost.
            for (std::int32_t j = 0; j <= pos && ok; ++j) {
                const GraphNode& node = *ix.nodes_[static_cast<std::size_t>(chainBegin[j])];
                ok = Traversable(node, mask);
                pen += Penalty(node, req.tagPenalties);
            }
            if (ok) Relax(G, gu + ix.edgeCost_[ei] + pen, e);
        }
        std::uint64_t pen = 0;
        if (len > 0) {
            const std::uint32_t tags = ix.edgeTags_[ei].load(std::memory_order_relaxed);
            // tags & ~mask leaves the tags the request does not allow: chain tags 101 against a
            // mask of 001 leave 100, so the edge is refused.
            if (ix.edgeBlocked_[ei].load(std::memory_order_relaxed) || (tags & ~mask)) return;
            if (tags & penMask)
                for (std::int32_t j = 0; j < len; ++j)
                    pen += Penalty(*ix.nodes_[static_cast<std::size_t>(chainBegin[j])], req.tagPenalties);
        }
        const std::int32_t v = ix.edgeTo_[ei];
        if (!CoreTraversable(v)) return;
        // With gu = 40, an edge cost of 5, chain penalties of 3 and a target penalty of 2, the
        // target is reached at 50.
        Relax(v, gu + ix.edgeCost_[ei] + pen + CorePenalty(v), e);
    }

    // Core chain back to a seed, then the seed's walk from the start.
    void Rebuild(std::int32_t reached) {
        result.found = true;
        result.cost = sc.slots[static_cast<std::size_t>(reached)].g;
        std::vector<GraphNode*>& out = result.nodes;
        std::int32_t marker = 0;
        std::int32_t tail = -1;  // edge holding the goal on its chain
        std::int32_t at = reached;
        // A goal on a chain was reached either by the start's own walk, with a negative parent and
        // no edges to follow, or from the source of an edge, which becomes the tail.
        if (reached == G) {
            const std::int32_t p = sc.slots[static_cast<std::size_t>(G)].parent;
            if (p < 0) {
                marker = p;
                at = -1;
            } else {
                tail = p;
                at = ix.edgeFrom_[static_cast<std::size_t>(p)];
            }
        }
        std::vector<std::int32_t> edges;
        if (at >= 0) {
            // Collects edges from the goal back to a seed; the guard bounds the loop by the number
            // of core nodes.
            for (std::size_t guard = 0; guard <= ix.coreNode_.size(); ++guard) {
                const std::int32_t p = sc.slots[static_cast<std::size_t>(at)].parent;
                if (p < 0) break;
                edges.push_back(p);
                at = ix.edgeFrom_[static_cast<std::size_t>(p)];
            }
            // at is now the seed node, and its negative parent says which way the walk from the
            // start went.
            marker = sc.slots[static_cast<std::size_t>(at)].parent;
        }
        // One allocation for a long route: every edge's chain and target,
        // and a margin for the walks at the ends.
        std::size_t length = 16;
        for (const std::int32_t e : edges) length += static_cast<std::size_t>(ix.chainLen_[static_cast<std::size_t>(e)]) + 1;
        if (tail >= 0) length += static_cast<std::size_t>(ix.chainLen_[static_cast<std::size_t>(tail)]);
        out.reserve(length);
        // The start and, for a start on a chain, its walk up to the seed.
        out.push_back(ix.nodes_[static_cast<std::size_t>(s)]);
        // A start that is a core node carries the marker -1 too, so sCore has to be tested to tell
        // the cases apart.
        if (marker <= -1 && sCore < 0) {
            const int dir = -1 - marker;
            std::int32_t prev = s, cur = ix.chainNbr_[static_cast<std::size_t>(s)][static_cast<std::size_t>(dir)];
            for (std::size_t steps = 0; steps <= ix.nodes_.size(); ++steps) {
                // Repeats the seed walk and includes the core node at its end, or stops at the
                // goal if that comes first.
                out.push_back(ix.nodes_[static_cast<std::size_t>(cur)]);
                if (cur == t || ix.coreOf_[static_cast<std::size_t>(cur)] >= 0) break;
                const auto& nb = ix.chainNbr_[static_cast<std::size_t>(cur)];
                const std::int32_t next = nb[0] == prev ? nb[1] : nb[0];
                prev = cur;
                cur = next;
            }
        }
        // The edges were gathered from the goal backwards, hence the reverse order. Each one adds
        // its chain and its target but not its source, which is already the last node in out, so
        // no node is doubled.
        for (auto it = edges.rbegin(); it != edges.rend(); ++it) {
            const std::size_t ei = static_cast<std::size_t>(*it);
            for (std::int32_t j = 0; j < ix.chainLen_[ei]; ++j)
                out.push_back(
                    ix.nodes_[static_cast<std::size_t>(ix.chainNodes_[static_cast<std::size_t>(ix.chainStart_[ei] + j)])]);
            out.push_back(ix.nodes_[static_cast<std::size_t>(ix.coreNode_[static_cast<std::size_t>(ix.edgeTo_[ei])])]);
        }
        if (tail >= 0) {
            const std::size_t ei = static_cast<std::size_t>(tail);
            for (std::int32_t j = 0; j < ix.chainLen_[ei]; ++j) {
                const std::int32_t idx = ix.chainNodes_[static_cast<std::size_t>(ix.chainStart_[ei] + j)];
                out.push_back(ix.nodes_[static_cast<std::size_t>(idx)]);
                // The rest of the tail's chain lies beyond the goal.
                if (idx == t) break;
            }
        }
    }
};

// Leaves found unset when either end is not in this index or no open route exists. The scratch is
// overwritten, so searches that run at the same time each need their own.
SearchResult SearchIndex::Search(const SearchRequest& req, SearchScratch& sc) const {
    SearchResult result;
    const std::int32_t s = IndexOf(req.start), t = IndexOf(req.goal);
    if (s < 0 || t < 0) return result;
    // Handled apart because the walk from a start on a chain begins at its neighbours and would
    // not recognise the start as the goal.
    if (s == t) {
        result.found = true;
        result.nodes.push_back(nodes_[static_cast<std::size_t>(s)]);
        return result;
    }
    Run run(*this, req, sc, result, s, t);
    run.Seed();
    const std::int32_t reached = run.Walk();
    if (reached >= 0) run.Rebuild(reached);
    return result;
}

}  // namespace engine
