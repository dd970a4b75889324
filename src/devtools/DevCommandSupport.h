#pragma once
// Helpers the command sets share: the current game or a failure, the answer of
// a command whose subsystem is not in this build, and splitting typed lists.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/console/SceneObjects.h"
#include "engine/console/ConsoleCommand.h"
#include "engine/core/GameObject.h"
#include "model/console/GameConsole.h"

class GameManager;
class LevelData;
class RoadGraph;

namespace DevCommands {

// The current game and the duty controller, or a failure the console shows.
using GameConsole::DutyController;
using GameConsole::Game;
using GameConsole::GameShared;

// The road graph of the path finding; none when no city is set up.
const RoadGraph* FindRoads();
// The same, throwing (the console shows the failure) when there is none.
const RoadGraph& Roads();

using GameConsole::AddDebugReputation;
// Adds 1000 reputation and finishes the running duty with everything solved.
// Needs no command set: the duty switch outlives the scene's one.
void FinishRunningDutyWithReputation();

// The loaded scenes' objects and components.
using SceneObjects::InLoadedScenes;
inline std::vector<engine::GameObject*> AllSceneObjects() { return SceneObjects::All(); }
inline engine::GameObject* FindSceneObject(const std::string& name) { return SceneObjects::Named(name); }

// Marks the current game as cheated, as the cheats do; the flag goes into
// its saves. Nothing without a game.
void MarkGameCheated();
// The same command, marking the game once it has run: for the developer
// commands outside the two command sets that change the game.
engine::ConsoleCommand Marking(engine::ConsoleCommand command);

// The one error line of a command whose subsystem this build does not have.
void NotAvailable(std::string_view command);

using GameConsole::SplitCommas;
using GameConsole::SplitWords;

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
