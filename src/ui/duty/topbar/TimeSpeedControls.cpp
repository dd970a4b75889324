/*
 * Frames and pointer events drive three separate pieces here. Highlight switchers report to a
 * shared group, which turns the others off and notes in the pause switcher which speed to return
 * to. The time button counts a press down across frames and settles between a hold and a tap. The
 * time labels are recomputed on each tick from the share of the duty gone. Switchers and group
 * refer to each other by raw pointers, so each must stay alive while another can still reach it.
 */
#include "ui/duty/topbar/TimeSpeedControls.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "calls/window/CallWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "model/duty/DutyDateUtil.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

void TimeSpeedGradientSwitcher::UpdateButton() {
    forceUpdateOnLeave = false;
    if (image) image->color = nonHighlightedGraphicOn ? normalColor : highlightedColor;
    if (caption) caption->color = nonHighlightedGraphicOn ? captionColor : highlightedCaptionColor;
}

// Reports to the group, which calls GradientOff on the others; GradientOff does not report back,
// so the calls cannot loop.
void TimeSpeedGradientSwitcher::GradientOn() {
    nonHighlightedGraphicOn = false;
    UpdateButton();
    if (group) group->ToggleGradients(*this);
}

void TimeSpeedGradientSwitcher::GradientOff() {
    nonHighlightedGraphicOn = true;
    UpdateButton();
}

// With x5 lit, using pause lights pause and turns x5 off; using pause again relights x5. A lit
// switcher that is not a toggle ignores the call, so a speed stays lit until another button takes
// over.
void TimeSpeedGradientSwitcher::GradientOnOff() {
    if (nonHighlightedGraphicOn) {
        GradientOn();
    } else if (isToggle) {
        nonHighlightedGraphicOn = true;
        UpdateButton();
        if (connectedGradientSwitcher) connectedGradientSwitcher->GradientOn();
    }
}

void TimeSpeedGradientSwitcher::WatchCalls() {
    frames_ = engine::Engine::onFrameEnd.Subscribe([this] {
        const CallWindow* calls = CallWindow::instance();
        Tick(calls && calls->CurrentConversation() != nullptr);
    });
}

void TimeSpeedGradientSwitcher::Tick(bool callRunning) {
    if (!button) return;
    if (callRunning && speed == 1) return;
    const bool usable = !callRunning;
    if (button->interactable != usable) button->interactable = usable;
}

void TimeButtonHighlightGroup::ToggleGradients(TimeSpeedGradientSwitcher& switcher) {
    for (TimeSpeedGradientSwitcher* other : gradientsSwitcher)
        if (other && other != &switcher) other->GradientOff();
    if (!switcher.isToggle && pause) pause->connectedGradientSwitcher = &switcher;
}

void SpeedButton::PointerDown() {
    holding_ = true;
    currentHoldTime = HoldTime;
    pressedThisFrame_ = true;
    // Counts the press's own frame at once; the flag makes Tick skip it. With frames of 0.06 s the
    // 0.2 falls to 0.14 here, then to 0.08, 0.02 and -0.04, where OnHold is raised. A frame longer
    // than 0.2 s completes the hold within the press.
    Step(engine::Time::unscaledDeltaTime());
}

void SpeedButton::PointerUp() {
    const bool wasRunning = holding_;
    holding_ = false;
    pressedThisFrame_ = false;
    // A completed hold has already cleared holding_ in Step, so its release ends here without
    // toggling pause.
    if (!wasRunning) return;
    if (currentHoldTime > 0) {
        OnClicked.Invoke();
        if (togglePause)
            togglePause();
        else
            TimeController::TogglePause();
    }
}

void SpeedButton::Step(float deltaTime) {
    currentHoldTime -= deltaTime;
    if (currentHoldTime > 0) return;
    // Cleared before the event, so handlers see holdRunning() as false and later ticks cannot
    // raise OnHold again.
    holding_ = false;
    OnHold.Invoke();
}

void SpeedButton::Tick(float deltaTime) {
    engine::Selectable::Tick(deltaTime);
    if (!holding_) return;
    if (pressedThisFrame_) {
        pressedThisFrame_ = false;
        return;
    }
    Step(deltaTime);
}

void SpeedButton::OnInteract(engine::PointerEventType type, const engine::PointerEventData&) {
    if (type == engine::PointerEventType::Down) PointerDown();
    if (type == engine::PointerEventType::Up) PointerUp();
}

void SpeedButton::OnActiveChanged() {
    engine::Selectable::OnActiveChanged();
    // The hold ends with the button's object, as a routine of it would.
    if (!activeSelf()) holding_ = pressedThisFrame_ = false;
}

std::string TimeLeftDisplayer::TimeLeftText(float r) {
    const double hours = 12.0 - 12.0 * std::clamp(static_cast<double>(r), 0.0, 1.0);
    // Part minutes are dropped; the tiny addition keeps a product rounded just under a whole
    // minute from losing that minute. A share of 0.25 leaves 9 hours, shown as "09:00".
    const int totalMinutes = static_cast<int>(std::floor(hours * 60.0 + 1e-6));
    return fmt::format("{:02}:{:02}", totalMinutes / 60, totalMinutes % 60);
}

std::string TimeLeftDisplayer::ClockText(float r, LocalDateTime start) {
    // A developer's endless duty sets the time since start to the lowest float:
    // the hours are kept within what the clock's ticks can hold.
    const double hours = std::clamp(12.0 * static_cast<double>(r), -1.0e8, 1.0e8);
    // A share of 1.25 lands 15 hours after the start. Fractional hours do not convert to whole
    // ticks implicitly, hence the explicit rounding.
    const auto gone = std::chrono::duration<double, std::ratio<3600>>(hours);
    return DutyDateUtil::FormatTime(start + std::chrono::round<DateTimeTicks>(gone));
}

void TimeLeftDisplayer::UpdateText() {
    const float dutyTime = TimeController::DutyTime();
    // A duty without a length counts as not begun, which avoids dividing by zero and shows "12:00"
    // left.
    const float r = dutyTime > 0 ? TimeController::TimeSinceDutyStart() / dutyTime : 0.0f;
    if (timeLeftText) timeLeftText->SetText(TimeLeftText(r));
    if (!time) return;
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) return;
    time->SetText(ClockText(r, DutyDateUtil::GetDutyStartTime(game->dutyNumber, *game)));
}

void TimeLeftDisplayer::Tick(float deltaTime) {
    engine::Widget::Tick(deltaTime);
    UpdateText();
}

void TimeLeftDisplayer::OnActiveChanged() {
    // Refreshes as soon as the widget is shown, so no old time stands until the next tick.
    if (activeSelf()) UpdateText();
}
