#pragma once
// The city's map view in the gameplay scene: its camera, box selection, route
// lines and units in snow, the map layers the markers, road meshes and map
// root follow, and the camera the detail groups switch by. Part of
// CityWiring::Install.
namespace CityViewParts {
void AddSceneParts();
void WireMapMarkers();
void WireLodCamera();
}  // namespace CityViewParts
