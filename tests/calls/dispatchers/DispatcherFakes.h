/*
 * Supplies the dispatcher tests with in-memory units, scenes and stages whose public fields a test
 * sets directly and whose overrides mostly hand those fields back, while the main orders raise
 * counters. A VehicleSpec becomes a catalogue entry through VehicleId, MakeSquad builds a squad
 * around that vehicle, and FakeUnit shares ownership of the squad. Scenes and stages list squads
 * by raw pointer, so the test must keep those squads alive itself. View hands a fake to the code
 * under test without ownership, so the fake has to outlive whatever holds the view.
 */
#pragma once
// Recording fakes of the units, scene markers and stages a hired dispatcher
// works with, and squads of test vehicles made to measure.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "calls/dispatchers/DispatchTargets.h"
#include "city/area/DistrictParticipants.h"
#include "engine/core/Event.h"
#include "incidents/interaction/SceneInteraction.h"
#include "model/catalogue/GameContent.h"
#include "model/duty/ISceneMarker.h"
#include "model/people/TeamMember.h"
#include "model/squads/ISquadUnit.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"

namespace dispatchtest {

// Tests fill this by position, so the field order is part of its use: {FIRE, 0, 100, 100, 0} is a
// fire vehicle with no transport seats, a tank of 100 and a top speed of 100.
struct VehicleSpec {
    ManagementObject::ObjectType type = ManagementObject::ObjectType::POLICE;
    int transportSeats = 0;
    float waterCapacity = 0;
    float maxSpeed = 100;
    float chaseProficiency = 0;
};

// The text goes into both the vehicle id and the XML type attribute, so it must be a name the
// catalogue can read. Types other than the three listed come out as ARMY.
inline const char* TypeName(ManagementObject::ObjectType t) {
    switch (t) {
        case ManagementObject::ObjectType::POLICE: return "POLICE";
        case ManagementObject::ObjectType::MEDICAL: return "MEDICAL";
        case ManagementObject::ObjectType::FIRE: return "FIRE";
        default: return "ARMY";
    }
}

// A catalogue vehicle of exactly these figures (read into the catalogue once).
inline std::string VehicleId(const VehicleSpec& v) {
    // The float figures are cut to whole numbers here: {POLICE, 4, 0, 120, 0} gives
    // ve_dt_POLICE_4_0_120_0. Keep specs to whole figures, since water of 10.2 and of 10.7 map to
    // one id and so to one catalogue entry.
    const std::string id = fmt::format("ve_dt_{}_{}_{}_{}_{}", TypeName(v.type), v.transportSeats,
                                       static_cast<int>(v.waterCapacity), static_cast<int>(v.maxSpeed),
                                       static_cast<int>(v.chaseProficiency));
    // The catalogue is a shared instance, so an equal spec used earlier may already have its
    // entry; looking it up first avoids reading the same id twice.
    if (!GameContent::instance().GetVehicleTypeById(id))
        GameContent::instance().ReadVehicles(fmt::format(
            "<list><v id=\"{}\" type=\"{}\" armour=\"0\" teammembersSeats=\"4\" transportSeats=\"{}\" maxSpeed=\"{}\""
            " acceleration=\"40\" offroadSpeedModif=\"0.5\" trafficSpeedModif=\"0.7\" terrain=\"road\" visibility=\"1\""
            " price=\"100\" bonuses=\"NONE\" immobilizedBy=\"Snow=0.8\" upkeep=\"1\" allDrive=\"false\""
            " chaseProficiency=\"{}\" waterCapacity=\"{}\"/></list>",
            id, TypeName(v.type), v.transportSeats, v.maxSpeed, v.chaseProficiency, v.waterCapacity));
    return id;
}

// The water argument is what is left in the tank, while the capacity comes from the spec.
// MakeSquad(kFireTruck, {}, 0, 50) is a tank half full, and leaving the argument out gives an
// empty one.
inline std::shared_ptr<Squad> MakeSquad(const VehicleSpec& v, std::vector<std::shared_ptr<TeamMember>> members = {},
                                        int seatsUsed = 0, float water = 0) {
    auto squad = std::make_shared<Squad>();
    squad->Name = std::string(TypeName(v.type)) + " squad";
    squad->vehicle = std::make_shared<VehicleInstance>(VehicleId(v));
    squad->members = std::move(members);
    // Null entries are enough to mark seats as taken, because it is their number that matters.
    // They can't be dereferenced, and nothing here limits seatsUsed to the seats of the vehicle.
    for (int i = 0; i < seatsUsed; ++i) squad->transportInVehicle.push_back(nullptr);
    squad->WaterAmount = water;
    return squad;
}

// The template argument picks the concrete role, such as Policeman, which must derive from
// TeamMember and be default constructible; the caller gets it back as the base type.
template <class T>
std::shared_ptr<TeamMember> Member(float weaponPower = 0) {
    auto m = std::make_shared<T>();
    m->weaponPower = weaponPower;
    return m;
}

// Orders the executors hand to the unit's own interface.
class RecordingSquadUnit : public ISquadUnit {
public:
    // Orders through this interface are swallowed: its TakeFromDispatcher touches neither the
    // counter nor the dispatcher pointer of the FakeUnit that holds it.
    void TellOnRadio(const std::string&) override {}
    void ReturnToDispatcher() override {}
    void TakeFromDispatcher() override {}
};

// States of squads and members are sets of addresses, so putting a squad in a set switches that
// state on. Nothing listed here is owned.
class FakeStage : public IOnsiteScene {
public:
    std::vector<Squad*> squads;
    std::vector<ItemInfo> items;
    std::set<const Squad*> waiting, doingNothing, onFoot, notLeaving, notInterruptible;
    std::set<const TeamMember*> threatened;
    float weaponStat = 0;

    std::vector<Squad*> SquadsOnSite() const override { return squads; }
    std::vector<ItemInfo> ItemsOnSite() const override { return items; }
    // The sets for interrupting and leaving name the exceptions, so a squad in neither may do both
    // by default.
    bool CanInterruptScene(Squad& s, bool) override { return !notInterruptible.count(&s); }
    bool CanLeaveScene(Squad& s) override { return !notLeaving.count(&s); }
    bool AnyMemberOnFoot(const Squad& s) const override { return onFoot.count(&s) > 0; }
    bool DoingNothing(const Squad& s) const override { return doingNothing.count(&s) > 0; }
    bool WaitToLeaveTask(const Squad& s) const override { return waiting.count(&s) > 0; }
    bool ThreatenBy(const TeamMember& m) const override { return threatened.count(&m) > 0; }
    // The attacker's side alone gets the figure set by the test; the other side is 0 whatever
    // weaponStat holds.
    float WeaponStatSum(bool attacker, const std::string&) const override { return attacker ? weaponStat : 0; }
    int WorkLimit(OnsiteItemType type) const override { return type == OnsiteItemType::SEARCH ? 6 : 0; }
    float GetWorkReduction(const TeamMember&, OnsiteItemType) const override { return 0.1f; }

    // Both type fields get the same value, so code reading either one sees the same item. The
    // defaults describe a live, active item with no work left; hp 0 or active false makes one that
    // the counts should pass over.
    static ItemInfo Item(const std::string& kind, OnsiteItemType type, float workLeft = 0, float hp = 100,
                         bool active = true) {
        ItemInfo i;
        i.kind = kind;
        i.type = type;
        i.itemType = type;
        i.workLeft = workLeft;
        i.hp = hp;
        i.active = active;
        return i;
    }
};

// One object plays both the district's and the dispatcher's view of a unit, so a change to a field
// shows through both interfaces at once.
class FakeUnit : public IDistrictUnit, public IDispatchedUnit {
public:
    // The default district matches that of FakeScene, so units and scenes share a district unless
    // a test says otherwise.
    explicit FakeUnit(std::shared_ptr<Squad> s, engine::Vector3 at = {}, std::optional<int64_t> district = 1)
        : squad(std::move(s)), position(at), district(district) {}

    std::shared_ptr<Squad> squad;
    engine::Vector3 position;
    std::optional<int64_t> district;
    bool alive = true;
    Task task = Task::NONE;
    IOnsiteScene* onsite = nullptr;
    float topSpeed = 1;
    IDistrictDispatcher* dispatcher = nullptr;
    bool controlled = false;
    int takenFromDispatcher = 0, solveOrders = 0, moves = 0, toBase = 0;
    bool refuseMoves = false;
    RecordingSquadUnit squadUnit;

    // IDistrictUnit
    std::int32_t SquadType() const override { return squad ? static_cast<std::int32_t>(squad->Type()) : 0; }
    bool ControlledByDispatchers() const override { return controlled; }
    // IDispatchedUnit
    bool Alive() const override { return alive; }
    IDistrictUnit* DistrictSide() override { return this; }
    std::string Name() const override { return squad ? squad->Name : "-"; }
    Squad* GetSquad() const override { return squad.get(); }
    engine::Vector3 Position() const override { return position; }
    std::optional<int64_t> DistrictId() const override { return district; }
    Task CurrentTask() const override { return task; }
    IOnsiteScene* AtOnsite() const override { return onsite; }
    float TopSpeed() const override { return topSpeed; }
    IDistrictDispatcher* CurrentDispatcher() const override { return dispatcher; }
    void SetDispatcher(IDistrictDispatcher* d) override {
        dispatcher = d;
        controlled = d != nullptr;
    }
    // The controlled flag drops before RemoveUnit and the pointer is cleared after it, so a
    // dispatcher asking back during the call sees a unit no longer controlled but still linked to
    // it. With no dispatcher set, the call still counts.
    void TakeFromDispatcher() override {
        ++takenFromDispatcher;
        controlled = false;
        if (IDistrictDispatcher* d = dispatcher) d->RemoveUnit(this);
        dispatcher = nullptr;
    }
    void ReturnToDispatcher() override {}
    ISquadUnit* SquadUnit() override { return &squadUnit; }
    bool EnqueueSolveIncidentTask(ISceneMarker&) override {
        ++solveOrders;
        return true;
    }
    // A refused move is counted too, so moves tells how often the order was tried and not how
    // often it was accepted.
    bool MoveToAssignedPlace(engine::Vector3) override {
        ++moves;
        return !refuseMoves;
    }
    bool SendToBase() override {
        ++toBase;
        return true;
    }
};

class FakeMarker : public ISceneMarker {
public:
    std::string SceneId() const override { return "s"; }
    std::string SceneName() const override { return "s"; }
    std::string IncidentTypeId() const override { return "t"; }
    engine::Vector3 GetPosition() const override { return {}; }
};

class FakeScene : public IDistrictScene, public IDispatchedScene {
public:
    explicit FakeScene(int flags, engine::Vector3 at = {}, std::optional<int64_t> district = 1, std::string name = "scene")
        : flags(flags), position(at), district(district), name(std::move(name)) {}

    int flags;
    engine::Vector3 position;
    std::optional<int64_t> district;
    std::string name;
    bool alive = true, incidentScene = true, horde = false, reacted = false, refuse = false;
    float roadBlock = 0, reactTimeUsed = 0;
    std::vector<Squad*> onWay;
    IOnsiteScene* onsite = nullptr;
    FakeMarker marker;
    int interactions = 0, togetherInteractions = 0;
    engine::Event<> reactedEvent;

    // IDistrictScene
    std::string SceneName() const override { return name; }
    // This overload returns the event and the const one returns the reacted flag. A plain call on
    // a non-const FakeScene picks the event, and setting the flag does not raise it.
    engine::Event<>& PlayerReacted() override { return reactedEvent; }
    // IDispatchedScene
    bool Alive() const override { return alive; }
    IDistrictScene* DistrictSide() override { return this; }
    std::string Name() const override { return name; }
    engine::Vector3 Position() const override { return position; }
    std::optional<int64_t> DistrictId() const override { return district; }
    int SceneTypeFlags() const override { return flags; }
    bool HasIncidentScene() const override { return incidentScene; }
    bool IsHorde() const override { return horde; }
    float RoadBlock() const override { return roadBlock; }
    bool PlayerReacted() const override { return reacted; }
    float ReactTimeUsed() const override { return reactTimeUsed; }
    std::vector<Squad*> SquadsOnWay() const override { return onWay; }
    IOnsiteScene* Onsite() const override { return onsite; }
    ISceneMarker* Marker() override { return &marker; }
    // Attempts are counted before the refusal is returned, and the two ways of interacting have
    // separate counters, so a test can tell which was used.
    bool InteractAsDispatcher(ISquadUnit&, const IDispatcherController&) override {
        ++interactions;
        return !refuse;
    }
    bool InteractAsDispatcherSendTogether(ISquadUnit&, const IDispatcherController&) override {
        ++togetherInteractions;
        return !refuse;
    }
};

// A view that does not own the fake (the test does).
template <class T>
std::shared_ptr<T> View(T* p) {
    // The aliasing constructor pairs an empty owner with a real pointer: the result is non-null
    // but has a use count of 0 and deletes nothing. A weak_ptr made from it counts as expired at
    // once.
    return std::shared_ptr<T>(std::shared_ptr<void>(), p);
}

}  // namespace dispatchtest
