#pragma once
// A team member on site as the items and the rules see it: who it is, its
// squad, where it stands, what it works on and what threatens it.
#include <functional>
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
    // Leaves the item it works on (off the item's working list).
    void ClearWorkingOn();
    // Gets into the car and runs the squad's leave action at once.
    void LeaveOnsite(const std::function<void()>& action);
    // Where the member stood before it walked to its last work.
    std::optional<engine::Vector3> lastPositionBeforeGoingToWork;
    // The scene object's place on the stage (its position in the stage's
    // frame, as the items keep theirs); the last known one without it.
    engine::Vector3 StagePosition() const;

    // A member's health runs from 0 to this.
    static constexpr float MAX_HP = 100;
    // Below this health a hit puts the member down.
    static constexpr float INJURED_THRESHOLD = 50;
    // Suspects this member put down (wounded or killed).
    int killCountStats = 0;

    // IFighter: the member's health; a hit (after armour) lowers it, kept in
    // [0, MAX_HP]; a member struck down or below INJURED_THRESHOLD falls and
    // becomes an injured person of the stage.
    float HitPoints() const override;
    void TakeDamage(float damage, DamageType type, IFighter* attacker) override;
    // The damage left after the member's gear (and, in a fight, its
    // vehicle's armour).
    float ReduceDamageBaseOnArmor(float damage, DamageType type) const;
    void BecomeInjured(float newHpChange);
    // The member's class is the bomb squad's robot.
    bool IsDefuseRobot() const;
    float HitChance(float weaponAccuracy) const override;
    float GetFireRateBonus() const override;
    float GetVehicleStunBonus() const override;
    bool IsTeamMember() const override { return true; }
    engine::GameObject* FighterObject() const override { return GO(); }
    TaskExecuter* FighterRunner() const override { return Runner(); }
    std::string FullName() const override;
};
