#pragma once
// The gameplay set's own table, written beside the bodies of its commands:
// each command file adds its entries under the switch that offers them.
#include <string>
#include <utility>
#include <vector>

#include "devtools/CommandManager.h"
#include "engine/console/ConsoleCommand.h"
#include "engine/console/SetCommands.h"

class CommandTable {
public:
    using Entry = engine::ConsoleMethod<CommandManager>;
    using ConsoleArg = engine::ConsoleArg;

    explicit CommandTable(std::vector<Entry>& entries) : entries_(entries) {}

    // A method of the set as an entry: its parameters named in order, the
    // trailing ones may carry defaults.
    template <class M>
    static Entry Cmd(std::string name, M method, std::vector<engine::ConsoleArg> args = {},
                     std::string description = {}) {
        return engine::ConsoleMethodOf<CommandManager>(std::move(name), method, std::move(args),
                                                       std::move(description));
    }
    // The entry under the switch that offers it; a cheat, and a developer
    // command that changes the game, mark the game they run on.
    static Entry WithAccess(Entry entry, engine::SetAccess access);

    void always(Entry e) { entries_.push_back(WithAccess(std::move(e), engine::SetAccess::Always)); }
    void cheat(Entry e) { entries_.push_back(WithAccess(std::move(e), engine::SetAccess::Cheat)); }
    void dev(Entry e) { entries_.push_back(std::move(e)); }
    void changing(Entry e) { entries_.push_back(WithAccess(std::move(e), engine::SetAccess::Changing)); }

    // Each command file's entries.
    void AddOwnCommands();
    void AddImportCommands();
    void AddProbeCommands();
    void AddMapToolCommands();

private:
    std::vector<Entry>& entries_;
};
