/*
 * Turns independent block reasons into one blocked state and shows it on a button, a rectangle or
 * an object. SetBlocking adds or removes a reason in a bit mask, recomputes the state and raises
 * blockingChange on a flip. The button and object variants override it, call the base first and
 * then update their widget; the rectangle listens to blockingChange instead.
 */
#include "ui/toolkit/input/BlockingForReason.h"

#include "app/state/LEManager.h"
#include "engine/log/Log.h"

using engine::Log;

// A virtual call made during construction stays in the class being built, so Init reaches the base
// SetBlocking here; variants with their own override use the Deferred constructor.
BlockingForReason::BlockingForReason(EButtonInteractableReson startReason) : startBlockingReason(startReason) {
    Init();
}

BlockingForReason::BlockingForReason(Deferred, EButtonInteractableReson startReason, bool startBlocking)
    : startBlockingReason(startReason), blocking(startBlocking) {}

void BlockingForReason::Init() {
    if (wasInit) return;
    wasInit = true;
    SetBlocking(true, startBlockingReason);
}

void BlockingForReason::SetBlocking(bool on, EButtonInteractableReson reason) {
    if (!wasInit) {
        wasInit = true;
        // Goes through the virtual function, so a derived class shows the start reason before the
        // requested change is made.
        SetBlocking(true, startBlockingReason);
    }
    const bool old = blocking;
    const auto bits = static_cast<int32_t>(reason);
    // Reasons are bits, not counts. From an empty mask, adding 8 and then 2 gives 8, then 10;
    // removing 8 leaves 2, still blocked, and removing 2 gives 0. Only the first and last step
    // raise blockingChange.
    buttonBlockReason = on ? (buttonBlockReason | bits) : (buttonBlockReason & ~bits);
    blocking = buttonBlockReason != 0;
    if (blocking != old) blockingChange.Invoke();
}

// The base is built before the button member, so b still holds the button when interactable is
// read.
ButtonInteractableChange::ButtonInteractableChange(std::shared_ptr<engine::Button> b,
                                                   EButtonInteractableReson startReason)
    : BlockingForReason(Deferred{}, startReason, b ? !b->interactable : false), button(std::move(b)) {
    languageChanged_ = LEManager::OnLanguageChanged.Subscribe([this] {
        if (!keyTooltip.empty() && buttonToolTipTriger) buttonToolTipTriger->tooltip = TextFor(keyTooltip);
    });
}

ButtonInteractableChange::~ButtonInteractableChange() = default;

std::shared_ptr<TooltipText> ButtonInteractableChange::TextFor(const std::string& key) const {
    auto t = std::make_shared<TooltipText>();
    t->text = LEManager::Get(key);
    t->HexTextColor = "#FFFFFF";
    t->textSize = 12;
    t->alignment = engine::TextAnchor::MiddleLeft;
    return t;
}

void ButtonInteractableChange::SetBlocking(bool on, EButtonInteractableReson reason) {
    // The base raises blockingChange inside this call, so its listeners run before the button and
    // tooltip are updated.
    BlockingForReason::SetBlocking(on, reason);
    if (button)
        button->interactable = !blocking;
    else
        Log::Error("ButtonInteractableChange button is null why??");
    if (buttonToolTipTriger) {
        buttonToolTipTriger->enabled = blocking;
        if (blocking) UpdateTooltip();
    }
}

void ButtonInteractableChange::ExplainReasons(std::vector<std::string> reasonKeys) {
    keys = std::move(reasonKeys);
    if (!button) return;
    buttonToolTipTriger = std::make_shared<TooltipTrigger>();
    buttonToolTipTriger->enabled = blocking;
    // The button may outlive its blocker: the hover holds the trigger weakly.
    std::weak_ptr<TooltipTrigger> weak = buttonToolTipTriger;
    // Serves as an identity that matches the pointer given to Show; it is not dereferenced here.
    const void* owner = buttonToolTipTriger.get();
    TooltipTrigger::OpenOnHover(
        *button,
        [weak](const engine::PointerEventData& data) {
            auto trigger = weak.lock();
            if (trigger && trigger->enabled && trigger->tooltip)
                TooltipTrigger::window.Get().Show({}, *trigger->tooltip, data.position, trigger.get());
        },
        [owner] { TooltipTrigger::window.Get().Hide(owner); });
    if (blocking) UpdateTooltip();
}

void ButtonInteractableChange::UpdateTooltip() {
    int index = 0;
    // The lowest set bit wins: a mask of 10 (2 and 8) gives index 1. A button that began not
    // interactable can be blocked with an empty mask; index then stays 0 and the first key is
    // used.
    for (int bit = 0; bit < 4; ++bit)
        if (buttonBlockReason & (1 << bit)) {
            index = bit;
            break;
        }
    if (index >= static_cast<int>(keys.size())) {
        Log::Error("you shoud add key to tooltip? index=" + std::to_string(index) +
                   " buttonBlockReason=" + std::to_string(buttonBlockReason));
        return;
    }
    const std::string& key = keys[static_cast<std::size_t>(index)];
    if (key.empty()) {
        buttonToolTipTriger->enabled = false;
        return;
    }
    buttonToolTipTriger->enabled = true;
    keyTooltip = key;
    buttonToolTipTriger->tooltip = TextFor(key);
}

ButtonInteractableChangeActionOnEnabelDisabel::ButtonInteractableChangeActionOnEnabelDisabel(
    BlockingForReason& blocker, std::shared_ptr<engine::Widget> rect)
    : blockingForReason(blocker), rectTransform(rect) {
    changed_ = blocker.blockingChange.Subscribe([this] { Apply(); });
    // The event comes only on a flip, so the first state is applied here, with the default places.
    // After changing those fields, call Apply again. The blocker is held by reference and must
    // outlive this object.
    Apply();
}

void ButtonInteractableChangeActionOnEnabelDisabel::Apply() {
    auto rect = rectTransform.lock();
    if (!rect) return;
    const bool blocked = blockingForReason.Blocking();
    rect->SetSizeDelta(blocked ? sizeDeltaOnEnabel : sizeDeltaOnDisabel);
    rect->SetAnchoredPosition(blocked ? anchorPositionOnEnabel : anchorPositionOnDisabel);
}

ObjectSetActivetveChange::ObjectSetActivetveChange(std::shared_ptr<engine::Widget> target,
                                                   EButtonInteractableReson startReason)
    : BlockingForReason(Deferred{}, startReason, false), target_(target) {
    // Called here rather than in the base, so that this class's SetBlocking runs and sets the
    // target's active state at once.
    Init();
}

void ObjectSetActivetveChange::SetBlocking(bool on, EButtonInteractableReson reason) {
    BlockingForReason::SetBlocking(on, reason);
    if (auto t = target_.lock()) t->SetActive(!blocking);
}
