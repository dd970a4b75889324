/*
 * Turns a seeker's settings into path requests and finishes the answers. StartPath fills a new
 * path, lets the modifiers prepare it, then hands it to the process-wide entry if one is set, else
 * to the active Pathfinder. The path's callback leads back to Deliver, which runs the modifiers
 * again before the caller's callback.
 */
#include "engine/path/Seeker.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/path/Pathfinder.h"

namespace engine {

SeamFn<void(std::shared_ptr<Path>, bool, bool)>& Seeker::RequestEntry() {
    static SeamFn<void(std::shared_ptr<Path>, bool, bool)> entry{"Seeker::RequestEntry"};
    return entry;
}

// True means only that the entry took the request, not that a path was found.
bool Seeker::EnterRequest(std::shared_ptr<Path> path, bool pushToFront, bool useCache) {
    if (!RequestEntry()) return false;
    RequestEntry()(std::move(path), pushToFront, useCache);
    return true;
}

std::shared_ptr<Path> Seeker::StartPath(Vector3 start, Vector3 end, Path::Callback callback, std::uint32_t graphMask) {
    auto path = Path::Create(start, end);
    path->graphMask = graphMask;
    path->traversableTags = traversableTags;
    path->tagPenalties = tagPenalties;
    path->seekerCallback = callback;
    Handle<Seeker> self(this);
    path->callback = [self, callback](const std::shared_ptr<Path>& p) {
        // An answer for a seeker that is gone has nobody to go to.
        if (Seeker* s = self.Get()) s->Deliver(p, callback);
    };
    current_ = path;
    if (!blockModifires)
        for (PathModifier* m : modifiers_) m->PreProcess(*path);
    // A count of 1 allows the cache, 2 does not; the Pathfinder fallback never receives this flag.
    const bool useCache = ModifierCount() < 2;
    if (RequestEntry()) {
        RequestEntry()(path, false, useCache);
    } else if (Pathfinder* pf = Pathfinder::Active()) {
        pf->StartPath(path, false);
    } else {
        Log::Error("No path-finding facility for a path request");
        path->FailWithError("No path-finding facility");
    }
    return path;
}

void Seeker::Deliver(const std::shared_ptr<Path>& path, const Path::Callback& callback) {
    // A failed path skips the modifiers but still reaches the callback, so callers must check its
    // error.
    if (!blockModifires && !path->error)
        for (PathModifier* m : modifiers_) m->Apply(*path);
    if (callback) callback(path);
}

void Seeker::RegisterModifier(PathModifier* modifier) {
    if (!modifier || std::find(modifiers_.begin(), modifiers_.end(), modifier) != modifiers_.end()) return;
    modifiers_.push_back(modifier);
    // Stable, so equal orders keep registration sequence: adding a second 10 to 10, 20 puts it
    // between them.
    std::stable_sort(modifiers_.begin(), modifiers_.end(),
                     [](const PathModifier* a, const PathModifier* b) { return a->Order() < b->Order(); });
}

void Seeker::DeregisterModifier(PathModifier* modifier) {
    modifiers_.erase(std::remove(modifiers_.begin(), modifiers_.end(), modifier), modifiers_.end());
}

void Seeker::OnDestroy() { modifiers_.clear(); }

}  // namespace engine
