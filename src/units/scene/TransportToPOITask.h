#pragma once
// The order of a squad leaving a scene with people aboard or without water:
// drive to the base of the unit's kind (its own station type), act on
// arrival (drop the people off, or fill the tank), and drive back to solve
// the scene again when it still calls for this kind of squad.
#include <memory>

#include "mapdata/poi/PoiType.h"
#include "units/scene/SolveSceneTask.h"
#include "units/tasks/GenericTask.h"
#include "units/scene/GoToPOITask.h"

class Unit;
class IUnitScene;

class TransportToPOITask : public GenericTask, public ITaskWithDestination {
public:
    TransportToPOITask(Unit* unit, IUnitScene* scene, PoiType poiType, bool searchOutsideCity);
    TaskRoutine Execute() override;
    void Abort() override;
    engine::Vector3 GetDestination() override;
    bool CanMove() override { return true; }
    bool ShouldDrawPath() override { return solveSceneTask ? solveSceneTask->ShouldDrawPath() : true; }
    bool PathFailed() const override { return false; }

    virtual TaskRoutine ActionOnArrival() = 0;
    // The scene still stands and its open work calls for this kind of squad.
    virtual bool DecideReturnWhenInBase();

    Unit* unit;
    SceneRef scene;
    PoiType poiType;
    std::shared_ptr<GoToPOITask> goToPOI;
    float waterRefillAmount = 0;
    std::shared_ptr<SolveSceneTask> solveSceneTask;

protected:
    // The scene-type flag the kind answers (police 1, medical 2, fire 4).
    virtual int NeededSceneType() const = 0;
    engine::Handle<Unit> unitLife_;
};

class TransportToHospitalTask : public TransportToPOITask {
public:
    TransportToHospitalTask(Unit* unit, IUnitScene* scene);
    TaskRoutine ActionOnArrival() override;

protected:
    int NeededSceneType() const override { return 2; }
};

class TransportToPoliceStationTask : public TransportToPOITask {
public:
    TransportToPoliceStationTask(Unit* unit, IUnitScene* scene);
    TaskRoutine ActionOnArrival() override;

protected:
    int NeededSceneType() const override { return 1; }
};

class TransportToFireStationTask : public TransportToPOITask {
public:
    TransportToFireStationTask(Unit* unit, IUnitScene* scene, bool searchOutsideCity);
    // Fills the tank up to the vehicle type's capacity.
    TaskRoutine ActionOnArrival() override;

protected:
    int NeededSceneType() const override { return 4; }
};

// The transport order of a squad leaving a scene, by the kind of place it
// drives to: fire station, police station or hospital; none for any other.
std::shared_ptr<TransportToPOITask> MakeTransportToPOITask(Unit* unit, IUnitScene* scene, PoiType poiType);
