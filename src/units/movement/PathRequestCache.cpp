/*
 * Answers a repeated path request from earlier results, or passes it on to the active Pathfinder.
 * StartPath scans a plain list of past requests; an entry serves only once its own search is done,
 * with a non-empty path and matching ends and settings. StillValid then compares the graph's
 * changes with the request's tag prices, and a stale entry is erased on the spot. On a hit the
 * callback runs before StartPath returns, so callers must be ready for an answer inside the call.
 * The two report methods only read the list.
 */
#include "units/movement/PathRequestCache.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "engine/log/Log.h"
#include "engine/path/GraphNode.h"
#include "engine/path/Path.h"
#include "engine/path/Pathfinder.h"

std::vector<PathRequestCache::Entry> PathRequestCache::listAllPathDebug;
float PathRequestCache::epsilonOnePointWas = 0.001f;
float PathRequestCache::debugHowNearonePointWas3 = 10;
int PathRequestCache::debugHowNearonePointWas4Precent = 25;
int PathRequestCache::StartPathCount = 0;
int PathRequestCache::saveByAlredySearch = 0;
int PathRequestCache::countAlredySearchOptymalization = 0;
float PathRequestCache::distanceAlredySearchOptymalization = 0;
int PathRequestCache::missCount = 0;

namespace {

// The limit is on the squared distance: points count as equal when less than 0.00001 units apart,
// which absorbs float noise and little more.
bool Same(const engine::Vector3& a, const engine::Vector3& b) { return (a - b).SqrMagnitude() < 1e-10f; }

bool SameSettings(const engine::Path& a, const engine::Path& b) {
    return a.graphMask == b.graphMask && a.traversableTags == b.traversableTags && a.tagPenalties == b.tagPenalties;
}

// Whether a node of tag t costs the same under the request's settings.
struct Pricing {
    std::uint32_t tags;
    const std::array<std::uint32_t, 32>* penalties;
    // The range check comes first, since shifting a 32-bit value by 32 or more is undefined. Tags
    // from 32 up count as not traversable with penalty 0, so two of them never differ in price.
    bool Traversable(std::uint32_t t) const { return t < 32 && (tags >> t) & 1u; }
    std::uint32_t Penalty(std::uint32_t t) const { return t < 32 ? (*penalties)[t] : 0; }
    bool Differ(std::uint32_t a, std::uint32_t b) const {
        return Traversable(a) != Traversable(b) || Penalty(a) != Penalty(b);
    }
};

}  // namespace

// Walks the changes made since the entry was last checked. A walkability change makes it stale,
// wherever the node lies, and so does a tag change that alters the price. The request's settings
// can stand in for the entry's because StartPath has already found them equal.
bool PathRequestCache::StillValid(Entry& entry, const engine::Path& request) {
    const std::uint64_t now = engine::GraphNode::ChangeSerial();
    if (entry.checkedSerial == now) return true;
    const Pricing pricing{request.traversableTags, &request.tagPenalties};
    bool stale = false;
    const bool kept = engine::GraphNode::VisitChangesSince(entry.checkedSerial, [&](const engine::GraphNode::Change& c) {
        stale = c.walkability || pricing.Differ(c.oldTag, c.newTag);
        return !stale;
    });
    if (!kept || stale) return false;
    entry.checkedSerial = now;
    return true;
}

void PathRequestCache::StartPath(const std::shared_ptr<engine::Path>& r, bool pushToFront, bool useCache) {
    if (!r) return;
    ++StartPathCount;
    if (useCache) {
        const float d = (r->originalEndPoint - r->originalStartPoint).Magnitude();
        // A request of exactly 10 units is neither looked up nor stored.
        if (d > kMinCachedDistance) {
            for (auto it = listAllPathDebug.begin(); it != listAllPathDebug.end();) {
                const std::shared_ptr<engine::Path>& e = it->path;
                // An entry still being searched is passed over, not waited for, so two equal
                // requests sent close together both go to the Pathfinder and both end up in the
                // list. An empty path is never reused, which gives a failed request a fresh
                // search.
                if (!e || e == r || !Same(e->originalStartPoint, r->originalStartPoint) ||
                    !Same(e->originalEndPoint, r->originalEndPoint) || !SameSettings(*e, *r) || e->path.empty() ||
                    !e->IsDone()) {
                    ++it;
                    continue;
                }
                if (!StillValid(*it, *r)) {
                    it = listAllPathDebug.erase(it);
                    continue;
                }
                ++countAlredySearchOptymalization;
                distanceAlredySearchOptymalization += d;
                ++saveByAlredySearch;
                // The requester gets its own copy: callers rewrite the paths they get.
                r->startPoint = e->startPoint;
                r->endPoint = e->endPoint;
                r->startNode = e->startNode;
                r->endNode = e->endNode;
                r->path = e->path;
                r->vectorPath = e->vectorPath;
                r->error = e->error;
                r->errorLog = e->errorLog;
                r->cost = e->cost;
                r->searchedNodes = e->searchedNodes;
                r->state = engine::PathState::Returned;
                // The callback may send a new request and so change the list, which is why nothing
                // in the loop is touched after it.
                const engine::Path::Callback callback = r->seekerCallback ? r->seekerCallback : r->callback;
                if (callback) callback(r);
                return;
            }
            // Stored before the search has run, with the serial of this moment: changes made
            // during the search are therefore checked too when the entry is first considered for
            // reuse.
            listAllPathDebug.push_back({r, engine::GraphNode::ChangeSerial()});
        }
    }
    ++missCount;
    if (DevSection<OptimizationConfig>().showDebugLogSeekPathTask)
        engine::Log::Error("<color=red>StartPath</color>");
    if (engine::Pathfinder* pf = engine::Pathfinder::Active()) {
        pf->StartPath(r, pushToFront);
    } else {
        engine::Log::Error("No path-finding facility for a path request");
        r->FailWithError("No path-finding facility");
    }
}

void PathRequestCache::ClearListAllPath() { listAllPathDebug.clear(); }

void PathRequestCache::CleanStatic() { listAllPathDebug = {}; }

void PathRequestCache::BaseDebugLog() {
    engine::Log::Info("listAllPathDebug.Count = " + std::to_string(listAllPathDebug.size()));
    engine::Log::Info("saveByAlredySearch=" + std::to_string(saveByAlredySearch));
    engine::Log::Info("StartPathCount = " + std::to_string(StartPathCount));
    // count goes over ordered pairs while count2 counts entries: three requests with the same ends
    // give count 6 and count2 3.
    int count = 0, count2 = 0;
    for (std::size_t a = 0; a < listAllPathDebug.size(); ++a) {
        bool shares = false;
        for (std::size_t b = 0; b < listAllPathDebug.size(); ++b) {
            if (a == b) continue;
            const auto& pa = *listAllPathDebug[a].path;
            const auto& pb = *listAllPathDebug[b].path;
            if (Same(pa.originalStartPoint, pb.originalStartPoint) && Same(pa.originalEndPoint, pb.originalEndPoint))
                ++count;
            shares = shares || Same(pa.originalStartPoint, pb.originalStartPoint) ||
                     Same(pa.originalEndPoint, pb.originalEndPoint) || Same(pa.originalStartPoint, pb.originalEndPoint) ||
                     Same(pa.originalEndPoint, pb.originalStartPoint);
        }
        count2 += shares ? 1 : 0;
    }
    engine::Log::Info("count=" + std::to_string(count));
    engine::Log::Info("count2=" + std::to_string(count2));
}

void PathRequestCache::CalculateOnePointWas3() {
    // Cached paths that another one nearly repeats: both ends within
    // debugHowNearonePointWas3, and of those, the ones whose lengths differ
    // by at most debugHowNearonePointWas4Precent percent.
    auto length = [](const engine::Path& p) {
        float sum = 0;
        for (std::size_t i = 1; i < p.vectorPath.size(); ++i)
            sum += engine::Vector3::Distance(p.vectorPath[i - 1], p.vectorPath[i]);
        return sum;
    };
    int near = 0, alike = 0;
    for (std::size_t a = 0; a < listAllPathDebug.size(); ++a)
        for (std::size_t b = a + 1; b < listAllPathDebug.size(); ++b) {
            const auto& pa = *listAllPathDebug[a].path;
            const auto& pb = *listAllPathDebug[b].path;
            if (engine::Vector3::Distance(pa.originalStartPoint, pb.originalStartPoint) > debugHowNearonePointWas3 ||
                engine::Vector3::Distance(pa.originalEndPoint, pb.originalEndPoint) > debugHowNearonePointWas3)
                continue;
            ++near;
            const float la = length(pa), lb = length(pb);
            // Lengths 100 and 80 differ by 20, and 2000 <= 25 * 100 makes them alike; 100 and 70
            // give 3000 and do not. Multiplying instead of dividing lets two paths of length 0
            // count as alike.
            if (std::abs(la - lb) * 100 <= static_cast<float>(debugHowNearonePointWas4Precent) * std::max(la, lb)) ++alike;
        }
    engine::Log::Info("onePointWas3 near=" + std::to_string(near));
    engine::Log::Info("onePointWas4Precent alike=" + std::to_string(alike));
}
