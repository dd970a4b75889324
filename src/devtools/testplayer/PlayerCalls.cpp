// The census runs' player on the phone: ringing calls picked up and answered,
// now and then a title written on an ended call's report.
#ifdef CONTROLROOM_TEST_PLAYER

#include "devtools/testplayer/Player.h"

#include <memory>
#include <string>

#include "calls/conversation/ConversationElement.h"
#include "calls/window/CallWindow.h"
#include "calls/window/DialogueOption.h"
#include "devtools/testplayer/PlayerSupport.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "ui/duty/incidentpanels/CallReport.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/root/InGameUI.h"

using engine::Log;

namespace testplayer {

namespace {

// Whether a line says something that puts the caller's place on the map.
bool Locates(const ConversationElement* line) {
    return line && line->actionOnEnd.raw.find("setlocation") != std::string::npos;
}

// How much a person wants to say an offered line: first what locates the
// caller (the line after which the caller's answer gives the place), then
// what asks more, and the call's end last.
int Preference(const ConversationElement* line) {
    if (!line) return 0;
    if (Locates(line)) return 3;
    for (const ConversationElement* next : line->answers)
        if (Locates(next)) return 3;
    if (line->id == "end" || line->actionOnEnd.raw.find("hangup") != std::string::npos) return 1;
    return 2;
}

}  // namespace

// The report an ended call left open with its title field shown, and a
// scene not drawn for yet; none.
CallReport* Player::ReportToWrite() const {
    if (TutorialRunning()) return nullptr;
    InGameUI* ui = InGameUI::Current();
    IncidentInfo* panel = ui ? ui->incidentInfo.get() : nullptr;
    if (!panel || !panel->callReport.IsActive() || !panel->callReport.currentScene) return nullptr;
    const std::shared_ptr<engine::InputField>& title = panel->callReport.incidentTitle;
    if (!title || !title->activeInHierarchy() || !title->IsInteractable()) return nullptr;
    if (reportsDrawn_.count(panel->callReport.currentScene->SceneId())) return nullptr;
    return &panel->callReport;
}

// Now and then (as the seed draws it) the report gets a title: a click on
// its field, the typed words and Enter, as a person writes one.
engine::Routine Player::WriteReport(CallReport& report) {
    const std::string scene = report.currentScene->SceneId();
    reportsDrawn_.insert(scene);
    if (looksDraw_() % 2 != 0) co_return;
    std::shared_ptr<engine::InputField> title = report.incidentTitle;
    co_yield Click(title->screenRect().center(), false);
    if (!title->isFocused()) co_return;
    const std::string words = "Call " + std::to_string(reportsDrawn_.size());
    Log::Info("Test player titles the report of " + scene + ": " + words);
    // Handed to the interface as the window hands it typed text and keys
    // (as Click hands it the pointer).
    engine::UiSystem::Main().TextInput(words);
    co_yield nullptr;
    engine::UiSystem::Main().KeyDown(engine::Key::Enter);
    co_yield nullptr;
}

// Picks up a ringing call and answers it; true while a call is on.
bool Player::AnswerCall() {
    CallWindow* window = CallWindow::instance();
    if (!window || !window->AnyCallIsPlaying()) return false;
    // The duty screen's new-call button, or the window's own where it shows.
    if (window->StateName() == "ringing") {
        if (!PressShown("NewCallButton") && window->pickUpBtn && window->pickUpBtn->IsInteractable())
            window->pickUpBtn->Press();
        return true;
    }
    if (!window->WaitingForAnswer() || !window->dialogueOptions) return true;
    DialogueOption* best = nullptr;
    int bestPreference = -1;
    for (const auto& child : window->dialogueOptions->children()) {
        auto* option = dynamic_cast<DialogueOption*>(child.get());
        if (!option || !option->GetConversationElement()) continue;
        const int preference = Preference(option->GetConversationElement());
        if (preference > bestPreference) best = option, bestPreference = preference;
    }
    if (best) best->Press();
    return true;
}

}  // namespace testplayer

#endif
