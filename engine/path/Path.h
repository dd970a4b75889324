#pragma once
// One point-to-point path request and, once answered, its result: the nodes
// passed, the points along them, or an error with its text. A request is
// answered exactly once, on the main thread, in a tick after the one in
// which it was started.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GraphNode;

enum class PathState { Created, Queued, Computed, Returned };

class Path {
public:
    using Callback = std::function<void(const std::shared_ptr<Path>&)>;

    static std::shared_ptr<Path> Create(Vector3 start, Vector3 end, Callback callback = {});

    // The requested ends, before any snapping to nodes.
    Vector3 originalStartPoint;
    Vector3 originalEndPoint;
    // The points of the chosen start and end nodes nearest the requested ends.
    Vector3 startPoint;
    Vector3 endPoint;
    GraphNode* startNode = nullptr;
    GraphNode* endNode = nullptr;

    std::vector<GraphNode*> path;
    std::vector<Vector3> vectorPath;
    bool error = false;
    std::string errorLog;

    // Search settings, copied from the seeker when one starts the request.
    std::uint32_t graphMask = ~0u;
    std::uint32_t traversableTags = ~0u;
    std::array<std::uint32_t, 32> tagPenalties{};

    // Run by the facility when the answer is delivered.
    Callback callback;
    // The callback the requesting seeker was given (empty for direct
    // requests): a cache in front of the facility answers through it.
    Callback seekerCallback;

    std::uint64_t cost = 0;
    int searchedNodes = 0;

    PathState state = PathState::Created;
    bool IsDone() const { return state == PathState::Returned; }
    void FailWithError(std::string text) {
        error = true;
        errorLog = std::move(text);
    }

private:
    friend class Pathfinder;
    long startTick_ = 0;
};

}  // namespace engine
