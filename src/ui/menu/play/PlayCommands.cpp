/*
 * Registers a developer console command that plays the round from menu to game and back as a
 * routine on the scene loader. One routine counts the rounds and waits for the inner one, which
 * presses continue, start and return in turn, with a pause of waitTime after each and a log line
 * to show how far it got.
 */
#include "ui/menu/play/PlayCommands.h"

#include <cstdint>
#include <stdexcept>

#include "app/loading/SceneLoader.h"
#include "app/loading/TipsSceneLoader.h"
#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "ui/menu/play/PlayMenu.h"

using engine::Log;

namespace {

// Each step is retried every second until what it presses exists.
engine::Routine ContinueThenGoToMenu(float waitTime) {
    while (!PlayMenu::instatnce) co_yield engine::WaitForSecondsRealtime(1);
    PlayMenu::instatnce->mainPanel.ContinueBtnForCheat();
    Log::Info("LoadGameContinueThenGoToMenuPart1Finish");
    co_yield engine::WaitForSecondsRealtime(waitTime);
    for (;;) {
        // The loader is fetched anew on each try, and only a start press that returns true ends
        // the wait.
        SceneLoader* loader = SceneLoader::instance();
        if (loader && loader->TipsLoader().StartButtonActionCheat()) break;
        co_yield engine::WaitForSecondsRealtime(1);
    }
    Log::Info("LoadGameContinueThenGoToMenuPart2Finish");
    co_yield engine::WaitForSecondsRealtime(waitTime);
    while (!SceneLoader::instance()) co_yield engine::WaitForSecondsRealtime(1);
    SceneLoader::instance()->GoToMenu2Cheat();
    Log::Info("LoadGameContinueThenGoToMenuPart3Finish");
    co_yield engine::WaitForSecondsRealtime(waitTime);
}

engine::Routine ContinueGameAndGoToMenuRoutine(int32_t howManyTime, float waitTime) {
    // The bound is inclusive: 0 plays one round, 2 plays three, and a negative count plays none.
    for (int32_t i = 0; i <= howManyTime; ++i) co_yield ContinueThenGoToMenu(waitTime);
}

// Continue, start, back to the menu, howManyTime + 1 times.
void ContinueGameAndGoToMenu(int32_t howManyTime, float waitTime) {
    // The routine runs on the loader, so without one the command throws before anything starts.
    SceneLoader* loader = SceneLoader::instance();
    if (!loader) throw std::runtime_error("no scene loader to run the soak test on");
    loader->StartRoutine(ContinueGameAndGoToMenuRoutine(howManyTime, waitTime));
}

}  // namespace

void PlayCommands::Register() {
    engine::SetCommands::Named(MainMenuState::MAIN_MENU_SCENE)
        .Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("ContinueGameAndGoToMenu", &ContinueGameAndGoToMenu,
                                                                     {"howManyTime", {"waitTime", 15.0f}}));
}
