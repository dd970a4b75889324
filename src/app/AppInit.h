#pragma once
// The start-up sequence: runs once before the first scene. It reads the
// configuration, sets the language, prepares the static tables of later
// subsystems (through hooks the composition root fills), sets the script-call
// verification level, records whether the previous run ended cleanly, marks
// this run as not yet cleanly ended and installs the quit hook that marks a
// clean end. A failing step is logged and skips to the end; the MessagePack
// registration runs in every case. Main thread only.
#include <functional>
#include <string>
#include "engine/core/Seam.h"

class AppInit {
public:
    // The steps that reach subsystems built later; empty hooks do nothing.
    struct Hooks {
        SeamFn<void()> membersSettingsInit{"AppInit::hooks.membersSettingsInit"};    // step 3
        SeamFn<void()> onsiteLogicInitialize{"AppInit::hooks.onsiteLogicInitialize"};  // step 4
        // Step 5: the mods' content joins the packaged types, which are then
        // loaded, and the mods finish after them.
        SeamFn<void()> modsBeforeTypes{"AppInit::hooks.modsBeforeTypes"};
        SeamFn<void()> loadAllTypes{"AppInit::hooks.loadAllTypes"};
        SeamFn<void()> modsAfterTypes{"AppInit::hooks.modsAfterTypes"};
        SeamFn<void()> registerSceneChangedCheck{"AppInit::hooks.registerSceneChangedCheck"};  // step 8
        // Registers the city data formatters ahead of the library's standard ones.
        SeamFn<void()> registerMessagePackResolvers{"AppInit::hooks.registerMessagePackResolvers"};
    };
    static Hooks& hooks();

    // Diagnostics; nothing branches on them.
    static inline int CountOnBeforeSceneLoadRuntimeMethod = 0;
    static inline std::string ErrorOnBeforeSceneLoadRuntimeMethod;
    static inline bool OnBeforeSceneLoadRuntimeMethodWas = false;
    static inline bool OnBeforeSceneLoadRuntimeMethodSecondTimeWas = false;

    // "unknown" until step 10, then "clean" or "dirty".
    static const std::string& LastExitStatus() { return lastExitStatus; }

    // The sequence; the composition root calls it before the first scene.
    static void OnBeforeSceneLoadRuntimeMethod();
    // Runs the sequence again (the localisation's repair of an empty label).
    static void PublicOnBeforeSceneLoadRuntimeMethod();

    // Back to the state before the first run (tests).
    static void ResetForTests();

    // The application's quit (the sequence hooks it to the engine's): a
    // save still queued is written, then the exit is marked clean.
    static void Quit();

private:
    static void InitializeMessagePack();
    static void Step(int number);

    static inline std::string lastExitStatus = "unknown";
    static inline bool serializerRegistered = false;
};
