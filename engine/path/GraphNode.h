#pragma once
// Nodes of the path-finding graphs. Positions are integers: world coordinates
// times 1000 (kPositionScale). Tags and walkability may be written on the main
// thread while a worker searches; both are atomics, and a write made before a
// request is started is seen by that request's search.
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class NavGraph;
class Pathfinder;
class GraphNode;

constexpr float kPositionScale = 1000.0f;

// One directed link to another node; an empty target marks a free slot.
struct Connection {
    GraphNode* node = nullptr;
    std::uint32_t cost = 0;
};

class GraphNode {
public:
    // The facility's node construction: the node belongs to no graph until a
    // graph adopts it.
    explicit GraphNode(Pathfinder* active);
    virtual ~GraphNode() = default;
    GraphNode(const GraphNode&) = delete;
    GraphNode& operator=(const GraphNode&) = delete;

    Vector3Int position;
    // Slots in order; a slot may be empty (node == nullptr).
    std::vector<Connection> connections;

    std::uint32_t Tag() const { return tag_.load(std::memory_order_relaxed); }
    bool Walkable() const { return walkable_.load(std::memory_order_relaxed); }
    // Run-time writes: the graph's search index is told, so the next search
    // sees them.
    void SetTag(std::uint32_t tag);
    void SetWalkable(bool walkable);

    // The run-time writes that changed a node, in order, so that a cache of
    // earlier answers can tell which answers they make stale. Main thread.
    struct Change {
        std::uint32_t oldTag = 0, newTag = 0;
        bool walkability = false;
    };
    // Number of changes made so far.
    static std::uint64_t ChangeSerial();
    // Calls visit for every change from serial `from` on; false when the
    // oldest of them is no longer kept.
    static bool VisitChangesSince(std::uint64_t from, const std::function<bool(const Change&)>& visit);

    Vector3 WorldPosition() const {
        return {position.x / kPositionScale, position.y / kPositionScale, position.z / kPositionScale};
    }
    static Vector3Int ToIntPosition(Vector3 world);

    // The point of this node nearest to p (a point node is just its position).
    virtual Vector3 ClosestPointOnNode(Vector3 p) const;
    // Releases the node: drops its connections and its graph.
    virtual void CleanStaticLocal();

    NavGraph* Graph() const { return graph_; }
    Pathfinder* Active() const { return active_; }
    int GraphIndex() const;
    // Position in the graph's node list; -1 while no graph holds the node.
    std::int32_t NodeIndexInGraph() const { return indexInGraph_; }

private:
    friend class NavGraph;
    Pathfinder* active_;
    NavGraph* graph_ = nullptr;
    std::int32_t indexInGraph_ = -1;
    std::atomic<std::uint32_t> tag_{0};
    std::atomic<bool> walkable_{true};
};

// A node of a point graph: a position with connection slots.
class PointNode : public GraphNode {
public:
    using GraphNode::GraphNode;
};

}  // namespace engine
