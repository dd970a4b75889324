// The call window's widget tree (built in code, on a canvas of its own until
// the duty screen's incident panel hosts it) and the default run of a line's
// end script.
#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "calls/conversation/Conversation.h"
#include "calls/scheduler/CallServices.h"
#include "calls/window/CallLocationPanel.h"
#include "calls/window/CallWindow.h"
#include "calls/window/CallWindowServices.h"
#include "calls/window/DialogueOption.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"
#include "foundation/expressions/QuorvaneExpressions.h"

namespace {

constexpr int kSortingOrder = 1500;
const engine::Color kWindow{0.06f, 0.08f, 0.11f, 0.94f};
const engine::Color kEnd{0.80f, 0.20f, 0.18f, 1.0f};
const engine::Color kPickUp{0.12f, 0.62f, 0.30f, 1.0f};
const engine::Color kSkip{0.25f, 0.30f, 0.38f, 1.0f};

// Builds only the look, with the label stretched over the whole button; anchors, size and the
// click handler are left to the caller.
std::shared_ptr<engine::Button> AddButton(engine::Widget& parent, const std::string& name, const std::string& label,
                                          engine::Color color) {
    auto button = parent.AddChild<engine::Button>(name);
    button->color = color;
    auto text = button->AddChild<engine::Text>("Label");
    text->Stretch();
    text->SetText(label);
    text->SetFontSize(16);
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = engine::Color::White();
    return button;
}

}  // namespace

// What a line's end script reaches without the incidents' instance: the
// window's actions by name.
class CallLineActions {
public:
    // Scripts find the method by this registered string, so it must stay the same even if the C++
    // method is renamed.
    static void Describe(engine::ClassBuilder<CallLineActions>& c) {
        c.method("Action", &CallLineActions::Action).params({"name"}).scriptCallable();
    }
    // Returns true even when the window is gone, so a script gets the same answer either way.
    bool Action(const std::string& name) {
        if (CallWindow* w = window.Get()) w->Action(name);
        return true;
    }
    // A handle and not a raw pointer, so each call asks whether the window still exists.
    engine::Handle<CallWindow> window;
};

// Runs the script with a CallLineActions object as its context value, which is how a script's
// Action call gets back to this window.
void ICallWindowIncidents::ExecLineScript(Conversation& call, ConversationElement& line, CallWindow& window) {
    // This copy of the shared pointer keeps the scheduler alive until the script ends, even if the
    // service is replaced meanwhile.
    std::shared_ptr<ScenarioConversations> scheduler = CallServices::scheduler;
    auto actions = std::make_shared<CallLineActions>();
    actions->window = &window;
    try {
        if (scheduler)
            line.actionOnEnd.Run(scheduler->exp, ExprContext{scheduler->funcLib, engine::Value(engine::ObjectRef::Of(actions))},
                                 true);
        else {
            // Without a scheduler a temporary evaluator with an empty function library is used, so
            // such a script has the window's actions but none of the scheduler's functions.
            QuorvaneExpressions exp;
            line.actionOnEnd.Run(exp, ExprContext{QuorvaneExpressions::EMPTY_FUNC_LIB(), engine::Value(engine::ObjectRef::Of(actions))},
                                 true);
        }
    } catch (const std::exception& e) {
        // A failing script is logged with its call and line and goes no further, so the code that
        // ended the line carries on.
        engine::Log::Error(fmt::format("Script execution error in: {}/{}", call.id, line.id) + "\n" + e.what());
    }
}

namespace {
// The default screens hold no window of their own, so they go through the current instance; before
// the button is built this does nothing.
void ShowPickUpButton(bool shown) {
    if (CallWindow* window = CallWindow::instance(); window && window->pickUpBtn) window->pickUpBtn->SetActive(shown);
}
}  // namespace

// The timeout is not used here: the button stays until it is hidden.
void ICallWindowScreens::ShowNewConversationButton(float /*timeout*/) {
    SeamBase::DefaultReached("ICallWindowScreens::ShowNewConversationButton");
    ShowPickUpButton(true);
}

void ICallWindowScreens::HideNewConversationButton() {
    SeamBase::DefaultReached("ICallWindowScreens::HideNewConversationButton");
    ShowPickUpButton(false);
}

// Builds the whole tree once and leaves it hidden. It must run before a line is typed, since the
// typing routines read dialogueText. The click handlers capture this, so the buttons must not be
// clicked after the window is gone.
void CallWindow::BuildWidgets() {
    canvas_ = engine::UiSystem::Main().CreateCanvas("CallWindowCanvas", kSortingOrder);
    canvas_->scaler.uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    // All sizes below are in units of a 1280 by 720 screen; at 1920 by 1080 each unit is 1.5
    // pixels.
    canvas_->scaler.referenceResolution = {1280, 720};
    canvas_->scaler.matchWidthOrHeight = 0.5f;

    auto panel = canvas_->AddChild<engine::Panel>("CallWindow");
    root = panel;
    panel->color = kWindow;
    // On the incident panel's side, just right of it (the panel ends 384
    // units in): the right side belongs to the units list and the selected
    // unit's panel, which a player opens while talking; below the top bar's
    // time speeds and above the new incidents' bar.
    panel->SetAnchors({0, 0}, {0, 1});
    panel->SetPivot({0, 0.5f});
    // The height is the canvas height less 216. Centred and moved down by 28, that leaves 136
    // units free above and 80 below; on 720 units the panel is 504 high. A change to either number
    // moves both margins.
    panel->SetSizeDelta({420, -216});
    panel->SetAnchoredPosition({392, -28});

    dialogTitle = panel->AddChild<engine::Text>("DialogTitle");
    dialogTitle->SetAnchors({0, 1}, {1, 1});
    dialogTitle->SetPivot({0.5f, 1});
    dialogTitle->SetSizeDelta({-20, 30});
    dialogTitle->SetAnchoredPosition({0, -8});
    dialogTitle->SetFontSize(20);
    dialogTitle->SetBold(true);
    dialogTitle->color = engine::Color::White();

    locationPanel = CallLocationPanel::Build();
    panel->Attach(locationPanel);
    locationPanel->SetAnchors({0, 1}, {1, 1});
    locationPanel->SetPivot({0.5f, 1});
    locationPanel->SetSizeDelta({-20, 52});
    // The top rows are placed by hand: the title takes 8 to 38 units from the panel's top, this
    // panel 42 to 94, and the transcript starts at 102. Making one taller means moving those below
    // it.
    locationPanel->SetAnchoredPosition({0, -42});

    callTextScroll = panel->AddChild<engine::ScrollView>("CallTextScroll");
    callTextScroll->color = {0, 0, 0, 0.25f};
    // The 200 units at the bottom hold the end button (10 to 46), the options (52 to 162) and the
    // skip button (166 to 194). On a 504 unit panel 202 remain for the text.
    callTextScroll->Stretch(10, 200, 10, 102);
    callTextScroll->horizontal = false;
    callTextScroll->mask = true;
    auto content = callTextScroll->AddChild<engine::Widget>("Content");
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->SetLayoutGroup<engine::VerticalLayoutGroup>().SetPadding({6, 6, 6, 6});
    // The content takes its height from the text and grows downwards from its top edge; with a
    // fixed height a long call could not be scrolled.
    content->SetVerticalFit(engine::FitMode::PreferredSize);
    callTextScroll->content = content;
    dialogueText = content->AddChild<engine::Text>("DialogueText");
    dialogueText->SetFontSize(16);
    dialogueText->color = engine::Color::White();

    skipBtn = AddButton(*panel, "SkipBtn", LEManager::Get("text.descriptions.CallSkip"), kSkip);
    skipBtn->SetAnchors({1, 0}, {1, 0});
    skipBtn->SetPivot({1, 0});
    skipBtn->SetSize({70, 28});
    skipBtn->SetAnchoredPosition({-10, 166});
    skipBtn->onClick.AddListener([this] { SkipPrintingText(); });

    dialogueOptions = panel->AddChild<engine::Widget>("DialogueOptions");
    dialogueOptions->SetAnchors({0, 0}, {1, 0});
    dialogueOptions->SetPivot({0.5f, 0});
    dialogueOptions->SetSizeDelta({-20, 110});
    dialogueOptions->SetAnchoredPosition({0, 52});
    auto& options = dialogueOptions->SetLayoutGroup<engine::VerticalLayoutGroup>();
    options.SetSpacing(4);
    // Option rows keep their own height instead of being stretched to fill the 110 units.
    options.SetChildForceExpandHeight(false);

    endCallBtn = AddButton(*panel, "EndCallBtn", LEManager::Get("text.descriptions.CallEnd"), kEnd);
    endCallBtn->SetAnchors({0.5f, 0}, {0.5f, 0});
    endCallBtn->SetPivot({0.5f, 0});
    endCallBtn->SetSize({180, 36});
    endCallBtn->SetAnchoredPosition({0, 10});
    endCallBtn->onClick.AddListener([this] { EndConversation(); });
    endCallBtn->SetActive(false);

    // Stands in for the duty screen's new-call bar until it exists.
    pickUpBtn = AddButton(*canvas_, "PickUpBtn", "PICK UP", kPickUp);
    pickUpBtn->SetAnchors({0.5f, 1}, {0.5f, 1});
    pickUpBtn->SetPivot({0.5f, 1});
    pickUpBtn->SetSize({200, 44});
    pickUpBtn->SetAnchoredPosition({0, -70});
    // The button hangs on the canvas and not on the panel, so it can show for a ringing call while
    // the panel is still hidden.
    pickUpBtn->onClick.AddListener([this] { StartConversation(); });
    pickUpBtn->SetActive(false);
    root->SetActive(false);
}
