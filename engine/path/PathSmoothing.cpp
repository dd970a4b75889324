/*
 * Ties a path smoothing component to the seeker on the same object: Ensure configures it and
 * registers both modifiers, and OnDestroy takes them off again through the stored handle, because
 * the seeker is given the addresses of this component's members.
 */
#include "engine/path/PathSmoothing.h"

#include "engine/path/Seeker.h"

namespace engine {

PathSmoothing* PathSmoothing::Ensure(GameObject& object, float radius, int detail) {
    auto* seeker = object.GetComponent<Seeker>();
    if (!seeker) return nullptr;
    auto* smoothing = object.GetComponent<PathSmoothing>();
    if (!smoothing) smoothing = object.AddComponent<PathSmoothing>();
    smoothing->corners.radius = radius;
    smoothing->corners.detail = detail;
    smoothing->seeker_ = Handle<Seeker>(seeker);
    seeker->RegisterModifier(&smoothing->funnel);
    seeker->RegisterModifier(&smoothing->corners);
    return smoothing;
}

void PathSmoothing::OnDestroy() {
    if (Seeker* seeker = seeker_.Get()) {
        seeker->DeregisterModifier(&funnel);
        seeker->DeregisterModifier(&corners);
    }
}

}  // namespace engine
