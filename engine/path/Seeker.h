#pragma once
// The per-agent requester: point-to-point requests under its graph mask, tag
// set and tag penalties, with its modifiers run before a request is queued
// and on the answer before the caller's callback.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Seam.h"
#include "engine/path/Path.h"
#include "engine/path/PathModifier.h"

namespace engine {

class Seeker : public Component {
public:
    // Tags a request may cross: tag t is bit 1 << t.
    std::uint32_t traversableTags = ~0u;
    // Added to the cost of entering a node of each tag.
    std::array<std::uint32_t, 32> tagPenalties{};
    // While set, neither the pre-processing modifiers (when a request starts)
    // nor the post-processing ones (before an answer is handed over) run.
    bool blockModifires = false;

    // Starts a request from any point to any point on the graphs of the mask
    // (graph i is bit 1 << i); the callback runs once with the answer.
    std::shared_ptr<Path> StartPath(Vector3 start, Vector3 end, Path::Callback callback,
                                    std::uint32_t graphMask = ~0u);

    void RegisterModifier(PathModifier* modifier);
    void DeregisterModifier(PathModifier* modifier);
    int ModifierCount() const { return static_cast<int>(modifiers_.size()); }

    // The last request started, and whether its answer has arrived.
    std::shared_ptr<Path> GetCurrentPath() const { return current_; }
    bool IsDone() const { return !current_ || current_->IsDone(); }

    // Where seeker requests enter the facility's queue. Empty, they go to the
    // active facility; a request cache may stand in front.
    static SeamFn<void(std::shared_ptr<Path> path, bool pushToFront, bool useCache)>& RequestEntry();
    // A request started without a seeker (its own callback) through the same
    // entry; false when no entry is set, and the caller queues it itself.
    static bool EnterRequest(std::shared_ptr<Path> path, bool pushToFront, bool useCache);

    void OnDestroy() override;

private:
    void Deliver(const std::shared_ptr<Path>& path, const Path::Callback& callback);

    std::vector<PathModifier*> modifiers_;
    std::shared_ptr<Path> current_;
};

}  // namespace engine
