#pragma once
// The look aids from the developer console: `RenderWithShader` switches the
// game camera's replacement shader on (its name, "Unlit" when none is typed)
// and, typed again, off.
namespace LookCommands {
void Register();
}
