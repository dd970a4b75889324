/*
 * Starts the credits as an overlay on the current scene, as an overlay once the main menu has
 * loaded, or in a scene of their own that leads back to the menu. Each way builds them through
 * Credits::Create with the packaged authors. The steps that come later hang on events, the menu's
 * on sceneLoaded and the way back on Credits::OnCreditsStopped, and their subscriptions are
 * static, so they belong to no single manager object.
 */
#include "services/credits/CreditsManager.h"

#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/config/Config.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "services/credits/Credits.h"
#include "services/cutscenes/Cutscenes.h"
#include "app/scenes/SceneAssembly.h"

CreditsManager& CreditsManager::Get() {
    if (CreditsManager* manager = instance()) return *manager;
    return *engine::GameObject::Create("CreditsManager")->AddComponent<CreditsManager>();
}

Credits* CreditsManager::ShowCredits(bool enableVideo) {
    Credits* credits = Credits::Create(AuthorsLibrary::Packaged());
    credits->SetVideoActive(enableVideo);
    engine::GameObject* object = credits->gameObject();
    Credits::OnCreditsStopped.Subscribe(object, [object] { engine::Object::Destroy(object); });
    return credits;
}

void CreditsManager::ShowCreditsOnMenuLoaded() {
    waitingForMenu_ = engine::SceneManager::sceneLoaded.Subscribe(
        [](engine::Scene& scene, engine::LoadSceneMode mode) { ShowCreditsOnSceneLoaded(scene, mode); });
}

void CreditsManager::ShowCreditsOnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    // The way back to the menu may pass other scenes (the loading screen).
    if (scene.name() != MainMenuState::MAIN_MENU_SCENE) return;
    Config& config = Config::instance();
    // The flag goes into the saved player config and is not set back here, so it outlasts this one
    // return to the menu.
    config.playerConfig.options.gameplay.dontShowSuggestedCityPopUp = true;
    config.SavePlayerConfig();
    Get().ShowCredits(false);
    // Reached only for the menu's own load, so a loading screen on the way leaves the subscription
    // waiting. Dropping it here keeps later returns to the menu free of credits.
    waitingForMenu_.Disconnect();
}

void CreditsManager::ShowCreditsAsNewScene() {
    engine::SceneManager::LoadScene(CREDITS_SCENE);
    // One shared callback: asking twice still loads the menu once.
    backToMenu_.Disconnect();
    // The callback captures nothing, since objects of the scene that asked may be gone by the time
    // the credits end.
    backToMenu_ = Credits::OnCreditsStopped.Subscribe([] {
        engine::Log::Info("Credits ended, back to the main menu");
        // Through the game state, so the state kept across scenes is the menu's again.
        if (GameStateManager* manager = GameStateManager::instance())
            manager->SetState(std::make_shared<MainMenuState>());
        else
            engine::SceneManager::LoadScene(MainMenuState::MAIN_MENU_SCENE);
    });
}

void CreditsManager::RegisterCreditsScene() {
    // Building the scene sets up no way out of it: the return to the menu is subscribed in
    // ShowCreditsAsNewScene.
    SceneAssembly::Add(CREDITS_SCENE, 0, "credits", [](engine::Scene&) {
        Credits::Create(AuthorsLibrary::Packaged());
        engine::Log::Info("Credits scene shown");
    });
}

void MenuCredits::ShowCredits(bool enableVideo) { CreditsManager::Get().ShowCredits(enableVideo); }

bool MenuCredits::IsPlaying() const { return Credits::show; }

void SummaryCredits::PlayLastDutyEnd(std::function<void()> then) {
    Cutscenes::RunCutscene(kLastDutyCutscene, then, false);
}
