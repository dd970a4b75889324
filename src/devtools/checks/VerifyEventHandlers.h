#pragma once
// The developer check for subscriptions left behind: once the main menu has
// loaded (after a game was left) every static event of the game should have
// no subscriber, and each one still there is reported as an error line. It
// only reports. The game's events tie a subscriber to its owner object and
// drop it with the owner, so a subscriber still counted is one that was never
// unsubscribed; the events keep no target, so its type shows as "(null)".
// The listeners the game's libraries hold for the whole run, there when the
// check is installed at start-up, are the accepted ones: each event is
// reported for the subscribers beyond its count then (events are told apart
// by name and by their order among the events of that name).
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

#include "engine/core/SceneManager.h"
#include "model/game/LevelDataHelper.h"

class VerifyEventHandlers : public IVerifyEventHandlers {
public:
    static constexpr const char* kMenuScene = "MainMenuSceneAndroid";

    // Per event name, the accepted counts of the events of that name in the
    // order of the checks.
    using Accepted = std::map<std::string, std::vector<std::size_t>, std::less<>>;

    // Reports the subscribers beyond the accepted counts (none accepted for
    // an event the counts do not know).
    explicit VerifyEventHandlers(Accepted accepted = {}) : accepted_(std::move(accepted)) {}
    void VerifyUnhooked(std::size_t listenerCount, const std::string& eventName) override;

    // The display settings' check of its event (its seam): handed to the
    // verifier the checks run on.
    static void VerifyDisplaySettings(const engine::Event<>& event, std::string_view eventName,
                                      std::string_view allowedType);

    // Every owner's check, in the game's order, on the given verifier.
    static void RunChecks(IVerifyEventHandlers& verifier);
    // The checks with the counts accepted at installation.
    static void RunChecks();
    // The scene-loaded handler: the checks on the main menu, nothing on the
    // game's other scenes, a warning or an error on any other scene.
    static void SceneChanged(engine::Scene& scene, engine::LoadSceneMode mode);
    // Takes the accepted counts and subscribes SceneChanged to every scene
    // load (a second call starts again).
    static void Install();

private:
    Accepted accepted_;
    std::map<std::string, std::size_t, std::less<>> seen_;
};
