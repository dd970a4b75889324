// The call scheduler's run time: whether a call can ring in this city,
// building a loaded call into a playable incident, reading calls while the
// city loads, and the random calls of a duty.
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "calls/conversation/Conversation.h"
#include "calls/scheduler/CallFiles.h"
#include "calls/scheduler/CallServices.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/assets/DlcBundleLoader.h"
#include "foundation/assets/ResourcesLoader.h"
#include "foundation/assets/TmpTextResorces.h"
#include "incidents/catalogue/IncidentType.h"
#include "mapdata/poi/POI.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/ScenarioConversationsGenerationStrategy.h"

namespace {
// Matches "any" in whatever letter case, but not "anyone". The size test comes first so that the
// three indexes are valid.
bool IsAny(const std::string& id) {
    return id.size() == 3 && std::tolower(static_cast<unsigned char>(id[0])) == 'a' &&
           std::tolower(static_cast<unsigned char>(id[1])) == 'n' &&
           std::tolower(static_cast<unsigned char>(id[2])) == 'y';
}

// A std::exception from the script is logged under `where` and goes no further, so one failing
// script does not stop the build of the call. An element without a script is skipped.
void RunElementScript(QuorvaneExpressions& exp, const engine::Value& funcLib, engine::Value invoker,
                      const ExprParsedOrRaw& script, const std::string& where) {
    if (script.raw.empty() && !script.parsed) return;
    try {
        script.Run(exp, ExprContext{funcLib, std::move(invoker)}, true);
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("Script execution error in: {}", where) + "\n" + e.what());
    }
}

// The conversation's fields from the call type, and the dialog's timers with
// their `properties` run.
std::shared_ptr<Conversation> NewConversation(const IncidentType& type, QuorvaneExpressions& exp,
                                              const engine::Value& funcLib) {
    // Needs type.dialog; both callers test it first.
    auto conversation = std::make_shared<Conversation>(type.id);
    conversation->timeToSetLocation = type.timeToSetLocation;
    // The countdown starts full, which CallLocationPanel::UpdateSearch shows as progress 0.
    conversation->timeLeftToSetLocation = type.timeToSetLocation;
    conversation->forceStart = type.forceStart;
    conversation->isLocationSet = type.isLocationSet;
    conversation->timeToExpired = type.timeToExpired;
    conversation->loadedFromPath = type.loadPath;
    conversation->DialogTimers = type.dialog->dialogTimers;
    for (const auto& timer : conversation->DialogTimers)
        if (timer)
            RunElementScript(exp, funcLib, engine::Value(engine::ObjectRef::Of(timer)), timer->properties,
                             type.id + "/" + timer->id);
    return conversation;
}

// After the graph: each line's `properties` with the line as invoker, in file order.
void RunLineScripts(Conversation& conversation, const IncidentType& type, QuorvaneExpressions& exp,
                    const engine::Value& funcLib) {
    for (const auto& option : type.dialog->options) {
        if (!option) continue;
        // The script text comes from the type's option, but its invoker is the conversation's own
        // element with the same id, so what it sets on the invoker lands in this conversation and
        // not in the option.
        ConversationElement* element = conversation.GetElementByID(option->id, true);
        RunElementScript(exp, funcLib, engine::Value(engine::ObjectRef::Of(element)), option->properties,
                         type.id + "/" + option->id);
        // A script names a background clip; it is looked up inside the call's folder only.
        element->bgsound = CallFiles::ClipName(element->bgsound);
    }
}
}  // namespace

// The build in one go, without a scheduler: it uses its own expression runner and returns null for
// a type without a dialog. The order is fixed: fields and timers, then the graph, then the line
// scripts, which look their elements up in that graph.
std::shared_ptr<Conversation> ICallIncidentBuilder::BuildConversationNow(const IncidentType& type,
                                                                         const engine::Value& funcLib) {
    if (!type.dialog) return nullptr;
    CallFiles::StrictScripts strict;
    QuorvaneExpressions exp;
    std::shared_ptr<Conversation> conversation = NewConversation(type, exp, funcLib);
    conversation->LoadFromNow(*type.dialog);
    RunLineScripts(*conversation, type, exp, funcLib);
    return conversation;
}

// The same steps as BuildConversationNow, spread over frames and run with the scheduler's
// expressions and library. A null type or one without a dialog still delivers a LoadedCall, with
// no conversation in it, so the receiver has to test that field.
engine::Routine ICallIncidentBuilder::Build(std::shared_ptr<IncidentType> type, ScenarioConversations& scheduler,
                                            std::shared_ptr<CallLocationProvider> /*location*/,
                                            std::shared_ptr<ScenarioConversations::CallResult> result) {
    auto call = std::make_shared<LoadedCall>();
    call->Type = type;
    if (type && type->dialog) {
        std::shared_ptr<Conversation> conversation;
        {
            // The inner block ends the strict mode before the co_yield. A local of a coroutine
            // lives on while it is suspended, so without the block the mode would stay on for
            // whatever else runs during the graph load. The line scripts then get a new one.
            CallFiles::StrictScripts strict;
            conversation = NewConversation(*type, scheduler.exp, scheduler.funcLib);
        }
        co_yield conversation->LoadFrom(type->dialog);
        CallFiles::StrictScripts strict;
        RunLineScripts(*conversation, *type, scheduler.exp, scheduler.funcLib);
        call->conversation = std::move(conversation);
    }
    result->Set(std::move(call));
}

// The default starter logs and finishes at once. The co_return makes it a coroutine, so
// GenerateRandomCall can yield on it like on a starter that does ring the call.
engine::Routine ICallStarter::TryStartCall(std::string id, bool /*forceReload*/, std::string /*firstLine*/) {
    engine::Log::Info("No call window takes call " + id);
    co_return;
}

// More than a query: it loads a call that is not in the catalogue yet, and it takes an id out of
// callIds when no district suits the call. The id "any" passes before all other tests.
bool ScenarioConversations::CanSpawnCall(const std::string& id) {
    if (IsAny(id)) return true;
    if (!DevSection<IncidentsConfig>().generateCalls) {
        engine::Log::Warning("Preventy call Config.instance.devConfig.incidents.generateCalls");
        return false;
    }
    // The return value is not needed, as the lookup below shows whether the type arrived. A call
    // that could not be loaded gives false but keeps its place in callIds, so it can be tried
    // again.
    if (!allConversations.count(id)) TryToLoadConversation(id, GetConversationPath(id, GetCallDirectory(id)), false);
    auto it = allConversations.find(id);
    if (it == allConversations.end() || !it->second) return false;
    const std::vector<PoiType> required = it->second->GetPOIRequired();
    if (CityArea) {
        for (const District* district : CityArea->GetAllDistricts()) {
            if (!district) continue;
            const auto& has = district->existingPois;
            // A single district must have all the required kinds. If a call needs A and B, one
            // district with A and another with B do not satisfy it. An empty requirement is met by
            // the first district.
            if (std::all_of(required.begin(), required.end(),
                            [&has](PoiType kind) { return std::find(has.begin(), has.end(), kind) != has.end(); }))
                return true;
        }
    }
    engine::Log::Info(fmt::format("Map doesn't contain POI for call {}, removing from list", id));
    callIds.erase(std::remove(callIds.begin(), callIds.end(), id), callIds.end());
    return false;
}

// Looks at the catalogue without loading, so an id not loaded yet fails; callers run CanSpawnCall
// first. A callLevel of -1 bars the call at every level.
bool ScenarioConversations::CallLevelIsOk(const std::string& id, const LevelData& game) const {
    if (IsCallFrom911(id) && !game.are991CallsEnable) return false;
    auto it = allConversations.find(id);
    return it != allConversations.end() && it->second && it->second->callLevel != -1;
}

void ScenarioConversations::CheckCalls() {
    // Works on a copy because CanSpawnCall erases from callIds, which would invalidate iterators
    // into it. The calls are made for that pruning; their answers are dropped.
    const std::vector<std::string> ids = callIds;
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) CanSpawnCall(*it);
}

// Tries the call's file first and the content bundles second, then builds the type. A given
// `result` is set on the failure path too, with null, so whoever waits on it learns that loading
// is over.
engine::Routine ScenarioConversations::LoadConversationByID(std::string id, std::shared_ptr<CallResult> result,
                                                            std::vector<std::string> /*unused*/, bool forceReload,
                                                            std::shared_ptr<CallLocationProvider> location) {
    engine::Log::Info(fmt::format("Loading conversation id: {}", id));
    const double started = engine::Time::realtimeSinceStartupAsDouble();
    std::string errorCode;
    co_yield nullptr;
    // The error code is dropped on purpose of the lookup below: a file that fails to load can
    // still be made up for by a bundle.
    TryToLoadConversation(id, GetConversationPath(id, GetCallDirectory(id)), forceReload);
    co_yield nullptr;
    // With force off, a call already in the catalogue returns "" at once, so the bundle neither
    // replaces it nor reports a missing entry. "ERROR" comes back when the id is still unknown and
    // the bundle cannot supply it.
    if (DlcBundleLoader::instance()) errorCode = TryToLoadConversation(id, "dlc", false);
    std::shared_ptr<IncidentType> type;
    if (auto it = allConversations.find(id); it != allConversations.end()) type = it->second;
    if (!type) engine::Log::Error("wrong id conversation");
    if (type && errorCode.empty()) {
        co_yield LoadConversationNew(type, result, std::move(location));
        engine::Log::Info(fmt::format("Loading conversation id: {}, t: {}", id,
                                      engine::Time::realtimeSinceStartupAsDouble() - started));
    } else {
        engine::Log::Error(fmt::format("LoadConversationByID {} Error code - ", id) + errorCode);
        if (result) result->Set(nullptr);
    }
}

// The builder fills a result of its own, so the call can be examined here before it is passed on.
// `result` may be null.
engine::Routine ScenarioConversations::LoadConversationNew(std::shared_ptr<IncidentType> type,
                                                           std::shared_ptr<CallResult> result,
                                                           std::shared_ptr<CallLocationProvider> location) {
    auto built = std::make_shared<CallResult>();
    co_yield CallServices::Builder().Build(type, *this, std::move(location), built);
    std::shared_ptr<LoadedCall> call = built->responseObject;
    // For type id 12 the clip asked for is "c12_0", from the folder the type was loaded from. The
    // request goes out before the call is handed over, and its return value is not used.
    if (call && call->conversation && type)
        ResourcesLoader::GetAudioClip(CallFiles::ClipName("c" + type->id + "_0"), type->loadPath, true);
    if (result) result->Set(std::move(call));
}

// Two passes: the first reads and parses all files without yielding, the second registers one list
// per step and runs its scripts. A call that fails in either pass is logged and the others go on.
engine::Routine ScenarioConversations::LoadAllCallLoadAll(std::vector<std::string> ids) {
    listDPath.clear();
    engine::Log::Info("StartLoading LoadAllCallLoadAll");
    std::vector<std::pair<std::shared_ptr<IncidentListData>, std::string>> lists;
    const std::string& root = engine::Resources::Root();
    for (const std::string& id : ids) {
        const std::string folder = GetConversationPath(id, GetCallDirectory(id));
        const std::string file = folder + id + ".xml";
        if (!CallFiles::IsCallId(id) || !TmpTextResorces::Get().HelpFileExistsExists(file)) {
            engine::Log::Error("Trying load bu Fail LoadAllCallLoadAll dpath=" + file);
            continue;
        }
        std::string resource = file.substr(0, file.size() - 4);
        if (resource.starts_with(root)) resource.erase(0, root.size());
        if (!resource.empty() && resource.front() == '/') resource.erase(0, 1);
        std::optional<std::string> text = engine::Resources::LoadText(resource);
        if (!text) {
            engine::Log::Error("resorcesPath=" + resource);
            continue;
        }
        try {
            if (std::shared_ptr<IncidentListData> list = IncidentListData::FromString(*text, folder)) {
                lists.emplace_back(std::move(list), folder);
                // Only parsed files are listed, so TryToLoadConversation can still read the others
                // on demand. The string must be built just as GetCallPath builds it, or the
                // comparison there finds nothing.
                listDPath.push_back(file);
            }
        } catch (const std::exception& e) {
            engine::Log::Error("Trying load IncidentListData but fail id=" + id + "\n" + e.what());
        }
    }
    for (const auto& [list, folder] : lists) {
        co_yield nullptr;
        try {
            LoadAll(*list, folder);
        } catch (const std::exception& e) {
            engine::Log::Error("Trying load IncidentListData but fail id=" + folder + "\n" + e.what());
        }
    }
    engine::Log::Info("End LoadAllCallLoadAll");
}

// GenerateRandomCall does not reset the counter itself; entered directly, it would go on from the
// attempts of the run before.
engine::Routine ScenarioConversations::SafeGenerateRandomCall() {
    attemptsToGenerateRandomCall = 0;
    co_yield GenerateRandomCall();
}

// The order matters: CanSpawnCall brings the type into the catalogue, where the next two tests
// look for it. A call of level 3 is playable from level 3 up.
bool ScenarioConversations::IsPlayableAtRandom(const std::string& id, const LevelData& game) {
    if (!CanSpawnCall(id) || !CallLevelIsOk(id, game)) return false;
    auto it = allConversations.find(id);
    return it != allConversations.end() && it->second && LevelDataHelper::CallLevel() >= it->second->callLevel;
}

// Each failed attempt tries the next id of the queue, up to a bound that the
// queue's length sets, in one loop (one frame).
engine::Routine ScenarioConversations::GenerateRandomCall() {
    for (;;) {
        if (locked) co_return;
        std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
        if (!game) {
            engine::Log::Error("Random call will not be generated, due to level data being null");
            co_return;
        }
        auto queue = game->GetCallGenerator();
        std::optional<std::string> id = queue->GetNextCallId();
        engine::Log::Info(fmt::format("Trying to start call {}", id.value_or("")));
        // No id means the queue has run out, which is normal; an empty id is bad data. Both end
        // the routine without counting an attempt.
        if (!id) {
            engine::Log::Info("List of available calls ended");
            co_return;
        }
        if (id->empty()) {
            engine::Log::Error("Empty call id");
            co_return;
        }
        const bool playable = IsPlayableAtRandom(*id, *game);
        const bool starting = std::find(tryingToStartCalls.begin(), tryingToStartCalls.end(), *id) !=
                              tryingToStartCalls.end();
        if (playable && !starting) {
            // Noted before the yield, so a second run of this routine during the start sees the id
            // as taken.
            tryingToStartCalls.push_back(*id);
            co_yield CallServices::Starter().TryStartCall(*id, false, "1");
            co_return;
        }
        ++attemptsToGenerateRandomCall;
        // If `playable` is true here, the call failed only because it is already being started,
        // and that gets more patience. With 5 calls left the bound is 35 in that case and 15
        // otherwise; as the test is "greater than", the 16th failure ends a run of unplayable
        // calls.
        const int32_t bound = queue->CallLeft() + (playable ? 30 : 10);
        if (attemptsToGenerateRandomCall > bound) {
            engine::Log::Error(fmt::format(
                "Any call, didn't met prerequisites to start, duty {}, will have one call less", game->dutyNumber));
            co_return;
        }
    }
}
