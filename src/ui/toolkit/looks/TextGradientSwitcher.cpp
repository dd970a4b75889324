/*
 * Switches a button label between its own colour and a white, gradient look. Attach binds the
 * click and, if asked, the duty start; both lead to GradientOn, while GradientOnOff decides what a
 * click does from gradientOn_ and isToggle.
 */
#include "ui/toolkit/looks/TextGradientSwitcher.h"

#include "engine/log/Log.h"
#include "model/duty/GameManager.h"

TextGradientSwitcher::~TextGradientSwitcher() {
    // The button may outlive the switcher: its click must not reach it.
    if (auto button = button_.lock(); button && clickListener_ >= 0) button->onClick.RemoveListener(clickListener_);
}

void TextGradientSwitcher::Attach(const std::shared_ptr<engine::Button>& button) {
    // Attaching again first removes the old click listener, so one click never switches twice.
    if (auto old = button_.lock(); old && clickListener_ >= 0) old->onClick.RemoveListener(clickListener_);
    clickListener_ = -1;
    button_ = button;
    text_.reset();
    if (!button) return;
    if (engine::Text* label = button->FindOfType<engine::Text>())
        text_ = std::static_pointer_cast<engine::Text>(label->shared_from_this());
    // Saved before any switch turns the label white; GradientOff restores this colour.
    if (text_) presetColor = text_->color;
    clickListener_ = button->onClick.AddListener([this] { GradientOnOff(); });
    dutyStarted_.Disconnect();
    if (startsOn)
        if (GameManager* duty = GameManager::instance())
            dutyStarted_ = duty->DutyStarted.Subscribe([this] { GradientOn(); });
}

void TextGradientSwitcher::GradientOn() {
    gradientOn_ = true;
    if (!text_) return;
    // Vertex gradient colours multiply the text colour, so white shows them unchanged.
    text_->color = engine::Color::White();
    text_->enableVertexGradient = true;
}

void TextGradientSwitcher::GradientOff() {
    gradientOn_ = false;
    if (!text_) return;
    text_->color = presetColor;
    text_->enableVertexGradient = false;
}

void TextGradientSwitcher::GradientOnOff() {
    // A label that is on and not a toggle ignores the click.
    if (!gradientOn_) {
        GradientOn();
    } else if (isToggle) {
        GradientOff();
        if (connectedGradient) connectedGradient->GradientOn();
    }
}
