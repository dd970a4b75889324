/*
 * Sends a unit to a place of a given kind, searched for or given, and does the work due on
 * arrival. The search runs as a routine on the shared runner and leaves its answer in a Search
 * object held by both it and the task; Execute takes that answer, or searches again if none came
 * in time. It then steps a move task until arrival, with a new one when the path failed or the
 * bound hospital closed. The unit's state is saved before the trip and put back at its end or by
 * Abort.
 */
#include "units/scene/GoToPOITask.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/FireParametersConfig.h"
#include "city/area/CityArea.h"
#include "engine/log/Log.h"
#include "foundation/updates/RoutineRunner.h"
#include "foundation/updates/UtilsGameTime.h"
#include "mapdata/poi/IObjectOnMap.h"
#include "mapdata/poi/POI.h"
#include "mapdata/poi/SpawnPoints.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/GameManager.h"
#include "model/squads/Squad.h"
#include "units/movement/MapMoveTask.h"
#include "units/unit/Followers.h"
#include "units/unit/Unit.h"

namespace {

CityArea* CityOf() {
    if (Unit::hooks.cityArea) return Unit::hooks.cityArea();
    GameManager* manager = GameManager::instance();
    return manager ? manager->cityArea.get() : nullptr;
}

bool InManagementPhase() {
    if (Unit::hooks.inManagement) return Unit::hooks.inManagement();
    GameManager* manager = GameManager::instance();
    return manager && manager->GetGameMode() == GameManager::GameMode::MANAGEMENT;
}

// The closest-place search. It may run on the shared runner after its task
// is gone, so it holds the unit by handle and ends when the unit is gone.
engine::Routine FindClosest(engine::Handle<Unit> unit, PoiType type, bool outside,
                            std::optional<engine::Vector3> start, std::shared_ptr<GoToPOITask::Search> out) {
    Unit* u = unit.Get();
    CityArea* city = CityOf();
    if (!u || !city) {
        out->done = true;
        co_return;
    }
    const engine::Vector3 from = start.value_or(u->WorldPosition());
    auto inCity = std::make_shared<ClosestPoiResponse>();
    co_yield city->GetClosestPoiOfType(type, from, inCity);
    std::optional<engine::Vector3> outsidePoint;
    if (outside) {
        // The unit may go while a search is awaited, so the handle is read again after each wait.
        // These exits leave done false; SearchAnswered then goes by the routine no longer running.
        if (!(u = unit.Get())) co_return;
        auto spawn = std::make_shared<ClosestPoiResponse>();
        co_yield city->GetClosestSpawnPointOfType(type, u->WorldPosition(), spawn);
        outsidePoint = spawn->responseObject;
    }
    if (!(u = unit.Get())) co_return;
    out->found = outside ? GoToPOITask::Choose(inCity->responseObject, outsidePoint, u->WorldPosition())
                         : inCity->responseObject;
    // With no place at all the unit's own position is the answer, so a search that gets this far
    // has found set. No hospital is bound then.
    if (!out->found) out->found = u->WorldPosition();
    else if (type == PoiType::HOSPITAL) out->hospital = GoToPOITask::OpenHospitalNear(*city, *out->found, 0.25f);
    co_yield nullptr;
    out->done = true;
}

}  // namespace

GoToPOITask::GoToPOITask(Unit* unit, PoiType poiType, bool isGoingToBase, std::optional<engine::Vector3> position,
                         bool searchOutsideCity)
    : unit(unit), poiType(poiType), position(position), _isGoingToBase(isGoingToBase), unitLife_(unit) {
    CityArea* city = CityOf();
    // Settled before StartSearch, which passes it on. The outside search is dropped for a
    // WaterFollower and for a city without spawn points of this kind.
    this->searchOutsideCity = searchOutsideCity && !dynamic_cast<WaterFollower*>(unit) && city && city->spawnPoints &&
                              city->spawnPoints->HasPoiOfType(poiType);
    if (!position)
        StartSearch();
    else
        BindHospital();
}

void GoToPOITask::BindHospital() {
    CityArea* city = CityOf();
    if (!hospitalKnown_ && poiType == PoiType::HOSPITAL && position && city)
        hospital_ = OpenHospitalNear(*city, *position, 0.25f);
    // Set even when no open hospital was within 0.25: an empty hospital_ is then the final answer,
    // and the trip is not turned.
    hospitalKnown_ = true;
}

GoToPOITask::~GoToPOITask() { StopSearch(); }

// Also true when the routine ended without setting done, as when the unit went, so a caller that
// waits on it is not held forever.
bool GoToPOITask::SearchAnswered() const {
    return position || !search_ || search_->done || !initialPoiFindRoutine_.IsRunning();
}

void GoToPOITask::StartSearch() {
    search_ = std::make_shared<Search>();
    engine::Routine routine = FindClosest(unitLife_, poiType, searchOutsideCity, position, search_);
    if (RoutineRunner* runner = RoutineRunner::instance()) initialPoiFindRoutine_ = runner->StartRoutine(std::move(routine));
}

void GoToPOITask::StopSearch() {
    if (initialPoiFindRoutine_.IsRunning())
        if (RoutineRunner* runner = RoutineRunner::instance()) runner->StopRoutine(initialPoiFindRoutine_);
    initialPoiFindRoutine_ = {};
}

// Compares squared distances: 30 to the city point and 40 to the outside one gives 900 < 1600, so
// the city point. If just one exists it is returned; with neither the result is empty.
std::optional<engine::Vector3> GoToPOITask::Choose(std::optional<engine::Vector3> city,
                                                   std::optional<engine::Vector3> outside, engine::Vector3 from) {
    if (city && outside)
        return (*city - from).SqrMagnitude() < (*outside - from).SqrMagnitude() ? city : outside;
    return city ? city : outside;
}

TaskRoutine GoToPOITask::Execute() {
    // A search finished while the task waited in the queue gave the place.
    if (!position && search_ && search_->done && search_->found) {
        position = search_->found;
        hospital_ = search_->hospital;
        hospitalKnown_ = true;
    }
    StopSearch();
    Unit* u = unitLife_.Get();
    if (!u) co_return;
    // Read before SetGoingToPoiState, or the state put back later would be the going one.
    previousState = u->CurrentState();
    u->SetGoingToPoiState();
    if (!position) {
        search_ = std::make_shared<Search>();
        engine::Routine routine = FindClosest(unitLife_, poiType, searchOutsideCity, std::nullopt, search_);
        RoutineRunner* runner = RoutineRunner::instance();
        // Without a runner the wait below is skipped and found stays empty, so the unit's own
        // position becomes the destination.
        if (runner) initialPoiFindRoutine_ = runner->StartRoutine(std::move(routine));
        while (runner && initialPoiFindRoutine_.IsRunning() && !search_->done) co_yield NextFrame();
        initialPoiFindRoutine_ = {};
        if (!(u = unitLife_.Get())) co_return;
        position = search_->found.value_or(u->WorldPosition());
        hospital_ = search_->hospital;
        hospitalKnown_ = true;
    }
    if (InManagementPhase() && u->squad) {
        u->squad->AssignedToPlace(*position);
        u->squad->DispatcherAssignedToPlace(*position);
    }
    // Each pass builds a move to the current position, so a turn to another hospital takes effect
    // on the next pass. Apart from a turn, only a RoadMoveTask whose path failed is tried again,
    // after a wait in gameplay time.
    for (;;) {
        move = u->GetMoveTask(*position, false, false);
        u->SetStatus(_isGoingToBase ? UnitStatusType::GOING_TO_BASE : UnitStatusType::GOING);
        bool turned = false;
        {
            TaskStepper stepper(move);
            TaskValue value;
            while (stepper.Step(value)) {
                // Checked after each step, before the yield, so the ambulance can turn under way
                // and not just at the end of its route.
                if ((turned = TurnFromClosedHospital())) break;
                co_yield value;
            }
        }
        if (turned) move->Abort();
        if (!(u = unitLife_.Get())) co_return;
        // Closed as the ambulance pulled in: the patient goes on to the next one.
        if (turned || TurnFromClosedHospital()) continue;
        auto* road = dynamic_cast<RoadMoveTask*>(move.get());
        if (!road || !road->PathFailed()) break;
        co_yield WaitByGameplayTimeRoutine(100);
        if (!(u = unitLife_.Get())) co_return;
    }
    const auto type = u->squad ? u->squad->Type() : ManagementObject::ObjectType::NONE;
    using T = ManagementObject::ObjectType;
    if (poiType == PoiType::FIRE_STATION && type == T::FIRE) {
        const float rate = DevSection<FireParametersConfig>().waterRefillAmount;
        // Adds rate times the frame's game time: a rate of 50 and a delta of 0.02 give 1. Unit and
        // squad are read again each frame, as either may go during the yield.
        for (;;) {
            if (!(u = unitLife_.Get()) || !u->squad) co_return;
            const ::VehicleType* vehicle = u->squad->VehicleType();
            if (!vehicle || u->squad->WaterAmount >= vehicle->WaterCapacity) break;
            u->squad->AddWater(rate * Utils::GetGameplayClock().GameTimeDelta());
            co_yield NextFrame();
        }
    }
    if ((poiType == PoiType::POLICE_STATION && type == T::POLICE) ||
        (poiType == PoiType::HOSPITAL && type == T::MEDICAL) ||
        (poiType == PoiType::PORT && (type == T::MEDICAL || type == T::POLICE)))
        u->squad->DropOffTransported();
    if (previousState) u->SetState(previousState);
    // Cleared so that a later Abort does not set the old state again.
    previousState = nullptr;
}

std::shared_ptr<IObjectOnMap> GoToPOITask::OpenHospitalNear(const CityArea& city, engine::Vector3 at,
                                                             float maxDistance) {
    std::shared_ptr<IObjectOnMap> best;
    // Squared to match SqrMagnitude: 0.25 becomes 0.0625, so a hospital 0.2 away (0.04) is taken
    // and one 0.3 away (0.09) is not. The bound then shrinks to the best so far, and the first
    // listed wins a tie.
    float bestDistance = maxDistance * maxDistance;
    // The city lists only the hospitals that take patients.
    for (const auto& hospital : city.GetPoisOfType(PoiType::HOSPITAL)) {
        if (!hospital || hospital->GetMarkFull()) continue;
        const float d = (hospital->GetPoint() - at).SqrMagnitude();
        if (d < bestDistance) {
            best = hospital;
            bestDistance = d;
        }
    }
    return best;
}

// Changes only position and hospital_; the running move still heads for the old place, so the
// caller must abort it and build another.
bool GoToPOITask::TurnFromClosedHospital() {
    if (poiType != PoiType::HOSPITAL || !position) return false;
    Unit* u = unitLife_.Get();
    if (!u || !u->squad || u->squad->Type() != ManagementObject::ObjectType::MEDICAL ||
        u->squad->transportInVehicle.empty())
        return false;
    CityArea* city = CityOf();
    if (!city) return false;
    // The hospital the trip was bound for when its destination was set; a
    // destination that was no open hospital is never turned from.
    if (!hospitalKnown_) BindHospital();
    std::shared_ptr<IObjectOnMap> bound = hospital_.lock();
    if (!bound) return false;
    const std::vector<std::shared_ptr<IObjectOnMap>> open = city->GetPoisOfType(PoiType::HOSPITAL);
    const bool stillOpen = bound && !bound->GetMarkFull() && std::find(open.begin(), open.end(), bound) != open.end();
    if (stillOpen) return false;
    // Measured from where the unit is now, not from the closed hospital. The limit squared is
    // 1e36, which still fits a float. The bound hospital cannot come back here, being full or
    // unlisted.
    std::shared_ptr<IObjectOnMap> next = OpenHospitalNear(*city, u->WorldPosition(), 1e18f);
    // No hospital open anywhere: the patient stays bound for the one it had.
    if (!next) return false;
    engine::Log::Info(fmt::format("{0}: the hospital at {1:.2f},{2:.2f} closed, the patient goes on to {3:.2f},{4:.2f}",
                                  u->squad->Name, position->x, position->z, next->GetPoint().x, next->GetPoint().z));
    position = next->GetPoint();
    hospital_ = next;
    return true;
}

// Before Execute has run there is no saved state and no move, so this just stops the search.
void GoToPOITask::Abort() {
    Unit* u = unitLife_.Get();
    if (u && previousState) u->SetState(previousState);
    previousState = nullptr;
    if (move) move->Abort();
    StopSearch();
}

engine::Vector3 GoToPOITask::GetDestination() {
    if (position) return *position;
    engine::Log::Warning("GetDestination can't be null, unit position will be returned");
    Unit* u = unitLife_.Get();
    return u ? u->WorldPosition() : engine::Vector3{};
}
