/*
 * Runs the timed chain of steps that ends the running duty, closes its summary, passes the
 * district view when one is active and can enter the next duty. SwitchDuties repeats that chain
 * until the duty number reaches the target, reading the number again after each pass. Every screen
 * press goes through the screens seam, so the routines themselves never touch the loader or the
 * state manager.
 */
#include "devtools/DutySwitch.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "app/loading/TipsSceneLoader.h"
#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/loading/SceneLoader.h"
#include "devtools/DevCommandSupport.h"
#include "engine/log/Log.h"
#include "model/game/LevelData.h"

Seam<IDutySwitchScreens> DutySwitch::screens{"DutySwitch::screens"};

using engine::Log;

// A missing loader, button or loading screen counts as not ready, so a caller can poll while they
// are still absent. The alpha test holds the answer back until the button is fully opaque.
bool IDutySwitchScreens::LoadingStartButtonReady() const {
    SceneLoader* loader = SceneLoader::instance();
    if (!loader) return false;
    const TipsSceneLoader& tips = loader->TipsLoader();
    return tips.startButton && tips.loadingScreen && tips.startButton->activeInHierarchy() &&
           tips.startButton->IsInteractable() && tips.startButton->alpha >= 1.0f && tips.loadingScreen->activeSelf();
}

void IDutySwitchScreens::PressLoadingStartButton() {
    if (SceneLoader* loader = SceneLoader::instance()) loader->TipsLoader().StartButtonAction();
}

void IDutySwitchScreens::StartDuty() {
    GameStateManager* manager = GameStateManager::instance();
    if (!manager) throw std::runtime_error("no game-state manager to enter the duty state");
    manager->SetState(std::make_shared<DutyState>());
}

IDutySwitchScreens& DutySwitch::Screens() { return screens.Get(); }

engine::Routine DutySwitch::SwitchDuties(int32_t target) {
    for (int32_t current = DevCommands::Game().dutyNumber; current < target; current = DevCommands::Game().dutyNumber) {
        // Only the last pass stops at management: from duty 3 to target 5 the passes get true (5
        // != 4), then false (5 != 5).
        co_yield SwitchCurrentDuty(target != current + 1);
        // A duty that cannot be started or finished would repeat for ever.
        if (DevCommands::Game().dutyNumber == current) {
            Log::Error(fmt::format("GoToDuty stopped: duty {} did not end", current));
            co_return;
        }
    }
}

engine::Routine DutySwitch::SwitchCurrentDuty(bool skipManagement) {
    DevCommands::FinishRunningDutyWithReputation();
    co_yield engine::WaitForSeconds(4.0f);
    Screens().CloseSummary();
    co_yield engine::WaitForSeconds(4.0f);
    if (Screens().DistrictViewActive()) {
        Log::Info("Invoked add panel");
        Screens().PressDistrictViewStart();
        co_yield engine::WaitForSeconds(4.0f);
        while (!Screens().LoadingStartButtonReady()) {
            Log::Info("Waiting for button to show");
            // Gives control back between checks, so the loading it waits for can go on.
            co_yield nullptr;
        }
        Log::Info("Start button action");
        Screens().PressLoadingStartButton();
        co_yield engine::WaitForSeconds(1.0f);
    }
    if (skipManagement) Screens().StartDuty();
}
