#pragma once
// The duty screen's radio bar: the latest reports, newest first, each with the
// in-game clock time; a click on a report makes the map camera follow its
// sender; a drop panel previews the three newest. One per gameplay scene, on
// a canvas of its own.
#include <memory>
#include <string>
#include <vector>

#include "calls/radio/RadioMessage.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestOverride.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "foundation/updates/SceneSingleton.h"
#include "ui/toolkit/input/ClickableListElement.h"
#include "ui/toolkit/lists/ListView.h"
#include "ui/toolkit/looks/UiToggler.h"
#include "ui/toolkit/popup/TooltipTrigger.h"

namespace engine {
class Canvas;
class Button;
}  // namespace engine

class RadioNewsPanel;

class RadioMessageLabel : public ClickableListElement<std::shared_ptr<RadioMessage>> {
public:
    static constexpr const char* kTemplate = "RadioMessageLabel";
    static constexpr std::size_t kTooltipLength = 13;
    RadioMessageLabel();

    std::shared_ptr<engine::Text> messageText;
    std::shared_ptr<engine::Text> timeText;
    TooltipTrigger _tooltipTrigger;
    engine::Handle<engine::GameObject> focusUnit;

    engine::Handle<engine::GameObject> FocusUnit() const { return focusUnit; }
    void SetText(const std::string& text);
    void SetUnitTransform(engine::Handle<engine::GameObject> unit) { focusUnit = std::move(unit); }
    void ButtonAction() override;
    void UpdateElementData(const std::shared_ptr<RadioMessage>&) override {}
};

class RadioMessageList : public ListView<std::shared_ptr<RadioMessage>, RadioMessageLabel> {
public:
    RadioMessageList() { TemplateName = RadioMessageLabel::kTemplate; }
    bool CanWaitTimeUpdateElement() const override { return false; }
};

class RadioBar : public SceneSingleton<RadioBar> {
public:
    static constexpr const char* kCanvasName = "RadioBarCanvas";
    // Under the duty interface: the top bar's drop panels open over the bar.
    static constexpr int kSortingOrder = 95;

    std::shared_ptr<engine::Canvas> canvas;
    std::shared_ptr<engine::Text> newestMessageText;
    std::int32_t maxAmountOfMessages = 10;
    std::shared_ptr<engine::Button> button;
    std::shared_ptr<engine::Widget> radioMessageFeed;
    std::unique_ptr<UiToggler> _uiToggler;
    std::shared_ptr<engine::Widget> _radioTooltipAll;
    struct Preview {
        std::shared_ptr<engine::Widget> row;
        std::shared_ptr<engine::Text> text;
        std::shared_ptr<engine::Text> time;
        std::shared_ptr<engine::Button> button;
    };
    Preview previews[3];
    std::shared_ptr<engine::Widget> _noRadioMassageObj;
    std::vector<std::shared_ptr<RadioMessage>> radioMessages;
    RadioMessageList list;
    engine::Event<engine::Widget*> OnListShown;
    // The news panel beside the bar, on the same object.
    RadioNewsPanel* news = nullptr;

    // The scene's bar with its canvas and rows.
    static RadioBar* Build();
    static void RegisterTemplates();

    // parameter fills the text's "{0}", as in the unit's bubble.
    void NewReport(const RadioMessage& message, const std::string& messageName, engine::Handle<engine::GameObject> unit,
                   const std::string& parameter = "");
    void HideRadioTopBotomObject();
    void FindSource();
    void FindSource1() { FollowReport(0); }
    void FindSource2() { FollowReport(1); }
    void FindSource3() { FollowReport(2); }
    void ClearBar();
    void HideMessages();
    void InvokeOnListShown();
    void RefreshPreviews();

    // "HH:mm" of the in-game clock; empty (error logged) when it cannot be told.
    static std::string ClockTime();
    // The camera follows a sender (tests replace it).
    static inline TestOverride<void(engine::GameObject&)> follow;

    void Start() override;
    // The bar belongs to the duty's interface: it fades, and takes clicks,
    // with it, so management and the summary never have it over them. It
    // stays active (its news panel keeps its own state) and, with no duty
    // interface built, keeps its own look.
    void Update() override;
    void OnDestroy() override;

private:
    void FollowReport(std::size_t index);
    std::vector<engine::Subscription> subscriptions_;
};
