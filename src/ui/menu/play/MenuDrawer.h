#pragma once
// The main panel's drawer of further options. It slides out below the panel
// and back; while closed it is see-through and takes no clicks. Opening and
// closing go by the panel's toggle button or by vertical swipes.
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Widget;
}

class MenuDrawer {
public:
    static constexpr float kSlideSeconds = 0.25f;

    // The sliding object (its group alpha and clicks follow the slide).
    std::shared_ptr<engine::Widget> drawer;
    engine::Vector2 closedPosition, openPosition;
    bool isOpen = false;
    // 0 closed .. 1 open, as drawn now.
    float openFraction = 0;

    // Flips the drawer; nothing (false) while its object is not shown.
    bool Toggle();
    // The drawer as it was left, at once (the panel's return).
    void Set(bool open);
    void Update(float dt);

private:
    void Apply();
};
