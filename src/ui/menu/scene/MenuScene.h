#pragma once
// The menu scene's objects: the menu audio (made once, kept across scenes),
// the splash cover, the room with its globe (and, in a windowed run, the demo
// city on its side screens), and the play menu.
namespace MenuScene {
void Build();
}
