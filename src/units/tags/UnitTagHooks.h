#pragma once
// The unit tags' part of the game: a squad's name as a place the script
// pointer goes to, and the tags as units' labels for the map view, the box
// selection and the cameras.
namespace UnitTagHooks {
void Install();
// #mouse-move-to also takes a squad's name or a district's.
void InstallMapObjectLocator();
}  // namespace UnitTagHooks
