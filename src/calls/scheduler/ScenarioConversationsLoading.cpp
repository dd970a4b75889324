// The call catalogue: reading call files (packaged, from mods or from content
// bundles) into incident types, and the older file layout.
#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "calls/scheduler/CallFiles.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/assets/DlcBundleLoader.h"
#include "foundation/assets/ResourcesLoader.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "model/story/ScenarioConversations.h"

namespace fs = std::filesystem;

// A None library is swapped for the empty one, so the scripts get a library either way. callIds
// lists candidates; their types enter the catalogue through the load methods.
ScenarioConversations::ScenarioConversations(engine::Value library)
    : funcLib(library.IsNone() ? QuorvaneExpressions::EMPTY_FUNC_LIB() : std::move(library)),
      callIds(GetAllCallsIds(true)) {}

ScenarioConversations::~ScenarioConversations() = default;

std::string ScenarioConversations::GetCallDirectory(const std::string& id) {
    const IncidentsConfig& incidents = DevSection<IncidentsConfig>();
    return IsCallFrom911(id) ? incidents.calls911DB : incidents.callsDB;
}

// The trailing slash matters: GetCallPath appends the file name and TryToLoadConversation appends
// "lang/" straight to it. Id c1 in directory calls gives the root followed by /calls/c1/.
std::string ScenarioConversations::GetConversationPath(const std::string& id, const std::string& dir) {
    return engine::Resources::Root() + "/" + dir + "/" + id + "/";
}

// A mod's file wins over the packaged one. Mods are asked only about a well-formed id, and their
// folder counts only if CallFiles::Confined returns a path for it; otherwise the file in `folder`
// is used.
std::string ScenarioConversations::GetCallPath(const std::string& id, const std::string& folder) const {
    if (CallFiles::IsCallId(id)) {
        if (const auto& mods = ResourcesLoader::CustomCallFolders()) {
            if (std::optional<std::string> modFolder = mods(id)) {
                if (std::optional<std::string> path = CallFiles::Confined(*modFolder, id + ".xml")) return *path;
            }
        }
    }
    return folder + id + ".xml";
}

// The first call inside the root's first child becomes an `incident` element with the same
// attributes and children, and takes that container's place under the root. Further calls in the
// container are dropped with it. Malformed XML or a missing call throws, which
// TryToLoadConversation turns into its error code.
std::string ScenarioConversations::ParseLegacyConversation(const std::string& xml) {
    pugi::xml_document doc;
    // No DTD and no entity expansion: pugixml reads neither.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default);
    if (!parsed) throw std::runtime_error(std::string("not an XML document: ") + parsed.description());
    pugi::xml_node root = doc.document_element();
    pugi::xml_node conversations = root.first_child();
    pugi::xml_node first = conversations.first_child();
    if (!conversations || !first) throw std::runtime_error("the older layout holds no conversation");

    pugi::xml_document built;
    pugi::xml_node incident = built.append_child("incident");
    for (pugi::xml_attribute a : first.attributes()) incident.append_attribute(a.name()) = a.value();
    for (pugi::xml_node child : first.children()) {
        pugi::xml_node copy = incident.append_copy(child);
        // Rewriting reaches just this depth, the children of the incident's children; deeper
        // elements are copied as they are.
        for (pugi::xml_node grandChild : copy.children()) {
            for (pugi::xml_attribute a : grandChild.attributes()) {
                if (std::string_view(a.name()) != "actionOnEnd") continue;
                std::string value = a.value();
                const auto replaceAll = [&value](std::string_view from, std::string_view to) {
                    for (std::size_t at = value.find(from); at != std::string::npos; at = value.find(from, at + to.size()))
                        value.replace(at, from.size(), to);
                };
                // One rewrite or the other: a value with "->active" gets that one alone, so
                // "line2->active" becomes "line2.isActive".
                if (value.find("->active") != std::string::npos)
                    replaceAll("->active", ".isActive");
                else if (value.find("actionHangup") != std::string::npos)
                    replaceAll("actionHangup", "Action(Hangup)");
                a.set_value(value.c_str());
            }
        }
    }
    // The container is the anchor for the insertion, so it can be removed only afterwards.
    root.insert_copy_before(incident, conversations);
    root.remove_child(conversations);
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

// Registers each type under its id, replacing an earlier one, before running its `properties`. A
// type whose script throws therefore stays in the catalogue, while the items after it are not
// reached.
void ScenarioConversations::LoadAll(const IncidentListData& list, const std::string& folder) {
    CallFiles::StrictScripts strict;
    for (const std::shared_ptr<IncidentType>& type : list.items) {
        if (!type) continue;
        allConversations[type->id] = type;
        type->loadPath = folder;
        exp.Run(ExprContext{engine::Value(engine::ObjectRef::Of(type)), funcLib}, type->properties, true);
    }
}

// An empty string means that nothing threw, not that the call is loaded: it also comes back for a
// known id, a listed path, a missing file or an empty text. Callers look the id up in
// allConversations to find out.
std::string ScenarioConversations::TryToLoadConversation(const std::string& id, const std::string& folder,
                                                         bool force) {
    try {
        if (!CallFiles::IsCallId(id)) throw std::invalid_argument("a call id is letters, digits, '_' and '-'");
        if (allConversations.count(id) && !force) {
            engine::Log::Info("already loaded?");
            return "";
        }
        std::string text;
        // "dlc" is a marker, not a path: the text then comes from the content bundles, and LoadAll
        // stores the marker as loadPath.
        if (folder != "dlc") {
            const std::string path = GetCallPath(id, folder);
            // These files were read by LoadAllCallLoadAll; `force` does not override this test.
            if (std::find(listDPath.begin(), listDPath.end(), path) != listDPath.end()) {
                engine::Log::Info("Alredy Load call in LoadingScene");
                return "";
            }
            std::error_code ec;
            if (!fs::is_regular_file(path, ec)) {
                engine::Log::Info("no file at: " + path);
                return "";
            }
            engine::Log::Info(fmt::format("Reading conv from: {}", path));
            text = CallFiles::ReadCallFile(path);
        } else {
            // Unlike a missing file above, a missing bundle entry is an error.
            DlcBundleLoader* bundles = DlcBundleLoader::instance();
            if (!bundles || !bundles->dlcConversations.TryGetValue(id, text))
                throw std::runtime_error("no content-bundle conversation " + id);
        }
        if (!text.empty()) {
            if (IncidentTypes::IsLegacyIncidentType(text, "conversations")) text = ParseLegacyConversation(text);
            std::shared_ptr<IncidentListData> list = IncidentListData::FromString(text, folder);
            if (!list) throw std::runtime_error("the document is not a call list");
            LoadAll(*list, folder);
        }
        // Folder R/calls/c1/ with localisation set EN gives R/calls/c1/lang/EN.txt. The set's name
        // gets the same character check as an id because it becomes part of a path.
        const std::string lang = folder + "lang/" + LEManager::CurrentLocSet() + ".txt";
        std::error_code ec;
        if (folder != "dlc" && CallFiles::IsCallId(LEManager::CurrentLocSet()) && fs::is_regular_file(lang, ec)) {
            LEManager::addDictionary(lang);
            engine::Log::Info("Reading lang from: " + lang);
        }
        return "";
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("ERROR LOADING CONVERSATION {}:\n{}", id, e.what()));
        return "ERROR";
    }
}

std::vector<std::string> ScenarioConversations::GetAllConversionIds() const {
    std::vector<std::string> ids;
    ids.reserve(allConversations.size());
    for (const auto& [id, type] : allConversations) ids.push_back(id);
    return ids;
}
