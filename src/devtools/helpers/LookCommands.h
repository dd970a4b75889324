#pragma once
// The look aids from the developer console: `RenderWithShader` switches the
// game camera's replacement shader on (its name, "Unlit" when none is typed)
// and, typed again, off; `MouseLook` lets the mouse turn the menu room's
// camera, and typed again stops it.
namespace LookCommands {
void Register();
}
