#pragma once
// The on-site scene as its items and the on-site rules see it: the item list,
// the team members on site and what the items ask of the scene. The stage's
// on-site scene implements it; every answer has a do-nothing default.
#include <string>
#include <vector>

class OnsiteItemObject;
class SuspectObject;
class TeamMemberObject;
class Squad;

class IOnsiteItemsScene {
public:
    virtual ~IOnsiteItemsScene() = default;

    // The scene's items, in the scene's order, and its team member objects.
    std::vector<OnsiteItemObject*> onsiteItems;
    std::vector<TeamMemberObject*> teamMembers;

    // Sweeps the item list after a change (done items out, blockers anew).
    virtual void UpdateOnsiteItems() {}
    // Whether some suspect fights now (the scene's fight flag, refreshed).
    virtual bool FightCheck() { return false; }
    // The scene's status-updated event.
    virtual void StatusUpdated() {}
    // The firemen's back-up report: asked while a fire grows, its clock reset
    // while one shrinks.
    virtual void TellOnRadioFireMenNeedBackUp() {}
    virtual void StopTellOnRadioFireMenNeedBackUp() {}
    // The scene marker starts an area fire; the marker decides what a repeated start does.
    virtual void StartAreaFire() {}
    // The city's fire grid: area fires stay locked while there is none.
    virtual bool BigFireUnlocked() const { return false; }
    // Some squad on the scene has a free seat for a suspect / the squad has
    // one for a suspect or an injured person.
    virtual bool AnySquadHasFreeSuspectSeat() const { return false; }
    virtual bool SquadHasFreeSuspectSeat(const Squad* squad) const { (void)squad; return false; }
    virtual bool SquadHasFreeInjuredSeat(const Squad* squad) const { (void)squad; return false; }
    // Remembers the squad that asked and radios once that police transport is needed.
    virtual void NotifiedPolTransportNeededOnce(const Squad* squad) { (void)squad; }
    // The after-action report line of a text key with its arguments.
    virtual void AddAfterActionLine(const std::string& key, const std::vector<std::string>& args) {
        (void)key;
        (void)args;
    }
    // The type id of the scene's incident (empty when unknown).
    virtual std::string IncidentTypeId() const { return {}; }
    // The scene's part of its texts' keys ("incident.<type>.<scene>"); the
    // items' names are the texts of "<part>.<item id>".
    virtual std::string LocKeyPart() const { return {}; }
    // The block icon ("Blocked") over an item, spawned and returned to the store.
    virtual void SpawnBlockIcon(OnsiteItemObject& item) { (void)item; }
    virtual void DespawnBlockIcon(OnsiteItemObject& item) { (void)item; }
    // A suspect becomes an injured person with the health change.
    virtual void AddInjured(SuspectObject& suspect, float newHpChange) {
        (void)suspect;
        (void)newHpChange;
    }
    // Runs the record's end script through the incident (the item as invoker).
    virtual void RunActionOnEnd(OnsiteItemObject& item) { (void)item; }
};
