#pragma once
// A picture of the globe on the interface that grows into view and shrinks
// away. At creation it notes its size as the shown size and shrinks to the
// hidden size (nothing by default). One routine runs at a time: showing or
// hiding goes from the present size and opacity to the target at `speed`
// (fractions of the way per second).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Widget;
}

class EarthCanvas : public engine::Component {
public:
    std::shared_ptr<engine::Widget> rect;  // the picture; its group alpha is the canvas's opacity
    float speed = 2;
    engine::Vector2 showSize, hideSize{0, 0};

    // Notes the shown size and shrinks the picture (call once the picture is set).
    void Init(std::shared_ptr<engine::Widget> picture);
    void ShowEarth();
    void HideEarth();

private:
    engine::Routine Resize(engine::Vector2 target, float alpha);
    engine::RoutineHandle running_;
};
