#pragma once
// The highlighters of clickable map objects (stations and other points of
// interest, and the facilities the player places): the hover look, a
// highlight other code may hold on (counted per requester), a click area
// three times the set size, clicks as events for the owner, and, for a
// placed facility, dragging it to a new place during the management phase
// (a place in water is refused for every facility but the drone).
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Seam.h"
#include "model/input/IClickable.h"
#include "model/input/IHoldable.h"
#include "model/squads/FacilityInstance.h"

// What the highlighter changes on its object (the scene supplies it).
struct HighlightedLook {
    engine::Color spriteColor{0.5f, 0.5f, 0.5f, 1};
    bool hasHighlightObject = false;
    bool highlightShown = false;
    engine::Vector3 colliderSize{1, 1, 1};
};

class POIHighlighter : public IClickable {
public:
    static constexpr float multiPlayerSizePoiClick = 3;
    engine::Color activeColor{1, 1, 1, 1};
    engine::Color inActiveColor{0.5f, 0.5f, 0.5f, 1};
    bool updateHighlightObjectState = true;
    bool isMouseOverObject = false;
    bool disabled = false;
    HighlightedLook look;
    engine::Event<> LeftClick, RightClick;
    // Blocks the selected drone's next click; the duty screen's install fills it.
    static SeamFn<void()> blockDroneClick;

    // The object's creation: the click area grows (depth kept).
    explicit POIHighlighter(HighlightedLook objectLook = {});

    void MouseOver() override;
    void MouseOut() override;
    void LeftMouseButtonClick() override;
    void RightMouseButtonClick() override;
    float GetOrder() const override { return 500; }
    IClickable* GetClickable() override { return this; }
    void ShowHighlightObj(const void* requester);
    void HideHighlightObj(const void* requester);
    // The object is deactivated: requests are forgotten, the look stays.
    void OnDisable();
    std::size_t Requesters() const { return forcedShowing_.size(); }

private:
    std::set<const void*> forcedShowing_;
};

// A placed facility's map object as its highlighter moves it.
class IFacilityObject {
public:
    virtual ~IFacilityObject() = default;
    virtual FacilitiesObjectType Type() const = 0;
    virtual std::string Id() const = 0;
    virtual engine::Vector3 Position() const = 0;
    virtual void SetPosition(engine::Vector3 position) = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual bool IsSpriteRenderActive() const = 0;
};

class FacilityObjHighlighter : public POIHighlighter, public IHoldable {
public:
    // What the drag asks of the game: the management phase, the map point
    // under the pointer, whether a point lies in water (the fire grid's
    // cells; none are water until the grid is there), and the game's
    // facility records.
    struct Hooks {
        SeamFn<bool()> inManagement{"FacilityObjHighlighter::hooks.inManagement"};
        SeamFn<engine::Vector3()> mousePosition{"FacilityObjHighlighter::hooks.mousePosition"};
        SeamFn<bool(engine::Vector3)> isInWater{"FacilityObjHighlighter::hooks.isInWater"};
        SeamFn<std::vector<std::shared_ptr<FacilityInstance>>()> facilityInstances{"FacilityObjHighlighter::hooks.facilityInstances"};
    };
    static Hooks hooks;
    static inline bool IsAnyFacilityObjDragged = false;

    FacilityObjHighlighter(IFacilityObject& facility, HighlightedLook objectLook = {});
    ~FacilityObjHighlighter() override;

    IFacilityObject& facilityObject;
    engine::Event<> OnDragged;
    bool IsDragged() const { return isDragged_; }
    engine::Vector3 startingPosition;

    void LeftMouseButtonHeldAndMoving() override { LeftMouseButtonHeld(); }
    void LeftMouseButtonHeld() override;
    void LeftMouseButtonReleased(IClickable* under) override;
    bool CanBeSpawned() const;
    bool IsFacilityObjectActive() const { return facilityObject.IsSpriteRenderActive(); }
    // The map view's facility-range layer holds the range on while it is on.
    void OnLayerVisibilityChanged(bool facilityRangeOn);

private:
    bool isDragged_ = false;
};
