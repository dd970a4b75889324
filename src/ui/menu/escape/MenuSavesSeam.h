#pragma once
// The saved games' questions of the menu: the continued-game flag and the
// player's sign-in.
namespace MenuSavesSeam {
void Install();
}
