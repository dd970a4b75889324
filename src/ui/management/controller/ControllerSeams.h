#pragma once
// The management controller as the libraries below see it: the roster's
// loss of a squad, the placing cursors and bought facilities, the view-only
// mode, the duty interface's fade, the start screen, the model's screens,
// the map markers and picks, the swipes and the story scripts' screen calls.
namespace ControllerSeams {
void Install();
void InstallModelScreens();
void InstallMapMarkers();
void InstallMapPicks();
void InstallSwipes();
void InstallStoryScreens();
}  // namespace ControllerSeams
