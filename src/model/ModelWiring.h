#pragma once
// Puts the game model into the hooks of the layers below it: the scripts'
// "Delay" queue and the dispatcher's game check on the current game, the team
// members' duty number and level-up statistics, the loading of every type at
// start-up, and the game clock behind game-time waits and the console's
// #wait-game-seconds.
namespace ModelWiring {

void Install();

}  // namespace ModelWiring
