#pragma once
// The gameplay scene's developer-console command set: the always-available
// commands, the cheats that EnableCheats adds, and the developer commands on
// the game state, the economy and progression.
//
// The set's contents are its descriptor table (ConsoleCommands); commands of
// subsystems this build does not have are registered under their names and
// answer that they are not available.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "city/cursors/DeveloperCursors.h"
#include "devtools/CommandSet.h"
#include "engine/console/ConsoleCommand.h"
#include "engine/core/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/reflect/ReflectFwd.h"
#include "mapdata/poi/PoiType.h"

class Dispatcher;
class ScenarioEvent;
class EventParam;

// The ways of reading the point-of-interest answers of ODPathFinderTest.
enum class ODPathFinderTestHelpEnum { option1, option2, option3 };
void Describe(engine::EnumBuilder<ODPathFinderTestHelpEnum>& e);
// What ODAllNewObjectSearcher does.
enum class HelpEnum { remberAllObject, clearAllObject, ShowobjectNew, ShowobjectNewWithOutOption1, ShowobjectNewOption2 };
void Describe(engine::EnumBuilder<HelpEnum>& e);
// Which near-road tuning value CityDataFuncLibraryNearByRoadVersion2Parameter sets.
enum class HelpEnumUnloadUnusedAssets { NearByRoadVersion2Min, NearByRoadVersion2Max, NearByRoadVersion2SquareToSearchRoad };
void Describe(engine::EnumBuilder<HelpEnumUnloadUnusedAssets>& e);

class CommandManager : public CommandSet<CommandManager> {
public:
    static const std::vector<engine::ConsoleMethod<CommandManager>>& ConsoleCommands();

    // A new object holding the set.
    static CommandManager* Create();

    // --- always available
    void EnableCheats();
    void SaveGame(const std::string& fileName);
    void Save();
    // Opens the error report (sent only with its Send button).
    void ReportError();

    // --- cheats
    // Rings the call in the gameplay scene's call window (reloaded from its file).
    void StartCall(const std::string& callID);
    void StartCallFrom911(const std::string& callID) { StartCall(callID); }
    // Each cursor goes on the duty's input once; a second request logs nothing.
    void FireBurnCursor();

    // --- developer: economy and progression
    void FinishDutyWithAddReputation();
    void GoToDuty(int32_t number);
    void SaveGameOnSlot(int32_t slot);

    // --- developer: map cursors
    // Sets the incident cursor's id, also while it is installed.
    void SpawnIncidentCursor(const std::string& incidentID);
    void CameraSequenceCursor();

    // --- developer: story modules and mails
    void StartTutorial(const std::string& id);
    // Logs how many rows the end-of-duty summary's incident list holds.
    void HowMuchIncidentsInSumary();
    // Adds that many neighbours of the chosen districts on the shown district view.
    void AddNeighbersCheat(int32_t addDistrict);

    // --- developer: roster and game-state inspection
    // The squad of the first unit on the map of that name leaves the game.
    void RemoveSquad(const std::string& squadName);
    // Shows or hides the story-module list.
    void ToggleActiveSMText();

    // --- developer: configuration, localisation and memory diagnostics
    void ReloadConfig();
    void ToggleDragAndDrop();
    void SetSkipTime(float skipSpeed);
    void ChangeHideDebugAnoyingLogs(bool hideDebugAnoyingLogs);
    void LEMGetKey(const std::string& key);
    void ShowIsKeyInputEnable();
    // Only raises a failure, to try the console's failure path.
    void ThrowError();
    void RemoveCutsceneScene();
    void UnloadUnusedAssets();
    void ODCountLoadedClip();
    void ODClearNoCacheClip();
    // Gives freed memory back to the system.
    void ODGCCollect();
    void ShowmemoryLogs();
    void ODBDebugLogVariable();

    // --- developer: the running duty
    // StartCall with the call window's test mode on.
    void StartCallTest(const std::string& callID);
    void ODShowCountChldren(const std::string& name);
    // The road graph's connections, and those of cost 0, of cost 1 and
    // dearer than their straight length.
    void ODGetNavNodesCount();
    void ODGetNavNodesCost();

    // --- developer: incidents solved without a player
    // One police car squad to every scene of a new incident of the type.
    void SpawnAndSolve(const std::string& incidentID);
    // The vehicle ids split at ';', empty ones kept.
    void SpawnAndSolveVehicles(const std::string& incidentID, const std::string& vehicles);

    // --- developer: dispatchers
    // The first hired dispatcher of that full name; none fails the command.
    void AssignDispatcher(const std::string& dispatcherName, const std::string& areaName);
    // A new random dispatcher for every district of the scene, not hired.
    void AddDispatchersToAllDistrict();

    // --- developer: map drawing
    void ShowCountCityTileMaterial();

    // --- developer: calls and events
    // Imports the last imported calls sheet again, then rings the last console call.
    void RetestCall();
    void StartEventEventZone(float _x, float _z, const std::string& howMany, const std::string& citizens);
    void StartPlaneCrashEventTest();
    void StartCampaignProtest();
    void StartEventChangePopularityEvent(const std::string& event_id);
    // Every point-of-interest kind in every district, a solver on the duty
    // controller, speed four and nine squads to every scene of the type.
    void TestSpawnAndSolve(const std::string& incidentID);

    // --- developer: a marker sphere on an incident's scene
    void AddGizmoSphereToScene(const std::string& incidentId, float radius);

    // --- developer: content import
    // A sheet of the calls spreadsheet's export into the packaged call folders.
    void ImportCalls(const std::string& sheetName);
    void ImportCalls911(const std::string& sheetName);
    void ImportIncidents();

    // --- developer: scene, memory and drawing diagnostics
    void DebugProfilingFire(bool debuginProfiling);
    void ODAllNewObjectSearcher(HelpEnum helpEnum);
    void ODIncidentListTagOptymaliz();
    void ODAddCanvasToUnitListInfo();
    void ODListViewStopUpdate();
    void ODRemoveScreenEffect();
    void SoundsUnMuted(int32_t index, bool mute, float volume);
    void DebugOptymalizeMenuTurnOffPostProces(bool turnOnOff);
    void DebugOptymalizeCutsceneuTurnOffPostProces(bool turnOnOff);
    void ClearRenderTextureFromCameras();

    // --- developer: road graph, path finding and points of interest
    void ShowNode(const std::string& id);
    void MakeAstarSearchesExplore();
    void MakeAstarSearchesSpecific(const std::string& from, const std::string& to);
    void ODPathFinderTest(ODPathFinderTestHelpEnum option, int32_t count);
    void AStartForceToSearchPath(int32_t howManyTime, int32_t howManyTimeInOneFrame, float waitTime);
    void ODASChangeEpsilonOnePointWas(float epsilonValue);
    void ODASChangeDebugHowNearonePointWas3(float debugHowNearonePointWas3Value);
    void ODASChangeDebugHowNearonePointWas4Precent(int32_t debugHowNearonePointWas4PrecentValue);
    void ODASShowLogsBaseDebugLog();
    void ODASShowLogsCalculateOnePointWas3();
    void ODPoiTypeCountCityArea(PoiType poiType);
    void ODPoiTypeCountDistrict(PoiType poiType);
    void ODPoiTypeTest(int32_t countTimeSearch);
    void ODPoiTypeFastTest(int32_t countTimeSearch);
    void ODPoiType(engine::Vector3 point);
    void ODGetPOIFromAddres(const std::string& addres);
    void ODGetPOIDistanceFromAddres(const std::string& addres1, const std::string& addres2);
    void ODShowPOI(PoiType poiType);
    // Every station of the three kinds full but the last of each.
    void ForTestRemoveAllStationWitchLast();
    void CityDataFuncLibraryNearByRoadVersion2Parameter(float valueNew, HelpEnumUnloadUnusedAssets which);

    // --- suggestion providers
    // The land districts' names.
    static std::vector<std::string> AreasAutocomplete();
    static std::vector<std::string> TutorialsAutocomplete();
    static std::vector<std::string> EventAutocomplete();
    // The squad names of the units on the map.
    static std::vector<std::string> AllSquads();
    // The hired dispatchers' full names.
    static std::vector<std::string> DispatchersAutocomplete();
    // The names of the live incidents on the map.
    static std::vector<std::string> CurrentIncidentAutocomplete();
    // The calls the duty controller loads for the duty, without special events' calls.
    static std::vector<std::string> CallsAutocomplete();
    // The packaged 911 call folders, without special events' calls.
    static std::vector<std::string> Calls911Autocomplete();

    // The catalogue's incident ids.
    static std::vector<std::string> IncidentAutocomplete();

    std::string retestCallId;
    // The last calls sheet this set imported.
    std::string retestCallSheet = "conversations";

    // The path-finder test's state.
    bool startODPathFinderTest = false;
    int64_t countShoudBe = 0;
    int64_t countODPathFinderTest = 0;
    int64_t countHelpODPathFinderTestHelpFuncktion = 0;
    // The running path-search stress routine, when one runs.
    static inline bool cAStartForceToSearchPath = false;
    std::vector<engine::Handle<engine::GameObject>> ODAllNewObjectSearcherHelpList;

    // The developer's map cursors, made with the set and ticking while it
    // lives; their commands only put them on the duty's input.
    std::unique_ptr<AddIncidentAtCursor> INCIENT_ADDER;
    std::unique_ptr<::FireBurnCursor> BURN_CURSOR;
    std::unique_ptr<::CameraSequenceCursor> CAM_SEQ;

    void OnDestroy() override;

protected:
    void InitializeSingleton() override;

private:
    std::vector<std::shared_ptr<Dispatcher>> extraDispatchers_;
    // The events the console started and no registry keeps.
    std::vector<std::shared_ptr<ScenarioEvent>> consoleEvents_;
    void RunEventWithParams(const std::string& eventId, const std::vector<std::shared_ptr<EventParam>>& params);
    std::chrono::steady_clock::time_point pathFinderTestStart_;
};
