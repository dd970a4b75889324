/*
 * Keeps on/off controls and, through an optional group, at most one of them on as they are
 * switched. Changes go through Toggle::Set, which may refuse, then stores the state, has the group
 * turn the others off, updates the graphic and notifies last. The group holds plain pointers,
 * which SetGroup adds and removes.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Walks a copy, since a callback run by Set may change the group's membership.
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != toggle && t->isOn()) t->Set(false, sendCallback);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles_)
        if (t->isOn()) on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Lifts Set's rule that the last one stays on, for this loop only.
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->Set(false, sendCallback);
    allowSwitchOff = old;
}

// Leaves the group, which would otherwise keep a dangling pointer.
Toggle::~Toggle() { SetGroup(nullptr); }

void Toggle::SetGroup(std::shared_ptr<ToggleGroup> g) {
    if (group_) std::erase(group_->toggles_, this);
    group_ = std::move(g);
    if (!group_) return;
    group_->toggles_.push_back(this);
    // Joining a group that already has one on: this one goes off.
    if (isOn_ && group_->toggles_.size() > 1) {
        for (Toggle* t : group_->toggles_)
            if (t != this && t->isOn()) {
                // Two are on at this point, so the last-one rule in Set does not block this.
                Set(false, true);
                break;
            }
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    // The last one on in a group that may not be empty stays on.
    if (!on && group_ && !group_->allowSwitchOff && group_->ActiveToggles().size() == 1 && isOn_) return;
    // Must be stored before the group is told: the old toggle then sees two on and may go off,
    // where a count of one would keep it on.
    isOn_ = on;
    if (on && group_) group_->NotifyToggleOn(this, notify);
    if (auto g = graphic.lock()) g->SetActive(isOn_);
    if (notify) onValueChanged.Invoke(isOn_);
}

bool Toggle::HandlesEvent(PointerEventType type) const {
    return type == PointerEventType::Click || Selectable::HandlesEvent(type);
}

void Toggle::OnInteract(PointerEventType type, const PointerEventData&) {
    if (type == PointerEventType::Click) SetIsOn(!isOn_);
}

void Toggle::BeforeLayout() {
    // Catches a graphic that was assigned or switched after the last change of state.
    if (auto g = graphic.lock(); g && g->activeSelf() != isOn_) g->SetActive(isOn_);
}

}  // namespace engine
