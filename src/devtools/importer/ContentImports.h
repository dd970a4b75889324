#pragma once
// The console's content imports: a sheet of the calls spreadsheet into the
// packaged call folders, the incident types sheet into the packaged incident
// folder, and the campaign cities' district lists from the map web service.
// A spreadsheet is read from its web API when the developer configuration
// holds the credentials, else from its saved export in the packaged data
// folder, "SheetExports/<spreadsheet id>.json"; the id is a plain name, never
// a path.
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace ContentImports {

// The spreadsheet's export file; throws for an id that is no plain name.
std::string ExportFile(const std::string& spreadsheetId);

// callsFolder is "Calls" or "Calls_911" (inside the packaged data folder).
void ImportCalls(const std::string& sheetName, const std::string& callsFolder);
void ImportIncidents(const std::string& sheetTitle);

// The campaign cities' district answers written to
// "BuiltinMaps/DistrictsData/<city>.json", one city after another.
engine::Routine ImportCampaignCities(std::vector<std::string> cities);

}  // namespace ContentImports
