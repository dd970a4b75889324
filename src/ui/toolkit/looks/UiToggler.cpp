/*
 * Turns clicks, hovers and duty events into showing and hiding widgets. A toggler passes each
 * change through SetState, and one in a group then has the group close the other members, while a
 * tab manager works from a selected index. The collapsible section only records its goal when told
 * to open or close, and moves towards it in Tick. Click and event handlers capture this, so the
 * objects must stay at one address while those handlers can still run.
 */
#include "ui/toolkit/looks/UiToggler.h"

#include <algorithm>

#include "engine/ui/LayoutGroup.h"
#include "foundation/ui/ButtonAssignment.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"

UiToggler::UiToggler(std::shared_ptr<engine::Button> button) : button_(std::move(button)) {}

void UiToggler::Start() {
    if (button_) {
        if (!toggleOnHover)
            ButtonAssignment::Assign(*button_, [this] { ToggleTarget(); }, ClickType::NORMAL);
        else
            button_->On(engine::PointerEventType::Enter).AddListener([this](const engine::PointerEventData&) {
                OnPointerEnter();
            });
    }
    // A SetState made before Start has set this flag, and that earlier choice is kept. Otherwise
    // the target starts open unless DisableOnStart is set.
    if (!psedoStartWas) SetState(!DisableOnStart);
    if (hideOnDutyEnd) {
        if (GameManager* duty = GameManager::instance())
            dutyEnded_ = duty->DutyEnded.Subscribe([this] { SetState(false); });
        // The new value is ignored: entering and leaving view-only mode both close the target.
        viewOnly_ = DutyServices::ManagementScreens().viewOnlyChange().Subscribe([this](bool) { SetState(false); });
    }
}

void UiToggler::SetState(bool newState) {
    psedoStartWas = true;
    // Listeners run while the target still has its old state, and run again on a repeated
    // SetState(true), as no check for a change is made.
    if (newState) OnTargetEnable.Invoke();
    targetActive = newState;
    if (auto t = Target.lock()) t->SetActive(newState);
    for (auto& weak : AuxTargets)
        if (auto t = weak.lock()) t->SetActive(newState);
}

// Asks the widget itself rather than targetActive, so a target hidden by other code counts as
// closed and the next toggle opens it. An expired target also counts as closed.
bool UiToggler::IsToggled() const {
    auto t = Target.lock();
    return t && t->activeSelf();
}

void UiToggler::ToggleTarget() {
    if (!ToggleCondition()) return;
    // In a group a click only opens: clicking the member that is already open leaves it open and
    // closes the rest.
    if (Group) {
        SetState(true);
        Group->HideOthers(this);
    } else {
        SetState(!IsToggled());
    }
}

void UiToggler::OnPointerEnter() {
    if (toggleOnHover && !IsToggled()) ToggleTarget();
}

bool IncidentInfoToggler::ToggleCondition() const { return !DutyServices::Calls().IsRollingConversation(); }

void UiToggleGroup::HideOthers(UiToggler* thisToggler) {
    // Uses SetState, not ToggleTarget, so the members close without asking their ToggleCondition
    // and without calling back into the group. Listeners are told once all of them are closed.
    for (UiToggler* t : ToggleElements)
        if (t != thisToggler) t->SetState(false);
    if (OnToggleChange) OnToggleChange();
    if (OnToggleChangeEvent.SubscriberCount() > 0) OnToggleChangeEvent.Invoke();
}

void Tab::Initialize(TabManager& manager) {
    tabManager = &manager;
    if (showTabBtn)
        ButtonAssignment::Assign(*showTabBtn, [this] {
            if (tabManager) tabManager->SelectTab(this);
        }, ClickType::NORMAL);
}

void Tab::Activate() {
    if (showTabImage) showTabImage->color = {0, 0, 0, 0.2f};
    if (content) content->SetActive(true);
}

void Tab::Deactivate() {
    if (showTabImage) showTabImage->color = {0, 0, 0, 0};
    if (content) content->SetActive(false);
}

void TabManager::Start() {
    for (Tab* t : tabs) t->Initialize(*this);
    if (!tabs.empty()) SelectTab(tabs.front());
}

void TabManager::SelectTab(Tab* tab) {
    auto it = std::find(tabs.begin(), tabs.end(), tab);
    // A tab that is not in the list gives -1, which matches no index, so every tab is closed.
    selectIndex = it == tabs.end() ? -1 : static_cast<int32_t>(it - tabs.begin());
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (static_cast<int32_t>(i) == selectIndex)
            tabs[i]->Activate();
        else
            tabs[i]->Deactivate();
    }
}

// Shows the first two tabs together and hides the third; later tabs are left alone. selectIndex is
// not touched, which lets ForDispatcherHide restore the selection: with index 2 selected, tabs 0
// and 1 show here, and afterwards only tab 2 does.
void TabManager::ForDispatcherShow() {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (i == 0 || i == 1)
            tabs[i]->Activate();
        else if (i == 2)
            tabs[i]->Deactivate();
    }
}

void TabManager::ForDispatcherHide() {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (static_cast<int32_t>(i) == selectIndex)
            tabs[i]->Activate();
        else
            tabs[i]->Deactivate();
    }
}

UiCollapse::UiCollapse(std::string widgetName) : engine::Widget(std::move(widgetName)) { SetTicks(true); }

// Without a horizontal or vertical layout group this reads 0 and SetSpacing does nothing, so only
// the height animates.
float UiCollapse::Spacing() const {
    auto* g = dynamic_cast<engine::HorizontalOrVerticalLayoutGroup*>(layoutGroup());
    return g ? g->spacing : 0.0f;
}

void UiCollapse::SetSpacing(float s) {
    if (auto* g = dynamic_cast<engine::HorizontalOrVerticalLayoutGroup*>(layoutGroup())) g->SetSpacing(s);
}

void UiCollapse::Init() {
    // Must be read before the spacing is zeroed, because Tick opens towards this value.
    verticalLayoutSpacing = Spacing();
    SetSpacing(0);
    SetPreferredHeight(0);
    isExpanded_ = false;
}

void UiCollapse::SetPerferredHeight(float preferredHeight) { SetPreferredHeight(preferredHeight); }

void UiCollapse::Expand(std::function<void()> _actionOnEnd) {
    actionOnEnd = std::move(_actionOnEnd);
    isExpanded_ = true;
    animating_ = false;
    if (activeInHierarchy()) StartAnimation(true);
}

void UiCollapse::Collapse(bool) {
    isExpanded_ = false;
    animating_ = false;
    if (activeInHierarchy()) StartAnimation(false);
}

void UiCollapse::CollapseImmediately() {
    SetSpacing(0);
    isExpanded_ = false;
    animating_ = false;
    SetPreferredHeight(minHeight);
}

void UiCollapse::StartAnimation(bool opening) {
    opening_ = opening;
    elapsed_ = 0;
    // A curve whose last key is at 0.3 runs for 0.3. With no keys the duration is 0, and the next
    // Tick goes straight to the end height.
    duration_ = expandCurve.keys.empty() ? 0.0f : expandCurve.keys.back().x;
    animating_ = true;
}

void UiCollapse::Tick(float deltaTime) {
    engine::Widget::Tick(deltaTime);
    if (!animating_) return;
    if (elapsed_ < duration_) {
        elapsed_ += deltaTime;
        // Closing plays the curve backwards: 0.1 into a closing of 0.3 reads the curve at 0.2. If
        // it gives 0.6 there, limits of 0 and 100 make the height 60.
        const float value = expandCurve.Evaluate(opening_ ? elapsed_ : duration_ - elapsed_);
        SetPreferredHeight(minHeight + (maxHeight - minHeight) * value);
        const float target = opening_ ? verticalLayoutSpacing : 0.0f;
        const float f = std::clamp(duration_ > 0 ? elapsed_ / duration_ : 1.0f, 0.0f, 1.0f);
        // Blends from the current spacing, not from the starting one, so it runs ahead of a
        // straight line: going from 0 to 10, steps at f = 0.5 and 0.75 give 5 and then 8.75. The
        // last step has f = 1 and lands on the target.
        SetSpacing(Spacing() + (target - Spacing()) * f);
        if (elapsed_ < duration_) return;
    }
    // Sets the exact limit, whatever value the curve ended on.
    SetPreferredHeight(opening_ ? maxHeight : minHeight);
    animating_ = false;
    if (actionOnEnd) {
        // The action is taken out and cleared before it runs, so it fires once and may itself call
        // Expand with a new action without losing it.
        auto action = std::move(actionOnEnd);
        actionOnEnd = nullptr;
        action();
    }
}

ButtonWithText::ButtonWithText(std::string widgetName) : engine::Button(std::move(widgetName)) {
    title = AddChild<engine::Text>("Title");
    title->Stretch();
    title->alignment = engine::TextAnchor::MiddleCenter;
    title->raycastTarget = false;
}

ListOfButtons::ListOfButtons(std::shared_ptr<engine::Button> ownButton, std::shared_ptr<engine::Widget> holder,
                             std::shared_ptr<engine::Animator> animator)
    : button_(std::move(ownButton)), buttonsHolder_(std::move(holder)), animator_(std::move(animator)) {
    if (button_) ButtonAssignment::Assign(*button_, [this] { ToggleListState(); }, ClickType::NORMAL);
    // Without an animator to fold it, the list is shown only while open.
    if (!animator_ && buttonsHolder_) buttonsHolder_->SetActive(false);
}

std::shared_ptr<ButtonWithText> ListOfButtons::Add(const ButtonInListData& data) {
    if (!buttonsHolder_) return nullptr;
    auto b = buttonsHolder_->AddChild<ButtonWithText>();
    b->title->SetText(data.Title);
    // Copied into the handler, so data may be a temporary. On a click the action runs before the
    // list is toggled, and an entry without an action just toggles the list.
    auto action = data.Action;
    ButtonAssignment::Assign(*b, [this, action] {
        if (action) action();
        ToggleListState();
    }, ClickType::NORMAL);
    buttons.push_back(b);
    return b;
}

void ListOfButtons::ToggleListState() {
    isShown = !isShown;
    if (animator_) animator_->SetBool("isOpen", isShown);
    else if (buttonsHolder_) buttonsHolder_->SetActive(isShown);
}

void ListOfButtons::OnEnable() {
    // With an animator the holder stays active even when closed, because the animator does the
    // folding.
    if (buttonsHolder_) buttonsHolder_->SetActive(animator_ ? true : isShown);
}

void ListOfButtons::OnDisable() {
    // Forgets the open state, so the list comes back closed when it is enabled again.
    isShown = false;
    if (animator_) animator_->SetBool("isOpen", false);
    if (buttonsHolder_) buttonsHolder_->SetActive(false);
}
