#pragma once
// Puts the application frame into the hooks of the engine and the foundation:
// the configuration store's folders and run-in-background setting, the map
// units' tile size, the main map camera's rotation for the dispatcher, the
// foundation's clean-ups between scenes and the console's scene loading.
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace AppWiring {

void Install();
// After every library's install: the start-up steps, the path finder and the
// first scene.
void Start();

// Where the main map camera shows a world point, in window pixels from the top
// left; none when the point is off screen or there is no map camera.
std::optional<engine::Vector2> ScreenPointOf(engine::Vector3 world);

// The first active object at or under root whose names, from some ancestor
// down, are the '/'-separated path (#mouse-move-to's scene-object form; a part
// ending in '*' takes any suffix).
engine::GameObject* FindActiveObject(engine::GameObject& root, const std::string& path);

}  // namespace AppWiring
