#pragma once
// Puts the application frame into the hooks of the engine and the foundation:
// the configuration store's folders and run-in-background setting, the map
// units' tile size, the main map camera's rotation for the dispatcher, the
// foundation's clean-ups between scenes and the console's scene loading.
namespace AppWiring {

void Install();

}  // namespace AppWiring
