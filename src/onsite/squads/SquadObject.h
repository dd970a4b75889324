#pragma once
// A squad on the stage: its vehicle's scene object with the vehicle's task
// runner and car component, its map unit (a handle), its members on foot and
// what it runs once it has left.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "mapdata/roads/PathLineFactory.h"
#include "onsite/stage/IHasOnsiteTemplate.h"

class OnsiteCar;
class OnsiteScene;
class Squad;
class TaskExecuter;
class TeamMemberObject;
class Unit;

class SquadObject : public IHasOnsiteTemplate {
public:
    SquadObject(std::shared_ptr<Squad> squad, OnsiteScene* scene, engine::GameObject* go, std::string templateId);

    // The squad's pool key: its name and id.
    static std::string GetSquadId(const Squad& squad);

    engine::GameObject* GO() const override { return go.Get(); }
    void DespawnFromOnSite() override;
    void ClearState() override;
    std::string GetNameForPool() const override { return templateId; }

    TaskExecuter* Runner() const;
    OnsiteCar* Car() const;
    Unit* MapUnit() const { return unit.Get(); }
    // Members on foot.
    void SquadMemberLeaveCar(TeamMemberObject* member);
    void SquadMemberEnterCar(TeamMemberObject* member);
    bool AnyMemberOnFoot() const { return !spawnedTeamMembers.empty(); }
    // The leaving squad's route on the city map to where its unit goes next,
    // asked of the map unit; run on the stage (it ends with it). A line left
    // from an earlier leave is replaced.
    engine::Routine SpawnLeaveLine(engine::Vector3 target);
    void DestroyLeaveLines();

    std::shared_ptr<Squad> squad;
    OnsiteScene* onsiteScene = nullptr;
    engine::Handle<engine::GameObject> go;
    engine::Handle<Unit> unit;
    std::string templateId;
    std::vector<TeamMemberObject*> spawnedTeamMembers;
    std::function<void()> interventionInterruptedFor;
    // The wait for the members to get back in, while it runs.
    std::weak_ptr<class ITask> waitToLeave;
    std::shared_ptr<PathLineFactory::PathLine> outerLeaveLine;
    // Bumped as the lines go, so that an answer still on its way is dropped.
    int leaveLineGeneration = 0;
};
