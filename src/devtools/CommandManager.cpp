#include "devtools/CommandManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>

#include "app/config/Config.h"
#include "app/config/GameConfig.h"
#include "app/SceneLoader.h"
#include "calls/window/CallWindow.h"
#include "start/GameSaves.h"
#include "devtools/DevCommandSupport.h"
#include "devtools/DutySwitch.h"
#include "devtools/solver/IncidentSolver.h"
#include "devtools/story/DebugStoryModules.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/facilities/FacilitiesManager.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "foundation/RandomSource.h"
#include "foundation/UpdateSystem.h"
#include "model/duty/DutyServices.h"
#include "services/credits/CreditsManager.h"
#include "services/errors/ErrorHandler.h"
#include "model/catalogue/EquipmentType.h"
#include "model/duty/GameManager.h"
#include "model/catalogue/GameContent.h"
#include "model/story/GenericObjective.h"
#include "model/squads/InitialSquadGenerator.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/Mails.h"
#include "onsite/stage/OnsiteScene.h"
#include "model/people/PersonDetails.h"
#include "model/game/ProgressData.h"
#include "model/story/ScenarioConversations.h"
#include "model/story/ScenarioConversationsGenerationStrategy.h"
#include "model/squads/Squad.h"
#include "model/statistics/Statistics.h"
#include "model/story/StoryModule.h"
#include "model/people/TeamMember.h"
#include "model/duty/TimeController.h"
#include "city/cursors/DeveloperCursors.h"
#include "city/grids/GridsParent.h"
#include "city/grids/MapGridGenerator.h"
#include "city/grids/BigFireGrid.h"
#include "citybuilder/loading/CityTileMap.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/WeatherForecast.h"
#include "ui/toolkit/popup/Notifications.h"
#include "ui/management/controller/ManagementSeams.h"

using engine::ConsoleArg;
using engine::Log;
using DevCommands::AddDebugReputation;
using DevCommands::DutyController;
using DevCommands::Game;
using DevCommands::Unavailable;

namespace {

using Entry = engine::ConsoleMethod<CommandManager>;

template <class M>
Entry Cmd(std::string name, M method, std::vector<ConsoleArg> args = {}, std::string description = {}) {
    return engine::ConsoleMethodOf<CommandManager>(std::move(name), method, std::move(args), std::move(description));
}

const PublicCommandHandler kAlways{true};
const PublicCommandHandler kCheat{false};

}  // namespace

const std::vector<Entry>& CommandManager::ConsoleCommands() {
    static const std::vector<Entry> table = [] {
        std::vector<Entry> t;
        auto always = [&](Entry e) { t.push_back(std::move(e).Marked(kAlways)); };
        // A cheat run on a game marks it, in its saves too, also when the
        // developer switch registered the cheats without EnableCheats.
        auto marking = [](Entry e) {
            e.call = [inner = std::move(e.call)](CommandManager& set, const std::vector<engine::ConsoleValue>& values) {
                if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) game->cheatsUsed = true;
                inner(set, values);
            };
            return e;
        };
        auto cheat = [&](Entry e) { t.push_back(marking(std::move(e)).Marked(kCheat)); };
        auto dev = [&](Entry e) { t.push_back(std::move(e)); };
        // A developer command that changes the running game marks it as a cheat does.
        auto changing = [&](Entry e) { t.push_back(marking(std::move(e))); };

        always(Cmd("EnableCheats", &CommandManager::EnableCheats));
        always(Cmd("ChangeLangTo", &CommandManager::ChangeLangTo, {"lang"}));
        always(Cmd("ReportError", &CommandManager::ReportError));
        always(Cmd("SaveGame", &CommandManager::SaveGame, {"fileName"}));
        always(Cmd("Save", &CommandManager::Save));

        cheat(Cmd("StartCall", &CommandManager::StartCall,
                  {ConsoleArg("callID").Suggest(&CommandManager::CallsAutocomplete)}));
        cheat(Cmd("StartCallFrom911", &CommandManager::StartCallFrom911,
                  {ConsoleArg("callID").Suggest(&CommandManager::Calls911Autocomplete)}));
        cheat(Cmd("Enable911Calls", &CommandManager::Enable911Calls));
        cheat(Cmd("DisableCalls", &CommandManager::DisableCalls, {},
                  "Function disable receiving all calls. Note that it start from next duty."));
        cheat(Cmd("FinishDuty", &CommandManager::FinishDuty));
        cheat(Cmd("SkipDuty", &CommandManager::SkipDuty));
        cheat(Cmd("GameOver", &CommandManager::GameOver));
        cheat(Cmd("SpawnIncident", &CommandManager::SpawnIncident,
                  {ConsoleArg("incidentID").Suggest(&CommandManager::IncidentAutocomplete)}));
        cheat(Cmd("SpawnIncidentAt", &CommandManager::SpawnIncidentAt,
                  {ConsoleArg("incidentID").Suggest(&CommandManager::IncidentAutocomplete),
                   ConsoleArg("districtName").Suggest(&CommandManager::DistrictsAutocomplete)}));
        cheat(Cmd("SolveAllIncidents", &CommandManager::SolveAllIncidents));
        cheat(Cmd("FireBurnCursor", &CommandManager::FireBurnCursor));
        cheat(Cmd("UnlockVehicle", &CommandManager::UnlockVehicle,
                  {ConsoleArg("vehicleId").Suggest(&CommandManager::VehicleAutocomplete)}));
        cheat(Cmd("UnlockAllGears", &CommandManager::UnlockAllGears));
        cheat(Cmd("GiveMeTheMoney", &CommandManager::GiveMeTheMoney));
        cheat(Cmd("RemoveMeTheMoney", &CommandManager::RemoveMeTheMoney));
        cheat(Cmd("AddCareerPoints", &CommandManager::AddCareerPoints, {"amount"}));
        cheat(Cmd("RemoveCareerPoints", &CommandManager::RemoveCareerPoints, {"amount"}));
        cheat(Cmd("AddReputation", &CommandManager::AddReputation, {"amount"}));
        cheat(Cmd("AddRandomSquad", &CommandManager::AddRandomSquad,
                  {ConsoleArg("type").Suggest(&CommandManager::SquadsAutocomplete), {"amount", 1}}));
        cheat(Cmd("AddRandomSquadWithVehicle", &CommandManager::AddRandomSquadWithVehicle,
                  {ConsoleArg("vehType").Suggest(&CommandManager::VehicleTypesAutocomplete)}));
        cheat(Cmd("DealDamageToOnSiteSuspects", &CommandManager::DealDamageToOnSiteSuspects, {"amount"}));
        cheat(Cmd("KillAllSuspectsOnSite", &CommandManager::KillAllSuspectsOnSite));
        cheat(Cmd("SetWeather", &CommandManager::SetWeather, {"temperature", "precipitation", "windSpeed"}));
        cheat(Cmd("SetTemperature", &CommandManager::SetTemperature, {"temperature"}));
        cheat(Cmd("SetPrecipitation", &CommandManager::SetPrecipitation, {"amount"}));
        cheat(Cmd("SetWind", &CommandManager::SetWind, {"speed", "direction"}));
        cheat(Cmd("AddExperienceToAllMembers", &CommandManager::AddExperienceToAllMembers, {"value"}));
        cheat(Cmd("AddExperienceToSelectedMember", &CommandManager::AddExperienceToSelectedMember, {"value"}));
        cheat(Cmd("MissionSuccess", &CommandManager::MissionSuccess,
                  {ConsoleArg("objId").Suggest(&CommandManager::ObjectiveAutocomplete)}));
        cheat(Cmd("StopAddingCareerPoints", &CommandManager::StopAddingCareerPoints, {{"stop", true}}));
        cheat(Cmd("StopForceAreaExpand", &CommandManager::StopForceAreaExpand));
        cheat(Cmd("SetIncidentsMultiplier", &CommandManager::SetIncidentsMultiplier, {"multiplier"}));
        cheat(Cmd("ModifyMembersAvailability", &CommandManager::ModifyMembersAvailability,
                  {ConsoleArg("type").Suggest(&CommandManager::MembersAutocomplete), "min", "max"}));

        dev(Cmd("ResetConfig", &CommandManager::ResetConfig));
        changing(Cmd("GiveMeTheMoneyFromMission", &CommandManager::GiveMeTheMoneyFromMission));
        changing(Cmd("RemoveMeTheMoneyFromMission", &CommandManager::RemoveMeTheMoneyFromMission));
        changing(Cmd("UnlockAllVehicle", &CommandManager::UnlockAllVehicle));
        changing(Cmd("Unlock", &CommandManager::Unlock, {"itemId"}));
        dev(Cmd("CheckUnitBought", &CommandManager::CheckUnitBought,
                {ConsoleArg("vehicleId").Suggest(&CommandManager::VehicleAutocomplete), "dutysToComplete"}));
        changing(Cmd("Promote", &CommandManager::Promote));
        changing(Cmd("FinishDutyWithAddReputation", &CommandManager::FinishDutyWithAddReputation));
        changing(Cmd("EndGame", &CommandManager::EndGame));
        changing(Cmd("GoToDuty", &CommandManager::GoToDuty, {"number"}));
        dev(Cmd("SpeedTheGame", &CommandManager::SpeedTheGame));
        changing(Cmd("DealDamageToOnSiteMembers", &CommandManager::DealDamageToOnSiteMembers, {"amount"}));
        dev(Cmd("HoldGameSpeed", &CommandManager::HoldGameSpeed, {},
                "Keeps the current duty at the highest speed: each call still slows it, and the end of the call "
                "speeds it again. Released when the duty ends."));
        dev(Cmd("SetTimeSpeed1", &CommandManager::SetTimeSpeed1));
        changing(Cmd("SetInfinityDuty", &CommandManager::SetInfinityDuty));
        dev(Cmd("SaveGameOnSlot", &CommandManager::SaveGameOnSlot, {"slot"}));
        dev(Cmd("LoadRandomDistrict", &CommandManager::LoadRandomDistrict));
        changing(Cmd("SetIncidentsFactor", &CommandManager::SetIncidentsFactor, {"incidentFactor"}));
        changing(Cmd("SetSicknessChanceGlobal", &CommandManager::SetSicknessChanceGlobal, {"sicknessChanceGlobal"}));
        dev(Cmd("ShowCurrentWeatherTags", &CommandManager::ShowCurrentWeatherTags, {"time"}));
        dev(Cmd("ShowTotalCostAllDistrict", &CommandManager::ShowTotalCostAllDistrict));
        changing(Cmd("SpawnIncidentCursor", &CommandManager::SpawnIncidentCursor,
                {ConsoleArg("incidentID").Suggest(&CommandManager::IncidentAutocomplete)}));
        dev(Cmd("CameraSequenceCursor", &CommandManager::CameraSequenceCursor));
        changing(Cmd("FacilitiesPoiCreateCursor", &CommandManager::FacilitiesPoiCreateCursor));
        changing(Cmd("SpawnSpeedCamera", &CommandManager::SpawnSpeedCamera));
        changing(Cmd("SpawnCcTv", &CommandManager::SpawnCcTv));
        changing(Cmd("SpawnDrone", &CommandManager::SpawnDrone));
        dev(Cmd("AddNeighbersCheat", &CommandManager::AddNeighbersCheat, {"addDistrict"}));

        changing(Cmd("ActivateStoryModule", &CommandManager::ActivateStoryModule,
                {ConsoleArg("smId").Suggest(&CommandManager::StoryModulesAutocomplete)}));
        changing(Cmd("ActivateAllStoryModule", &CommandManager::ActivateAllStoryModule));
        changing(Cmd("LoadStoryModules", &CommandManager::LoadStoryModules));
        changing(Cmd("LoadAlphaStoryModules", &CommandManager::LoadAlphaStoryModules));
        changing(Cmd("LoadFreegameStoryModules", &CommandManager::LoadFreegameStoryModules));
        dev(Cmd("ToggleActiveSMText", &CommandManager::ToggleActiveSMText));
        dev(Cmd("MailsSetsendAlwaysMails", &CommandManager::MailsSetsendAlwaysMails, {"value"}));
        changing(Cmd("SendMail", &CommandManager::SendMail, {ConsoleArg("type").Suggest(&CommandManager::MailsAutocomplete)}));
        changing(Cmd("SendMail2", &CommandManager::SendMail2, {"id"}));
        dev(Cmd("StartTutorial", &CommandManager::StartTutorial,
                {ConsoleArg("id").Suggest(&CommandManager::TutorialsAutocomplete)}));
        dev(Cmd("ShowCredits", &CommandManager::ShowCredits));
        dev(Cmd("ShowNotification", &CommandManager::ShowNotification, {"text", "type", "quitTime"}));
        dev(Cmd("HowMuchIncidentsInSumary", &CommandManager::HowMuchIncidentsInSumary));

        changing(Cmd("AddInjuredMember", &CommandManager::AddInjuredMember, {"amount"}));
        changing(Cmd("KillRandomSquad", &CommandManager::KillRandomSquad));
        dev(Cmd("RemoveSquad", &CommandManager::RemoveSquad,
                {ConsoleArg("squadName").Suggest(&CommandManager::AllSquads)}));
        dev(Cmd("LogCityName", &CommandManager::LogCityName));
        dev(Cmd("LogPlayerName", &CommandManager::LogPlayerName));
        dev(Cmd("ToggleGridFire", &CommandManager::ToggleGridFire));
        dev(Cmd("DebugFieldLevelData", &CommandManager::DebugFieldLevelData, {"fieldName"}));
        dev(Cmd("DebugSetFieldLevelDataInt", &CommandManager::DebugSetFieldLevelDataInt, {"fieldName", "value"}));
        dev(Cmd("CheckLevelDataNow", &CommandManager::CheckLevelDataNow));
        dev(Cmd("CheckLevelData", &CommandManager::CheckLevelData, {"checkLevelDataIsOk"}));
        dev(Cmd("SetConfig", &CommandManager::SetConfig, {"path", "value"}));
        dev(Cmd("CheckDevConfig", &CommandManager::CheckDevConfig));
        dev(Cmd("ChangePostProces", &CommandManager::ChangePostProces, {"lowPostProcesCutscene"}));
        dev(Cmd("SetOptymalization", &CommandManager::SetOptymalization, {"optymalization", {"_value", true}}));
        dev(Cmd("ODShowToolTipIdDistrictId", &CommandManager::ODShowToolTipIdDistrictId));
        dev(Cmd("ODAllocateMemoryOnHeap", &CommandManager::ODAllocateMemoryOnHeap, {"howMuchmemory"}));
        dev(Cmd("DebugOptymalizeMenuTurnOffObject", &CommandManager::DebugOptymalizeMenuTurnOffObject,
                {"turnOnOff", "helpDebugOptymalizeMenuTurnOffObject"}));
        dev(Cmd("LEManagerToggleShowKey", &CommandManager::LEManagerToggleShowKey));
        dev(Cmd("LEMToggleShowShortKey", &CommandManager::LEMToggleShowShortKey));
        dev(Cmd("LEMSetTranslateRed", &CommandManager::LEMSetTranslateRed));
        dev(Cmd("LEMNameToYellow", &CommandManager::LEMNameToYellow, {"key"}));
        dev(Cmd("LEMKeyToYellow", &CommandManager::LEMKeyToYellow, {"name"}));
        dev(Cmd("LEMNameKeyReset", &CommandManager::LEMNameKeyReset));
        dev(Cmd("LEMRefresh", &CommandManager::LEMRefresh));
        dev(Cmd("LEMStaticTranslateGrean", &CommandManager::LEMStaticTranslateGrean));
        dev(Cmd("LEMStaticTranslateFindByKey", &CommandManager::LEMStaticTranslateFindByKey, {"key"}));
        dev(Cmd("LEMTranslateFindByName", &CommandManager::LEMTranslateFindByName, {"name"}));
        dev(Cmd("ReloadConfig", &CommandManager::ReloadConfig));
        dev(Cmd("ToggleDragAndDrop", &CommandManager::ToggleDragAndDrop));
        dev(Cmd("SetSkipTime", &CommandManager::SetSkipTime, {{"skipSpeed", 4.0f}}));
        dev(Cmd("ChangeHideDebugAnoyingLogs", &CommandManager::ChangeHideDebugAnoyingLogs, {"hideDebugAnoyingLogs"}));
        dev(Cmd("LEMGetKey", &CommandManager::LEMGetKey, {"key"}));
        dev(Cmd("ShowIsKeyInputEnable", &CommandManager::ShowIsKeyInputEnable));
        dev(Cmd("ThrowError", &CommandManager::ThrowError));
        dev(Cmd("RemoveCutsceneScene", &CommandManager::RemoveCutsceneScene));
        dev(Cmd("UnloadUnusedAssets", &CommandManager::UnloadUnusedAssets));
        dev(Cmd("ODCountLoadedClip", &CommandManager::ODCountLoadedClip));
        dev(Cmd("ODClearNoCacheClip", &CommandManager::ODClearNoCacheClip));
        dev(Cmd("ODGCCollect", &CommandManager::ODGCCollect));
        dev(Cmd("ShowmemoryLogs", &CommandManager::ShowmemoryLogs));
        dev(Cmd("ODBDebugLogVariable", &CommandManager::ODBDebugLogVariable));
        changing(Cmd("StartCallTest", &CommandManager::StartCallTest,
                {ConsoleArg("callID").Suggest(&CommandManager::CallsAutocomplete)}));
        changing(Cmd("SpawnIncident20Time", &CommandManager::SpawnIncident20Time,
                {ConsoleArg("incidentID").Suggest(&CommandManager::IncidentAutocomplete)}));
        dev(Cmd("SelectedUnitsTellOnRadio", &CommandManager::SelectedUnitsTellOnRadio,
                {ConsoleArg("radio_massage").Suggest(&CommandManager::RadioMassageAutocomplete)}));
        dev(Cmd("TestTryRepairNotWorkingTeamMembers", &CommandManager::TestTryRepairNotWorkingTeamMembers,
                {{"valueee", true}}));
        dev(Cmd("SeekPathCheck", &CommandManager::SeekPathCheck));
        dev(Cmd("ODShowCountChldren", &CommandManager::ODShowCountChldren, {"name"}));
        dev(Cmd("ODGetNavNodesCount", &CommandManager::ODGetNavNodesCount));
        dev(Cmd("ODGetNavNodesCost", &CommandManager::ODGetNavNodesCost));
        changing(Cmd("SpawnAndSolve", &CommandManager::SpawnAndSolve,
                {ConsoleArg("incidentID").Suggest(&CommandManager::IncidentAutocomplete)}));
        changing(Cmd("SpawnAndSolveVehicles", &CommandManager::SpawnAndSolveVehicles,
                {ConsoleArg("incidentID").Suggest(&CommandManager::IncidentAutocomplete), "vehicles"}));
        changing(Cmd("AssignDispatcher", &CommandManager::AssignDispatcher,
                {ConsoleArg("dispatcherName").Suggest(&CommandManager::DispatchersAutocomplete),
                 ConsoleArg("areaName").Suggest(&CommandManager::AreasAutocomplete)}));
        changing(Cmd("AddDispatchersToAllDistrict", &CommandManager::AddDispatchersToAllDistrict));
        changing(Cmd("ResetFireGrid", &CommandManager::ResetFireGrid));
        dev(Cmd("ToggleGrid", &CommandManager::ToggleGrid));
        changing(Cmd("ExtinguishFire", &CommandManager::ExtinguishFire, {"px", "py"}));
        dev(Cmd("HighlightDistrict", &CommandManager::HighlightDistrict,
                {ConsoleArg("districtName").Suggest(&CommandManager::DistrictsAutocomplete)}));
        dev(Cmd("SetDistrictColor", &CommandManager::SetDistrictColor,
                {ConsoleArg("districtName").Suggest(&CommandManager::DistrictsAutocomplete), "colorHex"}));
        dev(Cmd("setLineWithParameter", &CommandManager::setLineWithParameter, {"line", "a"}));
        dev(Cmd("SetFasterUnJam", &CommandManager::SetFasterUnJam, {"multiplayerDecreasJam"}));
        dev(Cmd("SetFasterUnJam2", &CommandManager::SetFasterUnJam2, {"frameWaitEachJam"}));
        dev(Cmd("SetChangePropertyBlock", &CommandManager::SetChangePropertyBlock, {"changePropertyBlock"}));
        dev(Cmd("ODChangeMpbTransfrom", &CommandManager::ODChangeMpbTransfrom, {"epsilon"}));
        dev(Cmd("ShowCountCityTileMaterial", &CommandManager::ShowCountCityTileMaterial));
        dev(Cmd("ToggleWaterPolygon", &CommandManager::ToggleWaterPolygon));
        dev(Cmd("ToggleWaterCoastPoints", &CommandManager::ToggleWaterCoastPoints));
        dev(Cmd("ToggleBeaches", &CommandManager::ToggleBeaches));
        dev(Cmd("ToggleWaterAddresses", &CommandManager::ToggleWaterAddresses));
        dev(Cmd("ToggleDeepWater", &CommandManager::ToggleDeepWater));
        dev(Cmd("ToggleSeaPolygon", &CommandManager::ToggleSeaPolygon));
        dev(Cmd("ToggleWaterPOIMarkers", &CommandManager::ToggleWaterPOIMarkers));
        dev(Cmd("ToggleRivers", &CommandManager::ToggleRivers));
        // Calls, events and popularity.
        changing(Cmd("RetestCall", &CommandManager::RetestCall));
        dev(Cmd("TryBrokeRadioTooltip", &CommandManager::TryBrokeRadioTooltip, {"howBaddTryBrake"}));
        changing(Cmd("SpawnAllWaterIncidents", &CommandManager::SpawnAllWaterIncidents));
        changing(Cmd("SpawnRandom10ProcentAllIncident", &CommandManager::SpawnRandom10ProcentAllIncident));
        dev(Cmd("SetForceToNewSystemCalculateTimeToNextIncident",
                &CommandManager::SetForceToNewSystemCalculateTimeToNextIncident, {"_value"}));
        changing(Cmd("StartEventEventZone", &CommandManager::StartEventEventZone,
                     {{"_x", 10.0f}, {"_z", -11.0f}, {"howMany", std::string("howmany_50")},
                      {"citizens", std::string("citizens_50")}}));
        changing(Cmd("StartPlaneCrashEventTest", &CommandManager::StartPlaneCrashEventTest));
        changing(Cmd("StartCampaignProtest", &CommandManager::StartCampaignProtest));
        changing(Cmd("StartEventChangePopularityEvent", &CommandManager::StartEventChangePopularityEvent, {"event_id"}));
        dev(Cmd("CheckPopularityAll", &CommandManager::CheckPopularityAll));
        dev(Cmd("CheckPopularity", &CommandManager::CheckPopularity, {"rep_id"}));
        changing(Cmd("TestSpawnAndSolve", &CommandManager::TestSpawnAndSolve,
                     {ConsoleArg("incidentID").Suggest(&CommandManager::IncidentAutocomplete)}));
        // On-site scenes.
        changing(Cmd("MakeOnSiteSuspectsImmortal", &CommandManager::MakeOnSiteSuspectsImmortal,
                     {ConsoleArg("incidentId").Suggest(&CommandManager::CurrentIncidentAutocomplete)}));
        changing(Cmd("StopAggresion", &CommandManager::StopAggresion));
        dev(Cmd("AddGizmoSphereToScene", &CommandManager::AddGizmoSphereToScene,
                {ConsoleArg("incidentId").Suggest(&CommandManager::CurrentIncidentAutocomplete), "radius"}));
        dev(Cmd("Test2TryRepairNotWorkingTeamMembers", &CommandManager::Test2TryRepairNotWorkingTeamMembers,
                {{"valueee", true}}));
        // Content import.
        dev(Cmd("ImportCalls", &CommandManager::ImportCalls, {"sheetName"}));
        dev(Cmd("ImportCalls911", &CommandManager::ImportCalls911, {"sheetName"}));
        dev(Cmd("ImportIncidents", &CommandManager::ImportIncidents));
        // Scene, memory and drawing diagnostics.
        dev(Cmd("DebugProfilingFire", &CommandManager::DebugProfilingFire, {"debuginProfiling"}));
        dev(Cmd("ODAllNewObjectSearcher", &CommandManager::ODAllNewObjectSearcher, {"helpEnum"}));
        dev(Cmd("ODIncidentListTagOptymaliz", &CommandManager::ODIncidentListTagOptymaliz));
        dev(Cmd("ODAddCanvasToUnitListInfo", &CommandManager::ODAddCanvasToUnitListInfo));
        dev(Cmd("ODListViewStopUpdate", &CommandManager::ODListViewStopUpdate));
        dev(Cmd("ODRemoveScreenEffect", &CommandManager::ODRemoveScreenEffect));
        dev(Cmd("SoundsUnMuted", &CommandManager::SoundsUnMuted, {"index", "mute", "volume"}));
        dev(Cmd("DebugOptymalizeMenuTurnOffPostProces", &CommandManager::DebugOptymalizeMenuTurnOffPostProces,
                {"turnOnOff"}));
        dev(Cmd("DebugOptymalizeCutsceneuTurnOffPostProces", &CommandManager::DebugOptymalizeCutsceneuTurnOffPostProces,
                {"turnOnOff"}));
        dev(Cmd("ClearRenderTextureFromCameras", &CommandManager::ClearRenderTextureFromCameras));
        // Road graph, path finding and points of interest.
        dev(Cmd("ShowNode", &CommandManager::ShowNode, {"id"}));
        dev(Cmd("MakeAstarSearchesExplore", &CommandManager::MakeAstarSearchesExplore));
        dev(Cmd("MakeAstarSearchesSpecific", &CommandManager::MakeAstarSearchesSpecific, {"from", "to"}));
        dev(Cmd("ODPathFinderTest", &CommandManager::ODPathFinderTest, {"option", "count"}));
        dev(Cmd("AStartForceToSearchPath", &CommandManager::AStartForceToSearchPath,
                {{"howManyTime", 1}, {"howManyTimeInOneFrame", 1}, {"waitTime", 1.0f}}));
        dev(Cmd("ODASChangeEpsilonOnePointWas", &CommandManager::ODASChangeEpsilonOnePointWas, {"epsilonValue"}));
        dev(Cmd("ODASChangeDebugHowNearonePointWas3", &CommandManager::ODASChangeDebugHowNearonePointWas3,
                {"debugHowNearonePointWas3Value"}));
        dev(Cmd("ODASCalculateOnePointWas3", &CommandManager::ODASChangeDebugHowNearonePointWas3,
                {"debugHowNearonePointWas3Value"}));
        dev(Cmd("ODASChangeDebugHowNearonePointWas4Precent", &CommandManager::ODASChangeDebugHowNearonePointWas4Precent,
                {"debugHowNearonePointWas4PrecentValue"}));
        dev(Cmd("ODASShowLogsBaseDebugLog", &CommandManager::ODASShowLogsBaseDebugLog));
        dev(Cmd("ODASShowLogsCalculateOnePointWas3", &CommandManager::ODASShowLogsCalculateOnePointWas3));
        dev(Cmd("ODPoiTypeCountCityArea", &CommandManager::ODPoiTypeCountCityArea, {"poiType"}));
        dev(Cmd("ODPoiTypeCountDistrict", &CommandManager::ODPoiTypeCountDistrict, {"poiType"}));
        dev(Cmd("ODPoiTypeTest", &CommandManager::ODPoiTypeTest, {"countTimeSearch"}));
        dev(Cmd("ODPoiTypeFastTest", &CommandManager::ODPoiTypeFastTest, {"countTimeSearch"}));
        dev(Cmd("ODPoiType", &CommandManager::ODPoiType, {"point"}));
        dev(Cmd("ODGetPOIFromAddres", &CommandManager::ODGetPOIFromAddres, {"addres"}));
        dev(Cmd("ODGetPOIDistanceFromAddres", &CommandManager::ODGetPOIDistanceFromAddres, {"addres1", "addres2"}));
        dev(Cmd("ODShowPOI", &CommandManager::ODShowPOI, {"poiType"}));
        changing(Cmd("ForTestRemoveAllStationWitchLast", &CommandManager::ForTestRemoveAllStationWitchLast));
        dev(Cmd("CityDataFuncLibraryNearByRoadVersion2Parameter",
                &CommandManager::CityDataFuncLibraryNearByRoadVersion2Parameter, {"valueNew", "which"}));
        return t;
    }();
    return table;
}

CommandManager* CommandManager::Create() {
    return engine::GameObject::Create("CommandManager")->AddComponent<CommandManager>();
}

void CommandManager::InitializeSingleton() {
    CommandSet::InitializeSingleton();
    // A spawn outside a duty is refused by the spawner with its own line.
    INCIENT_ADDER = std::make_unique<AddIncidentAtCursor>([](const std::string& id, engine::Vector3 point) {
        std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared();
        GameManager* duty = GameManager::instance();
        if (!spawner || !duty) return;
        duty->StartRoutine(IncidentSpawner::Holding(
            spawner, spawner->SpawnIncidentAt(id, point, std::make_shared<IncidentSpawner::IncidentResponse>())));
    });
    BURN_CURSOR = std::make_unique<::FireBurnCursor>();
    engine::GameObject* tracker = engine::GameObject::Create("cam-tracker").Get();
    CAM_SEQ = std::make_unique<::CameraSequenceCursor>(engine::Handle<engine::GameObject>(tracker));
}

void CommandManager::OnDestroy() {
    CommandSet::OnDestroy();
    INCIENT_ADDER.reset();
    BURN_CURSOR.reset();
    if (CAM_SEQ)
        if (engine::GameObject* tracker = CAM_SEQ->tracker.Get()) engine::Object::Destroy(tracker);
    CAM_SEQ.reset();
}

// ---- always available ----------------------------------------------------------

void CommandManager::EnableCheats() {
    RegisterCheats("EnableCheats");
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) game->cheatsUsed = true;
}

namespace {

void SaveCurrentGame(const std::string& saveName) {
    Game();
    if (!GameSaves::Save(saveName, false, "")) throw std::runtime_error("the game was not saved");
}

}  // namespace

void CommandManager::SaveGame(const std::string& fileName) {
    if (!GameSaves::IsSafeSaveName(fileName))
        throw std::invalid_argument(
            "a save name is a plain file name: no separators, \"..\", control characters or the save folder's own "
            "files");
    SaveCurrentGame(fileName);
}

void CommandManager::Save() { SaveCurrentGame(""); }

void CommandManager::ReportError() {
    ErrorHandler* reporter = ErrorHandler::instance();
    // Without an address there is nowhere to send to: one line says so, as for
    // any subsystem this build lacks.
    if (!reporter) {
        engine::Log::Error("ReportError: no error report address is configured");
        return;
    }
    reporter->ShowReport();
}

// ---- cheats ----------------------------------------------------------------------

void CommandManager::StartCall(const std::string& callID) {
    CallWindow* window = CallWindow::instance();
    if (!window) throw std::runtime_error("no call window in this scene");
    retestCallId = callID;
    StartRoutine(window->StartCall(callID, true, false, false, {}, "1"));
}

std::vector<std::string> CommandManager::CallsAutocomplete() {
    std::vector<std::string> ids;
    if (GameManager* manager = GameManager::instance())
        for (const std::string& id : manager->idCallsToLoadWhenLoading)
            if (!id.starts_with("c_op_")) ids.push_back(id);
    return ids;
}

std::vector<std::string> CommandManager::Calls911Autocomplete() {
    std::vector<std::string> ids;
    const std::string folder = engine::Resources::Root() + "/" + Config::instance().devConfig.incidents.calls911DB;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_directory() && !entry.path().filename().string().starts_with("c_op_"))
            ids.push_back(entry.path().filename().string());
    std::sort(ids.begin(), ids.end());
    return ids;
}

void CommandManager::Enable911Calls() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) {
        Log::Warning("Enabling 911 calls failed");
        return;
    }
    Log::Info("Enabled 911 calls");
    game->are991CallsEnable = true;
    game->GetCallGenerator()->AddCalls(ScenarioConversations::GetAllCallsIdsFrom911());
}

void CommandManager::DisableCalls() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) {
        Log::Warning("Calls disabling failed");
        return;
    }
    Log::Info("Calls disabled");
    game->answerCalls = false;
}

void CommandManager::FinishDuty() {
    Log::Info("FinishDuty");
    DutyController().ForceFinishDuty(ForceFinishType::SOLVE_ALL, false, "");
}

void CommandManager::SkipDuty() { DutyController().ForceFinishDuty(ForceFinishType::IGNORE_ALL, false, ""); }

void CommandManager::GameOver() { DutyController().ForceFinishDuty(ForceFinishType::SOLVE_ALL, true, ""); }

void CommandManager::SolveAllIncidents() { DutyController().FinishAllIncidents(ForceFinishType::SOLVE_ALL); }

// The spawn runs on the duty controller, frame by frame; outside a duty the
// spawner refuses it with its own log line.
void CommandManager::SpawnIncident(const std::string& incidentID) {
    std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared();
    if (!spawner) throw std::runtime_error("no incident spawner: no city is set up");
    DutyController().StartRoutine(IncidentSpawner::Holding(
        spawner, spawner->SpawnIncident(incidentID, std::make_shared<IncidentSpawner::IncidentResponse>())));
}

void CommandManager::SpawnIncidentAt(const std::string& incidentID, const std::string& districtName) {
    std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared();
    if (!spawner) throw std::runtime_error("no incident spawner: no city is set up");
    DutyController().StartRoutine(
        IncidentSpawner::Holding(spawner, spawner->SpawnIncidentInDistrict(incidentID, districtName)));
}

std::vector<std::string> CommandManager::IncidentAutocomplete() {
    std::vector<std::string> ids;
    if (IncidentsServices::incidentTypes)
        for (const auto& [id, type] : IncidentsServices::incidentTypes->incidentTypes) ids.push_back(id);
    return ids;
}

std::vector<std::string> CommandManager::DistrictsAutocomplete() {
    std::vector<std::string> names;
    GameManager* manager = GameManager::instance();
    const std::shared_ptr<CityArea> city = manager ? manager->cityArea : nullptr;
    if (!city) return names;
    for (District* district : city->LandDistricts())
        if (district) names.push_back(district->DistrictName());
    for (const auto& water : city->WaterDistricts)
        if (const WaterDistrict* district = water.Get()) names.push_back(district->DistrictName());
    return names;
}

void CommandManager::FireBurnCursor() {
    DutyController();  // no duty: the command fails
    if (BURN_CURSOR && BURN_CURSOR->Install())
        Log::Info("Fire burn cursor - RMB to start, double click for extra fire, ESC to stop");
}

void CommandManager::SpawnIncidentCursor(const std::string& incidentID) {
    DutyController();
    if (!INCIENT_ADDER) return;
    INCIENT_ADDER->incidentID = incidentID;
    if (INCIENT_ADDER->Registered()) return;
    Log::Info(fmt::format("Click RMB on map to add '{0}' incident, ESC to stop", incidentID));
    INCIENT_ADDER->Install();
}

void CommandManager::CameraSequenceCursor() {
    DutyController();
    if (CAM_SEQ && !CAM_SEQ->Registered()) {
        Log::Info("Camera sequence cursor - RMB to set point, Z/X/C/V to move through sequence");
        CAM_SEQ->Install();
    }
}

void CommandManager::FacilitiesPoiCreateCursor() {
    DutyController();
    FacilitiesManager::StartPlacingPoi(PoiType::FIRE_STATION);
}

void CommandManager::SpawnSpeedCamera() {
    DutyController();
    FacilitiesManager::StartPlacingFacilitiesObj(FacilitiesObjectType::SPEED_CAMERA);
}

void CommandManager::SpawnCcTv() {
    DutyController();
    FacilitiesManager::StartPlacingFacilitiesObj(FacilitiesObjectType::CCTV);
}

void CommandManager::SpawnDrone() {
    DutyController();
    FacilitiesManager::StartPlacingFacilitiesObj(FacilitiesObjectType::DRONE);
}

void CommandManager::ToggleGridFire() {
    DutyController();  // no duty: the command fails
    GridsParent* holder = GridsParent::instance();
    if (!holder) throw std::runtime_error("no grids holder in this scene");
    const CityTileMap* map = CityTileMap::instance();
    const GeoTile tile = map ? map->topLeftTileDebug : GeoTile{};
    holder->ToggleFireTileDebugGrid(tile.tx, tile.ty);
}

void CommandManager::StopAddingCareerPoints(bool stop) { DutyController().stopAddingCarrerPointsOnSumary = stop; }

void CommandManager::UnlockVehicle(const std::string& vehicleId) {
    Game().progressData->UnlockVehicles(DevCommands::SplitWords(vehicleId));
}

void CommandManager::UnlockAllGears() { Game().progressData->UnlockGears(GearAutocomplete()); }

void CommandManager::GiveMeTheMoney() {
    Game();
    LevelDataHelper::AddMoney(10000000);
}

void CommandManager::RemoveMeTheMoney() {
    Game();
    LevelDataHelper::AddMoney(-10000000);
}

void CommandManager::AddCareerPoints(int32_t amount) {
    Log::Info(fmt::format("LevelDataHelper.GetLevelData().CareerPoints={}", Game().CareerPoints()));
    LevelDataHelper::AddCareerPoints(amount);
}

void CommandManager::RemoveCareerPoints(int32_t amount) {
    Game();
    LevelDataHelper::RemoveCareerPoints(amount);
}

void CommandManager::AddReputation(int32_t amount) { AddDebugReputation(amount); }

void CommandManager::AddRandomSquad(const std::string& type, int32_t amount) {
    using Service = ManagementObject::ObjectType;
    static const std::map<std::string, Service> kServices = {
        {"police", Service::POLICE}, {"fire", Service::FIRE}, {"medical", Service::MEDICAL}, {"army", Service::ARMY}};
    LevelData& game = Game();
    const auto found = kServices.find(type);
    const Service service = found == kServices.end() ? Service::NONE : found->second;
    int added = 0;
    for (int32_t i = 0; i < amount; ++i) {
        if (service == Service::ARMY) {
            // The army has no shop: its squads come in the army van.
            if (std::shared_ptr<Squad> squad = InitialSquadGenerator().GenerateRandom(game, "ve_armyvan", Service::ARMY)) {
                LevelDataHelper::AddSquad(squad, nullptr);
                ++added;
            }
        } else if (LevelDataHelper::AddRandomSquad(service)) {
            ++added;
        }
    }
    Log::Info(fmt::format("Added {} units", added));
}

namespace {
// The stage of the first selected unit; none (logged) when it is on none.
OnsiteScene* SelectedUnitsStage() {
    GameManager* manager = GameManager::instance();
    std::vector<ISquadUnit*> selected = manager ? manager->SelectedUnits() : std::vector<ISquadUnit*>{};
    if (selected.empty() || !selected.front()) throw std::runtime_error("no unit selected");
    auto* stage = dynamic_cast<OnsiteScene*>(selected.front()->AtOnsite());
    if (!stage) Log::Warning("Selected unit, don't have assigned onSite'");
    return stage;
}
}  // namespace

void CommandManager::DealDamageToOnSiteSuspects(int32_t amount) {
    if (OnsiteScene* stage = SelectedUnitsStage()) stage->DealDamageToAllSuspectOnSite(amount);
}

void CommandManager::DealDamageToOnSiteMembers(int32_t amount) {
    if (OnsiteScene* stage = SelectedUnitsStage()) stage->DealDamageToAllMembersOnSite(amount);
}

void CommandManager::KillAllSuspectsOnSite() {
    if (OnsiteScene* stage = SelectedUnitsStage()) stage->KillAllSuspectOnSite();
}

void CommandManager::AddRandomSquadWithVehicle(const std::string& vehType) {
    LevelData& game = Game();
    // The generator builds a squad around any id; one the catalogue lacks
    // would put a vehicle of no type on the roster.
    if (!GameContent::instance().GetVehicleTypeById(vehType))
        throw std::invalid_argument("no vehicle type '" + vehType + "'");
    if (std::shared_ptr<Squad> squad = InitialSquadGenerator().GenerateRandom(game, vehType))
        LevelDataHelper::AddSquad(squad, nullptr);
}

namespace {

// Changes the current forecast and publishes it from the start of its series.
template <class Change>
void ChangeWeather(Change change) {
    LevelData& game = Game();
    if (!game.weatherData) throw std::runtime_error("the game has no weather forecast");
    std::shared_ptr<WeatherForecast> forecast = game.weatherData;
    change(*forecast);
    LevelDataHelper::UpdateWeatherForecast(forecast);
    LevelDataHelper::UpdateWeatherTime(0);
}

void Fill(std::vector<float>& series, float value) { std::fill(series.begin(), series.end(), value); }

}  // namespace

void CommandManager::SetWeather(float temperature, float precipitation, float windSpeed) {
    ChangeWeather([&](WeatherForecast& w) {
        Fill(w.temperature, temperature);
        Fill(w.precipitation, precipitation);
        Fill(w.windSpeed, windSpeed);
        w.changeRainToSnow = temperature < 0;
    });
}

void CommandManager::SetTemperature(float temperature) {
    ChangeWeather([&](WeatherForecast& w) {
        Fill(w.temperature, temperature);
        w.changeRainToSnow = temperature < 0;
    });
}

void CommandManager::SetPrecipitation(float amount) {
    ChangeWeather([&](WeatherForecast& w) { Fill(w.precipitation, amount); });
}

void CommandManager::SetWind(float speed, float direction) {
    ChangeWeather([&](WeatherForecast& w) {
        Fill(w.windSpeed, speed);
        Fill(w.windDir, direction);
    });
}

void CommandManager::MissionSuccess(const std::string& objId) {
    Game();
    LevelDataHelper::FinishMission(objId);
}

void CommandManager::AddExperienceToAllMembers(float value) {
    for (const auto& squad : Game().squads)
        if (squad)
            for (const auto& member : squad->members)
                if (member) member->AddExperience(value);
}

void CommandManager::AddExperienceToSelectedMember(float value) {
    Game();
    if (!LevelDataHelper::selectedMember) throw std::runtime_error("no team member is selected");
    LevelDataHelper::selectedMember->AddExperience(value);
}

void CommandManager::StopForceAreaExpand() { Game().forceAreaExpand = false; }

void CommandManager::SetIncidentsMultiplier(float multiplier) { Game().incidentsMultiplier = multiplier; }

void CommandManager::ModifyMembersAvailability(const std::string& type, int32_t min, int32_t max) {
    Game().ModifyMemberAvailability(type, min, max);
}

// ---- developer: economy and progression -----------------------------------------

void CommandManager::GiveMeTheMoneyFromMission() {
    Game();
    LevelDataHelper::AddMoneyReward(1000);
}

void CommandManager::RemoveMeTheMoneyFromMission() {
    Game();
    LevelDataHelper::AddMoneyReward(-1000);
}

void CommandManager::UnlockAllVehicle() {
    ProgressData& progress = *Game().progressData;
    for (const std::string& id : VehicleAutocomplete()) progress.UnlockVehicles({id});
}

void CommandManager::Unlock(const std::string& itemId) {
    ProgressData& progress = *Game().progressData;
    auto startsWith = [&](std::string_view prefix) { return itemId.rfind(prefix, 0) == 0; };
    if (startsWith("ve_")) {
        progress.UnlockVehicles(DevCommands::SplitCommas(itemId));
    } else if (startsWith("ge_")) {
        progress.UnlockGears(DevCommands::SplitCommas(itemId));
    } else if (startsWith("stage_")) {
        std::string stage = itemId.substr(6);
        std::transform(stage.begin(), stage.end(), stage.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        std::optional<std::int64_t> value = engine::typeOf<LevelDataCareerStage>()->EnumValueOf(stage);
        if (!value) throw std::invalid_argument("no career stage named '" + stage + "'");
        progress.Unlock(static_cast<LevelDataCareerStage>(*value));
    } else {
        try {
            std::optional<std::int64_t> value = engine::typeOf<ProgressUnlocks>()->EnumValueOf(itemId);
            if (!value || *value == static_cast<std::int64_t>(ProgressUnlocks::Nothing))
                throw std::invalid_argument(itemId);
            progress.Unlock(static_cast<ProgressUnlocks>(*value));
        } catch (const std::exception&) {
            Log::Error("trying konwert itemId to ProgressUnlocks and fail itemId=" + itemId);
        }
    }
}

void CommandManager::CheckUnitBought(const std::string& vehicleId, int32_t dutysToComplete) {
    Game();
    std::shared_ptr<Statistics> stats = LevelDataHelper::GetStatsFromLastDuties(dutysToComplete, true);
    if (!stats) throw std::runtime_error("no statistics for those duties");
    Log::Error(std::to_string(stats->GetBoughtUnitsCount(vehicleId)));
}

void CommandManager::Promote() {
    GameManager* manager = GameManager::instance();
    if (manager && manager->levelData()) LevelDataHelper::Promote();
}

void CommandManager::FinishDutyWithAddReputation() { DevCommands::FinishRunningDutyWithReputation(); }

void CommandManager::GoToDuty(int32_t number) {
    if (static_cast<int64_t>(number) - Game().dutyNumber < 1) {
        Log::Warning("You can't go back in time");
        return;
    }
    SceneLoader* loader = SceneLoader::instance();
    if (!loader) throw std::runtime_error("no scene loader to run the duty switch on");
    loader->StartRoutine(DutySwitch::SwitchDuties(number));
}

void CommandManager::EndGame() {
    bool& finishGameAfterDuty = Config::instance().devConfig.game.finishGameAfterDuty;
    finishGameAfterDuty = true;
    try {
        FinishDuty();
    } catch (...) {
        finishGameAfterDuty = false;
        throw;
    }
    finishGameAfterDuty = false;
}

void CommandManager::SpeedTheGame() { TimeController::SetTimeSpeed5(); }
void CommandManager::SetTimeSpeed1() { TimeController::SetTimeSpeed1(); }

namespace {

// A call leaves the clock at x1 once it ends; a script running whole duties
// would otherwise crawl through the rest of the duty.
class GameSpeedHold : public IUpdatable {
public:
    void CustomUpdate() override {
        GameManager* manager = GameManager::instance();
        if (!manager || manager->GetGameMode() != GameManager::GameMode::DUTY) {
            UpdateSystem::RemoveUpdateable(this);
            Log::Info("Game speed hold released");
            return;
        }
        if (TimeController::CurrentTimeSpeed() == TimeController::TimeSpeeds::ONE &&
            !DutyServices::Calls().HasCurrentConversation())
            TimeController::SetTimeSpeed5();
    }
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::NOTIFICATION; }
    std::string ToString() const override { return "GameSpeedHold"; }
};

}  // namespace

void CommandManager::ToggleActiveSMText() {
    if (DebugStoryModules* list = DebugStoryModules::instance()) {
        list->Toggle();
        return;
    }
    // Outside the gameplay scene only the setting changes; the list shows it
    // when the scene is made.
    bool& shown = Config::instance().devConfig.storyModulesConfig.printActiveStoryModules;
    shown = !shown;
    Log::Warning("ToggleActiveSMText: no story-module list in this scene");
}

void CommandManager::HoldGameSpeed() {
    // A new hold each time: the old one, if still registered, retires its slot.
    static std::unique_ptr<GameSpeedHold> hold;
    GameManager* manager = GameManager::instance();
    if (!manager || manager->GetGameMode() != GameManager::GameMode::DUTY) {
        Log::Warning("HoldGameSpeed: no duty is running");
        return;
    }
    TimeController::SetTimeSpeed5();
    hold = std::make_unique<GameSpeedHold>();
    UpdateSystem::AddUpdateable(hold.get());
    Log::Info("Game speed held at FIVE (x300, the highest) until the duty ends");
}

void CommandManager::SetInfinityDuty() {
    TimeController::SetTimeSinceDutyStart(std::numeric_limits<float>::lowest());
}

void CommandManager::SaveGameOnSlot(int32_t slot) { SaveCurrentGame(GameSaves::GetSaveFileFromSlot(slot)); }

void CommandManager::SetIncidentsFactor(float incidentFactor) { Game().incidentFactor = incidentFactor; }

void CommandManager::SetSicknessChanceGlobal(float sicknessChanceGlobal) {
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData())
        game->sicknessChanceGlobal = sicknessChanceGlobal;
}

void CommandManager::ShowCurrentWeatherTags(int32_t time) {
    Game();
    for (const auto& [tag, factor] : LevelDataHelper::GetCurrentWeatherConditions(time)) Log::Warning(tag);
}

// ---- developer: story modules and mails -----------------------------------------

void CommandManager::ActivateStoryModule(const std::string& smId) {
    Game();
    LevelDataHelper::ActivateStoryModule(smId);
}

void CommandManager::ActivateAllStoryModule() {
    for (const std::string& id : Game().GetStoryModulesIds()) LevelDataHelper::ActivateStoryModule(id);
}

namespace {

void ReplaceStoryModules(LevelData& game, const std::shared_ptr<StoryModuleListData>& list) {
    if (!list || !list->storyModules) throw std::runtime_error("the story-module list could not be read");
    game.storyModulesList = *list->storyModules;
}

}  // namespace

void CommandManager::LoadStoryModules() {
    LevelData& game = Game();
    std::optional<std::string> text = engine::Resources::LoadText("storyModules");
    if (!text) throw std::runtime_error("no packaged storyModules resource");
    ReplaceStoryModules(game, StoryModuleListData::FromXml(*text, "storyModules"));
}

void CommandManager::LoadAlphaStoryModules() {
    LevelData& game = Game();
    ReplaceStoryModules(game, StoryModuleListData::FromStreamingAssets(
                                  Config::instance().devConfig.storyModulesConfig.campaign.StoryModulesPath));
}

void CommandManager::LoadFreegameStoryModules() {
    LevelData& game = Game();
    ReplaceStoryModules(game, StoryModuleListData::FromStreamingAssets(
                                  Config::instance().devConfig.storyModulesConfig.freegame.StoryModulesPath));
}

void CommandManager::MailsSetsendAlwaysMails(bool value) {
    Config::instance().devConfig.mailConfig.sendAlwaysMails = value;
}

void CommandManager::SendMail(const std::string& type) {
    const LevelData& game = Game();
    using Builder = std::function<std::shared_ptr<MailToSend>()>;
    const std::map<std::string, Builder> builders = {
        {"welcome", [&] { return Mails::WelcomeMail(game); }},
        {"wife", [&] { return Mails::WifeSchoolVisitMail(game); }},
        {"joke", [&] { return Mails::Joke(game); }},
        {"beer", [&] { return Mails::Beer(game); }},
        {"beer2", [&] { return Mails::BeerRE(game); }},
        {"fakebomb", [] { return Mails::FakeBomb(); }},
        {"placeHolder", [] { return Mails::PlaceHolder(); }},
    };
    const auto found = builders.find(type);
    if (found != builders.end()) LevelDataHelper::AddMail(found->second());
}

void CommandManager::ShowNotification(const std::string& text, const std::string& type, float quitTime) {
    NotificationType kind = NotificationType::INFO;
    if (type == "INFO")
        kind = NotificationType::INFO;
    else if (type == "SUCCESS")
        kind = NotificationType::SUCCESS;
    else if (type == "FAILURE")
        kind = NotificationType::FAILURE;
    else
        throw std::invalid_argument("type is INFO, SUCCESS or FAILURE, not '" + type + "'");
    Notifications* panel = Notifications::instance();
    if (!panel) throw std::runtime_error("no toast panel");
    panel->Show(text, kind, quitTime);
}

// Outside the player's settings and the played list.
void CommandManager::StartTutorial(const std::string& id) { ManagementSeams::Tutorials().StartTutorialFromConsole(id); }

void CommandManager::ShowCredits() { CreditsManager::ShowCreditsAsNewScene(); }

void CommandManager::SendMail2(const std::string& id) {
    Game();
    LevelDataHelper::AddMail(Mails::ForCheat(id));
}

// ---- developer: roster and game-state inspection ----------------------------------

void CommandManager::AddInjuredMember(int32_t amount) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) return;
    for (int32_t i = 0; i < amount; ++i) {
        auto member = std::make_shared<Fireman>();
        PersonDetails::Builder person;
        member->InitNew(person);
        member->hp = static_cast<float>(GameRandom::Shared().Range(10, 80));
        member->injured = true;
        // Kept whole: an eight-bit copy would wrap after duty 255 and heal at the wrong duty.
        member->injuredOnDutyNumber = game->dutyNumber;
        game->injuredMembers.push_back(member);
        if (game->activeStatistics) {
            game->activeStatistics->SumInjuredMember(1);
            game->activeStatistics->NotifyTeamMemberEvent(member, TeamMemberEvent::TeamMemberEventType::INJURED);
        }
    }
    LevelDataHelper::UpdateInjuredMembersList();
}

void CommandManager::KillRandomSquad() {
    LevelData& game = Game();
    if (game.squads.empty()) throw std::runtime_error("the game has no squads");
    const int index = GameRandom::Shared().Range(0, static_cast<int>(game.squads.size()));
    if (game.squads[index]) game.squads[index]->MakeDead();
}

void CommandManager::LogCityName() {
    LevelData& game = Game();
    Log::Warning(fmt::format("City name: {}", game.campaignData ? game.campaignData->campaignCityName : ""));
}

void CommandManager::LogPlayerName() {
    LevelData& game = Game();
    if (!game.player) throw std::runtime_error("the game has no player");
    Log::Info(fmt::format("<color=red>{}</color>", game.player->FullName()));
}

namespace {

// Only members the class registry declares can be reached by name.
const engine::FieldInfo* GameField(const std::string& fieldName) {
    return engine::typeOf<LevelData>()->FindField(fieldName);
}

}  // namespace

void CommandManager::DebugFieldLevelData(const std::string& fieldName) {
    std::shared_ptr<LevelData> game = DevCommands::GameShared();
    const engine::FieldInfo* field = GameField(fieldName);
    if (!field) {
        Log::Error("field not exists");
        return;
    }
    Log::Info(field->Get(engine::ObjectRef::Of(game)).ToString());
}

void CommandManager::DebugSetFieldLevelDataInt(const std::string& fieldName, int32_t value) {
    std::shared_ptr<LevelData> game = DevCommands::GameShared();
    const engine::FieldInfo* field = GameField(fieldName);
    if (!field) {
        Log::Error("field not exists");
        return;
    }
    if (!field->type || field->type->kind != engine::TypeKind::Int32) {
        Log::Error("field is not int");
        return;
    }
    engine::ObjectRef ref = engine::ObjectRef::Of(game);
    Log::Info("Before =" + field->Get(ref).ToString());
    field->Set(ref, engine::Value(value));
    // Only a written field changes the game: a refused name marks nothing.
    game->cheatsUsed = true;
    Log::Info("After =" + field->Get(ref).ToString());
}

void CommandManager::CheckLevelDataNow() { Game().CheckItIsOk(); }

void CommandManager::CheckLevelData(bool checkLevelDataIsOk) { UpdateSystem::checkLevelDataIsOk = checkLevelDataIsOk; }

// ---- suggestion providers -----------------------------------------------------------

std::vector<std::string> CommandManager::VehicleAutocomplete() {
    std::vector<std::string> ids;
    for (const auto& type : GameContent::instance().allTypeVehicle)
        if (type) ids.push_back(type->Id);
    return ids;
}

std::vector<std::string> CommandManager::GearAutocomplete() {
    std::vector<std::string> ids;
    for (const auto& type : GameContent::instance().allTypeGear)
        if (type) ids.push_back(type->Id);
    return ids;
}

std::vector<std::string> CommandManager::SquadsAutocomplete() { return {"police", "fire", "medical", "army"}; }

std::vector<std::string> CommandManager::MembersAutocomplete() {
    std::vector<std::string> names;
    for (const engine::FieldInfo* field : engine::typeOf<ShopTeamMembersAvailability>()->AllFields())
        names.push_back(field->name);
    return names;
}

std::vector<std::string> CommandManager::StoryModulesAutocomplete() { return Game().GetStoryModulesIds(); }

std::vector<std::string> CommandManager::ObjectiveAutocomplete() {
    std::vector<std::string> ids;
    for (const auto& objective : Game().allObjectives)
        if (objective) ids.push_back(objective->id);
    return ids;
}

std::vector<std::string> CommandManager::MailsAutocomplete() {
    return {"welcome", "joke", "beer", "beer2", "fakebomb", "placeHolder"};
}

// ---- developer: incidents solved without a player ---------------------------------

namespace {

// The scene's solver, added to the duty controller's object when there is none.
IncidentSolver& Solver() {
    if (IncidentSolver* solver = IncidentSolver::instance()) return *solver;
    return *DutyController().gameObject()->AddComponent<IncidentSolver>();
}

}  // namespace

void CommandManager::SpawnAndSolve(const std::string& incidentID) {
    StartRoutine(Solver().SpawnAndSolve(incidentID, {"ve_polcar"}));
}

void CommandManager::SpawnAndSolveVehicles(const std::string& incidentID, const std::string& vehicles) {
    std::optional<IncidentSolverScenario> scenario = IncidentSolver::ReadTestLine(incidentID + ";" + vehicles);
    StartRoutine(Solver().SpawnAndSolve(incidentID, scenario->squads));
}
