#pragma once
// The base of every path-finding graph: node enumeration, nearest-node
// queries and a resumable scan, plus the search index the facility builds
// over the graph's nodes once a scan has ended.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/path/GraphNode.h"
#include "engine/path/ScanSequence.h"

namespace engine {

class SearchIndex;

// What a nearest-node query accepts.
class NNConstraint {
public:
    virtual ~NNConstraint() = default;
    // Graphs by bit: graph i is bit 1 << i.
    std::uint32_t graphMask = ~0u;
    bool constrainWalkability = true;
    bool walkable = true;
    bool constrainTags = true;
    std::uint32_t tags = ~0u;
    // Limit answers to the facility's maximum nearest-node distance.
    bool constrainDistance = true;

    virtual bool SuitableGraph(int graphIndex, const NavGraph& graph) const;
    virtual bool Suitable(const GraphNode& node) const;

    static NNConstraint Default() { return {}; }
    // Accepts every node of every graph, at any distance.
    static NNConstraint None();
};

struct NNInfo {
    GraphNode* node = nullptr;           // nearest node overall
    GraphNode* constrainedNode = nullptr;
    Vector3 clampedPosition;             // closest point on node
    Vector3 constClampedPosition;        // closest point on constrainedNode
};

// The facility's answer: the chosen node and its point nearest the query.
struct NNResult {
    GraphNode* node = nullptr;
    Vector3 position;
    explicit operator bool() const { return node != nullptr; }
};

class NavGraph {
public:
    NavGraph();
    virtual ~NavGraph();
    NavGraph(const NavGraph&) = delete;
    NavGraph& operator=(const NavGraph&) = delete;

    std::string name;
    int graphIndex = -1;
    // A lower bound of the cost of a connection per unit of straight distance
    // (integer positions) between the nodes it joins, counting the free
    // pass-through points between them as part of it; 0 when the graph makes
    // no such promise. Searches use it as an extra lower bound.
    float costPerDistance = 0;
    Pathfinder* active = nullptr;

    // Visits the graph's nodes; by default every node it holds.
    virtual void GetNodes(const std::function<void(GraphNode&)>& visitor);
    virtual NNInfo GetNearest(Vector3 position, const NNConstraint& constraint, GraphNode* hint);
    // Nearest over every node: overall and under the constraint. Without a
    // suitable node the constrained answer is the nearest node overall.
    virtual NNInfo GetNearestForce(Vector3 position, const NNConstraint& constraint);
    // The scan builds the graph's nodes; the facility steps it.
    virtual ScanSequence ScanInternal() = 0;

    // The nodes that searches run over, in graph order.
    const std::vector<GraphNode*>& SearchNodes() const { return nodes_; }
    std::size_t CountNodes() const { return nodes_.size(); }

    // Called by GraphNode on run-time tag and walkability writes.
    void OnNodeChanged(GraphNode& node);
    // Rebuilds the search index over the current nodes and connections; the
    // facility calls it after a scan (and after graph edits it is told of).
    virtual void BuildSearchIndex();
    const SearchIndex* Index() const { return index_.get(); }
    // The facility's release of every node (their CleanStaticLocal).
    void ReleaseNodes();

protected:
    // Declares the nodes searches run over; the graph keeps owning them.
    void SetSearchNodes(std::vector<GraphNode*> nodes);
    // The full scan of GetNearestForce, shared by graphs whose index is missing.
    NNInfo LinearNearest(Vector3 position, const NNConstraint& constraint) const;
    float MaxNearestDistanceSqr(const NNConstraint& constraint) const;

private:
    std::vector<GraphNode*> nodes_;
    std::unique_ptr<SearchIndex> index_;
};

}  // namespace engine
