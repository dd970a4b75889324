#pragma once
// Puts the calls library into the hooks of the layers below it: the call
// catalogue made with the city's generators, the calls read while the city
// loads, the duty's call steps (the call window's state, the automatic
// location, the started-call list emptied at the end of a duty), random calls
// ringing in the call window, the escape menu's hold on the shown call, the
// incidents' call-window seam, a stand-in pick-up button until the duty
// screen's new-call bar exists, and the ShowCallWindow script command.
namespace CallsWiring {

void Install();

}  // namespace CallsWiring
