#pragma once
// The tasks on a squad's own runner: the check every 10 s of game time
// (members out, needs radioed, leaving with the people it carries), the wait
// until the squad may leave, and a police squad's wait for back-up.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "units/tasks/GenericTask.h"

class OnsiteScene;
class SquadObject;

class CheckForNewTasks : public ITask {
public:
    static constexpr float CHECK_PERIOD = 10;

    CheckForNewTasks(SquadObject& squadObj, OnsiteScene& onsiteScene);
    TaskRoutine Execute() override;
    void TaskStarted() override {}
    void Abort() override {}
    void TaskEnded() override {}
    bool CheckExecutionConditions() override { return true; }
    void MyOnDestroy() override {}

    // One pass over the members still in the vehicle.
    void CheckPass();

    SquadObject* squadObj;
    OnsiteScene* onsiteScene;
    // No member of the squad was out of the vehicle after the last pass.
    bool DoingNothing = false;

private:
    OnsiteScene* Stage() const;
    engine::Handle<engine::Component> stageLife_;
};

class WaitToLeaveTask : public GenericTask {
public:
    WaitToLeaveTask(SquadObject& squadObject, OnsiteScene& onsiteScene);
    TaskRoutine Execute() override;
    void Abort() override {}
    bool CanLeave();

    SquadObject* squadObject;
    OnsiteScene* onsiteScene;

private:
    engine::Handle<engine::Component> stageLife_;
};

// Built though nothing queues it yet: a police squad waits while police
// still on the way are needed to match the suspects' weapons.
class WaitForBackupTask : public GenericTask {
public:
    WaitForBackupTask(OnsiteScene& onsiteScene, SquadObject& squad);
    TaskRoutine Execute() override;
    void Abort() override {}
    bool CheckIfBackupNeeded();

    OnsiteScene* onsiteScene;
    SquadObject* squad;

private:
    engine::Handle<engine::Component> stageLife_;
};

namespace OnsiteTaskSupport {
// The squad's leave actions: its unit drives its suspects to the police
// station or its injured to hospital.
std::function<void()> LeaveWithSuspects(SquadObject& squadObject);
std::function<void()> LeaveWithInjured(SquadObject& squadObject);
// Count of people of each kind in the squad's vehicle.
int SuspectsInVehicle(const SquadObject& squadObject);
int InjuredInVehicle(const SquadObject& squadObject);
// The squad asks once per scene for police or medics; only the first to ask speaks.
void AskOnce(std::vector<SquadObject*>& list, SquadObject& squadObject, const char* message);
}  // namespace OnsiteTaskSupport
