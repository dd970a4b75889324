// The census runs' player: a running tutorial's steps, done as a person
// follows them.
#ifdef CONTROLROOM_TEST_PLAYER

#include "devtools/testplayer/Player.h"

#include <memory>
#include <string>

#include <fmt/format.h>

#include "devtools/testplayer/PlayerSupport.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "incidents/live/Scene.h"
#include "model/duty/DutyServices.h"
#include "ui/tutorials/manager/TutorialManager.h"
#include "ui/tutorials/steps/TutorialSteps.h"
#include "units/tasks/TaskExecuter.h"

using engine::Log;

namespace testplayer {

namespace {

// What the shown step of a running tutorial waits for from the player.
enum class TutorialStep { NONE, CONFIRM, MAP_OBJECT, FRAMED, TEXT };

TutorialStep ShownTutorialStep(engine::Button** confirm, engine::Widget** target) {
    TutorialManager* tutorials = TutorialManager::instance();
    if (!TutorialRunning() || !tutorials->tutorialObj || !tutorials->tutorialObj->activeInHierarchy())
        return TutorialStep::NONE;
    // The step the script waits on is the runner's innermost task.
    const std::shared_ptr<ITask>& task = tutorials->GetTaskExecuter()->CurrentTask();
    *confirm = tutorials->confirmButton.get();
    if (task && TaskExecuter::IsExactly<ClickConfirmButtonTask>(*task)) return *confirm ? TutorialStep::CONFIRM : TutorialStep::NONE;
    if (auto* focus = dynamic_cast<FocusOnRect*>(task.get())) {
        if (focus->showConfirmButton) return *confirm ? TutorialStep::CONFIRM : TutorialStep::NONE;
        std::shared_ptr<engine::Widget> rect = focus->rect.lock();
        if (!rect || rect->destroyed()) return TutorialStep::NONE;
        *target = rect.get();
        // A map object (a squad's label, a scene) is framed by a click
        // target over it; a button or a row by itself.
        return rect->name == "Object_To_Highlight" ? TutorialStep::MAP_OBJECT : TutorialStep::FRAMED;
    }
    // A text alone asks for something on the map (an incident's marker
    // clicked) or waits on the game.
    return tutorials->Panel && tutorials->Panel->Text && !tutorials->Panel->Text->text.empty() ? TutorialStep::TEXT
                                                                                              : TutorialStep::NONE;
}

std::string TutorialStepKey(TutorialStep step) {
    TutorialManager* tutorials = TutorialManager::instance();
    if (!tutorials) return "";
    const std::string text = tutorials->Panel && tutorials->Panel->Text ? tutorials->Panel->Text->text : "";
    return tutorials->runningTutorial + "|" + std::to_string(static_cast<int>(step)) + "|" + text;
}

}  // namespace

// The steps a running tutorial asks for now, done before the player goes on.
engine::Routine Player::FollowTutorial() {
    for (int step = 0; step < 12 && TutorialAsks(); ++step) co_yield PlayTutorialStep();
}

// Whether the player should do what a running tutorial asks first: a
// person follows its steps and only plays on while it waits on the game.
bool Player::TutorialAsks() {
    engine::Button* confirm = nullptr;
    engine::Widget* target = nullptr;
    const TutorialStep step = ShownTutorialStep(&confirm, &target);
    TutorialManager* tutorials = TutorialManager::instance();
    const bool left = tutorials && !abandoned_.empty() && tutorials->runningTutorial == abandoned_;
    // A text alone is acted on once; then it waits on the game.
    const bool done = step == TutorialStep::TEXT && TutorialStepKey(step) == tutorialStep_;
    if (step != TutorialStep::NONE && !left && !done) {
        tutorialQuiet_ = 0;
        return true;
    }
    if (TutorialRunning() && !left) ++tutorialQuiet_;
    else tutorialQuiet_ = 0;
    return false;
}

// While a tutorial runs and for a moment after each of its steps, the
// player waits for its next step before playing on.
bool Player::TutorialHoldsPlay() const { return TutorialRunning() && tutorialQuiet_ < 300; }

// Whether the running tutorial is one the player has left.
bool Player::Stalled() const {
    TutorialManager* tutorials = TutorialManager::instance();
    return tutorials && !abandoned_.empty() && tutorials->runningTutorial == abandoned_;
}

// One step of the running tutorial, done as its text asks once read: its
// OK pressed, the framed map object clicked (the right button when the
// left did not take it: a squad is sent with a right press), the framed
// button or row clicked; a step that does not go on after a few tries is
// left with "Skip tutorials".
// stalled: the tutorial has asked nothing for a while and holds the
// clock stopped; its OK is what a person tries.
engine::Routine Player::PlayTutorialStep(bool stalled) {
    co_yield Pause(1.5f);
    TutorialManager* tutorials = TutorialManager::instance();
    engine::Button* confirm = nullptr;
    engine::Widget* target = nullptr;
    TutorialStep step = ShownTutorialStep(&confirm, &target);
    if (stalled && TutorialRunning()) {
        confirm = tutorials->confirmButton.get();
        step = confirm && confirm->activeInHierarchy() ? TutorialStep::CONFIRM : TutorialStep::NONE;
        tutorialQuiet_ = 0;
        if (step == TutorialStep::NONE) {
            // Nothing to press: the tutorial is left, as "Skip tutorials" leaves it.
            Log::Warning(fmt::format("Test player skips the tutorials: {0} stopped the clock and shows nothing",
                                     tutorials->runningTutorial));
            abandoned_ = tutorials->runningTutorial;
            tutorials->AbortTutorial();
            co_return;
        }
    }
    if (!tutorials || step == TutorialStep::NONE) co_return;
    const std::string text = tutorials->Panel && tutorials->Panel->Text ? tutorials->Panel->Text->text : "";
    const std::string key = TutorialStepKey(step);
    tutorialTries_ = key == tutorialStep_ ? tutorialTries_ + 1 : 0;
    tutorialStep_ = key;
    if (tutorialTries_ >= 6) {
        Log::Warning(fmt::format("Test player skips the tutorials: {0}'s step \"{1}\" did not go on",
                                 tutorials->runningTutorial, text.substr(0, 60)));
        abandoned_ = tutorials->runningTutorial;
        if (tutorials->SkipTutorialButton && tutorials->SkipTutorialButton->activeInHierarchy())
            tutorials->SkipTutorialButton->Press();
        else
            tutorials->AbortTutorial();
        tutorialTries_ = 0;
        co_return;
    }
    Log::Info(fmt::format("Test player tutorial {0}: {1} \"{2}\"", tutorials->runningTutorial,
                          step == TutorialStep::CONFIRM      ? "confirms"
                          : step == TutorialStep::MAP_OBJECT ? (tutorialTries_ % 2 ? "right-clicks the framed object"
                                                                                   : "clicks the framed object")
                          : step == TutorialStep::FRAMED     ? "clicks the framed part"
                                                             : "clicks the incident",
                          text.substr(0, 60)));
    switch (step) {
        case TutorialStep::CONFIRM:
            if (confirm->IsInteractable()) confirm->Press();
            break;
        case TutorialStep::MAP_OBJECT:
            co_yield Click(target->screenRect().center(), tutorialTries_ % 2 == 1);
            break;
        case TutorialStep::FRAMED:
            co_yield Click(target->screenRect().center(), false);
            break;
        case TutorialStep::TEXT: {
            // The newest scene's marker, clicked as its tag's click opens its panel.
            Scene* newest = nullptr;
            if (Duty(Mode::DUTY))
                for (ISceneMarker* marker : DutyServices::Incidents().Scenes())
                    if (auto* scene = dynamic_cast<Scene*>(marker)) newest = scene;
            if (newest)
                newest->OnClick(true);
            else if (confirm && confirm->activeInHierarchy() && confirm->IsInteractable())
                // A text about a screen (the summary's) is read and its OK pressed.
                confirm->Press();
            break;
        }
        case TutorialStep::NONE:
            break;
    }
}

// Plays the running tutorials to their end, or until one waits on the
// game for a while (management's tours run to their end by clicks alone).
engine::Routine Player::FinishTutorials() {
    for (int frame = 0; frame < kMaxWaitFrames && TutorialRunning(); ++frame) {
        if (TutorialAsks()) {
            co_yield PlayTutorialStep();
            continue;
        }
        if (!TutorialHoldsPlay()) co_return;
        co_yield nullptr;
    }
}

}  // namespace testplayer

#endif
