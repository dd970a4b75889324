/*
 * Builds and drives the demo vehicles, each a runner with two flat sprites. Spawn registers the
 * template if needed, creates the object, dresses it through SetVehicle and attaches its runner to
 * a road node. EnqueuePatrol is a separate call, made after Spawn so that the district and start
 * position are known. The patrol task collects its road connections once, when it is constructed,
 * then alternates between a drive and a wait for as long as its runner exists.
 */
#include "units/demo/DemoUnit.h"

#include <algorithm>
#include <random>

#include "app/config/IncidentsConfig.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/path/GraphNode.h"
#include "engine/path/Seeker.h"
#include "engine/render/RenderComponents.h"
#include "foundation/assets/TemplateDatabase.h"
#include "mapdata/roads/NavConnection.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "units/movement/MapMoveTask.h"
#include "units/tasks/PatrolTask.h"
#include "units/tasks/TaskExecuter.h"

// ---- DemoPatrolTask ----------------------------------------------------------

DemoPatrolTask::DemoPatrolTask(TaskExecuter* taskExecuter, District* district, float maxRange, float minRange,
                               bool drawLine, float waitTimeMin, float waitTimeMax)
    : waitTimeMin(waitTimeMin),
      waitTimeMax(waitTimeMax),
      minRange(minRange),
      drawLine(drawLine),
      district(district),
      taskExecuter_(taskExecuter) {
    // Without a runner the connections stay empty, and Execute then ends at its first check.
    if (!taskExecuter || !taskExecuter->transform()) return;
    startPosition = taskExecuter->transform()->position();
    if (district) connections = district->GetNavConnectionsInRange(startPosition, maxRange);
}

TaskRoutine DemoPatrolTask::Execute() {
    // One generator serves every demo patrol, so the tasks draw from a single shared sequence.
    static std::mt19937 random{IncidentsConfig::OwnDrawSeed()};
    for (;;) {
        TaskExecuter* runner = taskExecuter_.Get();
        // An empty list leaves no target to pick, so the patrol ends instead of looping without a
        // drive.
        if (!runner || connections.empty()) co_return;
        // The minimum range is measured from where the runner stands now, while the connections
        // were gathered around the start position.
        const engine::Vector3 target = PickPatrolTarget(connections, runner->transform()->position(), minRange);
        currentMoveTask = std::make_shared<MapMoveTask>(*runner, target, drawLine, 0, false, nullptr, false);
        co_yield currentMoveTask;
        currentMoveTask = nullptr;
        if (!taskExecuter_.Get()) co_return;
        // The distribution needs an upper bound no lower than the lower one. Taking the larger
        // value turns a swapped pair such as 5 and 2 into a fixed wait of 5.
        std::shared_ptr<ITask> wait = std::make_shared<WaitTask>(
            std::uniform_real_distribution<float>(waitTimeMin, std::max(waitTimeMin, waitTimeMax))(random));
        co_yield wait;
    }
}

// Only a drive under way is stopped here; during a wait the field is null.
void DemoPatrolTask::Abort() {
    if (currentMoveTask) currentMoveTask->Abort();
    currentMoveTask = nullptr;
}

// ---- DemoUnit ----------------------------------------------------------------

void DemoUnit::SetVehicle(const std::string& vehicleTypeId) {
    const VehicleType* type = GameContent::instance().GetVehicleTypeById(vehicleTypeId);
    if (!type) {
        engine::Log::Warning("Demo unit: no vehicle type " + vehicleTypeId);
        return;
    }
    using T = ManagementObject::ObjectType;
    // Checked before either sprite is touched, so a rejected type leaves the icon and the colour
    // as they were.
    if (type->Type != T::POLICE && type->Type != T::MEDICAL && type->Type != T::FIRE && type->Type != T::ARMY) {
        engine::Log::Warning("Demo unit: vehicle " + vehicleTypeId + " is of no service a demo unit shows");
        return;
    }
    if (vehicleSprite) vehicleSprite->sprite = type->LoadIcon();
    if (backgroundSprite) backgroundSprite->color = UnitColors::GetColor(unitColors, type->Type);
}

void DemoUnit::EnqueuePatrol() {
    if (!taskExecuter) return;
    taskExecuter->EnqueueTask(std::make_shared<DemoPatrolTask>(taskExecuter, district.Get(), MAX_PATROL_RANGE,
                                                               MIN_PATROL_RANGE, true, 2, 5));
}

void DemoUnit::RegisterTemplate() {
    TemplateDatabase* db = TemplateDatabase::instance();
    // This check lets Spawn call the function every time without adding the template twice.
    if (!db || db->Exists(kTemplate)) return;
    db->AddToDatabase(kTemplate, [](engine::GameObject& root) {
        auto* unit = root.AddComponent<DemoUnit>();
        unit->taskExecuter = root.AddComponent<TaskExecuter>();
        root.AddComponent<engine::Seeker>();
        // The disc behind, the icon a little above it, both flat on the map.
        for (bool icon : {false, true}) {
            engine::GameObject* part = engine::GameObject::Create(icon ? "Vehicle" : "Background", root.transform()).Get();
            part->transform()->SetLocalPosition({0, icon ? 0.002f : 0.001f, 0});
            part->transform()->SetLocalScale({0.05f, 0.05f, 0.05f});
            // The unit keeps a plain pointer to the renderer, which the child's component owns, so
            // it holds only as long as that child does.
            auto* sprite = part->AddComponent<engine::SpriteRendererComponent>()->renderer.get();
            (icon ? unit->vehicleSprite : unit->backgroundSprite) = sprite;
        }
    });
}

DemoUnit* DemoUnit::Spawn(engine::Transform& parent, const std::string& vehicleId, District* district,
                          engine::GraphNode& node) {
    RegisterTemplate();
    TemplateDatabase* db = TemplateDatabase::instance();
    if (!db) return nullptr;
    engine::GameObject* object = db->Spawn(kTemplate).Get();
    auto* unit = object ? object->GetComponent<DemoUnit>() : nullptr;
    // Later steps use the runner without testing it, so an object lacking one is refused here.
    if (!unit || !unit->taskExecuter) return nullptr;
    object->transform()->SetParent(&parent, false);
    unit->SetVehicle(vehicleId);
    unit->SetDistrict(district);
    unit->taskExecuter->maxSpeed = 0.5f;
    unit->taskExecuter->acceleration = 0.1f;
    const engine::Vector3 at = node.WorldPosition();
    // Set after the parenting, so the parent's transform does not shift the unit off the node.
    object->transform()->SetPosition(at);
    unit->taskExecuter->SetAttachedToNode(at);
    return unit;
}
