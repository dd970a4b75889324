#pragma once
// The logic of one on-site item: advances its work on the game clock, finds
// the item that blocks it, keeps the members working on it and their places,
// marks it done. Ticks in the ONSITE_UNITS category.
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "foundation/updates/IUpdatable.h"
#include "engine/core/Seam.h"
#include "onsite/items/IFighter.h"
#include "onsite/items/OnsiteRecords.h"
#include "onsite/items/WorkingSpots.h"
#include "onsite/stage/IHasOnsiteTemplate.h"

class IOnsiteItemsScene;
class TeamMemberObject;
class WeatherForecast;

// The item's progress widget as the item drives it.
class IOnsiteWorkWidget {
public:
    virtual ~IOnsiteWorkWidget() = default;
    virtual void ShowAmount(float amount) = 0;
    virtual void Delete(const std::string& reason) = 0;
};

class OnsiteItemObject : public IUpdatable, public IHasOnsiteTemplate {
public:
    static constexpr const char* BLOCK_ICON = "Blocked";

    OnsiteItemObject(std::shared_ptr<OnsiteItemRecord> record, IOnsiteItemsScene* scene);
    ~OnsiteItemObject() override;
    OnsiteItemObject(const OnsiteItemObject&) = delete;
    OnsiteItemObject& operator=(const OnsiteItemObject&) = delete;

    void CustomUpdate() override;
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::ONSITE_UNITS; }

    void SetDone(bool value, const std::string& reason);
    // Recomputes the blocker; true when the block icon was just removed.
    bool SetBlockingObject();
    bool SetBlockIcon();

    void AddToWorkingMembers(TeamMemberObject* member);
    void RemoveFromWorkingMembers(TeamMemberObject* member);
    void RemoveAllWorkingMember();
    bool ContainsWorkingMembers(const TeamMemberObject* member) const;
    int CountToWorkingMembers() const { return static_cast<int>(workingMembers.size()); }
    TeamMemberObject* GetToWorkingMembers(int index) const { return workingMembers.at(static_cast<std::size_t>(index)); }
    engine::Vector3 GetSpotForTeamMember(const TeamMemberObject* member) const;
    // The infected attackers' own set of places around the item.
    void AssignSpotForMemberInfected(const IFighter* fighter, const engine::Vector3& fighterPosition);
    engine::Vector3 GetSpotForInfected(const IFighter* fighter) const;
    // The infected spot the fighter holds, or -1.
    int SpotOfInfected(const IFighter* fighter) const { return workingSpotsInfected.SpotOf(fighter); }
    void RemoveFromWorkingMembersInfected(const IFighter* fighter);
    // The pool template of the record's class; empty (and logged) without one.
    std::string GetNameForPool() const override;
    engine::GameObject* GO() const override { return sceneObject.Get(); }
    bool CheckWorkSikness() const;

    // Names for tooltips and reports: the item's own text, "blocked by" its
    // blocker (empty without one), and "threatened by" this item.
    std::string GetObjectName() const;
    std::string GetBlockerName() const;
    std::string GetThreatenerName() const;

    float GetWeatherMultiplier() const;
    // 1 - 0.05 x min(p, 10) for the forecast's precipitation p at the weather
    // hour; 1 without a forecast, outside it or for a negative p.
    static float WeatherMultiplier(const WeatherForecast* forecast, int weatherHour);

    OnsiteItemType OnsiteType() const { return onsiteItem->onsiteItemType; }
    bool Done() const { return onsiteItem->done; }
    bool Active() const { return onsiteItem->isActive; }
    void SetActive(bool value) { onsiteItem->isActive = value; }
    OnlyFor GetOnlyFor() const { return onsiteItem->onlyFor; }
    bool Barque() const { return onsiteItem->barque; }
    float HpBarque() const { return onsiteItem->hpBarque; }
    void SetHpBarque(float value) { onsiteItem->hpBarque = value; }
    float HpBarqueMax() const { return onsiteItem->hpBarqueMax; }
    bool IsBlocked() const { return blockingObject != nullptr; }
    bool IsBeingTransported() const;

    std::shared_ptr<OnsiteItemRecord> onsiteItem;
    IOnsiteItemsScene* onsiteScene = nullptr;
    // Where the item stands; whether its scene object still exists and is shown.
    engine::Vector3 position;
    bool sceneObjectActive = true;
    float tempPriority = 0;
    OnsiteWorkState* work = nullptr;
    OnsiteItemObject* blockingObject = nullptr;
    bool blockIconShown = false;
    WorkingSpots workingSpots, workingSpotsInfected;
    IOnsiteWorkWidget* onsiteWork = nullptr;
    // A work of the members (an arrest, a fine, first aid) has begun on the
    // item: its amount is set once and kept when the work resumes.
    bool workStarted = false;
    bool WasSpawned = false;
    // The item's scene object on the stage (none: left out or gone), and
    // whether it goes hidden into the pool when it leaves the list.
    engine::Handle<engine::GameObject> sceneObject;
    bool hideAfterMovingToPool = false;
    // A bad only-for or item kind has been reported for this item.
    bool outOfRangeLogged = false;
    float workAmountLastFrame = -3.4028235e38f;
    std::vector<TeamMemberObject*> workingMembers;

private:
    OnsiteWorkState emptyWork;
    bool registered = false;
};

// A suspect on site: its record, its health, and what a hit does to it.
class SuspectObject : public OnsiteItemObject, public IFighter {
public:
    static constexpr float INJURED_THRESHOLD = 50;

    // With a weapon of the catalogue the hit chance is (accuracy + 0.3 + a
    // draw) / 3; a weapon the catalogue lacks is logged and fights unarmed.
    SuspectObject(std::shared_ptr<SuspectRecord> record, IOnsiteItemsScene* scene);
    std::shared_ptr<SuspectRecord> suspect;
    bool injured = false;
    bool immortal = false;
    // Raised on every hit; the suspect's view blinks.
    engine::Event<> DamageTaken;
    // The fight's hit chance (0: fights unarmed).
    float hitChance = 0;
    // Its record's faction upper-cased ("__default" stays as it is), taken once.
    std::string Faction() const override;
    std::string Weapon(bool) const override { return suspect->weapon; }
    float HitPoints() const override { return suspect->hp; }
    // Lowers health; a hit may wound at once (chance damage / 100, a running
    // loss), else health under 50 wounds without one. Zombies are killed.
    void TakeDamage(float damage, DamageType type, IFighter* attacker) override;
    float HitChance(float) const override { return hitChance; }
    void Stun(float amount) override;
    engine::GameObject* FighterObject() const override { return GO(); }
    TaskExecuter* FighterRunner() const override;
    std::string FullName() const override { return suspect->fullName.empty() ? suspect->id : suspect->fullName; }
    // Whether the suspect fights now (against the target, or against whoever
    // it finds); one that does not give up a fight it was in.
    void CalculateFightChance(IFighter* target);
    // A bystander the scene names among its suspects (no prison, no
    // aggression, no fine, no reprimand work) is done at once, "ignored".
    void CheckCitizen();
    // Filled by the fight tasks: the suspect's fight against a target, or its
    // search for one (none: the suspect only changes its kind).
    static SeamFn<void(SuspectObject&, IFighter* target)> startFight;
    bool wasFighting = false;
    // A member stunned it (by a positive amount): an attempt to pacify it.
    bool wasPacifiedAttempt = false;
    // A horde's zombie: runs once when it is killed (the horde counts it).
    std::function<void()> onKilled;

private:
    void NewInjured(float change, DamageType type, IFighter* attacker);
    mutable std::optional<std::string> faction_;
};

class InjuredObject : public OnsiteItemObject {
public:
    InjuredObject(std::shared_ptr<InjuredRecord> record, IOnsiteItemsScene* scene)
        : OnsiteItemObject(record, scene), injured(std::move(record)) {}
    std::shared_ptr<InjuredRecord> injured;
    // A hit (a blast) lowers the person's health; its display blinks.
    void TakeHit(float damage) {
        injured->hp -= damage;
        DamageTaken.Invoke();
    }
    engine::Event<> DamageTaken;
};
