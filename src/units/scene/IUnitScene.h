#pragma once
// An incident scene marker as the units' orders see it. The incidents library
// (above this one) implements it on its scene marker component; tests use
// fakes. Everything past the first three operations has a default that
// stands for a plain fixed scene without a call, a site or a search.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "mapdata/poi/Location.h"
#include "model/catalogue/ManagementObject.h"

namespace engine {
class Component;
}
class Unit;
class ISquadUnit;
class ISceneMover;
class IUnitOnsite;

class IUnitScene {
public:
    virtual ~IUnitScene() = default;
    virtual engine::Vector3 Position() const = 0;
    virtual std::string IncidentId() const = 0;
    // The live incident the scene belongs to, as an identity: the scenes of
    // one incident answer the same (none for a scene without an incident).
    virtual const void* IncidentOwner() const { return nullptr; }
    // False for a scene whose interaction units cannot solve.
    virtual bool IsSolvable() const { return true; }

    // The marker's own component: orders hold a handle to it, so a marker
    // destroyed while a unit is on its way is seen as gone (none: the order
    // trusts the scene to outlive it).
    virtual engine::Component* MarkerComponent() { return nullptr; }

    // The incident scene's type bits, and whether it is a search.
    virtual int sceneType() const { return 0; }
    virtual bool IsSearch() const { return false; }
    // The scene has ended (its end animation may still play).
    virtual bool ended() const { return false; }
    // Where the scene happens; a fixed scene is driven to its position.
    virtual Location location() const { return Location(nullptr, Position(), nullptr); }
    // Scripted scenes are never caught by the chase's advanced rule.
    virtual bool scripted() const { return false; }
    virtual bool ignorable() const { return false; }
    // The incident scene's id and name, and the incident object's name (log).
    virtual std::string IncidentSceneId() const { return std::string(); }
    virtual std::string IncidentSceneName() const { return std::string(); }
    virtual std::string IncidentObjectName() const { return std::string(); }

    // A moving scene's movement (none for a scene that never moves), and
    // whether the scene is on the move.
    virtual ISceneMover* Movement() { return nullptr; }
    virtual bool onMove() const { return false; }

    // The units on their way to the scene; every change of the list is
    // followed by InvokeUnitsOnWayChanged with the unit's squad type.
    virtual std::vector<Unit*>& unitsOnWay() { return unitsOnWay_; }
    virtual void InvokeUnitsOnWayChanged(ManagementObject::ObjectType squadType) { UnitsOnWayChanged.Invoke(squadType); }
    engine::Event<ManagementObject::ObjectType> UnitsOnWayChanged;

    // The scene's on-site simulation while it exists (none: the scene has no
    // site, and an arriving unit's order ends there).
    virtual IUnitOnsite* Site() { return nullptr; }
    // The search of a search scene: one searching step of the unit on every
    // grid (the main scene is resolving), and the unit leaving every grid.
    virtual void SearchingLoop(Unit& unit) { (void)unit; }
    virtual void LeftSearch(Unit& unit) { (void)unit; }

    // The incident's call: arrival may trigger it, and units wait while it is
    // still being talked through.
    virtual void SetCanTriggerOnArrive() {}
    virtual bool rolling() const { return false; }

    // The marker's clicked animation.
    virtual void TriggerInteraction() {}
    // The time-to-react countdown frozen (true) or running again (false).
    virtual void stopDecreasingTimeToReact(bool stop) { (void)stop; }
    virtual bool playerReacted() const { return false; }
    // Appends the localised after-action line "text.aar." + key.
    virtual void AddAarFormat(const std::string& key, const std::vector<std::string>& args) {
        (void)key;
        (void)args;
    }
    // A unit arriving on the road picked this scene first (it reports it).
    virtual bool spoted() const { return false; }
    virtual void spoted(bool value) { (void)value; }
    virtual void RestoreTimeToReact() {}
    // The scene is gone from the panel of scenes the player has not opened.
    virtual void RemoveFromNewIncidents() {}

    // The scene's own map tag: where units working it gather their tags, and
    // whether the player has the scene selected.
    virtual engine::Vector3 TagPosition() const { return Position(); }
    virtual bool IsTagSelected() const { return false; }
    // The player sends squads to the scene (released a dragged unit tag over
    // it); the scene's interaction decides what each squad does.
    virtual void InteractBySquads(const std::vector<ISquadUnit*>& squads) { (void)squads; }

private:
    std::vector<Unit*> unitsOnWay_;
};
