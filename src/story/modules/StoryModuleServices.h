#pragma once
// What story modules ask of code above the story library: the screen calls of
// their scripts and the activation of their objectives. The defaults do
// nothing (screens) or set the objective going from the current duty; the
// management screen fills the screens, the story library the objectives.
#include <memory>

#include "engine/core/Seam.h"

class GenericObjective;

class IStoryModuleScreens {
public:
    virtual ~IStoryModuleScreens() = default;
    // The management screen's start-duty button (the first press hides its
    // side panels when they are shown, the next one starts the duty).
    virtual void StartDuty() { SeamBase::DefaultReached("IStoryModuleScreens::StartDuty"); }
    // The duty screen's date panel shows the weather (and day or night) anew.
    virtual void ChangeWeatherImage() { SeamBase::DefaultReached("IStoryModuleScreens::ChangeWeatherImage"); }
    // Leaves the game for the main menu and shows the credits there.
    virtual void ShowCredits() { SeamBase::DefaultReached("IStoryModuleScreens::ShowCredits"); }
};

class IStoryObjectives {
public:
    virtual ~IStoryObjectives() = default;
    // Sets the objective going: IN_PROGRESS from the current duty.
    virtual void Activate(const std::shared_ptr<GenericObjective>& objective);
};

struct StoryModuleServices {
    static IStoryModuleScreens& Screens() { return screens.Get(); }
    static IStoryObjectives& Objectives() { return objectives.Get(); }

    static Seam<IStoryModuleScreens> screens;
    static Seam<IStoryObjectives> objectives;
};
