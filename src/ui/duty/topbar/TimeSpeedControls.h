#pragma once
// The time controls of the duty interface's top bar: the time button that
// tells a tap (pause on or off) from a hold (the time drop panel), the
// highlight of the five time buttons, and the labels of the time left and
// the duty's clock.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "app/config/CareerConfig.h"

class TimeButtonHighlightGroup;

// The highlight of one time button, shown as the button's tint; during a
// call only the x1 button stays usable.
class TimeSpeedGradientSwitcher {
public:
    explicit TimeSpeedGradientSwitcher(std::shared_ptr<engine::Image> look = nullptr, bool toggle = false)
        : image(std::move(look)), isToggle(toggle) {}

    std::shared_ptr<engine::Image> image;
    bool isToggle = false;
    bool startsOn = false;
    TimeSpeedGradientSwitcher* connectedGradientSwitcher = nullptr;
    TimeButtonHighlightGroup* group = nullptr;
    // The button whose use a call restricts, and the time speed it sets.
    std::shared_ptr<engine::Button> button;
    float speed = 0;
    // The look of a button that is not highlighted (true until highlighted).
    bool nonHighlightedGraphicOn = true;
    bool forceUpdateOnLeave = false;
    engine::Color highlightedColor{0.98f, 0.71f, 0.20f, 1};
    engine::Color normalColor{0.20f, 0.26f, 0.36f, 1};
    // The button's caption ("x5"): pale on the normal blue, dark on the
    // highlight's amber, where pale letters would not read.
    std::shared_ptr<engine::Text> caption;
    engine::Color captionColor{0.92f, 0.94f, 0.97f, 1};
    engine::Color highlightedCaptionColor{0.09f, 0.12f, 0.17f, 1};

    bool highlighted() const { return !nonHighlightedGraphicOn; }
    void UpdateButton();
    void GradientOn();
    void GradientOff();
    void GradientOnOff();
    // Each frame from now on: Tick with whether the duty's call window holds a conversation.
    void WatchCalls();
    // While a call runs every speed but x1 is unusable (x1 is left as it is);
    // otherwise every button is usable. Written only when it changes.
    void Tick(bool callRunning);

private:
    engine::Subscription frames_;
};

// Exactly one time button highlighted; the pause button, switched off,
// returns the highlight to the speed highlighted last.
class TimeButtonHighlightGroup {
public:
    TimeSpeedGradientSwitcher* pause = nullptr;
    std::vector<TimeSpeedGradientSwitcher*> gradientsSwitcher;

    void ToggleGradients(TimeSpeedGradientSwitcher& switcher);
};

// The top bar's time button. Held for HoldTime (real time) it raises OnHold
// once; released earlier it raises OnClicked and toggles pause. A release
// after a completed hold does nothing.
class SpeedButton : public engine::Selectable {
public:
    static constexpr float HoldTime = 0.2f;
    explicit SpeedButton(std::string widgetName = "SpeedButton") : engine::Selectable(std::move(widgetName)) {
        raycastTarget = true;
        SetTicks(true);
    }

    engine::Event<> OnHold;
    engine::Event<> OnClicked;
    float currentHoldTime = 0;
    bool holdRunning() const { return holding_; }

    // The tap's action; the clock's pause toggle unless a test sets another.
    std::function<void()> togglePause;

    void PointerDown();
    void PointerUp();
    void Tick(float deltaTime) override;

protected:
    void OnInteract(engine::PointerEventType type, const engine::PointerEventData& data) override;
    void OnActiveChanged() override;

private:
    void Step(float deltaTime);
    bool holding_ = false;
    // The press's own frame already counted its frame time.
    bool pressedThisFrame_ = false;
};

// The time left in the duty (always shown as 12 hours) and the duty's clock.
class TimeLeftDisplayer : public engine::Widget {
public:
    explicit TimeLeftDisplayer(std::string widgetName = "TimeLeftDisplayer") : engine::Widget(std::move(widgetName)) {
        SetTicks(true);
    }
    std::shared_ptr<engine::Text> timeLeftText;
    std::shared_ptr<engine::Text> time;

    void UpdateText();
    void Tick(float deltaTime) override;

    // The texts for a share r of the duty gone (not clamped for the clock,
    // which runs on in overtime) from the duty's start.
    static std::string TimeLeftText(float r);
    static std::string ClockText(float r, LocalDateTime start);

protected:
    void OnActiveChanged() override;
};
