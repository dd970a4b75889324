#include "devtools/reports/story/StoryReports.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "app/state/GameStateServices.h"
#include "app/loading/SceneLoader.h"
#include "calls/conversation/CallTextHooks.h"
#include "devtools/CommandManager.h"
#include "devtools/DevCommandSupport.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "model/duty/DutyServices.h"
#include "model/story/EventParams.h"
#include "story/actions/MoveSceneEventAction.h"
#include "story/events/disasters/BigFireEvent.h"
#include "story/events/disasters/BlackoutEvent.h"
#include "story/events/FullHospitalEvent.h"
#include "story/events/ScenarioEvent.h"
#include "story/events/security/VipEvent.h"
#include "story/location/CityDataFuncLibrary.h"
#include "story/modules/StoryModuleHooks.h"
#include "story/modules/StoryModuleRuntime.h"
#include "story/services/ScenarioServices.h"

namespace {

// For scripts: the developer listing of the story modules, whatever the
// configuration says about showing it.
void RegisterShowStoryModules() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowStoryModules", "Logs the active story modules and every module of the game with its running events",
        [](const std::vector<engine::ConsoleValue>&) {
            std::string text = StoryModuleListing::Text();
            while (!text.empty() && text.back() == '\n') text.pop_back();
            std::size_t start = 0;
            while (start <= text.size()) {
                const std::size_t end = text.find('\n', start);
                engine::Log::Info(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
                if (end == std::string::npos) break;
                start = end + 1;
            }
        }));
}

// Whether this thread logged a warning or an error while it stands: an
// event that declines to start says why that way and queues nothing.
class WarningWatch {
public:
    WarningWatch()
        : thread_(std::this_thread::get_id()), sink_(engine::Log::AddSink([this](const engine::LogRecord& record) {
              if (record.level != engine::LogLevel::Info && std::this_thread::get_id() == thread_) seen_ = true;
          })) {}
    ~WarningWatch() { engine::Log::RemoveSink(sink_); }
    WarningWatch(const WarningWatch&) = delete;
    WarningWatch& operator=(const WarningWatch&) = delete;
    bool Seen() const { return seen_; }

private:
    std::thread::id thread_;
    std::atomic<bool> seen_{false};
    int sink_;
};

// For scripts and developers: starts a special event by its id as a story
// module would, with its preset answers and parameters when given, when the
// event finds its places and its prerequisites hold.
void RegisterStartEvent() {
    engine::ConsoleParam id = engine::MakeParam("eventId", engine::ConsoleParamKind::Text);
    id.suggestions = &CommandManager::EventAutocomplete;
    engine::ConsoleParam entries = engine::MakeParam("entries", engine::ConsoleParamKind::Text);
    entries.defaultValue = std::string();
    engine::Console::Instance().RegisterDeveloper(DevCommands::Marking(engine::MakeCommand(
        "StartEvent",
        "Starts a special event by its id, as a story module would with the given entries: NAME=VALUE a preset "
        "answer, +NAME=VALUE a named parameter, a plain VALUE a parameter: StartEvent EVENT_ID [ENTRY,ENTRY...]",
        {id, entries},
        [](const std::vector<engine::ConsoleValue>& args) {
            const std::string eventId = std::get<std::string>(args.at(0));
            const std::string given = args.size() > 1 ? std::get<std::string>(args.at(1)) : std::string();
            EventParamList answers, params;
            for (std::size_t from = 0; from < given.size();) {
                const std::size_t comma = std::min(given.find(',', from), given.size());
                const std::string entry = given.substr(from, comma - from);
                from = comma + 1;
                if (entry.empty()) continue;
                auto param = std::make_shared<EventParam>();
                // A named parameter's value may hold '=' itself (the squads' XML).
                if (const std::size_t eq = entry.find('='); entry[0] == '+' && eq != std::string::npos) {
                    param->name = entry.substr(1, eq - 1);
                    param->value = entry.substr(eq + 1);
                    param->x = std::strtof(param->value.c_str(), nullptr);
                    params.push_back(param);
                } else if (const std::size_t eq = entry.find('='); eq != std::string::npos) {
                    param->name = entry.substr(0, eq);
                    param->value = entry.substr(eq + 1);
                    answers.push_back(param);
                } else {
                    param->name = "param";
                    param->value = entry;
                    params.push_back(param);
                }
            }
            std::shared_ptr<ScenarioEvent> event = ScenarioEvent::GetEventById(eventId, answers);
            if (!event) return;
            event->FindPositions();
            if (!event->CheckPrerequisites()) {
                engine::Log::Info(fmt::format("Event {0}: its prerequisites do not hold, it is not started", eventId));
                return;
            }
            // As a story module does: the answers also override what the call
            // plans, and parameters replace the plain start.
            event->OverrideAnswers(answers);
            bool declined = false;
            {
                WarningWatch watch;
                if (params.empty())
                    event->StartEvent();
                else
                    event->InitParams(params);
                declined = watch.Seen() && event->QueuedActions() == 0;
            }
            ScenarioEvent::InitializedScenarioEvents().erase(eventId);
            // Kept and run either way: a declined event may still hold what it
            // gives back at the duty's end.
            StoryDutyStory::KeepConsoleEvent(event);
            event->RunScenarioEvent();
            engine::Log::Info(fmt::format("Event {0} {1}", eventId, declined ? "did not start" : "started"));
        })));
}

// For developers: the campaign's area fire on one cell (the numbering of the
// whole tiled world; the developer cell unless given) with its call.
void RegisterStartCampaignBigfire() {
    std::vector<engine::ConsoleParam> params;
    for (const auto& [name, cell] : {std::pair<const char*, std::int32_t>{"x", 146408}, {"y", 86355}}) {
        engine::ConsoleParam p = engine::MakeParam(name, engine::ConsoleParamKind::Int);
        p.defaultValue = cell;
        params.push_back(p);
    }
    engine::Console::Instance().RegisterDeveloper(DevCommands::Marking(engine::MakeCommand(
        "StartCampaignBigfireEventTest",
        "Starts the campaign's area fire with its call: StartCampaignBigfireEventTest [CELL_X CELL_Y]",
        std::move(params),
        [](const std::vector<engine::ConsoleValue>& args) {
            auto cell = std::make_shared<EventParam>();
            cell->name = "cell";
            cell->x = static_cast<float>(std::get<std::int32_t>(args.at(0)));
            cell->y = static_cast<float>(std::get<std::int32_t>(args.at(1)));
            auto call = std::make_shared<EventParam>();
            call->name = "call";
            call->value = CampaignBigFireEvent::kCallId;
            std::shared_ptr<ScenarioEvent> event = ScenarioEvent::GetEventById(CampaignBigFireEvent::kEventId, {});
            if (!event) return;
            event->InitParams({cell, call});
            ScenarioEvent::InitializedScenarioEvents().erase(CampaignBigFireEvent::kEventId);
            StoryDutyStory::KeepConsoleEvent(event);
            event->RunScenarioEvent();
        })));
}

}  // namespace

void StoryReports::Register() {
    RegisterShowStoryModules();
    RegisterStartEvent();
    RegisterStartCampaignBigfire();
}
