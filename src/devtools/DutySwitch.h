#pragma once
// Switching duties from the console (GoToDuty): a routine on the scene loader,
// which outlives the gameplay scene's command set, that finishes the running
// duty and goes on through the screens a player would press until the target
// duty number is reached.
//
// The screens it presses are reached through IDutySwitchScreens; the defaults
// do what each step achieves in a build without those screens.
#include <cstdint>

#include "engine/core/Routine.h"
#include "engine/core/Seam.h"

class IDutySwitchScreens {
public:
    virtual ~IDutySwitchScreens() = default;
    // The end-of-duty summary's close; without a summary there is nothing to close.
    virtual void CloseSummary() { SeamBase::DefaultReached("IDutySwitchScreens::CloseSummary"); }
    // The district selection view shown after a promotion, and its start button.
    virtual bool DistrictViewActive() const {
        SeamBase::DefaultReached("IDutySwitchScreens::DistrictViewActive");
        return false;
    }
    virtual void PressDistrictViewStart() { SeamBase::DefaultReached("IDutySwitchScreens::PressDistrictViewStart"); }
    // The loading screen's start button: shown and accepting input; pressed.
    virtual bool LoadingStartButtonReady() const;
    virtual void PressLoadingStartButton();
    // The management screen's start: the default enters the duty state, whose
    // entry starts the duty. Throws without a game-state manager.
    virtual void StartDuty();
};

struct DutySwitch {
    static Seam<IDutySwitchScreens> screens;
    static IDutySwitchScreens& Screens();

    // Runs duties until the current game's duty number is target; stops with
    // an error line when a duty does not end (its number does not advance).
    static engine::Routine SwitchDuties(int32_t target);
    // Finishes the running duty and goes on to management of the next one;
    // with skipManagement that duty is started at once.
    static engine::Routine SwitchCurrentDuty(bool skipManagement);
};
