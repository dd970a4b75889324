#pragma once

class OnsiteScene;

namespace StageElements {

// The stage's records are copies of the scene's elements, taken when the stage
// was made; an event that switches an element on later (a gunfight's shooters)
// does so on the element. Items the stage has not shown yet follow it, so that
// they join the stage rather than leave the sweep to close it over them.
void TakeSwitchedOnElements(OnsiteScene& stage);

}  // namespace StageElements
