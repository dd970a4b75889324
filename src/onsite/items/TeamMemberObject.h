#pragma once
// A team member on site as the items and the rules see it: who it is, its
// squad, where it stands, what it works on and what threatens it.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "onsite/items/IFighter.h"
#include "onsite/items/OnsiteStatusType.h"
#include "onsite/stage/IHasOnsiteTemplate.h"

class OnsiteItemObject;
class OnsiteScene;
class Squad;
class SquadObject;
class TaskExecuter;
class TeamMember;

class TeamMemberObject : public IFighter, public IHasOnsiteTemplate {
public:
    // The member's pool key: its class, its appearance's full name, its identity.
    static std::string GetTeamMemberId(const TeamMember& member);

    engine::GameObject* GO() const override { return sceneObject.Get(); }
    std::string GetNameForPool() const override { return templateId; }
    void DespawnFromOnSite() override;
    TaskExecuter* Runner() const;
    // Back in the vehicle: off the stage's and the squad's lists, pooled hidden.
    void StopWorking();

    engine::Handle<engine::GameObject> sceneObject;
    std::string templateId;
    OnsiteScene* onsite = nullptr;
    SquadObject* squadObject = nullptr;
    // Looks for work again whenever the member's runner runs out of tasks.
    engine::Subscription idleWatch;
    std::shared_ptr<TeamMember> member;
    Squad* squad = nullptr;
    engine::Vector3 position;
    OnsiteItemObject* WorkingOn = nullptr;
    OnsiteItemObject* ThreatenBy = nullptr;
    // The computed priority of the member's current on-site work task; 0 without one.
    float taskPriority = 0;
    // The weapon id the fights use (empty: unarmed).
    std::string Weapon(bool forFight) const override;

    // Raised by the member's tasks; the member's view shows the status.
    engine::Event<OnsiteStatusType> StatusChanged;
    // Raised when damage gets through; the member's view blinks.
    engine::Event<> DamageTaken;
    // The last status reported (none before the first).
    std::optional<OnsiteStatusType> curentStatus;
    void SetStatus(OnsiteStatusType status) {
        curentStatus = status;
        StatusChanged.Invoke(status);
    }
};
