#pragma once
// The developer configuration's checks and debugging switches.
#include "engine/reflect/ReflectFwd.h"

class ValidationConfig {
public:
    static void Describe(engine::ClassBuilder<ValidationConfig>& c);

    bool validateSquads = true;
    bool validateDistricts = true;
    bool cameraClampOff = false;
    // Copied into the localisation's missing-key switch at start-up.
    bool showMissingLocalizationKeys = false;
};

class DebugConfig {
public:
    static void Describe(engine::ClassBuilder<DebugConfig>& c);

    bool ForceHideSceneDevConsole = true;
    bool VerifyEventHandlers = true;
    bool showSpeedReduction = false;

    bool AchievementsDryRun() const { return achievementsDryRun; }

private:
    // Not part of the document: always the constructor's value.
    bool achievementsDryRun = false;
};
