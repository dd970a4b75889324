#pragma once
// The player's map input as the duty controller and the tools see it. The
// city's player input makes it (InputServices::makeMapInput);
// the duty controller runs it each frame; placement and developer cursors
// take the map's clicks from it before any map object does.
#include <cstddef>
#include <functional>

#include "engine/core/Routine.h"

class IClickable;
class IHoldable;
class IMapClickHandler;

class IMapInput {
public:
    virtual ~IMapInput() = default;
    // The per-frame entry.
    virtual void HandleInput() = 0;
    // Handlers are offered map clicks before any map object, in the order
    // they were added; one destroyed is dropped.
    virtual void AddClickHandler(IMapClickHandler* handler) = 0;
    virtual void RemoveClickHandler(IMapClickHandler* handler) = 0;
    virtual std::size_t ClickHandlerCount() const = 0;
    virtual bool Listens(const IMapClickHandler* handler) const = 0;
    // The clickable under the pointer, and what the left button drags, or none.
    virtual IClickable* ObjectOnCursor() const = 0;
    virtual IHoldable* HeldObject() const = 0;
    // A left or right click on the empty map (or on a district label).
    virtual void MapLmbClick() = 0;
    virtual void MapRmbClick() = 0;
    // Waits one frame, then runs the action (the button is not used).
    virtual engine::Routine WaitForSingleClick(int button, std::function<void()> action) = 0;
};
