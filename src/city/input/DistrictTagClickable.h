#pragma once
// A district's map label as the player input sees it: a map object it hovers
// and clicks, each call handed to the label on the same object. The label
// belongs to the map data, below the player input, so it cannot be one
// itself.
#include "engine/core/Component.h"
#include "model/input/IClickable.h"

class DistrictTag;

class DistrictTagClickable : public engine::Component, public IClickable {
public:
    void LeftMouseButtonClick() override;
    void RightMouseButtonClick() override;
    void MouseOver() override;
    void MouseOut() override;
    // The label's order; without a label it loses to every other object.
    float GetOrder() const override;

private:
    DistrictTag* Tag() const;
};
