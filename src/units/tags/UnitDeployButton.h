#pragma once
// The button beside the tag of a unit whose vehicle sets up a field station:
// pressing it deploys the unit where it stands. Shown only for such units;
// the unit itself refuses outside a duty, on a site or when it cannot move.
#include "engine/core/Component.h"
#include "model/input/IClickable.h"

class UnitTag;

class UnitDeployButton : public engine::Component, public IClickable {
public:
    // The button's object under the tag's root, hidden until the tag knows
    // its unit deploys.
    static UnitDeployButton* Build(engine::GameObject& tagRoot, UnitTag& tag);

    UnitTag* myTag = nullptr;

    void LeftMouseButtonClick() override;
    void RightMouseButtonClick() override {}
    void MouseOver() override {}
    void MouseOut() override {}
    // Ahead of its own tag, which it overlaps.
    float GetOrder() const override;
};
