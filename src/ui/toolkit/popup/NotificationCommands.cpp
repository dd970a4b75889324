/*
 * Lets a console command raise a toast by words: the handler maps the kind's name to an enum
 * value, finds the registered panel and passes the text on, and reports a bad kind or an absent
 * panel by throwing.
 */
#include "ui/toolkit/popup/NotificationCommands.h"

#include <stdexcept>
#include <string>

#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "ui/toolkit/popup/Notifications.h"

namespace {

void ShowNotification(const std::string& text, const std::string& type, float quitTime) {
    NotificationType kind = NotificationType::INFO;
    if (type == "INFO")
        kind = NotificationType::INFO;
    else if (type == "SUCCESS")
        kind = NotificationType::SUCCESS;
    else if (type == "FAILURE")
        kind = NotificationType::FAILURE;
    else
        throw std::invalid_argument("type is INFO, SUCCESS or FAILURE, not '" + type + "'");
    // Looked up on each call and not kept, because the registration ends when the panel is
    // destroyed with its scene.
    Notifications* panel = Notifications::instance();
    if (!panel) throw std::runtime_error("no toast panel");
    panel->Show(text, kind, quitTime);
}

}  // namespace

void NotificationCommands::Register() {
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("ShowNotification", &ShowNotification, {"text", "type", "quitTime"}));
}
