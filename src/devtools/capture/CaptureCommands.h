#pragma once
// The capture tools from the developer console: `CaptureScreen` starts
// writing every frame of the screen as a PNG into the user's capture folder
// and, typed again, stops and says how many it wrote. The capture's frame
// rate becomes the game's fixed step from then on, as it does for a capture
// placed in a scene.
namespace CaptureCommands {
void Register();
}
