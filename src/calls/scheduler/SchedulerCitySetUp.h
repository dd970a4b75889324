#pragma once
// The city set-up's call steps: the city's call scheduler with its empty
// catalogue, and the duty controller's list of calls to read while the city loads.
namespace SchedulerCitySetUp {
void Install();
}
