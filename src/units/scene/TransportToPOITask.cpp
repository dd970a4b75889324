/*
 * Takes a unit to a station, performs the action of the concrete kind there and then decides
 * whether it goes back to its scene. The base class owns this sequence, and the subclasses supply
 * ActionOnArrival: dropping people off or refilling water. The way back is a SolveSceneTask run
 * inside this order, so Abort and GetDestination pass through to it once it exists. Unit and scene
 * may vanish during the waits, so both are looked up through handles.
 */
#include "units/scene/TransportToPOITask.h"

#include "app/config/DevSection.h"
#include "app/config/FireParametersConfig.h"
#include "foundation/updates/UtilsGameTime.h"
#include "model/catalogue/VehicleType.h"
#include "model/squads/Squad.h"
#include "units/scene/IUnitScene.h"
#include "units/tasks/RoutineStepper.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Unit.h"

TransportToPOITask::TransportToPOITask(Unit* unit, IUnitScene* scene, PoiType poiType, bool searchOutsideCity)
    : unit(unit), scene(scene), poiType(poiType), unitLife_(unit) {
    // The destination is always the unit's own station type; the kind's type is only kept.
    goToPOI = std::make_shared<GoToPOITask>(unit, unit ? unit->GetPoiType() : poiType, true, std::nullopt,
                                            searchOutsideCity);
    waterRefillAmount = DevSection<FireParametersConfig>().waterRefillAmount;
}

bool TransportToPOITask::DecideReturnWhenInBase() {
    IUnitScene* s = scene.Get();
    // A return needs at least one shared type bit. With a scene type of 3 and a needed type of 2
    // the result is 2, so the unit returns; with a scene type of 1 it is 0 and the unit stays.
    return s && !s->ended() && (s->sceneType() & NeededSceneType()) != 0;
}

TaskRoutine TransportToPOITask::Execute() {
    {
        TaskStepper trip(goToPOI);
        TaskValue value;
        while (trip.Step(value)) co_yield value;
    }
    Unit* u = unitLife_.Get();
    if (!u) co_return;
    u->TransportedToPOI();
    {
        RoutineStepper action(ActionOnArrival());
        TaskValue value;
        while (action.Step(value)) co_yield value;
    }
    // The action may have taken many frames, so the unit is looked up again before its squad is
    // used.
    if (!(u = unitLife_.Get())) co_return;
    if (DecideReturnWhenInBase()) {
        solveSceneTask = std::make_shared<SolveSceneTask>(u, scene.Get(), u->squad.get(), true);
        // The solve order is stepped here and not queued, so this task calls TaskStarted and
        // TaskEnded for it; without the first the unit would not be listed as on its way.
        solveSceneTask->TaskStarted();
        {
            TaskStepper back(solveSceneTask);
            TaskValue value;
            while (back.Step(value)) co_yield value;
        }
        if (solveSceneTask) solveSceneTask->TaskEnded();
        co_return;
    }
    if (!u->squad || u->squad->Type() != ManagementObject::ObjectType::FIRE) u->TellOnRadioResolved();
}

// Aborts both legs that exist; solveSceneTask is null until a return has been decided.
void TransportToPOITask::Abort() {
    if (goToPOI) goToPOI->Abort();
    if (solveSceneTask) solveSceneTask->Abort();
}

engine::Vector3 TransportToPOITask::GetDestination() {
    if (solveSceneTask) return solveSceneTask->GetDestination();
    return goToPOI->GetDestination();
}

TransportToHospitalTask::TransportToHospitalTask(Unit* unit, IUnitScene* scene)
    : TransportToPOITask(unit, scene, PoiType::HOSPITAL, false) {}

TaskRoutine TransportToHospitalTask::ActionOnArrival() {
    if (Unit* u = unitLife_.Get(); u && u->squad) u->squad->DropOffTransported();
    co_yield NextFrame();
}

TransportToPoliceStationTask::TransportToPoliceStationTask(Unit* unit, IUnitScene* scene)
    : TransportToPOITask(unit, scene, PoiType::POLICE_STATION, false) {}

TaskRoutine TransportToPoliceStationTask::ActionOnArrival() {
    if (Unit* u = unitLife_.Get(); u && u->squad) u->squad->DropOffTransported();
    co_yield NextFrame();
}

TransportToFireStationTask::TransportToFireStationTask(Unit* unit, IUnitScene* scene, bool searchOutsideCity)
    : TransportToPOITask(unit, scene, PoiType::FIRE_STATION, searchOutsideCity) {}

// Adds water each frame in proportion to game time until the tank is full. With a refill amount of
// 50 and a delta of 0.1, one step adds 5. A full tank ends the action before its first yield.
TaskRoutine TransportToFireStationTask::ActionOnArrival() {
    for (;;) {
        Unit* u = unitLife_.Get();
        if (!u || !u->squad) co_return;
        const ::VehicleType* vehicle = u->squad->VehicleType();
        if (!vehicle || u->squad->WaterAmount >= vehicle->WaterCapacity) co_return;
        u->squad->AddWater(waterRefillAmount * Utils::GetGameplayClock().GameTimeDelta());
        co_yield NextFrame();
    }
}

// Gives null for other station types, so callers must check the result. Fire station trips made
// here do not search outside the city.
std::shared_ptr<TransportToPOITask> MakeTransportToPOITask(Unit* unit, IUnitScene* scene, PoiType poiType) {
    switch (poiType) {
        case PoiType::FIRE_STATION: return std::make_shared<TransportToFireStationTask>(unit, scene, false);
        case PoiType::POLICE_STATION: return std::make_shared<TransportToPoliceStationTask>(unit, scene);
        case PoiType::HOSPITAL: return std::make_shared<TransportToHospitalTask>(unit, scene);
        default: return nullptr;
    }
}
