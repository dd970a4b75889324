/*
 * Carries out the run-time writes to nodes and keeps one change log shared by the nodes of every
 * graph. A write swaps the atomic value, logs the change if the value differed, then tells the
 * graph. A cache remembers ChangeSerial and later passes it to VisitChangesSince to learn what was
 * written after that moment.
 */
#include "engine/path/GraphNode.h"

#include <cmath>
#include <deque>

#include "engine/path/NavGraph.h"

namespace engine {

namespace {
// The kept changes: the newest ones, from serial `first` on.
struct ChangeLog {
    std::deque<GraphNode::Change> changes;
    std::uint64_t first = 0;
    static constexpr std::size_t kKept = 1 << 16;
    void Add(const GraphNode::Change& c) {
        changes.push_back(c);
        // A change's serial is first plus its place in the deque, so dropping the front must raise
        // first. With 65536 kept, the next change drops serial 0 and first becomes 1.
        if (changes.size() > kKept) {
            changes.pop_front();
            ++first;
        }
    }
};
ChangeLog& Changes() {
    static ChangeLog log;
    return log;
}
}  // namespace

GraphNode::GraphNode(Pathfinder* active) : active_(active) {}

void GraphNode::SetTag(std::uint32_t tag) {
    const std::uint32_t old = tag_.exchange(tag, std::memory_order_relaxed);
    if (old != tag) Changes().Add({old, tag, false});
    if (graph_) graph_->OnNodeChanged(*this);
}

void GraphNode::SetWalkable(bool walkable) {
    const bool old = walkable_.exchange(walkable, std::memory_order_relaxed);
    // Both tags are the current one, so only the flag marks this change.
    if (old != walkable) Changes().Add({Tag(), Tag(), true});
    if (graph_) graph_->OnNodeChanged(*this);
}

std::uint64_t GraphNode::ChangeSerial() { return Changes().first + Changes().changes.size(); }

bool GraphNode::VisitChangesSince(std::uint64_t from, const std::function<bool(const Change&)>& visit) {
    ChangeLog& log = Changes();
    // False means changes were missed; a visitor that stops early still gets true.
    if (from < log.first) return false;
    for (std::size_t i = static_cast<std::size_t>(from - log.first); i < log.changes.size(); ++i)
        if (!visit(log.changes[i])) break;
    return true;
}

Vector3Int GraphNode::ToIntPosition(Vector3 w) {
    // Rounds to the nearest integer instead of cutting off: -0.0006 becomes -1, not 0.
    auto r = [](float v) { return static_cast<int>(std::lrint(static_cast<double>(v) * kPositionScale)); };
    return {r(w.x), r(w.y), r(w.z)};
}

Vector3 GraphNode::ClosestPointOnNode(Vector3) const { return WorldPosition(); }

void GraphNode::CleanStaticLocal() {
    connections.clear();
    connections.shrink_to_fit();
    graph_ = nullptr;
    indexInGraph_ = -1;
}

int GraphNode::GraphIndex() const { return graph_ ? graph_->graphIndex : -1; }

}  // namespace engine
