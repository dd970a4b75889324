#pragma once
// The call window as the duty sees it: its state and its calls not yet on
// the map, the scheduler's calls ringing in it, the escape menu's hold of the
// shown call, and the stand-in pick-up button until the duty screen's bar.
namespace CallWindowSeams {
void Install();
}
