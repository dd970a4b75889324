#pragma once
// Puts the city builder into the hooks of the layers below it: the start
// strategies' map root, the duty end's jam reset and the roads' car capacity,
// the map pictures (tile grid, materials, per-frame steps, clean-up), the
// water districts' meshes and water tiles, the station markers' parts and the
// console's ShowMapPictures.
namespace CityBuilderWiring {

void Install();

}  // namespace CityBuilderWiring
