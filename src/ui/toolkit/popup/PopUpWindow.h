#pragma once
// The game's one modal dialog. A dialog is a new tree of the template
// "PopUpPanel" under the canvas the caller names, in one of two forms: the
// classic form (a main text, two further texts, a confirm, an optional cancel
// and an optional third button, a don't-show-again toggle) and the vertical
// form (a title and two large options). Escape runs the classic form's cancel
// path. Screens ask IsPopUpWindowActive before handling Escape or clicks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// One large option of the vertical form.
class PopUpOption : public engine::Panel {
public:
    explicit PopUpOption(std::string widgetName = "PopUpOption") : engine::Panel(std::move(widgetName)) {}
    std::shared_ptr<engine::Text> title, description;
    std::shared_ptr<engine::Button> button;
    void Init(const std::string& titleText, const std::string& descriptionText, std::function<void()> action);
};

struct PopUpVariable {
    std::string title;
    std::string description;
    std::function<void()> onClickAction;
};

struct VerticalPopUpWindowVariables {
    std::shared_ptr<engine::Text> title;
    std::shared_ptr<PopUpOption> popUpOptionOne, popUpOptionTwo;
};

// The root of a "PopUpPanel" tree with its parts; while it exists it runs
// the dialog's per-frame Escape handling.
class PopUpHolderBaseOnOrientation;

class PopUpWindowVariables : public engine::Panel {
public:
    explicit PopUpWindowVariables(std::string widgetName = "PopUpPanel");
    ~PopUpWindowVariables() override;

    std::shared_ptr<engine::Widget> classicPopUpWindow;
    std::shared_ptr<engine::Button> confirmationButton, cancelButton, optionalButton;
    std::shared_ptr<engine::Text> cancelText, confirmationText, optionalButtonText;
    std::shared_ptr<engine::Text> text;
    // Carries the main text's minimum height.
    std::shared_ptr<engine::Widget> mainTextLayout;
    std::shared_ptr<engine::Text> secondText, thirdText;
    std::shared_ptr<engine::Toggle> dontShowAgainToggle;
    std::shared_ptr<engine::Widget> VersionPanel;
    std::shared_ptr<engine::Widget> verticalPopUpWindow;
    VerticalPopUpWindowVariables verticalPopUpWindowVariables;
    // The window across the whole width in portrait, inset in landscape;
    // started once the dialog hangs on its canvas.
    std::unique_ptr<PopUpHolderBaseOnOrientation> holderLayout;

    void Tick(float deltaTime) override;
};

class PopUpWindow {
public:
    static constexpr const char* kTemplate = "PopUpPanel";

    static void CreatePopUpWindow(engine::Widget* canvas, const std::string& text,
                                  std::function<void()> confirmationEvent, std::function<void()> cancelEvent = {},
                                  std::function<void()> optionalEvent = {}, const std::string& confirmationText = "Yes",
                                  const std::string& cancelText = "No", const std::string& optionalButtonText = "",
                                  const std::string& secondText = "", const std::string& thirdText = "",
                                  bool showVersion = false, bool escapeInvokeCancelEvent = true);
    static void CreateVerticalPopUp(engine::Widget* canvas, const std::string& title, const PopUpVariable& optionOne,
                                    const PopUpVariable& optionTwo);
    static void CreateControlsSelectPopUp(engine::Widget* canvas, std::function<void()> confirmationEvent,
                                          std::function<void()> cancelEvent);
    static void ShowToggle();
    static void Hide();
    static bool IsPopUpWindowActive();
    static void PsedoUpdate();
    // Lines of white space go with their breaks, carriage returns go, and
    // trailing white space is trimmed.
    static std::string RemoveEmptyLines(const std::string& text);

    // The shown dialog's parts, or null.
    static PopUpWindowVariables* Variables() { return popUpWindowVariables; }
    static const std::vector<std::string>& CreationRecords() { return listCreateBy; }
    static bool EscapeInvokesCancel() { return escapeInvokeCancelEvent; }
    // Escape closed a dialog in this frame (so no screen acts on it again).
    static bool TookEscapeThisFrame();

    // The template's builder (registered by the toolkit's wiring).
    static std::shared_ptr<engine::Widget> BuildTemplate();

private:
    friend class PopUpWindowVariables;
    static bool Open(engine::Widget* canvas, bool showVersion, const std::string& record);
    static void AssignButtons(std::function<void()> confirmation, std::function<void()> cancel,
                              std::function<void()> optional);
    static void ClearEscape();

    static inline std::weak_ptr<engine::Widget> popUpWindowPanel;
    static inline PopUpWindowVariables* popUpWindowVariables = nullptr;
    static inline bool isPopUpWindowActive = false;
    static inline std::vector<std::string> listCreateBy;
    static inline bool escapeInvokeCancelEvent = false;
    static inline std::function<void()> _cancelEvent;
    static inline std::string _cancelText;
    static inline long escapeFrame_ = -1;
};
