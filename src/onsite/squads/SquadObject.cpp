#include "onsite/squads/SquadObject.h"

#include <algorithm>

#include "model/squads/Squad.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/vehicle/OnsiteCar.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Unit.h"

SquadObject::SquadObject(std::shared_ptr<Squad> squad, OnsiteScene* scene, engine::GameObject* go,
                         std::string templateId)
    : squad(std::move(squad)), onsiteScene(scene), go(go), templateId(std::move(templateId)) {}

std::string SquadObject::GetSquadId(const Squad& squad) { return squad.Name + squad.squadId; }

TaskExecuter* SquadObject::Runner() const {
    engine::GameObject* g = go.Get();
    return g ? g->GetComponent<TaskExecuter>() : nullptr;
}

OnsiteCar* SquadObject::Car() const {
    engine::GameObject* g = go.Get();
    return g ? g->GetComponent<OnsiteCar>() : nullptr;
}

void SquadObject::SquadMemberLeaveCar(TeamMemberObject* member) {
    if (std::find(spawnedTeamMembers.begin(), spawnedTeamMembers.end(), member) == spawnedTeamMembers.end())
        spawnedTeamMembers.push_back(member);
}

void SquadObject::SquadMemberEnterCar(TeamMemberObject* member) {
    spawnedTeamMembers.erase(std::remove(spawnedTeamMembers.begin(), spawnedTeamMembers.end(), member),
                             spawnedTeamMembers.end());
}

void SquadObject::DespawnFromOnSite() {
    if (TaskExecuter* runner = Runner()) runner->AbortAllTasks();
}

void SquadObject::ClearState() {
    spawnedTeamMembers.clear();
    interventionInterruptedFor = nullptr;
    if (OnsiteCar* car = Car()) car->UnsubscribeFromEvents();
}
