/*
 * Forwards dialog requests to the static PopUpWindow, supplying a canvas that is created on the
 * first request and reused afterwards.
 */
#include "ui/toolkit/popup/PopUpDialogService.h"

#include "engine/ui/UiSystem.h"
#include "ui/toolkit/popup/PopUpWindow.h"
#include "ui/toolkit/popup/TooltipTrigger.h"

engine::Canvas& PopUpDialogService::DialogCanvas() {
    if (!canvas_) canvas_ = engine::UiSystem::Main().CreateCanvas("PopUpCanvas", kSortingOrder);
    return *canvas_;
}

void PopUpDialogService::CreatePopUpWindow(const std::string& text, std::function<void()> onYes,
                                           std::function<void()> onNo, const std::string& yesCaption,
                                           const std::string& noCaption) {
    PopUpWindow::CreatePopUpWindow(&DialogCanvas(), text, std::move(onYes), std::move(onNo), {}, yesCaption,
                                   noCaption);
}

void PopUpDialogService::Hide() {
    if (PopUpWindow::IsPopUpWindowActive()) PopUpWindow::Hide();
}

void PopUpDialogService::CloseTooltip() { TooltipTrigger::CloseOpen(); }

// Stays true for the rest of the frame in which Escape cancelled a dialog, so a caller polling the
// same key press can tell that it has been used up.
bool PopUpDialogService::IsPopUpWindowActive() const {
    return PopUpWindow::IsPopUpWindowActive() || PopUpWindow::TookEscapeThisFrame();
}
