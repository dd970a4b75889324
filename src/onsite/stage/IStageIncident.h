#pragma once
// The incident scene and its marker as the stage sees them: the outcome the
// sweep sets, the squads that ever finished their drive-in, the report lines
// and the marker's refreshes. The incidents library implements it on its
// scene; every answer has a do-nothing default (a plain scene in progress).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

class ITransportScene;
class PersonDetails;
class Squad;
struct OnsiteItemRecord;

class IStageIncident {
public:
    virtual ~IStageIncident() = default;

    virtual std::string Id() const { return {}; }
    virtual std::string Name() const { return {}; }
    // The localisation key prefix of the scene ("incident.{type}.{scene}").
    virtual std::string LocKeyPart() const { return {}; }
    // The background template id the scene asks for (empty: by location).
    virtual std::string OnsiteBackgroundId() const { return {}; }
    virtual bool OnWater() const { return false; }
    // The scene's items, in the scene's order.
    virtual std::vector<std::shared_ptr<OnsiteItemRecord>> Items() const { return {}; }

    // The outcome is still open.
    virtual bool InProgress() const { return true; }
    virtual bool IsScenario() const { return false; }
    virtual bool ScenarioEnableToSolveFromUpdateOnsiteItems() const { return false; }
    // The marker's scene type is exactly SEARCH / the marker has a search area.
    virtual bool IsSearchType() const { return false; }
    virtual bool HasSearchArea() const { return false; }
    // A zombie spawner on the marker, and whether its task is missing or should end.
    virtual bool HasZombieSpawner() const { return false; }
    virtual bool ZombieSpawnerShouldEnd() const { return false; }

    // The incident scene's allSquadsWhichVisitedOnSite.
    virtual void AddSquadWhichVisitedOnSite(Squad& squad) { (void)squad; }
    virtual bool AnySquadVisitedOnSite() const { return false; }
    // Ends the scene (not immediate): solved, or ignored with opinionOnIgnore.
    virtual void Solve() {}
    virtual void Ignore(float opinionOnIgnore) { (void)opinionOnIgnore; }
    // The last barricade fell: the scene becomes ignorable and is ignored
    // as lost, with its failure line.
    virtual void BarricadesLost() {}

    virtual void UpdateSceneType() {}
    virtual void UpdateSceneTypeView() {}
    virtual void PlayerReacted() {}
    virtual void UpdateHint() {}
    virtual void AddAarFormat(const std::string& key, const std::vector<std::string>& args) {
        (void)key;
        (void)args;
    }
    // The escape: the incident's type id, the escaped count, a new scene of
    // the same incident spawned at the marker (its stage, or none while the
    // incident cannot spawn one), and the district dispatcher's "escape".
    virtual std::string IncidentTypeId() const { return {}; }
    virtual void AddSuspectsEscaped(int count) { (void)count; }
    virtual class OnsiteScene* SpawnSceneById(const std::string& id, bool onWater) {
        (void)id;
        (void)onWater;
        return nullptr;
    }
    // The same for a caller that waits: an incident's spawn takes frames.
    virtual engine::Routine SpawnSceneByIdAndWait(std::string id, bool onWater,
                                                  std::shared_ptr<class OnsiteScene*> made) {
        *made = SpawnSceneById(id, onWater);
        co_return;
    }
    virtual void DispatcherEscape() {}
    // The escape's people leave this scene's items for the other scene's:
    // each element by its id, its set place cleared, a suspect made
    // aggressive, so that both scenes list what their stages play.
    virtual void HandOverItems(const std::vector<std::string>& itemIds, IStageIncident& to) {
        (void)itemIds;
        (void)to;
    }
    // The marker's icon drawn again from its type.
    virtual void UpdateSceneIcon() {}
    // The scene's ARMED hints, and one more ARMED hint ("armed2") on this
    // scene: the escape carries each over to the new scene.
    virtual int ArmedHintCount() const { return 0; }
    virtual void AddArmedHint() {}

    // Where the people carried away from the scene are delivered, one for all
    // of them. It outlives the stage: their vehicles mostly arrive after the
    // scene ended. None: nobody counts them.
    virtual std::shared_ptr<ITransportScene> Deliveries() { return nullptr; }
    // One more suspect fined on this scene (suspectsBilled).
    virtual void SuspectBilled() {}
    // One more person given first aid (injuredHealed).
    virtual void InjuredHealed() {}
    // People hurt and killed: a member hurt in a fight (teamMembersInjuredInFight),
    // a death on site (both opinion effects drop), counted as dying on site or
    // while carried away.
    virtual void MemberInjuredInFight() {}
    virtual void SuspectInjuredInFight() {}
    virtual void DiedOnsite() {}
    virtual void InjuredDeathAtOnsite() {}
    virtual void InjuredDeathDuringTransport() {}
    // A body the stage made joins the scene's items.
    virtual void AddDeadItem(const OnsiteItemRecord& body, const std::shared_ptr<PersonDetails>& person) {
        (void)body;
        (void)person;
    }
    // Only suspects are left after a death: a horde's fight scene may be
    // ignored from now on.
    virtual void OnlySuspectsLeft() {}
    // The text of a work's key "incident.{type}.{scene}.{work}" ("scene" for
    // a generated scene id); empty without one.
    virtual std::string WorkText(const std::string& workId) const {
        (void)workId;
        return {};
    }
    // The text of "{LocKeyPart}.{part}".
    virtual std::string LocKeyText(const std::string& part) const {
        (void)part;
        return {};
    }
    // The item's end script, run once when it is done, with what the stage
    // learnt about the item (who dealt with a suspect).
    virtual void RunActionOnEnd(const OnsiteItemRecord& item) { (void)item; }
};
