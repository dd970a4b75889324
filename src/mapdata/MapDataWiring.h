#pragma once
// Puts the map data library into the hooks of the layers below it: the
// MessagePack formatters of the tile records, the random-district start's web
// request, the per-frame writing of cached map pictures and the clean-ups of
// the picture queue, the road graph, the points of interest, the route lines
// and the city data between scenes.
namespace MapDataWiring {

void Install();

}  // namespace MapDataWiring
