/*
 * Runs three developer imports into the packaged data. The two sheet imports share one path: take
 * the spreadsheet id, let ChooseSource refuse an empty one or set the export to read, then fill in
 * the importer's rules for nesting, file layout and translation keys and start it. The source has
 * to be chosen before the start, since an unset ExportFile sends the importer to the web API. The
 * city import is a coroutine that requests and writes one city after another.
 */
#include "devtools/importer/ContentImports.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "devtools/importer/GoogleSheetXmlImporter.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "mapdata/web/WebServiceManagerRoutines.h"

using engine::Log;

namespace ContentImports {

namespace {

// Keeps '/', '.' and ':' out, so that an id cannot name another folder: "ab_1-x" passes, "../ab"
// does not. The lambda takes unsigned char because std::isalnum is undefined for negative values.
bool PlainName(const std::string& text) {
    return !text.empty() && text.size() <= 128 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

// Whether the command can run (logged when not) and, when it runs, where the
// importer reads: the web API when credentials are configured, else the
// spreadsheet's saved export when there is one. Without either the web path
// runs and says that no token could be had.
bool ChooseSource(const std::string& command, const std::string& spreadsheetId,
                  GoogleSheetXmlImporter::Importer& importer) {
    // Checked before ExportFile, which throws for an empty id; here an empty one ends in a warning
    // instead.
    if (spreadsheetId.empty()) {
        Log::Warning(fmt::format("{0}: no spreadsheet id is set (devConfig.incidents.callsImportSpreadSheetId): "
                                 "nothing is imported",
                                 command));
        return false;
    }
    // Runs with credentials too, so a malformed id throws whichever source is used, and it leaves
    // the import function before the importer has started.
    const std::string saved = ExportFile(spreadsheetId);
    if (!GoogleSheetXmlImporter::HasCredentials() && std::filesystem::exists(saved)) importer.ExportFile = saved;
    return true;
}

// The configured spreadsheet (one for both imports), else the built-in one.
std::string SpreadsheetId(const char* builtIn) {
    const std::string configured = DevSection<IncidentsConfig>().callsImportSpreadSheetId;
    return configured.empty() ? builtIn : configured;
}

}  // namespace

std::string ExportFile(const std::string& spreadsheetId) {
    if (!PlainName(spreadsheetId))
        throw std::invalid_argument("a spreadsheet id is a plain name of letters, digits, '_' and '-', not '" +
                                    spreadsheetId + "'");
    return engine::Resources::Root() + "/SheetExports/" + spreadsheetId + ".json";
}

void ImportCalls(const std::string& sheetName, const std::string& callsFolder) {
    const std::string sheetId = SpreadsheetId(GoogleSheetXmlImporter::CALLS_112_SHEET_ID);
    GoogleSheetXmlImporter::Importer importer(engine::Resources::Root() + "/" + callsFolder, sheetId);
    if (!ChooseSource("ImportCalls", sheetId, importer)) return;
    importer.RootElement = GoogleSheetXmlImporter::CALLS_ROOT_ELEMENT;
    importer.NestingElements = GoogleSheetXmlImporter::CALLS_NESTING_ELEMENTS;
    importer.CreateSubfolders = true;
    importer.WrapperTag = "data";
    importer.ExportLocPath = LEManager::LOC_PATH;
    // Puts a part in front and keeps the rest: {"7", "q1"} becomes the key "incident.7.q1".
    importer.processLocKey = [](std::vector<std::string>& parts) { parts.insert(parts.begin(), "incident"); };
    importer.Filter = [sheetName](const GoogleSheetXmlImporter::SheetProperties& p) { return p.title == sheetName; };
    importer.DoImportWithNotification();
}

void ImportIncidents(const std::string& sheetTitle) {
    const std::string sheetId = SpreadsheetId(GoogleSheetXmlImporter::INCIDENTS_SHEET_ID);
    GoogleSheetXmlImporter::Importer importer(engine::Resources::Root() + "/Incidents", sheetId);
    if (!ChooseSource("ImportIncidents", sheetId, importer)) return;
    importer.RootElement = GoogleSheetXmlImporter::INCIDENTS_ROOT_ELEMENT;
    importer.NestingElements = GoogleSheetXmlImporter::INCIDENTS_NESTING_ELEMENTS;
    // Rows of these elements stay out of the XML, unless they are also listed as nesting, but
    // their texts still reach the translation files.
    importer.ignoredElements = GoogleSheetXmlImporter::INCIDENTS_NOTEXPORTED_ELEMENTS;
    importer.ExportLocPath = LEManager::LOC_PATH;
    // Here the first part is replaced, not moved back as in ImportCalls: {"types", "7", "title"}
    // becomes "incident.7.title". An empty list has no front to write to.
    importer.processLocKey = [](std::vector<std::string>& parts) {
        if (!parts.empty()) parts.front() = "incident";
    };
    importer.Filter = [sheetTitle](const GoogleSheetXmlImporter::SheetProperties& p) { return p.title == sheetTitle; };
    importer.DoImportWithNotification();
}

// The list is taken by value because the coroutine goes on after the caller's statement has ended;
// a reference could dangle by the second city.
engine::Routine ImportCampaignCities(std::vector<std::string> cities) {
    auto client = std::make_shared<WebServiceManagerRoutines>();
    client->InitializeAddresses();
    const std::string folder = engine::Resources::Root() + "/BuiltinMaps/DistrictsData";
    for (const std::string& city : cities) {
        // A new answer object for each city, so that a failed request is not read as the previous
        // city's result. It is filled by the time the co_yield below resumes.
        auto response = std::make_shared<WebServiceManagerRoutines::Response>();
        co_yield client->CustomRequest("CampaignDistricts?city=" + city, std::nullopt, false, response);
        if (response->code != WebServiceManager::ResponseCode::PASS || !response->request) {
            // A development download: an unreachable service is reported, not a failure of the game.
            Log::Warning("Error during downloading campaign city: " + city);
            continue;
        }
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // An older file of the same city is replaced, not appended to.
        std::ofstream(fmt::format("{0}/{1}.json", folder, city), std::ios::binary | std::ios::trunc)
            << response->request->body;
    }
}

}  // namespace ContentImports
