#pragma once
// Starts the credits: as an overlay of the current scene, or, after the end of
// a game, once the main menu has loaded. One per scene, made when first asked
// for.
#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "foundation/updates/SceneSingleton.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/menu/scene/MenuServices.h"

class Credits;

class CreditsManager : public SceneSingleton<CreditsManager> {
public:
    // The scene's manager, made in the active scene when there is none.
    static CreditsManager& Get();

    // A credits overlay at the top of the scene, its background video shown
    // exactly when asked; it removes itself when the credits stop.
    Credits* ShowCredits(bool enableVideo);
    // Shows the credits over the main menu as soon as its scene has loaded,
    // once; the player is not offered a suggested city on that return.
    static void ShowCreditsOnMenuLoaded();
    // The scene-loaded handler of ShowCreditsOnMenuLoaded.
    static void ShowCreditsOnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);

    static constexpr const char* CREDITS_SCENE = "CreditsScene";
    // Loads the credits' own scene in place of the current one; their end
    // loads the main menu.
    static void ShowCreditsAsNewScene();
    // The builder of the credits' scene: the credits, started at once.
    static void RegisterCreditsScene();

private:
    static inline engine::Subscription waitingForMenu_;
    static inline engine::Subscription backToMenu_;
};

// The main menu's credits button and its Escape check.
class MenuCredits : public IMenuCredits {
public:
    void ShowCredits(bool enableVideo) override;
    bool IsPlaying() const override;
};

// The credits after a campaign's end.
class SummaryCredits : public ISummaryCredits {
public:
    bool Exists() const override { return true; }
    void ShowCreditsOnMenuLoaded() override { CreditsManager::ShowCreditsOnMenuLoaded(); }
    // The last duty's cut-scene with the closing screen; declined, `then` runs at once.
    void PlayLastDutyEnd(std::function<void()> then) override;
    static constexpr const char* kLastDutyCutscene = "cutscene_last_duty";
};
