/*
 * Builds the main menu's table of developer commands and creates the object that carries the set.
 * The table is a function-local static, so the lambda that lists the set's own rows runs once, on
 * the first call, and JoinedCommands receives those rows together with the menu scene's name.
 * Later calls go straight to Table().
 */
#include "devtools/DevConsoleCommands.h"

#include "app/state/GameState.h"
#include "devtools/DevCommandSupport.h"
#include "engine/core/GameObject.h"

using engine::ConsoleArg;

namespace {

using Entry = engine::ConsoleMethod<DevConsoleCommands>;

// M is deduced from the method pointer, so a row gives just the console name, the method and its
// argument names. A method without parameters leaves args empty.
template <class M>
Entry Cmd(std::string name, M method, std::vector<ConsoleArg> args = {}) {
    return engine::ConsoleMethodOf<DevConsoleCommands>(std::move(name), method, std::move(args));
}

}  // namespace

// The set's own commands, then those the libraries added to the menu's set.
const std::vector<Entry>& DevConsoleCommands::ConsoleCommands() {
    static commandset::JoinedCommands<DevConsoleCommands> table{MainMenuState::MAIN_MENU_SCENE, [] {
        std::vector<Entry> t;
        auto dev = [&](Entry e) { t.push_back(std::move(e)); };
        dev(Cmd("ODAllocateMemoryOnHeap", &DevConsoleCommands::ODAllocateMemoryOnHeap, {"howMuchmemory"}));
        dev(Cmd("ODRmoveObjectByName", &DevConsoleCommands::ODRmoveObjectByName, {"name"}));
        dev(Cmd("ODRmoveAllObject", &DevConsoleCommands::ODRmoveAllObject));
        dev(Cmd("ODRmoveAlmostAllObject", &DevConsoleCommands::ODRmoveAlmostAllObject));
        dev(Cmd("ImportCalls", &DevConsoleCommands::ImportCalls, {"sheetName"}));
        dev(Cmd("ImportIncidents", &DevConsoleCommands::ImportIncidents));
        dev(Cmd("ImportCampaignCities", &DevConsoleCommands::ImportCampaignCities));
        return t;
    }()};
    return table.Table();
}

DevConsoleCommands* DevConsoleCommands::Create() {
    return engine::GameObject::Create("DevConsoleCommands")->AddComponent<DevConsoleCommands>();
}
