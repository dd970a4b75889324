/*
 * Ties the top bar's entries to their drop panels and animates the backing behind them. A press or
 * hold reaches ShowPanel, which puts the backing's height back to 0 and queues a growth that Tick
 * advances until the panel's own height is met. A panel that closes only raises a flag, and Tick
 * folds the backing if it then finds no panel shown. Bind reads the entries when it is called, so
 * they have to be assigned before it.
 */
#include "ui/duty/topbar/TopPanelInfo.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Time.h"
#include "foundation/ui/ButtonAssignment.h"
#include "ui/duty/topbar/TimeSpeedControls.h"

void TopPanelObject::OnActiveChanged() {
    if (activeSelf())
        OnEnableAction.Invoke();
    else
        OnDisableAction.Invoke();
}

TopPanel::TopPanel(TopInformationType t, std::shared_ptr<TopPanelObject> panel,
                   std::shared_ptr<engine::Widget> highlight)
    : type(t), topPanelObject(std::move(panel)), highlightObj(std::move(highlight)) {
    if (!topPanelObject) return;
    enabled_ = topPanelObject->OnEnableAction.Subscribe([this] { EnableHighlightObj(); });
    disabled_ = topPanelObject->OnDisableAction.Subscribe([this] { DisableHighlightObj(); });
    // The events report later changes only, so a panel already shown at construction needs its
    // highlight set here.
    if (highlightObj) highlightObj->SetActive(topPanelObject->activeSelf());
}

void TopPanel::EnableHighlightObj() {
    if (highlightObj) highlightObj->SetActive(true);
}

void TopPanel::DisableHighlightObj() {
    if (highlightObj) highlightObj->SetActive(false);
}

void TopPanelInfoController::Bind() {
    auto bind = [this](const std::shared_ptr<TopPanel>& entry, TopInformationType type) {
        if (entry && entry->openPanelBtn)
            ButtonAssignment::AddAction(*entry->openPanelBtn, [this, type] { ShowPanel(type); });
    };
    bind(weatherTopInfo, TopInformationType::Weather);
    bind(reputationTopInfo, TopInformationType::Reputation);
    bind(radioTopInfo, TopInformationType::Radio);
    // The time entry reacts to a hold of its speed button, so it is bound apart from the other
    // three.
    if (timeTopInfo && timeTopInfo->openSpeedPanelBtn)
        timeHold_ = timeTopInfo->openSpeedPanelBtn->OnHold.Subscribe([this] { ShowPanel(TopInformationType::Time); });
    panelHidden_.clear();
    for (const auto* entry : {&weatherTopInfo, &reputationTopInfo, &timeTopInfo, &radioTopInfo})
        if (*entry && (*entry)->topPanelObject)
            panelHidden_.push_back((*entry)->topPanelObject->OnDisableAction.Subscribe([this] { panelClosed_ = true; }));
}

TopPanel* TopPanelInfoController::GetTopPanel(TopInformationType type) const {
    switch (type) {
        case TopInformationType::None: return nullptr;
        case TopInformationType::Weather: return weatherTopInfo.get();
        case TopInformationType::Reputation: return reputationTopInfo.get();
        case TopInformationType::Time: return timeTopInfo.get();
        case TopInformationType::Radio: return radioTopInfo.get();
    }
    throw std::out_of_range("type");
}

void TopPanelInfoController::ShowPanel(TopInformationType type) {
    // growths_ keeps this raw pointer, so the entry has to live until its growth has ended.
    TopPanel* entry = GetTopPanel(type);
    if (!entry) return;
    SetSizeDelta({sizeDelta.x, 0});
    // The growth's first step runs in the frame of the press.
    if (Grow(*entry, engine::Time::unscaledDeltaTime())) growths_.push_back({entry, true});
}

bool TopPanelInfoController::Grow(TopPanel& entry, float deltaTime) {
    const float target = entry.Height();
    if (sizeDelta.y < target) {
        // With a target of 300, a speed of 100 and a 0.016 s frame, the factor is capped at 100
        // and one step adds 160: the height goes 160, 320, and the third call sets 300. The lower
        // bound of 1 keeps the steps from shrinking further for targets under 1.
        SetSizeDelta({sizeDelta.x, sizeDelta.y + (deltaTime * animationSpeed * std::clamp(target, 1.0f, 100.0f))});
        return true;
    }
    // A step may overshoot, so the call that ends a growth sets the exact height.
    SetSizeDelta({sizeDelta.x, target});
    return false;
}

void TopPanelInfoController::Tick(float deltaTime) {
    engine::Panel::Tick(deltaTime);
    // Judged a frame after the close, so that a panel closed because another
    // opened keeps the backing for the new one.
    if (panelClosed_) {
        panelClosed_ = false;
        bool anyShown = false;
        for (const auto* entry : {&weatherTopInfo, &reputationTopInfo, &timeTopInfo, &radioTopInfo})
            if (*entry && (*entry)->topPanelObject && (*entry)->topPanelObject->activeSelf()) anyShown = true;
        if (!anyShown) {
            // A growth left in the list would raise the backing again right after the fold.
            growths_.clear();
            SetSizeDelta({sizeDelta.x, 0});
        }
    }
    std::vector<Growth> running;
    for (Growth& g : growths_) {
        // A growth queued by ShowPanel has already taken its first step, so this pass only clears
        // its mark. Finished growths are not carried over.
        if (g.steppedThisFrame || Grow(*g.entry, deltaTime)) running.push_back({g.entry, false});
    }
    growths_ = std::move(running);
}
