#pragma once
// The smoothing a seeker's answers get, kept on the seeker's object: the
// funnel pulls a path over navigation-mesh triangles tight, then its corners
// are rounded. Registered with the object's seeker while both live.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/path/FunnelModifier.h"
#include "engine/path/RadiusModifier.h"

namespace engine {

class Seeker;

class PathSmoothing : public Component {
public:
    // The object's smoothing (made once) with the given rounding, registered
    // with its seeker; null when the object has no seeker.
    static PathSmoothing* Ensure(GameObject& object, float radius, int detail);

    FunnelModifier funnel;
    RadiusModifier corners;

    void OnDestroy() override;

private:
    Handle<Seeker> seeker_;
};

}  // namespace engine
