#pragma once
// A squad shown and driven on the city map. Every order and status change
// goes through the unit's current state object, which queues, refuses or
// keeps it; the status is announced through a small proxy. The movement
// kinds (ground, air, water) derive from it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "city/area/DistrictParticipants.h"
#include "city/area/ICityUnit.h"
#include "city/area/MergedTagMove.h"
#include "city/grids/HazardServices.h"
#include "city/weather/ISnowUnit.h"
#include "city/weather/UnitsWeatherPenalty.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/TestOverride.h"
#include "engine/core/Seam.h"
#include "foundation/updates/Updatable.h"
#include "mapdata/MapServices.h"
#include "mapdata/poi/PoiType.h"
#include "model/squads/ISquadUnit.h"
#include "units/tasks/Task.h"
#include "units/unit/UnitStatus.h"

class CityArea;
// Only passed by value to the status toggle: the layers' list stays out of every unit user.
enum class MapLayer : std::int32_t;
class NavConnection;
class Squad;
class TaskExecuter;
class NavNode;
class TeamMember;
class District;
class Location;
class IUnitScene;
class UnitState;
class UnitNormalState;
class UnitImmobilizedState;
class UnitDontDisturbState;
class UnitDeadState;
class UnitGoingToPoiState;
class UnitHideState;
class ITaskWithDestination;
struct UnitRadioMessage;
struct DeployedUnitInfo;
class UnitTag;

class Unit : public Updatable,
             public virtual IHasTaskExecuter,
             public ISquadUnit,
             public IDistrictUnit,
             public ICityUnit,
             public IMapUnit,
             public IWeatherUnit,
             public ISnowUnit,
             public IHazardUnit {
public:
    class StatusProxy {
    public:
        engine::Event<UnitStatusType> OnStatusChanged;
        UnitState* currentState = nullptr;
        void StatusChanged(UnitState& state);
    };

    static constexpr std::int32_t OFFROAD_CLASS = -50;
    static constexpr float MIN_PATROL_RANGE = 0.6f;
    static constexpr float MAX_PATROL_RANGE = 0.9f;
    static constexpr float AUTO_PICK_SCENE_DISTANCE = 0.25f;
    static constexpr float timeSpottedCanSayAgain = 5.0f;

    Unit();
    ~Unit() override;

    std::shared_ptr<Squad> squad;
    bool sirenOn = false;
    // A handle: reads as none once the stage is torn down.
    OnsiteSceneRef atOnsite;
    IOnsiteScene* killedAtOnSite = nullptr;
    float offroadSpeedModif = 1;
    float trafficMaxSpeed = 0;
    float caughtRange = 0.03f;
    engine::Event<Unit*> OnTaskIdleForPatrol;
    TaskExecuter* taskExecuter = nullptr;
    float pathWidth = 8;
    UpdateCategory updateCategory = UpdateCategory::MAP_UNITS;
    std::int32_t fireResistance = 0;
    std::set<const TeamMember*> fightingMembers;
    bool hordeBlock = false;
    StatusProxy Status;
    engine::Event<Unit*> unitSelected;
    engine::Event<> unitDeselected;
    engine::Event<> SetSortingOrderChange;
    bool wasTryingToPatrol = false;
    // The name label: squad name and control groups.
    std::string nameLabel;
    // The status line: its hover tooltip (the squad and its vehicle; the
    // pointer opens it only while not blocked) and whether the status display
    // and the name label show (the map layer of extra unit information; a
    // dead unit's status display always shows).
    std::string statusTooltipName;
    bool statusTooltipBlocked = true;
    bool statusDisplayShown = true;
    bool nameLabelShown = true;
    bool selectionOutlineShown = false;
    bool sirenLightsShown = false;

    // What the unit asks of the game around it; tests fill fakes.
    struct Hooks {
        // The playable city (the duty controller's by default).
        TestOverride<CityArea*()> cityArea;
        // The duty controller exists and is in management, or in a duty.
        TestOverride<bool()> inManagement;
        TestOverride<bool()> hasDutyController;
        // The automatic dispatcher reports the loss ("unit_lost").
        SeamFn<void(Unit&)> tellDispatcherUnitLost{"Unit::hooks.tellDispatcherUnitLost"};
        // The squad leaves the player's roster.
        SeamFn<void(Squad&)> removeFromRoster{"Unit::hooks.removeFromRoster"};
        // The map view re-filters (management).
        SeamFn<void()> refilterView{"Unit::hooks.refilterView"};
        // A radio report by its message key ("unable", "cancelled", ...);
        // the radio reports fill it.
        TestOverride<void(Unit&, const std::string&)> tellOnRadio;
        // The game handles the player's own input (dispatcher units speak then).
        TestOverride<bool()> handlingUserInput;
        // Seconds since the duty started.
        TestOverride<float()> secondsSinceDutyStart;
        // The duty controller is in a duty.
        TestOverride<bool()> inDuty;
        // The duty controller's scene list.
        TestOverride<std::vector<IUnitScene*>()> scenes;
    };
    static Hooks hooks;

    // Updatable.
    void OnDestroy() override;
    void CustomUpdate() override;
    UpdateCategory GetUpdateCategory() const override { return updateCategory; }
    TaskExecuter* GetTaskExecuter() override { return taskExecuter; }

    void Init();
    void Deinit();
    void AssignSquad(std::shared_ptr<Squad> squad);

    // Movement support.
    float EffectiveSpeed();
    void ResetSpeed();
    bool IsNearTarget(engine::Vector3 point) const;
    bool IsInCaughtRange(engine::Vector3 point) const;
    engine::Vector3 AttachedToNode() const override;
    void SetAttachedToNode(engine::Vector3 point);
    engine::Vector3 WorldPosition() const override;
    engine::Vector3 GetPosition() const override { return WorldPosition(); }
    // By reference: read for every unit several times a frame (tags, lists,
    // dispatch checks), where a copy's count changes cost more than the read.
    // A caller that keeps it across a task change copies it.
    const std::shared_ptr<ITask>& CurrentTask() const;
    bool IsExecutingTask() const override;
    NavConnection* currentRoad() const { return currentRoad_; }
    void currentRoad(NavConnection* road) { currentRoad_ = road; }
    NavNode* currentNode() const { return currentNode_; }
    void currentNode(NavNode* node) { currentNode_ = node; }

    bool IsAirUnit() const override { return false; }
    virtual std::shared_ptr<ITask> GetMoveTask(engine::Vector3 target, bool exactPosition, bool fromPatrolTask);
    virtual std::shared_ptr<ITask> GetMoveTask(IFollowable& target);
    virtual bool CanGoToLocation(const Location& location) const;
    PoiType GetPoiType() const override;
    // The route points from the unit to a target as the unit would drive it,
    // every leg of a land and water trip in one list (empty when no path was
    // found): the on-site view draws it as the line of a leaving squad.
    using MovePath = engine::RoutineResponse<std::vector<engine::Vector3>>;
    virtual engine::Routine GetMovePath(engine::Vector3 target, std::shared_ptr<MovePath> holder);
    bool IsWaterUnit() const override;

    // Orders, through the current state.
    bool TryEnqueueTask(const std::shared_ptr<ITask>& task) override;
    void TryEnqueueTaskAsFirst(const std::shared_ptr<ITask>& task);
    void AbortAllTasks() override;
    void AbortCurrentTask();
    void EnqueueSolveIncidentTask(IUnitScene* scene, bool abortAllTasks, bool moveToIncident);
    void MoveToPosition(engine::Vector3 point, bool takeFromDispatcher) override;
    void TakeBurningDamage(BigFireGrid& grid) override;
    void TryTransportToPOI(const std::shared_ptr<ITask>& task);
    void TransportedToPOI();
    void SetStatus(UnitStatusType status);
    void MemberFighting(const TeamMember& member);
    void MemberStopsFighting(const TeamMember& member);
    void OnTaskFinish();
    void OnTaskAbort();
    void EnqueueMoveTask(engine::Vector3 /*point*/, bool /*assignDispatcherPosition*/) override {}
    virtual void EnequeueChaseTask(TaskExecuter& /*target*/) {}
    virtual void Burn(BigFireGrid& /*grid*/) {}

    // States.
    void SetState(UnitState* state);
    UnitState* CurrentState() const { return currentState_; }
    void SetNormalState() override;
    void SetDontDisturbState();
    void SetGoingToPoiState();
    void SetHideState();
    void MakeImmobile(ImmobilizedBy reason);
    void MakeMobile(ImmobilizedBy reason);
    void SetDeadState();
    void SetDeadStateAndRemove() override;
    void RemoveUnit();
    bool DontDisturb() const;
    bool IsImmobilized() const override;
    // The weather's view of the unit: its squad's vehicle type and the weather reason.
    const ::VehicleType* WeatherVehicleType() const override;
    void MakeImmobileByWeather() override { MakeImmobile(ImmobilizedBy::WEATHER); }
    void MakeMobileFromWeather() override { MakeMobile(ImmobilizedBy::WEATHER); }
    bool IsDead() const override;
    bool IsInNormalState() const override;
    // The snow watcher's view: driving to a scene, on a map move or chasing
    // (or patrolling, when asked), a police squad, on a site, on which road.
    bool IsMovingForSnow(bool withPatrol) const override;
    bool IsPoliceUnit() const override;
    bool IsOnSite() const override { return atOnsite.Get() != nullptr; }
    bool OnRoadWithClass(int32_t& roadClass) const override;
    bool IsImmobilizedByWeather() const override;
    bool IsInactive() const;
    bool HasBeenDead() const { return unitDeadState_ != nullptr; }
    static std::string GetStateName(const UnitState* state);
    UnitImmobilizedState* ImmobilizedState() const { return immobilizedState_.get(); }

    // Automatic dispatchers.
    void SetDispatcher(IDistrictDispatcher* dispatcher);
    IDistrictDispatcher* Dispatcher() const { return dispatcher_; }
    bool ControlledByDispatcher() const { return controlledByDispatcher_; }
    void TakeFromDispatcher() override;
    void TakeUnit(bool takeFromDispatcher) override;
    void ReturnToDispatcher() override;
    float DistanceFromDispatcherAssignedPosition() const;

    // District.
    void AssignToDistrict(District* district) override;
    District* GetDistrict() const { return district_.Get(); }
    virtual void CheckIfAreaChanged();

    // Selection and display.
    // The unit's map tag (none before the tag is built).
    UnitTag* Tag() const;
    // The status tooltip and the extra-unit-information layer.
    void SetStatusTooltipTrigger(bool isEnabled);
    void EnableTooltip();
    void DisableTooltip();
    void ToggleUnitStatus(MapLayer layer, bool isEnabled);
    void Select() override;
    void Deselect() override;
    // Raised as a unit is selected, before it is: the facilities above the
    // units (drones, cameras) let go of their own selection.
    static inline engine::Event<> Selecting;
    void TurnOnSiren() override;
    void TurnOffSiren();
    void UpdateGroups() override;
    void InvokeEventSetSortingOrderChange() { SetSortingOrderChange.Invoke(); }
    static int Compare(const Unit* x, const Unit* y);

    // Automatic behaviours (units/behaviours/UnitBehaviours.cpp).
    IUnitScene* FindSceneForUnit(engine::Vector3 point) const;
    // The duty's live scenes (the hook's, else the duty controller's).
    static std::vector<IUnitScene*> DutyScenes();
    void FindScene();
    void TryFindIntervention();
    bool CanExtinguish() const override;
    bool CheckFireGrid() const;
    void EnqueueExtinguishFireTask(engine::Vector3 point);
    void EnqueuePatrolTask();
    void TryActivatePatrolling();
    // The patrol toggle's effect: on, the unit patrols whenever it is idle;
    // off, it stops a running patrol.
    void SetPatrolling(bool isOn) override;
    void ClearOnTaskIdleForPatrol();
    void GoToDefaultPlace();
    void TryToRefillWater();
    // After on-site work: police with a suspect aboard drive it to the police
    // station, medics with an injured person to hospital, a fire squad with
    // an empty tank refills; anyone else waits for orders.
    void TryBackToStation();
    bool InOwnDistrict() const;
    // Deploys into a field station: in a duty, in the normal state, off any
    // site, for a vehicle that deploys into one. Answers the station record.
    std::shared_ptr<DeployedUnitInfo> DeployPoi();
    // Puts back a station a loaded game had standing: the unit at the
    // station's place, deployed and set up at once, in any phase.
    std::shared_ptr<DeployedUnitInfo> RestoreDeployment(engine::Vector3 position);
    engine::Vector3 lastPos{};

    // Radio reports (units/unit/UnitRadio.cpp). Each named report speaks
    // its message id.
    void TellOnRadioOutOfWater() { TellOnRadio("need_water"); }
    void TellOnRadioInPrison() { TellOnRadio("inprison"); }
    void TellOnRadioInHospital() { TellOnRadio("inhospital"); }
    void TellOnRadioUnable() { TellOnRadio("unable"); }
    void TellOnRadioDeployStart() { TellOnRadio("deploy_start"); }
    void TellOnRadioOrderCancelled() { TellOnRadio("cancelled"); }
    void TellOnRadioTooManyUnitOnSite() { TellOnRadio("toomany"); }
    void TellOnRadioResolved() { TellOnRadio("resolved"); }
    void TellOnRadioWaitingForBackup() { TellOnRadio("waiting_backup"); }
    void TellOnRadioGoToIncident() { TellOnRadio("goToIncident"); }
    void TellOnRadioGo() { TellOnRadio("go"); }
    void TellOnRadioReturningToBase() { TellOnRadio("rtb"); }
    void TellOnRadioStuck() { TellOnRadio("stuck"); }
    void TellOnRadioPoliceReq() { TellOnRadio("polreq"); }
    void TellOnRadioMedReq() { TellOnRadio("medreq"); }
    void TellOnRadioFireMenNeedBackUp() { TellOnRadio("fire"); }
    void TellOnRadioMedTransReq() { TellOnRadio("medtranreq"); }
    void TellOnRadioPolTransReq() { TellOnRadio("poltransreq"); }
    void TellOnRadioMedTransport() { TellOnRadio("medical"); }
    void TellOnRadioOfficerDown() { TellOnRadio("officerdown"); }
    void TellOnRadioDoctorNeeded() { TellOnRadio("doctorNeeded"); }
    void TellOnRadioCantInj() { TellOnRadio("cant_inj"); }
    void TellOnRadioUnderFire() { TellOnRadio("underfire"); }
    void TellOnRadioAttacked() { TellOnRadio("attacked"); }
    void TellOnRadioChecked() { TellOnRadio("checked"); }
    void TellOnRadioBillGiven() { TellOnRadio("billgiven"); }
    void TellOnRadioChoose() { TellOnRadio("choose"); }
    void TellOnRadioCallAllUnits() { TellOnRadio("callall"); }
    void TellOnRadioReinforcement() { TellOnRadio("reinforcement"); }
    void TellOnRadioPatrolOnWay() { TellOnRadio("patrolonway"); }
    void TellOnRadioFinishSearch() override { TellOnRadio("finishSearch"); }
    void TellOnRadioStuckInSnow() override { TellOnRadio("stuckInSnow"); }
    void TellOnRadioImpossibleDoToWeather() { TellOnRadio("immobilizedByWeather"); }
    void TellOnRadioRoger() { TellOnRadio("roger"); }
    void TellOnRadioWhyWeCameHere() { TellOnRadio("wtf"); }
    void TellOnRadioOffDuty() { TellOnRadio("offduty"); }
    void TellOnRadioSpotted(const std::string& incidentId);
    void TellOnRadioPolMedFireRequire(std::int32_t sceneType);
    void TellOnRadioDeployEnd();
    // A named report by its message id, with that report's one-speaker flag.
    void TellOnRadio(const std::string& message) override;
    void TellOnRadio(const UnitRadioMessage* message, bool onlyOneSpeaker, const std::string& parameter = {});
    void TellOnRadioRoutine(const UnitRadioMessage* message, const std::string& parameter);
    void TellOnRadioBaseOnStatus(UnitStatusType status);
    void TellOnRadioBaseOnStatusAfterFrame(UnitStatusType status);
    void TellOnRadioBaseOnStatusNow(UnitStatusType status);
    // Says the status report pending from an earlier frame (force: this frame's too).
    void FlushStatusReport(bool force = false);
    std::function<bool()> GetWaitUntilTooltip(const std::string& id);
    bool DefaultWaitUntil();
    bool WaitingForBackup();
    // The text variant shown for a voice variant.
    static std::int32_t RadioTextVariant(const UnitRadioMessage& message, std::int32_t variant);
    UnitStatusType statusTypeLAstTellOnRadioBaseOnStatusAfterFrame = UnitStatusType::IDLE;
    double timeSpotted = 0;

    // ISquadUnit.
    std::shared_ptr<Squad> GetSquad() const override { return squad; }
    IOnsiteScene* AtOnsite() const override { return atOnsite.Get(); }
    void SetKilledAtOnSite(IOnsiteScene* scene) override { killedAtOnSite = scene; }
    // IDistrictUnit.
    std::int32_t SquadType() const override;
    bool ControlledByDispatchers() const override { return controlledByDispatcher_; }
    bool InNormalState() const override { return IsInNormalState(); }
    // The map tag slides onto the district's merged marker and hides there;
    // back, it shows and slides home.
    void AttachTagToMergedScene(engine::Transform* marker, engine::Vector3 offset, int order) override;
    void DetachTagFromMergedScene() override;
    bool TagOnMergedMarker() const { return tag_.Merged(); }
    // IMapUnit.
    int VehicleVisibility() const override;
    // IHazardUnit: what the area fire, the flood and the search cells ask of the unit.
    engine::Vector3 Position() const override { return WorldPosition(); }
    bool IsRoadUnit() const override { return !IsAirUnit() && !IsWaterUnit(); }
    // The grid's own order: the units read the live grid themselves.
    void EnqueueExtinguishFireTask(BigFireGrid& /*grid*/, engine::Vector3 point) override { EnqueueExtinguishFireTask(point); }
    void MakeImmobileByFlood() override { MakeImmobile(ImmobilizedBy::FLOOD); }
    void MakeMobileFromFlood() override { MakeMobile(ImmobilizedBy::FLOOD); }
    float SearchWorkRate() const override;

protected:
    CityArea* City() const;
    static bool InManagement();

private:
    MergedTagCarrier tag_;
    // The voice variant's draws: seeded from the game's seed, so a seeded run's
    // bubbles say the same texts on every run (a small engine: every unit
    // carries one, and a Mersenne twister's 2.5 KB a unit spread the units
    // the frame walks over more memory).
    std::minstd_rand radioDraws_;
    // The tag's stacker moves it again (home from a merged marker).
    void ReleaseTagStacker();
    friend class UnitState;
    NavConnection* currentRoad_ = nullptr;
    NavNode* currentNode_ = nullptr;
    engine::Handle<District> district_;
    IDistrictDispatcher* dispatcher_ = nullptr;
    bool controlledByDispatcher_ = false;
    UnitState* currentState_ = nullptr;
    std::unique_ptr<UnitNormalState> normalState_;
    std::unique_ptr<UnitImmobilizedState> immobilizedState_;
    std::unique_ptr<UnitDontDisturbState> dontDisturbState_;
    std::unique_ptr<UnitDeadState> unitDeadState_;
    std::unique_ptr<UnitGoingToPoiState> poiState_;
    std::unique_ptr<UnitHideState> hideState_;
    std::vector<engine::Subscription> subscriptions_;
    IUnitScene* PickScene(engine::Vector3 from) const;
    void ArrivalTest();
    std::shared_ptr<ITask> MakePatrolTask();
    engine::Subscription patrolIdle_;
    // Removes a squad lost on a site when that site ends.
    engine::Subscription removeAtSiteEnd_;
    std::optional<UnitStatusType> pendingStatusReport_;
    long pendingStatusFrame_ = 0;
};
