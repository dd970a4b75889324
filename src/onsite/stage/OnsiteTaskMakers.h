#pragma once
// The tasks the stage queues and that the on-site tasks library makes: one
// table of makers, filled by whoever builds those tasks (tests record them).
// A maker left empty, or one that answers none, queues nothing.
#include <functional>
#include <memory>

class ITask;
class OnsiteScene;
class SquadObject;
class TeamMemberObject;

struct OnsiteTaskMakers {
    // The squad's check every 10 s of game time (members out, radio, leaving).
    std::function<std::shared_ptr<ITask>(SquadObject&, OnsiteScene&)> checkForNewTasks;
    // The squad waits until its members are back in the vehicle.
    std::function<std::shared_ptr<ITask>(SquadObject&, OnsiteScene&)> waitToLeave;
    // A member on foot chooses its next work.
    std::function<std::shared_ptr<ITask>(TeamMemberObject&, SquadObject&, OnsiteScene&)> findWork;
    // A suspect waits for someone to fight.
    std::function<std::shared_ptr<ITask>(OnsiteScene&, class SuspectObject&)> waitForTarget;

    static OnsiteTaskMakers& Current();
};
