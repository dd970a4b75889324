#pragma once
// The scene tags' and scene icons' symbols are the duty's scene-type symbols.
namespace SceneIconSeams {
void Install();
}
