/*
 * Pauses the duty clock and opens a yes/no window on the duty interface's canvas; the answer's
 * callback resumes the clock, and "Yes" then finishes the duty.
 */
#include "ui/duty/root/QuitDutyDialog.h"

#include "app/state/LEManager.h"
#include "engine/log/Log.h"
#include "model/duty/DutyServices.h"
#include "model/duty/TimeController.h"
#include "model/game/ModelServices.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/toolkit/popup/PopUpWindow.h"

void QuitDutyDialog::AskQuitDuty() {
    InGameUI* ui = InGameUI::Current();
    if (!ui || !ui->gameUICanvas) {
        engine::Log::Info("No duty interface to ask whether to end the duty");
        return;
    }
    // Paused after the canvas check, so the early return leaves no pause behind without a window
    // to lift it.
    TimeController::PauseGame();
    PopUpWindow::CreatePopUpWindow(
        ui->gameUICanvas.get(), LEManager::Get("text.descriptions.Confirm Exit Duty"),
        [] {
            TimeController::UnPauseGame();
            ModelServices().ForceFinishDuty(true, false, "");
        },
        [] { TimeController::UnPauseGame(); });
}
