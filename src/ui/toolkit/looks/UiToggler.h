#pragma once
// Panels open and close parts of themselves without code of their own: a
// toggler shows and hides a target from its button (or on hover), togglers of
// a group keep at most one target open, a tab manager shows one tab at a time,
// a collapsible section animates its height, and a button list opens a list of
// titled buttons made at run time. Timings are on the frame clock.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "city/view/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class UiToggleGroup;

class UiToggler {
public:
    explicit UiToggler(std::shared_ptr<engine::Button> button = nullptr);
    virtual ~UiToggler() = default;

    engine::Event<> OnTargetEnable;
    std::weak_ptr<engine::Widget> Target;
    std::vector<std::weak_ptr<engine::Widget>> AuxTargets;
    UiToggleGroup* Group = nullptr;
    bool DisableOnStart = false;
    bool hideOnDutyEnd = false;
    bool toggleOnHover = false;
    bool targetActive = false;
    bool psedoStartWas = false;

    // The toggler's start: binds its button (or its hover), applies the start
    // state unless one was set, and follows duty ends when asked to.
    void Start();
    void SetState(bool newState);
    bool IsToggled() const;
    void ToggleTarget();
    virtual void OnPointerEnter();
    virtual bool ToggleCondition() const { return true; }

private:
    std::shared_ptr<engine::Button> button_;
    engine::Subscription dutyEnded_, viewOnly_;
};

// The incident panel's toggler: no toggling while a call is talked through.
class IncidentInfoToggler : public UiToggler {
public:
    using UiToggler::UiToggler;
    bool ToggleCondition() const override;
};

class UiToggleGroup {
public:
    std::vector<UiToggler*> ToggleElements;
    std::function<void()> OnToggleChange;  // the layout's listener
    engine::Event<> OnToggleChangeEvent;
    void Add(UiToggler& toggler) {
        ToggleElements.push_back(&toggler);
        toggler.Group = this;
    }
    void HideOthers(UiToggler* thisToggler);
};

class TabManager;

class Tab {
public:
    std::shared_ptr<engine::Widget> content;
    std::shared_ptr<engine::Button> showTabBtn;
    std::shared_ptr<engine::Image> showTabImage;
    TabManager* tabManager = nullptr;
    void Initialize(TabManager& manager);
    void Activate();
    void Deactivate();
};

class TabManager {
public:
    std::vector<Tab*> tabs;
    int32_t selectIndex = -1;
    // Initialises every tab and selects the first.
    void Start();
    void SelectTab(Tab* tab);
    void ForDispatcherShow();
    void ForDispatcherHide();
};

// A section whose preferred height opens and closes along a curve (the time
// of the curve's last key is the duration), one step a frame.
class UiCollapse : public engine::Widget {
public:
    explicit UiCollapse(std::string widgetName = "UiCollapse");
    AnimationCurve expandCurve = AnimationCurve::Linear(0.3f);
    float minHeight = 0, maxHeight = 100;
    float verticalLayoutSpacing = 0;
    bool ExpandedOnce = false;
    std::function<void()> actionOnEnd;
    bool IsExpanded() const { return isExpanded_; }

    // Remembers the spacing of the section's vertical layout and starts closed.
    void Init();
    void Expand(std::function<void()> _actionOnEnd = {});
    void Collapse(bool turnOffObj = false);
    void CollapseImmediately();
    void SetPerferredHeight(float preferredHeight);
    bool Animating() const { return animating_; }

    void Tick(float deltaTime) override;

private:
    void StartAnimation(bool opening);
    float Spacing() const;
    void SetSpacing(float s);
    bool isExpanded_ = false;
    bool animating_ = false, opening_ = false;
    float elapsed_ = 0, duration_ = 0;
};

class ButtonWithText : public engine::Button {
public:
    explicit ButtonWithText(std::string widgetName = "ButtonWithText");
    std::shared_ptr<engine::Text> title;
};

struct ButtonInListData {
    std::string Title;
    std::function<void()> Action;
};

class ListOfButtons {
public:
    ListOfButtons(std::shared_ptr<engine::Button> ownButton, std::shared_ptr<engine::Widget> holder,
                  std::shared_ptr<engine::Animator> animator);
    std::vector<std::shared_ptr<ButtonWithText>> buttons;
    bool isShown = false;
    std::shared_ptr<ButtonWithText> Add(const ButtonInListData& data);
    void ToggleListState();
    void OnEnable();
    void OnDisable();

private:
    std::shared_ptr<engine::Button> button_;
    std::shared_ptr<engine::Widget> buttonsHolder_;
    std::shared_ptr<engine::Animator> animator_;
};
