#pragma once
// A map object the player drags with the left button.
#include "model/input/IClickable.h"

class IHoldable {
public:
    virtual ~IHoldable() = default;
    // Held while the cursor moved off the object.
    virtual void LeftMouseButtonHeldAndMoving() = 0;
    // Held while the object is still under the cursor.
    virtual void LeftMouseButtonHeld() = 0;
    // The clickable under the cursor at release, or none.
    virtual void LeftMouseButtonReleased(IClickable* under) = 0;
};
