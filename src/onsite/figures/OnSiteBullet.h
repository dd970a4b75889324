#pragma once
// The shot on the stage: a dot with a trail behind it. The fight tasks
// spawn it from the template "OnsiteBullet", colour it and move it.
#include "engine/core/Component.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

class OnSiteBullet : public engine::Component {
public:
    static constexpr const char* TEMPLATE_NAME = "OnsiteBullet";
    engine::LineRenderer* trailRenderer = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
};
