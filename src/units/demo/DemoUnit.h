#pragma once
// The decorative vehicles of the menu's demo city: a vehicle icon on a disc
// of its service's colour, a task runner driving between road points of a
// district with pauses. No squad, status or radio.
#include <memory>
#include <string>
#include <vector>

#include "city/area/District.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "units/unit/UnitColors.h"
#include "units/tasks/GenericTask.h"

namespace engine {
class GraphNode;
class SpriteRenderer;
class Transform;
}  // namespace engine
class NavConnection;

// Drives a runner to random road points of a district (at least minRange
// from where it stands, among those within maxRange of its start), waiting
// a random time between legs, until aborted.
class DemoPatrolTask : public GenericTask {
public:
    DemoPatrolTask(TaskExecuter* taskExecuter, District* district, float maxRange, float minRange, bool drawLine,
                   float waitTimeMin, float waitTimeMax);
    TaskRoutine Execute() override;
    void Abort() override;

    float waitTimeMin, waitTimeMax, minRange;
    std::vector<std::shared_ptr<NavConnection>> connections;
    std::shared_ptr<ITask> currentMoveTask;
    bool drawLine;
    engine::Handle<District> district;
    engine::Vector3 startPosition{};

private:
    engine::Handle<TaskExecuter> taskExecuter_;
};

class DemoUnit : public engine::Component, public IHasTaskExecuter {
public:
    static constexpr float MIN_PATROL_RANGE = 0.6f;
    static constexpr float MAX_PATROL_RANGE = 0.9f;
    static constexpr const char* kTemplate = "DemoUnit";

    engine::SpriteRenderer* vehicleSprite = nullptr;
    engine::SpriteRenderer* backgroundSprite = nullptr;
    UnitColors unitColors;
    engine::Handle<District> district;
    TaskExecuter* taskExecuter = nullptr;

    // Shows the vehicle type's icon on its service's colour. An id the
    // catalogue lacks, or a service other than the four, is logged and
    // leaves the unit as it was.
    void SetVehicle(const std::string& vehicleTypeId);
    void SetDistrict(District* d) { district = d; }
    void SetTaskExecuter(TaskExecuter* runner) { taskExecuter = runner; }
    // Queues the demo patrol in the district directly on the runner.
    void EnqueuePatrol();
    TaskExecuter* GetTaskExecuter() override { return taskExecuter; }

    // Registers the template (once) with the scene's template database.
    static void RegisterTemplate();
    // A demo unit of the vehicle type under the parent, of the district, its
    // runner (maximum speed 0.5, acceleration 0.1) attached to the node where
    // the unit is placed; none without a template database or for a vehicle
    // it cannot show.
    static DemoUnit* Spawn(engine::Transform& parent, const std::string& vehicleId, District* district,
                           engine::GraphNode& node);
};
