#pragma once
// A squad's unit on the map as the game model sees it: what the roster, the
// duty controller's selection and orders, and the player input ask of it.
// The units library implements it (its map unit is a scene component, so the
// model can tell when one is gone); tests implement it with fakes. Every
// operation beyond the roster's first three has a do-nothing default. What
// an order does with a unit's tasks is the units library's order gate's.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "model/catalogue/OnsiteItemType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Squad;
class ISceneMarker;
class TeamMember;
struct OnsiteStateReport;
// A unit's order, defined by the units library; the model only hands it on.
class ITask;

// An on-site scene as the model knows it (owned by the on-site simulation):
// it learns when a squad working there is lost, and says whether a squad may
// leave it now.
class IOnsiteScene {
public:
    virtual ~IOnsiteScene() = default;
    // The stage's own component: holders keep a handle to it, so a stage torn
    // down reads as none (none: the holder trusts the stage to outlive it).
    virtual engine::Component* StageComponent() { return nullptr; }
    virtual void SquadKilled(Squad& squad) { (void)squad; }
    // Raised once when the stage ends with its scene (none: a stage that
    // never ends; a squad lost there leaves the map at once).
    virtual engine::Event<>* StageEnded() { return nullptr; }
    // The last person who died on the stage was a man (false before a death).
    virtual bool LastDeadIsMale() const { return false; }
    // A speed camera solved the scene: the suspects pay their fines.
    virtual void GiveTickets() {}
    // The scene's shown type changed (flags of SceneType): the stage's first
    // squad asks on the radio for a service that became needed.
    virtual void TellOnRadioSceneTypeChange(int oldType, int newType) {
        (void)oldType;
        (void)newType;
    }
    // Never while the squad is entering, leaving or immobilised; with
    // tellOnRadio the squad says why it cannot.
    virtual bool CanInterruptScene(Squad& squad, bool tellOnRadio) {
        (void)squad;
        (void)tellOnRadio;
        return true;
    }
    // The squad leaves the scene (towards the position when given); onLeft
    // runs once it has left.
    virtual void SquadLeave(Squad& squad, std::function<void()> onLeft, std::optional<engine::Vector3> position) {
        (void)squad;
        (void)position;
        if (onLeft) onLeft();
    }

    // --- what the dispatchers read of a stage (the defaults: a scene without one)
    // One item of the stage as the scoring reads it.
    struct ItemInfo {
        // The four facts every stage gives; the rest are filled where known
        // (a constructor, so that the short form leaves no field unnamed).
        ItemInfo(OnsiteItemType type = OnsiteItemType::NOT_SET, bool done = false, bool active = true,
                 int workingMembers = 0)
            : type(type), done(done), active(active), workingMembers(workingMembers) {}
        OnsiteItemType type;
        bool done;
        bool active;
        int workingMembers;
        // The incident element's class name ("IncidentSuspect", ...), its own
        // item type, the work it has left and a person's hit points.
        std::string kind;
        OnsiteItemType itemType = OnsiteItemType::NOT_SET;
        float workLeft = 0;
        float hp = 0;
        // An injured person's health change (0: stable).
        float hpChange = 0;
        // The scene's hint already tells the player of it.
        bool shownInHint = false;
    };
    // What the error report's dump of the waiting scenes writes of the stage:
    // its items, its squads with their members, the members on foot.
    virtual void FillStateReport(OnsiteStateReport& report) const { (void)report; }
    // The squads on the stage (their units are the squads' units) and its items.
    virtual std::vector<Squad*> SquadsOnSite() const { return {}; }
    virtual std::vector<ItemInfo> ItemsOnSite() const { return {}; }
    // The on-site persons of these injured items (indices into ItemsOnSite)
    // die; an item without one is left.
    virtual void InjuredDie(const std::vector<std::size_t>& items) { (void)items; }
    // The squad may leave now: nobody of it on foot and the scene can spare it.
    virtual bool CanLeaveScene(Squad& squad) {
        (void)squad;
        return true;
    }
    // A member of the squad is out of its vehicle.
    virtual bool AnyMemberOnFoot(const Squad& squad) const {
        (void)squad;
        return false;
    }
    // The squad's own check is its current task and found nobody to send out.
    virtual bool DoingNothing(const Squad& squad) const {
        (void)squad;
        return false;
    }
    // The squad waits for its members to get back in before it leaves.
    virtual bool WaitToLeaveTask(const Squad& squad) const {
        (void)squad;
        return false;
    }
    // The member (in the vehicle or on foot) is kept back by a suspect.
    virtual bool ThreatenBy(const TeamMember& member) const {
        (void)member;
        return false;
    }
    // The weapons' strength of the suspects (attacker side) or of their
    // targets, for the faction (empty: the default one).
    virtual float WeaponStatSum(bool attackerSide, const std::string& faction) const {
        (void)attackerSide;
        (void)faction;
        return 0;
    }
    // How many members may work on an item of the kind at once.
    virtual int WorkLimit(OnsiteItemType type) const {
        (void)type;
        return 0;
    }
    // A member's work per game second on an item of the kind (the model's
    // rate hook; 0 without the on-site rules).
    virtual float GetWorkReduction(const TeamMember& member, OnsiteItemType type) const {
        (void)member;
        (void)type;
        return 0;
    }
};

// A stage as a unit, a marker or a carried person holds it: reads as none
// from the moment the stage's component is destroyed.
class OnsiteSceneRef {
public:
    OnsiteSceneRef() = default;
    OnsiteSceneRef(std::nullptr_t) {}
    OnsiteSceneRef(IOnsiteScene* scene) : scene_(scene) {
        if (scene && scene->StageComponent()) {
            life_ = engine::Handle<engine::Component>(scene->StageComponent());
            tracked_ = true;
        }
    }
    IOnsiteScene* Get() const { return tracked_ && !life_.IsAlive() ? nullptr : scene_; }
    explicit operator bool() const { return Get() != nullptr; }
    IOnsiteScene* operator->() const { return Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const IOnsiteScene* other) const { return Get() == other; }

private:
    IOnsiteScene* scene_ = nullptr;
    engine::Handle<engine::Component> life_;
    bool tracked_ = false;
};

class ISquadUnit {
public:
    virtual ~ISquadUnit() = default;
    // A radio report by its message id ("need_water", "inprison",
    // "inhospital", "choose", "unable", "immobilizedByWeather", "callall",
    // "reinforcement").
    virtual void TellOnRadio(const std::string& message) = 0;
    virtual void ReturnToDispatcher() = 0;
    virtual void TakeFromDispatcher() = 0;
    virtual bool IsDead() const { return false; }
    // Dead state: the unit leaves the map and the selection.
    virtual void SetDeadStateAndRemove() {}
    virtual void SetNormalState() {}
    // The on-site scene the unit works at, if any, and where it was lost.
    virtual IOnsiteScene* AtOnsite() const { return nullptr; }
    virtual void SetKilledAtOnSite(IOnsiteScene* scene) { (void)scene; }

    // --- the map unit's operations the duty controller and the input use
    // The squad the unit carries (none before it is bound).
    virtual std::shared_ptr<Squad> GetSquad() const { return nullptr; }
    virtual engine::Vector3 GetPosition() const { return {}; }
    // Immobilised with the WEATHER reason.
    virtual bool IsImmobilizedByWeather() const { return false; }
    // Highlight on or off, with the unit's own selected/deselected events.
    virtual void Select() {}
    virtual void Deselect() {}
    // Label: squad name and "[n]" per control group.
    virtual void UpdateGroups() {}

    // Orders. Positions are world positions on the map.
    virtual void AbortAllTasks() {}
    // Clears the squad's in-base flag and moves the unit (through its state).
    virtual void MoveToPosition(engine::Vector3 position, bool takeFromDispatcher) {
        (void)position;
        (void)takeFromDispatcher;
    }
    // Queues a move behind the current tasks.
    virtual void EnqueueMoveTask(engine::Vector3 position, bool assignDispatcherPosition) {
        (void)position;
        (void)assignDispatcherPosition;
    }
    // The squad's patrol switch: while on, the unit patrols whenever it has
    // nothing else to do (during a duty, a squad able to patrol); off, a
    // patrol under way ends.
    virtual void SetPatrolling(bool on) { (void)on; }
    virtual void TurnOnSiren() {}
    // Takes the unit from its dispatcher when the flag is set.
    virtual void TakeUnit(bool take) { (void)take; }
    // The unit's state queues the task or refuses it (immobilised, hidden,
    // dead, don't-disturb); answers whether it was queued.
    virtual bool TryEnqueueTask(const std::shared_ptr<ITask>& task) {
        (void)task;
        return false;
    }
};
