#pragma once
// The duty interface's part of the gameplay scene: its canvas and camera,
// the screen built with the scene, the units list and selected-unit panel
// over the units library's units, the map's unit tags' cells, and the call
// window's and scene markers' screens with the call window's pick-up and end.
namespace InGameUISeams {
void InstallCanvases();
void AddSceneParts();
void InstallUnitPanels();
void InstallCallScreens();
}  // namespace InGameUISeams
