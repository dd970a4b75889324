#pragma once
// The management screen's and the summary's parts of the gameplay scene:
// their canvases and camera, the squads and shops built into the shell's
// frames, the districts learnt when a city loads, and the selected row's glow.
namespace ManagementSceneParts {
void InstallCanvases();
void Add();
void RegisterSelectionGlow();
}  // namespace ManagementSceneParts
