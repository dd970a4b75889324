#pragma once
// A scene's command set emptied for a wiring test and again after it, so what
// the library's install adds is all the set holds.
#include <map>
#include <string>
#include <string_view>

#include "engine/console/SetCommands.h"

namespace engine::testing {

class EmptiedSet {
public:
    explicit EmptiedSet(std::string_view set) : set_(SetCommands::Named(set)) { set_.Clear(); }
    ~EmptiedSet() { set_.Clear(); }
    EmptiedSet(const EmptiedSet&) = delete;
    EmptiedSet& operator=(const EmptiedSet&) = delete;

    // Each added command's name and who may run it.
    std::map<std::string, SetAccess> Added() const {
        std::map<std::string, SetAccess> added;
        for (const SetCommand& entry : set_.Entries()) added[entry.command.name] = entry.access;
        return added;
    }

private:
    SetCommands& set_;
};

}  // namespace engine::testing
