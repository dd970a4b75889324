#pragma once
// The gameplay command set's switches of the duty screen's list rows' older
// drawing optimisations, which say why they have nothing to switch here.
namespace ListRowCommands {

// Adds them to the gameplay scene's set (the duty screen's install does).
void Register();

}  // namespace ListRowCommands
