#pragma once
// The menu scene's objects: the menu audio (made once, kept across scenes),
// the splash cover, the room with its globe, and the play menu.
namespace MenuScene {
void Build();
}
