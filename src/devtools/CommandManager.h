#pragma once
// The gameplay scene's developer-console command set: its own developer tools
// (the cheats' switch, the map cursors, the duty switch, the solver, the
// content imports, the probes and markers), then the commands each library
// adds to the set in its own install.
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

// The ways of reading the point-of-interest answers of ODPathFinderTest.
enum class ODPathFinderTestHelpEnum { option1, option2, option3 };
void Describe(engine::EnumBuilder<ODPathFinderTestHelpEnum>& e);
// What ODAllNewObjectSearcher does.
enum class HelpEnum { remberAllObject, clearAllObject, ShowobjectNew, ShowobjectNewWithOutOption1, ShowobjectNewOption2 };
void Describe(engine::EnumBuilder<HelpEnum>& e);

class CommandManager : public CommandSet<CommandManager> {
public:
    static const std::vector<engine::ConsoleMethod<CommandManager>>& ConsoleCommands();

    // A new object holding the set.
    static CommandManager* Create();

    // --- always available
    void EnableCheats();

    // --- the developer's map cursors: each goes on the duty's input once; a
    // second request logs nothing
    void FireBurnCursor();
    // Sets the incident cursor's id, also while it is installed.
    void SpawnIncidentCursor(const std::string& incidentID);
    void CameraSequenceCursor();

    // --- the duty switch
    void GoToDuty(int32_t number);

    // --- the on-screen story-module list: shows or hides it
    void ToggleActiveSMText();

    // --- the console's own failure path, memory and scene-object probes
    // Only raises a failure, to try the console's failure path.
    void ThrowError();
    void UnloadUnusedAssets();
    void ODCountLoadedClip();
    void ODClearNoCacheClip();
    // Gives freed memory back to the system.
    void ODGCCollect();
    void ODShowCountChldren(const std::string& name);
    void ODAllNewObjectSearcher(HelpEnum helpEnum);

    // --- incidents solved without a player
    // One police car squad to every scene of a new incident of the type.
    void SpawnAndSolve(const std::string& incidentID);
    // The vehicle ids split at ';', empty ones kept.
    void SpawnAndSolveVehicles(const std::string& incidentID, const std::string& vehicles);
    // Every point-of-interest kind in every district, a solver on the duty
    // controller, speed four and nine squads to every scene of the type.
    void TestSpawnAndSolve(const std::string& incidentID);

    // --- content import
    // A sheet of the calls spreadsheet's export into the packaged call folders.
    void ImportCalls(const std::string& sheetName);
    void ImportCalls911(const std::string& sheetName);
    void ImportIncidents();
    // Imports the last imported calls sheet again, then rings the last console call.
    void RetestCall();

    // --- markers on the map: a sphere on an incident's scene, a road node,
    // the city's points of a kind
    void AddGizmoSphereToScene(const std::string& incidentId, float radius);
    void ShowNode(const std::string& id);
    void ODShowPOI(PoiType poiType);

    // --- path-search drones, benchmarks and stress
    void MakeAstarSearchesExplore();
    void MakeAstarSearchesSpecific(const std::string& from, const std::string& to);
    void ODPathFinderTest(ODPathFinderTestHelpEnum option, int32_t count);
    void AStartForceToSearchPath(int32_t howManyTime, int32_t howManyTimeInOneFrame, float waitTime);

    // --- suggestion providers
    static std::vector<std::string> EventAutocomplete();
    // The names of the live incidents on the map.
    static std::vector<std::string> CurrentIncidentAutocomplete();
    // The catalogue's incident ids.
    static std::vector<std::string> IncidentAutocomplete();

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
    std::chrono::steady_clock::time_point pathFinderTestStart_;
};
