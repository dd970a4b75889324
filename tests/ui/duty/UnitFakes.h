/*
 * Lets a test put a panel in front of units without the real map units behind them. MakeSquad
 * registers a vehicle type and builds a squad on it, and MakeUnit ties a FakeUnit to that squad in
 * both directions. Orders a panel gives through the unit interface end up as text in `calls`, in
 * the order they came, while FakePanelUnits hands the panel the status and events stored in the
 * same unit.
 */
#pragma once
// Recording fakes of the units the duty screen's unit panels show: a unit
// that writes down every order it gets, its status and selection events as
// the panels' unit seam, an on-site scene that
// may or may not be left, and squads on vehicle types made for the test.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "ui/duty/unitpanels/PanelUnits.h"
#include "units/tasks/GenericTask.h"

namespace unitfakes {

using ObjectType = ManagementObject::ObjectType;

// A task that does nothing when executed or aborted; its name is what lets a test recognise it in
// a unit's calls.
struct NamedTask : GenericTask {
    explicit NamedTask(std::string n) : name(std::move(n)) {}
    std::string name;
    TaskRoutine Execute() override { co_return; }
    void Abort() override {}
};

inline std::string TaskName(const std::shared_ptr<ITask>& task) {
    // The cast gives null for a null task as well as for one of another type, so both are written
    // down as "?".
    auto* named = dynamic_cast<NamedTask*>(task.get());
    return named ? named->name : "?";
}

// A suspect carried in a vehicle's transport seat.
struct CarriedSuspect : ITransportedPerson {
    bool IsSuspect() const override { return true; }
    bool IsInjured() const override { return false; }
    ITransportScene* Scene() const override { return nullptr; }
    void SetDone(const std::string&) override {}
    void Hide() override {}
};

struct FakeScene : IOnsiteScene {
    bool canLeave = true;
    std::vector<std::string> calls;
    std::function<void()> onLeft;
    bool CanInterruptScene(Squad&, bool tell) override {
        calls.push_back(tell ? "CanInterrupt(tell)" : "CanInterrupt");
        return canLeave;
    }
    void SquadLeave(Squad&, std::function<void()> left, std::optional<engine::Vector3>) override {
        calls.push_back("SquadLeave");
        // The callback is kept, not called, so the test decides when the squad has left by
        // invoking onLeft.
        onLeft = std::move(left);
    }
};

struct FakeUnit : ISquadUnit {
    std::shared_ptr<Squad> squad;
    std::vector<std::string> calls;
    // Not owned: the test keeps the scene alive. Null means the unit is not on site.
    IOnsiteScene* scene = nullptr;
    engine::Event<Unit*> selected;
    engine::Event<> deselected;
    engine::Event<UnitStatusType> statusChanged;
    std::optional<UnitStatusType> status;

    void TellOnRadio(const std::string& message) override {
        // Only this message is recorded; other radio texts leave no trace in `calls`.
        if (message == "unable") calls.push_back("radio unable");
    }
    void ReturnToDispatcher() override {}
    void TakeFromDispatcher() override {}
    std::shared_ptr<Squad> GetSquad() const override { return squad; }
    IOnsiteScene* AtOnsite() const override { return scene; }
    // The event carries null because a fake has no Unit to offer, so listeners under test must not
    // use the argument.
    void Select() override { selected.Invoke(nullptr); }
    void Deselect() override { deselected.Invoke(); }
    void AbortAllTasks() override { calls.push_back("AbortAllTasks"); }
    bool TryEnqueueTask(const std::shared_ptr<ITask>& task) override {
        calls.push_back("TryEnqueueTask " + TaskName(task));
        return true;
    }
    void SetStatus(UnitStatusType s) {
        // Stored before the event goes out, so a listener that asks for the status already reads
        // the new one.
        status = s;
        statusChanged.Invoke(s);
    }
};

// The panels' unit seam over FakeUnit.
struct FakePanelUnits : IPanelUnits {
    // An unchecked cast: only units that really are FakeUnit may be passed through this seam.
    static FakeUnit& F(ISquadUnit& u) { return static_cast<FakeUnit&>(u); }
    std::optional<UnitStatusType> Status(ISquadUnit& u) override { return F(u).status; }
    engine::Event<UnitStatusType>* StatusChanged(ISquadUnit& u) override { return &F(u).statusChanged; }
    engine::Event<Unit*>* Selected(ISquadUnit& u) override { return &F(u).selected; }
    engine::Event<>* Deselected(ISquadUnit& u) override { return &F(u).deselected; }
};

struct VehicleSpec {
    std::string id;
    ObjectType service = ObjectType::POLICE;
    int crewSeats = 2;
    int transportSeats = 0;
    float water = 0;
    PoiType deployInto = PoiType::NONE;
};

// Adds the type to the catalogue (once per id).
inline void AddVehicleType(const VehicleSpec& v, const std::function<void(VehicleType&)>& more = {}) {
    auto& all = GameContent::instance().allTypeVehicle;
    // An older type with the same id is removed first, so the latest spec wins. The catalogue is
    // shared, so types stay in it for later tests.
    std::erase_if(all, [&v](const auto& t) { return t->Id == v.id; });
    auto type = std::make_shared<VehicleType>();
    type->Id = v.id;
    type->Type = v.service;
    type->TeammembersSeats = v.crewSeats;
    type->TransportSeats = v.transportSeats;
    type->WaterCapacity = v.water;
    type->DeployInto = v.deployInto;
    type->MaxSpeed = 120;
    // Runs after the spec's values are set and can therefore override them, for instance the top
    // speed of 120.
    if (more) more(*type);
    all.push_back(type);
}

inline std::shared_ptr<Squad> MakeSquad(const VehicleSpec& v, const std::string& name, int members = 1) {
    // The type goes in before the vehicle is made from its id. This call passes no `more`, so it
    // replaces a type of the same id that was customised earlier.
    AddVehicleType(v);
    auto squad = std::make_shared<Squad>();
    squad->Name = name;
    squad->squadId = name;
    squad->vehicle = std::make_shared<VehicleInstance>(v.id);
    for (int i = 0; i < members; ++i) squad->members.push_back(std::make_shared<Policeman>());
    return squad;
}

inline std::unique_ptr<FakeUnit> MakeUnit(const std::shared_ptr<Squad>& squad) {
    auto unit = std::make_unique<FakeUnit>();
    unit->squad = squad;
    // The squad gets a plain pointer while the unit shares ownership of the squad, so the squad
    // must not use it once the unit is destroyed. Moving the returned unique_ptr leaves the
    // address valid.
    squad->unit = unit.get();
    return unit;
}

}  // namespace unitfakes
