#pragma once
// Puts the units library into the hooks of the libraries below it: the task
// guard's frame counter and the movement tasks' frame step, the path-request
// entry with its cache, the closest-point search's facility, the clean-ups
// before the gameplay scene, the duty's units (spawning, aborting, path state,
// release after a duty), the squads' map mapper and closest road, the name
// label after a rename, the unit tags as labels for the box selection and
// the map cameras, and the script commands ShowUnits and SendUnit.
namespace UnitsWiring {

void Install();

}  // namespace UnitsWiring
