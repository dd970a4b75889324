// The gameplay set's content imports, and the retest of the call the console
// rang last with its sheet imported again.
#include <fmt/format.h>

#include <string>

#include "calls/window/CallCommands.h"
#include "devtools/CommandManager.h"
#include "devtools/importer/ContentImports.h"
#include "devtools/CommandTable.h"
#include "engine/log/Log.h"

using engine::Log;

void CommandManager::ImportCalls(const std::string& sheetName) {
    ContentImports::ImportCalls(sheetName, "Calls");
    retestCallSheet = sheetName;
}

void CommandManager::ImportCalls911(const std::string& sheetName) {
    ContentImports::ImportCalls(sheetName, "Calls_911");
    retestCallSheet = sheetName;
}

void CommandManager::ImportIncidents() { ContentImports::ImportIncidents("general"); }

void CommandManager::RetestCall() {
    const std::string call = CallCommands::LastCall();
    if (call.empty()) {
        Log::Info("No call to retest, use StartCall().");
        return;
    }
    Log::Info(fmt::format("Retesting call {0} from sheet {1}.", call, retestCallSheet));
    // The import returns when its files are written, so the call reads them.
    ImportCalls(retestCallSheet);
    CallCommands::StartCall(call);
}

void CommandTable::AddImportCommands() {
    dev(Cmd("ImportCalls", &CommandManager::ImportCalls, {"sheetName"}));
    dev(Cmd("ImportCalls911", &CommandManager::ImportCalls911, {"sheetName"}));
    dev(Cmd("ImportIncidents", &CommandManager::ImportIncidents));
    changing(Cmd("RetestCall", &CommandManager::RetestCall));
}
