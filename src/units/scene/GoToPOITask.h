#pragma once
// Drives a unit to a point of interest of a kind: the nearest one the city
// finds (and, when asked, the nearest outside spawn point of the kind), or a
// given position. It is the return-to-base order; on arrival a fire squad
// fills its tank at a fire station and a squad drops off the people it
// carries at the right station.
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "mapdata/poi/PoiType.h"
#include "units/tasks/GenericTask.h"

class CityArea;
class IObjectOnMap;
class Unit;
class UnitState;

class GoToPOITask : public GenericTask, public ITaskWithDestination {
public:
    GoToPOITask(Unit* unit, PoiType poiType, bool isGoingToBase, std::optional<engine::Vector3> position = std::nullopt,
                bool searchOutsideCity = false);
    ~GoToPOITask() override;

    TaskRoutine Execute() override;
    void Abort() override;
    engine::Vector3 GetDestination() override;
    bool CanMove() override { return true; }
    bool ShouldDrawPath() override { return true; }
    bool PathFailed() const override { return false; }

    // Between the city's and the outside point, the one nearer to from; the
    // city one only when strictly nearer.
    static std::optional<engine::Vector3> Choose(std::optional<engine::Vector3> city,
                                                 std::optional<engine::Vector3> outside, engine::Vector3 from);

    // The open hospital nearest to at within maxDistance; none without.
    static std::shared_ptr<IObjectOnMap> OpenHospitalNear(const CityArea& city, engine::Vector3 at, float maxDistance);

    // The closest-place search started at construction has answered (or
    // cannot run), and the place it found.
    bool SearchAnswered() const;
    std::optional<engine::Vector3> SearchResult() const { return search_ ? search_->found : std::nullopt; }

    Unit* unit;
    PoiType poiType;
    std::optional<engine::Vector3> position;
    bool _isGoingToBase;
    std::shared_ptr<ITask> move;
    UnitState* previousState = nullptr;
    bool searchOutsideCity;

    // What the search found; shared with the search routine, which may
    // outlive the task.
    struct Search {
        bool done = false;
        std::optional<engine::Vector3> found;
        // The open hospital found, for a hospital search.
        std::weak_ptr<IObjectOnMap> hospital;
    };

private:
    // An ambulance with patients bound for a hospital that closed takes the
    // next open one as its destination (true when it turned).
    bool TurnFromClosedHospital();
    // Notes the open hospital at the given destination.
    void BindHospital();
    void StartSearch();
    void StopSearch();
    engine::Handle<Unit> unitLife_;
    std::shared_ptr<Search> search_;
    engine::RoutineHandle initialPoiFindRoutine_;
    std::weak_ptr<IObjectOnMap> hospital_;
    bool hospitalKnown_ = false;
};
