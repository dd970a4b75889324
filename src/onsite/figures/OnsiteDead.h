/*
 * Shows a dead item's tooltip through a plain, non-owning pointer.
 */
#pragma once
// A dead body's display: its tooltip.
#include <memory>

#include "onsite/figures/OnsiteUnit.h"

class OnsiteItemObject;

class OnsiteDead : public OnsiteUnit {
public:
    OnsiteItemObject* deadObject = nullptr;
    void SetDeadObject(OnsiteItemObject* object) { deadObject = object; }
    // Empty on purpose: the base class's update is skipped.
    void CustomUpdate() override {}
    OnsiteTooltip* DisplayInfo() override;
};
