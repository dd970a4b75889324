#pragma once
// The on-site stage of one incident scene: squads park and drive in, their
// members get out, the items are swept after every change (the sweep ends
// the scene), squads drive out, and the stage is torn down with its scene.
// The stage's component lives on "onsite-{id}" under the duty controller's
// holder of stages; holders keep handles to it (OnsiteSceneRef).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Seam.h"
#include "incidents/marker/SceneHints.h"
#include "model/catalogue/ManagementObject.h"
#include "model/squads/ISquadUnit.h"
#include "model/squads/Squad.h"
#include "onsite/items/IOnsiteItemsScene.h"
#include "onsite/items/OnsiteRecords.h"
#include "onsite/items/WorkType.h"
#include "onsite/stage/IHasOnsiteTemplate.h"
#include "onsite/stage/ParkingGrid.h"
#include "units/scene/IUnitOnsite.h"

class IOnsiteWorkWidget;
class IStageIncident;
class IUnitScene;
class Scene;
class InjuredObject;
class OnsiteItemObject;
class SquadObject;
class SuspectObject;
class TeamMember;
class TeamMemberObject;
class Unit;
class ZombieSpawnerTask;

class OnsiteScene : public engine::Component,
                    public IOnsiteItemsScene,
                    public IUnitOnsite,
                    public IOnsiteScene,
                    public IHord {
public:
    static constexpr float START_POINT_Y = -1000;
    static constexpr float SCENE_OFFSET_Y = -100;
    // Stages made so far over the run; never reset, so no two share a place.
    static inline int sceneIndex = 0;
    // Puts the stage objects' templates into the template store before a
    // stage is made (the side view's; nothing until it is installed).
    static SeamFn<void()> registerTemplates;

    OnsiteScene();
    ~OnsiteScene() override;

    // Makes the stage of a scene under the holder (the duty controller's when
    // none is given) and its items. The marker and the incident outlive it.
    static OnsiteScene* NewScene(IUnitScene* sceneMarker, IStageIncident* incident,
                                 const std::vector<std::shared_ptr<OnsiteItemRecord>>& items,
                                 engine::Transform* holder = nullptr);

    engine::Event<OnsiteScene&, ManagementObject::ObjectType> UnitAtOnSiteChange;
    engine::Event<> OnOnsiteStatusUpdated;
    engine::Event<> VehicleEnterOnSite;

    // --- items
    OnsiteItemObject* MakeItem(std::shared_ptr<OnsiteItemRecord> item, std::optional<engine::Vector3> position = {});
    void UpdateOnsiteItems() override;
    void UpdateIsActiveStateOfOnSiteObjs();
    bool OnSceneFightCheck();
    bool FightCheck() override { return OnSceneFightCheck(); }
    // The seats for people to carry, from the squads' vehicles.
    bool AnySquadHasFreeSuspectSeat() const override;
    bool SquadHasFreeSuspectSeat(const Squad* squad) const override;
    bool SquadHasFreeInjuredSeat(const Squad* squad) const override;
    void ActivateOnSiteItemFirstTime(const std::string& itemId) override;
    void StatusUpdated() override { OnOnsiteStatusUpdated.Invoke(); }
    void AddAfterActionLine(const std::string& key, const std::vector<std::string>& args) override;
    std::string IncidentTypeId() const override;
    std::string LocKeyPart() const override;
    void RunActionOnEnd(OnsiteItemObject& item) override;
    // Keeps the incident side made for this stage alive as long as the stage.
    void AdoptIncident(std::unique_ptr<IStageIncident> incident);

    // --- squads
    // None when the unit is already on the stage.
    SquadObject* SquadEnterObject(Squad& squad, Unit& unit);
    bool SquadEnter(Squad& squad, Unit& unit) override { return SquadEnterObject(squad, unit) != nullptr; }
    int SquadsCount() const override { return static_cast<int>(squads.size()); }
    void CheckCitizens() override;
    void VehicleEnter(SquadObject* squadObject, Unit* unit);
    bool CanInterruptScene(Squad& squad, bool tellThatYouCantLeave) override;
    bool CanLeaveScene(SquadObject& squadObject);
    bool CanLeaveScene(Squad& squad) override;
    // The squad is the last one on a site with injured: it stays with them
    // (squads leaving already do not count).
    bool KeptByInjured(const Squad& squad);
    // What the dispatchers read.
    std::vector<Squad*> SquadsOnSite() const override;
    std::vector<ItemInfo> ItemsOnSite() const override;
    void FillStateReport(OnsiteStateReport& report) const override;
    void InjuredDie(const std::vector<std::size_t>& items) override;
    // The scene burned down: its heavily, then its unstably injured die in the
    // fire, with the report lines (the lightly injured survive). The marker's
    // end tears the stage down after.
    void Burn();
    bool AnyMemberOnFoot(const Squad& squad) const override;
    bool DoingNothing(const Squad& squad) const override;
    bool WaitToLeaveTask(const Squad& squad) const override;
    bool ThreatenBy(const TeamMember& member) const override;
    float WeaponStatSum(bool attackerSide, const std::string& faction) const override;
    int WorkLimit(OnsiteItemType type) const override;
    float GetWorkReduction(const TeamMember& member, OnsiteItemType type) const override;
    void SquadLeave(SquadObject& squadObject, std::function<void()> leaveAction,
                    std::optional<engine::Vector3> leavePosition);
    void SquadLeave(Squad& squad, std::function<void()> onLeft, std::optional<engine::Vector3> position) override;
    void VehicleLeave(SquadObject& squadObject);
    void SquadRemove(SquadObject& squadObject, std::function<void()> leaveAction);
    // A leave that waited for the members while the other squads left: the
    // squad stays with the injured, its leave action is dropped and it works on.
    void CallOffLeave(SquadObject& squadObject);
    void RemoveUnitAndSquadObjects(SquadObject* squadObject);
    void LeavingAborted(SquadObject* squadObject);
    void SquadKilled(Squad& squad) override;
    // Raised once when the stage is torn down with its scene.
    engine::Event<> stageEnded;
    engine::Event<>* StageEnded() override { return &stageEnded; }
    void ReFindWorkTasks();
    SquadObject* FindSquadObject(const Squad& squad) const;

    // --- team members
    TeamMemberObject* MakeTeamMember(const std::shared_ptr<TeamMember>& member, SquadObject& squadObject);
    void SpawnWork(TeamMemberObject& member, SquadObject& squadObject);

    // --- people hurt, escapes, developer commands
    void AddInjured(SuspectObject& suspect, float newHpChange) override;
    // A member on foot falls: off its squad's and the stage's lists, its work
    // left, and an injured person in its place.
    void TeamMemberInjured(TeamMemberObject& member, float newHpChange);
    // An injured person dies: a body in its place that a squad must handle.
    void AddDead(InjuredObject& injured);
    // The body made by the last death (none before one).
    OnsiteItemObject* lastDeadMan = nullptr;
    bool lastDeadManMale = false;
    bool LastDeadIsMale() const override { return lastDeadMan && lastDeadManMale; }
    void DealDamageToAllMembersOnSite(int amount);
    std::vector<SuspectObject*> GetSuspectsThatCanRunAway() const;
    // The suspects the members can still work on.
    std::vector<SuspectObject*> WorkableSuspects() const;
    int GetFactionCount() const;
    // True when the escape routine was started.
    bool TryRunAwayWithSuspects();
    void DealDamageToAllSuspectOnSite(int amount);
    // A bomb item goes off: damage f(distance / radius) x bombDamageMax to the
    // people around it. A radius of 0 or less hurts nobody (logged).
    void ExplodeBomb(float bombDamageMax, float radiusBomb, const std::string& idBomb) override;
    // The damage factor over distance / radius (the asset library's curve:
    // 1 at the bomb, 0 from the radius on, until that asset exists).
    static SeamFn<float(float)> damagePerDistansBomb;
    // The explosion's sound (the audio manager's, none until it is installed).
    static SeamFn<void()> playBombExplosion;
    void KillAllSuspectOnSite() { DealDamageToAllSuspectOnSite(5000); }

    // --- an event zone's barricade scene: the stage feeds itself zombies from
    // its scene's own count (the stage is the horde its spawner takes from)
    // while at least one barricade stands; the spawner's object goes under
    // the stages' holder, apart from the stage.
    void CreateIncidentZombieSpawnerOnScene();
    // A scene of an event zone shows the horde hint of its own count.
    void UpdateCheckHordeEventZone();
    bool AtlistOneBarquad() const;
    std::shared_ptr<ZombieSpawnerTask> zombieSpawnerTaskEventZone;
    engine::Handle<engine::GameObject> zombieSpawnerObject;
    // IHord: the scene's zombie count; taking some lets the zone's main scene
    // count again.
    int ApproximateZombieCount() const override { return GetApproxCount(); }
    void DealDamageToHorde(int dmg) override;
    const HordeFightScene& GetConfig() const override;
    engine::Vector3 GetPosition() const override;
    bool DealDmgOnEndScene() const override { return false; }
    int GetApproxCount() const override;

    // --- pools
    bool PoolHas(const std::string& key) const { return onSitePool.count(key) > 0; }
    IHasOnsiteTemplate* GetFromOnsitePool(const std::string& key);
    void SendToOnsitePool(const std::string& key, IHasOnsiteTemplate* object, bool hide);
    void SendToOnsitePoolForever(IHasOnsiteTemplate* object, bool hide);
    void DespawnLogicObjects(const std::vector<IHasOnsiteTemplate*>& list);
    // Spawns a template under parent ("{id}-{name}"); "ve_poltrans" for an
    // unknown id; none (logged) when that is missing too.
    static engine::GameObject* SpawnTemplate(engine::Transform* parent, const std::string& templateId,
                                             const std::string& objectName, engine::Vector3 position, bool local);
    static void DespawnTemplate(const std::string& templateId, engine::GameObject* object);

    // --- the end
    // A unit whose stage ends tries to go back to its station (with suspects
    // to the police station, with injured to hospital); the units' station
    // order fills it, none until then.
    static SeamFn<void(Unit&)> backToStation;
    void DestroyOnsite();
    bool DestroyOnsiteBool() const { return destroyOnsiteBool; }

    // --- paths: start, the doors between, goal; straight without a background
    std::vector<engine::Vector3> GetPathTo(engine::Vector3 start, engine::Vector3 goal) override;
    bool SameArea(engine::Vector3 a, engine::Vector3 b) const;

    // --- the side view: background, backdrop, camera, displays
    // The stage's background (none: switched off, or an id without a template).
    class OnsiteBackground* onsiteBackground = nullptr;
    // Spawns the background of OnSiteBackgroundId and the backdrop.
    void InitView();
    // The backdrop "background" under parent.
    static void MakeBackground(engine::Transform* parent);
    // Puts the on-site camera over this stage.
    void CenterOnsiteOverview();
    // An item's place: its set place, else a point of its spawn area.
    engine::Vector3 GetPoitionForOnsiteItem(const OnsiteItemRecord& element) const;
    // Binds the display on an item's scene object to the item.
    void BindItemView(OnsiteItemObject& item);
    // The item's own progress widget, made when the item is shown: a fire's
    // from the start, an active work's with its amount; none for the dead.
    void MakeItemWidget(OnsiteItemObject& item);
    static float WorkAmountOf(const OnsiteItemObject& item);
    // A widget over the item for a work the members start on it (handcuffs,
    // a ticket, first aid); the item's own when it has an unused one.
    IOnsiteWorkWidget* MakeWorkWidget(OnsiteItemObject& item, WorkType type, float startingWork);
    // The progress widgets on the stage.
    void AddOnsiteWork(IHasOnsiteTemplate* work);
    void RemoveOnsiteWork(IHasOnsiteTemplate* work);

    // --- radio reports (real time: the pauses do not stretch with the game speed)
    static constexpr float timeWaitUntilsayRadioFireMenNeedBackUpHowOffenSay = 30;
    static constexpr float timeWaitUntilsayRadioFireMenNeedBackUp = 15;
    // Seconds since the program started; tests replace it.
    static SeamFn<float()> realTime;
    void TellOnRadioSceneTypeChange(int oldType, int newType) override;
    void PoliceFireMedicNeed(bool& police, bool& medic, bool& fire) const;
    void NotifiedPolTransportNeededOnce(const Squad* squad) override;
    void NotifiedMedTransportNeededOnce(const Squad* squad);
    void CheckIfNeedSayTellOnRadioCantInj(Squad* squad);
    void TellOnRadioFireMenNeedBackUp() override;
    void StopTellOnRadioFireMenNeedBackUp() override;
    // A fire out of hand: the scene's marker starts an area fire in its cell.
    void StartAreaFire() override;
    bool BigFireUnlocked() const override;
    float timeLastTellOnRadioCantInj = -3.4028235e38f;
    float timeTellOnRadioFireMenNeedBackUpLast = 0;
    float timeStopTellOnRadioFireMenNeedBackUp = 0;

    // --- fines
    // Collects every fine of the scene's suspects (money, statistics, report).
    void GiveTickets() override;

    engine::Component* StageComponent() override { return this; }
    IStageIncident& Incident() const;
    IUnitScene* SceneMarker() const { return sceneMarker; }
    const std::vector<Unit*>& GetUnits() const { return units; }
    const std::vector<SquadObject*>& GetSquads() const { return squads; }
    const ParkingGrid& Parking() const { return parking; }
    std::optional<ParkingSlot> SlotOf(const SquadObject* squadObject) const;
    std::vector<engine::Vector3> ParkingPathOf(const SquadObject* squadObject) const;

    std::vector<Unit*> units;
    std::vector<SquadObject*> squads;
    std::vector<SquadObject*> notifiedPolRequiredList, notifiedMedRequiredList;
    std::vector<Squad*> notifiedPolTransportNeededList, notifiedMedTransportNeededList;
    std::vector<OnsiteItemObject*> listOnsiteItemObjectMake;
    std::vector<IHasOnsiteTemplate*> listOnsiteWork;
    std::map<std::string, IHasOnsiteTemplate*> onSitePool;
    engine::Handle<engine::GameObject> poolParent;
    std::string OnSiteBackgroundId;
    bool onsiteFight = false;
    bool notifiedUnderFire = false;
    // A suspect fights with a dangerous weapon: members take their heavy weapons.
    bool UseHeavyWeapons = false;
    int poolKey = 0;

    void OnDestroy() override;

private:
    void MakeItems(const std::vector<std::shared_ptr<OnsiteItemRecord>>& items);
    // The injured person made from a fighter (a member or a suspect) at its place.
    void MakeInjuredFrom(std::shared_ptr<InjuredRecord> record, engine::Vector3 at, bool reportLine);
    void MoveToOnsitePool(const std::vector<OnsiteItemObject*>& list);
    void ShowObject(OnsiteItemObject& item, bool shown);
    Unit* UnitOf(const Squad* squad) const;
    static engine::Routine SpawnRunAwayIncident(engine::Handle<engine::Component> from, IStageIncident* incident,
                                                std::string id, bool onWater);
    bool HasSquadOfType(ManagementObject::ObjectType type) const;
    // The scene marker when it is a map scene (none in a stage of its own).
    Scene* MapScene() const;

    IUnitScene* sceneMarker = nullptr;
    IStageIncident* incident_ = nullptr;
    ParkingGrid parking;
    std::map<const SquadObject*, std::vector<engine::Vector3>> squadObjectToParkingPoints;
    std::map<const SquadObject*, std::optional<ParkingSlot>> squadObjectToIndex;
    bool destroyOnsiteBool = false;
    // Everything the stage made; freed with the stage.
    std::vector<std::unique_ptr<IHasOnsiteTemplate>> owned_;
    std::unique_ptr<IStageIncident> ownIncident_;
};
