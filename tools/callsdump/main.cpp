// Prints the call catalogue of a data folder and the conversation graph of
// each call: the call's settings and scenes, then one line per dialog line
// with its speaker, English text and next lines.
//
//   callsdump DATA_DIR [ID]
//
// Calls are the files "Calls/<id>/<id>.xml" and "Calls_911/<id>/<id>.xml".
// Errors of the loader go to standard error; the exit code is 1 when one was
// written or the asked id is not there.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "calls/conversation/Conversation.h"
#include "calls/scheduler/CallFiles.h"
#include "calls/scheduler/CallServices.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "incidents/catalogue/IncidentType.h"
#include "mapdata/poi/PoiType.h"
#include "model/story/ScenarioConversations.h"

namespace fs = std::filesystem;

namespace {
// Spells the speakers as the enum does. A value outside the three cases leaves the switch and
// prints as "?".
const char* SpeakerName(ConversationElement::SpeakerType speaker) {
    switch (speaker) {
        case ConversationElement::SpeakerType::OPERATOR: return "OPERATOR";
        case ConversationElement::SpeakerType::CALLLER: return "CALLLER";
        case ConversationElement::SpeakerType::REDIRECTED: return "REDIRECTED";
    }
    return "?";
}

// Writes the settings and scenes straight from the type, then builds the conversation graph to
// learn how its lines connect. Speaker and next lines come from the graph, English text and end
// action from the dialog's own options.
void Print(const IncidentType& type) {
    std::cout << "call " << type.id << " level=" << type.callLevel << " locate=" << type.timeToSetLocation
              << "s expire=" << type.timeToExpired << "s force=" << (type.forceStart ? "yes" : "no")
              << " located=" << (type.isLocationSet ? "yes" : "no") << " folder=" << type.loadPath << "\n";
    // Kinds are matched to scenes by position. If there are fewer kinds than scenes, the remaining
    // scenes print "?".
    const std::vector<PoiType> kinds = type.GetPOIRequired();
    for (std::size_t i = 0; i < type.scenes.size(); ++i)
        std::cout << "  scene " << type.scenes[i]->id << " poi="
                  << (i < kinds.size() ? std::string(ToString(kinds[i])) : std::string("?")) << "\n";
    std::shared_ptr<Conversation> graph =
        ICallIncidentBuilder::BuildConversationNow(type, QuorvaneExpressions::EMPTY_FUNC_LIB());
    // A call without a graph ends here, before type.dialog is dereferenced below.
    if (!graph) {
        std::cout << "  (no dialog)\n";
        return;
    }
    // Walking the options instead of the graph's map prints the lines in the dialog's own order.
    for (const auto& option : type.dialog->options) {
        ConversationElement* line = graph->GetElementByID(option->id, false);
        if (!line) continue;
        std::cout << "  " << line->id << " " << SpeakerName(line->speakerType) << " \"" << option->texten << "\"";
        if (!line->answers.empty()) {
            std::cout << " ->";
            for (const ConversationElement* next : line->answers) std::cout << " " << next->id;
        }
        if (!option->actionOnEnd.raw.empty()) std::cout << " [" << option->actionOnEnd.raw << "]";
        std::cout << "\n";
    }
    // rfind with position 0 tests for a prefix. Elements whose text starts this way are listed as
    // ids that have no line behind them.
    for (const auto& [id, line] : graph->conversationElements)
        if (line->text.rfind("EMPTY ID: ", 0) == 0) std::cout << "  " << id << " (no such line)\n";
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: callsdump DATA_DIR [ID]\n";
        return 2;
    }
    const std::string root = argv[1];
    const std::string only = argc == 3 ? argv[2] : "";
    int errors = 0;
    // Standard output carries the dump alone, so log output to it is turned off and errors reach
    // the user through the sink below.
    engine::Log::SetStdoutEnabled(false);
    // Added before the paths are configured and the calls loaded, so that errors from either step
    // are counted for the exit code.
    engine::Log::AddSink([&errors](const engine::LogRecord& record) {
        if (record.level != engine::LogLevel::Error) return;
        ++errors;
        std::cerr << "ERROR " << record.message << "\n";
    });
    // The folder is the game's packaged data for the loader's index and texts.
    std::error_code ec;
    // The overload with an error code does not throw. On failure it returns an empty path, and the
    // user folder then becomes a relative one.
    const fs::path user = fs::temp_directory_path(ec) / "callsdump-user";
    if (!engine::Paths::Configure(user.string(), root)) return 1;
    ScenarioConversations scheduler(QuorvaneExpressions::EMPTY_FUNC_LIB());
    std::vector<std::string> ids;
    // With an error code, a folder that cannot be opened gives an empty iteration, so a data
    // folder holding just one of the two is accepted.
    for (const char* dir : {"Calls", "Calls_911"}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(fs::path(root) / dir, ec)) {
            const std::string id = entry.path().filename().string();
            // Plain files, names that are not call ids and, when one id was asked for, the other
            // calls are passed over before anything is loaded.
            if (!entry.is_directory() || !CallFiles::IsCallId(id) || (!only.empty() && id != only)) continue;
            scheduler.TryToLoadConversation(id, root + "/" + dir + "/" + id + "/", false);
            ids.push_back(id);
        }
    }
    std::cout << "catalogue " << scheduler.allConversations.size() << " calls in " << root << "\n";
    // An entry may hold a null type. It is counted in the line above but not printed.
    for (const auto& [id, type] : scheduler.allConversations)
        if (type) Print(*type);
    if (!only.empty() && !scheduler.allConversations.count(only)) {
        std::cerr << "callsdump: no call " << only << "\n";
        return 1;
    }
    // Decided after printing, because building the graphs in Print can log errors too.
    return errors > 0 ? 1 : 0;
}
