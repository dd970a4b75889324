#pragma once
// The console's free commands written in one expression, for the many
// commands whose call reads the converted values itself (developer reports
// and test commands), instead of filling a ConsoleCommand field by field.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/console/ConsoleCommand.h"

namespace engine {

// A free command whose call reads the converted values itself, in one
// expression: name, description, parameters (none by default) and call.
inline ConsoleCommand MakeCommand(std::string name, std::string description, std::vector<ConsoleParam> params,
                                  std::function<void(const std::vector<ConsoleValue>&)> invoke) {
    ConsoleCommand command;
    command.name = std::move(name);
    command.description = std::move(description);
    command.params = std::move(params);
    command.invoke = std::move(invoke);
    return command;
}
inline ConsoleCommand MakeCommand(std::string name, std::string description,
                                  std::function<void(const std::vector<ConsoleValue>&)> invoke) {
    return MakeCommand(std::move(name), std::move(description), {}, std::move(invoke));
}
// A parameter that must be given, with no suggestions.
inline ConsoleParam MakeParam(std::string name, ConsoleParamKind kind) {
    ConsoleParam param;
    param.name = std::move(name);
    param.kind = kind;
    return param;
}

}  // namespace engine
