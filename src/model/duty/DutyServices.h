#pragma once
// What the duty controller and the game clock use of the subsystems built
// above the game model: units, incidents, calls, the playable city, the
// duty and management screens, story modules, videos, saves and analytics.
// Each group is an interface owned here whose defaults do nothing (or answer
// "nothing there"), so a duty starts, runs and ends without them; the
// composition root installs the real ones as they exist and tests install
// recording fakes. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/Seam.h"

class FacilityInstance;
class GameManager;
class ISceneMarker;
class ISquadUnit;
class LevelData;
class Squad;
class StoryModule;
class GenericObjective;
class WeatherForecast;

// How a forced end treats the remaining incidents.
enum class ForceFinishType : int32_t { SOLVE_ALL = 0, IGNORE_ALL = 1 };
// The kind of end-of-duty summary.
enum class DutySummaryState : int32_t { NONE = 0, REGULAR = 1, GAMEOVER = 2, CONGRATS = 3 };
const char* Name(DutySummaryState state);

// Squads on the map.
class IDutyUnits {
public:
    virtual ~IDutyUnits() = default;
    virtual void AbortAllTasks() {}
    virtual void SetImpulsesVisible(bool /*visible*/) {}
    virtual void ResetReinforcementCounter() {}
    // The units on the map, in spawn order (the units keep the list).
    virtual std::vector<ISquadUnit*> UnitList() const { return {}; }
    // Puts a reinforcement squad's unit on the map with no district and
    // appends it to the list; none when it cannot be spawned.
    virtual ISquadUnit* SpawnReinforcementUnit(const std::shared_ptr<Squad>& squad) {
        (void)squad;
        return nullptr;
    }
    // Reinforcement squads drop off their passengers and leave the map.
    virtual void SendReinforcementsHome() {}
    // Every remaining unit drops off its passengers, forgets its injured and
    // dead members and is freed from flood and incident immobilisation.
    virtual void ReleaseAfterDuty() {}
    // Units deployed at a point of interest go back to their normal state.
    virtual void ReleaseDeployedUnits() {}
    virtual void RefillFireSquadsWater() {}
    // The path-request cache, chase counter, move-task list and path lines.
    virtual void ClearPathState() {}
    virtual void CleanRadioTooltips() {}
    virtual void EvaluateWeatherPenalty(const WeatherForecast& /*forecast*/, int32_t /*step*/) {}
    // The duty objects that make units: the game's squads put on the map
    // during the city set-up, and every unit put back at its home.
    virtual void SpawnSquads(LevelData& /*game*/) {}
    virtual void ResetSquadPositions() {}
};

// Live incidents, scene markers and the incident spawner.
class IDutyIncidents {
public:
    virtual ~IDutyIncidents() = default;
    virtual std::size_t SceneCount() const { return 0; }
    // The scene markers on the map, and a marker leaving that list.
    virtual std::vector<ISceneMarker*> Scenes() const { return {}; }
    virtual void RemoveScene(ISceneMarker& scene) { (void)scene; }
    // Drops scene entries whose marker is gone.
    virtual void RemoveDestroyedScenes() {}
    virtual std::size_t IncidentCount() const { return 0; }
    virtual void AutoSolveFirstIncident(ForceFinishType /*type*/) {}
    // Ignores the call of every incident that has one (walking from the last).
    virtual void IgnoreIncidentCalls() {}
    // Empties the incident list and the unplaced calls and resets the spawner.
    virtual void ClearIncidents() {}
    virtual void ApplyPopularities(const LevelData&) {}
    // The spawner's two duty routines; the defaults end at once.
    virtual engine::Routine GenerateIncidentsOverTime();
    virtual engine::Routine RemoveTimeCorutine();
    // Real time since start-up of the last scene spawn; none before any.
    virtual std::optional<double> LastSpawnSceneTime() const { return std::nullopt; }
    virtual void StartViewerVoting(const std::string& /*channelId*/, const std::string& /*pin*/, float /*wait*/,
                                   int32_t /*limit*/) {}
    virtual void StopViewerVoting() {}
    // Incident objects already under the incidents' holder: the count and the
    // first one's name.
    virtual std::size_t LeftoverIncidentObjects(std::string& /*firstName*/) const { return 0; }
    // Clears the search-skip mark; answers whether it was set.
    virtual bool TakeSkipSearchSceneId() { return false; }
};

// Calls, the call window, radio and hired dispatchers.
class IDutyCalls {
public:
    virtual ~IDutyCalls() = default;
    // The call window shows a call (the clock then accepts only speed ONE).
    virtual bool HasCurrentConversation() const { return false; }
    virtual bool IsRollingConversation() const { return false; }
    // Advances every call not yet placed on the map by one step.
    virtual void IterateUnmappedCalls() {}
    virtual void ClearStartedCalls() {}
    // Forgets the calls played in this duty.
    virtual void ForgetPlayedConversations() {}
    virtual void SetUpNextDuty(const LevelData&, int32_t /*extraCalls*/) {}
    virtual void RemoveSetLocationEvent() {}
    virtual void DispatchersCustomUpdate() {}
    virtual void CleanDispatcherStatic() {}
    virtual void SetLastRadioMessageTime(double /*realTime*/) {}
    // Runs the built-in scenario event "event_any_calls_generator" for this
    // duty and answers the calls it adds.
    virtual int32_t RunAnyCallsGenerator() { return 0; }
};

// The playable city: hazards, map view, camera, traffic.
class IDutyCity {
public:
    virtual ~IDutyCity() = default;
    virtual bool AnyTileBurning() const { return false; }
    // A flood grid exists and water is on the map.
    virtual bool FloodOnMap() const { return false; }
    virtual void ResetFloodGrid() {}
    virtual void RaiseCameraZoom() {}
    virtual void SetDutyClamp(bool /*firstTimeCampane*/) {}
    virtual void ResetMapFilters() {}
    virtual void ClearViewData() {}
    virtual void ClearAllCongestion() {}
    // Adds (once) or removes the path-line width handler of the camera zoom.
    virtual void AttachPathLineWidth(bool /*attach*/) {}
};

// The duty interface, the management screens, the summary and the menu audio.
class IDutyScreens {
public:
    enum class SpeedIcon : int32_t { PAUSE = 0, SPEED1 = 1, SPEED2 = 2, SPEED3 = 3, SPEED4 = 4 };
    virtual ~IDutyScreens() = default;
    virtual bool IsViewOnly() const { return false; }
    virtual void ChangeViewOnly(bool /*viewOnly*/) {}
    virtual void HideManagementUI() {}
    virtual void ClearDistrictSelection() {}
    virtual void SetDateTimePanel(int32_t /*dutyNumber*/) {}
    virtual void InitInGameUI() {}
    virtual void CloseInGameUI() {}
    virtual void UpdateUnitsList() {}
    // Only when the duty interface exists.
    virtual void ShowSpeedIcon(SpeedIcon /*icon*/) {}
    virtual void FlushListViews() {}
    // Shows the public-order notice; answers whether it is shown (the clock
    // is then paused until its button is pressed, which calls onConfirm).
    virtual bool ShowPublicOrderPopup(std::function<void()> /*onConfirm*/) { return false; }
    virtual void SetMenuMusicVolume(float /*volume*/) {}
    virtual void SetMenuBackgroundVolume(float /*volume*/) {}
    virtual void ActivateSummaryOverlay(DutySummaryState /*state*/) {}
    virtual void FillSummaryLists() {}
    virtual void ShowSummary(DutySummaryState /*state*/, const std::string& /*explanation*/) {}

    // The selected-unit panel follows a unit's selected and deselected events.
    virtual void HookSelectedUnitPanel(ISquadUnit& /*unit*/) {}
    virtual void UnhookSelectedUnitPanel(ISquadUnit& /*unit*/) {}
    // The management screen's squad labels: marked (multi-select adds to the
    // marked ones), and the squad's management selection cleared.
    virtual void SelectSquadLabel(const std::shared_ptr<Squad>& /*squad*/, bool /*multiSelect*/, bool /*wasClicked*/) {}
    virtual void DeselectSquadLabel(const std::shared_ptr<Squad>& /*squad*/) {}
    virtual void UpdateIncidentListIfOpened(bool /*force*/) {}
    virtual bool IncidentPanelShown() const { return false; }
    virtual bool UnitsListShown() const { return false; }
    virtual bool IncidentsListShown() const { return false; }
    virtual bool SelectedUnitPanelShown() const { return false; }
    // The duty screen's drop-down panels (radio, reputation, weather).
    virtual void CloseDropDownPanels() {}
    // The unit keys, through the selected-unit panel: patrol on or off, to
    // base, to the assigned places.
    virtual void TogglePatrolForSelectedUnits() {}
    virtual void SendSelectedUnitsToBase() {}
    virtual void SendSelectedUnitsToAssignedPlace() {}
    // Flips the new-incidents panel's boss toggle when it is shown.
    virtual void ToggleBossMode() {}
    // The management's return-to-duty button, and the way into view-only
    // management from a duty.
    virtual bool ReturnToDutyButtonShown() const { return false; }
    virtual void EnterViewOnlyMode() {}
    virtual bool SummaryOverlayShown() const { return false; }
    virtual bool ErrorReporterShown() const { return false; }
};

// Facilities and drones on the map.
class IDutyFacilities {
public:
    virtual ~IDutyFacilities() = default;
    // Puts a placed facility's map object on the map.
    virtual void SpawnFacilityObj(FacilityInstance& /*facility*/) {}
    // Removes both placement cursors.
    virtual void StopPlacingObjects() {}
    virtual void UnselectDrone() {}
};

// Story modules, objectives and the free game's modules.
class IDutyStory {
public:
    virtual ~IDutyStory() = default;
    virtual void SetupHandlers(StoryModule&) {}
    virtual void UnsetHandlers(StoryModule&) {}
    // The duty-end decision of one running objective.
    virtual void CheckSuccess(const std::shared_ptr<GenericObjective>&) {}
    virtual void FreegameActivateStoryModules(LevelData&) {}
    // A gameplay scene's duty controller was made (its Awake).
    virtual void DutyControllerCreated(GameManager&) {}
    // The final chase recorded the president's death.
    virtual bool IsPresidentDead() const { return false; }
};

// Saves, videos, analytics, achievements and the exit tracker.
class IDutyPlatform {
public:
    virtual ~IDutyPlatform() = default;
    // Writes the game under its autosave name, perhaps after returning; a failure to start it throws.
    virtual void Autosave(LevelData&) {}
    // After a Continue from the main menu: the newest save becomes the backup
    // copy and the flag is cleared.
    virtual void BackupAfterContinue() {}
    virtual void UnlockPrincipalInGlobalProgress() {}
    // Plays a cut-scene, then calls onEnd (when given). Without a player the
    // end comes at once.
    virtual void PlayVideo(const std::string& /*name*/, std::function<void()> onEnd) {
        if (onEnd) onEnd();
    }
    virtual bool AnalyticsPresent() const { return false; }
    virtual void LogDutyEfficiency(float /*efficiency*/, int32_t /*dutyNumber*/, const std::string& /*city*/) {}
    virtual void LogDutyResult(DutySummaryState, int32_t /*dutyNumber*/, const std::string& /*city*/) {}
    virtual void LogDutyWallTimeDuration(float /*seconds*/, int32_t /*dutyNumber*/, const std::string& /*city*/) {}
    virtual void LogScenarioResult(DutySummaryState, int32_t /*dutyNumber*/, const std::string& /*label*/) {}
    virtual void AnalyticsEvent(const std::string& /*category*/, const std::string& /*action*/,
                                const std::string& /*label*/, int64_t /*value*/) {}
    virtual void GrantAchivHonor() {}
    virtual void SetSummaryStatus(const std::string& /*status*/) {}
    virtual void LogExit(bool /*exitToMenu*/) {}
    virtual void ExitToMainMenu() {}
};

struct DutyServices {
    static IDutyUnits& Units() { return units.Get(); }
    static IDutyIncidents& Incidents() { return incidents.Get(); }
    static IDutyCalls& Calls() { return calls.Get(); }
    static IDutyCity& City() { return city.Get(); }
    static IDutyScreens& Screens() { return screens.Get(); }
    static IDutyStory& Story() { return story.Get(); }
    static IDutyPlatform& Platform() { return platform.Get(); }
    static IDutyFacilities& Facilities() { return facilities.Get(); }

    static inline Seam<IDutyUnits> units{"DutyServices::units"};
    static inline Seam<IDutyIncidents> incidents{"DutyServices::incidents"};
    static inline Seam<IDutyCalls> calls{"DutyServices::calls"};
    static inline Seam<IDutyCity> city{"DutyServices::city"};
    static inline Seam<IDutyScreens> screens{"DutyServices::screens"};
    static inline Seam<IDutyStory> story{"DutyServices::story"};
    static inline Seam<IDutyPlatform> platform{"DutyServices::platform"};
    static inline Seam<IDutyFacilities> facilities{"DutyServices::facilities"};

    static void ResetToDefaults();

private:
    template <class T>
    static T& Default() {
        return Seam<T>::Default();
    }
};
