#pragma once
// An injured person on the stage: loses health every game second unless the
// members treating it work fast enough, and dies at 0.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Seam.h"
#include "onsite/figures/OnsiteUnit.h"

class InjuredObject;
class OnsiteScene;
class TeamMember;

class OnsiteInjured : public OnsiteUnit {
public:
    // Binds the person; its hits make the picture blink.
    void SetInjuredObject(InjuredObject* injured);
    void SetOnsite(OnsiteScene* scene) { onsite = scene; }
    void CustomUpdate() override;
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::ONSITE_UNITS; }
    // One step of the decline over a game-time step dt.
    void Step(float dt);
    void Die();
    // The person's tooltip: who it is and that it is hurt.
    OnsiteTooltip* DisplayInfo() override;

    // A member's pace at keeping a dying person alive (the members' tables).
    static SeamFn<float(const TeamMember&)> dyingReduction;

    InjuredObject* injuredObject = nullptr;
    OnsiteScene* onsite = nullptr;
    bool died = false;

private:
    engine::Subscription damage_;
};
