#pragma once
// Puts the map data library into the hooks of the layers below it: the
// random-district start's web request, the per-frame writing of cached map
// pictures and the picture queue's clean-up between scenes.
namespace MapDataWiring {

void Install();

}  // namespace MapDataWiring
