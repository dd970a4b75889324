#pragma once
// The search structure a graph builds over its nodes after a scan.
//
// Pass-through nodes (exactly two connections, both free, to two neighbours
// that both link back, and entered from nowhere else) are folded into the
// edges between the other ("core") nodes: an edge is one costed connection of
// a core node followed by the free walk along such a chain. A search runs over
// core nodes and edges and expands the chains of the edges it takes, which is
// the same search as node by node on the full graph. Lower bounds come from
// landmark distances over the core graph without penalties; penalties and
// blocked tags only add cost or remove edges, so the bounds stay admissible.
//
// Run-time tag and walkability writes: a core node is read live by every
// search; a chain node updates a per-edge summary (tags present, blocked),
// so the next search sees the change without walking unaffected chains.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GraphNode;

struct SearchRequest {
    const GraphNode* start = nullptr;
    const GraphNode* goal = nullptr;
    std::uint32_t traversableTags = ~0u;
    std::array<std::uint32_t, 32> tagPenalties{};
};

struct SearchResult {
    bool found = false;
    std::vector<GraphNode*> nodes;  // start to goal, every node passed
    std::uint64_t cost = 0;         // connection costs plus penalties
    int expanded = 0;               // core nodes taken from the open list
};

// Per-thread working memory of searches; reused from one search to the next.
class SearchScratch {
public:
    void Prepare(std::size_t size);

private:
    friend class SearchIndex;
    // A node's search state in one place: a touched node costs one cache line.
    struct Slot {
        std::uint64_t g;
        std::uint64_t h;
        std::int32_t parent;  // edge id, or a seed marker below 0
        std::uint32_t stamp;
        std::uint8_t closed;
    };
    std::vector<Slot> slots;
    std::uint32_t current = 0;
    struct Entry {
        std::uint64_t f;
        std::int32_t id;
    };
    std::vector<Entry> heap;
};

class SearchIndex {
public:
    // distanceScale > 0 promises that every connection into a node costs at
    // least distanceScale times the straight distance (integer positions)
    // between the core nodes it joins; searches then also use that bound.
    explicit SearchIndex(const std::vector<GraphNode*>& nodes, float distanceScale = 0);
    ~SearchIndex();

    // Main thread: a node's tag or walkability was written.
    void NodeChanged(const GraphNode& node);
    // Safe from any thread as long as each thread brings its own scratch.
    SearchResult Search(const SearchRequest& request, SearchScratch& scratch) const;

    std::size_t CoreCount() const { return coreNode_.size(); }
    std::size_t EdgeCount() const { return edgeTo_.size(); }

private:
    static constexpr std::uint64_t kInf = ~0ull >> 2;
    static constexpr int kMaxLandmarks = 16;

    struct Run;  // one search's state and steps

    std::int32_t IndexOf(const GraphNode* node) const;
    // The constructor's steps: chain and core nodes, the core graph's edges
    // with their chains, the edges by target, each chain node's edges.
    void FindChains();
    void BuildEdges();
    void BuildReverseEdges();
    void BuildChainMembers();
    void RefreshSummary(std::int32_t edge);
    void BuildLandmarks();
    void Dijkstra(std::int32_t source, bool reverse, std::uint64_t* out) const;
    std::uint64_t LowerBound(std::int32_t from, std::int32_t to) const;
    std::uint64_t DistanceBound(std::int32_t from, std::int32_t to) const;

    // A core node's walkability and tag as searches read them: its tag, or
    // kBlocked when it is not walkable.
    static constexpr std::uint32_t kBlocked = ~0u;
    static std::uint32_t CoreState(const GraphNode& node);

    std::vector<GraphNode*> nodes_;
    std::vector<std::int32_t> coreOf_;     // per node: core id, -1 for a chain node
    std::vector<std::int32_t> coreNode_;   // per core id: node index
    // Per core id, beside the node: what every expansion reads of it.
    std::vector<Vector3Int> corePosition_;
    std::unique_ptr<std::atomic<std::uint32_t>[]> coreState_;
    std::vector<std::array<std::int32_t, 2>> chainNbr_;  // per node: the two neighbours of a chain node

    // Edges by source core id (CSR).
    std::vector<std::int32_t> outStart_;
    std::vector<std::int32_t> edgeFrom_, edgeTo_;
    std::vector<std::uint32_t> edgeCost_;
    std::vector<std::int32_t> chainStart_, chainLen_;
    std::vector<std::int32_t> chainNodes_;  // node indices
    std::unique_ptr<std::atomic<std::uint32_t>[]> edgeTags_;
    std::unique_ptr<std::atomic<std::uint8_t>[]> edgeBlocked_;
    // Reverse edges by target core id (CSR of edge ids).
    std::vector<std::int32_t> inStart_, inEdges_;
    // Per chain node: the edges whose chain holds it, with its position there.
    std::vector<std::int32_t> memberStart_;
    std::vector<std::array<std::int32_t, 2>> members_;  // {edge, position}

    float distanceScale_ = 0;
    // Per core node: its weakly connected part of the core graph; nodes of
    // different parts never reach each other.
    std::vector<std::int32_t> part_;
    int landmarkCount_ = 0;
    // Per core node a row of 2 * landmarkCount_: d(L, v) for every landmark,
    // then d(v, L); a node's bound reads one row.
    std::vector<std::uint64_t> landmarks_;
};

}  // namespace engine
