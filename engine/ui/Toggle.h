#pragma once
// On/off switches; in a group at most one is on (exactly one unless the group
// allows switching all off).
#include <memory>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class Toggle;

class ToggleGroup {
public:
    bool allowSwitchOff = false;
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    const std::vector<Toggle*>& toggles() const { return toggles_; }

private:
    friend class Toggle;
    std::vector<Toggle*> toggles_;
};

class Toggle : public Selectable {
public:
    explicit Toggle(std::string widgetName = "Toggle") : Selectable(std::move(widgetName)) {}
    ~Toggle() override;

    UiEvent<bool> onValueChanged;
    // Shown while the toggle is on (a check mark).
    std::weak_ptr<Widget> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(std::shared_ptr<ToggleGroup> group);
    const std::shared_ptr<ToggleGroup>& group() const { return group_; }

    bool HandlesEvent(PointerEventType type) const override;
    void BeforeLayout() override;

protected:
    void OnInteract(PointerEventType type, const PointerEventData& data) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    bool isOn_ = false;
    std::shared_ptr<ToggleGroup> group_;
};

}  // namespace engine
