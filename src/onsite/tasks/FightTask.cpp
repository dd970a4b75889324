/*
 * Runs on-site fights and the cycle a suspect goes through between them. FightTask closes in on a
 * target, fires when its cooldown allows, and leaves the damage to a bullet routine that lands
 * later. A suspect moves between tasks by queueing the next one on its own runner: FindTargetTask
 * leads to a fight, a barricade attack, a wait or another search, and an ended fight or barricade
 * attack leads back to WaitForTargetTask. These tasks hold raw pointers to fighters and items, so
 * they watch the stage through a handle and ask for it again after yields. Game time drives the
 * cooldowns, real time the bullets.
 */
#include "onsite/tasks/FightTask.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/OptimizationConfig.h"
#include "app/config/events/EventConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/RoutineRunner.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/tasks/BaseOnsiteTask.h"
#include "units/tasks/RunningAwayTask.h"
#include "units/tasks/RoutineStepper.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Unit.h"

using T = OnsiteItemType;

namespace {

// Reads six or eight hex digits, with or without a leading #, two per channel. For example,
// #FF8000 gives 1, about 0.5, 0 and the default alpha of 1. An empty string gives white silently,
// and malformed text gives white with a warning.
std::array<float, 4> ParseColor(const std::string& hex, const std::string& id) {
    std::array<float, 4> white{1, 1, 1, 1};
    if (hex.empty()) return white;
    std::string h = hex[0] == '#' ? hex.substr(1) : hex;
    auto digits = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    };
    if ((h.size() != 6 && h.size() != 8) || !digits(h)) {
        engine::Log::Warning(fmt::format("Coudn't parse bullet color for {0}.", id));
        return white;
    }
    std::array<float, 4> c = white;
    for (std::size_t i = 0; i < h.size() / 2; ++i) c[i] = static_cast<float>(std::stoi(h.substr(i * 2, 2), nullptr, 16)) / 255.0f;
    return c;
}

// The result belongs to the catalogue and must not be deleted. Null entries in the list are
// skipped, and an unknown id gives null.
const EquipmentType* FindWeapon(const std::string& id) {
    for (const auto& type : GameContent::instance().allTypeEquipent)
        if (type && type->Id == id) return type.get();
    return nullptr;
}

TeamMemberObject* AsMember(IFighter* f) { return dynamic_cast<TeamMemberObject*>(f); }

// A stage's own frame: the items keep their places in it.
engine::Vector3 StageRoot(const OnsiteScene* stage) {
    // Without a stage object the root is zero, so subtracting it leaves world positions as they
    // are.
    return stage && stage->gameObject() ? stage->gameObject()->transform()->position() : engine::Vector3{};
}

// Unscaled time keeps a bullet moving whatever the game speed, unless the realDelta slot is filled
// and supplies its own step.
float RealDelta() { return FightTask::realDelta ? FightTask::realDelta() : engine::Time::unscaledDeltaTime(); }

// The bullet flies between two points in real time and lands once, also
// after its fight has ended; a party or the stage gone by then makes it land
// without harm. A fight that is aborted stops its bullets in the air.
engine::Routine BulletFlight(std::shared_ptr<bool> alive, engine::Handle<engine::Component> stage,
                             engine::Handle<engine::GameObject> bullet, engine::Handle<engine::GameObject> attackerGo,
                             engine::Handle<engine::GameObject> targetGo, IFighter* attacker, IFighter* target,
                             engine::Vector3 from, engine::Vector3 to, bool hit, FightTask::FightWeapon weapon) {
    float flight = 0;
    for (;;) {
        // Tested on every frame before the bullet is touched, because a fight's clean-up or the
        // stage's teardown can happen between two yields.
        if (!*alive || !stage.IsAlive() || !bullet) co_return;
        if (flight > FightTask::BULLET_TRAVEL_TIME) break;
        const float t = std::clamp(flight / FightTask::BULLET_TRAVEL_TIME, 0.0f, 1.0f);
        bullet->transform()->SetPosition(from + (to - from) * t);
        co_yield nullptr;
        flight += RealDelta();
    }
    if (bullet) bullet->SetActive(false);
    // The attacker and target are raw pointers, so the handles to their game objects have to be
    // tested before either is used. Whether the shot hits was settled when it was fired; a target
    // that has since moved is still struck.
    if (!hit || !stage.IsAlive() || !attackerGo || !targetGo || !target->FighterActive()) co_return;
    float damage = weapon.weaponDamage;
    const std::string faction = target->Faction();
    // A shooter who is not a team member does a token 0.01 to a target whose faction is set and is
    // not the default one, whatever the weapon.
    if (!attacker->IsTeamMember() && !faction.empty() && faction != "__default") damage = 0.01f;
    target->TakeDamage(damage, DamageType::FIGHT, attacker);
    const float stun = weapon.weaponStunAmount + attacker->GetVehicleStunBonus();
    if (stun > 0) target->Stun(stun);
}

}  // namespace

// Builds the weapon's figures from the catalogue. An empty request means FIST, and an unknown id
// is logged and replaced by FIST. If FIST itself is missing, the weapon comes back with its id and
// the default figures, so callers still get a usable object.
FightTask::FightWeapon FightTask::FightWeapon::Make(const std::string& requested, bool suspectWeapon) {
    FightWeapon w;
    w.id = requested.empty() ? FIST : requested;
    const EquipmentType* type = FindWeapon(w.id);
    if (!type && w.id != FIST) {
        engine::Log::Error(fmt::format("Weapon {0} is not in the catalogue: the fight uses {1}", w.id, FIST));
        w.id = FIST;
        type = FindWeapon(w.id);
    }
    if (!type) {
        engine::Log::Error(fmt::format("Weapon {0} is not in the catalogue", w.id));
        return w;
    }
    w.weaponRange = type->Range;
    // With the handicap switched on, a suspect's weapon does 0.01 whatever the catalogue says; a
    // member's damage is unaffected.
    w.weaponDamage = suspectWeapon && DevSection<GameConfig>().fightHandicap ? 0.01f : static_cast<float>(type->Damage);
    w.weaponFireRate = type->FireRate;
    w.weaponAccuracy = type->Accuracy;
    w.weaponStunAmount = type->GetBonus(EquipmentBonus::STUN);
    w.weaponBulletColor = ParseColor(type->HexColor, w.id);
    // The limit is inclusive: a range of 1.5 counts as close, 1.6 does not.
    w.isFightingInCloseRange = type->Range <= 1.5f;
    w.isDanger = type->IsDangers;
    return w;
}

FightTask::FightTask(IFighter& attacker, IFighter& target, OnsiteScene& onsiteScene, bool isSuspect)
    : attacker(&attacker),
      target(&target),
      onsiteScene(&onsiteScene),
      isSuspect(isSuspect),
      stageLife_(&onsiteScene),
      flightAlive_(std::make_shared<bool>(true)) {
    // The fight begins with the attacker's ordinary weapon. CheckWeaponChange may later ask for
    // the heavy one.
    weapon = FightWeapon::Make(attacker.Weapon(false), isSuspect);
    if (isSuspect) {
        // Raises a flag on the stage that CheckWeaponChange reads in the members' fights, so one
        // dangerous suspect lets the members on this stage change weapons.
        if (weapon.isDanger) onsiteScene.UseHeavyWeapons = true;
        bool notified = false;
        // The suspects are collected first because rolling their fight chance may start further
        // actions, and changing the item list while looping over it would break the loop.
        std::vector<SuspectObject*> suspects;
        for (OnsiteItemObject* item : onsiteScene.onsiteItems)
            if (auto* s = dynamic_cast<SuspectObject*>(item); s && OnsiteLogic::Workable(*s, OnsiteLogic::IsSuspect))
                suspects.push_back(s);
        for (SuspectObject* s : suspects) {
            s->CalculateFightChance(nullptr);
            // The type is read right after the roll, which may have just turned this suspect to
            // fighting. The local flag limits the call to one per constructed fight, and
            // NotifyAttack has its own limit per stage.
            if (!notified && s->OnsiteType() == T::SUSPECT_FIGHTING) {
                notified = true;
                NotifyAttack();
            }
        }
    }
    ResetCooldown();
    if (TeamMemberObject* member = isSuspect ? nullptr : AsMember(&attacker); member && member->squadObject) {
        if (Unit* unit = member->squadObject->MapUnit(); unit && member->member) {
            // The unit and member are stored only when the unit is told of the fight, so the
            // matching stop message is sent just for fights that were announced.
            myUnit_ = engine::Handle<Unit>(unit);
            teamMember_ = member;
            unit->MemberFighting(*member->member);
        }
    }
}

FightTask::~FightTask() = default;

// Gives the stage while it is alive and not being torn down, otherwise null. The raw onsiteScene
// pointer cannot tell the difference, so later frames go through here.
OnsiteScene* FightTask::Stage() const {
    auto* stage = dynamic_cast<OnsiteScene*>(stageLife_.Get());
    return stage && !stage->DestroyOnsiteBool() ? stage : nullptr;
}

// A fire rate of 2 with a bonus of 0.25 gives a wait of 1.5. A bonus of 1 or more is capped and
// gives 0, so the next shot can follow without a wait; without the cap the value would turn
// negative.
void FightTask::ResetCooldown() { cooldown = weapon.weaponFireRate * (1 - std::min(1.0f, attacker->GetFireRateBonus())); }

float FightTask::Distance() const {
    const engine::Vector3 d = attacker->FighterPosition() - target->FighterPosition();
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// SameArea works in the stage's own frame, so the root is taken off both world positions. Without
// a stage this answers true, and Execute's own stage test ends the fight instead.
bool FightTask::InSameArea() const {
    OnsiteScene* stage = Stage();
    if (!stage) return true;
    const engine::Vector3 root = StageRoot(stage);
    return stage->SameArea(attacker->FighterPosition() - root, target->FighterPosition() - root);
}

void FightTask::SetWeapon(const std::string& id) { weapon = FightWeapon::Make(id, isSuspect); }

// Swaps to the heavy weapon at most once per fight, and just for a member whose current weapon is
// not already dangerous. It returns true on the swap alone, which the follow loop uses to stop and
// start over with the new range.
bool FightTask::CheckWeaponChange() {
    OnsiteScene* stage = Stage();
    if (isSuspect || weaponChanged || weapon.isDanger || !stage || !stage->UseHeavyWeapons) return false;
    weaponChanged = true;
    SetWeapon(attacker->Weapon(true));
    return true;
}

// This check has a side effect: when the target is no longer active, it aborts the fight, which
// queues the suspect's wait and removes the bullet.
bool FightTask::CheckExecutionConditions() {
    if (target->FighterActive()) return true;
    Abort();
    return false;
}

TaskRoutine FightTask::Execute() {
    for (;;) {
        // The normal end of a fight. It does much of what Abort does but without notifying the
        // runner, since the routine is finishing by itself.
        if (!target->FighterActive() || !Stage()) {
            RemoveBullet();
            SuspectReset();
            if (Unit* unit = myUnit_.Get(); unit && teamMember_ && teamMember_->member)
                unit->MemberStopsFighting(*teamMember_->member);
            // The stage is asked for again because this branch is also taken when it is gone.
            if (OnsiteScene* stage = Stage()) stage->OnSceneFightCheck();
            co_return;
        }
        CheckWeaponChange();
        // Within range is not enough: a shot never goes through a wall.
        if (Distance() > weapon.weaponRange || !InSameArea()) {
            TaskExecuter* runner = attacker->FighterRunner();
            engine::GameObject* targetGo = target->FighterObject();
            // With no runner or no target object there is nothing to walk with or towards, so the
            // cooldown simply goes on.
            if (runner && targetGo) {
                follow_ = std::make_shared<OnsiteFollowTask>(*runner, targetGo->transform(), Stage(), nullptr, false);
                follow_->TaskStarted();
                RoutineStepper steps(follow_->Execute());
                // Closes in until the target is strictly inside the range and in the same area,
                // which is what Attack demands. The weapon check comes before the step, so a swap
                // to a longer range stops the walk at once.
                while ((Distance() >= weapon.weaponRange || !InSameArea()) && target->FighterActive() &&
                       !CheckWeaponChange() && steps.Step())
                    co_yield NextFrame();
                follow_->TaskEnded();
                follow_ = nullptr;
            }
        }
        // The cooldown counts down in game time, so it stands still while the clock is paused.
        if (cooldown <= 0)
            Attack();
        else
            cooldown -= OnsiteTaskSupport::GameTimeDelta();
        // Attack can abort the fight, and leaving here keeps the routine from yielding into
        // another round after the clean-up.
        if (aborted_) co_return;
        co_yield NextFrame();
    }
}

void FightTask::Attack() {
    // The early returns leave the cooldown as it was, so the shot is tried again on the next frame
    // instead of costing a full wait.
    if (Distance() >= weapon.weaponRange || !InSameArea()) return;
    OnsiteScene* stage = Stage();
    if (!stage) return;
    // The bullet object is created on the first shot and reused for later ones. It stays hidden
    // until ShowShot places it.
    if (!bullet) {
        bullet = engine::GameObject::Create("OnsiteBullet", stage->gameObject()->transform());
        bullet->SetActive(false);
        lineSetup = true;
    }
    // Hit or miss is settled here, before the bullet flies. A roll of 0.3 against a chance of 0.6
    // hits; a roll equal to the chance misses.
    const bool hit = GameRandom::Shared().Value() < attacker->HitChance(weapon.weaponAccuracy);
    ShowShot(hit);
    if (hit && !target->FighterActive()) Abort();
    ResetCooldown();
}

void FightTask::ShowShot(bool hit) {
    ++shots;
    const engine::Vector3 lift{0, yOffset, 0};
    const engine::Vector3 from = attacker->FighterPosition() + lift;
    engine::Vector3 to = target->FighterPosition() + lift;
    // A miss is drawn up to 2 units wide on the x and z axes. The shift can be close to zero, so
    // it is the hit flag, not the position, that decides about damage.
    if (!hit) {
        to.x += GameRandom::Shared().Range(-2.0f, 2.0f);
        to.z += GameRandom::Shared().Range(-2.0f, 2.0f);
    }
    if (bullet) {
        bullet->SetActive(true);
        bullet->transform()->SetPosition(from);
    }
    // The shared runner is preferred because the flight has to outlive this task's routine; the
    // stage runs it only when there is no such runner.
    RoutineRunner* runner = RoutineRunner::instance();
    // The weapon is passed by value, so swapping weapons while the bullet is in the air does not
    // change its damage or stun.
    auto flight = BulletFlight(flightAlive_, stageLife_, bullet,
                               engine::Handle<engine::GameObject>(attacker->FighterObject()),
                               engine::Handle<engine::GameObject>(target->FighterObject()), attacker, target, from, to, hit,
                               weapon);
    if (runner)
        runner->StartRoutine(std::move(flight));
    else if (OnsiteScene* stage = Stage())
        stage->StartRoutine(std::move(flight));
}

void FightTask::RemoveBullet() {
    // Bullets of this fight still in the air are stopped.
    if (flightAlive_) *flightAlive_ = false;
    // Flights already started keep the old flag, now false, and stop on their next step. A fresh
    // flag is needed so that a later shot does not start out stopped.
    flightAlive_ = std::make_shared<bool>(true);
    if (bullet) engine::Object::Destroy(bullet.Get());
    bullet = {};
    lineSetup = false;
}

// Reports the first attack on a stage, once. It needs a target who is a team member with a unit on
// the map; otherwise the stage's flag stays unset and a later fight can still report.
void FightTask::NotifyAttack() {
    OnsiteScene* stage = Stage();
    TeamMemberObject* member = AsMember(target);
    Unit* unit = member && member->squadObject ? member->squadObject->MapUnit() : nullptr;
    if (!stage || stage->notifiedUnderFire || !unit) return;
    stage->notifiedUnderFire = true;
    // The radio calls and the shootout event are for police squads, while the report line at the
    // end is added for any squad.
    if (member->squad && member->squad->Type() == ManagementObject::ObjectType::POLICE) {
        if (weapon.isDanger) {
            const auto fighting = std::count_if(stage->onsiteItems.begin(), stage->onsiteItems.end(), [](const OnsiteItemObject* i) {
                return i->OnsiteType() == T::SUSPECT_FIGHTING;
            });
            // Needs at least two fighting suspects: with one, the unit just reports being under
            // fire. Clearing the event after raising it drops its subscribers, so they hear of a
            // single shootout.
            if (fighting > 1 && OnShootoutStarted.SubscriberCount() > 0) {
                OnShootoutStarted.Invoke(stage->SceneMarker());
                OnShootoutStarted.Clear();
            }
            unit->TellOnRadioUnderFire();
        } else {
            unit->TellOnRadioAttacked();
        }
    }
    stage->AddAfterActionLine("aar_started_fight", {attacker->FullName()});
}

// Sends a suspect back to waiting, from where it can find its next target. In a member's fight the
// cast is skipped and nothing is queued.
void FightTask::SuspectReset() {
    auto* suspect = isSuspect ? dynamic_cast<SuspectObject*>(attacker) : nullptr;
    OnsiteScene* stage = Stage();
    if (suspect && stage) OnsiteFights::QueueWaitForTarget(*suspect, *stage);
}

void FightTask::Abort() {
    if (aborted_) return;
    // Set before any other call, because the calls below may lead back into Abort, which must then
    // return at once.
    aborted_ = true;
    if (follow_) follow_->Abort();
    // The runner hears of the abort before SuspectReset queues the wait task; keep this order so
    // that the new task comes after the notice.
    if (TaskExecuter* runner = attacker->FighterRunner()) runner->OnTaskAbort();
    SuspectReset();
    if (Unit* unit = myUnit_.Get(); unit && teamMember_ && teamMember_->member) unit->MemberStopsFighting(*teamMember_->member);
    // Stops bullets still in the air, so a shot fired just before the abort does no damage.
    RemoveBullet();
    if (OnsiteScene* stage = Stage()) stage->OnSceneFightCheck();
}

// ---- the suspect's side -------------------------------------------------------------

FindTargetTask::FindTargetTask(SuspectObject& suspectObject, OnsiteScene& onsiteScene, bool onlyPolice)
    : suspectObject(&suspectObject), onsiteScene(&onsiteScene), stageLife_(&onsiteScene) {
    // The list is taken when the task is built, which may be some time before it runs. Execute
    // therefore tests the chosen target again and makes a fresh scan before giving up.
    targets = OnsiteLogic::GetTargets(onsiteScene, suspectObject.Faction(), onlyPolice);
    // On the secondary scene a zombie goes just for policemen and soldiers. Other fighters, and
    // members without a record, are dropped from the list.
    if (suspectObject.suspect->zombie && OnsiteTaskSupport::IsSecondaryScene(onsiteScene))
        std::erase_if(targets, [](IFighter* f) {
            auto* m = AsMember(f);
            return !m || !m->member ||
                   !(dynamic_cast<const Policeman*>(m->member.get()) || dynamic_cast<const Soldier*>(m->member.get()));
        });
}

TaskRoutine FindTargetTask::Execute() {
    auto* stage = dynamic_cast<OnsiteScene*>(stageLife_.Get());
    TaskExecuter* runner = suspectObject->FighterRunner();
    if (!stage || stage->DestroyOnsiteBool() || !runner) co_return;
    if (!targets.empty()) {
        // The list must not be empty here, and the index relies on Range leaving out its upper
        // bound: three targets give 0, 1 or 2.
        IFighter* picked = targets[static_cast<std::size_t>(GameRandom::Shared().Range(0, static_cast<int>(targets.size())))];
        if (picked->FighterActive()) {
            runner->EnqueueTask(std::make_shared<FightTask>(*suspectObject, *picked, *stage, true));
            co_return;
        }
    }
    const bool zombie = suspectObject->Faction() == "ZOMBIE" || suspectObject->suspect->zombie;
    // Barricades come second: a zombie turns to them when it had no targets or the one it picked
    // was no longer active. The first in the list is taken.
    if (zombie) {
        const std::vector<OnsiteItemObject*> barricades = OnsiteLogic::GetTargetsBarque(*stage);
        if (!barricades.empty()) {
            runner->EnqueueTask(std::make_shared<DestroyBarqua>(*suspectObject, *barricades.front(), *stage));
            co_return;
        }
    }
    // This fresh scan decides between waiting and another search. The new search drops the
    // police-only limit.
    if (OnsiteLogic::GetTargets(*stage, suspectObject->Faction(), false).empty())
        runner->EnqueueTask(std::make_shared<WaitForTargetTask>(*suspectObject, *stage));
    else
        runner->EnqueueTask(std::make_shared<FindTargetTask>(*suspectObject, *stage, false));
    // Yielding here lets at least a frame pass between searches, so a suspect whose picks keep
    // failing does not search over and over within one frame.
    if (tryRepairNotWorking)
        co_yield WaitByGameplayTimeRoutine(0.1f);
    else
        co_yield NextFrame();
}

DestroyBarqua::DestroyBarqua(SuspectObject& attacker, OnsiteItemObject& target, OnsiteScene& onsiteScene)
    : attacker(&attacker), target(&target), onsiteScene(&onsiteScene), stageLife_(&onsiteScene) {
    weapon = FightTask::FightWeapon::Make(attacker.Weapon(false), true);
    engine::Handle<engine::Component> stage(&onsiteScene);
    // The handler captures this, so the destructor has to disconnect it or a later arrival would
    // call into a dead task. The stage is captured as a handle because it may go first.
    vehicleEnter_ = onsiteScene.VehicleEnterOnSite.Subscribe([this, stage] {
        auto* s = dynamic_cast<OnsiteScene*>(stage.Get());
        if (!s || aborted_) return;
        const auto& squads = s->GetSquads();
        // Only police or army squads break off the attack. An entry without a squad counts as NONE
        // and is ignored.
        const bool armed = std::any_of(squads.begin(), squads.end(), [](SquadObject* so) {
            const auto type = so && so->squad ? so->squad->Type() : ManagementObject::ObjectType::NONE;
            return type == ManagementObject::ObjectType::POLICE || type == ManagementObject::ObjectType::ARMY;
        });
        if (!armed) return;
        vehicleEnterOnSiteAbort = true;
        Abort();
    });
}

DestroyBarqua::~DestroyBarqua() { vehicleEnter_.Disconnect(); }

OnsiteScene* DestroyBarqua::Stage() const {
    auto* stage = dynamic_cast<OnsiteScene*>(stageLife_.Get());
    return stage && !stage->DestroyOnsiteBool() ? stage : nullptr;
}

float DestroyBarqua::Distance() const {
    // The attacker's position is in world space and the barricade's in the stage's frame. With the
    // stage at x 100, a zombie at 103 and a barricade at 2, the distance is 1.
    const engine::Vector3 d = attacker->FighterPosition() - StageRoot(Stage()) - target->position;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

void DestroyBarqua::ResetSuspect() {
    if (OnsiteScene* stage = Stage()) OnsiteFights::QueueWaitForTarget(*attacker, *stage);
}

void DestroyBarqua::LeaveSpot() {
    // The barricade is a raw pointer, so it is left alone once the stage is being torn down.
    if (Stage()) target->RemoveFromWorkingMembersInfected(attacker);
}

void DestroyBarqua::Abort() {
    if (aborted_) return;
    aborted_ = true;
    if (follow_) follow_->Abort();
    if (TaskExecuter* runner = attacker->FighterRunner()) runner->OnTaskAbort();
    // The spot is given up before the wait task is queued, so it is free by the time the zombie
    // looks for a target again.
    LeaveSpot();
    ResetSuspect();
}

TaskRoutine DestroyBarqua::Execute() {
    // The spot is held for this task only: the zombie's next attack, or
    // another zombie, takes a spot again once this one ends.
    struct SpotRelease {
        DestroyBarqua* task;
        // Runs at each co_return and also when the routine is destroyed while suspended, so an
        // interrupted attack does not keep its spot. After an Abort it is a second release of the
        // same spot.
        ~SpotRelease() { task->LeaveSpot(); }
    } release{this};
    const float startHp = attacker->HitPoints();
    for (;;) {
        if (aborted_ || !Stage() || !target->Active()) co_return;
        if (Distance() >= zombiweaponRange) {
            TaskExecuter* runner = attacker->FighterRunner();
            OnsiteScene* stage = Stage();
            if (runner && stage) {
                const engine::Vector3 root = StageRoot(stage);
                // Pushed away, it closes in again on the spot it already holds.
                if (target->SpotOfInfected(attacker) < 0)
                    target->AssignSpotForMemberInfected(attacker, attacker->FighterPosition() - root);
                const engine::Vector3 spot = target->GetSpotForInfected(attacker);
                follow_ = std::make_shared<OnsiteFollowTask>(*runner, OnsiteTaskSupport::ToWorld(*stage, spot), stage, nullptr, false);
                follow_->TaskStarted();
                RoutineStepper steps(follow_->Execute());
                // Stage is tested first because a later term dereferences it. The walk goes on
                // until the zombie is inside the smaller of the two ranges, so 1 and 1.5 would
                // mean closing in to below 1, and in the barricade's area.
                while (!aborted_ && Stage() && target->Active() &&
                       (Distance() >= std::min(weapon.weaponRange, zombiweaponRange) ||
                        !Stage()->SameArea(attacker->FighterPosition() - root, target->position)) &&
                       steps.Step())
                    co_yield NextFrame();
                if (follow_) follow_->TaskEnded();
                follow_ = nullptr;
            }
        }
        if (aborted_ || !Stage()) co_return;
        if (cooldown <= 0)
            Attack();
        else
            cooldown -= OnsiteTaskSupport::GameTimeDelta();
        // Attack may have brought the barricade down or aborted the task, so both are tested
        // before the next frame.
        if (aborted_ || !target->Active()) co_return;
        co_yield NextFrame();
        // Any change in the zombie's hit points since the task began, up or down, breaks off the
        // attack and sends it back to waiting.
        if (attacker->HitPoints() != startHp || vehicleEnterOnSiteAbort) {
            Abort();
            co_return;
        }
    }
}

void DestroyBarqua::Attack() {
    OnsiteScene* stage = Stage();
    if (!stage || Distance() >= zombiweaponRange) return;
    if (GameRandom::Shared().Value() < attacker->HitChance(weapon.weaponAccuracy)) {
        // A hit takes exactly one point whatever the weapon's damage, so a barricade with 3 points
        // needs three hits.
        target->SetHpBarque(target->HpBarque() - 1);
        if (target->onsiteWork) target->onsiteWork->ShowAmount(target->HpBarque());
        if (target->HpBarque() <= 0) {
            engine::Log::Info("BarquadDestroy");
            target->SetActive(false);
            if (auto* widget = dynamic_cast<engine::Component*>(target->onsiteWork); widget && widget->gameObject())
                widget->gameObject()->SetActive(false);
            // Scanned after the fallen barricade was switched off. An empty result means that none
            // is left, and the incident is told so.
            if (OnsiteLogic::GetTargetsBarque(*stage).empty()) {
                engine::Log::Info("Barque destroy");
                stage->UpdateOnsiteItems();
                stage->Incident().BarricadesLost();
            }
            cooldown = weapon.weaponFireRate * (1 - std::min(1.0f, attacker->GetFireRateBonus()));
            // Ends the task and puts the zombie back to waiting, from where it can choose its next
            // target.
            Abort();
            return;
        }
    }
    // A miss, or a hit that leaves the barricade standing, costs the full cooldown.
    cooldown = weapon.weaponFireRate * (1 - std::min(1.0f, attacker->GetFireRateBonus()));
}

WaitForTargetTask::WaitForTargetTask(SuspectObject& suspectObject, OnsiteScene& onsiteScene)
    : suspectObject(&suspectObject), onsiteScene(&onsiteScene), stageLife_(&onsiteScene) {}

TaskRoutine WaitForTargetTask::Execute() {
    // Calms the suspect before waiting. With this type a member can cuff, fine or reprimand it
    // again.
    suspectObject->suspect->onsiteItemType = T::SUSPECT;
    // At least one frame must pass per round: with a configured 0 the outer loop would never yield
    // and would hang the game.
    const int frames = std::max(1, DevSection<OptimizationConfig>().waitUntilCustomCount);
    const float drain = DevSection<EventConfig>().hordeEventConfig.defaultHorde.fightScene.damageToInjuredGTS;
    for (;;) {
        auto* stage = dynamic_cast<OnsiteScene*>(stageLife_.Get());
        if (!stage || stage->DestroyOnsiteBool() || !suspectObject->Active()) co_return;
        if (!OnsiteLogic::GetTargets(*stage, suspectObject->Faction(), false).empty()) {
            // A possible target has appeared, so the fight chance is rolled and the wait ends
            // either way.
            suspectObject->CalculateFightChance(nullptr);
            co_yield NextFrame();
            co_return;
        }
        for (int i = 0; i < frames; ++i) co_yield NextFrame();
        // The stage may have been torn down during the frames just waited, so the earlier pointer
        // cannot be used.
        stage = dynamic_cast<OnsiteScene*>(stageLife_.Get());
        if (!stage || stage->DestroyOnsiteBool()) co_return;
        // Applied once per round with a single clock step: a step of 0.02 and a drain of 5 take
        // 0.1 from each injured person's hit points.
        if (suspectObject->suspect->zombie) {
            // A zombie drains the injured around it.
            for (OnsiteItemObject* item : stage->onsiteItems)
                if (auto* injured = dynamic_cast<InjuredObject*>(item); injured && OnsiteLogic::IsInjured(item->OnsiteType()))
                    injured->injured->hp -= OnsiteTaskSupport::GameTimeDelta() * drain;
        }
    }
}

namespace OnsiteFights {

// With a target the suspect attacks it directly, and without one it first searches. Nothing
// happens if the suspect has no runner or its stage is gone or being torn down.
void StartSuspectFight(SuspectObject& suspect, IFighter* target) {
    auto* stage = dynamic_cast<OnsiteScene*>(suspect.onsiteScene);
    TaskExecuter* runner = suspect.FighterRunner();
    if (!stage || stage->DestroyOnsiteBool() || !runner) return;
    if (target)
        runner->EnqueueTask(std::make_shared<FightTask>(suspect, *target, *stage, true));
    else
        runner->EnqueueTask(std::make_shared<FindTargetTask>(suspect, *stage, false));
}

void QueueWaitForTarget(SuspectObject& suspect, OnsiteScene& stage) {
    // Without a runner the suspect gets no waiting task.
    if (TaskExecuter* runner = suspect.FighterRunner()) runner->EnqueueTask(std::make_shared<WaitForTargetTask>(suspect, stage));
}

}  // namespace OnsiteFights
