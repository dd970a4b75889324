#pragma once
// The movers' view of the duty and the map: the route lines and their
// colours, the road drive's nearest node, flood stops and arrivals, the
// fleeing, wandering and water moves, and the unit's own answers to them.
namespace MovementHooks {
void Install();
// The fleeing, wandering and water movers' hooks.
void InstallMovers();
}  // namespace MovementHooks
