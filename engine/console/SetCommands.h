#pragma once
// Commands a library adds to a scene's command set from its own install. The
// set registers them together with its own entries, under the same switches
// and bound to its own lifetime, so a command's body lives beside the state
// it reads while the set alone decides when the command is offered.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/console/ConsoleCommand.h"

namespace engine {

// Who may run a command of a set.
enum class SetAccess {
    Always,     // offered without any switch
    Cheat,      // offered once cheats are enabled; a run marks the game as cheated
    Developer,  // offered under the developer switch
    Changing,   // offered under the developer switch; a run marks the game as a cheat does
};

struct SetCommand {
    SetAccess access = SetAccess::Developer;
    ConsoleCommand command;
};

class SetCommands {
public:
    // The commands added to the set of that name (a scene's name).
    static SetCommands& Named(std::string_view set);

    // Adds the command, replacing one of the same name: an install run again
    // adds nothing new.
    void Add(SetAccess access, ConsoleCommand command);
    // Empties the set (a test's fresh start).
    void Clear() {
        entries_.clear();
        ++revision_;
    }

    const std::vector<SetCommand>& Entries() const { return entries_; }
    bool Has(std::string_view name) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const SetCommand& e) { return e.command.name == name; });
    }
    // Grows with every change, for a set that keeps a table built from them.
    std::uint64_t Revision() const { return revision_; }

private:
    std::vector<SetCommand> entries_;
    std::uint64_t revision_ = 0;
};

// A free function as a command, its parameters deduced from its signature.
template <class... A>
ConsoleCommand ConsoleFunctionOf(std::string name, void (*fn)(A...), std::vector<ConsoleArg> args = {},
                                 std::string description = {}) {
    return ConsoleFunction<A...>(std::move(name), fn, std::move(args), std::move(description));
}

}  // namespace engine
