/*
 * Runs the two waiting steps of a script, each a routine that idles frame by frame until
 * isFinished turns true. The confirm step sets up its text and background when constructed; the
 * focus step subscribes to clicks when started and updates its highlight while it waits. TaskEnded
 * takes back what each put up, and Abort leads there too.
 */
#include "ui/tutorials/steps/TutorialSteps.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "ui/tutorials/manager/TutorialManager.h"
#include "ui/tutorials/steps/GenericTutorial.h"

ClickConfirmButtonTask::ClickConfirmButtonTask(GenericTutorial& owner, const std::string& option,
                                               TutorialPanelScreenPositions slot) {
    // The text appears on construction, not in TaskStarted, so build this task only when its step
    // is due.
    if (TutorialManager* manager = TutorialManager::instance()) {
        manager->SetTutorialOption(option, owner, slot);
        manager->SetupBackground(true);
    }
}

TaskRoutine ClickConfirmButtonTask::Execute() {
    while (!isFinished) co_yield NextFrame();
}

void ClickConfirmButtonTask::TaskEnded() {
    // The old value is read first so that an Abort followed by TaskEnded lifts the background
    // once.
    const bool wasFinished = isFinished;
    isFinished = true;
    if (wasFinished) return;
    if (TutorialManager* manager = TutorialManager::instance()) manager->SetupBackground(false);
}

FocusOnRect::FocusOnRect(std::weak_ptr<engine::Widget> r, FocusType type, bool confirm, std::shared_ptr<engine::Button> b,
                         engine::Handle<engine::GameObject> followed)
    : rect(std::move(r)), button(std::move(b)), focusType(type), showConfirmButton(confirm), followedObj(followed) {}

FocusOnRect::FocusOnRect(std::shared_ptr<engine::Button> b, FocusType type)
    : rect(b), button(b), focusType(type), showConfirmButton(false) {}

void FocusOnRect::TaskStarted() {
    if (TutorialManager* manager = TutorialManager::instance()) {
        // The handler holds a bare this, so the subscription must end with the step; TaskEnded
        // disconnects it.
        click_ = manager->PointerClickHandler.Subscribe([this](const engine::PointerEventData& d) { HandleClick(d); });
        // The overlay takes the clicks only while they can reach a highlighted
        // button through it; otherwise the screen below stays usable.
        if (button) manager->SetOverlayRaycastState(true);
    }
    isFinished = false;
}

TaskRoutine FocusOnRect::Execute() {
    if (TutorialManager* manager = TutorialManager::instance()) {
        if (std::shared_ptr<engine::Widget> r = rect.lock()) {
            if (focusType == FocusType::CIRCLE) manager->HighlightRectRound(*r);
            else manager->HighlightRectRect(*r);
        }
        manager->ShowPulse = !showConfirmButton;
    }
    while (!isFinished) {
        // Manager and rectangle are fetched again each frame because either may go between two
        // yields. A lost rectangle only stops the updates; the wait still ends through isFinished
        // alone.
        TutorialManager* manager = TutorialManager::instance();
        std::shared_ptr<engine::Widget> r = rect.lock();
        if (manager && r && !r->destroyed()) manager->UpdateRect(*r, focusType, followedObj.Get());
        co_yield NextFrame();
    }
    co_yield NextFrame();
}

void FocusOnRect::HandleClick(const engine::PointerEventData& data) {
    std::shared_ptr<engine::Widget> r = rect.lock();
    if (!r || !button) return;
    const engine::Rect box = r->screenRect();
    const engine::Vector2 p = data.position;
    // With x 100 and width 50, a click at 100 counts and one at 150 does not, so adjoining
    // rectangles never share a click.
    if (!(box.x <= p.x && p.x < box.x + box.width && box.y <= p.y && p.y < box.y + box.height)) return;
    // The skip is requested before the button's listeners run, so whatever they do comes after it.
    if (TutorialManager* manager = TutorialManager::instance()) manager->SkipCurrentTutorialState(nullptr, true);
    if (button->onClick.listenerCount() == 0)
        engine::Log::Warning(fmt::format("Button {0} has no onClick handler", button->name));
    else
        button->onClick.Invoke();
}

void FocusOnRect::TaskEnded() {
    click_.Disconnect();
    isFinished = true;
    if (TutorialManager* manager = TutorialManager::instance()) {
        manager->ShowPulse = false;
        // Tested as in TaskStarted, so a step without a button leaves the overlay state alone.
        if (button) manager->SetOverlayRaycastState(false);
    }
}
