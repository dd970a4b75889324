#pragma once
// The duty screen's part of the game: the gameplay scene gets its duty
// interface when it loads; the duty controller's screen steps (the HUD's
// show and hide, the units list, the speed icon, the drop panels, the
// public-order notice) reach it; the gameplay scene's HUD canvas and camera
// steps reach it; and the game's sound library is made. Call after
// UiToolkitWiring::Install.
class DutyScreens;

class UiDutyWiring {
public:
    static void Install();
    // The game's one answer to the duty screen's seam.
    static DutyScreens& Screens();
};
