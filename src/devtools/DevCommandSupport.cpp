#include "devtools/DevCommandSupport.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/path/Pathfinder.h"
#include "mapdata/roads/RoadGraph.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

namespace DevCommands {

const RoadGraph* FindRoads() {
    if (engine::Pathfinder* paths = engine::Pathfinder::Active())
        for (std::size_t i = 0; i < paths->GraphCount(); ++i)
            if (const auto* roads = dynamic_cast<const RoadGraph*>(paths->Graph(static_cast<int>(i)))) return roads;
    return nullptr;
}

const RoadGraph& Roads() {
    if (const RoadGraph* roads = FindRoads()) return *roads;
    throw std::runtime_error("no road graph: no city is set up");
}

void FinishRunningDutyWithReputation() {
    AddDebugReputation(1000);
    DutyController().ForceFinishDuty(ForceFinishType::SOLVE_ALL, false, "");
}

std::vector<engine::GameObject*> AllSceneObjects() {
    std::vector<engine::GameObject*> objects;
    std::vector<engine::Transform*> pending;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
        if (engine::Scene* scene = engine::SceneManager::GetSceneAt(i)) {
            const std::vector<engine::GameObject*> roots = scene->GetRootGameObjects();
            for (auto it = roots.rbegin(); it != roots.rend(); ++it) pending.push_back((*it)->transform());
        }
    while (!pending.empty()) {
        engine::Transform* node = pending.back();
        pending.pop_back();
        objects.push_back(node->gameObject());
        const std::vector<engine::Transform*>& children = node->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
    }
    return objects;
}

engine::GameObject* FindSceneObject(const std::string& name) {
    for (engine::GameObject* object : AllSceneObjects())
        if (object->name == name) return object;
    return nullptr;
}

void MarkGameCheated() {
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) game->cheatsUsed = true;
}

engine::ConsoleCommand Marking(engine::ConsoleCommand command) {
    // A command that fails has changed nothing: only a run to its end marks.
    command.invoke = [inner = std::move(command.invoke)](const std::vector<engine::ConsoleValue>& values) {
        inner(values);
        MarkGameCheated();
    };
    return command;
}

void NotAvailable(std::string_view command) {
    engine::Log::Error(fmt::format("{}: not available in this build", command));
}

}  // namespace DevCommands
