#pragma once
// Helpers the command sets share: the current game or a failure, the answer of
// a command whose subsystem is not in this build, and splitting typed lists.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/console/ConsoleCommand.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

class GameManager;
class LevelData;
class RoadGraph;

namespace DevCommands {

// The current game; throws (the console shows the failure) when none is loaded.
LevelData& Game();
std::shared_ptr<LevelData> GameShared();
// The gameplay scene's duty controller; throws when the scene is not loaded.
GameManager& DutyController();

// The road graph of the path finding; none when no city is set up.
const RoadGraph* FindRoads();
// The same, throwing (the console shows the failure) when there is none.
const RoadGraph& Roads();

// Reputation of the developer's own; throws without a game.
void AddDebugReputation(int32_t amount);
// Adds 1000 reputation and finishes the running duty with everything solved.
// Needs no command set: the duty switch outlives the scene's one.
void FinishRunningDutyWithReputation();

// Every component of the type in the loaded scenes, inactive objects included.
template <class T>
std::vector<T*> InLoadedScenes() {
    std::vector<T*> found;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
        if (engine::Scene* scene = engine::SceneManager::GetSceneAt(i))
            for (engine::GameObject* root : scene->GetRootGameObjects())
                for (T* component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
    return found;
}

// Every scene object of the loaded scenes, inactive ones included, parents
// before their children.
std::vector<engine::GameObject*> AllSceneObjects();
// The first scene object of that name; none when there is none.
engine::GameObject* FindSceneObject(const std::string& name);

// Marks the current game as cheated, as the cheats do; the flag goes into
// its saves. Nothing without a game.
void MarkGameCheated();
// The same command, marking the game once it has run: for the developer
// commands outside the two command sets that change the game.
engine::ConsoleCommand Marking(engine::ConsoleCommand command);

// The one error line of a command whose subsystem this build does not have.
void NotAvailable(std::string_view command);

// Words split at white space, empty ones dropped.
std::vector<std::string> SplitWords(std::string_view text);
// Parts split at commas, kept as they are (empty ones too).
std::vector<std::string> SplitCommas(std::string_view text);

// A table entry with the parameters of the real command whose call only says
// that it is not available in this build.
template <class T, class... A>
engine::ConsoleMethod<T> Unavailable(std::string name, std::vector<engine::ConsoleArg> args = {}) {
    auto params = engine::console_detail::BuildParams(name, std::move(args),
                                                      engine::console_detail::DeducedParams<A...>());
    auto call = [name](T&, const std::vector<engine::ConsoleValue>&) { NotAvailable(name); };
    return engine::ConsoleMethod<T>{name, {}, std::move(params), std::move(call), {}};
}

}  // namespace DevCommands
