#pragma once
// The contact pass of one stage: once a frame every two people closer than
// half a unit push each other apart (a proximity check, no physics).
#include "foundation/Updatable.h"

class OnsiteContacts : public Updatable {
public:
    void CustomUpdate() override;
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::ONSITE_UNITS; }
};
