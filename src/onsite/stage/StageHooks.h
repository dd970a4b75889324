#pragma once
// What a stage asks of the map and the duty: the unit's trip back to its
// station, the bomb's sound, and the fire grid's fire-safe cells.
namespace StageHooks {
void Install();
}
