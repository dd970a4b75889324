#pragma once
// Asks the path-search facility for routes from a seeker to several targets
// at once and keeps the shortest. A search started again forgets the answers
// of the one before.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/path/Path.h"

namespace engine {
class Pathfinder;
}

class ClosestPoint : public std::enable_shared_from_this<ClosestPoint> {
public:
    ClosestPoint(engine::Vector3 seeker, std::vector<engine::Vector3> targets, engine::Pathfinder* pathfinder);

    engine::Vector3 seeker;
    std::vector<engine::Vector3> targets;
    std::vector<std::shared_ptr<engine::Path>> lastPaths;
    int numCompleted = 0;

    void SearchClosest();
    // True once every request of the current search has come back (at once
    // without a facility or targets).
    bool Finished() const;
    // The request with the shortest route (the first of equals); none before
    // every request has come back.
    const std::shared_ptr<engine::Path>& BestPath() const { return bestPath; }
    static float RouteLength(const engine::Path& path);

private:
    void Completed(const std::shared_ptr<engine::Path>& path, unsigned generation);
    engine::Pathfinder* pathfinder;
    std::shared_ptr<engine::Path> bestPath;
    unsigned generation = 0;
};
