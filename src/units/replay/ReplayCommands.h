#pragma once
// The console's commands that write a duty's orders to a file and replay one.
namespace ReplayCommands {

void Register();

}  // namespace ReplayCommands
