#pragma once
// A tool that wants clicks on the map before every map object (placement
// cursors, developer tools).
#include "engine/core/Math.h"

// Registered handlers are offered map clicks before any map object; an
// answer true to a right click ends the frame's mouse handling.
class IMapClickHandler {
public:
    virtual ~IMapClickHandler() = default;
    virtual bool OnRightClick(engine::Vector3 point) = 0;
    virtual bool OnRightDoubleClick() = 0;
    virtual bool OnLeftClick(engine::Vector3 point) = 0;
    virtual bool OnLeftDoubleClick() = 0;
};
