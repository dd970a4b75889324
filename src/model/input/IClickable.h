#pragma once
// A map object the player input hovers and clicks. One that is a scene
// component is dropped by the input once destroyed, never called.

class ISquadUnit;

class IClickable {
public:
    virtual ~IClickable() = default;
    virtual void LeftMouseButtonClick() = 0;
    virtual void RightMouseButtonClick() = 0;
    virtual void MouseOver() = 0;
    virtual void MouseOut() = 0;
    // Of the clickables under the cursor, the lowest order wins.
    virtual float GetOrder() const = 0;
    // The clickable that stands for this one (itself, or the object it
    // forwards to).
    virtual IClickable* GetClickable() { return this; }

    // A unit's marker: its left click is delivered at once, and holding it
    // deselects the selected drone.
    virtual ISquadUnit* MarkedUnit() const { return nullptr; }
    // An incident scene's marker: when the left button came up over it, its
    // own button-up handler replaces the left click.
    virtual bool IsSceneMarker() const { return false; }
    virtual void LeftMouseButtonUp() {}
};
