// The gameplay set's content imports.
#include "devtools/CommandManager.h"
#include "devtools/importer/ContentImports.h"
#include "devtools/CommandTable.h"

void CommandManager::ImportCalls(const std::string& sheetName) {
    ContentImports::ImportCalls(sheetName, "Calls");
    retestCallSheet = sheetName;
}

void CommandManager::ImportCalls911(const std::string& sheetName) {
    ContentImports::ImportCalls(sheetName, "Calls_911");
    retestCallSheet = sheetName;
}

void CommandManager::ImportIncidents() { ContentImports::ImportIncidents("general"); }

void CommandTable::AddImportCommands() {
    dev(Cmd("ImportCalls", &CommandManager::ImportCalls, {"sheetName"}));
    dev(Cmd("ImportCalls911", &CommandManager::ImportCalls911, {"sheetName"}));
    dev(Cmd("ImportIncidents", &CommandManager::ImportIncidents));
}
