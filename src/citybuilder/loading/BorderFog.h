#pragma once
// Frames the city's tile grid with fog pieces (four corners, four edges) and
// a tiled background, so the world outside the playable rectangle looks
// covered.
#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

class BorderFog : public engine::Component {
public:
    engine::Transform* topLeftBorder = nullptr;
    engine::Transform* topBorder = nullptr;
    engine::Transform* topRightBorder = nullptr;
    engine::Transform* rightBorder = nullptr;
    engine::Transform* botRightBorder = nullptr;
    engine::Transform* botBorder = nullptr;
    engine::Transform* botLeftBorder = nullptr;
    engine::Transform* leftBorder = nullptr;
    engine::Transform* background = nullptr;
    engine::MeshRenderer* backgroundTile = nullptr;

    // A fog object with its pieces under `parent` (the scene root when none).
    static BorderFog* Create(engine::Transform* parent = nullptr);

    // Places the pieces around a grid of gridW x gridH tiles of the quad-size
    // setting's size.
    void Set(int gridW, int gridH);
};
