#pragma once
// The toolkit's part of the duty's screens: it answers what it owns (the list
// views' flush at duty start) and passes the menu levels to the menu audio,
// which lives across scenes behind the game-state services.
#include "model/duty/DutyServices.h"

class ToolkitDutyScreens : public IDutyToolkitScreens {
public:
    // Every list view's pending work now, then none left.
    void FlushListViews() override;
    // Fades the menu music or ambience to the level.
    void SetMenuMusicVolume(float volume) override;
    void SetMenuBackgroundVolume(float volume) override;
    // The error report stands over the duty: the duty's keys wait for it.
    bool ErrorReporterShown() const override;
};
