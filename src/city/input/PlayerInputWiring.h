#pragma once
// Puts the player input's seams in place, from the playable city: the duty
// controller's map input (the player's keys, clicks and drags), the map
// view the input reads (camera, box selection, the dispatcher filter), the
// main map camera's control groups, interface pointer test and key switch,
// the box selection's clearing and count, and the script command that tells whether the escape menu is shown.
namespace PlayerInputWiring {

void Install();

}  // namespace PlayerInputWiring
