/*
 * Answers file and folder queries from a packaged JSON index instead of the disk. Get loads the
 * index on first use through FromJson and keeps it until Reset. The queries turn their path into
 * the index's form, relative to the resource root and with backslashes, and compare it as exact
 * text.
 */
#include "foundation/assets/TmpTextResorces.h"

#include <algorithm>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Json.h"

namespace {
// Held by pointer so that Reset can destroy the index and the next Get can load a new one.
std::unique_ptr<TmpTextResorces>& Singleton() {
    static std::unique_ptr<TmpTextResorces> singleton;
    return singleton;
}

// A missing key or a value that is not an array gives an empty list, and elements that are not
// strings are dropped, so a partly wrong index still loads.
std::vector<std::string> Strings(const nlohmann::json& doc, const char* key) {
    std::vector<std::string> out;
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array()) return out;
    for (const auto& v : *it)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

std::string Text(const nlohmann::json& doc, const char* key) {
    auto it = doc.find(key);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

// A missing or unreadable index is logged once and leaves an empty object in place, so later calls
// find nothing rather than loading again. MyInit runs in either case, after the fields are filled.
TmpTextResorces& TmpTextResorces::Get() {
    auto& singleton = Singleton();
    if (!singleton) {
        singleton = std::make_unique<TmpTextResorces>();
        auto text = engine::Resources::LoadText("TmpTextResorces");
        if (!text)
            engine::Log::Error("The packaged data index TmpTextResorces is missing");
        else
            singleton->FromJson(*text);
        singleton->MyInit();
    }
    return *singleton;
}

// Ends the life of the object that Get returned, so references to it must not be kept across this
// call.
void TmpTextResorces::Reset() {
    Singleton().reset();
    wasInit = false;
}

bool TmpTextResorces::FromJson(const std::string& text) {
    // The last argument turns exceptions off; bad text gives a discarded value, tested next. On
    // that failure the fields keep their earlier contents.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("The packaged data index TmpTextResorces is not a JSON object");
        return false;
    }
    fileInStreamingAssets = Strings(doc, "fileInStreamingAssets");
    listDirectorysInStreamingAssets = Strings(doc, "listDirectorysInStreamingAssets");
    allCallsIdsAllCallsIds = Strings(doc, "allCallsIdsAllCallsIds");
    allCallsIdsAllCallsIdswith911CallsOnlnywith911Calls =
        Strings(doc, "allCallsIdsAllCallsIdswith911CallsOnlnywith911Calls");
    // Cleared by hand because the loop appends. Only pairs of two strings are taken: ["a", "b"] is
    // kept, while ["a"] or ["a", 1] is skipped.
    listIncidentTypes.clear();
    if (auto it = doc.find("listIncidentTypes"); it != doc.end() && it->is_array())
        for (const auto& pair : *it)
            if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
                listIncidentTypes.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    storyModuleListDataCampane = Text(doc, "storyModuleListDataCampane");
    storyModuleListDataFreegame = Text(doc, "storyModuleListDataFreegame");
    return true;
}

// With root "/game/Data", "/game/Data/calls/a.ogg" becomes "calls\a.ogg". A path that does not
// start with the root only has its slashes turned.
std::string TmpTextResorces::ToIndexForm(const std::string& path) {
    std::string out = path;
    const std::string& root = engine::Resources::Root();
    // The root must be followed by a separator or the end of the path. Otherwise
    // "/game/Database/x" would lose "/game/Data" and be taken for a path inside it.
    if (!root.empty() && out.compare(0, root.size(), root) == 0 &&
        (out.size() == root.size() || out[root.size()] == '/' || out[root.size()] == '\\')) {
        out.erase(0, root.size());
        if (!out.empty()) out.erase(0, 1);
    }
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}

bool TmpTextResorces::HelpFileExistsExists(const std::string& path) const {
    const std::string key = ToIndexForm(path);
    return std::find(fileInStreamingAssets.begin(), fileInStreamingAssets.end(), key) != fileInStreamingAssets.end();
}

// A trailing separator counts as part of the text, so "calls/" and "calls" are different keys.
bool TmpTextResorces::HelpDirectoryExists(const std::string& path) const {
    const std::string key = ToIndexForm(path);
    return std::find(listDirectorysInStreamingAssets.begin(), listDirectorysInStreamingAssets.end(), key) !=
           listDirectorysInStreamingAssets.end();
}

// Matches by text prefix, so files in subfolders are included and an empty path returns the whole
// list. "calls/c1" also matches "calls\c10\a.ogg"; a closing separator limits the result to one
// folder. The results are in index form, not full paths.
std::vector<std::string> TmpTextResorces::HelpGetFiles(const std::string& path) const {
    const std::string key = ToIndexForm(path);
    std::vector<std::string> out;
    for (const auto& f : fileInStreamingAssets)
        if (f.compare(0, key.size(), key) == 0) out.push_back(f);
    return out;
}
