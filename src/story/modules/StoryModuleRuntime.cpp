/*
 * Takes a story module from activation to its end and starts on each duty what its record lists. A
 * runtime object per module sits in a map beside the records and refers to its module weakly.
 * Activate checks the module, subscribes its runtime to the duty controller and runs the opening
 * script. From then on events drive it: management start sets time of day and weather, duty start
 * sends mails and runs scenario events, duty end opens later objectives, and the end-of-duty check
 * leads to Success or Fail, which unsubscribe. Day lists are compared with the duty number less
 * the one the module started on.
 */
#include "story/modules/StoryModuleRuntime.h"

#include <fmt/format.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <exception>
#include <map>

#include "app/loading/SceneLoader.h"
#include "app/config/DevSection.h"
#include "app/config/StoryModulesConfig.h"
#include "calls/scheduler/CallServices.h"
#include "city/area/CityArea.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/GenericObjective.h"
#include "model/story/mail/Mails.h"
#include "model/story/ScenarioConversations.h"
#include "model/story/ScenarioConversationsGenerationStrategy.h"
#include "model/story/StoryServices.h"
#include "start/StartServices.h"
#include "story/actions/FlowActions.h"
#include "story/events/ConstructedDutyEvents.h"
#include "story/events/ScenarioEvent.h"
#include "story/modules/StoryModuleExecutor.h"
#include "story/modules/StoryModuleServices.h"
#include "story/scripts/StoryModuleScript.h"
#include "story/services/ScenarioServices.h"

using engine::Log;

// Uses the pointer without a test, so callers filter out null entries first, as the loops in
// Activate and DutyEnd do.
void IStoryObjectives::Activate(const std::shared_ptr<GenericObjective>& objective) {
    objective->completionState = ObjectiveCompletionState::IN_PROGRESS;
    objective->startedOnDutyNumber = LevelDataHelper::DutyNumber();
}

namespace {

// Story modules keep random calls from the call scheduler's own slot: the
// duty's calls come from the game's queue.
class ScenarioConversationsGenerationStrategy_None : public ScenarioConversationsGenerationStrategy {
public:
    std::optional<std::string> GetNextCallId() override { return std::nullopt; }
};

// Keyed by the record's address; an entry whose record is gone (or whose
// address now holds another record) is made anew.
std::map<const StoryModule*, std::unique_ptr<StoryModuleRuntime>>& Runtimes() {
    static std::map<const StoryModule*, std::unique_ptr<StoryModuleRuntime>> runtimes;
    return runtimes;
}

// Looks a runtime up without making one. When its module has died, Module() gives null, which
// differs from the address asked for, so the entry goes even if a new record sits at the old
// address.
StoryModuleRuntime* Existing(const StoryModule& module) {
    auto& runtimes = Runtimes();
    auto it = runtimes.find(&module);
    if (it == runtimes.end()) return nullptr;
    if (it->second->Module().get() != &module) {
        runtimes.erase(it);
        return nullptr;
    }
    return it->second.get();
}

// Parameters whose data is null or empty count as having none: the event then finds its own
// positions and goes through StartEvent instead of InitParams.
bool HasData(const std::shared_ptr<EventParams>& parameters) {
    return parameters && parameters->data && !parameters->data->empty();
}

EventParamList AnswersOf(const std::shared_ptr<EventParams>& parameters) {
    return parameters && parameters->answers ? *parameters->answers : EventParamList{};
}

// A game without campaign data is not campaign play, so the weather rule in CheckPrerequisites
// applies to it.
bool IsCampaignPlay(const LevelData& game) { return game.campaignData && game.campaignData->isCampaignPlay; }

void Analytics(const char* action, const std::string& id) {
    StartServices::Analytics().Event("StoryModules", action, id, 1);
}

std::string ClassName(const ScenarioEvent& event) {
    const char* mangled = typeid(event).name();
    int status = 0;
    // The demangler allocates its text with malloc, so the text is copied into a string and
    // released with free. If it fails, the mangled name is used and free gets null, which is
    // allowed.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

const char* StateName(CompletionState state) {
    switch (state) {
        case CompletionState::UNKNOWN: return "UNKNOWN";
        case CompletionState::IN_PROGRESS: return "IN_PROGRESS";
        case CompletionState::COMPLETED: return "COMPLETED";
        case CompletionState::FAILED: return "FAILED";
    }
    // Answers for a value outside the listed enumerators; leaving out a default lets compilers
    // warn when one is added.
    return "UNKNOWN";
}

void RemoveActiveId(const std::string& id) {
    auto& ids = StoryModuleListing::ActiveIds();
    // Erases every equal id, so an id pushed twice is gone after one call.
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

}  // namespace

// Needs a non-null module, as its id is read at once. The executor comes from make_shared because
// its Exec calls shared_from_this, which throws for an object that no shared_ptr owns.
StoryModuleRuntime::StoryModuleRuntime(const std::shared_ptr<StoryModule>& m)
    : module(m), id(m->id), expressionRunner(std::make_shared<StoryModuleExecutor>()),
      script(std::make_shared<StoryModuleScript>(m)) {}

StoryModuleRuntime::~StoryModuleRuntime() = default;

// Finds the module's runtime or makes it. Only a module owned by a shared_ptr can have one; for
// another the answer is null, which callers must test.
StoryModuleRuntime* StoryModuleRuntime::Of(StoryModule& module) {
    if (StoryModuleRuntime* existing = Existing(module)) return existing;
    std::shared_ptr<StoryModule> held = module.weak_from_this().lock();
    if (!held) {
        Log::Error("Story module " + module.id + " is not held by the game: it cannot run");
        return nullptr;
    }
    // The parts of modules that are gone (a game left, a save loaded in its
    // place) go before new ones come: kept, each would hold its scripts, its
    // events and its listeners to the end of the process.
    std::erase_if(Runtimes(), [](const auto& entry) {
        // A living module keeps its entry. For a dead one the events are unhooked first, while the
        // runtime that lists them still exists.
        if (entry.second->Module()) return false;
        entry.second->UnhookFromStaticEvents();
        return true;
    });
    auto made = std::make_unique<StoryModuleRuntime>(held);
    // Taken before the move empties made. The map owns the runtime from then on, so the pointer is
    // good until the entry is erased.
    StoryModuleRuntime* runtime = made.get();
    Runtimes()[&module] = std::move(made);
    return runtime;
}

// Destroys the runtimes at once: a pointer obtained from Of must not be used after this.
void StoryModuleRuntime::ForgetAll() { Runtimes().clear(); }

// Runs one step of the duty cycle if the module still exists. The locked pointer keeps the record
// alive until the step returns, even if a script drops it from the game. A standard exception ends
// this step alone: it is logged under the step's name and does not reach the event that called the
// handler.
template <class Step>
void StoryModuleRuntime::Guarded(const char* stepName, Step&& step) {
    std::shared_ptr<StoryModule> held = module.lock();
    if (!held) return;
    try {
        step(*held);
    } catch (const std::exception& e) {
        Log::Exception(e);
        Log::Error(fmt::format("Story module {} failed in its {} step", id, stepName));
    }
}

ExprValue StoryModuleRuntime::ExecuteActions(const std::string& text, const ExprValue& funcLib) {
    // Empty text means the module has no script for this moment, so nothing runs. Otherwise the
    // module's script object is the invoker, and a none funcLib leaves the executor's own library
    // in place.
    if (text.empty()) return ExprValue();
    return expressionRunner->Exec(id, engine::Value::From(script), text, funcLib);
}

// ---- activation

bool StoryModuleRuntime::CheckPrerequisites(StoryModule& m) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // Outside campaign play a module with weather is refused while a listed module with weather is
    // in progress. Without game data the test is skipped.
    if (m.weatherSpecification && !m.weatherSpecification->empty() && game && !IsCampaignPlay(*game)) {
        for (const auto& other : game->storyModulesList) {
            if (other && other->completionState == CompletionState::IN_PROGRESS && other->weatherSpecification &&
                !other->weatherSpecification->empty()) {
                Log::Info(fmt::format("Story module {0}, not started because different story module with "
                                      "weatherSpecification is started",
                                      m.id));
                return false;
            }
        }
    }
    if (m.incidentSpecification)
        for (const auto& entry : *m.incidentSpecification)
            if (entry && !ScenarioServices::Incidents().CanSpawnIncident(entry->id)) {
                Log::Warning("CAN'T SPAWN INCIDENT: " + entry->id);
                return false;
            }
    if (m.callSpecification)
        for (const auto& entry : *m.callSpecification)
            if (entry && !ScenarioServices::Calls().CanSpawnCall(entry->id)) {
                Log::Warning("CAN'T SPAWN CALL: " + entry->id);
                return false;
            }
    if (m.eventSpecification) {
        for (const auto& entry : *m.eventSpecification) {
            if (!entry) continue;
            // Getting the event is part of the test: an id that yields none blocks the module. The
            // event's own prerequisites matter only when the parameters carry no data.
            std::shared_ptr<ScenarioEvent> event = ScenarioEvent::GetEventById(entry->id, AnswersOf(entry->parameters));
            const bool withData = HasData(entry->parameters);
            if (event && (withData || event->CheckPrerequisites())) continue;
            // The warnings name what was missing. An event that exists, has no data and fails its
            // check logs the second and third; a missing event that has data logs the first alone.
            if (!event) Log::Warning("scenarioEvent == null");
            if (!withData)
                Log::Warning("(eventSpecification[i].parameters == null || "
                             "eventSpecification[i].parameters.data.IsNullOrEmpty())");
            if (event) Log::Warning("scenarioEvent.CheckPrerequisites() == false");
            Log::Warning("CAN'T SPAWN EVENT: " + entry->id);
            return false;
        }
    }
    return true;
}

// Starts a module and answers whether it did. The three refusals come before the record is
// touched, so a refused module keeps its state and its start duty.
bool StoryModuleRuntime::Activate(StoryModule& m) {
    if (!CheckPrerequisites(m)) {
        Log::Warning("FAILED TO ACTIVATE STORY MODULE " + m.id + " - PREREQUISITES NOT MET");
        return false;
    }
    if (m.completionState == CompletionState::IN_PROGRESS) {
        Log::Warning("FAILED TO ACTIVATE STORY MODULE " + m.id + " - ALREADY ACTIVE");
        return false;
    }
    StoryModuleRuntime* runtime = Of(m);
    if (!runtime) return false;
    // Without a duty controller this logs a warning and the activation goes on; the module can be
    // subscribed later through SetupHandlers.
    SetupHandlers(m);
    m.startedOnDutyNumber = LevelDataHelper::DutyNumber();
    // Set before the first script runs, so a script that activates this same module is refused
    // instead of recursing.
    m.completionState = CompletionState::IN_PROGRESS;
    // Objectives for relative duty 0 open now; later ones wait for DutyEnd. They are added to the
    // level data in one batch, before the opening script runs.
    std::vector<std::shared_ptr<GenericObjective>> activated;
    if (m.objectives)
        for (const auto& objective : *m.objectives)
            if (objective && objective->startDutyNumber == 0) {
                StoryModuleServices::Objectives().Activate(objective);
                activated.push_back(objective);
            }
    LevelDataHelper::AddObjectives(activated);
    runtime->ExecuteActions(m.actionOnStart);
    StoryModuleListing::ActiveIds().push_back(m.id);
    Log::Info(fmt::format("Story module {0} activated on duty {1}", m.id, m.startedOnDutyNumber));
    // Relative duty 0 is the activation itself, so NEXT_DUTY entries that list 0 run here; DutyEnd
    // asks for the same mode with its own number.
    runtime->RunExecEntries(ScriptedEventMode::NEXT_DUTY, 0);
    Analytics("Activated", m.id);
    return true;
}

// ---- subscriptions

void StoryModuleRuntime::SetupHandlers(StoryModule& m) {
    // Makes the runtime if need be, so a module already in progress can be subscribed without
    // going through Activate.
    StoryModuleRuntime* runtime = Of(m);
    if (!runtime) return;
    GameManager* controller = GameManager::instance();
    if (!controller) {
        Log::Warning("Story module " + m.id + " has no duty controller to listen to");
        return;
    }
    runtime->Subscribe(*controller);
}

void StoryModuleRuntime::UnsetHandlers(StoryModule& m) {
    // Existing rather than Of: a module without a runtime has nothing to unsubscribe, and none is
    // built for it.
    if (StoryModuleRuntime* runtime = Existing(m)) {
        runtime->UnhookFromStaticEvents();
        runtime->Unsubscribe();
    }
}

void StoryModuleRuntime::Subscribe(GameManager& controller) {
    // Subscribing again leaves one set of subscriptions.
    Unsubscribe();
    // The lambdas hold a bare this, so the subscriptions must be gone before the runtime is.
    // DutyEnded is taken twice: DutyEnd handles scripts and objectives, StopDutyEvent the running
    // events. DutyTimeElapsed stops the events too; since StopDutyEvent empties the list, the
    // later call finds nothing to stop.
    subscriptions.push_back(controller.DutyStarted.Subscribe([this] { DutyStart(); }));
    subscriptions.push_back(controller.DutyEnded.Subscribe([this] { DutyEnd(); }));
    subscriptions.push_back(controller.ManagementStarted.Subscribe([this](int32_t n) { ManagementStarted(n); }));
    subscriptions.push_back(SceneLoader::OnSceneActivation.Subscribe([this](int n) { LoadingFinished(n); }));
    subscriptions.push_back(controller.DutyTimeElapsed.Subscribe([this] { StopDutyEvent(); }));
    subscriptions.push_back(controller.DutyEnded.Subscribe([this] { StopDutyEvent(); }));
    subscriptions.push_back(controller.DutyEndedForSM.Subscribe([this] { CheckSuccessOnDutyEnd(); }));
}

void StoryModuleRuntime::Unsubscribe() {
    for (engine::Subscription& subscription : subscriptions) subscription.Disconnect();
    subscriptions.clear();
}

// Leaves the list as it is; stopping the events and emptying it is StopDutyEvent's part.
void StoryModuleRuntime::UnhookFromStaticEvents() {
    for (const auto& event : runningScenarioEvents)
        if (event) event->UnhookFromStaticEvents();
}

// ---- the duty's steps

void StoryModuleRuntime::RunExecEntries(ScriptedEventMode mode, int32_t relativeDuty) {
    std::shared_ptr<StoryModule> m = module.lock();
    if (!m || !m->execSpecification) return;
    // A script may change the list (a module activating itself again).
    const auto entries = *m->execSpecification;
    // Entries run in list order; one without DutyDays matches no duty.
    for (const auto& entry : entries)
        if (entry && entry->mode == mode && entry->DutyDays && entry->DutyDays->Contains(relativeDuty))
            ExecuteActions(entry->expr);
}

void StoryModuleRuntime::LoadingFinished(int32_t dutyToStart) {
    // The number comes from the argument, the duty being loaded: a module started on duty 5 runs
    // its entries for 2 when the scene of duty 7 is ready.
    Guarded("loading finished", [&](StoryModule& m) {
        RunExecEntries(ScriptedEventMode::LOAD_FINISH, dutyToStart - m.startedOnDutyNumber);
    });
}

void StoryModuleRuntime::DutyStart() {
    Guarded("duty start", [&](StoryModule& m) {
        const int32_t dutyNumber = LevelDataHelper::DutyNumber();
        const int32_t d = dutyNumber - m.startedOnDutyNumber;
        // The list covers one duty. StopDutyEvent, the call count and the listing read it.
        runningScenarioEvents.clear();

        // The ids are gathered before the first mail goes out, so sending one cannot disturb the
        // walk over the specification.
        std::vector<std::string> mails;
        if (m.mailSpecification)
            for (const auto& entry : *m.mailSpecification)
                if (entry && entry->DutyDays && entry->DutyDays->Contains(d)) mails.push_back(entry->id);
        for (const std::string& mailId : mails) script->SendMail(mailId);

        if (m.eventSpecification) {
            for (const auto& entry : *m.eventSpecification) {
                if (!entry) continue;
                if (!entry->DutyDays) {
                    Log::Error("StoryModule eventToSpawn.DutyDays == null");
                    continue;
                }
                if (!entry->DutyDays->Contains(d)) continue;
                std::shared_ptr<ScenarioEvent> event =
                    ScenarioEvent::GetEventById(entry->id, AnswersOf(entry->parameters));
                // Forgets the id so that the next lookup builds a new event; the local pointer
                // keeps this one alive until RunEvent lists it.
                ScenarioEvent::InitializedScenarioEvents().erase(entry->id);
                if (!event) continue;
                // Without data the event first looks for its places in the city, and its
                // prerequisites are asked afterwards, when the search is done. An event with data
                // skips both.
                if (!HasData(entry->parameters)) {
                    Log::Info(fmt::format("<color=red>Scenario event</color> {0} trying to find position on duty {1}",
                                          entry->id, dutyNumber));
                    event->FindPositions();
                    if (!event->CheckPrerequisites()) {
                        // A city that cannot hold the event (no river, no line)
                        // is not a fault: the module goes on without it.
                        Log::Warning(fmt::format("Event with id: {0}, will not start, because CheckPrerequisites "
                                               "condition was not met",
                                               entry->id));
                        continue;
                    }
                }
                RunEvent(event, entry->parameters, entry->timeToStart, entry->id);
            }
        }

        // Without a scheduler there is no slot to silence. Several active modules each put in a
        // generator of the same kind, so their order does not matter.
        if (std::shared_ptr<ScenarioConversations> scheduler = CallServices::scheduler)
            scheduler->customGenerator = std::make_shared<ScenarioConversationsGenerationStrategy_None>();

        // These two take the absolute duty number, unlike the lists above. With null parameters
        // RunEvent goes through StartEvent and leaves the answers alone.
        if (std::shared_ptr<ScenarioEvent> calls = CreateStoryModuleCallsEvent(m, dutyNumber)) RunEvent(calls, nullptr, 0);
        if (std::shared_ptr<ScenarioEvent> incidents = CreateStoryModuleIncidentsEvent(m, dutyNumber))
            RunEvent(incidents, nullptr, 0);
        StoryModuleListing::PrintActiveSM();
    });
}

void StoryModuleRuntime::RunEvent(const std::shared_ptr<ScenarioEvent>& event,
                                  const std::shared_ptr<EventParams>& parameters, float timeToStart,
                                  const std::string& listedId) {
    const int32_t dutyNumber = LevelDataHelper::DutyNumber();
    // An event built under another event's id is named by the module's id
    // first, so the start line tells which of the two the module started.
    const std::string name = listedId.empty() || listedId == event->eventId()
                                 ? event->eventId()
                                 : fmt::format("{0} ({1})", listedId, event->eventId());
    // Enqueued before InitParams or StartEvent, so the wait stands ahead of the actions those add.
    // A time of zero or less adds no wait.
    if (timeToStart > 0)
        event->EnqueueEvent(std::make_shared<WaitForSecondEventAction>(timeToStart, ActionDelay(), true));
    // Given parameters replace the event's answers even when they carry none, as AnswersOf then
    // yields an empty list.
    if (parameters) event->OverrideAnswers(AnswersOf(parameters));
    if (HasData(parameters)) {
        Log::Info(fmt::format("<color=red>Scenario event</color> {0} started with parameters on duty {1}", name,
                              dutyNumber));
        event->InitParams(*parameters->data);
    } else {
        Log::Info(fmt::format("<color=red>Scenario event</color> {0} started on duty {1}", name, dutyNumber));
        event->StartEvent();
    }
    event->RunScenarioEvent();
    runningScenarioEvents.push_back(event);
}

// Settles day or night between modules: the first to claim gets its wish, a later one may agree,
// and any disagreement makes it day. Say A claims night, so isNight is true. B wants night too and
// nothing changes. C wants day, which differs, and isNight becomes false.
void StoryModuleRuntime::ApplyTimeOfDay(StoryModule& m, int32_t d) {
    if (!m.timeOfDaySpecification || m.timeOfDaySpecification->empty()) return;
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    for (const auto& entry : *m.timeOfDaySpecification) {
        if (!entry || !entry->DutyDays || !entry->DutyDays->Contains(d)) continue;
        bool value = entry->isNight;
        std::shared_ptr<StoryModule>& claim = LevelDataHelper::StoryModuleWhichChangedTimeOfDay;
        if (!claim) {
            // The claim outlasts this call: it holds until a duty end or a change of level data
            // clears it.
            claim = module.lock();
        } else if (!game || value != game->isNight) {
            Log::Warning(fmt::format("Story module {0} want to set diffrent time of day then sm {1}, the day will be set",
                                     m.id, claim->id));
            value = false;
        }
        if (!game) {
            Log::Error("LevelDataHelper.GetLevelData() is null");
            continue;
        }
        // Written at once, because the next entry or module compares its wish with this value.
        game->isNight = value;
    }
    StoryModuleServices::Screens().ChangeWeatherImage();
}

void StoryModuleRuntime::ApplyWeather(StoryModule& m, int32_t dutyToStart, int32_t d) {
    if (!m.weatherSpecification || m.weatherSpecification->empty()) return;
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) return;
    // The month is that of the duty about to start, not of the current one.
    const int32_t month = StoryServices().DutyStartMonth(*game, dutyToStart);
    for (const auto& entry : *m.weatherSpecification) {
        if (!entry) continue;
        if (!entry->DutyDays) {
            Log::Error("StoryModule weather.DutyDays == null");
            continue;
        }
        if (!entry->DutyDays->Contains(d) || !entry->scriptedWeather) continue;
        std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
        if (!city) {
            Log::Warning("Story module " + m.id + " forces a weather without a city");
            continue;
        }
        LevelDataHelper::UpdateWeatherForecast(city->GetNewWeather(*entry->scriptedWeather, month));
    }
}

void StoryModuleRuntime::ManagementStarted(int32_t dutyToStart) {
    // Time of day and weather are settled before the MANAGEMENT scripts, so the scripts run with
    // both in place.
    Guarded("management start", [&](StoryModule& m) {
        const int32_t d = dutyToStart - m.startedOnDutyNumber;
        ApplyTimeOfDay(m, d);
        ApplyWeather(m, dutyToStart, d);
        RunExecEntries(ScriptedEventMode::MANAGEMENT, d);
    });
}

void StoryModuleRuntime::DutyEnd() {
    Guarded("duty end", [&](StoryModule& m) {
        const int32_t d = LevelDataHelper::DutyNumber() - m.startedOnDutyNumber;
        RunExecEntries(ScriptedEventMode::NEXT_DUTY, d);
        // An objective opens when its startDutyNumber equals the duties passed: 2, in a module
        // started on duty 5, opens when the ending duty is 7. The UNKNOWN test keeps an objective
        // that is already running or decided from being started again.
        std::vector<std::shared_ptr<GenericObjective>> activated;
        if (m.objectives)
            for (const auto& objective : *m.objectives)
                if (objective && objective->startDutyNumber == d &&
                    objective->completionState == ObjectiveCompletionState::UNKNOWN) {
                    StoryModuleServices::Objectives().Activate(objective);
                    activated.push_back(objective);
                }
        LevelDataHelper::AddObjectives(activated);
        // The claim is shared by the modules, so the first one to reach its duty end releases it
        // for the rest.
        LevelDataHelper::StoryModuleWhichChangedTimeOfDay = nullptr;
    });
}

void StoryModuleRuntime::StopDutyEvent() {
    // An event whose queue has run out (its call is over) has nothing to stop.
    for (const auto& event : runningScenarioEvents)
        if (event && event->IsRunning()) event->StopScenarioEvent();
    // From here GetCallCount answers 0 until new events are run.
    runningScenarioEvents.clear();
}

// ---- the end

void StoryModuleRuntime::CheckSuccessOnDutyEnd() {
    // Objectives decide if the module has a list of them. Without one, a free-game module succeeds
    // at its first check unless its tier is CONTROL, and a module with neither stays in progress.
    Guarded("end-of-duty check", [&](StoryModule& m) {
        if (m.objectives)
            TryToEndStoryModule();
        else if (m.freegameSpecification && m.freegameSpecification->tier != FreegameTier::CONTROL)
            Success();
    });
}

void StoryModuleRuntime::TryToEndStoryModule() {
    std::shared_ptr<StoryModule> m = module.lock();
    if (!m || !m->objectives) return;
    // Null entries are not counted. With three objectives, two completed and one in progress, 2
    // differs from 3 and the module goes on; one failure ends it even while others are open. An
    // empty list gives 0 of 0, a success.
    int counted = 0, completed = 0;
    bool failed = false;
    for (const auto& objective : *m->objectives) {
        if (!objective) continue;
        ++counted;
        if (objective->completionState == ObjectiveCompletionState::COMPLETED) ++completed;
        if (objective->completionState == ObjectiveCompletionState::FAILED) failed = true;
    }
    // One failure ends the module once, however many objectives failed.
    if (failed)
        Fail();
    else if (completed == counted)
        Success();
}

void StoryModuleRuntime::Success() {
    std::shared_ptr<StoryModule> m = module.lock();
    if (!m) return;
    Log::Info(fmt::format("StoryModule {0} ended with success on duty {1}", m->id, LevelDataHelper::DutyNumber()));
    // An ended module's events end with it: a module decided at the duty's
    // end no longer hears that end, and its events would run on.
    StopDutyEvent();
    // Unsubscribed before the script below, so duty events it sets off no longer reach this
    // module's handlers.
    UnsetHandlers(*m);
    // State and listing are settled before the script. It may activate the module again: the state
    // no longer forbids that, and the id Activate then pushes is not erased afterwards.
    m->completionState = CompletionState::COMPLETED;
    RemoveActiveId(m->id);
    ExecuteActions(m->actionOnSuccess);
    Analytics("Success", m->id);
}

void StoryModuleRuntime::Fail() {
    // Holds the record for the whole ending, so it outlives a script that removes the module from
    // the game.
    std::shared_ptr<StoryModule> m = module.lock();
    if (!m) return;
    Log::Info(fmt::format("StoryModule {0} ended with failure on duty {1}", m->id, LevelDataHelper::DutyNumber()));
    // An ended module's events end with it: a module decided at the duty's
    // end no longer hears that end, and its events would run on.
    StopDutyEvent();
    UnsetHandlers(*m);
    m->completionState = CompletionState::FAILED;
    RemoveActiveId(m->id);
    // Runs when the module is already failed, unlisted and unsubscribed, so a script that starts
    // it anew does not have that undone here.
    ExecuteActions(m->actionOnFail);
    Analytics("Failed", m->id);
}

// ---- counts and listing

int32_t StoryModuleRuntime::GetCallCount(const StoryModule& m) {
    // Asking for a count builds no runtime: a module without one has 0 calls.
    StoryModuleRuntime* runtime = Existing(m);
    if (!runtime) return 0;
    int32_t count = 0;
    for (const auto& event : runtime->runningScenarioEvents)
        if (event) count += event->GetCallCount();
    return count;
}

std::vector<std::string> StoryModuleRuntime::GetEventRunningNames(const StoryModule& m) {
    std::vector<std::string> names;
    StoryModuleRuntime* runtime = Existing(m);
    if (!runtime) return names;
    for (const auto& event : runtime->runningScenarioEvents) {
        if (!event) continue;
        // Reads like "fire [BigFireEvent, c:2]": event id, class and number of calls.
        names.push_back(fmt::format("{0} [{1}, c:{2}]", event->eventId(), ClassName(*event), event->GetCallCount()));
    }
    return names;
}

namespace StoryModuleListing {

// The list is made on first use and returned by reference, since Activate and RemoveActiveId
// change it in place. Ids stand in order of activation.
std::vector<std::string>& ActiveIds() {
    static std::vector<std::string> ids;
    return ids;
}

// The first section is left out when no module is active; the second heading stays even without a
// game, followed by nothing.
std::string Text() {
    std::string text;
    if (!ActiveIds().empty()) {
        text += "Active Story Modules: \n";
        for (const std::string& id : ActiveIds()) text += fmt::format("* {0}, \n", id);
    }
    text += "All Story Modules: \n";
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) {
        for (const auto& m : game->storyModulesList) {
            if (!m) continue;
            text += fmt::format("* {0} [{1}], \n", m->id, StateName(m->completionState));
            for (const std::string& line : StoryModuleRuntime::GetEventRunningNames(*m))
                text += fmt::format("  * event: {0}, \n", line);
        }
    }
    return text;
}

namespace {
std::string& PrintedText() {
    static std::string printed;
    return printed;
}
}  // namespace

void PrintActiveSM() {
    if (!DevSection<StoryModulesConfig>().printActiveStoryModules) return;
    // Stored before the event fires, so a listener that calls LastPrinted already gets the new
    // text.
    PrintedText() = Text();
    Printed().Invoke(PrintedText());
}

// Empty until PrintActiveSM has run with its setting on. The reference stays valid, but the next
// print changes the text behind it.
const std::string& LastPrinted() { return PrintedText(); }

engine::Event<const std::string&>& Printed() {
    static engine::Event<const std::string&> printed;
    return printed;
}

}  // namespace StoryModuleListing
