#include "services/errors/ErrorCommands.h"

#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "engine/log/Log.h"
#include "services/errors/ErrorHandler.h"

namespace {

// Opens the error report (sent only with its Send button).
void ReportError() {
    ErrorHandler* reporter = ErrorHandler::instance();
    // Without an address there is nowhere to send to: one line says so, as for
    // any subsystem this build lacks.
    if (!reporter) {
        engine::Log::Error("ReportError: no error report address is configured");
        return;
    }
    reporter->ShowReport();
}

}  // namespace

void ErrorCommands::Register() {
    engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE)
        .Add(engine::SetAccess::Always, engine::ConsoleFunctionOf("ReportError", &ReportError));
}
