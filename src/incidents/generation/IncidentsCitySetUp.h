#pragma once
// The city set-up's incident steps: the city's function library, the
// catalogue, the generators, the stored facilities and the spawner; the
// generators going with the gameplay scene, following the game's forecasts,
// and the packaged district-type multipliers they read.
namespace IncidentsCitySetUp {
void InstallGeneratorsGo();
void InstallSteps();
void InstallForecasts();
void InstallDistrictTypes();
}  // namespace IncidentsCitySetUp
