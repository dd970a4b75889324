#include "onsite/items/TeamMemberObject.h"

#include <algorithm>
#include <typeinfo>

#include <fmt/format.h>

#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/OnsiteScene.h"
#include "units/tasks/TaskExecuter.h"

std::string TeamMemberObject::GetTeamMemberId(const TeamMember& member) {
    std::string cls = typeid(member).name();
    // The bare class name, without the compiler's length prefix.
    cls.erase(0, cls.find_first_not_of("0123456789"));
    const std::string name = member.appearance ? member.appearance->FullName() : std::string();
    return fmt::format("{}{}-{}", cls, name, static_cast<const void*>(&member));
}

TaskExecuter* TeamMemberObject::Runner() const {
    engine::GameObject* go = sceneObject.Get();
    return go ? go->GetComponent<TaskExecuter>() : nullptr;
}

void TeamMemberObject::DespawnFromOnSite() {
    if (TaskExecuter* runner = Runner()) runner->AbortAllTasks();
    if (WorkingOn) WorkingOn->RemoveFromWorkingMembers(this);
    WorkingOn = nullptr;
}

void TeamMemberObject::StopWorking() {
    if (squadObject) squadObject->SquadMemberEnterCar(this);
    if (!onsite || !member) return;
    auto& list = onsite->teamMembers;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    onsite->SendToOnsitePool(GetTeamMemberId(*member), this, true);
}
