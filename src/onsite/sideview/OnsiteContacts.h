#pragma once
// The contact pass of one stage: once a frame every two people closer than
// half a unit push each other apart (a proximity check, no physics).
#include <cstdint>
#include <vector>

#include "foundation/updates/Updatable.h"

class OnsiteUnit;

class OnsiteContacts : public Updatable {
public:
    void CustomUpdate() override;
    void OnDestroy() override;
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::ONSITE_UNITS; }

private:
    // Everyone below the stage, switched off or not, in the walk's order
    // (which decides the pass's random draws), kept until the stage's
    // objects or components change: the pass skips those switched off.
    std::vector<OnsiteUnit*> people_;
    std::uint64_t seen_ = 0;
};
