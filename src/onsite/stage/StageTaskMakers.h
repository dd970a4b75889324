#pragma once
// The stage's task maker table filled with the members' and squads' tasks,
// the suspects' fights and the work widgets.
namespace StageTaskMakers {
void Install();
}
