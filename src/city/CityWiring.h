#pragma once
// Puts the playable city into the hooks of the layers below it: the map
// view the player input reads (camera, box selection, the dispatcher
// filter), and the main map camera's control groups, interface pointer test
// and key switch.
namespace CityWiring {

void Install();

}  // namespace CityWiring
