#pragma once
// An extra collider of an incident scene marker that stands for the
// marker's tag: the input finds it under the cursor and reaches the tag.
#include "engine/core/Component.h"
#include "model/input/IClickable.h"
#include "model/input/MapObjectRef.h"

class ClickableToClicable : public engine::Component, public IClickable {
public:
    static constexpr float kOrder = 110;

    // The marker's tag (a scene component; gone once it is destroyed).
    void SetClickable(IClickable* tag) { toClickable = MapObjectRef<IClickable>(tag); }

    void LeftMouseButtonClick() override {
        if (IClickable* tag = toClickable.Get()) tag->LeftMouseButtonClick();
    }
    void RightMouseButtonClick() override {
        if (IClickable* tag = toClickable.Get()) tag->RightMouseButtonClick();
    }
    void MouseOver() override {
        if (IClickable* tag = toClickable.Get()) tag->MouseOver();
    }
    void MouseOut() override {
        if (IClickable* tag = toClickable.Get()) tag->MouseOut();
    }
    float GetOrder() const override { return kOrder; }
    IClickable* GetClickable() override { return toClickable.Get(); }

    MapObjectRef<IClickable> toClickable;
};
