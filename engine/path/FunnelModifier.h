#pragma once
// Straightens a path over navigation-mesh triangles: the shortest line from
// the start point to the end point through the shared edges of the
// triangles passed (a string pulled tight through the corridor). Paths over
// other nodes are left as they are.
#include "engine/path/PathModifier.h"

namespace engine {

class FunnelModifier : public PathModifier {
public:
    int Order() const override { return 10; }
    void Apply(Path& path) override;
};

}  // namespace engine
