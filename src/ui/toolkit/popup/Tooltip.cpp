/*
 * Keeps the timing and visibility state of the tooltip window, while a derived class draws through
 * ShowPanel, HidePanel and ShowStatusLine. A full show calls BeginShow, which sets the minimum
 * time, and then Show. Close either hides at once or notes a start time, which Tick checks on
 * later frames.
 */
#include "ui/toolkit/popup/Tooltip.h"

#include <fmt/format.h>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"

namespace {
// The frame clock, not the game's.
double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }
}  // namespace

Tooltip::Tooltip() { curentInstanceTooltip_ = this; }

Tooltip::~Tooltip() {
    // A newer window may have registered since, and its pointer must survive this one's end.
    if (curentInstanceTooltip_ == this) curentInstanceTooltip_ = nullptr;
}

bool Tooltip::SecondaryIconShown(const std::shared_ptr<engine::Sprite>& icon) {
    return icon && icon->name != kDogBiteIcon;
}

std::string Tooltip::BodyMarkup(const TooltipText& body) {
    return fmt::format("<color={0}>{1}", body.HexTextColor, body.text);
}

bool Tooltip::BeginShow(float minimumDisplayTime) {
    // With a non-zero minimum a pending close stays pending, and Tick then measures it against the
    // new minimum.
    if (minimumDisplayTime == 0) cClose_ = false;
    timeNoClose = minimumDisplayTime;
    return isEnable;
}

void Tooltip::Show() {
    updatePosition = true;
    ShowPanel();
    show_ = true;
}

void Tooltip::Close() {
    if (timeNoClose == 0) {
        Close2();
        return;
    }
    // A new request restarts the wait from now.
    timeStartClose = Now();
    cClose_ = true;
}

void Tooltip::Close2() {
    cClose_ = false;
    HidePanel();
    updatePosition = false;
    show_ = false;
}

void Tooltip::SetStatus(const std::string& statusText) {
    statusText_ = statusText;
    ShowStatusLine(statusText_, StatusShown());
}

void Tooltip::ApplyContentStatus(const std::string& status) {
    if (!status.empty()) statusText_ = status;
    ShowStatusLine(statusText_, StatusShown());
}

void Tooltip::Tick() {
    // With a minimum of 2 and a Close at 10.0, the window hides on the first tick at or after
    // 12.0.
    if (cClose_ && Now() - timeStartClose >= timeNoClose) {
        cClose_ = false;
        Close2();
        return;
    }
    // With a mouse no finger is ever down: only a touch-opened window closes
    // when the finger lifts.
    if (openedByTouch_ && show_ && timeNoClose == 0 && engine::Input::TouchCount() == 0) Close();
}
