#pragma once
// Every facility object on the map gets its highlighter: a component on the
// object that the map input finds under the pointer and that hands hover,
// clicks and drags to a FacilityObjHighlighter over the object.
#include <memory>

#include "engine/core/Component.h"
#include "incidents/facilities/FacilityObject.h"
#include "model/input/IClickable.h"
#include "model/input/IHoldable.h"
#include "ui/duty/mapoverlays/MapHighlighters.h"

class FacilityHighlight : public engine::Component, public IClickable, public IHoldable, public IFacilityHighlight {
public:
    // The facility's object as the highlighter moves it; set before Start.
    void Attach(FacilityObject& facility);
    FacilityObjHighlighter* Highlighter() const { return highlighter_.get(); }

    void ShowHighlightObj(const void* requester) override;
    void HideHighlightObj(const void* requester) override;
    void LeftMouseButtonClick() override;
    void RightMouseButtonClick() override;
    void MouseOver() override;
    void MouseOut() override;
    float GetOrder() const override { return 500; }
    IClickable* GetClickable() override { return this; }
    void LeftMouseButtonHeldAndMoving() override;
    void LeftMouseButtonHeld() override;
    void LeftMouseButtonReleased(IClickable* under) override;

private:
    class Object;
    std::unique_ptr<Object> object_;
    std::unique_ptr<FacilityObjHighlighter> highlighter_;
};

namespace FacilityHighlighters {
// Fills the facilities' highlighter seam and the drag's reads of the game.
void Install();
}  // namespace FacilityHighlighters
