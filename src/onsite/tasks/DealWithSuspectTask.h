#pragma once
// A member deals with a suspect not yet in chains: fights a fighting one,
// arrests one that goes to prison, fines one with a bill and reprimands the
// rest. Each sub-task walks to the suspect and works down the suspect's work.
#include <memory>

#include "onsite/tasks/BaseOnsiteTask.h"

class FightTask;
class OnsiteScene;
class SquadObject;
class SuspectObject;
struct SuspectRecord;

class DealWithSuspectTask : public BaseOnsiteTask {
public:
    DealWithSuspectTask(TeamMemberObject& member, SquadObject& squadObject, OnsiteItemObject& item,
                        OnsiteScene& onsiteScene, float computedPriority);
    TaskRoutine Execute() override;
    void Abort() override;
    void TaskEnded() override;
    bool GoesOnDuringFights() const override { return true; }

    SquadObject* squadObject;
    OnsiteScene* onsiteScene;
    SuspectObject* suspect;
    std::shared_ptr<Vector3MoveTask> move;
    std::shared_ptr<FightTask> fight;
    std::shared_ptr<ITask> giveTicket, putInCuffs, reprimandTask;
};

// The three sub-tasks share their condition: the base one, the item not
// done and the suspect calm (SUSPECT).
class SuspectSubTask : public BaseOnsiteTask {
public:
    SuspectSubTask(TeamMemberObject& member, OnsiteItemObject& item, OnsiteScene& onsiteScene, float computedPriority);
    bool CheckExecutionConditions() override;
    void Abort() override;
    bool GoesOnDuringFights() const override { return true; }

    OnsiteScene* onsiteScene;
    SuspectObject* suspect;
    std::shared_ptr<Vector3MoveTask> move;

protected:
    // The suspect's work amount, set to start when no work has begun on it yet.
    float& StartWork(float start);
    bool Chained() const;
    bool Fighting() const;
};

class PutInCuffsTask : public SuspectSubTask {
public:
    PutInCuffsTask(OnsiteScene& onsiteScene, TeamMemberObject& member, OnsiteItemObject& item, float computedPriority,
                   float cuffingWork);
    TaskRoutine Execute() override;
    float cuffingWork;
};

class GiveTicketTask : public SuspectSubTask {
public:
    GiveTicketTask(OnsiteScene& onsiteScene, TeamMemberObject& member, OnsiteItemObject& item, float computedPriority);
    TaskRoutine Execute() override;
    int ticketValue;
};

class ReprimandTask : public SuspectSubTask {
public:
    // A negative work amount takes the configured default.
    ReprimandTask(OnsiteScene& onsiteScene, TeamMemberObject& member, OnsiteItemObject& item, float computedPriority,
                  float workAmount);
    TaskRoutine Execute() override;
    float workAmount;
};
