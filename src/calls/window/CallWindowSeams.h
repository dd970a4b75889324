#pragma once
// The call window as the duty sees it: its state and its calls not yet on
// the map, the scheduler's calls ringing in it, the escape menu's hold of the
// shown call, and the forced pick-up of the stand-in button without the duty screen's bar.
namespace CallWindowSeams {
void Install();
}
