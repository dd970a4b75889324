#pragma once
// The zombie spawner of a horde's fight scene: while squads stand on the
// scene's stage it sends zombies from its horde in small groups, waits, and
// sends more while fewer than the maximum are active; it counts the zombies
// killed for the report, gives the survivors back to a horde standing by
// when the fight ends, and times the fight out when no squad has been there
// for a while. Detached (end set) until a horde meets the scene. Main thread
// only; stepped by its own task runner in the ONSITE_SCENE category.
#include <functional>
#include <memory>
#include <string>

#include "app/config/events/EventConfig.h"
#include "engine/core/GameObject.h"
#include "units/tasks/GenericTask.h"

class IHord;
class Scene;
class SceneHorde;
class TaskExecuter;

class ZombieSpawnerTask : public GenericTask {
public:
    // extraCondition: an event zone's own site condition; a fight scene has
    // none, and its incident then counts as a scenario (solved only through
    // the spawner, never overrun).
    ZombieSpawnerTask(Scene& site, IHord& horde, std::function<bool()> extraCondition = nullptr);

    void NewParentScene(SceneHorde& horde);
    void SetEndOnFalse() { end = false; }
    bool ShouldEnd() const;
    void SceneEnd();
    int ZombieCounter() const;
    static engine::Vector3 RandomizePosition();

    TaskRoutine Execute() override;
    bool CheckExecutionConditions() override;
    void Abort() override;

    IHord* Horde() const;
    int Killed() const { return *killed; }

    engine::Handle<Scene> scene;
    HordeFightScene config;
    float timer = 0, timeout = 0, spawnDelayGTS = 0;
    int maxZombie = 0;
    bool end = true;
    std::function<bool()> adishonalExecutionConditions;

private:
    // The end action each zombie gets: it counts the kill.
    std::function<void()> Damager() const;
    void Attach(IHord& horde);

    IHord* horde_ = nullptr;
    // The horde as a component, when it is one (a walking horde, a stage
    // feeding itself): a destroyed horde reads as none.
    engine::Handle<engine::Component> hordeLife_;
    bool hordeTracked_ = false;
    std::shared_ptr<int> killed = std::make_shared<int>(0);
};

// The spawner's own object "zombie-spawner-{sceneId}" under parent, whose
// task runner, stepped with the on-site scenes, runs the task.
engine::Handle<engine::GameObject> RunZombieSpawner(const std::string& sceneId, engine::Transform* parent,
                                                   std::shared_ptr<ZombieSpawnerTask> task);

// The spawner of a fight scene: its own object under the scene marker with
// a task runner feeding the stage from the horde.
class IncidentZombieSpawner {
public:
    IncidentZombieSpawner(Scene& owner, SceneHorde& horde);

    engine::Handle<engine::GameObject> spanwerObject;
    std::string spawnerName;
    std::shared_ptr<ZombieSpawnerTask> task;
};
