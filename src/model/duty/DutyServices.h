#pragma once
// What the duty controller and the game clock use of the subsystems built
// above the game model: units, incidents, calls, the playable city, the
// toolkit, duty and management screens, story modules, videos, saves and analytics.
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
#include "engine/core/Seam.h"
#include "model/game/LevelDataExtensions.h"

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
    virtual void AbortAllTasks() { SeamBase::DefaultReached("IDutyUnits::AbortAllTasks"); }
    virtual void SetImpulsesVisible(bool /*visible*/) { SeamBase::DefaultReached("IDutyUnits::SetImpulsesVisible"); }
    // The units on the map, in spawn order (the units keep the list).
    virtual std::vector<ISquadUnit*> UnitList() const { SeamBase::DefaultReached("IDutyUnits::UnitList"); return {}; }
    // Puts a reinforcement squad's unit on the map with no district and
    // appends it to the list; none when it cannot be spawned.
    virtual ISquadUnit* SpawnReinforcementUnit(const std::shared_ptr<Squad>& squad) {
        SeamBase::DefaultReached("IDutyUnits::SpawnReinforcementUnit");
        (void)squad;
        return nullptr;
    }
    // Reinforcement squads drop off their passengers and leave the map.
    virtual void SendReinforcementsHome() { SeamBase::DefaultReached("IDutyUnits::SendReinforcementsHome"); }
    // Every remaining unit drops off its passengers, forgets its injured and
    // dead members and is freed from flood and incident immobilisation.
    virtual void ReleaseAfterDuty() {}
    // Units deployed at a point of interest go back to their normal state.
    virtual void ReleaseDeployedUnits() { SeamBase::DefaultReached("IDutyUnits::ReleaseDeployedUnits"); }
    virtual void RefillFireSquadsWater() { SeamBase::DefaultReached("IDutyUnits::RefillFireSquadsWater"); }
    // The path-request cache, chase counter, move-task list and path lines.
    virtual void ClearPathState() { SeamBase::DefaultReached("IDutyUnits::ClearPathState"); }
    virtual void CleanRadioTooltips() { SeamBase::DefaultReached("IDutyUnits::CleanRadioTooltips"); }
    virtual void EvaluateWeatherPenalty(const WeatherForecast& /*forecast*/, int32_t /*step*/) {
        SeamBase::DefaultReached("IDutyUnits::EvaluateWeatherPenalty");
    }
    // The duty objects that make units: the game's squads put on the map
    // during the city set-up, and every unit put back at its home.
    virtual void SpawnSquads(LevelData& /*game*/) { SeamBase::DefaultReached("IDutyUnits::SpawnSquads"); }
    virtual void ResetSquadPositions() { SeamBase::DefaultReached("IDutyUnits::ResetSquadPositions"); }
};

// Live incidents, scene markers and the incident spawner.
class IDutyIncidents {
public:
    virtual ~IDutyIncidents() = default;
    virtual std::size_t SceneCount() const { SeamBase::DefaultReached("IDutyIncidents::SceneCount"); return 0; }
    // The scene markers on the map, and a marker leaving that list.
    virtual std::vector<ISceneMarker*> Scenes() const { SeamBase::DefaultReached("IDutyIncidents::Scenes"); return {}; }
    virtual void RemoveScene(ISceneMarker& scene) {
        SeamBase::DefaultReached("IDutyIncidents::RemoveScene");
        (void)scene;
    }
    // Drops scene entries whose marker is gone.
    virtual void RemoveDestroyedScenes() { SeamBase::DefaultReached("IDutyIncidents::RemoveDestroyedScenes"); }
    virtual std::size_t IncidentCount() const { SeamBase::DefaultReached("IDutyIncidents::IncidentCount"); return 0; }
    virtual void AutoSolveFirstIncident(ForceFinishType /*type*/) {
        SeamBase::DefaultReached("IDutyIncidents::AutoSolveFirstIncident");
    }
    // Ignores the call of every incident that has one (walking from the last).
    virtual void IgnoreIncidentCalls() { SeamBase::DefaultReached("IDutyIncidents::IgnoreIncidentCalls"); }
    // Empties the incident list and the unplaced calls and resets the spawner.
    virtual void ClearIncidents() { SeamBase::DefaultReached("IDutyIncidents::ClearIncidents"); }
    virtual void ApplyPopularities(const LevelData&) { SeamBase::DefaultReached("IDutyIncidents::ApplyPopularities"); }
    // The spawner's two duty routines; the defaults end at once.
    virtual engine::Routine GenerateIncidentsOverTime();
    virtual engine::Routine RemoveTimeCorutine();
    // The duty's game time (TimeSinceDutyStart) of its last scene spawn;
    // none before any.
    virtual std::optional<double> LastSpawnSceneTime() const {
        SeamBase::DefaultReached("IDutyIncidents::LastSpawnSceneTime");
        return std::nullopt;
    }
    virtual void StartViewerVoting(const std::string& /*channelId*/, const std::string& /*pin*/, float /*wait*/,
                                   int32_t /*limit*/) { SeamBase::DefaultReached("IDutyIncidents::StartViewerVoting"); }
    virtual void StopViewerVoting() { SeamBase::DefaultReached("IDutyIncidents::StopViewerVoting"); }
    // Incident objects already under the incidents' holder: the count and the
    // first one's name.
    virtual std::size_t LeftoverIncidentObjects(std::string& /*firstName*/) const {
        SeamBase::DefaultReached("IDutyIncidents::LeftoverIncidentObjects");
        return 0;
    }
    // Clears the search-skip mark; answers whether it was set.
    virtual bool TakeSkipSearchSceneId() {
        SeamBase::DefaultReached("IDutyIncidents::TakeSkipSearchSceneId");
        return false;
    }
};

// Calls, the call window, radio and hired dispatchers.
class IDutyCalls {
public:
    virtual ~IDutyCalls() = default;
    // The call window shows a call (the clock then accepts only speed ONE).
    virtual bool HasCurrentConversation() const {
        SeamBase::DefaultReached("IDutyCalls::HasCurrentConversation");
        return false;
    }
    virtual bool IsRollingConversation() const {
        SeamBase::DefaultReached("IDutyCalls::IsRollingConversation");
        return false;
    }
    // Advances every call not yet placed on the map by one step.
    virtual void IterateUnmappedCalls() { SeamBase::DefaultReached("IDutyCalls::IterateUnmappedCalls"); }
    virtual void ClearStartedCalls() { SeamBase::DefaultReached("IDutyCalls::ClearStartedCalls"); }
    // Forgets the calls played in this duty.
    virtual void ForgetPlayedConversations() { SeamBase::DefaultReached("IDutyCalls::ForgetPlayedConversations"); }
    virtual void SetUpNextDuty(const LevelData&, int32_t /*extraCalls*/) {
        SeamBase::DefaultReached("IDutyCalls::SetUpNextDuty");
    }
    virtual void RemoveSetLocationEvent() { SeamBase::DefaultReached("IDutyCalls::RemoveSetLocationEvent"); }
    virtual void DispatchersCustomUpdate() { SeamBase::DefaultReached("IDutyCalls::DispatchersCustomUpdate"); }
    virtual void CleanDispatcherStatic() { SeamBase::DefaultReached("IDutyCalls::CleanDispatcherStatic"); }
    virtual void SetLastRadioMessageTime(double /*realTime*/) {
        SeamBase::DefaultReached("IDutyCalls::SetLastRadioMessageTime");
    }
    // false stops the shown call rolling (typing stops, voices pause).
    virtual void SetConversationRolling(bool /*rolling*/) {
        SeamBase::DefaultReached("IDutyCalls::SetConversationRolling");
    }
};

// The playable city: hazards, map view, camera, traffic.
class IDutyCity {
public:
    virtual ~IDutyCity() = default;
    virtual bool AnyTileBurning() const { SeamBase::DefaultReached("IDutyCity::AnyTileBurning"); return false; }
    // A flood grid exists and water is on the map.
    virtual bool FloodOnMap() const { SeamBase::DefaultReached("IDutyCity::FloodOnMap"); return false; }
    virtual void ResetFloodGrid() { SeamBase::DefaultReached("IDutyCity::ResetFloodGrid"); }
    virtual void RaiseCameraZoom() { SeamBase::DefaultReached("IDutyCity::RaiseCameraZoom"); }
    virtual void SetDutyClamp(bool /*firstTimeCampane*/) { SeamBase::DefaultReached("IDutyCity::SetDutyClamp"); }
    virtual void ResetMapFilters() { SeamBase::DefaultReached("IDutyCity::ResetMapFilters"); }
    virtual void ClearViewData() { SeamBase::DefaultReached("IDutyCity::ClearViewData"); }
    virtual void ClearAllCongestion() { SeamBase::DefaultReached("IDutyCity::ClearAllCongestion"); }
    // Adds (once) or removes the path-line width handler of the camera zoom.
    virtual void AttachPathLineWidth(bool /*attach*/) { SeamBase::DefaultReached("IDutyCity::AttachPathLineWidth"); }
};

// What the duty asks of the interface toolkit: the list views' pending work,
// the menu audio's levels (the menu audio lives across scenes) and whether the
// error report stands over the duty.
class IDutyToolkitScreens {
public:
    virtual ~IDutyToolkitScreens() = default;
    virtual void FlushListViews() { SeamBase::DefaultReached("IDutyToolkitScreens::FlushListViews"); }
    virtual void SetMenuMusicVolume(float /*volume*/) {
        SeamBase::DefaultReached("IDutyToolkitScreens::SetMenuMusicVolume");
    }
    virtual void SetMenuBackgroundVolume(float /*volume*/) {
        SeamBase::DefaultReached("IDutyToolkitScreens::SetMenuBackgroundVolume");
    }
    virtual bool ErrorReporterShown() const {
        SeamBase::DefaultReached("IDutyToolkitScreens::ErrorReporterShown");
        return false;
    }
};

// The duty interface: its show and hide, the unit and incident panels, the
// speed icon, the drop-down panels and the public-order notice.
class IDutyScreens {
public:
    enum class SpeedIcon : int32_t { PAUSE = 0, SPEED1 = 1, SPEED2 = 2, SPEED3 = 3, SPEED4 = 4 };
    virtual ~IDutyScreens() = default;
    virtual void InitInGameUI() { SeamBase::DefaultReached("IDutyScreens::InitInGameUI"); }
    virtual void CloseInGameUI() { SeamBase::DefaultReached("IDutyScreens::CloseInGameUI"); }
    virtual void UpdateUnitsList() { SeamBase::DefaultReached("IDutyScreens::UpdateUnitsList"); }
    // The reinforcement rows name their squads from 1 again each duty.
    virtual void ResetReinforcementCounter() { SeamBase::DefaultReached("IDutyScreens::ResetReinforcementCounter"); }
    // Only when the duty interface exists.
    virtual void ShowSpeedIcon(SpeedIcon /*icon*/) { SeamBase::DefaultReached("IDutyScreens::ShowSpeedIcon"); }
    // Shows the public-order notice; answers whether it is shown (the clock
    // is then paused until its button is pressed, which calls onConfirm).
    virtual bool ShowPublicOrderPopup(std::function<void()> /*onConfirm*/) {
        SeamBase::DefaultReached("IDutyScreens::ShowPublicOrderPopup");
        return false;
    }

    // The selected-unit panel follows a unit's selected and deselected events.
    virtual void HookSelectedUnitPanel(ISquadUnit& /*unit*/) {
        SeamBase::DefaultReached("IDutyScreens::HookSelectedUnitPanel");
    }
    virtual void UnhookSelectedUnitPanel(ISquadUnit& /*unit*/) {
        SeamBase::DefaultReached("IDutyScreens::UnhookSelectedUnitPanel");
    }
    virtual void UpdateIncidentListIfOpened(bool /*force*/) {
        SeamBase::DefaultReached("IDutyScreens::UpdateIncidentListIfOpened");
    }
    virtual bool IncidentPanelShown() const {
        SeamBase::DefaultReached("IDutyScreens::IncidentPanelShown");
        return false;
    }
    virtual bool UnitsListShown() const { SeamBase::DefaultReached("IDutyScreens::UnitsListShown"); return false; }
    virtual bool IncidentsListShown() const {
        SeamBase::DefaultReached("IDutyScreens::IncidentsListShown");
        return false;
    }
    virtual bool SelectedUnitPanelShown() const {
        SeamBase::DefaultReached("IDutyScreens::SelectedUnitPanelShown");
        return false;
    }
    // The duty screen's drop-down panels (radio, reputation, weather).
    virtual void CloseDropDownPanels() { SeamBase::DefaultReached("IDutyScreens::CloseDropDownPanels"); }
    // The unit keys, through the selected-unit panel: patrol on or off, to
    // base, to the assigned places.
    virtual void TogglePatrolForSelectedUnits() {
        SeamBase::DefaultReached("IDutyScreens::TogglePatrolForSelectedUnits");
    }
    virtual void SendSelectedUnitsToBase() { SeamBase::DefaultReached("IDutyScreens::SendSelectedUnitsToBase"); }
    virtual void SendSelectedUnitsToAssignedPlace() {
        SeamBase::DefaultReached("IDutyScreens::SendSelectedUnitsToAssignedPlace");
    }
    // Flips the new-incidents panel's boss toggle when it is shown.
    virtual void ToggleBossMode() { SeamBase::DefaultReached("IDutyScreens::ToggleBossMode"); }
};

// The management screen as the duty, the clock and the duty screen see it:
// view-only mode, hiding the screen, the map district's selection, the date
// panel, the squad labels, the return-to-duty button and the end-of-duty
// summary. The defaults know no controller: never view-only, requests do
// nothing, and the view-only event is never raised.
class IDutyManagementScreens {
public:
    virtual ~IDutyManagementScreens() = default;
    virtual bool IsViewOnly() const { SeamBase::DefaultReached("IDutyManagementScreens::IsViewOnly"); return false; }
    // Opens (true) or leaves (false) the read-only management view; the
    // controller may refuse (before the first campaign duty, during a call).
    virtual void ChangeViewOnly(bool /*viewOnly*/) {
        SeamBase::DefaultReached("IDutyManagementScreens::ChangeViewOnly");
    }
    // Raised with the new state once the view has changed.
    virtual ChangeEvent<bool>& viewOnlyChange() {
        SeamBase::DefaultReached("IDutyManagementScreens::viewOnlyChange");
        static ChangeEvent<bool> never;
        return never;
    }
    // The way into view-only management from a duty.
    virtual void EnterViewOnlyMode() { SeamBase::DefaultReached("IDutyManagementScreens::EnterViewOnlyMode"); }
    virtual void HideManagementUI() { SeamBase::DefaultReached("IDutyManagementScreens::HideManagementUI"); }
    virtual void ClearDistrictSelection() {
        SeamBase::DefaultReached("IDutyManagementScreens::ClearDistrictSelection");
    }
    virtual void SetDateTimePanel(int32_t /*dutyNumber*/) {
        SeamBase::DefaultReached("IDutyManagementScreens::SetDateTimePanel");
    }
    // The squad labels: marked (multi-select adds to the marked ones), and the
    // squad's management selection cleared.
    virtual void SelectSquadLabel(const std::shared_ptr<Squad>& /*squad*/, bool /*multiSelect*/, bool /*wasClicked*/) {
        SeamBase::DefaultReached("IDutyManagementScreens::SelectSquadLabel");
    }
    virtual void DeselectSquadLabel(const std::shared_ptr<Squad>& /*squad*/) {
        SeamBase::DefaultReached("IDutyManagementScreens::DeselectSquadLabel");
    }
    virtual bool ReturnToDutyButtonShown() const {
        SeamBase::DefaultReached("IDutyManagementScreens::ReturnToDutyButtonShown");
        return false;
    }
    // The end-of-duty summary.
    virtual void ActivateSummaryOverlay(DutySummaryState /*state*/) {
        SeamBase::DefaultReached("IDutyManagementScreens::ActivateSummaryOverlay");
    }
    virtual void FillSummaryLists() { SeamBase::DefaultReached("IDutyManagementScreens::FillSummaryLists"); }
    virtual void ShowSummary(DutySummaryState /*state*/, const std::string& /*explanation*/) {
        SeamBase::DefaultReached("IDutyManagementScreens::ShowSummary");
    }
    virtual bool SummaryOverlayShown() const {
        SeamBase::DefaultReached("IDutyManagementScreens::SummaryOverlayShown");
        return false;
    }
};

// Facilities and drones on the map.
class IDutyFacilities {
public:
    virtual ~IDutyFacilities() = default;
    // Puts a placed facility's map object on the map.
    virtual void SpawnFacilityObj(FacilityInstance& /*facility*/) {
        SeamBase::DefaultReached("IDutyFacilities::SpawnFacilityObj");
    }
    // Removes both placement cursors.
    virtual void StopPlacingObjects() { SeamBase::DefaultReached("IDutyFacilities::StopPlacingObjects"); }
    virtual void UnselectDrone() { SeamBase::DefaultReached("IDutyFacilities::UnselectDrone"); }
};

// Story modules, objectives and the free game's modules.
class IDutyStory {
public:
    virtual ~IDutyStory() = default;
    virtual void SetupHandlers(StoryModule&) { SeamBase::DefaultReached("IDutyStory::SetupHandlers"); }
    virtual void UnsetHandlers(StoryModule&) { SeamBase::DefaultReached("IDutyStory::UnsetHandlers"); }
    // The duty-end decision of one running objective.
    virtual void CheckSuccess(const std::shared_ptr<GenericObjective>&) {
        SeamBase::DefaultReached("IDutyStory::CheckSuccess");
    }
    virtual void FreegameActivateStoryModules(LevelData&) {
        SeamBase::DefaultReached("IDutyStory::FreegameActivateStoryModules");
    }
    // A gameplay scene's duty controller was made (its Awake).
    virtual void DutyControllerCreated(GameManager&) { SeamBase::DefaultReached("IDutyStory::DutyControllerCreated"); }
    // The final chase recorded the president's death.
    virtual bool IsPresidentDead() const { SeamBase::DefaultReached("IDutyStory::IsPresidentDead"); return false; }
    // Runs the built-in scenario event "event_any_calls_generator" for this
    // duty and answers the calls it adds.
    virtual int32_t RunAnyCallsGenerator() { SeamBase::DefaultReached("IDutyStory::RunAnyCallsGenerator"); return 0; }
    // The duty start as the story has it: whether a start asked for as
    // `firstTimeCampane` runs as the first campaign duty (the walk-in).
    virtual bool StartsAsWalkIn(bool firstTimeCampane) {
        SeamBase::DefaultReached("IDutyStory::StartsAsWalkIn");
        return firstTimeCampane;
    }
};

// Saves, videos, analytics, achievements and the exit tracker.
class IDutyPlatform {
public:
    virtual ~IDutyPlatform() = default;
    // Writes the game under its autosave name, perhaps after returning; a failure to start it throws.
    virtual void Autosave(LevelData&) { SeamBase::DefaultReached("IDutyPlatform::Autosave"); }
    // After a Continue from the main menu: the newest save becomes the backup
    // copy and the flag is cleared.
    virtual void BackupAfterContinue() { SeamBase::DefaultReached("IDutyPlatform::BackupAfterContinue"); }
    virtual void UnlockPrincipalInGlobalProgress() {
        SeamBase::DefaultReached("IDutyPlatform::UnlockPrincipalInGlobalProgress");
    }
    // Plays a cut-scene, then calls onEnd (when given). Without a player the
    // end comes at once.
    virtual void PlayVideo(const std::string& /*name*/, std::function<void()> onEnd) {
        SeamBase::DefaultReached("IDutyPlatform::PlayVideo");
        if (onEnd) onEnd();
    }
    virtual bool AnalyticsPresent() const { SeamBase::DefaultReached("IDutyPlatform::AnalyticsPresent"); return false; }
    virtual void LogDutyEfficiency(float /*efficiency*/, int32_t /*dutyNumber*/, const std::string& /*city*/) {
        SeamBase::DefaultReached("IDutyPlatform::LogDutyEfficiency");
    }
    virtual void LogDutyResult(DutySummaryState, int32_t /*dutyNumber*/, const std::string& /*city*/) {
        SeamBase::DefaultReached("IDutyPlatform::LogDutyResult");
    }
    virtual void LogDutyWallTimeDuration(float /*seconds*/, int32_t /*dutyNumber*/, const std::string& /*city*/) {
        SeamBase::DefaultReached("IDutyPlatform::LogDutyWallTimeDuration");
    }
    virtual void LogScenarioResult(DutySummaryState, int32_t /*dutyNumber*/, const std::string& /*label*/) {
        SeamBase::DefaultReached("IDutyPlatform::LogScenarioResult");
    }
    virtual void AnalyticsEvent(const std::string& /*category*/, const std::string& /*action*/,
                                const std::string& /*label*/, int64_t /*value*/) {
                                    SeamBase::DefaultReached("IDutyPlatform::AnalyticsEvent");
                                }
    virtual void GrantAchivHonor() { SeamBase::DefaultReached("IDutyPlatform::GrantAchivHonor"); }
    virtual void SetSummaryStatus(const std::string& /*status*/) {
        SeamBase::DefaultReached("IDutyPlatform::SetSummaryStatus");
    }
    virtual void LogExit(bool /*exitToMenu*/) { SeamBase::DefaultReached("IDutyPlatform::LogExit"); }
    virtual void ExitToMainMenu() { SeamBase::DefaultReached("IDutyPlatform::ExitToMainMenu"); }
};

struct DutyServices {
    static IDutyUnits& Units() { return units.Get(); }
    static IDutyIncidents& Incidents() { return incidents.Get(); }
    static IDutyCalls& Calls() { return calls.Get(); }
    static IDutyCity& City() { return city.Get(); }
    static IDutyToolkitScreens& ToolkitScreens() { return toolkitScreens.Get(); }
    static IDutyScreens& Screens() { return screens.Get(); }
    static IDutyManagementScreens& ManagementScreens() { return managementScreens.Get(); }
    static IDutyStory& Story() { return story.Get(); }
    static IDutyPlatform& Platform() { return platform.Get(); }
    static IDutyFacilities& Facilities() { return facilities.Get(); }

    static Seam<IDutyUnits> units;
    static Seam<IDutyIncidents> incidents;
    static Seam<IDutyCalls> calls;
    static Seam<IDutyCity> city;
    static Seam<IDutyToolkitScreens> toolkitScreens;
    static Seam<IDutyScreens> screens;
    static Seam<IDutyManagementScreens> managementScreens;
    static Seam<IDutyStory> story;
    static Seam<IDutyPlatform> platform;
    static Seam<IDutyFacilities> facilities;

private:
    template <class T>
    static T& Default() {
        return Seam<T>::Default();
    }
};
