/*
 * Runs one map unit by tying together its squad, its task executer and its current state object.
 * Orders go to the current state, which decides what becomes of them, and the executer's events
 * come back through the subscriptions made in Init. Until Init has set the first state, orders are
 * dropped. SetState is the way from one state to the next, with exit and enter calls around the
 * switch. Speed, district, dispatcher, selection and tag display are handled by the unit itself,
 * partly from the squad's data.
 */
#include "units/unit/Unit.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/IncidentsConfig.h"
#include "city/area/CityArea.h"
#include "city/view/ViewData.h"
#include "citybuilder/loading/POIObject.h"
#include "citybuilder/traffic/TrafficCongestionUpdater.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/updates/UtilsGameTime.h"
#include "mapdata/poi/Location.h"
#include "mapdata/roads/NavConnection.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/GameManager.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/statistics/AchievementsGranter.h"
#include "units/tasks/ChaseTask.h"
#include "units/movement/MapMoveTask.h"
#include "units/tasks/PatrolTask.h"
#include "units/scene/IUnitScene.h"
#include "units/scene/SolveSceneTask.h"
#include "units/tasks/OrderTasks.h"
#include "model/duty/ISceneMarker.h"
#include "units/unit/UnitStates.h"
#include "units/tags/TagStacker.h"
#include "units/tags/UnitStatusDisplay.h"
#include "units/tags/UnitGroupDisplay.h"
#include "units/tags/UnitTag.h"

const char* Name(UnitStatusType status) {
    switch (status) {
        case UnitStatusType::IDLE: return "IDLE";
        case UnitStatusType::CHASING: return "CHASING";
        case UnitStatusType::GOING: return "GOING";
        case UnitStatusType::GOING_TO_INCIDENT: return "GOING_TO_INCIDENT";
        case UnitStatusType::GOING_TO_BASE: return "GOING_TO_BASE";
        case UnitStatusType::SOLVING_INCIDENT: return "SOLVING_INCIDENT";
        case UnitStatusType::INACTIVE: return "INACTIVE";
        case UnitStatusType::IMMOBILIZED: return "IMMOBILIZED";
        case UnitStatusType::FIGHTING: return "FIGHTING";
        case UnitStatusType::PATROLLING: return "PATROLLING";
        case UnitStatusType::DEAD: return "DEAD";
        case UnitStatusType::DEPLOYED: return "DEPLOYED";
    }
    // The switch has no default, so a compiler can warn about a status without a name. A value
    // outside the enumerators ends up here.
    return "?";
}

// Shared by all units. The code here tests a hook before calling it, so one left unset is skipped
// or replaced by a fallback.
Unit::Hooks Unit::hooks;

void Unit::StatusProxy::StatusChanged(UnitState& state) {
    // Stored before the event, so a listener that reads the current state already sees the new
    // one.
    currentState = &state;
    OnStatusChanged.Invoke(state.UnitStatus());
}

Unit::Unit() : radioDraws_(IncidentsConfig::OwnDrawSeed()) {}
Unit::~Unit() = default;

CityArea* Unit::City() const {
    // A set hook takes precedence over the game manager. Without either the result is null, and
    // callers must cope with that.
    if (hooks.cityArea) return hooks.cityArea();
    GameManager* manager = GameManager::instance();
    return manager ? manager->cityArea.get() : nullptr;
}

bool Unit::InManagement() {
    if (hooks.inManagement) return hooks.inManagement();
    GameManager* manager = GameManager::instance();
    return manager && manager->GetGameMode() == GameManager::GameMode::MANAGEMENT;
}

// ---- life cycle ----------------------------------------------------------

void Unit::Init() {
    taskExecuter = gameObject() ? gameObject()->GetComponent<TaskExecuter>() : nullptr;
    // Dropping the old subscriptions first keeps a repeated Init from handling the same event
    // twice.
    subscriptions_.clear();
    if (taskExecuter) {
        subscriptions_.push_back(taskExecuter->OnTaskFinished.Subscribe([this] { OnTaskFinish(); }));
        subscriptions_.push_back(taskExecuter->OnTaskAborted.Subscribe([this] { OnTaskAbort(); }));
        // Out of orders: the siren goes off first, then the patrol toggle may
        // restart patrolling.
        subscriptions_.push_back(taskExecuter->OnTaskIdle.Subscribe([this] { TurnOffSiren(); }));
        subscriptions_.push_back(taskExecuter->OnTaskIdle.Subscribe([this] { TryFindIntervention(); }));
        subscriptions_.push_back(taskExecuter->OnTaskIdle.Subscribe([this] { OnTaskIdleForPatrol.Invoke(this); }));
    }
    subscriptions_.push_back(Status.OnStatusChanged.Subscribe([this](UnitStatusType s) { TellOnRadioBaseOnStatus(s); }));
    // The status line shows the change after the radio has heard it.
    subscriptions_.push_back(Status.OnStatusChanged.Subscribe([this](UnitStatusType s) {
        // The tag is looked up at each change instead of being captured, because it can move away
        // from the unit's children while it sits on a merged marker.
        if (UnitTag* tag = Tag(); tag && tag->statusDisplay) tag->statusDisplay->UnitStatusChanged(s);
    }));
    // The status tooltip opens by the pointer only in a duty.
    SetStatusTooltipTrigger(ViewData::IsLayerVisible(MapLayer::EXTRA_UNIT_INFO));
    // The call above builds the tooltip's name but may also unblock the tooltip. It is blocked
    // again here until the duty starts or the layer is switched on.
    statusTooltipBlocked = true;
    if (GameManager* manager = GameManager::instance()) {
        subscriptions_.push_back(manager->DutyStarted.Subscribe([this] { EnableTooltip(); }));
        subscriptions_.push_back(manager->DutyEnded.Subscribe([this] { DisableTooltip(); }));
        subscriptions_.push_back(manager->DutyStarted.Subscribe([this] { TryActivatePatrolling(); }));
    }
    subscriptions_.push_back(ViewData::LayerVisibilityChanged.Subscribe(
        [this](MapLayer layer, bool isEnabled) { ToggleUnitStatus(layer, isEnabled); }));
    fireResistance = 3;
    normalState_ = std::make_unique<UnitNormalState>(*this, *taskExecuter);
    SetState(normalState_.get());
    statusDisplayShown = nameLabelShown = ViewData::IsLayerVisible(MapLayer::EXTRA_UNIT_INFO);
    if (UnitTag* tag = Tag()) tag->ShowStatusInfo();
    TurnOffSiren();
}

void Unit::Deinit() {
    subscriptions_.clear();
    // A unit going back to its pool takes its tag home at once.
    tag_.Home(*this);
    ReleaseTagStacker();
}

void Unit::OnDestroy() {
    if (District* d = district_.Get()) d->UnregisterUnit(this);
    // A tag left on its district's merged marker goes with its unit.
    tag_.DestroyIfAway(*this);
    subscriptions_.clear();
    if (currentState_) currentState_->Destroyed();
}

void Unit::AssignSquad(std::shared_ptr<Squad> s) {
    // Stored first, because UpdateGroups builds its label from the squad. With a null squad, the
    // label and the patrol setting stay as they were.
    squad = std::move(s);
    UpdateGroups();
    // The squad's stored toggle: an auto-patrolling squad patrols again each
    // time it runs out of orders.
    if (squad) SetPatrolling(squad->isPatrollingOn);
}

void Unit::CustomUpdate() {
    FlushStatusReport();
    if (squad && squad->Type() == ManagementObject::ObjectType::FIRE) TryToRefillWater();
    if (currentState_) currentState_->CustomUpdate();
}

// ---- movement ------------------------------------------------------------

float Unit::EffectiveSpeed() {
    // Accelerates by one game-time step and returns the distance for this frame. Calling it twice
    // in a frame would accelerate twice.
    if (!taskExecuter) return 0;
    const float dt = Utils::GetGameplayClock().GameTimeDelta();
    std::shared_ptr<TeamMember> driver = squad ? squad->GetDriver() : nullptr;
    // The floor of 0.05 lets a squad without a driver, or with an unskilled one, still gain speed.
    const float skill = driver ? std::max(driver->drivingSkill, 0.05f) : 0.05f;
    // A reference: the changes below, the traffic clamp included, are kept in the executer as the
    // starting speed of the next frame.
    float& speed = taskExecuter->speed;
    // With skill 0.5, acceleration 2 and a step of 0.1 the speed grows by 0.1.
    speed += skill * taskExecuter->acceleration * dt;
    // Skill raises the top speed slightly: at 0.5 a maximum of 10 becomes 10.5.
    const float limit = taskExecuter->maxSpeed * (1 + skill / 10);
    if (speed > limit) speed = limit;
    if (currentRoad_) {
        const std::int16_t c = currentRoad_->roadClass;
        // Roads at or below the offroad class cap the speed at a share of the limit, and classes
        // from 0 up are subject to traffic. The negative classes in between change nothing.
        if (c <= OFFROAD_CLASS) {
            speed = std::min(speed, limit * offroadSpeedModif);
        } else if (c >= 0) {
            const float clamped = TrafficCongestionUpdater::ClampSpeedWithTraffic(*currentRoad_, speed, sirenOn);
            // Traffic cannot push the unit below trafficMaxSpeed, but that floor never speeds it
            // up either. With a floor of 2 and traffic allowing 1, a speed of 8 becomes 2 and a
            // speed of 1.5 stays 1.5.
            speed = std::max(clamped, std::min(speed, trafficMaxSpeed));
        }
    }
    const float modifier = currentState_ ? currentState_->SpeedModifier() : 1.0f;
    // The state's modifier and the configured multiplier scale the returned distance alone; the
    // stored speed does not carry them into the next frame.
    return speed * dt * modifier * DevSection<GameConfig>().units.unitSpeedMultiplier;
}

void Unit::ResetSpeed() {
    if (taskExecuter) taskExecuter->ResetSpeed();
}

bool Unit::IsNearTarget(engine::Vector3 point) const { return taskExecuter && taskExecuter->IsNearTarget(point); }

bool Unit::IsInCaughtRange(engine::Vector3 point) const {
    const engine::Vector3 p = WorldPosition();
    const float dx = p.x - point.x, dz = p.z - point.z;
    // Compares squares to avoid a root, and ignores height. Offsets of 3 and 4 with a range of 5
    // give 25 against 25, which still counts as caught.
    return dx * dx + dz * dz <= caughtRange * caughtRange;
}

engine::Vector3 Unit::AttachedToNode() const { return taskExecuter ? taskExecuter->AttachedToNode() : engine::Vector3{}; }

void Unit::SetAttachedToNode(engine::Vector3 point) {
    if (taskExecuter) taskExecuter->SetAttachedToNode(point);
}

engine::Vector3 Unit::WorldPosition() const {
    return gameObject() ? gameObject()->transform()->position() : engine::Vector3{};
}

const std::shared_ptr<ITask>& Unit::CurrentTask() const {
    // The method returns a reference, so a unit without an executer needs an empty pointer that
    // outlives the call.
    static const std::shared_ptr<ITask> none;
    return taskExecuter ? taskExecuter->CurrentTask() : none;
}

bool Unit::IsExecutingTask() const { return taskExecuter && taskExecuter->IsExecutingTask(); }

std::shared_ptr<ITask> Unit::GetMoveTask(engine::Vector3 target, bool exactPosition, bool fromPatrolTask) {
    return std::make_shared<MapMoveTask>(*this, target, true, 0, exactPosition, nullptr, fromPatrolTask);
}

std::shared_ptr<ITask> Unit::GetMoveTask(IFollowable& target) {
    return std::make_shared<MapMoveTask>(*this, target.AttachedToNode(), true, 0, false, nullptr, false);
}

bool Unit::CanGoToLocation(const Location& location) const { return !location.IsOnWater(); }

PoiType Unit::GetPoiType() const {
    // Anything that is neither medical nor fire, a unit without a squad included, gets the police
    // station.
    const auto type = squad ? squad->Type() : ManagementObject::ObjectType::NONE;
    if (type == ManagementObject::ObjectType::MEDICAL) return PoiType::HOSPITAL;
    if (type == ManagementObject::ObjectType::FIRE) return PoiType::FIRE_STATION;
    return PoiType::POLICE_STATION;
}

bool Unit::IsWaterUnit() const { return squad && squad->IsWaterUnit(); }

// ---- orders --------------------------------------------------------------

bool Unit::TryEnqueueTask(const std::shared_ptr<ITask>& task) {
    // False also covers a unit that has no state yet.
    return currentState_ && currentState_->TryEnqueueTask(task);
}

void Unit::TryEnqueueTaskAsFirst(const std::shared_ptr<ITask>& task) {
    if (currentState_) currentState_->TryEnqueueTaskAsFirst(task);
}

void Unit::AbortAllTasks() {
    // Comes before the state is asked, so the siren goes off whatever the state then does with the
    // abort.
    TurnOffSiren();
    if (currentState_) currentState_->AbortAllTasks();
}

void Unit::AbortCurrentTask() {
    TurnOffSiren();
    if (currentState_) currentState_->AbortCurrentTask();
}

void Unit::EnqueueSolveIncidentTask(IUnitScene* scene, bool abortAllTasks, bool moveToIncident) {
    // An order for a missing or unsolvable scene is dropped silently, before the state hears of
    // it.
    if (!scene || !scene->IsSolvable() || !currentState_) return;
    currentState_->EnqueueSolveIncidentTask(scene, abortAllTasks, moveToIncident);
}

void Unit::MoveToPosition(engine::Vector3 point, bool takeFromDispatcher) {
    // The squad counts as out of its base from the order on, not from the first movement.
    if (squad) squad->isInBase = false;
    if (currentState_) currentState_->MoveToPosition(point, takeFromDispatcher);
}

void Unit::TakeBurningDamage(BigFireGrid& grid) {
    if (currentState_) currentState_->TakeBurningDamage(grid);
}

void Unit::TryTransportToPOI(const std::shared_ptr<ITask>& task) {
    if (currentState_) currentState_->TryTransportToPOI(task);
}

void Unit::TransportedToPOI() {
    if (currentState_) currentState_->TransportedToPOI();
}

void Unit::SetStatus(UnitStatusType status) {
    if (currentState_) currentState_->SetStatus(status);
}

void Unit::MemberFighting(const TeamMember& member) {
    // Members are kept by address, so reporting the same one twice adds nothing, though the state
    // is told each time.
    fightingMembers.insert(&member);
    if (currentState_) currentState_->MemberFighting();
}

void Unit::MemberStopsFighting(const TeamMember& member) {
    fightingMembers.erase(&member);
    // The state hears of the end when nobody is left fighting: with two members in a fight, the
    // first to stop changes nothing for it.
    if (fightingMembers.empty() && currentState_) currentState_->MemberStopsFighting();
}

void Unit::OnTaskFinish() {
    ArrivalTest();
    if (currentState_) currentState_->OnTaskFinish();
}

void Unit::OnTaskAbort() {
    if (currentState_) currentState_->OnTaskAbort();
}

// ---- states --------------------------------------------------------------

std::string Unit::GetStateName(const UnitState* state) { return state ? state->ClassName() : "(null)"; }

void Unit::SetState(UnitState* state) {
    UnitState* old = currentState_;
    // The old state leaves while it is still the current one, and the new state is already current
    // when it enters. Setting the same state again runs both calls on it. A null state leaves the
    // unit deaf to orders.
    if (old) old->OnStateExit();
    currentState_ = state;
    if (state) state->OnStateEnter();
    engine::Log::Info("Unit " + (squad ? squad->Name : std::string()) + " enter " + GetStateName(state) + ", exits " +
                      GetStateName(old));
}

void Unit::SetNormalState() {
    if (!normalState_ && taskExecuter) normalState_ = std::make_unique<UnitNormalState>(*this, *taskExecuter);
    SetState(normalState_.get());
}

void Unit::SetDontDisturbState() {
    // Built on first use and kept for later visits, as is the state for going to a point of
    // interest.
    if (!dontDisturbState_) dontDisturbState_ = std::make_unique<UnitDontDisturbState>(*this, *taskExecuter);
    SetState(dontDisturbState_.get());
}

void Unit::SetGoingToPoiState() {
    if (!poiState_) poiState_ = std::make_unique<UnitGoingToPoiState>(*this, *taskExecuter);
    SetState(poiState_.get());
}

void Unit::SetHideState() {
    // A new object at each deployment; the old one stays alive until replaced.
    auto fresh = std::make_unique<UnitHideState>(*this, *taskExecuter);
    UnitHideState* raw = fresh.get();
    // The outgoing state may be the previous hide state, and SetState still calls its exit and
    // reads its name. This local keeps it alive until the method returns.
    std::unique_ptr<UnitHideState> previous = std::move(hideState_);
    hideState_ = std::move(fresh);
    SetState(raw);
}

void Unit::MakeImmobile(ImmobilizedBy reason) {
    // A unit already immobilized just gains a further reason; entering the state again would run
    // its exit and enter calls.
    if (IsImmobilized()) {
        immobilizedState_->AddReason(reason);
        return;
    }
    if (!immobilizedState_) immobilizedState_ = std::make_unique<UnitImmobilizedState>(*this, *taskExecuter);
    // Added before the switch, so the state has its reason when it is entered.
    immobilizedState_->AddReason(reason);
    SetState(immobilizedState_.get());
}

void Unit::MakeMobile(ImmobilizedBy reason) {
    // The state keeps the reasons and handles the removal. A unit that is not immobilized ignores
    // the call.
    if (IsImmobilized()) immobilizedState_->MakeMobile(reason);
}

void Unit::SetDeadState() {
    // The dead state is built once, which also limits the dispatcher's loss report to the first
    // death call.
    if (!unitDeadState_) {
        unitDeadState_ = std::make_unique<UnitDeadState>(*this, *taskExecuter);
        if (dispatcher_ && hooks.tellDispatcherUnitLost) hooks.tellDispatcherUnitLost(*this);
    }
    SetState(unitDeadState_.get());
}

void Unit::SetDeadStateAndRemove() {
    SetDeadState();
    // A squad lost on a site leaves when that site's scene ends, so the
    // scene's report still finds it; anywhere else it leaves at once.
    engine::Event<>* ended = killedAtOnSite ? killedAtOnSite->StageEnded() : nullptr;
    if (!ended) {
        RemoveUnit();
        return;
    }
    engine::Handle<engine::Component> self(this);
    // The handle guards against the unit being destroyed before the site's scene ends; the
    // callback then does nothing.
    removeAtSiteEnd_ = ended->Subscribe([self] {
        if (auto* unit = dynamic_cast<Unit*>(self.Get())) unit->RemoveUnit();
    });
}

void Unit::RemoveUnit() {
    engine::Log::Info("Removing Squad " + (squad ? squad->Name : std::string()));
    // A unit removed earlier by another path must not be removed a second time when the scene
    // ends.
    removeAtSiteEnd_.Disconnect();
    killedAtOnSite = nullptr;
    // The roster's removal takes the unit off the map; the squad is kept
    // alive for the memorial check below.
    std::shared_ptr<Squad> lost = squad;
    if (lost && hooks.removeFromRoster) hooks.removeFromRoster(*lost);
    if (lost) AchievementsGranter::CheckMemorial(*lost);
}

// This and the tests below ask for the type of the current state object, so no separate flags can
// get out of step with it.
bool Unit::DontDisturb() const { return dynamic_cast<UnitDontDisturbState*>(currentState_) != nullptr; }
bool Unit::IsImmobilized() const { return dynamic_cast<UnitImmobilizedState*>(currentState_) != nullptr; }
const ::VehicleType* Unit::WeatherVehicleType() const { return squad ? squad->VehicleType() : nullptr; }

bool Unit::IsDead() const { return dynamic_cast<UnitDeadState*>(currentState_) != nullptr; }
bool Unit::IsInNormalState() const { return dynamic_cast<UnitNormalState*>(currentState_) != nullptr; }

bool Unit::IsMovingForSnow(bool withPatrol) const {
    const ITask* task = CurrentTask().get();
    // Solving a scene counts as moving just while that task says so. With no task, the casts give
    // null and the answer is false.
    if (const auto* solve = dynamic_cast<const SolveSceneTask*>(task)) return solve->IsMoving();
    return dynamic_cast<const MapMoveTask*>(task) || dynamic_cast<const ChaseTask*>(task) ||
           (withPatrol && dynamic_cast<const PatrolTask*>(task));
}

bool Unit::IsPoliceUnit() const { return squad && squad->Type() == ManagementObject::ObjectType::POLICE; }

bool Unit::OnRoadWithClass(int32_t& roadClass) const {
    // Off any road the output argument is left untouched, so the caller must check the result
    // first.
    if (!currentRoad_) return false;
    roadClass = currentRoad_->roadClass;
    return true;
}
// The first test also protects the pointer: the state object exists whenever the unit is
// immobilized.
bool Unit::IsImmobilizedByWeather() const { return IsImmobilized() && immobilizedState_->ImmobilizedByWeather(); }

bool Unit::IsInactive() const {
    // No squad, an empty squad and one whose members are all at zero health count as inactive
    // alike; null members are skipped.
    if (!squad) return true;
    return std::none_of(squad->members.begin(), squad->members.end(),
                        [](const std::shared_ptr<TeamMember>& m) { return m && m->hp > 0; });
}

// ---- dispatchers ---------------------------------------------------------

void Unit::SetDispatcher(IDistrictDispatcher* dispatcher) {
    dispatcher_ = dispatcher;
    controlledByDispatcher_ = dispatcher != nullptr;
    // A squad the dispatcher may not use is handed straight back, with the control flag cleared
    // first.
    if (dispatcher && squad && !squad->usableByDispatcher) {
        controlledByDispatcher_ = false;
        dispatcher->RemoveUnit(this);
    }
}

void Unit::TakeFromDispatcher() {
    if (!dispatcher_) return;
    controlledByDispatcher_ = false;
    IDistrictDispatcher* d = dispatcher_;
    d->RemoveUnit(this);
    // A dispatcher that keeps no list answers through SetDispatcher; a unit
    // taken away holds none either way.
    dispatcher_ = nullptr;
}

void Unit::TakeUnit(bool takeFromDispatcher) {
    if (takeFromDispatcher) TakeFromDispatcher();
}

void Unit::ReturnToDispatcher() {
    if (!squad || !squad->usableByDispatcher) return;
    // A known dispatcher comes first. After TakeFromDispatcher there is none, so the unit goes to
    // the one of its present district.
    if (dispatcher_)
        dispatcher_->AddUnit(this);
    else if (District* d = district_.Get(); d && d->DistrictDispatcher)
        d->DistrictDispatcher->AddUnit(this);
}

float Unit::DistanceFromDispatcherAssignedPosition() const {
    if (!squad) return 0;
    // The result is the squared distance: an offset of (3, 0, 4) gives 25, so thresholds must be
    // squared too.
    return (WorldPosition() - squad->DispatcherAssignedToPlace()).SqrMagnitude();
}

// ---- district ------------------------------------------------------------

void Unit::AssignToDistrict(District* district) {
    district_ = district;
    // The squad stores the id, with -1 standing for no district.
    if (squad) squad->districtId = district ? district->Id() : -1;
    if (InManagement() && hooks.refilterView) hooks.refilterView();
}

void Unit::CheckIfAreaChanged() {
    District* own = district_.Get();
    // The usual case ends here, without searching the area. The road's district id is optional,
    // and a road without one goes on to the search.
    if (own && currentRoad_ && currentRoad_->districtId && *currentRoad_->districtId == own->Id()) return;
    CityArea* area = City();
    District* found = area ? area->GetDistrictForRoad(currentRoad_) : nullptr;
    // With no district found, the old registration stays.
    if (!found) return;
    if (own) own->UnregisterUnit(this);
    found->RegisterUnit(this);
}

// ---- selection and display -----------------------------------------------

void Unit::AttachTagToMergedScene(engine::Transform* marker, engine::Vector3 offset, int /*order*/) {
    if (UnitTag* own = Tag()) {
        tag_.Take(own->gameObject());
        // The stacker moves the tag every frame: held, or it pulls the tag
        // back over the unit while it slides onto the marker.
        if (own->tagStacker) own->tagStacker->DontUpdatePosition = true;
    }
    tag_.Onto(*this, marker, offset);
}

void Unit::DetachTagFromMergedScene() {
    tag_.Back(*this, [this] { ReleaseTagStacker(); });
}

void Unit::ReleaseTagStacker() {
    if (UnitTag* own = Tag(); own && own->tagStacker) own->tagStacker->DontUpdatePosition = false;
}

UnitTag* Unit::Tag() const {
    // A tag moved onto a merged marker is no longer among the unit's children.
    if (engine::GameObject* carrier = tag_.Get()) return carrier->GetComponent<UnitTag>();
    return gameObject() ? gameObject()->GetComponentInChildren<UnitTag>(true) : nullptr;
}

void Unit::SetStatusTooltipTrigger(bool isEnabled) {
    // Without a squad or vehicle type nothing changes, the blocked flag included.
    if (!squad || !squad->VehicleType()) return;
    statusTooltipBlocked = !isEnabled;
    const std::string name =
        squad->Name + " - " + LEManager::Get(fmt::format("text.names.{0}", squad->VehicleType()->Id));
    // A brace in a squad's name would be taken for a placeholder.
    try {
        // Formatting without arguments makes a name such as "Alfa {1}" throw. The handler then
        // shows the squad's name alone, without the vehicle part.
        statusTooltipName = fmt::format(fmt::runtime(name));
    } catch (const std::exception& e) {
        statusTooltipName = squad->Name;
        engine::Log::Error(e.what());
    }
    if (statusTooltipBlocked)
        if (UnitTag* tag = Tag()) tag->HideStatusTooltip();
}

void Unit::EnableTooltip() { SetStatusTooltipTrigger(ViewData::IsLayerVisible(MapLayer::EXTRA_UNIT_INFO)); }

void Unit::DisableTooltip() { SetStatusTooltipTrigger(false); }

void Unit::ToggleUnitStatus(MapLayer layer, bool isEnabled) {
    if (layer == MapLayer::EXTRA_UNIT_INFO) {
        statusDisplayShown = nameLabelShown = isEnabled;
        SetStatusTooltipTrigger(isEnabled);
    }
    // A dead unit keeps its status line even when the layer is switched off, so this has to follow
    // the assignment above.
    if (unitDeadState_ && currentState_ == unitDeadState_.get()) statusDisplayShown = true;
    if (UnitTag* tag = Tag()) tag->ShowStatusInfo();
}

void Unit::Select() {
    // One thing selected on the map at a time.
    POIObject::StaticUnselect();
    Selecting.Invoke();
    // A dead unit stops here, after the earlier selection has been cleared and Selecting raised:
    // it gets no outline and unitSelected is not raised for it.
    if (HasBeenDead()) return;
    selectionOutlineShown = true;
    if (auto* stacker = gameObject() ? gameObject()->GetComponentInChildren<TagStacker>(true) : nullptr)
        stacker->IsSelected = true;
    if (taskExecuter) taskExecuter->ownerSelected = true;
    unitSelected.Invoke(this);
}

void Unit::Deselect() {
    // There is no test for death here, so a unit that died while selected still loses its outline
    // and flags.
    selectionOutlineShown = false;
    if (auto* stacker = gameObject() ? gameObject()->GetComponentInChildren<TagStacker>(true) : nullptr)
        stacker->IsSelected = false;
    if (taskExecuter) taskExecuter->ownerSelected = false;
    unitDeselected.Invoke();
}

void Unit::TurnOnSiren() {
    // More than display: EffectiveSpeed passes this flag to the traffic clamp.
    sirenOn = true;
    sirenLightsShown = true;
}

void Unit::TurnOffSiren() {
    sirenOn = false;
    sirenLightsShown = false;
}

void Unit::UpdateGroups() {
    if (!squad) return;
    std::string label = squad->Name + " ";
    // Group ids count from 0 but are shown from 1: squad "A1" in groups 0 and 2 reads "A1 [1][3]".
    for (int id : squad->groupIds) label.append("[").append(std::to_string(id + 1)).append("]");
    nameLabel = label;
    if (UnitTag* tag = Tag(); tag && tag->groupDisplay) tag->groupDisplay->unitGroupText = label;
}

int Unit::Compare(const Unit* x, const Unit* y) {
    int kx = -1, ky = -1;
    auto tiers = [](const Unit* u, int& k) {
        if (!u || !u->squad) return;
        // Type weighs a hundred times the sorting id, so types stay apart while ids are below 100.
        // Type 1 with id 5 gives -106, type 2 with id 5 gives -206.
        k -= 100 * static_cast<int>(u->squad->Type());
        k -= u->squad->fakeIDToSorting;
    };
    tiers(x, kx);
    tiers(y, ky);
    const int cmp = kx < ky ? -1 : kx > ky ? 1 : 0;
    // The larger key sorts first, hence the flipped sign: -106 comes before -206, so lower types
    // and then lower ids lead. A unit without a squad keeps -1.
    return -cmp;
}

std::int32_t Unit::SquadType() const { return squad ? static_cast<std::int32_t>(squad->Type()) : 0; }

int Unit::VehicleVisibility() const {
    const ::VehicleType* type = squad ? squad->VehicleType() : nullptr;
    // Without a squad or vehicle type the visibility reads as 0.
    return type ? static_cast<int>(type->Visibility) : 0;
}
