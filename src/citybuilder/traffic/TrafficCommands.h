#pragma once
// The gameplay command set's tuning values of the traffic: how fast a jam
// clears, how many frames a roadblock's jam waits, and whether the cars'
// drawing blocks change.
namespace TrafficCommands {

// Adds them to the gameplay scene's set (the city builder's install does).
void Register();

}  // namespace TrafficCommands
