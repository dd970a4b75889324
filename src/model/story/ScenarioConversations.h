#pragma once
// The duty's call scheduler: the call catalogue (call id -> incident type),
// loading a call into a playable incident, and the random calls of a duty.
//
// The class is declared here, in the game model, because the libraries below
// the calls use its class-wide part: the known call ids, the 911 test, the
// random-call lock. (The mods' call folders, `CustomCalls`, are the
// foundation's: ResourcesLoader::CustomCallFolders.) Those are defined in the model
// (ScenarioConversations.cpp beside this header); everything that reads call
// files, builds conversations or starts calls is defined by the calls library
// (src/calls/scheduler), and only code linked with it may use those members.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/reflect/Value.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "engine/core/Seam.h"

class CityArea;
class IncidentType;
class IncidentListData;
class LevelData;
class LoadedCall;
class CallLocationProvider;
class ScenarioConversationsGenerationStrategy;

class ScenarioConversations {
public:
    // ---- class-wide (model) ----

    // The packaged call ids, then (when asked) the packaged 911 call ids, then
    // every mod call id not yet in the list.
    static std::vector<std::string> GetAllCallsIds(bool with911Calls);
    static std::vector<std::string> GetAllCallsIdsFrom911();
    // The mods' call ids; the mod loader installs it (none without mods).
    static SeamFn<std::vector<std::string>()>& ModCallIds();
    // Ids that begin with "c_911" are calls of the 911 number variant.
    static bool IsCallFrom911(const std::string& id);
    // While set, no random call is generated; set together with the incident
    // generator's lock.
    static inline bool locked = false;
    static void ToggleCallLock(bool value) { locked = value; }
    // True when both ids have at least 5 characters and share the first 5.
    static bool AreSameGenTypes(const std::string& a, const std::string& b);

    // ---- the scheduler (calls library) ----

    // The configured folder name of the id's variant ("Calls" or "Calls_911").
    static std::string GetCallDirectory(const std::string& id);
    // The packaged call folder of the id: data folder + "/" + dir + "/" + id + "/".
    static std::string GetConversationPath(const std::string& id, const std::string& dir);

    explicit ScenarioConversations(engine::Value funcLib);
    ~ScenarioConversations();
    ScenarioConversations(const ScenarioConversations&) = delete;
    ScenarioConversations& operator=(const ScenarioConversations&) = delete;

    // The call file: the mod's file when a mod brings the id, else folder + id + ".xml".
    std::string GetCallPath(const std::string& id, const std::string& folder) const;
    // "" when nothing went wrong (also when already loaded or no file was
    // found), "ERROR" when reading failed.
    std::string TryToLoadConversation(const std::string& id, const std::string& folder, bool force);
    // Every incident of the list into the catalogue, its `properties` run.
    void LoadAll(const IncidentListData& list, const std::string& folder);
    // The older layout (root's first child "conversations") as the current one.
    static std::string ParseLegacyConversation(const std::string& xml);

    bool CanSpawnCall(const std::string& id);
    bool CallLevelIsOk(const std::string& id, const LevelData& game) const;
    void CheckCalls();
    std::vector<std::string> GetAllConversionIds() const;
    void ClearStartedCallsList() { tryingToStartCalls.clear(); }
    void ClearAllConversations() {}

    using CallResult = engine::RoutineResponse<std::shared_ptr<LoadedCall>>;
    // Loads the call and builds its incident into the result (none on failure).
    engine::Routine LoadConversationByID(std::string id, std::shared_ptr<CallResult> result,
                                         std::vector<std::string> unused, bool forceReload,
                                         std::shared_ptr<CallLocationProvider> location);
    engine::Routine LoadConversationNew(std::shared_ptr<IncidentType> type, std::shared_ptr<CallResult> result,
                                        std::shared_ptr<CallLocationProvider> location);
    // Reads the listed calls while the city loads.
    engine::Routine LoadAllCallLoadAll(std::vector<std::string> ids);
    engine::Routine SafeGenerateRandomCall();
    engine::Routine GenerateRandomCall();

    std::shared_ptr<::CityArea> CityArea;
    QuorvaneExpressions exp;
    engine::Value funcLib;
    std::map<std::string, std::shared_ptr<IncidentType>> allConversations;
    std::vector<std::string> callIds;
    int32_t attemptsToGenerateRandomCall = 0;
    // Story modules set it to the None strategy at duty start; random calls
    // take their ids from the game's queue, not from here.
    std::shared_ptr<ScenarioConversationsGenerationStrategy> customGenerator;
    std::vector<std::string> tryingToStartCalls;
    std::vector<std::string> listDPath;

private:
    // The playability test of one random-call attempt.
    bool IsPlayableAtRandom(const std::string& id, const LevelData& game);
};
