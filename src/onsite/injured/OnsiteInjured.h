#pragma once
// An injured person on the stage: loses health every game second unless the
// members treating it work fast enough, and dies at 0.
#include <functional>

#include "foundation/Updatable.h"

class InjuredObject;
class OnsiteScene;
class TeamMember;

class OnsiteInjured : public Updatable {
public:
    void SetInjuredObject(InjuredObject* injured) { injuredObject = injured; }
    void SetOnsite(OnsiteScene* scene) { onsite = scene; }
    void CustomUpdate() override;
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::ONSITE_UNITS; }
    // One step of the decline over a game-time step dt.
    void Step(float dt);
    void Die();

    // A member's pace at keeping a dying person alive (the members' tables).
    static std::function<float(const TeamMember&)> dyingReduction;

    InjuredObject* injuredObject = nullptr;
    OnsiteScene* onsite = nullptr;
    bool died = false;
};
