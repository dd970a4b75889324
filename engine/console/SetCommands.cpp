/*
 * Keeps one command set per name for the whole process, made on first request, and replaces a
 * command of the same name in place.
 */
#include "engine/console/SetCommands.h"

namespace engine {

SetCommands& SetCommands::Named(std::string_view set) {
    // Map nodes do not move, so references handed out earlier stay valid as sets are added.
    static std::map<std::string, SetCommands, std::less<>> sets;
    auto found = sets.find(set);
    if (found == sets.end()) found = sets.emplace(std::string(set), SetCommands{}).first;
    return found->second;
}

void SetCommands::Add(SetAccess access, ConsoleCommand command) {
    auto same = std::find_if(entries_.begin(), entries_.end(),
                             [&](const SetCommand& e) { return e.command.name == command.name; });
    if (same != entries_.end()) *same = SetCommand{access, std::move(command)};
    else entries_.push_back(SetCommand{access, std::move(command)});
    ++revision_;
}

}  // namespace engine
