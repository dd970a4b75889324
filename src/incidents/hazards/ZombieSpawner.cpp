#include "incidents/hazards/ZombieSpawner.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/hazards/SceneHorde.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "units/tasks/TaskExecuter.h"

namespace {

IHordeSites& Sites() { return SceneHorde::sites.Get(); }

void SetScenario(Scene* marker, bool scenario) {
    std::shared_ptr<IncidentInstance> instance = marker ? marker->Instance() : nullptr;
    if (!instance) return;
    instance->IsScenario = scenario;
    if (scenario) instance->disableScenarioIcon = true;
}

}  // namespace

ZombieSpawnerTask::ZombieSpawnerTask(Scene& site, IHord& horde, std::function<bool()> extraCondition)
    : scene(&site), adishonalExecutionConditions(std::move(extraCondition)) {
    Attach(horde);
    end = true;
    config = horde.GetConfig();
    if (!adishonalExecutionConditions) SetScenario(&site, true);
    timer = timeout = config.timeout;
    maxZombie = config.maxInfected;
    spawnDelayGTS = config.spawnDelayGTS;
    // Suspects already on the stage count as zombies of the horde.
    const int adopted = Sites().AdoptSuspects(site, Damager());
    for (int i = 0; i < adopted; ++i) horde.DealDamageToHorde(1);
}

void ZombieSpawnerTask::Attach(IHord& horde) {
    horde_ = &horde;
    auto* component = dynamic_cast<engine::Component*>(&horde);
    hordeTracked_ = component != nullptr;
    hordeLife_ = engine::Handle<engine::Component>(component);
}

IHord* ZombieSpawnerTask::Horde() const {
    if (!horde_ || (hordeTracked_ && !hordeLife_.IsAlive())) return nullptr;
    return horde_;
}

std::function<void()> ZombieSpawnerTask::Damager() const {
    return [count = killed] { ++*count; };
}

void ZombieSpawnerTask::NewParentScene(SceneHorde& horde) {
    if (Horde() != &horde) Attach(horde);
    end = false;
}

bool ZombieSpawnerTask::ShouldEnd() const {
    const Scene* marker = scene.Get();
    const IHord* horde = Horde();
    return !marker || marker->ended() || end || !horde || horde->GetApproxCount() == 0;
}

int ZombieSpawnerTask::ZombieCounter() const {
    Scene* marker = scene.Get();
    return marker ? Sites().ZombieCount(*marker) : 0;
}

engine::Vector3 ZombieSpawnerTask::RandomizePosition() { return {11, 0, GameRandom::Shared().Range(-11.0f, 11.0f)}; }

bool ZombieSpawnerTask::CheckExecutionConditions() {
    const Scene* marker = scene.Get();
    if (!marker || marker->ended()) return false;
    return !adishonalExecutionConditions || adishonalExecutionConditions();
}

void ZombieSpawnerTask::Abort() { SetScenario(scene.Get(), false); }

void ZombieSpawnerTask::SceneEnd() {
    Scene* marker = scene.Get();
    SetScenario(marker, false);
    if (config.logKilledInfecteds) engine::Log::Warning("Killed infecteds: " + std::to_string(*killed));
    if (*killed > 0 && marker && marker->incidentScene)
        marker->incidentScene->AddAarFormat("aar_infecteds_killed", {std::to_string(*killed)});
    auto* horde = dynamic_cast<SceneHorde*>(Horde());
    if (!horde || !marker) return;
    const engine::Vector3 a = horde->GetPosition(), b = marker->transform()->position();
    if ((a - b).SqrMagnitude() >= 1) return;
    const int survivors = Sites().SuspectCount(*marker);
    for (int i = 0; i < survivors; ++i) horde->DealDamageToHorde(-1);
}

TaskRoutine ZombieSpawnerTask::Execute() {
    while (true) {
        Scene* marker = scene.Get();
        if (!marker || marker->ended()) {
            SceneEnd();
            co_return;
        }
        if (end) {
            if (!Sites().HasItems(*marker)) {
                SceneEnd();
                if (marker->incidentScene) marker->incidentScene->Solve(false);
            }
            co_yield NextFrame();
            continue;
        }
        if (Sites().SquadsCount(*marker) > 0) {
            timer = timeout;
            if (ZombieCounter() < maxZombie) {
                const int n = GameRandom::Shared().Range(config.minMaxForSingleSpawn.x, config.minMaxForSingleSpawn.y + 1);
                for (int i = 0; i < n; ++i) {
                    IHord* horde = Horde();
                    if (!horde || horde->GetApproxCount() < 1) {
                        // The horde is used up while squads still fight at the site: the spawner ends.
                        engine::Log::Warning("you try spawn zombi who shoud not exists");
                        end = true;
                        break;
                    }
                    horde->DealDamageToHorde(1);
                    Sites().MakeZombie(*marker, RandomizePosition(), Damager());
                    engine::Log::Info("Zombi");
                }
                // The next group comes early once at most one zombie is left.
                co_yield WaitByGameplayTimeRoutine(spawnDelayGTS, [this] { return ZombieCounter() > 1; });
            }
        } else {
            timer -= Utils::GetGameplayClock().GameTimeDelta();
            if (timer <= 0) {
                SceneEnd();
                if (marker->incidentScene) marker->incidentScene->TimeOut();
                co_return;
            }
            co_yield NextFrame();
            continue;
        }
        marker = scene.Get();
        if (!marker) continue;
        if (!adishonalExecutionConditions || !marker->incidentScene || marker->incidentScene->howManyZombiInHord > 0) {
            co_yield NextFrame();
            continue;
        }
        // An event zone's site whose count is used up solves itself.
        Sites().EndEventZone(*marker);
        if (marker->incidentScene->howManyZombiInHord < 0)
            engine::Log::Error("why this.onsiteScene.IncidentScene.howManyZombiInHord < 0");
        SceneEnd();
        co_return;
    }
}

engine::Handle<engine::GameObject> RunZombieSpawner(const std::string& sceneId, engine::Transform* parent,
                                                   std::shared_ptr<ZombieSpawnerTask> task) {
    engine::Handle<engine::GameObject> object = engine::GameObject::Create(fmt::format("zombie-spawner-{0}", sceneId), parent);
    auto* runner = object->AddComponent<TaskExecuter>();
    runner->defaultUpdateCategory = UpdateCategory::ONSITE_SCENE;
    // The runner took its update category when it was added (none then):
    // enabled again, it is stepped with the on-site scenes.
    runner->SetEnabled(false);
    runner->SetEnabled(true);
    runner->EnqueueTask(std::move(task));
    return object;
}

IncidentZombieSpawner::IncidentZombieSpawner(Scene& owner, SceneHorde& horde) {
    const std::string sceneId = owner.incidentScene ? owner.incidentScene->id : std::string();
    spawnerName = fmt::format("zombie-spawner-{0}", sceneId);
    task = std::make_shared<ZombieSpawnerTask>(owner, horde);
    spanwerObject = RunZombieSpawner(sceneId, owner.transform(), task);
}
