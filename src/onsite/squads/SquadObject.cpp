#include "onsite/squads/SquadObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "model/duty/GameManager.h"
#include "model/squads/Squad.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/squads/OnsiteCar.h"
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
    // The pooled object serves the squad's next visit: a leave action kept
    // from this one would send it off again as soon as it has driven in.
    interventionInterruptedFor = nullptr;
    DestroyLeaveLines();
}

engine::Routine SquadObject::SpawnLeaveLine(engine::Vector3 target) {
    engine::Handle<Unit> mapUnit = unit;
    if (!mapUnit.Get()) co_return;
    const int generation = leaveLineGeneration;
    auto holder = std::make_shared<Unit::MovePath>();
    co_yield mapUnit->GetMovePath(target, holder);
    // The squad left, or was sent elsewhere, while the path was searched.
    if (generation != leaveLineGeneration || !mapUnit.Get()) co_return;
    DestroyLeaveLines();
    const std::vector<engine::Vector3>& points = holder->responseObject;
    if (points.size() <= 1) co_return;
    outerLeaveLine = PathLineFactory::CreateLine(points, "SquadObjectLine", PathLineFactory::PathLineType::OUTER,
                                                 mapUnit->gameObject(), false);
    // The points are world points: the line must not move with the unit.
    if (engine::GameObject* object = outerLeaveLine ? outerLeaveLine->lineObject.Get() : nullptr)
        object->transform()->SetParent(nullptr, false);
    if (GameManager* duty = GameManager::instance(); duty && duty->IsSelected(mapUnit.Get()))
        PathLineHolder::Current().ChangePathColor(mapUnit->gameObject(), true);
}

void SquadObject::DestroyLeaveLines() {
    ++leaveLineGeneration;
    if (outerLeaveLine) {
        PathLineHolder::Current().DeletePathLine(outerLeaveLine);
        if (engine::GameObject* object = outerLeaveLine->lineObject.Get()) engine::Object::Destroy(object);
        outerLeaveLine.reset();
    }
    if (Unit* mapUnit = unit.Get(); mapUnit && mapUnit->gameObject())
        PathLineHolder::Current().DeletePathLine(mapUnit->gameObject());
}

void SquadObject::ClearState() {
    // Its drive-in or drive-out stops now, not when the pooled object is
    // next used: the duty's end counts the move orders still registered.
    DespawnFromOnSite();
    spawnedTeamMembers.clear();
    if (OnsiteCar* car = Car()) car->UnsubscribeFromEvents();
}
