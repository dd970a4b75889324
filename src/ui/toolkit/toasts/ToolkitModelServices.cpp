/*
 * Passes the model's toasts to the notification panel as INFO, or logs their text when no panel
 * exists.
 */
#include "ui/toolkit/toasts/ToolkitModelServices.h"

#include "engine/log/Log.h"
#include "ui/toolkit/toasts/Notifications.h"

void ToolkitModelServices::ShowToast(const std::string& text, float seconds) {
    if (Notifications* panel = Notifications::instance())
        panel->Show(text, NotificationType::INFO, seconds);
    else
        engine::Log::Warning("No toast panel for: " + text);
}
