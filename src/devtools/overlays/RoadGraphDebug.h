#pragma once
// The nodes of one path-finding graph as cubes for the scene editor's view:
// red where the node is walkable, black where not. The running game has no
// editor view, so it draws nothing there; DrawGizmos answers the cubes.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class NavNode;

class RoadGraphDebug : public engine::Component {
public:
    struct Cube {
        engine::Vector3 position, size;
        engine::Color colour;
    };

    int32_t GraphIndex = 0;
    engine::Vector3 size{0.02f, 0.02f, 0.02f};
    // Looked up once, at the first drawing with a road graph.
    std::optional<std::vector<std::shared_ptr<NavNode>>> navNodes;

    std::vector<Cube> DrawGizmos();
};
