#pragma once
// The orders that send a unit to an incident scene. SolveSceneTask drives (or
// chases a moving scene), waits while the scene's call is being talked
// through, hands the squad to the scene's on-site simulation and stays
// committed while that exists. GoToTheSceneAndWaitTask gathers the police
// units sent together before they go in; StickToTargetTask keeps a chaser on
// the object it caught up with.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "units/scene/IUnitScene.h"
#include "units/tasks/GenericTask.h"
#include "units/tasks/RoutineStepper.h"

class Unit;
class Squad;
class ChaseTask;
namespace engine {
class Component;
}

// A scene as an order holds it: the interface, and a handle to the marker's
// component (when it has one) that tells when the marker is gone.
class SceneRef {
public:
    SceneRef() = default;
    explicit SceneRef(IUnitScene* scene);
    IUnitScene* Get() const;

private:
    IUnitScene* scene_ = nullptr;
    engine::Handle<engine::Component> life_;
    bool tracked_ = false;
};

class SolveSceneTask : public ITask, public ITaskWithDestination {
public:
    // The scene a task goes to solve, when it is a solve order.
    static IUnitScene* SceneOf(const ITask* task);
    SolveSceneTask(Unit* unit, IUnitScene* scene, Squad* squad, bool moveToIncidentBeforeSolving);

    TaskRoutine Execute() override;
    void TaskStarted() override;
    void Abort() override;
    void TaskEnded() override;
    bool CheckExecutionConditions() override { return true; }
    void MyOnDestroy() override {}

    engine::Vector3 GetDestination() override;
    bool CanMove() override;
    bool ShouldDrawPath() override;
    bool PathFailed() const override { return false; }

    bool IsMoving() const { return move != nullptr || chase != nullptr; }
    void SetTagScene(IUnitScene* scene);
    IUnitScene* Scene() const { return sceneRef.Get(); }

    SceneRef sceneRef;
    // The scene as given (for the model's look-ups; may be gone: check Scene()).
    IUnitScene* scene;
    Unit* unit;
    std::shared_ptr<ITask> move;
    std::shared_ptr<ChaseTask> chase;
    Squad* squad;
    bool moveToIncidentBeforeSolving;
    bool enteredOnsite = false;
    // The squad entered the site (the site keeps its squad object).
    bool squadObject = false;
    // Set while the order itself reports its end: the unit's state then
    // treats the runner's finish as the order's (a finished move inside the
    // order is not).
    bool reportsFinish = false;

private:
    void RemoveFromUnitsOnWay(IUnitScene& s);
    TaskRoutine Arrival();
    ITaskWithDestination* Move() const;
};

class GoToTheSceneAndWaitTask : public ITask {
public:
    // A squared distance.
    static constexpr float MIN_DISTANCE = 0.03f;

    GoToTheSceneAndWaitTask(IUnitScene* scene, Unit* unit, std::string dispatcherName);

    TaskRoutine Execute() override;
    void TaskStarted() override {}
    void Abort() override;
    void TaskEnded() override {}
    bool CheckExecutionConditions() override;
    void MyOnDestroy() override {}

    SceneRef sceneRef;
    Unit* unit;
    engine::Handle<engine::Component> unitLife;
    std::string dispatcherName;
    std::shared_ptr<ITask> move;
    bool radio = false;

private:
    bool PoliceStillOnTheWay(IUnitScene& s);
};

class StickToTargetTask : public GenericTask {
public:
    StickToTargetTask(Unit* unit, IFollowable* target);
    TaskRoutine Execute() override;
    void Abort() override {}

    Unit* unit;
    IFollowable* target;
    // Tells when a target that is a component (a task runner) is gone.
    engine::Handle<engine::Component> targetLife;
    bool targetTracked = false;
    float dutyTime = 0;
};
