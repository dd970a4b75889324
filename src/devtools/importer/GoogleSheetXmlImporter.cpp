/*
 * Turns spreadsheet rows into nested XML files and merges their texts into JSON translation files.
 * DoImport gets the sheet list and rows from a saved export or, with a newly requested token, from
 * the web API, and hands each sheet that passes Filter to ProcessRange. That walks the rows once,
 * exports a document when the next root element begins and at the end, and calls MergeTranslations
 * last. lastProcessedLine and sheetName follow the work so that an error can say where it stopped.
 * A failure within one sheet is logged and the next sheet goes on; a failure to get the sheet list
 * ends the run.
 */
#include "devtools/importer/GoogleSheetXmlImporter.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/WebServiceConfig.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "foundation/serialization/Json.h"

using engine::Log;

namespace {

// Blank text returns early, as there is no first character to count from. Otherwise the length is
// last - first + 1: " id\r" has first 1 and last 2, which gives two characters, "id".
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    // Binary mode above keeps the bytes as stored; the second {} is the default iterator, which
    // marks the end of the stream.
    return {std::istreambuf_iterator<char>(in), {}};
}

using SheetProperties = GoogleSheetXmlImporter::SheetProperties;
using Rows = GoogleSheetXmlImporter::Rows;

SheetProperties PropertiesOf(const nlohmann::json& sheet) {
    const nlohmann::json& properties = sheet.at("properties");
    return {properties.value("sheetId", int64_t{0}), properties.value("title", "")};
}

// Rows keep their own lengths, so readers have to check a column against the row. A cell that is
// no JSON string, such as a bare number, makes get throw.
Rows RowsOf(const nlohmann::json& values) {
    Rows rows;
    for (const nlohmann::json& row : values) rows.push_back(row.get<std::vector<std::string>>());
    return rows;
}

struct Credentials {
    std::string id, secret, refresh;
    bool Complete() const { return !id.empty() && !secret.empty() && !refresh.empty(); }
};

// Each configured credential, else the built-in one (empty).
Credentials Configured() {
    const WebServiceConfig& web = DevSection<WebServiceConfig>();
    auto pick = [](const std::string& configured, const char* builtIn) {
        return configured.empty() ? std::string(builtIn) : configured;
    };
    return {pick(web.googleClientID, GoogleSheetXmlImporter::CLIENT_ID),
            pick(web.googleSecret, GoogleSheetXmlImporter::CLIENT_SECRET),
            pick(web.googleRefresh, GoogleSheetXmlImporter::REFRESH_TOKEN)};
}

double RequestTimeout() { return DevSection<WebServiceConfig>().timeout; }

// Sends and waits; a complete answer with status 200 gives its body, any
// other answer fails with its error text. The request's body is never
// logged: the token request carries the credentials.
std::string Complete(const engine::net::HttpRequest& request, bool bodyInError) {
    const engine::net::HttpResponse response = engine::net::Send(request);
    if (!response.received) throw std::runtime_error("Request failed: " + response.error);
    if (response.status != 200) {
        std::string text = fmt::format("Request failed: HTTP {0}", response.status);
        if (bodyInError && !response.body.empty()) text += " " + response.body.substr(0, 500);
        throw std::runtime_error(text);
    }
    Log::Info("Request complete!");
    return response.body;
}

std::string Get(const std::string& url, const std::vector<std::pair<std::string, std::string>>& headers) {
    engine::net::HttpRequest request;
    request.url = url;
    request.headers = headers;
    request.timeoutSeconds = RequestTimeout();
    return Complete(request, true);
}

// The access token, or none (the failure logged) when the endpoint gave none.
std::optional<std::string> RequestToken() {
    const Credentials credentials = Configured();
    if (!credentials.Complete()) {
        Log::Warning("The spreadsheet credentials are not configured (webService.googleClientID, googleSecret, "
                     "googleRefresh): no token is asked for");
        return std::nullopt;
    }
    engine::net::HttpRequest request;
    request.method = "POST";
    request.url = DevSection<WebServiceConfig>().googleTokenAddress;
    request.contentType = "application/x-www-form-urlencoded";
    // Each value is encoded because a raw '&' or '=' in it would be taken for a field boundary of
    // the form body.
    request.body = "client_id=" + engine::net::PercentEncode(credentials.id) +
                   "&client_secret=" + engine::net::PercentEncode(credentials.secret) +
                   "&refresh_token=" + engine::net::PercentEncode(credentials.refresh) + "&grant_type=refresh_token";
    request.timeoutSeconds = RequestTimeout();
    GoogleSheetXmlImporter::TokenResponse token;
    try {
        // An error answer of the token endpoint is not quoted: it may echo the request.
        const nlohmann::json answer = nlohmann::json::parse(Complete(request, false), nullptr, false);
        // Parsing with exceptions off gives a discarded value for malformed text, which is no
        // object, so the token stays empty. access_token is read first: if a later field has the
        // wrong type, the exception is logged and the token already read is still returned.
        if (answer.is_object()) {
            token.access_token = answer.value("access_token", "");
            token.expires_in = answer.value("expires_in", int32_t{0});
            token.token_type = answer.value("token_type", "");
        }
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
    if (token.access_token.empty()) return std::nullopt;
    return token.access_token;
}

GoogleSheetXmlImporter::ShreedsheetResponse ParseSpreadsheet(const std::string& body) {
    const nlohmann::json answer = nlohmann::json::parse(body);
    GoogleSheetXmlImporter::ShreedsheetResponse out;
    for (const nlohmann::json& sheet : answer.at("sheets"))
        out.sheets.push_back({PropertiesOf(sheet)});
    return out;
}

// An answer without "values" counts as a sheet with no rows, which ProcessRange leaves at once.
GoogleSheetXmlImporter::ShreedsheetRangeResponse ParseRange(const std::string& body) {
    const nlohmann::json answer = nlohmann::json::parse(body);
    GoogleSheetXmlImporter::ShreedsheetRangeResponse out;
    out.range = answer.value("range", "");
    out.majorDimension = answer.value("majorDimension", "");
    out.values = RowsOf(answer.value("values", nlohmann::json::array()));
    return out;
}

}  // namespace

// Works on one input character at a time, so a backslash it adds is not escaped again. Carriage
// returns are dropped, which turns a CR LF break into the same two characters, \n, as a lone line
// feed.
std::string GoogleSheetXmlImporter::EscapeLoc(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\r') continue;
        else if (c == '\n') out += "\\n";
        else if (c == '"') out += "\\\"";
        else out += c;
    }
    return out;
}

bool GoogleSheetXmlImporter::HasCredentials() { return Configured().Complete(); }

bool GoogleSheetXmlImporter::IsEmpty(const std::optional<std::string>& text) { return !text || Trim(*text).empty(); }

GoogleSheetXmlImporter::Importer::Importer(std::string exportDataPath, std::string sheetId)
    : SheetId(std::move(sheetId)), ExportDataPath(std::move(exportDataPath)) {}

void GoogleSheetXmlImporter::Importer::DoImportWithNotification(const std::string& exportFile) {
    ExportFile = exportFile;
    DoImportWithNotification();
}

void GoogleSheetXmlImporter::Importer::DoImportWithoutNotification() { DoImportWithNotification(); }

// Standard exceptions end here, so callers learn the outcome from the log alone.
void GoogleSheetXmlImporter::Importer::DoImportWithNotification() {
    Log::Info(fmt::format("-- Running importer {0} --", VERSION));
    try {
        // A run that could read no spreadsheet imported nothing: it says so
        // instead of reporting the import done.
        if (DoImport()) Log::Info("Import was done");
        else Log::Error("Import failed: no spreadsheet could be read, nothing was imported");
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Import failed at line {0} in '{1}'!", lastProcessedLine, sheetName));
        Log::Error(e.what());
    }
}

// False means that no token was had; true means that the sheet list was read, even if Filter
// passed no sheet or a sheet failed and was logged. A missing or malformed export, or a failed
// spreadsheet request, throws instead.
bool GoogleSheetXmlImporter::Importer::DoImport() {
    std::vector<SheetProperties> sheets;
    // The rows of sheets[i]: read from the export, or asked for when wanted.
    std::function<Rows(std::size_t)> rowsOf;
    // These live outside the branches because rowsOf captures them by reference and is called in
    // the loop further down.
    nlohmann::json saved;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string api;
    if (ExportFile) {
        saved = nlohmann::json::parse(ReadFile(*ExportFile));
        for (const nlohmann::json& sheet : saved.at("sheets")) sheets.push_back(PropertiesOf(sheet));
        rowsOf = [&saved](std::size_t i) {
            return RowsOf(saved.at("sheets").at(i).value("values", nlohmann::json::array()));
        };
    } else {
        const std::optional<std::string> token = RequestToken();
        if (!token) {
            Log::Warning("No token in response!");
            return false;
        }
        headers = {{"Content-Type", "application/json"}, {"Authorization", fmt::format("Bearer {0}", *token)}};
        api = DevSection<WebServiceConfig>().googleSheetsAddress + "/v4/spreadsheets/" +
              engine::net::PercentEncode(SheetId);
        const ShreedsheetResponse spreadsheet = ParseSpreadsheet(Get(api, headers));
        for (const Sheet& sheet : spreadsheet.sheets) sheets.push_back(sheet.properties);
        // Values are requested when the loop calls this, so sheets that Filter skips cost no
        // request.
        rowsOf = [&](std::size_t i) {
            // The title comes from the answer: encoded, it stays one path segment.
            const std::string range = fmt::format("'{0}'!A1:AA10000", sheets[i].title);
            return ParseRange(Get(api + "/values/" + engine::net::PercentEncode(range), headers)).values;
        };
    }
    Log::Info(fmt::format("Sheet parsed - {0} sheets", sheets.size()));
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const SheetProperties& properties = sheets[i];
        if (!Filter(properties)) {
            Log::Info(fmt::format("Skipping sheet {0}", properties.title));
            continue;
        }
        Log::Info(fmt::format("Importing sheet {0}", properties.title));
        // Named before its values are asked for, so a failing request names this sheet.
        sheetName = properties.title;
        lastProcessedLine = 0;
        // Caught for each sheet, so that one bad sheet does not stop the others. XML files it has
        // already written stay, as nothing is rolled back.
        try {
            const Rows rows = rowsOf(i);
            Log::Info(fmt::format("Sheet range '{0}' parsed", properties.title));
            ProcessRange(SheetId, properties.title, rows);
            Log::Info(fmt::format("Sheet range '{0}' done", properties.title));
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Import failed at line {0} in '{1}'!", lastProcessedLine, sheetName));
            Log::Error(e.what());
        }
    }
    return true;
}

void GoogleSheetXmlImporter::Importer::ProcessRange(const std::string& spreadsheetId, const std::string& title,
                                                    const Rows& rows) {
    if (rows.empty()) return;
    std::vector<std::string> header;
    // Trimmed so that a stray space around a header does not hide its column.
    for (const std::string& cell : rows[0]) header.push_back(Trim(cell));
    auto column = [&](const std::string& name) -> std::optional<std::size_t> {
        const auto it = std::find(header.begin(), header.end(), name);
        if (it == header.end()) return std::nullopt;
        return static_cast<std::size_t>(it - header.begin());
    };
    const std::optional<std::size_t> elementColumn = column("XMLelement"), idColumn = column("id");
    const bool hasOperator = column("operator").has_value(), hasTexten = column("texten").has_value();
    if (!elementColumn) {
        Log::Warning(fmt::format("Sheet '{0}' has no 'XMLelement' header", title));
        return;
    }
    if (!idColumn) {
        Log::Warning(fmt::format("Sheet '{0}' has no 'id' header", title));
        return;
    }
    std::vector<std::size_t> textColumns;
    for (std::size_t k = 0; k < header.size(); ++k)
        if (header[k].starts_with(LOC_TEXT_PREFIX)) textColumns.push_back(k);

    const std::string source = spreadsheetId.size() > 6 ? spreadsheetId.substr(spreadsheetId.size() - 6) : spreadsheetId;
    // open holds the element names that closing rows must match, keys the id or name each of them
    // adds to a translation key. Both grow and shrink together with depth.
    std::vector<std::string> open, keys;
    // Texts by column, gathered over all documents of the sheet and merged once at the end;
    // try_emplace lets only the first root row add the preamble entries.
    std::map<std::size_t, Texts> texts;
    std::vector<std::size_t> usedColumns;
    std::optional<std::string> xml, fileId;
    int depth = BASE_NESTING;
    int items = 0;
    // ExportXml refuses an empty name, so a root row without an id fails only when its document is
    // exported: at the next root row or at the sheet's end.
    auto exportFile = [&] {
        if (xml) ExportXml(ExportDataPath, fileId.value_or(""), *xml);
    };

    for (std::size_t r = 1; r < rows.size(); ++r) {
        lastProcessedLine = static_cast<int64_t>(r + 1);
        const std::vector<std::string>& row = rows[r];
        auto cell = [&](std::size_t k) -> std::optional<std::string> {
            if (k >= row.size()) return std::nullopt;
            return row[k];
        };
        if (!cell(*elementColumn)) continue;
        const std::string element = Trim(*cell(*elementColumn));
        if (element.starts_with("/")) {
            const std::string name = element.substr(1);
            const std::string expected = open.empty() ? std::string() : open.back();
            // Closing rows must come in reverse order of opening: with "a" and then "b" open, "/b"
            // has to precede "/a", or the sheet fails here.
            if (name != expected)
                throw std::runtime_error(fmt::format("Closing tag mismatch expected={0} got={1}", expected, name));
            open.pop_back();
            keys.pop_back();
            *xml += std::string(2 * static_cast<std::size_t>(depth - 1), ' ') + "<" + element + ">\n";
            // The root opens at BASE_NESTING and its children one deeper, so depth is BASE_NESTING
            // + 2 inside a direct child. That child's closing row counts as one item; leaf rows
            // and deeper elements do not. The test has to precede the decrement.
            if (depth == BASE_NESTING + 2) ++items;
            --depth;
            continue;
        }
        const std::optional<std::string> idCell = cell(*idColumn);
        // True for the root and its direct children, whose ids get IdPrefix: with the prefix "T_"
        // the id "7" becomes "T_7" there and stays "7" further in.
        const bool outer = depth <= BASE_NESTING + 1;
        const std::optional<std::string> rowId =
            IsEmpty(idCell) ? std::nullopt : std::optional<std::string>((outer ? IdPrefix : "") + Trim(*idCell));
        if (element == RootElement) {
            // The previous document has to be written while xml and fileId still belong to it. On
            // a root that is the first element row xml is unset and nothing is written.
            exportFile();
            fileId = IsEmpty(idCell) ? std::nullopt : std::optional<std::string>(IdPrefix + Trim(*idCell));
            xml = std::string(XML_PREAMBLE) + fmt::format("<!--   source: {0} -->\n", source);
            if (ExportLocPath)
                for (std::size_t k : textColumns)
                    texts.try_emplace(k, Texts{{JSON_PREAMBLE_KEY, JSON_PREAMBLE_VAL}, {"__SOURCE__", source}});
        }
        // A row ahead of the first root starts a document without a name, which ExportXml refuses
        // later, so the first element row has to be a root with an id.
        if (!xml) xml = std::string();
        const bool nesting = Contains(NestingElements, element);
        // Nesting wins over ignoring: an opening row left out would make its closing row mismatch.
        const bool ignored = Contains(ignoredElements, element) && !nesting;
        if (!ignored) {
            *xml += std::string(2 * static_cast<std::size_t>(depth), ' ') + "<" + element + " ";
            for (std::size_t k = 0; k < header.size(); ++k) {
                if (k == *elementColumn) continue;
                const std::optional<std::string> value = cell(k);
                if (IsEmpty(value) || Contains(ignoredFields, header[k])) continue;
                const bool textColumn = Contains(textColumns, k);
                // Text columns go to the translations alone, except in a sheet with an "operator"
                // column and no "texten" column, where their text is also written as the attribute
                // "texten".
                if (textColumn && (hasTexten || !hasOperator)) continue;
                const std::string shown = (k == *idColumn && outer) ? IdPrefix + *value : *value;
                *xml += fmt::format("{0}=\"{1}\" ", textColumn ? "texten" : header[k], shown);
            }
            if (nesting) {
                open.push_back(element);
                keys.push_back(rowId.value_or(element));
                *xml += " >\n";
                ++depth;
            } else {
                *xml += " />\n";
            }
        }
        // Stands outside the branch above, so the texts of ignored rows are gathered too.
        for (std::size_t k : textColumns) {
            const std::optional<std::string> text = cell(k);
            if (IsEmpty(text)) continue;
            // A copy, because processLocKey may change the parts while keys has to serve the rows
            // that follow.
            std::vector<std::string> parts = keys;
            parts.push_back(rowId.value_or(element));
            processLocKey(parts);
            std::string key;
            for (const std::string& part : parts) {
                const std::string trimmed = Trim(part);
                if (trimmed.empty()) continue;
                if (!key.empty()) key += ".";
                key += trimmed;
            }
            texts[k][key] = *text;
            // Only columns that held a text are merged, so a language without any in this sheet
            // keeps its file untouched.
            if (!Contains(usedColumns, k)) usedColumns.push_back(k);
        }
    }
    // No root row follows the last document, so it is written here.
    if (xml) {
        Log::Info(fmt::format("Imported {0} items", items));
        exportFile();
    }
    // Comes after the last export: a sheet that throws before this point changes no translation
    // file.
    if (ExportLocPath) MergeTranslations(header, usedColumns, texts);
}

// Each used text column's keys over the stored translation file of its
// language, the file written again.
void GoogleSheetXmlImporter::Importer::MergeTranslations(const std::vector<std::string>& header,
                                                         const std::vector<std::size_t>& usedColumns,
                                                         std::map<std::size_t, Texts>& texts) const {
    for (std::size_t k : usedColumns) {
        const std::string language = header[k].substr(std::string(LOC_TEXT_PREFIX).size());
        if (!Contains(EXPORTED_TRANSLATIONS, language)) continue;
        const std::string name = MergeFilePrefix.empty() ? language : MergeFilePrefix + "-" + language;
        const std::string path = *ExportLocPath + "/" + name + std::string(LEManager::kFileExtension);
        Texts merged;
        if (std::filesystem::exists(path)) {
            nlohmann::json stored;
            try {
                stored = nlohmann::json::parse(ReadFile(path));
            } catch (const std::exception&) {
                Log::Error(fmt::format("Error loading dict for {0}", header[k]));
                // Rethrown before this file is written, so one that cannot be parsed keeps its
                // content. The remaining columns are left unmerged and DoImport logs the sheet as
                // failed.
                throw;
            }
            if (!stored.is_object()) {
                Log::Warning(fmt::format("Could not read localization file at {0}", path));
                continue;
            }
            for (const auto& [key, value] : stored.items())
                merged[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
        // New texts replace stored ones, and stored keys this sheet lacks stay: {a: 1, b: 2} with
        // {b: 3} gives {a: 1, b: 3}.
        for (const auto& [key, value] : texts[k]) merged[key] = value;
        ExportJson(*ExportLocPath, name, merged);
    }
}

void GoogleSheetXmlImporter::Importer::ExportXml(std::string folder, const std::string& name, std::string text) const {
    // The name comes from the sheet: one that could leave the export folder is refused.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string::npos ||
        std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20; }))
        throw std::runtime_error(fmt::format("the item id '{0}' is no plain file name", name));
    if (WrapperTag) text = fmt::format("<{0}>\n{1}\n</{0}>\n", *WrapperTag, text);
    // With the name "12" the file becomes folder/12/12.xml, otherwise folder/12.xml. An existing
    // file is replaced.
    if (CreateSubfolders) folder += "/" + name;
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/" + name + ".xml", std::ios::binary) << text;
}

void GoogleSheetXmlImporter::Importer::ExportJson(const std::string& folder, const std::string& name,
                                                  const Texts& texts) const {
    std::filesystem::create_directories(folder);
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : texts) {
        if (!first) out += ",\n";
        first = false;
        out += fmt::format("  \"{0}\": \"{1}\"", key, EscapeLoc(value));
    }
    out += "\n}\n";
    std::ofstream(folder + "/" + name + std::string(LEManager::kFileExtension), std::ios::binary) << out;
}
