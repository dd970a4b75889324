#pragma once
// On-site fights between fighters (team members and suspects): closing in,
// the fire rate, hit rolls, bullets flying in real time on the routine
// runner, damage and stun, and the first-attack reports; and the suspect's
// side around it: finding a target and waiting for one.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TestOverride.h"
#include "units/tasks/GenericTask.h"

namespace engine {
class GameObject;
}
class IFighter;
class IUnitScene;
class OnsiteItemObject;
class OnsiteFollowTask;
class OnsiteScene;
class SuspectObject;
class TeamMemberObject;
class Unit;

class FightTask : public GenericTask {
public:
    static constexpr float BULLET_TRAVEL_TIME = 0.3f;
    static constexpr float yOffset = 0.1f;
    static constexpr const char* FIST = "e_fist";

    // A weapon as a fight uses it, copied from the catalogue.
    struct FightWeapon {
        std::string id;
        float weaponRange = 0, weaponDamage = 0, weaponFireRate = 0, weaponAccuracy = 0, weaponStunAmount = 0;
        std::array<float, 4> weaponBulletColor{1, 1, 1, 1};
        bool isFightingInCloseRange = true;
        bool isDanger = false;
        // An empty id is the bare hand; an id the catalogue lacks fights as
        // the bare hand too (logged). A suspect's weapon does 0.01 damage
        // with the fight handicap on.
        static FightWeapon Make(const std::string& id, bool suspectWeapon);
    };

    // Raised with the scene marker when a police squad's first attacker
    // carries a dangerous weapon and more than one suspect fights; cleared
    // once raised.
    static inline engine::Event<IUnitScene*> OnShootoutStarted;
    // The real time of a frame (the bullets fly in real time); tests replace it.
    static inline TestOverride<float()> realDelta;

    FightTask(IFighter& attacker, IFighter& target, OnsiteScene& onsiteScene, bool isSuspect);
    ~FightTask() override;
    TaskRoutine Execute() override;
    bool CheckExecutionConditions() override;
    void Abort() override;

    void SetWeapon(const std::string& id);
    bool CheckWeaponChange();
    float Distance() const;
    // Whether no wall stands between the two (no door way of the stage's
    // background lies between them).
    bool InSameArea() const;
    void Attack();
    void NotifyAttack();
    void SuspectReset();

    IFighter* attacker;
    IFighter* target;
    OnsiteScene* onsiteScene;
    bool isSuspect;
    FightWeapon weapon;
    float cooldown = 0;
    bool weaponChanged = false;
    engine::Handle<engine::GameObject> bullet;
    bool lineSetup = false;
    int shots = 0;

private:
    OnsiteScene* Stage() const;
    void ShowShot(bool hit);
    void RemoveBullet();
    void ResetCooldown();
    engine::Handle<engine::Component> stageLife_;
    engine::Handle<Unit> myUnit_;
    TeamMemberObject* teamMember_ = nullptr;
    std::shared_ptr<OnsiteFollowTask> follow_;
    bool aborted_ = false;
    std::shared_ptr<bool> flightAlive_;
};

class FindTargetTask : public GenericTask {
public:
    // Developer switch: the last step waits 0.1 s of game time instead of a frame.
    static inline bool tryRepairNotWorking = false;

    FindTargetTask(SuspectObject& suspectObject, OnsiteScene& onsiteScene, bool onlyPolice);
    TaskRoutine Execute() override;
    void Abort() override {}

    SuspectObject* suspectObject;
    OnsiteScene* onsiteScene;
    std::vector<IFighter*> targets;

private:
    engine::Handle<engine::Component> stageLife_;
};

// A zombie breaks a barricade: it closes in on the barricade's place for
// attackers and hits it once per cooldown; each hit takes 1 hit point. It
// stops and waits for a target when it is hurt, or when a vehicle drives in
// while police or army are on the scene. The last barricade broken loses the scene.
class DestroyBarqua : public GenericTask {
public:
    static constexpr float zombiweaponRange = 2.6f;

    DestroyBarqua(SuspectObject& attacker, OnsiteItemObject& target, OnsiteScene& onsiteScene);
    ~DestroyBarqua() override;
    TaskRoutine Execute() override;
    void Abort() override;
    void Attack();
    float Distance() const;

    SuspectObject* attacker;
    OnsiteItemObject* target;
    OnsiteScene* onsiteScene;
    FightTask::FightWeapon weapon;
    float cooldown = 0;
    bool vehicleEnterOnSiteAbort = false;

private:
    OnsiteScene* Stage() const;
    void ResetSuspect();
    // Frees the barricade's infected spot this attacker holds.
    void LeaveSpot();
    engine::Handle<engine::Component> stageLife_;
    engine::Subscription vehicleEnter_;
    std::shared_ptr<OnsiteFollowTask> follow_;
    bool aborted_ = false;
};

class WaitForTargetTask : public GenericTask {
public:
    WaitForTargetTask(SuspectObject& suspectObject, OnsiteScene& onsiteScene);
    TaskRoutine Execute() override;
    void Abort() override {}

    SuspectObject* suspectObject;
    OnsiteScene* onsiteScene;

private:
    engine::Handle<engine::Component> stageLife_;
};

namespace OnsiteFights {
// Queues a fight of the suspect against the target, or its search for one.
void StartSuspectFight(SuspectObject& suspect, IFighter* target);
// Queues the suspect's wait for a target on its runner.
void QueueWaitForTarget(SuspectObject& suspect, OnsiteScene& stage);
}  // namespace OnsiteFights
