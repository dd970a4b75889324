#pragma once
// Answers cut-scene requests. Cut-scene playback is switched off in this game:
// every request is declined with a warning and its after-end action runs at
// once, so scripted content that waits for a cut-scene goes on; no cut-scene
// is ever running. Static: it needs no object in the scene.
#include <functional>
#include <string>

class Cutscenes {
public:
    // Logs the request and declines it (RunCutsceneDoOnlyAction).
    static void RunCutscene(const std::string& name, const std::function<void()>& afterCutsceneEnd, bool force);
    // Declines the request: warns, runs afterCutsceneEnd (when given) before
    // returning, and answers true. Neither `force` nor the player's cut-scene
    // option changes that.
    static bool RunCutsceneDoOnlyAction(const std::string& name, const std::function<void()>& afterCutsceneEnd,
                                        bool force);
    // True exactly while runningCutscene names one (never, as none plays).
    static bool IsCutsceneRunning();
    // Ends the running cut-scene; with none running it does nothing.
    static void EndCutscene();

    static inline std::string runningCutscene;
};
