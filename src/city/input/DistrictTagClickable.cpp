/*
 * Forwards hover, clicks and sort order to the label component on the same object. The label is
 * looked up again on each call, and without one the clicks and hovers do nothing.
 */
#include "city/input/DistrictTagClickable.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "mapdata/districts/DistrictTag.h"

DistrictTag* DistrictTagClickable::Tag() const { return gameObject()->GetComponent<DistrictTag>(); }

void DistrictTagClickable::LeftMouseButtonClick() {
    if (DistrictTag* tag = Tag()) tag->LeftMouseButtonClick();
}

void DistrictTagClickable::RightMouseButtonClick() {
    if (DistrictTag* tag = Tag()) tag->RightMouseButtonClick();
}

void DistrictTagClickable::MouseOver() {
    if (DistrictTag* tag = Tag()) tag->MouseOver();
}

void DistrictTagClickable::MouseOut() {
    if (DistrictTag* tag = Tag()) tag->MouseOut();
}

float DistrictTagClickable::GetOrder() const {
    DistrictTag* tag = Tag();
    // FindObjectUnderCursor picks the lowest order, so the largest float puts it last.
    return tag ? tag->GetOrder() : std::numeric_limits<float>::max();
}
