/*
 * Passes the game model's toasts to the current notification panel, translating each kind to a
 * notification type.
 */
#include "ui/toolkit/popup/ToolkitModelServices.h"

#include "engine/log/Log.h"
#include "ui/toolkit/popup/Notifications.h"

void ToolkitModelServices::ShowToast(const std::string& text, float seconds, ToastKind kind) {
    // A kind other than success or failure becomes INFO.
    const NotificationType type = kind == ToastKind::SUCCESS   ? NotificationType::SUCCESS
                                  : kind == ToastKind::FAILURE ? NotificationType::FAILURE
                                                               : NotificationType::INFO;
    // With no panel the toast is dropped and its text goes to the log.
    if (Notifications* panel = Notifications::instance())
        panel->Show(text, type, seconds);
    else
        engine::Log::Warning("No toast panel for: " + text);
}
