#pragma once
// Puts the order gate into the model's order slot, so every order the
// libraries below give (the duty controller's, the incidents' scene clicks
// and searches) is checked, logged and carried out here, and gives the duty
// controller the player's map input, whose clicks become those orders.
namespace DutyWiring {

void Install();

}  // namespace DutyWiring
