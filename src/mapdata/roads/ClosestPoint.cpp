/*
 * Sends one path request per target and chooses the shortest route when the last answer arrives.
 * Requests report through a callback to Completed, which counts them and compares lengths. Each
 * search has its own generation number, so late answers to an earlier one are ignored.
 */
#include "mapdata/roads/ClosestPoint.h"

#include "engine/path/Pathfinder.h"
#include "engine/path/Seeker.h"

ClosestPoint::ClosestPoint(engine::Vector3 from, std::vector<engine::Vector3> to, engine::Pathfinder* facility)
    : seeker(from), targets(std::move(to)), pathfinder(facility) {}

float ClosestPoint::RouteLength(const engine::Path& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.vectorPath.size(); ++i)
        length += (path.vectorPath[i] - path.vectorPath[i - 1]).Magnitude();
    return length;
}

void ClosestPoint::SearchClosest() {
    // Done before the state is reset: if failing a request runs its callback at once, whatever
    // that counts or chooses is wiped below.
    for (auto& p : lastPaths)
        if (p && !p->IsDone()) p->FailWithError("replaced by a new search");
    ++generation;
    lastPaths.assign(targets.size(), nullptr);
    bestPath.reset();
    numCompleted = 0;
    if (!pathfinder) return;
    // A weak pointer lets the object die while requests are pending. The object must be owned by a
    // shared_ptr, or the lock fails and no answer is counted.
    std::weak_ptr<ClosestPoint> self = weak_from_this();
    const unsigned current = generation;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        auto path = engine::Path::Create(seeker, targets[i], [self, current](const std::shared_ptr<engine::Path>& p) {
            if (auto s = self.lock()) s->Completed(p, current);
        });
        // Stored before the request is sent, so an answer arriving immediately already finds its
        // path in the list.
        lastPaths[i] = path;
        // Through the request entry when there is one (the cache of earlier answers).
        if (!engine::Seeker::EnterRequest(path, false, true)) pathfinder->StartPath(path);
    }
}

bool ClosestPoint::Finished() const {
    return !pathfinder || numCompleted >= static_cast<int>(lastPaths.size());
}

void ClosestPoint::Completed(const std::shared_ptr<engine::Path>& path, unsigned forGeneration) {
    if (forGeneration != generation) return;  // an answer to an earlier search
    // Failed requests count too, otherwise one unreachable target would keep the search from
    // finishing.
    if (++numCompleted < static_cast<int>(lastPaths.size())) return;
    float best = 0;
    for (const auto& p : lastPaths) {
        if (!p || p->error) continue;
        const float length = RouteLength(*p);
        // The strict comparison keeps the earlier of equals: lengths 12, 9, 9 choose the second.
        // If every request failed, bestPath stays empty.
        if (!bestPath || length < best) {
            bestPath = p;
            best = length;
        }
    }
    (void)path;
}
