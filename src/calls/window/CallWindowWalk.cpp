// The walk through a picked-up call's lines: who says what next, the answer
// buttons, the planned answers, the reminders and the line scripts' actions.
#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "app/config/Config.h"
#include "calls/conversation/Conversation.h"
#include "calls/window/CallWindow.h"
#include "calls/window/CallWindowServices.h"
#include "calls/window/DialogueOption.h"
#include "engine/log/Log.h"
#include "model/duty/DutyServices.h"
#include "model/story/ScenarioConversations.h"

using engine::Log;
using Speaker = ConversationElement::SpeakerType;

namespace {

// The length test comes first, so std::equal never runs past the end of b. The unsigned char
// parameters matter because std::tolower has no defined result for negative char values.
bool SameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool MuteOperator() { return Config::instance().playerConfig.options.audio.muteOperator; }

}  // namespace

// Numbers 0 and 1 both give the bare id "reminder"; counting shows from 2 on, so 3 gives
// "reminder3".
std::string CallWindow::GetReminderId(int number) {
    return number < 2 ? std::string("reminder") : fmt::format("reminder{0}", number);
}

// GetNextConversationElement reads this plan when the operator line has been said. A second plan
// for the same operator line replaces the first.
void CallWindow::AddPlanedAnswerForTest(const std::string& operatorLine, const std::string& callerLine) {
    planedAnswered[operatorLine] = callerLine;
}

// ---- saying lines ----------------------------------------------------------------

void CallWindow::PrintOperator(ConversationElement* line) {
    // The back link has to be taken before currentConvEle moves on, or the line would point at
    // itself. SetDialogueOptions follows these links to resolve "back".
    line->cameHereFrom = currentConvEle;
    currentConvEle = line;
    // Both the buttons and the caller's weighted draw skip clicked lines, so this keeps an
    // operator line from being offered again.
    line->wasClicked = true;
    if (!MuteOperator()) SetDialogueAudio(line, 0);
    // A test types nothing out, so the finish step runs right here and the walk goes on inside
    // this call, line after line, until it has to wait or the call ends.
    if (test) {
        PrintFinish(true, Speaker::OPERATOR);
        return;
    }
    PrintText(line->getConvText(), line->speakerType, dialogueAudioSource.clip, true);
}

void CallWindow::PrintCaller(ConversationElement* line, bool registerLine) {
    // Without registerLine the line is spoken but the walk stays where it is: currentConvEle keeps
    // its value and PrintFinish returns before it looks for a next line.
    if (registerLine) {
        line->cameHereFrom = currentConvEle;
        currentConvEle = line;
    }
    SetDialogueAudio(line, CallerCaptionDelay());
    const Speaker speaker = currentConvEle ? currentConvEle->speakerType : line->speakerType;
    if (test) {
        PrintFinish(registerLine, speaker);
        return;
    }
    PrintText(line->getConvText(), speaker, dialogueAudioSource.clip, registerLine);
}

void CallWindow::PrintRedirected(ConversationElement* line, bool registerLine) { PrintCaller(line, registerLine); }

// Ends a line: the line's script runs first because it may hang up, and after that the method
// decides whether the walk goes on.
void CallWindow::PrintFinish(bool registerLine, Speaker speaker) {
    if (currentConvEle) callProgress += currentConvEle->text + " ";
    if (!registerLine || !currentConvEle) return;
    ConversationElement* line = currentConvEle;
    if (!line->actionOnEnd.raw.empty() && currentConv) {
        const std::string script = line->actionOnEnd.raw;
        // The script receives this window and can end the call through Action, so the local copy
        // keeps the conversation alive until the script returns, even if currentConv is dropped
        // meanwhile.
        std::shared_ptr<Conversation> call = currentConv;
        CallWindowServices::Incidents().ExecLineScript(*call, *line, *this);
        // The test is for the bare word anywhere in the script, in any case, so
        // "HangUpWithSetLocation" stops the walk here too.
        if (Lower(script).find("hangup") != std::string::npos) {
            Log::Info("ActionOnEnd contains Action(HangUp) current conversation will not process further");
            if (line->id == "noway") {
                // A listener's std::exception is caught so that the Clear below still runs; each
                // listener therefore hears of one "noway" hang-up at most.
                try {
                    onHangUpNoWay.Invoke();
                } catch (const std::exception& e) {
                    Log::Error(std::string("try catch onHangUpNoWay ") + e.what());
                }
                onHangUpNoWay.Clear();
            }
            return;
        }
    }
    // Checked again because the script just run may have ended the call.
    if (!currentConv) return;
    // An "end" line that has left the call rolling is closed here, unless the line leaves the
    // hang-up to the next element.
    if (line->id == "end" && currentConv->rolling && !line->hangUpInNextElement) {
        Log::Error("Conversation should have been ended by 'end' element - ending NOW!");
        EndConversation();
        return;
    }
    if (currentConv->rolling || gameStopped) GetNextConversationElement();
    if (speaker != Speaker::OPERATOR) timeWaited = 0;
}

void CallWindow::Action(const std::string& action) {
    const std::string name = Lower(action);
    // Names are compared in lower case. Plain "hangup" ends the call within this call, while the
    // two location actions start routines that can run over several frames.
    if (name == "hangup") {
        EndConversation();
    } else if (name == "hangupwithsetlocation") {
        StartRoutine(EndConversationWithSetLocation());
    } else if (name == "setlocation") {
        if (currentConv) StartRoutine(SetLocationOfLine(currentConv));
    } else {
        Log::Warning("Unknown call action " + action);
    }
}

// ---- the next line -------------------------------------------------------------------

void CallWindow::GetNextConversationElement() {
    ConversationElement* current = currentConvEle;
    if (!current || !currentConv) return;
    // An operator line that has answers is followed by the caller, whose reply is drawn below. In
    // every other case the operator is next, and the button part takes over.
    if (current->speakerType != Speaker::OPERATOR || current->answers.empty()) {
        GetNextConversationElementPart();
        return;
    }
    // A copy, because clicked answers are erased from it while the line's own list must stay
    // whole.
    std::vector<ConversationElement*> candidates = current->answers;
    bool planned = false;
    if (auto it = planedAnswered.find(current->id); it != planedAnswered.end()) {
        const bool names = std::any_of(candidates.begin(), candidates.end(),
                                       [&](ConversationElement* a) { return SameNoCase(a->id, it->second); });
        // The plan counts if it names one of the answers; otherwise the draw stays random. The
        // other weights are set to zero on the lines themselves, not on copies, so they remain
        // zero after this step.
        if (names) {
            for (ConversationElement* a : candidates)
                if (!SameNoCase(a->id, it->second)) a->chanceToPlay = 0;
            planned = true;
        }
    }
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(), [](ConversationElement* a) { return a->wasClicked; }),
                     candidates.end());
    if (candidates.empty()) {
        Log::Error("Never end call pls fix xml");
        GetNextConversationElementPart();
        return;
    }
    float total = 0;
    for (ConversationElement* a : candidates) total += a->chanceToPlay;
    // Weighted draw over the answers left. With weights 30 and 70 and r = 45, the running sum 30
    // is not above r but 100 is, so the second is said. The strict comparison keeps an answer of
    // weight zero from being drawn.
    const float r = std::uniform_real_distribution<float>(0, total)(random);
    // Several open answers are reported as an error in the call's content, except in 911 calls and
    // planned walks. The report does not stop the draw.
    const bool checkContent = !ScenarioConversations::IsCallFrom911(currentConv->id) && !planned && candidates.size() > 1;
    std::string ids;
    if (checkContent)
        for (ConversationElement* a : candidates) ids += (ids.empty() ? "" : ", ") + a->id;
    float sum = 0;
    for (ConversationElement* a : candidates) {
        if (checkContent)
            Log::Error(fmt::format("More than one active option [{0}] after operator conversation element <color=red>{1}</color>",
                                   ids, current->id));
        sum += a->chanceToPlay;
        if (sum > r) {
            bool said = false;
            PrintConversationElement(a, said);
            if (said) return;
            break;
        }
    }
    // Reached when all weights are zero, as then r is 0 and no sum exceeds it, or when the drawn
    // answer was an operator line, which PrintConversationElement does not say.
    Log::Info("From all possibleAnswers none was chosen, selecting fist option");
    bool said = false;
    PrintConversationElement(candidates.front(), said);
}

void CallWindow::PrintConversationElement(ConversationElement* line, bool& said) {
    said = false;
    switch (line->speakerType) {
        case Speaker::CALLLER:
            said = true;
            PrintCaller(line, true);
            break;
        case Speaker::REDIRECTED:
            said = true;
            PrintRedirected(line, true);
            break;
        case Speaker::OPERATOR:
            if (line->id != "back" && currentConvEle)
                Log::Info(fmt::format("After \"{0}\", the next conversation element, \"{1}\" should not come from the Operator!",
                                      currentConvEle->text, line->text));
            break;
    }
}

void CallWindow::GetNextConversationElementPart() {
    // The count guards one filling of the buttons, recursion included, so it starts afresh here.
    saftyCount = 0;
    ConversationElement* current = currentConvEle;
    SetDialogueOptions(current);
    if (!current || current->id == "back") return;
    // The count of buttons decides what follows: a single one is chosen without the player,
    // several wait for a click, and none leads to the "end" line.
    const int buttons = dialogueOptions->childCount();
    if (buttons == 1) {
        auto* option = dynamic_cast<DialogueOption*>(dialogueOptions->GetChild(0));
        // Choosing destroys the buttons, this option among them, so option must not be used after
        // this call.
        if (option) ChooseDialogueOption(option->GetConversationElement());
        return;
    }
    if (buttons > 1) {
        waitingForAnswer = true;
        // Scripts and logs see when the player can answer: the lines before
        // are typed out over real time.
        Log::Info(fmt::format("Answers offered in {0}: {1}", currentConv ? currentConv->id : std::string("?"), buttons));
        return;
    }
    ConversationElement* end = currentConv ? currentConv->GetElementByID("end", false) : nullptr;
    if (!end) {
        Log::Error(fmt::format("No options to use, but still no end in conversation!Last conversation element was \"{0}\". "
                               "Call progress: {1}",
                               current->id, callProgress));
        return;
    }
    const std::string message = fmt::format(
        "No options to use, using default END - this indicates improper call structure. Last conversation element was "
        "\"{0}\". Call progress: {1}",
        current->id, callProgress);
    // Read before the end line is said, because finishing that line can already end the call and
    // clear currentConv.
    const bool is911 = ScenarioConversations::IsCallFrom911(currentConv->id);
    if (is911)
        Log::Warning(message);
    else
        Log::Error(message);
    if (test) {
        end->cameHereFrom = currentConvEle;
        currentConvEle = end;
        PrintFinish(true, Speaker::OPERATOR);
    } else {
        PrintOperator(end);
    }
    if (!is911) EndConversation();
}

// ---- answer buttons -----------------------------------------------------------------------

bool CallWindow::HasAnswerButton(const std::string& lineId) const {
    for (const auto& child : dialogueOptions->children())
        if (auto* option = dynamic_cast<DialogueOption*>(child.get()); option && option->GetConversationElement() &&
                                                                         option->GetConversationElement()->id == lineId)
            return true;
    return false;
}

// Adds a button for each open answer. A "back" answer brings in the answers of the line two links
// back: if A offers X and Y, and X led to B, then "back" on B goes over X to A, where X is skipped
// as clicked and Y gets a button.
void CallWindow::SetDialogueOptions(ConversationElement* line) {
    // Chains of "back" lines can lead round in a circle; the limit breaks the recursion and keeps
    // the buttons made so far.
    if (saftyCount >= 1000) {
        Log::Error("CallWindw SetDialogueOptions infinity loop");
        if (currentConv) {
            Log::Error("SetDialogueOptions infinity loop currentConv.id=" + currentConv->id);
            Log::Error("SetDialogueOptions infinity loop currentConvEle.id=" + (line ? line->id : std::string()));
        }
        return;
    }
    ++saftyCount;
    if (!line) return;
    for (ConversationElement* answer : line->answers) {
        if (answer->wasClicked) continue;
        if (answer->id == "back") {
            ConversationElement* twoBack = line->cameHereFrom ? line->cameHereFrom->cameHereFrom : nullptr;
            if (twoBack) SetDialogueOptions(twoBack);
            continue;
        }
        // The same line can be reached both directly and through "back"; it gets one button.
        if (HasAnswerButton(answer->id)) continue;
        std::shared_ptr<DialogueOption> option = DialogueOption::Build();
        dialogueOptions->Attach(option);
        option->SetDialogueOption(answer, this);
    }
}

void CallWindow::ChooseDialogueOption(ConversationElement* line) {
    if (!line || !currentConv) return;
    Log::Info("Chosen option " + line->id + " in " + currentConv->id);
    // Sent before the line is said, since saying it moves currentConvEle and the event reports
    // where the choice was made.
    DutyServices::Platform().AnalyticsEvent(
        "DIALOGUE_" + currentConv->id, currentConvEle ? currentConvEle->id : std::string(),
        "CAME FROM " + (currentConvEle && currentConvEle->cameHereFrom ? currentConvEle->cameHereFrom->id : std::string()),
        0);
    if (!test) {
        waitingForAnswer = false;
        reminderID = 1;
    }
    timeWaited = 0;
    // The old buttons must go before the line is said: in a test the next buttons are built and
    // counted inside that call, and leftovers would be counted with them.
    RemoveAnswerButtons();
    switch (line->speakerType) {
        case Speaker::REDIRECTED:
            PrintRedirected(line, true);
            break;
        case Speaker::CALLLER:
            PrintCaller(line, true);
            break;
        case Speaker::OPERATOR:
            PrintOperator(line);
            break;
    }
}

void CallWindow::RemoveAnswerButtons() {
    if (dialogueOptions) dialogueOptions->DestroyChildren();
}
