#pragma once
// The highlight of a text button: while on, its label is white with its
// vertex gradient on (the label's own gradient colours); while off, the label
// has the colour it was made with and no gradient. A click
// on a label that is off switches it on; a toggle clicked while on hands the
// highlight to its connected switcher. One that starts on lights up at every
// duty start.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class TextGradientSwitcher {
public:
    TextGradientSwitcher() = default;
    TextGradientSwitcher(const TextGradientSwitcher&) = delete;
    TextGradientSwitcher& operator=(const TextGradientSwitcher&) = delete;
    ~TextGradientSwitcher();

    bool startsOn = false, isToggle = false;
    TextGradientSwitcher* connectedGradient = nullptr;

    // Takes the label below the button and its colour, adds GradientOnOff to
    // the button's clicks and, when it starts on, follows the duty's start.
    // After anything that clears the button's listeners.
    void Attach(const std::shared_ptr<engine::Button>& button);
    void GradientOn();
    void GradientOff();
    void GradientOnOff();

    bool IsOn() const { return gradientOn_; }
    const std::shared_ptr<engine::Text>& text() const { return text_; }
    engine::Color presetColor;

private:
    std::weak_ptr<engine::Button> button_;
    std::shared_ptr<engine::Text> text_;
    int clickListener_ = -1;
    bool gradientOn_ = false;
    engine::Subscription dutyStarted_;
};
