// The census runs' player's shared moves.
#ifdef CONTROLROOM_TEST_PLAYER

#include "devtools/testplayer/PlayerSupport.h"

#include <cmath>
#include <string>

#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "model/duty/GameManager.h"
#include "ui/tutorials/manager/TutorialManager.h"
#include "units/tasks/TaskExecuter.h"

namespace testplayer {

// Routines ask this again after a yield, as TakeSelection does, because the mode may have changed
// while they were suspended.
GameManager* Duty(Mode mode) {
    GameManager* manager = GameManager::instance();
    return manager && manager->GetGameMode() == mode ? manager : nullptr;
}

bool PressShown(const std::string& path) {
    auto* button = dynamic_cast<engine::Button*>(engine::UiSystem::Main().FindShown(path));
    // A missing widget, one that is not a button and a disabled button all give false with nothing
    // pressed, so StartScenario can use this as a wait's condition.
    if (!button || !button->IsInteractable()) return false;
    button->Press();
    return true;
}

// The first press that succeeds ends the chain, so one call answers at most one question.
bool AnswerPopUp() {
    // A vertical question's option is a panel whose button fills it.
    return PressShown("VerticalPopUpWindow/PopUpOptionOne/Button") || PressShown("PopUpWindow/PopUpOptionOne") ||
           PressShown("Notifications/MainPanel/AcceptButton");
}

bool TutorialRunning() {
    TutorialManager* tutorials = TutorialManager::instance();
    return tutorials && tutorials->GetTaskExecuter() && tutorials->GetTaskExecuter()->HasAnyTask();
}

engine::Routine Pause(float seconds) {
    // Rounded to whole frames: 0.5 seconds gives 30 yields, and anything under half a frame gives
    // none.
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int frame = 0; frame < frames; ++frame) co_yield nullptr;
}

engine::Routine Click(engine::Vector2 at, bool right) {
    const int pointer = right ? 1 : -1;
    engine::UiSystem& ui = engine::UiSystem::Main();
    ui.PointerMove(pointer, at);
    co_yield nullptr;
    ui.PointerDown(pointer, at);
    co_yield nullptr;
    // The second yield keeps the button down one frame longer before the same pointer releases it.
    co_yield nullptr;
    ui.PointerUp(pointer, at);
    co_yield nullptr;
}

}  // namespace testplayer

#endif
