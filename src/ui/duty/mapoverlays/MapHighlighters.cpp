/*
 * Keeps the hover look, the held-on highlight and the clicks of a map object, and adds dragging
 * for placed facilities. The pointer and the set of requesters share the highlight: while a
 * requester holds it on, updateHighlightObjectState is false and pointer moves leave it alone. A
 * drag is one such requester from its first held call until the release, which settles the final
 * place and copies it to the matching facility record.
 */
#include "ui/duty/mapoverlays/MapHighlighters.h"

#include "incidents/facilities/FacilityObject.h"

#include "model/squads/Squad.h"

SeamFn<void()> POIHighlighter::blockDroneClick{"POIHighlighter::blockDroneClick"};
FacilityObjHighlighter::Hooks FacilityObjHighlighter::hooks;

POIHighlighter::POIHighlighter(HighlightedLook objectLook) : look(objectLook) {
    look.colliderSize.x *= multiPlayerSizePoiClick;
    look.colliderSize.y *= multiPlayerSizePoiClick;
}

void POIHighlighter::MouseOver() {
    if (blockDroneClick) blockDroneClick();
    isMouseOverObject = true;
    // A disabled object keeps its colour, but the hover flag and the highlight still follow the
    // pointer.
    if (!disabled) look.spriteColor = activeColor;
    if (updateHighlightObjectState && look.hasHighlightObject) look.highlightShown = true;
}

void POIHighlighter::MouseOut() {
    isMouseOverObject = false;
    if (!disabled) look.spriteColor = inActiveColor;
    if (updateHighlightObjectState && look.hasHighlightObject) look.highlightShown = false;
}

void POIHighlighter::LeftMouseButtonClick() {
    if (LeftClick.SubscriberCount() > 0) LeftClick.Invoke();
}

void POIHighlighter::RightMouseButtonClick() {
    if (RightClick.SubscriberCount() > 0) RightClick.Invoke();
}

void POIHighlighter::ShowHighlightObj(const void* requester) {
    // A set, so a requester that asks twice still needs only one HideHighlightObj.
    forcedShowing_.insert(requester);
    updateHighlightObjectState = false;
    if (look.hasHighlightObject) look.highlightShown = true;
}

void POIHighlighter::HideHighlightObj(const void* requester) {
    forcedShowing_.erase(requester);
    if (!forcedShowing_.empty()) return;
    updateHighlightObjectState = true;
    // With the pointer still over the object the highlight stays, and MouseOut takes it down.
    if (!isMouseOverObject && look.hasHighlightObject) look.highlightShown = false;
}

void POIHighlighter::OnDisable() {
    updateHighlightObjectState = true;
    forcedShowing_.clear();
}

FacilityObjHighlighter::FacilityObjHighlighter(IFacilityObject& facility, HighlightedLook objectLook)
    : POIHighlighter(objectLook), facilityObject(facility) {}

FacilityObjHighlighter::~FacilityObjHighlighter() {
    // The flag is shared by all facilities, so an object destroyed in mid-drag has to clear it
    // here.
    if (isDragged_) IsAnyFacilityObjDragged = false;
}

void FacilityObjHighlighter::LeftMouseButtonHeld() {
    if (!hooks.inManagement || !hooks.inManagement()) return;
    // Held calls repeat during a drag; only the first may record the place a refused drop goes
    // back to.
    if (!isDragged_) startingPosition = facilityObject.Position();
    IsAnyFacilityObjDragged = true;
    isDragged_ = true;
    ShowHighlightObj(this);
    engine::Vector3 to = hooks.mousePosition ? hooks.mousePosition() : facilityObject.Position();
    to.y = 0;
    facilityObject.SetPosition(to);
    // CanBeSpawned reads the object's position, so this test must follow SetPosition.
    if (CanBeSpawned())
        facilityObject.Activate();
    else
        facilityObject.Deactivate();
    OnDragged.Invoke();
    FacilityObject::onDraggedFacilityObject.Invoke(IsFacilityObjectActive());
}

bool FacilityObjHighlighter::CanBeSpawned() const {
    if (facilityObject.Type() == FacilitiesObjectType::DRONE) return true;
    return !(hooks.isInWater && hooks.isInWater(facilityObject.Position()));
}

void FacilityObjHighlighter::LeftMouseButtonReleased(IClickable* /*under*/) {
    const bool wasDragged = isDragged_;
    IsAnyFacilityObjDragged = false;
    isDragged_ = false;
    HideHighlightObj(this);
    // A release without a drag (the duty phase) leaves the object where it is.
    if (wasDragged && !CanBeSpawned()) {
        facilityObject.SetPosition(startingPosition);
        facilityObject.Activate();
    }
    // Runs after any return to the start, so the record gets the place the object really ends at.
    if (hooks.facilityInstances)
        for (const auto& instance : hooks.facilityInstances())
            if (instance && instance->Id == facilityObject.Id()) {
                const engine::Vector3 p = facilityObject.Position();
                instance->assignedPlace = p;
                instance->worldCoordinates = Squad::world.Get().WorldToMap(p);
                break;
            }
    FacilityObject::onEndedDragging.Invoke();
}

void FacilityObjHighlighter::OnLayerVisibilityChanged(bool facilityRangeOn) {
    // A different requester from the drag's own: with the layer on, a drag makes two, and its
    // release leaves one, so the highlight stays.
    const void* requester = &facilityObject;
    if (facilityRangeOn)
        ShowHighlightObj(requester);
    else
        HideHighlightObj(requester);
}
