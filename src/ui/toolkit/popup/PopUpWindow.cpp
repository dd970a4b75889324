/*
 * Runs one modal dialog at a time, either a classic one with up to three buttons or a vertical one
 * with two large options. BuildTemplate makes a tree holding both forms; Open obtains such a tree,
 * attaches it to the caller's canvas and records it in static state, and the Create methods then
 * fill in texts and actions. A classic button runs its action and then Hide, which clears that
 * state and gives the panel back. The dialog's own Tick polls Escape. The Create methods reach the
 * widgets through popUpWindowVariables, which is set only between a successful Open and the end of
 * the dialog.
 */
#include "ui/toolkit/popup/PopUpWindow.h"

#include <exception>

#include "app/state/LEManager.h"
#include "app/config/Config.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/assets/BuildVersion.h"
#include "foundation/ui/ButtonAssignment.h"
#include "ui/toolkit/services/ToolkitServices.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"

using engine::Log;

namespace {

const engine::Color kWindow{0.09f, 0.11f, 0.15f, 0.97f};
const engine::Color kButton{0.16f, 0.22f, 0.32f, 1};
const engine::Color kCaption{0.92f, 0.94f, 0.97f, 1};

std::shared_ptr<engine::Text> Label(engine::Widget& parent, const char* name, float size,
                                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    auto t = parent.AddChild<engine::Text>(name);
    t->SetFontSize(size);
    t->alignment = align;
    t->color = kCaption;
    // Captions lie over buttons, so they must let the pointer through or they would swallow the
    // click.
    t->raycastTarget = false;
    return t;
}

std::shared_ptr<engine::Button> CaptionedButton(engine::Widget& parent, const char* name,
                                                std::shared_ptr<engine::Text>& caption) {
    auto b = parent.AddChild<engine::Button>(name);
    b->color = kButton;
    b->SetPreferredHeight(44);
    b->SetPreferredWidth(150);
    caption = Label(*b, "Text", 20);
    caption->Stretch();
    return b;
}

std::shared_ptr<PopUpOption> Option(engine::Widget& parent, const char* name) {
    auto o = parent.AddChild<PopUpOption>(name);
    o->color = kButton;
    o->SetPreferredHeight(110);
    o->button = o->AddChild<engine::Button>("Button");
    // The button fills the whole option, and since both labels ignore the pointer a click on the
    // title or description lands on it.
    o->button->Stretch();
    o->button->color = kButton;
    o->title = Label(*o, "Title", 22, engine::TextAnchor::UpperCenter);
    o->title->SetBold(true);
    o->title->Stretch(12, 50, 12, 12);
    o->description = Label(*o, "Description", 16, engine::TextAnchor::UpperCenter);
    o->description->Stretch(12, 8, 12, 50);
    return o;
}

// The name is resolved once and kept, because the key may be asked for on each frame a dialog is
// open.
engine::KeyCode EscapeKey() {
    static const engine::KeyCode key = engine::Input::KeyFromName("Escape");
    return key;
}

// Puts the key's text on the label now and once more at the next language
// change while the label lives.
void LocalizedOnce(const std::shared_ptr<engine::Text>& label, const std::string& key) {
    // Weak, because the callback can outlive the dialog. The inner Get passes no callback of its
    // own, which is why the text follows just one language change.
    std::weak_ptr<engine::Text> weak = label;
    label->SetText(LEManager::Get(key, [weak, key] {
        if (auto alive = weak.lock()) alive->SetText(LEManager::Get(key));
    }));
}

// Adapter that lets ButtonAssignment work on an engine button through IButtonClickEvent. It holds
// a plain reference, so it must not outlive the button.
class ButtonClick : public IButtonClickEvent {
public:
    explicit ButtonClick(engine::Button& b) : b_(b) {}
    void AddListener(std::function<void()> l) override { b_.onClick.AddListener(std::move(l)); }
    void RemoveAllListeners() override { b_.onClick.RemoveAllListeners(); }

private:
    engine::Button& b_;
};

}  // namespace

void PopUpOption::Init(const std::string& titleText, const std::string& descriptionText, std::function<void()> action) {
    if (title) title->SetText(titleText);
    if (description) description->SetText(descriptionText);
    // The action is added to the listeners already there and replaces none, so a second Init on
    // the same option would leave both in place.
    if (button && action) button->onClick.AddListener(std::move(action));
}

PopUpWindowVariables::PopUpWindowVariables(std::string widgetName) : engine::Panel(std::move(widgetName)) {
    // Escape is polled from this widget's Tick, so without ticks the key would do nothing.
    SetTicks(true);
    overlay = engine::OverlayKind::ModalDialog;
}

PopUpWindowVariables::~PopUpWindowVariables() {
    // A dialog destroyed with its canvas (a scene change) leaves no dangling
    // registration behind.
    if (PopUpWindow::popUpWindowVariables == this) {
        // Reaches the same end state as Hide but without despawning, since the widget is already
        // being destroyed, and without running the cancel action. After a normal Hide the pointer
        // no longer matches, so the record is not popped twice.
        PopUpWindow::popUpWindowVariables = nullptr;
        PopUpWindow::isPopUpWindowActive = false;
        PopUpWindow::ClearEscape();
        if (!PopUpWindow::listCreateBy.empty()) PopUpWindow::listCreateBy.pop_back();
    }
}

void PopUpWindowVariables::Tick(float deltaTime) {
    engine::Panel::Tick(deltaTime);
    // Only the registered dialog polls, so a tree that was never opened or is already hidden
    // cannot answer Escape for another. The call stays last because it can end in Hide, which
    // gives this very widget back.
    if (PopUpWindow::popUpWindowVariables == this) PopUpWindow::PsedoUpdate();
}

// Builds both forms under one window and stores the parts in typed fields, so the Create methods
// need no lookup by name and only switch on the form they want.
std::shared_ptr<engine::Widget> PopUpWindow::BuildTemplate() {
    auto root = std::make_shared<PopUpWindowVariables>(kTemplate);
    root->Stretch();
    root->color = {0, 0, 0, 0.55f};
    root->raycastTarget = true;  // the dialog is modal: nothing under it takes the pointer

    auto window = root->AddChild<engine::Panel>("Window");
    window->color = kWindow;
    // The anchors span the full width at half height, so a size of 0 by 360 means as wide as the
    // parent and 360 high.
    window->SetAnchors({0, 0.5f}, {1, 0.5f});
    window->SetSizeDelta({0, 360});
    root->holderLayout = std::make_unique<PopUpHolderBaseOnOrientation>(window);

    auto classic = window->AddChild<engine::Widget>("ClassicPopUpWindow");
    classic->Stretch();
    auto& column = classic->SetLayoutGroup<engine::VerticalLayoutGroup>();
    column.SetSpacing(10);
    column.SetPadding({30, 30, 25, 25});
    column.SetChildForceExpandHeight(false);
    root->classicPopUpWindow = classic;
    root->text = Label(*classic, "Text", 22);
    root->mainTextLayout = root->text;
    root->secondText = Label(*classic, "SecondText", 18);
    root->thirdText = Label(*classic, "ThirdText", 18);
    auto toggleRow = classic->AddChild<engine::Widget>("DontShowAgain");
    toggleRow->SetPreferredHeight(30);
    root->dontShowAgainToggle = toggleRow->AddChild<engine::Toggle>("DontShowAgainToggle");
    root->dontShowAgainToggle->SetAnchorMax({0, 0.5f});
    root->dontShowAgainToggle->SetAnchorMin({0, 0.5f});
    root->dontShowAgainToggle->SetPivot({0, 0.5f});
    root->dontShowAgainToggle->SetSizeDelta({26, 26});
    auto check = root->dontShowAgainToggle->AddChild<engine::Panel>("Checkmark");
    check->Stretch(5, 5, 5, 5);
    check->color = kCaption;
    root->dontShowAgainToggle->graphic = check;
    // A box alone says nothing of what it switches off.
    auto toggleLabel = Label(*toggleRow, "Label", 16, engine::TextAnchor::MiddleLeft);
    toggleLabel->Stretch(36, 0, 0, 0);
    toggleLabel->SetText(LEManager::Get("text.descriptions.DontShowAgain"));
    // Hidden until ShowToggle, which finds this row as the toggle's parent; the toggle must
    // therefore stay a direct child of it.
    toggleRow->SetActive(false);
    auto buttons = classic->AddChild<engine::Widget>("Buttons");
    buttons->SetPreferredHeight(44);
    auto& row = buttons->SetLayoutGroup<engine::HorizontalLayoutGroup>();
    row.SetSpacing(12);
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    root->confirmationButton = CaptionedButton(*buttons, "ConfirmationButton", root->confirmationText);
    root->cancelButton = CaptionedButton(*buttons, "CancelButton", root->cancelText);
    root->optionalButton = CaptionedButton(*buttons, "OptionalButton", root->optionalButtonText);
    root->VersionPanel = classic->AddChild<engine::Widget>("VersionPanel");
    root->VersionPanel->SetPreferredHeight(20);
    auto version = Label(*root->VersionPanel, "Version", 14, engine::TextAnchor::LowerRight);
    version->Stretch();
    version->SetText(Version::GetBuildVersion());

    auto vertical = window->AddChild<engine::Widget>("VerticalPopUpWindow");
    vertical->Stretch();
    auto& vcolumn = vertical->SetLayoutGroup<engine::VerticalLayoutGroup>();
    vcolumn.SetSpacing(14);
    vcolumn.SetPadding({30, 30, 25, 25});
    vcolumn.SetChildForceExpandHeight(false);
    root->verticalPopUpWindow = vertical;
    root->verticalPopUpWindowVariables.title = Label(*vertical, "Title", 24);
    root->verticalPopUpWindowVariables.title->SetBold(true);
    root->verticalPopUpWindowVariables.popUpOptionOne = Option(*vertical, "PopUpOptionOne");
    root->verticalPopUpWindowVariables.popUpOptionTwo = Option(*vertical, "PopUpOptionTwo");
    vertical->SetActive(false);
    return root;
}

// Resets what PsedoUpdate checks before acting on Escape, and releases whatever the cancel
// callback had captured.
void PopUpWindow::ClearEscape() {
    escapeInvokeCancelEvent = false;
    _cancelEvent = nullptr;
    _cancelText.clear();
}

// Replaces a dialog that is still shown by calling Hide, which does not run that dialog's cancel
// action, so its asker gets no answer. A true return means popUpWindowVariables is set and may be
// dereferenced; after false the caller must stop.
bool PopUpWindow::Open(engine::Widget* canvas, bool showVersion, const std::string& record) {
    if (IsPopUpWindowActive() || popUpWindowVariables) {
        for (const std::string& r : listCreateBy) Log::Error("element listCreateBy=" + r);
        Log::Error("a dialog was asked for while another is shown; the shown one is closed first");
        Hide();
    }
    Log::Info("CreatePopUpWindow");
    listCreateBy.push_back(record);
    isPopUpWindowActive = true;
    std::shared_ptr<engine::Widget> tree = UiTemplateDatabase::Main().Spawn(kTemplate);
    // A failed spawn needs no check before this line, since dynamic_cast of a null pointer gives
    // null.
    auto* vars = dynamic_cast<PopUpWindowVariables*>(tree.get());
    if (!tree || !vars || !canvas) {
        // A tree of the wrong type, or one with no canvas to go to, is given back here. The flag
        // and the record set above are then undone, so the failed request does not count as a
        // shown dialog.
        if (tree) UiTemplateDatabase::Despawn(tree.get());
        Log::Error("CreatePopUpWindow has no PopUpPanel or no canvas");
        isPopUpWindowActive = false;
        if (!listCreateBy.empty()) listCreateBy.pop_back();
        return false;
    }
    canvas->Attach(tree);
    // Started after Attach, so the layout begins with the window already inside its canvas.
    if (vars->holderLayout) vars->holderLayout->Start();
    popUpWindowPanel = tree;
    popUpWindowVariables = vars;
    if (vars->VersionPanel) vars->VersionPanel->SetActive(showVersion);
    return true;
}

void PopUpWindow::CreatePopUpWindow(engine::Widget* canvas, const std::string& text,
                                    std::function<void()> confirmationEvent, std::function<void()> cancelEvent,
                                    std::function<void()> optionalEvent, const std::string& confirmationText,
                                    const std::string& cancelText, const std::string& optionalButtonText,
                                    const std::string& secondText, const std::string& thirdText, bool showVersion,
                                    bool escapeInvokesCancel) {
    if (!Open(canvas, showVersion, "CreatePopUpWindow " + text)) return;
    // These must be set after Open, because Open may hide an earlier dialog and Hide clears them.
    // The callback is copied here since the original is still moved into the cancel button below.
    _cancelEvent = cancelEvent;
    _cancelText = cancelText;
    escapeInvokeCancelEvent = escapeInvokesCancel;
    PopUpWindowVariables& v = *popUpWindowVariables;
    v.classicPopUpWindow->SetActive(true);
    v.verticalPopUpWindow->SetActive(false);

    if (confirmationText.empty()) {
        Log::Info("confirmationText is empty change on yes");
        LocalizedOnce(v.confirmationText, "text.descriptions.Yes");
    } else {
        // The literal caption Yes, like No further down, asks for the translated word; any other
        // caption is shown as given.
        v.confirmationText->SetText(confirmationText == "Yes" ? LEManager::Get("text.descriptions.Yes")
                                                               : confirmationText);
    }
    v.confirmationButton->SetActive(true);

    if (cancelText.empty()) {
        v.cancelButton->SetActive(false);
    } else {
        const std::string caption = cancelText == "No" ? LEManager::Get("text.descriptions.No") : cancelText;
        // Empty only when the translation of No came back empty, since cancelText itself is not
        // empty in this branch. LocalizedOnce then fills the label again at the next language
        // change.
        if (caption.empty())
            LocalizedOnce(v.cancelText, "text.descriptions.No");
        else
            v.cancelText->SetText(caption);
        v.cancelButton->SetActive(true);
    }

    v.text->SetText(text);
    if (optionalButtonText.empty()) {
        v.optionalButton->SetActive(false);
    } else {
        v.optionalButtonText->SetText(optionalButtonText);
        v.optionalButton->SetActive(true);
    }
    v.secondText->SetText(secondText);
    v.thirdText->SetText(thirdText);
    v.secondText->SetActive(!secondText.empty());
    v.thirdText->SetActive(!thirdText.empty());
    // A lone main text reserves most of the window: 200 plus 44 for the buttons, 20 for the
    // version and two gaps of 10 make 284, within the 360 - 50 = 310 left by the padding. With a
    // second or third text it drops to 70 to make room for them.
    v.mainTextLayout->SetMinHeight(secondText.empty() && thirdText.empty() ? 200.0f : 70.0f);
    AssignButtons(std::move(confirmationEvent), std::move(cancelEvent), std::move(optionalEvent));
}

void PopUpWindow::AssignButtons(std::function<void()> confirmation, std::function<void()> cancel,
                                std::function<void()> optional) {
    PopUpWindowVariables& v = *popUpWindowVariables;
    auto bind = [](engine::Button& button, std::function<void()> action) {
        // The adapter lives only for the call to Assign.
        ButtonClick click(button);
        ButtonAssignment::Assign(click, [action = std::move(action)] {
            // Calling an empty std::function throws, so the test lets a button without an action
            // simply close the dialog.
            if (action) action();
            Hide();
        }, ClickType::NORMAL);
    };
    bind(*v.confirmationButton, std::move(confirmation));
    bind(*v.cancelButton, std::move(cancel));
    bind(*v.optionalButton, std::move(optional));
}

void PopUpWindow::CreateVerticalPopUp(engine::Widget* canvas, const std::string& title, const PopUpVariable& optionOne,
                                      const PopUpVariable& optionTwo) {
    // Tested before Open, which would close a dialog already shown and only then notice that the
    // canvas is null.
    if (!canvas) return;
    if (!Open(canvas, false, "CreateVerticalPopUp " + title)) return;
    // Escape must not reach the cancel action of a classic dialog already gone.
    ClearEscape();
    PopUpWindowVariables& v = *popUpWindowVariables;
    v.classicPopUpWindow->SetActive(false);
    v.verticalPopUpWindow->SetActive(true);
    v.verticalPopUpWindowVariables.title->SetText(title);
    v.verticalPopUpWindowVariables.popUpOptionOne->Init(optionOne.title, optionOne.description, optionOne.onClickAction);
    v.verticalPopUpWindowVariables.popUpOptionTwo->Init(optionTwo.title, optionTwo.description, optionTwo.onClickAction);
}

void PopUpWindow::CreateControlsSelectPopUp(engine::Widget* canvas, std::function<void()> confirmationEvent,
                                            std::function<void()> cancelEvent) {
    auto text = [](const char* key) { return RemoveEmptyLines(LEManager::Get(key)); };
    // Stores and saves the choice before the caller's event runs, so that event already reads the
    // new setting.
    auto choose = [](MobileControlsType type, const char* label) {
        Config& config = Config::instance();
        config.playerConfig.preferredControlsTypeChosen = true;
        config.playerConfig.preferredControlsType = type;
        config.SavePlayerConfig();
        ToolkitServices::Analytics().Event("Controls Type", "Selected", label, 0);
    };
    // Both options copy the helper and the caller's event, because they run on a click, after this
    // function has returned.
    PopUpVariable modern{text("text.descriptions.Default"), text("text.descriptions.DefaultDescription"),
                         [choose, confirmationEvent] {
                             choose(MobileControlsType::Modern, "Default");
                             if (confirmationEvent) confirmationEvent();
                         }};
    PopUpVariable classic{text("text.descriptions.Classic"), text("text.descriptions.ClassicDescription"),
                          [choose, cancelEvent] {
                              choose(MobileControlsType::Classic, "Classic");
                              // Here cancelEvent stands for the second choice, not for a refusal:
                              // the classic controls have been saved by the time it runs.
                              if (cancelEvent) cancelEvent();
                              ToolkitServices::Tutorials().StaticAddTutorialToSkip("tutorial_v2_new_incident");
                              ToolkitServices::Tutorials().StaticAddTutorialToSkip("tutorial_v2_unit_selected");
                          }};
    CreateVerticalPopUp(canvas, LEManager::Get("text.descriptions.SelectControlsType"), modern, classic);
}

// Works on the dialog that is open, so it has to follow a successful Create call; with no dialog
// it does nothing.
void PopUpWindow::ShowToggle() {
    if (!popUpWindowVariables || !popUpWindowVariables->dontShowAgainToggle) return;
    engine::Toggle& toggle = *popUpWindowVariables->dontShowAgainToggle;
    if (toggle.parent()) toggle.parent()->SetActive(true);
    // Cleared silently and before the listener is added, so that showing the box does not itself
    // write the setting.
    toggle.SetIsOnWithoutNotify(false);
    toggle.onValueChanged.AddListener([](bool on) {
        Config& config = Config::instance();
        config.playerConfig.options.gameplay.dontShowSuggestedCityPopUp = on;
        config.SavePlayerConfig();
    });
}

void PopUpWindow::Hide() {
    if (!IsPopUpWindowActive()) {
        for (const std::string& r : listCreateBy) Log::Error("element listCreateBy=" + r);
        return;
    }
    // A panel that has been given back must not go on writing the player's config.
    if (popUpWindowVariables && popUpWindowVariables->dontShowAgainToggle)
        popUpWindowVariables->dontShowAgainToggle->onValueChanged.RemoveAllListeners();
    isPopUpWindowActive = false;
    ClearEscape();
    // Holds the panel alive until this function returns, even if Despawn lets go of the last other
    // reference.
    std::shared_ptr<engine::Widget> panel = popUpWindowPanel.lock();
    popUpWindowPanel.reset();
    // Cleared before Despawn, so that a destructor running there finds itself unregistered and
    // leaves the records alone.
    popUpWindowVariables = nullptr;
    try {
        UiTemplateDatabase::Despawn(panel.get());
    } catch (const std::exception& e) {
        // The error is logged and goes no further, so the record below is still popped and the
        // list stays in step with the dialogs.
        Log::Exception(e);
        Log::Error("PopUpWindow could not return its panel");
    }
    if (!listCreateBy.empty()) listCreateBy.pop_back();
}

// The flag alone is not enough: a panel that was destroyed along with its canvas counts as
// inactive even if the flag is still set.
bool PopUpWindow::IsPopUpWindowActive() {
    auto panel = popUpWindowPanel.lock();
    return panel && !panel->destroyed() && isPopUpWindowActive;
}

void PopUpWindow::PsedoUpdate() {
    if (!escapeInvokeCancelEvent || !IsPopUpWindowActive()) return;
    // Escape needs something to cancel, either a callback or a visible cancel caption. A dialog
    // with only a confirmation button ignores the key.
    if (!_cancelEvent && _cancelText.empty()) return;
    if (!engine::Input::GetKeyDown(EscapeKey())) return;
    // Stamped before the callback runs, so code called from it already sees the key as taken.
    escapeFrame_ = engine::Time::frameCount();
    // Called through a copy, because the callback may itself hide the dialog or open another, and
    // either would overwrite _cancelEvent while it is still running.
    std::function<void()> cancel = _cancelEvent;
    if (cancel) cancel();
    Hide();
}

// Compares frame numbers, so the mark lapses with the next frame and needs no reset.
bool PopUpWindow::TookEscapeThisFrame() { return escapeFrame_ == engine::Time::frameCount(); }

// Drops lines holding only whitespace, removes carriage returns and trims the end, but keeps the
// indent of the lines that stay. For example "a\r\n\r\n  b\n" becomes "a\n  b", and a text of
// blank lines becomes empty.
std::string PopUpWindow::RemoveEmptyLines(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    // Equality is allowed because start equals the size for an empty text or after a final
    // newline. substr accepts that position and gives an empty last line, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        std::string line = text.substr(start, last ? std::string::npos : end - start);
        std::erase(line, '\r');
        const bool blank = line.find_first_not_of(" \t\f\v") == std::string::npos;
        // A blank last line is let through because it adds no newline, and the trimming below
        // removes its spaces.
        if (!(blank && !last)) {
            out += line;
            if (!last) out += '\n';
        }
        if (last) break;
        start = end + 1;
    }
    while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
    return out;
}
