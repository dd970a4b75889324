#pragma once
// Puts the units library into the hooks of the libraries below it: the task
// guard's frame counter and the movement tasks' frame step, the path-request
// entry with its cache, the closest-point search's facility, the clean-ups
// before the gameplay scene, the duty's units (spawning, aborting, path state,
// release after a duty), the squads' map mapper and closest road, the name
// label after a rename, the unit tags as labels for the box selection and
// the map cameras, and the orders gate in the model's order slot (every order
// to squads, whoever gives it, is checked, logged and carried out there) with
// the console's commands that save and replay a duty's orders (the script
// commands are the developer tools').
#include <string>

class ITask;
class Unit;

namespace UnitsWiring {

void Install();

// What a unit sent to where by SendUnit has reached when one of its moves
// ends: where itself while order is still its current task; else the scene it
// was sent on to on the way ("scene <id>"), or "another order".
std::string ArrivalPlace(const Unit& unit, const ITask* order, const std::string& where);

// The unit the script commands name: by vehicle id or squad name, or the
// first road unit of a service ("police"); none when there is no such unit.
Unit* UnitByName(const std::string& who);

}  // namespace UnitsWiring
