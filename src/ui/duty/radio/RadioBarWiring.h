#pragma once
// The radio bar's part of the game: the bar in every gameplay scene, the
// radio's bar seam answered by it, and the "ShowRadioBar" script command.
struct RadioBarWiring {
    static void Install();
};
