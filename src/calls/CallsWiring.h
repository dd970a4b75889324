#pragma once
// Puts the calls library into the hooks of the layers below it: the call
// catalogue made with the city's generators, the calls read while the city
// loads, the duty's call steps (the call window's state, the automatic
// location, the started-call list emptied at the end of a duty), random calls
// ringing in the call window, the escape menu's hold on the shown call, the
// incidents' call-window seam, the forced pick-up of the window's stand-in
// button while no duty screen answers, and the ShowCallWindow script command.
namespace CallsWiring {

void Install();

}  // namespace CallsWiring
