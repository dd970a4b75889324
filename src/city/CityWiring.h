#pragma once
// Puts the playable city into the hooks of the layers below it: the map
// root's city area, the duty controller's city set-up stages, the management
// state's camera and fog framing, the game state's city questions, the water
// places' compass words, the map layers of the station markers (points), the
// road meshes (traffic) and the map root (buildings, merged scenes), and the
// hazard grids (GridsWiring); the console's ShowMapCamera and SetMapLayer are
// the developer tools'.
namespace CityWiring {

void Install();

}  // namespace CityWiring
