#pragma once
// The game's one IDutyScreens object. The toolkit answers what it owns (the
// list views' flush at duty start) and passes the menu levels to the menu
// audio, which lives across scenes behind the game-state services; the screen
// libraries extend this class with their own answers and install their
// subclass in its place.
#include "model/duty/DutyServices.h"

class ToolkitDutyScreens : public IDutyScreens {
public:
    // Every list view's pending work now, then none left.
    void FlushListViews() override;
    // Fades the menu music or ambience to the level.
    void SetMenuMusicVolume(float volume) override;
    void SetMenuBackgroundVolume(float volume) override;
    // The error report stands over the duty: the duty's keys wait for it.
    bool ErrorReporterShown() const override;
};
