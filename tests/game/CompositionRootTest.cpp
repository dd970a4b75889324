// The game's composition root (src/main.cpp, built here under another entry
// name) run headless inside the test process: each test looks at what the
// running game installed. Every test process runs the game once, from the
// splash scene into the main menu. A library's own install is checked beside
// that library's tests; what is here needs the libraries above it or the
// whole program's order.
#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calls/scheduler/CallServices.h"
#include "calls/conversation/Conversation.h"
#include "calls/window/CallWindow.h"
#include "calls/window/CallWindowServices.h"
#include "calls/window/CallLocationPanel.h"
#include "mapdata/poi/Location.h"
#include "calls/audio/AudioManager.h"
#include "calls/audio/NamedSounds.h"
#include "calls/radio/CallsUnitRadio.h"
#include "calls/radio/RadioMessageLibrary.h"
#include "calls/radio/RadioServices.h"
#include "calls/radio/RadioTooltip.h"
#include "calls/maptexts/SceneMarkerTextsView.h"
#include "incidents/marker/SceneMarkerTemplate.h"
#include "ui/duty/radio/RadioBar.h"
#include "city/area/District.h"
#include "incidents/live/Incident.h"
#include "model/people/Dispatcher.h"
#include "engine/core/FrameSplit.h"
#include "engine/core/Time.h"
#include "units/unit/IUnitRadio.h"
#include "incidents/live/IIncidentCallWindow.h"
#include "citybuilder/traffic/RoadblockJamController.h"
#include "mapdata/roads/NavConnection.h"
#include "model/duty/DutyServices.h"
#include "devtools/DutySwitch.h"
#include "engine/ui/Canvas.h"
#include "mapdata/districts/DistrictTag.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/nextduty/DateTimePanel.h"
#include "ui/management/nextduty/DistrictSelector.h"
#include "ui/management/nextduty/DistrictsPanel.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/management/shell/ShellPieces.h"
#include "model/duty/ISceneMarker.h"
#include "ui/management/summary/DistrictsAddView.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"
#include "model/duty/ISceneMarker.h"

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/CameraManager.h"
#include "app/config/Config.h"
#include "app/config/DevConfig.h"
#include "app/GameState.h"
#include "app/scenes/SceneAssembly.h"
#include "app/SceneLoader.h"
#include "app/GameStateServices.h"
#include "citybuilder/loading/BorderFog.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/TerrabindMaterials.h"
#include "citybuilder/loading/CityTileMaterial.h"
#include "citybuilder/loading/MapTileGridService.h"
#include "citybuilder/loading/MapWaterService.h"
#include "foundation/GeoTiling.h"
#include "mapdata/web/DataLoaderAsync.h"
#include "mapdata/water/WaterArea.h"
#include "model/game/SpawnedPois.h"
#include "city/area/MapCityAreaService.h"
#include "city/view/GameCamera.h"
#include "engine/console/Console.h"
#include "city/view/SelectionManager.h"
#include "city/view/ViewData.h"
#include "city/grids/SearchGrids.h"
#include "city/cursors/DeveloperCursors.h"
#include "city/cursors/PlacementCursors.h"
#include "incidents/facilities/FacilitiesManager.h"
#include "incidents/facilities/SellFacilityButton.h"
#include "incidents/facilities/FacilityObject.h"
#include "ui/duty/mapoverlays/FacilityHighlighters.h"
#include "devtools/CommandManager.h"
#include "mapdata/SearchGridParent.h"
#include "model/duty/CitySetUpServices.h"
#include "model/game/ModelServices.h"
#include "city/area/CityModelServices.h"
#include "calls/radio/CallsModelServices.h"
#include "units/UnitsModelServices.h"
#include "ui/toolkit/popup/ToolkitModelServices.h"
#include "citybuilder/loading/POIObject.h"
#include "mapdata/water/PortPOI.h"
#include "mapdata/MapServices.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/testing/TemporaryFolder.h"
#include "engine/log/Log.h"
#include "engine/path/Pathfinder.h"
#include "mapdata/roads/Navigation.h"
#include "mapdata/poi/POI.h"
#include "mapdata/roads/PathLineFactory.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "foundation/Seam.h"
#include "foundation/ExprErrors.h"
#include "foundation/MercatorProjection.h"
#include "foundation/MetricUnits.h"
#include "foundation/QuorvaneExpressions.h"
#include "foundation/ResourcesLoader.h"
#include "foundation/UpdateSystem.h"
#include "start/StartServices.h"
#include "mapdata/water/WaterCityHooks.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/PersonDetails.h"
#include "model/story/ScriptedEvent.h"
#include "model/squads/Squad.h"
#include "model/statistics/Statistics.h"
#include "model/people/TeamMember.h"
#include "app/VideoManager.h"
#include "city/weather/UnitInSnowManager.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/view/MapCamera.h"
#include "foundation/DisplaySettings.h"
#include "foundation/DlcBundleLoader.h"
#include "foundation/RoutineRunner.h"
#include "foundation/TemplateDatabase.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/duty/GameStep.h"
#include "model/duty/TimeController.h"
#include "start/GameSaves.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/generation/DutyConditions.h"
#include "incidents/generation/IncidentGenerators.h"
#include "model/duty/WeatherForecast.h"
#include "model/input/UserInput.h"
#include "model/input/IMapViewInput.h"
#include "model/squads/ISquadUnit.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/stage/StageHordeSites.h"
#include "story/events/LastStationEventZone.h"
#include "units/behaviours/IUnitFireGrid.h"
#include "onsite/stage/OnsiteTaskMakers.h"
#include "onsite/squads/SquadObject.h"
#include "incidents/live/Scene.h"
#include "tests/game/StagedMarker.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "incidents/live/IncidentScene.h"
#include "onsite/sideview/OnsiteBackground.h"
#include "city/view/MapCamera.h"
#include "engine/ui/UiSystem.h"
#include "model/squads/VehicleInstance.h"
#include "mapdata/roads/NavNode.h"
#include "tests/units/SceneTestSupport.h"
#include "ui/menu/room/DemoUnits.h"
#include "engine/path/GraphNode.h"
#include "units/tasks/ChaseTask.h"
#include "units/tasks/RunningAwayTask.h"
#include "units/movement/BaseMoveTask.h"
#include "units/movement/PathRequestCache.h"
#include "units/spawn/DutySquads.h"
#include "units/tasks/GenericTask.h"
#include "units/scene/GoToPOITask.h"
#include "units/scene/UnitsPoiMarkerActions.h"
#include "units/tags/UnitTag.h"
#include "ui/duty/mapoverlays/DutyTooltip.h"
#include "ui/toolkit/popup/TooltipTrigger.h"
#include "ui/menu/districts/DistrictsAddViewScreen.h"
#include "ui/duty/unitpanels/DutyUnitTagScreens.h"
#include "ui/duty/scenes/OnsitePanelPicture.h"
#include "onsite/sideview/OnsiteView.h"
#include "onsite/figures/OnsiteTooltip.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Followers.h"
#include "units/unit/Unit.h"
#include "city/area/CityArea.h"
#include "engine/path/Seeker.h"
#include "city/view/ViewportCamera.h"
#include "engine/ui/UiSystem.h"
#include "ui/toolkit/UiToolkitWiring.h"
#include "ui/toolkit/lists/ListView.h"
#include "ui/toolkit/popup/PopUpWindow.h"
#include "ui/toolkit/popup/Notifications.h"
#include "app/LEManager.h"
#include "engine/assets/Addressables.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "ui/duty/radio/AudioLibrary.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/root/InGameUIBuilder.h"
#include "city/grids/GridsParent.h"
#include "citybuilder/loading/TileGrid.h"
#include "mapdata/tiles/CityData.h"
#include "engine/core/SystemInfo.h"
#include "foundation/testing/SeamSwap.h"
#include "ui/menu/districts/DistrictsViewPanel.h"
#include "ui/menu/play/PlayMenu.h"
#include "ui/menu/scene/MenuServices.h"
#include "ui/menu/scene/MenuAudio.h"
#include "ui/menu/room/MenuEarth.h"
#include "ui/menu/room/MainMenuRoomCamera.h"
#include "ui/menu/scene/TipsManager.h"
#include "app/audio/AudioMixer.h"
#include "engine/ui/Slider.h"
#include "ui/menu/escape/MenuEscapeWindows.h"
#include "services/errors/ErrorReportWindows.h"
#include "services/analytics/AnalyticsServices.h"
#include "start/DutyPlatform.h"
#include "ui/duty/root/DutyScreens.h"
#include "ui/management/shell/ManagementDutyScreens.h"
#include "ui/toolkit/services/ToolkitDutyScreens.h"
#include "ui/menu/escape/OptionsPanel.h"
#include "ui/menu/escape/SavedGames.h"
#include "ui/menu/scenarios/ScenarioList.h"
#include "story/events/ConstructedDutyEvents.h"
#include "story/events/BigFireEvent.h"
#include "story/events/FinalChase.h"
#include "story/modules/StoryModuleServices.h"
#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"
#include "services/credits/Credits.h"
#include "services/media/StoryMedia.h"
#include "model/story/StoryModule.h"
#include "model/story/StoryServices.h"
#include "ui/duty/unitpanels/SelectedUnitPanel.h"
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"
#include "ui/duty/unitpanels/PanelUnits.h"
#include "ui/duty/unitpanels/UnitsList.h"
#include "ui/toolkit/lists/ListViewAbstract.h"
#include "city/grids/GridsParent.h"
#include "citybuilder/loading/TileGrid.h"
#include "mapdata/tiles/CityData.h"

int ControlRoomMain(int argc, char** argv);

// The incident panels' checks live with the incidents' (CompositionRootIncidentsTest.cpp).
struct IncidentPanelsProbe {
    bool newSceneCounted = false, incidentRowListed = false, sceneClickOpensThePanel = false,
         sceneLeavesTheCounter = false, callPickUpReachesTheRoot = false;
};
void CheckTheIncidentPanels(IncidentPanelsProbe& probe);

namespace {

namespace fs = std::filesystem;

// Records the scene it was ticked in.
class ProbeUpdatable : public IUpdatable {
public:
    void CustomUpdate() override { scenes.push_back(engine::SceneManager::GetActiveScene().name()); }
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::MAP_UNITS; }
    std::vector<std::string> scenes;
};

struct GameRun {
    int exitCode = -1;
    ProbeUpdatable splashProbe, menuProbe;
    bool menuProbeRegistered = false;
    // The menu scene's play menu, with its canvas and main panel shown.
    bool playMenuShown = false;
    // The menu scene's audio, globe and room camera, reached through the
    // seams and hooks the lower libraries call.
    struct MenuLook {
        bool checked = false, audioKept = false, clicksReachIt = false, dutyScreensFadeIt = false,
             roomCameraMoves = false, globeShowsPlaces = false, sameAfterTheGame = false,
             receivedCityDialogHidden = false, receivedCityDialogCancels = false;
        MenuAudio* first = nullptr;
    } menuLook;
    // The menu's windows, tried once in the menu scene.
    struct MenuWindows {
        bool tried = false;
        bool optionsOpened = false, optionsClosed = false;
        float volumeWhileDragging = -1, volumeAfterBack = -1, volumeBefore = -1;
        bool loadListShown = false, loadListNote = false, loadListHidden = false;
        std::string saveListFirstRow;
        bool savedGamesPanelFromMain = false, scenariosPanelFromMain = false, scenariosEmptyNote = false;
        std::size_t scenarioRows = 0;
    } menuWindows;
    // A game made current in the menu scene, as a start strategy would.
    std::shared_ptr<LevelData> game;
    bool delayRan = false;
    std::string delayFailureWithoutGame;
    // What the gameplay scene brought, looked at once it is the active scene.
    bool gameplayLoaded = false;
    bool gameCameraIsTheMainMapCamera = false;
    bool selectionManagerPresent = false;
    bool achievementsFollowTheDuty = false;
    // The grid the management state's camera set-up framed, from a 3 x 2 map root.
    int cameraGridW = 0, cameraGridH = 0;
    // The map root can draw the districts' borders.
    bool mapRootHasBorderLook = false;
    // Where the management state's set-up put the fog's bottom-right corner.
    std::optional<engine::Vector3> fogCorner;
    // The gameplay scene's own jam controller, and whether the duty end
    // cleared the jam grown on it.
    bool sceneHasJamController = false;
    bool dutyEndClearedTheScenesJam = false;
    // The gameplay scene's shared objects, and a cut-scene asked of the duty's platform.
    bool routineRunner = false, templateDatabase = false, dlcBundleLoader = false, videoManager = false;
    bool snowWatcherFollowsTheWeatherTime = false;
    bool templateSpawned = false, videoReachedTheManager = false, videoClipFound = false;
    // The call window in the gameplay scene and what reaches it.
    bool callWindowInScene = false, dutySeesTheRollingCall = false, escapeMenuHoldsTheCall = false;
    bool pickUpButtonShownWhileRinging = false, incidentScriptsReachTheCall = false;
    // The incident side of the duty interface as the markers and the call window reach it.
    IncidentPanelsProbe incidentPanels;
    // The audio manager of the gameplay scene and the radio around it.
    struct Radio {
        bool managerInScene = false, managementMuted = false, escapeMenuMutes = false, escapeMenuUnmutes = false;
        bool dutyStartHoldsMessages = false, unitsReadTheLibrary = false, dispatcherVoices = false;
        bool chatterClipsListed = false, barTakesReports = false, districtsGetBubbles = false;
        bool dutyEndCleansUnitBubbles = false, markersGetScreenTexts = false;
        std::string barText;
    } radio;
    // The duty's city steps on the main map camera.
    bool zoomRaised = false;
    std::size_t zoomListenersBefore = 0, zoomListenersAttached = 0, zoomListenersDetached = 0;
    bool viewDataCleared = false, filtersReset = false;
    // A game of the gameplay scene's controller, autosaved, then left for the main menu.
    std::weak_ptr<LevelData> controllersGame;
    std::string autosavePath;
    bool autosaveWritten = false;
    bool leftForTheMenu = false, backInTheMenu = false, menuHasNoGame = false, oldGameFreed = false;
    // The duty interface of the gameplay scene as the duty controller and the
    // camera manager reach it.
    struct DutyInterface {
        bool built = false;
        std::string canvasName;
        bool cameraModeWithCamera = false, overlayWithout = false;
        bool pauseIconShown = false;
        std::vector<std::string> panelCalls;
        std::size_t unitsGiven = 0;
        bool fadeInStarted = false, fadeOutStarted = false;
        bool noticeShown = false;
        std::string noticeText, noticeButton;
        bool dropPanelClosedByHover = false;
        bool radioPanelInTheExclusion = false;
        bool tagScreensFromTheDutyScreen = false;
        bool sideViewInTheIncidentPanel = false;
        bool unitsListOpened = false;
        bool unitStatusRead = false;
        bool selectionReachedThePanel = false;
        bool unitsListRow = false;
    } duty;
    // The management screen of the gameplay scene, driven through the seams it fills.
    struct Management {
        bool built = false, canvasIsTheScenes = false, canvasFollowsTheCamera = false;
        InfoType afterStartShow = InfoType::NONE, afterHide = InfoType::NONE, afterIncidentStats = InfoType::NONE;
        bool poiInManagementWhenShown = false, poiInManagementWhenHidden = true;
        bool viewOnlyEntered = false, viewOnlyLeft = false, cityAreaAsksTheScreen = false;
        int datePanelDuty = -1, storyWeatherImages = 0, storyStartDutyPresses = 0;
        bool screenHasItsDatePanel = false;
        DistrictTagServices::InfoPanel tagsSeeIncidentStats = DistrictTagServices::InfoPanel::NONE;
        bool shopsHiddenByTheMapView = false, districtClearedByTheDuty = false, districtPickedOnTheMap = false;
        int switchStartsReached = 0;
        bool dutyScreenSeesViewOnly = false;
        std::vector<bool> toolkitHeardViewOnly;
    } management;
    // The end-of-duty summary of the gameplay scene, driven through the duty
    // controller's screens and the console's duty switch.
    struct Summary {
        bool built = false, canvasIsTheScenes = false, canvasFollowsTheCamera = false;
        bool shownByTheDuty = false, overlayAnswered = false, nextDutyShown = false;
        bool closedBySwitch = false, managementShownOnClose = false;
        std::vector<bool> deploymentsStarted;
        bool addViewOpenedByManagement = false;
        bool rowTemplatesResolve = false;
    } summary;
    // The squads tab and the shops in the management screen's frames, reached
    // through the model's list events and the screen's seams.
    struct SquadsAndShops {
        bool rowFoundThroughTheSeam = false, shopRowShown = false, reserveRowShown = false;
        std::string vehicleViewName;
        bool bundleListHeard = false;
        std::string filterDotOn;
        bool districtsTabReached = false, districtRowShown = false, districtRowsClearedOnUnload = false;
        // Both district choosers list a loaded city's district; the
        // controller's request reaches the statistics' chooser.
        std::string squadsChooserOptions, statisticsChooserChoice;
    } squads;
};

struct RecordingDutyPanels : IInGameUIPanels {
    std::vector<std::string>* calls = nullptr;
    std::size_t* units = nullptr;
    void SetUnits(const std::vector<ISquadUnit*>& u) override {
        calls->push_back("SetUnits");
        *units = u.size();
    }
    void InitReinforcements() override { calls->push_back("InitReinforcements"); }
};

// The duty controller's and the camera manager's steps that reach the scene's
// duty interface.
void CheckTheDutyInterface(GameRun::DutyInterface& d) {
    InGameUI* ui = InGameUI::Current();
    engine::Widget* canvas = GameStateServices::Gameplay().GameUICanvas();
    d.built = ui != nullptr && canvas != nullptr && canvas == ui->gameUICanvas.get();
    if (canvas) d.canvasName = canvas->name;
    if (!ui) return;
    engine::Camera camera;
    GameStateServices::Gameplay().SetCanvasesCamera(&camera);
    d.cameraModeWithCamera = ui->gameUICanvas->renderMode == engine::RenderMode::ScreenSpaceCamera &&
                             ui->gameUICanvas->worldCamera.get() == &camera;
    GameStateServices::Gameplay().SetCanvasesCamera(nullptr);
    d.overlayWithout = ui->gameUICanvas->renderMode == engine::RenderMode::ScreenSpaceOverlay;

    DutyServices::Screens().ShowSpeedIcon(IDutyScreens::SpeedIcon::PAUSE);
    d.pauseIconShown = ui->timeTopImage && ui->timeTopImage->sprite && ui->timeTopImage->sprite == ui->spritePause;
    RecordingDutyPanels panels;
    panels.calls = &d.panelCalls;
    panels.units = &d.unitsGiven;
    {
        SeamSwap recording(InGameUIServices::panels, &panels);
        DutyServices::Screens().InitInGameUI();
        d.fadeInStarted = ui->showRunning();
        DutyServices::Screens().UpdateUnitsList();
        DutyServices::Screens().CloseInGameUI();
        d.fadeOutStarted = ui->hideRunning() && !ui->showRunning();
    }

    // The side panels: the units list opens from the root, a map unit's
    // status and selection reach the list and the selected-unit panel.
    ui->ShowPanel(InGameUI::EPanel::unitsList);
    d.unitsListOpened = DutyServices::Screens().UnitsListShown();
    ui->HidePanels();
    {
        auto go = engine::GameObject::Create("WiringProbeUnit");
        auto* unit = go->AddComponent<GroundFollower>();
        go->AddComponent<TaskExecuter>();
        go->AddComponent<engine::Seeker>();
        auto squad = std::make_shared<Squad>("wiring_probe", false);
        squad->Name = "Wiring probe";
        squad->vehicle = std::make_shared<VehicleInstance>("ve_polcar");
        squad->members.push_back(std::make_shared<Policeman>());
        unit->Init();
        unit->AssignSquad(squad);
        squad->unit = unit;
        d.unitStatusRead = PanelUnits::Get().Status(*unit) == UnitStatusType::IDLE;
        InGameUIServices::Panels().SetUnits({unit});
        ListViewAbstract::UpdateElementForDirtyObject(false);
        d.unitsListRow = ui->unitsList && ui->unitsList->RowOf(UnitRef{unit}) &&
                         ui->unitsList->RowOf(UnitRef{unit})->IsUnitClickedAssigned();
        unit->Select();
        d.selectionReachedThePanel = ui->selectUnitPanel && ui->selectUnitPanel->selectedUnit == unit;
        unit->Deselect();
        InGameUIServices::Panels().SetUnits({});
        ListViewAbstract::UpdateElementForDirtyObject(false);
        squad->unit = nullptr;
        engine::Destroy(go);
    }

    ui->WeatherTopBotomOnClick();
    ui->topBotomOnClickWasClickInThisFrame = false;  // as in a later frame
    DutyServices::Screens().CloseDropDownPanels();
    d.dropPanelClosedByHover = ui->weatherTopObject && !ui->weatherTopObject->activeSelf();
    if (RadioBar* radio = RadioBar::instance()) {
        radio->FindSource();
        const bool opened = radio->_radioTooltipAll->activeSelf();
        ui->topBotomOnClickWasClickInThisFrame = false;
        ui->WeatherTopBotomOnClick();
        d.radioPanelInTheExclusion = opened && !radio->_radioTooltipAll->activeSelf();
        ui->HideWeatherTopBotomObject();
        ui->topBotomOnClickWasClickInThisFrame = false;
    }
    d.tagScreensFromTheDutyScreen =
        dynamic_cast<DutyUnitTagScreens*>(&UnitTagServices::Screens()) != nullptr && DutyTooltip::instance() != nullptr;
    {
        bool picture = false;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            picture = picture || root->GetComponent<OnsitePanelPicture>() != nullptr;
        d.sideViewInTheIncidentPanel = picture && dynamic_cast<DutyOnsitePanel*>(&OnsiteView::Panel()) != nullptr &&
                                       dynamic_cast<DutyOnsiteTooltipWindow*>(&OnsiteTooltip::window.Get()) != nullptr &&
                                       !OnsiteView::Panel().ScrolledIn();
    }

    d.noticeShown = DutyServices::Screens().ShowPublicOrderPopup([] {});
    if (PopUpWindowVariables* dialog = PopUpWindow::Variables()) {
        d.noticeText = dialog->text->text;
        d.noticeButton = dialog->confirmationText->text;
        d.noticeShown = d.noticeShown && dialog->parent() == ui->gameUICanvas.get();
    }
    PopUpWindow::Hide();
}

// The management screen of the gameplay scene through every seam it fills.
void CheckTheManagementScreen(GameRun& r) {
    GameRun::Management& m = r.management;
    ManagementController* controller = ManagementController::instance();
    ManagementUI* ui = ManagementUI::instance();
    m.built = controller && ui;
    if (!m.built) return;
    engine::Widget* canvas = GameStateServices::Gameplay().ManagementCanvas();
    m.canvasIsTheScenes = canvas && canvas == ui->managementCanvas.get();
    engine::Camera uiCamera;
    GameStateServices::Gameplay().SetCanvasesCamera(&uiCamera);
    m.canvasFollowsTheCamera = ui->managementCanvas->renderMode == engine::RenderMode::ScreenSpaceCamera;
    GameStateServices::Gameplay().SetCanvasesCamera(nullptr);

    StartServices::Management().ShowManagementUI();
    m.afterStartShow = ui->CurrentInfo;
    m.poiInManagementWhenShown = IPoiMarkerActions::Current().InManagement();
    ModelScreens().ShowIncidentStats(std::nullopt, true);
    m.afterIncidentStats = ui->CurrentInfo;
    m.tagsSeeIncidentStats = DistrictTagServices::Current().CurrentInfo();
    ManagementController::ShopToggled.Invoke(ShopType::VEHICLES);
    if (ViewData::hideAllShops) ViewData::hideAllShops(false);
    m.shopsHiddenByTheMapView = !ui->vehicleShopPanel->activeSelf();

    struct DatePanel : IDateTimePanel {
        void OnManagementStarted(int32_t number) override { duty = number; }
        void ChangeWeatherImage() override { ++weatherImages; }
        int duty = -1, weatherImages = 0;
    } datePanel;
    m.screenHasItsDatePanel = dynamic_cast<DateTimePanel*>(ManagementSeams::datePanel.get()) != nullptr;
    IDateTimePanel* screenDatePanel = ManagementSeams::datePanel;
    ManagementSeams::datePanel = &datePanel;
    DutyServices::ManagementScreens().SetDateTimePanel(4);
    m.datePanelDuty = datePanel.duty;
    StoryModuleServices::Screens().ChangeWeatherImage();
    m.storyWeatherImages = datePanel.weatherImages;
    ManagementSeams::datePanel = screenDatePanel;

    // A story script's start-duty press reaches the controller's button,
    // vetoed here so the run stays in management.
    {
        engine::Subscription veto = controller->DutyStarting.Subscribe([&m](StartDutyEventArgs& args) {
            ++m.storyStartDutyPresses;
            args.canStart = false;
        });
        StoryModuleServices::Screens().StartDuty();
        controller->startDutyArgs.canStart = true;
    }

    // A district picked on the management map, then cleared by the duty start.
    GameManager* duty = GameManager::instance();
    auto districtObject = engine::GameObject::Create("WiringDistrict");
    District* district = districtObject->AddComponent<District>();
    if (duty && ManagementViewportCamera::hooks().selectDistrict) {
        const GameManager::GameMode mode = duty->GetGameMode();
        duty->SetGameMode(GameManager::GameMode::MANAGEMENT);
        controller->leftRightMoveCorutine = {};
        ManagementViewportCamera::hooks().selectDistrict(districtObject.Get());
        m.districtPickedOnTheMap = ViewData::SelectedDistrict() == district;
        duty->SetGameMode(mode);
    }
    DutyServices::ManagementScreens().ClearDistrictSelection();
    m.districtClearedByTheDuty = ViewData::SelectedDistrict() == nullptr;
    engine::Destroy(districtObject.Get());

    engine::Subscription toolkitViewOnly = DutyServices::ManagementScreens().viewOnlyChange().Subscribe(
        [&m](bool viewOnly) { m.toolkitHeardViewOnly.push_back(viewOnly); });
    DutyServices::ManagementScreens().ChangeViewOnly(true);
    m.viewOnlyEntered = DutyServices::ManagementScreens().IsViewOnly();
    m.dutyScreenSeesViewOnly =
        &DutyServices::ManagementScreens().viewOnlyChange() == &ManagementController::viewOnlyChange;
    auto area = std::make_shared<CityArea>();
    LevelDataHelper::CityAreaChanged.Invoke(area);
    m.cityAreaAsksTheScreen = area->Duty().ManagementViewOnly();
    DutyServices::ManagementScreens().ChangeViewOnly(false);
    m.viewOnlyLeft = !DutyServices::ManagementScreens().IsViewOnly() && !area->Duty().ManagementViewOnly();
    toolkitViewOnly.Disconnect();

    DutyServices::ManagementScreens().HideManagementUI();
    m.afterHide = ui->CurrentInfo;
    m.poiInManagementWhenHidden = IPoiMarkerActions::Current().InManagement();

    // The duty switch presses the management start (vetoed here, so nothing starts).
    auto veto = controller->DutyStarting.Subscribe([&m](StartDutyEventArgs& args) {
        ++m.switchStartsReached;
        args.canStart = false;
    });
    DutySwitch::Screens().StartDuty();
}

void CheckTheDutySummary(GameRun& r) {
    GameRun::Summary& s = r.summary;
    DutySummary* summary = DutySummary::instance();
    s.built = summary != nullptr;
    if (!s.built) return;
    s.canvasIsTheScenes = GameStateServices::Gameplay().DutySummaryCanvas() == summary->dutySummaryCanvas.get();
    engine::Camera uiCamera;
    GameStateServices::Gameplay().SetCanvasesCamera(&uiCamera);
    auto* canvas = dynamic_cast<engine::Canvas*>(summary->dutySummaryCanvas.get());
    s.canvasFollowsTheCamera = canvas && canvas->renderMode == engine::RenderMode::ScreenSpaceCamera;
    GameStateServices::Gameplay().SetCanvasesCamera(nullptr);

    DutyServices::ManagementScreens().ActivateSummaryOverlay(DutySummaryState::REGULAR);
    DutyServices::ManagementScreens().FillSummaryLists();
    DutyServices::ManagementScreens().ShowSummary(DutySummaryState::REGULAR, "");
    s.shownByTheDuty = summary->Visible() && summary->summaryState == DutySummaryState::REGULAR;
    s.overlayAnswered = DutyServices::ManagementScreens().SummaryOverlayShown();
    s.nextDutyShown = summary->nextDutyButton->activeInHierarchy();

    // Closed by the console's switch: management comes back and the next
    // duty's management phase starts (recorded here, not run).
    struct Deployments : IStartDutyController {
        void StartInManagementDeployment(bool justLoaded) override { calls.push_back(justLoaded); }
        std::vector<bool> calls;
    } deployments;
    IStartDutyController* before = StartServices::duty;
    StartServices::duty = &deployments;
    DutyServices::ManagementScreens().HideManagementUI();
    DutySwitch::Screens().CloseSummary();
    StartServices::duty = before;
    s.closedBySwitch = !summary->Visible();
    ManagementController* controller = ManagementController::instance();
    s.managementShownOnClose = controller && controller->showManagementUI;
    s.deploymentsStarted = deployments.calls;

    // The management controller's district purchase opens the summary's view.
    struct View : IDistrictsAddView {
        void Activate(bool, const std::shared_ptr<DistrictsData>&, int32_t, const std::vector<int64_t>&) override {
            opened = true;
        }
        bool opened = false;
    } view;
    {
        SeamSwap recording(DistrictsAddViewService::view, &view);
        ManagementSeams::AddDistricts().ShowAddDistrictPanel();
    }
    s.addViewOpenedByManagement = view.opened;

    // The rows of the summary's lists and of the hospital lists.
    s.rowTemplatesResolve = true;
    for (const char* name : {"IncidentLabelNew", "TeamMemberNotification", "TeamMemberInjuredGridLabel"})
        s.rowTemplatesResolve = s.rowTemplatesResolve && UiTemplateDatabase::Main().Spawn(name) != nullptr;
}

// In the gameplay scene's first frame: its shared objects, the duty's city
// and platform steps, then a game of its controller autosaved and left for the
// main menu.
void CheckTheSquadsAndShops(GameRun& r) {
    GameRun::SquadsAndShops& s = r.squads;
    ManagementUI* ui = ManagementUI::instance();
    if (!ui) return;
    auto game = std::make_shared<LevelData>();
    std::optional<SeamSwap<SeamFn<std::shared_ptr<LevelData>()>>> current;
    current.emplace(LevelDataHelper::levelDataProvider(), [game] { return game; });
    auto squad = std::make_shared<Squad>("wiring", false);
    squad->Name = "Wiring";
    squad->vehicle = std::make_shared<VehicleInstance>(VehicleInstance::FALLBACK_TYPE_ID);
    game->squads.push_back(squad);
    LevelDataHelper::UpdateSquadList();
    s.rowFoundThroughTheSeam = ManagementSeams::SquadsPanel().GetNewSquadLabel(squad) != nullptr;
    const std::vector<std::shared_ptr<VehicleInstance>> offers = {
        std::make_shared<VehicleInstance>(VehicleInstance::FALLBACK_TYPE_ID)};
    LevelDataHelper::UpdateVehicleShop.Invoke(offers);
    LevelDataHelper::UpdateVehicleReserve.Invoke(offers);
    const std::string row = std::string("Content/") + VehicleInstance::FALLBACK_TYPE_ID;
    s.shopRowShown = ui->vehicleShopPanel->Find("VehicleShop/" + row) != nullptr;
    s.reserveRowShown = ui->vehicleShopPanel->Find("VehicleReserve/Content/VehicleGridLabel") != nullptr;
    ManagementSeams::MemberViews().ShowVehicleOfSquad(squad);
    if (auto* name = dynamic_cast<engine::Text*>(ui->vehicleShopPanel->Find("VehicleTagShow/NameText")))
        s.vehicleViewName = name->text;
    s.bundleListHeard = LevelDataHelper::PredefinedSquadListUpdate.HasListeners() &&
                        ui->predefinedSquadsPanel->Find("PredefinedSquads/Content") != nullptr;
    ManagementController::instance()->FilterSquads(ManagementObject::ObjectType::ARMY);
    for (const char* mode : {"NONE", "POLICE", "MEDICAL", "FIRE", "ARMY"})
        if (engine::Widget* dot = ui->squadsPanel->Find(std::string("SquadFilterButtons/Filter") + mode + "/SelectionDot");
            dot && dot->activeSelf())
            s.filterDotOn += mode;
    ManagementController::instance()->FilterSquads(ManagementObject::ObjectType::NONE);
    // The controller's city load and unload reach the districts tab's rows.
    s.districtsTabReached = ManagementSeams::Districts().HasDistrictsPanel();
    if (DistrictsPanel* tab = DistrictsPanel::instance()) {
        auto cityObject = engine::GameObject::Create("wiring city");
        auto* city = cityObject->AddComponent<CityArea>();
        auto districtObject = engine::GameObject::Create("wiring district");
        auto* district = districtObject->AddComponent<District>();
        district->DistrictBounds = std::make_shared<DistrictBounds>();
        city->Districts = {engine::Handle<District>(district)};
        district->DistrictBounds->id = 77;
        district->DistrictBounds->SetName("Wiring district");
        ManagementController::instance()->FinishLoadingCityData(city->SharedHandle());
        s.districtRowShown = tab->GetLabel(district) != nullptr;
        ManagementController* c = ManagementController::instance();
        // After the first option, all districts.
        if (auto chooser = c->districtSelector.lock())
            for (std::size_t i = 1; i < chooser->dropdown->options.size(); ++i)
                s.squadsChooserOptions += chooser->dropdown->options[i].text + ";";
        c->SetDistrictSelectorSquad(77);
        c->ShowIncidentStats(77, false);
        if (auto chooser = c->districtSelectorStatistic.lock(); chooser && !chooser->dropdown->options.empty())
            s.statisticsChooserChoice = chooser->dropdown->options[static_cast<std::size_t>(chooser->dropdown->value())].text;
        ManagementSeams::Districts().DistrictsUnloaded();
        s.districtRowsClearedOnUnload = tab->GetLabel(district) == nullptr;
    }
    current.reset();
    LevelDataHelper::SquadListUpdate.Invoke({}, false);
    LevelDataHelper::UpdateVehicleShop.Invoke({});
    LevelDataHelper::UpdateVehicleReserve.Invoke({});
}

void CheckTheGameplaySceneServices(GameRun& r) {
    CheckTheManagementScreen(r);
    CheckTheSquadsAndShops(r);
    CheckTheDutySummary(r);
    r.routineRunner = RoutineRunner::instance() != nullptr;
    r.dlcBundleLoader = DlcBundleLoader::instance() != nullptr;
    if (TemplateDatabase* templates = TemplateDatabase::instance()) {
        r.templateDatabase = true;
        templates->AddToDatabase("WiringProbe", [](engine::GameObject&) {});
        engine::Handle<engine::GameObject> copy = templates->Spawn("WiringProbe");
        r.templateSpawned = copy.Get() != nullptr;
        TemplateDatabase::Despawn(copy.Get());
    }
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (root && root->GetComponentInChildren<VideoManager>()) r.videoManager = true;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (auto* snow = root ? root->GetComponentInChildren<UnitInSnowManager>() : nullptr) {
            // Outside a duty no weather time buries anything, whatever it held.
            snow->_unitInSnowActive = true;
            LevelDataHelper::WeatherTimeChanged.Invoke(0);
            r.snowWatcherFollowsTheWeatherTime = !snow->_unitInSnowActive;
        }
    {
        engine::LogCapture log;
        DutyServices::Platform().PlayVideo("End_Game_V1", nullptr);
        r.videoReachedTheManager = log.Contains(engine::LogLevel::Info, "PlayVideo videoName=End_Game_V1");
        r.videoClipFound = r.videoReachedTheManager && log.Count(engine::LogLevel::Error) == 0;
    }

    CameraManager* cameras = CameraManager::instance();
    if (auto* camera = cameras ? dynamic_cast<MapCamera*>(cameras->gameCamera) : nullptr) {
        camera->CurrentCameraDistance = -1;
        DutyServices::City().RaiseCameraZoom();
        r.zoomRaised = camera->CurrentCameraDistance == camera->Position().y;
        r.zoomListenersBefore = camera->OnZoomChanged.SubscriberCount();
        DutyServices::City().AttachPathLineWidth(true);
        DutyServices::City().AttachPathLineWidth(true);
        r.zoomListenersAttached = camera->OnZoomChanged.SubscriberCount();
        DutyServices::City().AttachPathLineWidth(false);
        r.zoomListenersDetached = camera->OnZoomChanged.SubscriberCount();
    }
    ViewData::ChangeFilter(false, ManagementObject::ObjectType::POLICE);
    DutyServices::City().ClearViewData();
    r.viewDataCleared = ViewData::CurrentFilterMode() == ManagementObject::ObjectType::NONE;
    ViewData::ChangeFilter(false, ManagementObject::ObjectType::FIRE);
    DutyServices::City().ResetMapFilters();
    r.filtersReset = ViewData::CurrentFilterMode() == ManagementObject::ObjectType::NONE;

    GameManager* duty = GameManager::instance();
    if (!duty) return;
    auto game = std::make_shared<LevelData>();
    game->districtsData = std::make_shared<DistrictsData>();
    auto district = std::make_shared<DistrictBounds>();
    district->id = 77;
    game->districtsData->areas.push_back(district);
    duty->SetLevelData(game);
    r.controllersGame = game;
    r.autosavePath = GameSaves::GetAutosavePath(*game);
    try {
        DutyServices::Platform().Autosave(*game);
        r.autosaveWritten = true;
    } catch (const std::exception&) {
    }
    game.reset();
    duty->ExitToMainMenu();
    r.leftForTheMenu = true;
}

// The gameplay scene's audio manager answers the escape menu and the duty
// start; the units' radio, the dispatchers' voices, the chatter clips, the bar
// and the districts' bubbles are the radio's.
void CheckTheRadio(GameRun& r) {
    GameRun::Radio& radio = r.radio;
    AudioManager* audio = AudioManager::instance();
    radio.managerInScene = audio != nullptr;
    if (audio) {
        radio.managementMuted = audio->IsMutedBy(AudioManager::MuteReason::MANAGEMENT_UI);
        GameStateServices::muteForEscMenu(true);
        radio.escapeMenuMutes = audio->IsMutedBy(AudioManager::MuteReason::ESC_MENU) && audio->callAudio.mute();
        GameStateServices::muteForEscMenu(false);
        radio.escapeMenuUnmutes = !audio->IsMutedBy(AudioManager::MuteReason::ESC_MENU);
        DutyServices::Calls().SetLastRadioMessageTime(engine::Time::realtimeSinceStartupAsDouble());
        RadioMessage other;
        radio.dutyStartHoldsMessages = audio->IsPlayingSameOneShotRadioMessage(&other);
        audio->lastMessageTime2 = -1000;
    }
    const UnitRadioMessage* go = UnitRadioServices::Radio().GetMessage("go");
    radio.unitsReadTheLibrary = go && go->useTooltip && go->useRadioBar && UnitRadioServices::Radio().GetMessage("polreq")->toolTipStay;
    radio.dispatcherVoices = !ModelDispatchers().DispatcherVoiceIds(true).empty() &&
                             ModelDispatchers().DispatcherVoiceIds(false) == RadioMessageLibrary::Main().messageDispatcherIDMale;
    radio.chatterClipsListed = AudioServices::NamedSounds().GetAll("Audio/Radio/chatter").size() == 4;
    if (RadioBar* bar = RadioBar::instance()) {
        const std::size_t before = bar->radioMessages.size();
        RadioServices::Bar().NewReport(*RadioMessageLibrary::Main().GetMessage("go"), "rvoice_go_1", {});
        radio.barTakesReports = bar->radioMessages.size() == before + 1;
        radio.barText = bar->newestMessageText->text;
        bar->ClearBar();
    }
    auto probe = engine::GameObject::Create("RadioProbeDistrict");
    District* district = probe->AddComponent<District>();
    radio.districtsGetBubbles = dynamic_cast<RadioTooltip*>(district->RadioTolTip.Get()) != nullptr;
    engine::Destroy(probe.Get());
    radio.dutyEndCleansUnitBubbles = dynamic_cast<CallsUnitRadio*>(&UnitRadioServices::Radio()) != nullptr;
    // The markers' points and name labels are drawn as the bubbles are.
    engine::Handle<engine::GameObject> marker = SceneMarkerTemplate::Spawn(nullptr);
    radio.markersGetScreenTexts = marker->GetComponent<SceneMarkerTextsView>() != nullptr;
    engine::Destroy(marker.Get());
}

// A call made in code stands in the scene's call window while the installed
// services are asked about it.
void CheckTheCallWindow(GameRun& r) {
    CallWindow* window = CallWindow::instance();
    r.callWindowInScene = window != nullptr;
    if (!window) return;
    auto call = std::make_shared<Conversation>("c_wiring_probe");
    call->rolling = true;
    window->currentConv = call;
    window->displayedConversation = call;
    r.dutySeesTheRollingCall = DutyServices::Calls().IsRollingConversation();
    if (IDutyController* duty = GameStateServices::dutyController) {
        duty->SetConversationRolling(false);
        r.escapeMenuHoldsTheCall = !call->rolling && window->gameStopped;
        duty->SetConversationRolling(true);
    }
    CallWindowServices::Screens().ShowNewConversationButton(35);
    // The duty interface's new-call button (the window's own stand-in without one).
    InGameUI* hud = InGameUI::Current();
    r.pickUpButtonShownWhileRinging = hud && hud->newIncidentsButtonsPanel
                                          ? hud->newIncidentsButtonsPanel->NewCallShown()
                                          : window->pickUpBtn->activeSelf();
    CallWindowServices::Screens().HideNewConversationButton();
    r.incidentScriptsReachTheCall =
        IncidentsServices::CallWindow().IncreaseCorrectAnswer() && call->amountOfCorrectAnswer == 1;
    window->currentConv.reset();
    window->displayedConversation.reset();
}

// The menu audio behind the game-state services, the click hook and the duty
// screens' levels; the play menu's globe and room camera.
void CheckTheMenuLook(GameRun::MenuLook& m) {
    m.checked = true;
    MenuAudio* audio = MenuAudio::instance();
    if (!audio) return;
    m.audioKept = true;
    m.first = audio;
    m.clicksReachIt = ButtonAssignment::hooks.menuAudio && ButtonAssignment::hooks.menuAudio() == audio;
    const float target = audio->musicTargetVolume;
    DutyServices::ToolkitScreens().SetMenuMusicVolume(0.25f);
    GameStateServices::MenuAudio().SetBackgroundVolume(0.5f, false);
    m.dutyScreensFadeIt = audio->musicTargetVolume == 0.25f && audio->backgroundTargetVolume == 0.5f;
    DutyServices::ToolkitScreens().SetMenuMusicVolume(target);
    GameStateServices::MenuAudio().SetBackgroundVolume(1, false);
    if (MainMenuRoomCamera* room = MainMenuRoomCamera::instance()) {
        MenuServices::RoomCamera().CenterOnScreen();
        m.roomCameraMoves = !room->idleSway;
        MenuServices::RoomCamera().MakeIdle();
    }
    if (MenuEarth* earth = MenuEarth::instance()) {
        MenuServices::Globe().ShowPlace(43.7f, 7.4f);
        m.globeShowsPlaces = dynamic_cast<ShowPlaceState*>(earth->currentState.get()) != nullptr;
        MenuServices::Globe().Idle();
    }
    // The received-city dialog stands in the menu, hidden, its cancel bound.
    if (PlayMenu* menu = PlayMenu::instatnce; menu && menu->receivedCityPopUp.root) {
        ReceivedCityPopUp& dialog = menu->receivedCityPopUp;
        m.receivedCityDialogHidden = !dialog.root->activeSelf() && dialog.root->parent() == menu->canvas.get();
        dialog.root->SetActive(true);
        dialog.cancelBtn->Press();
        m.receivedCityDialogCancels = !dialog.root->activeSelf();
        dialog.root->SetActive(false);
    }
}

// The options window, the save and load lists through the escape menu's
// windows, and the main panel's saved-games and scenarios buttons.
void CheckTheMenuWindows(GameRun::MenuWindows& w) {
    w.tried = true;
    IEscapeMenuWindows& windows = GameStateServices::Windows();
    windows.ActivateOptions();
    w.optionsOpened = windows.IsOptionsActive();
    if (auto* menuWindows = dynamic_cast<MenuEscapeWindows*>(&windows)) {
        OptionsPanel* options = menuWindows->Options();
        w.volumeBefore = AudioMixer::main();
        options->audioOptions.mainSlider->SetValue(0.31f);
        w.volumeWhileDragging = AudioMixer::main();
        options->Back();
        w.volumeAfterBack = AudioMixer::main();
        w.optionsClosed = !windows.IsOptionsActive();
        windows.ActivateLoadList();
        PlayMenuPanelLoadGame* load = menuWindows->LoadList();
        w.loadListShown = load->IsShown();
        w.loadListNote = load->rows.empty() && load->emptyNote->activeSelf();
        windows.DeactivateLoadList();
        w.loadListHidden = !load->IsShown();
        windows.ActivateSaveList();
        PlayMenuPanelLoadGame* save = menuWindows->SaveList();
        if (!save->rows.empty()) w.saveListFirstRow = save->rows.front()->root->name;
        windows.DeactivateSaveList();
    }
    if (PlayMenu* menu = PlayMenu::instatnce) {
        menu->mainPanel.LoadBtn();
        w.savedGamesPanelFromMain = menu->IsCurrentPanel(menu->loadGamePanel.get());
        menu->mainPanel.ScenariosBtn();
        w.scenariosPanelFromMain = menu->IsCurrentPanel(menu->scenariosPanel.get());
        w.scenarioRows = menu->scenariosPanel->rows.size();
        w.scenariosEmptyNote = menu->scenariosPanel->emptyNote->activeSelf();
        menu->SetPanel(&menu->mainPanel, nullptr);
    }
}

GameRun& RunGameOnce() {
    static GameRun* run = [] {
        auto* r = new GameRun();
        // A temporary per-user folder, removed when the test process ends
        // (the checks read what the run wrote); the web-service lists name a
        // local port nothing listens on, and no other host may be asked.
        static const engine::testing::TemporaryFolder folder("wiring");
        const fs::path& user = folder.path();
        fs::remove_all(user);
        fs::create_directories(user / "Config");
        // The developer document the game reads at start-up.
        std::ofstream(user / "Config" / "devConfig.json")
            << R"({"overrideProdConfigVersion": )" << DevConfig::curentVersionConfig
            << R"(, "devCommands": true, "runInBackground": false, "cityGeometry": {"quadSize": 8}, )"
            << R"("webService": {"cdnAdresses": ["127.0.0.1:9/cdn"], "storageAddresses": ["127.0.0.1:9/st"], )"
            << R"("generateAddresses": ["127.0.0.1:9/gen"]}})";

        UpdateSystem::AddUpdateable(&r->splashProbe);  // queued before any dispatcher exists
        engine::Subscription frames = engine::Engine::onFrameEnd.Subscribe([r] {
            if (engine::SceneManager::GetActiveScene().name() == ManagementState::GAMEPLAY_SCENE) {
                if (r->gameplayLoaded) return;
                r->gameplayLoaded = true;
                CameraManager* cameras = CameraManager::instance();
                r->gameCameraIsTheMainMapCamera =
                    cameras && dynamic_cast<GameCamera*>(cameras->gameCamera) != nullptr &&
                    cameras->currentCamera == cameras->gameCamera;
                r->selectionManagerPresent = SelectionManager::instance() != nullptr;
                if (RoadblockJamController* jams = RoadblockJamController::instance()) {
                    r->sceneHasJamController = true;
                    auto from = NavNode::Create(91, {}, nullptr, false);
                    auto to = NavNode::Create(92, {}, nullptr, false);
                    auto road = std::make_shared<NavConnection>(91, false, from.get(), to.get(), nullptr, 0, false,
                                                                100.0f, std::nullopt, "", 1);
                    jams->StartCongestion(road, false, 300);
                    road->congestion[0] = 3;
                    DutyServices::City().ClearAllCongestion();  // what the duty end calls
                    r->dutyEndClearedTheScenesJam = road->congestion[0] == 0 && jams->ongoingJams.empty();
                }
                if (GameManager* duty = GameManager::instance())
                    r->achievementsFollowTheDuty = duty->ManagementStarted.SubscriberCount() > 0 &&
                                                   duty->DutyEnded.SubscriberCount() > 0 &&
                                                   duty->DutyStarted.SubscriberCount() > 0;
                if (CityTileMap* map = CityTileMap::instance()) {
                    r->mapRootHasBorderLook = map->worldMaterials && map->worldMaterials->tagMaterial &&
                                              map->waterMaterials && map->waterMaterials->tagMaterial &&
                                              map->waterMaterials->waterDistrictMaterial;
                    map->gridSpanW = 3;
                    map->gridSpanH = 2;
                    GameStateServices::Gameplay().InitGameCamera();
                    GameStateServices::Gameplay().SetBorderFogToGrid();
                    if (auto* fog = map->gameObject()->GetComponentInChildren<BorderFog>())
                        r->fogCorner = fog->botRightBorder->position();
                    if (auto* camera = cameras ? dynamic_cast<GameCamera*>(cameras->gameCamera) : nullptr) {
                        r->cameraGridW = camera->gridW;
                        r->cameraGridH = camera->gridH;
                    }
                }
                CheckTheRadio(*r);
                CheckTheDutyInterface(r->duty);
                CheckTheGameplaySceneServices(*r);
                CheckTheCallWindow(*r);
                CheckTheIncidentPanels(r->incidentPanels);
                return;
            }
            if (r->leftForTheMenu && !r->backInTheMenu &&
                engine::SceneManager::GetActiveScene().name() == MainMenuState::MAIN_MENU_SCENE) {
                r->backInTheMenu = true;
                // One menu audio for the run: the menu scene loaded again keeps the first.
                r->menuLook.sameAfterTheGame = r->menuLook.first && MenuAudio::instance() == r->menuLook.first;
                r->menuHasNoGame = LevelDataHelper::GetLevelData() == nullptr;
                r->oldGameFreed = r->controllersGame.expired();
                return;
            }
            if (engine::SceneManager::GetActiveScene().name() != MainMenuState::MAIN_MENU_SCENE) return;
            if (r->delayRan && !r->gameplayLoaded) {
                engine::SceneManager::LoadScene(ManagementState::GAMEPLAY_SCENE);
                return;
            }
            if (PlayMenu* menu = PlayMenu::instatnce)
                r->playMenuShown = r->playMenuShown || (menu->canvas && menu->IsCurrentPanel(&menu->mainPanel) &&
                                                        menu->mainPanel.IsShown());
            if (r->playMenuShown && !r->menuLook.checked) CheckTheMenuLook(r->menuLook);
            if (r->playMenuShown && !r->menuWindows.tried) CheckTheMenuWindows(r->menuWindows);
            if (!r->menuProbeRegistered) {
                r->menuProbeRegistered = true;
                UpdateSystem::AddUpdateable(&r->menuProbe);
                return;
            }
            if (r->menuProbe.scenes.empty() || r->delayRan) return;
            // A script postpones its work by two duties in the running game.
            QuorvaneExpressions expressions;
            try {
                expressions.Run(ExprContext{QuorvaneExpressions::EMPTY_FUNC_LIB()}, "Delay(2 < 3, 2)", true);
            } catch (const std::exception& e) {
                r->delayFailureWithoutGame = e.what();
            }
            r->game = std::make_shared<LevelData>();
            r->game->dutyNumber = 3;
            std::shared_ptr<LevelData> current = r->game;
            LevelDataHelper::levelDataProvider() = [current] { return current; };
            expressions.Run(ExprContext{QuorvaneExpressions::EMPTY_FUNC_LIB()}, "Delay(2 < 3, 2)", true);
            r->delayRan = true;
        });
        std::string program = "controlroom";
        std::vector<std::string> args = {program,         "--headless",  "--frames", "480", "--user-dir",
                                         user.string(),   "--only-host", "127.0.0.1"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        r->exitCode = ControlRoomMain(static_cast<int>(argv.size()), argv.data());
        frames.Disconnect();
        return r;
    }();
    return *run;
}

TEST(CompositionRoot, DispatcherTicksUpdatablesInTheGameScenes) {
    GameRun& run = RunGameOnce();
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_FALSE(run.splashProbe.scenes.empty()) << "no dispatcher ticked in the splash scene";
    EXPECT_EQ(run.splashProbe.scenes.front(), "SplashScene");
    ASSERT_TRUE(run.menuProbeRegistered) << "the game never reached the main menu";
    ASSERT_FALSE(run.menuProbe.scenes.empty()) << "no dispatcher ticked in the menu scene";
    EXPECT_EQ(run.menuProbe.scenes.front(), MainMenuState::MAIN_MENU_SCENE);
}

TEST(CompositionRoot, ScriptDelayQueuesOnTheCurrentGame) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.delayRan);
    EXPECT_EQ(run.delayFailureWithoutGame, "Delay invoked without a running game");
    ASSERT_EQ(run.game->eventQueue.size(), 1u);
    const ScriptedEvent& queued = *run.game->eventQueue.front();
    EXPECT_EQ(queued.DutyToHappen, 5);
    EXPECT_FALSE(queued.ContextText.empty());
    LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
}

TEST(CompositionRoot, ConfigurationReachesTheEngineAndTheMapUnits) {
    GameRun& run = RunGameOnce();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(engine::Application::RunInBackground());
    EXPECT_EQ(engine::FrameSplit::splitter(), &GameStep::SplitFrame) << "fast frames step the game in equal steps";
    EXPECT_EQ(Config::instance().devConfig.cityGeometry.quadSize, 8);
    MetricUnits::CleanStatic();
    EXPECT_FLOAT_EQ(MetricUnits::METERS_PER_UNIT(), MercatorProjection::resolution(MetricUnits::kCityZoom) / 8);
}

TEST(CompositionRoot, CleanUpsBeforeTheGameplaySceneReachEveryOwner) {
    RunGameOnce();
    ProbeUpdatable queued;
    UpdateSystem::AddUpdateable(&queued);
    ResourcesLoader::listAudioClipNotInCashe.Add("left_over", nullptr);
    auto roadNode = NavNode::Create(7, {}, nullptr, false);
    Navigation::navnodes[7] = roadNode.get();
    struct Provider : POI {
        Provider() : POI(nullptr, 4) {}
        void Init(std::int64_t) override {}
        void SpawnPois(engine::GameObject*) override {}
    } provider;
    PathLineFactory::CreateLine({{0, 0, 0}, {1, 0, 0}}, "left over", PathLineFactory::PathLineType::OUTER, nullptr,
                                false);
    SceneLoader::ODCleanStatic1All();
    EXPECT_TRUE(POI::AllPOI().empty());
    EXPECT_TRUE(PathLineFactory::allPathLineFromFactory().empty());
    EXPECT_EQ(UpdateSystem::PendingAdds(), 0u);
    EXPECT_EQ(ResourcesLoader::listAudioClipNotInCashe.Count(), 0);
    EXPECT_TRUE(NavNode::AllNavNodes().empty());
    EXPECT_TRUE(Navigation::navnodes.empty());
}

// The map root's services are called as the map root calls them, on a map
// root of their own: each must do its work, which no default does.
TEST(CompositionRoot, MapRootServicesLayThePicturesLoadTheWaterAndBuildTheCityArea) {
    RunGameOnce();
    auto childNamed = [](engine::GameObject* root, const std::string& name) -> engine::GameObject* {
        for (engine::Transform* child : root->transform()->children())
            if (child->gameObject()->name == name) return child->gameObject();
        return nullptr;
    };
    engine::Handle<engine::GameObject> root(engine::GameObject::Create("WiringMapRoot"));
    const GeoTile topLeft = GeoTiling().tileForLatLon(43.73, 7.42, DataLoaderAsync::ZOOM);

    // The pictures: a grid of the asked span under the map root, with the
    // configured quad size, not complete before any picture came; released with it.
    IMapTileGrid& grid = MapRootServices::TileGrid();
    grid.Start(root->transform(), topLeft, 2, 1);
    engine::GameObject* laid = childNamed(root.Get(), "tileGrid");
    ASSERT_NE(laid, nullptr) << "the map root lays the pictures";
    TileGrid* tiles = laid->GetComponent<TileGrid>();
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->w, 2);
    EXPECT_EQ(tiles->h, 1);
    EXPECT_EQ(tiles->quadSize, 8.0f) << "the developer document's quad size";
    EXPECT_FALSE(grid.GridComplete()) << "no picture has arrived yet";
    grid.Release();

    // The water: loaded by a loader under the map root, handed over when done
    // (the default hands over none at once); without a map root none, said as an error.
    IMapWater& water = MapRootServices::Water();
    int handed = 0;
    water.StartLoading(root->transform(), topLeft, 1, 1, false, [&](std::shared_ptr<WaterArea>) { ++handed; });
    EXPECT_NE(childNamed(root.Get(), "waterLoader"), nullptr) << "the map root loads the water tiles of its grid";
    {
        engine::LogCapture log;
        int withoutRoot = 0;
        water.StartLoading(nullptr, topLeft, 1, 1, false, [&](std::shared_ptr<WaterArea> area) {
            withoutRoot += area ? 100 : 1;
        });
        EXPECT_EQ(withoutRoot, 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Water not loaded: no map root"));
    }

    // The city area: made under the map root by the city area factory, even
    // of no districts (the default makes none). The game run has ended, which
    // stops every city load: a new load is under way here.
    auto city = std::make_shared<CityAreaResult>();
    const bool ended = MapRootThreads::END_THREADS.exchange(false);
    struct Host : engine::Component {};
    root->AddComponent<Host>()->StartRoutine(MapRootServices::City().CreateCityArea(
        root->transform(), std::make_shared<DistrictsData>(), 1, 1, nullptr, {}, nullptr,
        std::make_shared<SpawnedPois>(), city));
    // The factory sorts the tiles on a worker; the area comes in the first
    // frame after the worker is done. Stepped at the fixed frame step, a frame
    // waits for the worker, so the wait counts frames whatever the machine's load.
    const float wallClock = engine::Time::fixedStep();
    engine::Time::SetFixedStep(1.0f / 60.0f);
    for (int i = 0; i < 20 && !city->area; ++i) engine::Engine::Frame();
    engine::Time::SetFixedStep(wallClock);
    MapRootThreads::END_THREADS = ended;
    EXPECT_NE(city->area, nullptr) << "the map root builds its city through the city area factory";
    EXPECT_NE(childNamed(root.Get(), "cityArea"), nullptr);
    EXPECT_EQ(city->districtCount, 0);

    engine::Destroy(root.Get());
    engine::Engine::Frame();
    EXPECT_EQ(handed, 0) << "a load replaced by a newer one hands nothing over";
}

TEST(CompositionRoot, PathRequestsAreAnsweredFrameByFrame) {
    RunGameOnce();
    engine::Pathfinder* facility = engine::Pathfinder::Active();
    ASSERT_NE(facility, nullptr);
    int answers = 0;
    auto path = engine::Path::Create({0, 0, 0}, {1, 0, 0}, [&](const std::shared_ptr<engine::Path>&) { ++answers; });
    facility->StartPath(path);
    facility->WaitForSearches();
    engine::Engine::Frame();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(path->error) << "no city graph is loaded";
}

TEST(CompositionRoot, GameplaySceneHasTheMainMapCameraAndBoxSelection) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded) << "the gameplay scene never became active";
    EXPECT_TRUE(run.gameCameraIsTheMainMapCamera);
    EXPECT_TRUE(run.selectionManagerPresent);
    EXPECT_TRUE(run.achievementsFollowTheDuty) << "the achievement checks hear the duty cycle";
    EXPECT_EQ(run.cameraGridW, 3) << "the management state frames the camera on the map root's grid";
    EXPECT_EQ(run.cameraGridH, 2);
    EXPECT_TRUE(run.mapRootHasBorderLook) << "the map root hands the land and water districts their border look";
    // Quad size 8: the 3 x 2 grid is 24 x 16 units, the corner one unit beyond it.
    ASSERT_TRUE(run.fogCorner.has_value()) << "the map root has a border fog";
    EXPECT_EQ(*run.fogCorner, engine::Vector3(25, 0, -17)) << "the fog frames the map root's grid";
}

TEST(CompositionRoot, CitySetUpAndMapRootReachTheirOwners) {
    RunGameOnce();
    EXPECT_TRUE(WaterCityHooks::Get().meshXZ) << "the water districts' meshes come from the city builder";
    ASSERT_TRUE(WaterCityHooks::Get().directionWord) << "places on the water are named by the city's compass words";
    EXPECT_EQ(WaterCityHooks::Get().directionWord({1, 0, -1}), "center") << "no city yet";
    ASSERT_NE(CitySetUpServices::setUp, nullptr);
    ICitySetUp& setUp = CitySetUpServices::SetUp();
    // Not a custom start: the starting squads come from the city.
    EXPECT_FALSE(setUp.CustomStartVehicles().has_value());
    // The map layers' set-up switches the fire layer on.
    ViewData::ChangeLayerVisibility(MapLayer::FIRE, false);
    setUp.InitMapLayers();
    EXPECT_TRUE(ViewData::IsLayerVisible(MapLayer::FIRE));
    ViewData::Clear();
}

TEST(CompositionRoot, GameStateAsksTheMapRootsCityAndTheMapView) {
    RunGameOnce();
    // Each part of the game state's questions is answered by its own library.
    EXPECT_NE(dynamic_cast<CityModelServices*>(ModelSeams::city.get()), nullptr)
        << "the game state's city questions reach the city area and the map view";
    EXPECT_NE(dynamic_cast<UnitsModelServices*>(ModelSeams::units.get()), nullptr) << "the units on the map";
    EXPECT_NE(dynamic_cast<CallsModelServices*>(ModelSeams::dispatchers.get()), nullptr) << "the radio's dispatchers";
    EXPECT_NE(dynamic_cast<ToolkitModelServices*>(ModelSeams::toasts.get()), nullptr) << "the toast panel";
    EXPECT_TRUE(ModelSeams::screens.Installed()) << "the management screens";
    // The map view's filter follows the game state's service filter.
    ModelCity().ChangeFilter(ManagementObject::ObjectType::MEDICAL);
    EXPECT_EQ(ViewData::CurrentFilterMode(), ManagementObject::ObjectType::MEDICAL);
    ViewData::Clear();
}

}  // namespace

TEST(CompositionRoot, TheGameplaySceneHasAJamControllerThatTheDutyEndClears) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    EXPECT_TRUE(run.sceneHasJamController) << "the gameplay scene makes its road-block jam controller";
    EXPECT_TRUE(run.dutyEndClearedTheScenesJam);
}

TEST(CompositionRoot, StationMarkersFollowThePointsLayerAndCountFieldStationsDown) {
    RunGameOnce();
    // Stations, hospitals and ports, spawned as the map spawns them, draw
    // their packaged pictures on the map.
    const struct {
        PoiType type;
        const char* icon;
    } kMarkers[] = {{PoiType::HOSPITAL, "i_hospital"},
                    {PoiType::PORT, "i_port"},
                    {PoiType::PORT, "i_harbor"},
                    {PoiType::POLICE_STATION, "i_station"},
                    {PoiType::FIRE_STATION, "i_firestation"}};
    for (const auto& m : kMarkers) {
        SCOPED_TRACE(m.icon);
        auto place = std::make_shared<PortPOI>(engine::Vector3{1, 0, -1});
        engine::Handle<engine::GameObject> spawned = POI::SpawnMarker(nullptr, "marker", place, m.type, m.icon,
                                                                      false, 1);
        ASSERT_TRUE(spawned.Get());
        auto drawn = spawned.Get()->GetComponentsInChildren<engine::SpriteRendererComponent>(true);
        ASSERT_EQ(drawn.size(), 1u) << "nothing draws the marker";
        const auto& sprite = drawn.front()->renderer->sprite;
        ASSERT_TRUE(sprite && sprite->texture) << "the picture is not packaged";
        EXPECT_EQ(sprite->name, std::string("Graphics/Icons/POIs/") + m.icon);
        // Destroyed now, it still hears the layer event below till the frame ends.
        engine::Object::Destroy(spawned.Get());
    }
    auto object = engine::GameObject::Create("marker");
    PoiMarkerServices::Current().SetPoiType(*object, PoiType::HOSPITAL, nullptr);
    auto* marker = object->GetComponent<POIObject>();
    ASSERT_NE(marker, nullptr) << "the marker services are installed";
    marker->SetSprite("i_hospital");
    ViewData::LayerVisibilityChanged.Invoke(MapLayer::POIS, false);
    EXPECT_EQ(marker->color, marker->inActiveColor) << "the layer event reaches the markers";
    bool deployed = false;
    PoiMarkerServices::Current().StartDeployment(*object, [&] { deployed = true; }, PoiType::FIRE_STATION, nullptr);
    EXPECT_FALSE(deployed) << "set-up takes its time";
    ASSERT_NE(object->GetComponent<POIDeployed>(), nullptr);
    engine::Object::Destroy(object.Get());
    EXPECT_NE(dynamic_cast<UnitsPoiMarkerActions*>(&IPoiMarkerActions::Current()), nullptr)
        << "the screens' marker actions keep the units' trips and the field station's report";
}

// Scripts get into a duty through the console as a player would through the
// buttons; with nothing to press the commands refuse.
TEST(CompositionRoot, ScriptsPressTheDutyButtonsThroughTheConsole) {
    RunGameOnce();
    const struct {
        const char* line;
        const char* failure;
    } kCases[] = {
        {"PressLoadingStart", "the loading screen's start button is not shown"},
        {"StartDuty", "no management phase to start a duty from"},
    };
    for (const auto& c : kCases) {
        const engine::ConsoleResult result = engine::Console::Instance().Execute(c.line);
        EXPECT_EQ(result.status, engine::ConsoleStatus::Failed) << c.line;
        EXPECT_THAT(result.message, testing::HasSubstr(c.failure)) << c.line;
    }
}

TEST(CompositionRoot, TheGameplaySceneBringsItsSharedObjects) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    EXPECT_TRUE(run.routineRunner);
    EXPECT_TRUE(run.dlcBundleLoader);
    EXPECT_TRUE(run.templateDatabase);
    EXPECT_TRUE(run.templateSpawned) << "the template database spawns a registered template";
    EXPECT_TRUE(run.videoManager);
    EXPECT_TRUE(run.snowWatcherFollowsTheWeatherTime);
    EXPECT_TRUE(run.videoReachedTheManager) << "the duty's cut-scenes play through the scene's video manager";
    EXPECT_TRUE(run.videoClipFound) << "the scene's video manager holds the packaged clips and their subtitles";
}

// Each library adds its part of the gameplay scene from its own install; the
// scene's places keep the order its objects were always made in.
TEST(CompositionRoot, TheGameplaySceneIsAssembledFromEveryLibrarysPartInTheScenesOrder) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    EXPECT_EQ(SceneAssembly::PartNames(ManagementState::GAMEPLAY_SCENE),
              (std::vector<std::string>{"application frame", "duty controller", "roadblock jams", "units in snow",
                                        "analytics exit state", "video manager", "map view", "command manager",
                                        "call window", "city map", "audio channels", "stage backgrounds", "radio bar", "duty screen",
                                        "management and summary", "tutorials", "cut-scenes",
                                        "story modules and frame rates"}));
    EXPECT_EQ(SceneAssembly::PartNames(MainMenuState::MAIN_MENU_SCENE),
              (std::vector<std::string>{"application frame", "game state", "main menu", "developer console",
                                        "mods and launcher buttons"}));
}

TEST(CompositionRoot, TheDutysCityStepsReachTheCameraAndTheMapView) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    EXPECT_TRUE(run.zoomRaised);
    EXPECT_EQ(run.zoomListenersAttached, run.zoomListenersBefore + 1) << "the route-line width follows the zoom, once";
    EXPECT_EQ(run.zoomListenersDetached, run.zoomListenersBefore);
    EXPECT_TRUE(run.viewDataCleared);
    EXPECT_TRUE(run.filtersReset);
}

TEST(CompositionRoot, TheDutyAutosavesAndLeavesForTheMenuWithoutItsGame) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    EXPECT_TRUE(run.autosaveWritten);
    ASSERT_FALSE(run.autosavePath.empty());
    EXPECT_TRUE(fs::exists(run.autosavePath));
    EXPECT_TRUE(fs::exists(fs::path(run.autosavePath).replace_extension(".info.json")));
    ASSERT_TRUE(run.backInTheMenu) << "ExitToMainMenu did not reach the main menu";
    EXPECT_TRUE(run.menuHasNoGame);
    EXPECT_TRUE(run.oldGameFreed);
}

TEST(CompositionRoot, CityCleanUpsAreRegistered) {
    RunGameOnce();
    auto merged = CityArea::OnToggleMergedScenes.Subscribe([](bool) {});
    auto destroyed = District::OnDistrictDestroy.Subscribe([] {});
    ASSERT_EQ(CityArea::OnToggleMergedScenes.SubscriberCount(), 1u);
    SceneLoader::ODCleanStatic1All();
    EXPECT_EQ(CityArea::OnToggleMergedScenes.SubscriberCount(), 0u) << "the \"CityArea\" clean-up";
    EXPECT_EQ(District::OnDistrictDestroy.SubscriberCount(), 0u) << "the \"District\" clean-up";
}

TEST(CompositionRoot, TheEscapeMenuStopsAndRestartsTheDutyClock) {
    RunGameOnce();
    TimeController::Reset();
    TimeController::SetTimeSpeed2();
    IGameStateFacade& game = GameStateServices::Game();
    game.StopGame();
    EXPECT_TRUE(game.Paused());
    EXPECT_EQ(TimeController::CurrentTimeSpeed(), TimeController::TimeSpeeds::PAUSE);
    game.UnStopGame();
    EXPECT_FALSE(game.Paused());
    EXPECT_EQ(TimeController::CurrentTimeSpeed(), TimeController::TimeSpeeds::TWO);
    TimeController::Reset();
}

TEST(CompositionRoot, TheChromebookSwitchComesFromTheDeveloperConfiguration) {
    RunGameOnce();
    {
        SeamSwap testing(Config::instance().devConfig.chromeBookTesting, true);
        ChromeBook::ResetCache();
        EXPECT_TRUE(ChromeBook::IsChromeBook());
    }
    ChromeBook::ResetCache();
}

// A map unit that only has its squad.
class CompositionUnit : public ISquadUnit {
public:
    void TellOnRadioOutOfWater() override {}
    void TellOnRadioInPrison() override {}
    void TellOnRadioInHospital() override {}
    void ReturnToDispatcher() override {}
    void TakeFromDispatcher() override {}
    std::shared_ptr<Squad> GetSquad() const override { return squad; }
    std::shared_ptr<Squad> squad = std::make_shared<Squad>();
};

TEST(CompositionRoot, PlayerInputReadsTheMapViewAndTheMapCameraReachesTheSelection) {
    RunGameOnce();
    auto object = engine::GameObject::Create("GameManager");
    auto* manager = object->AddComponent<GameManager>();
    ASSERT_NE(manager->userInput(), nullptr) << "the duty controller has its input";
    auto game = std::make_shared<LevelData>();
    manager->SetLevelData(game);
    manager->SetGameMode(GameManager::GameMode::MANAGEMENT);

    // The input reads the map view's filter: placing dispatchers moves no unit.
    ViewData::SetCurrentFilterMode(ManagementObject::ObjectType::DISPATCHER);
    engine::LogCapture log;
    manager->userInput()->MapLmbClick();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Preventym move vehicle when add dispatchers"));
    ViewData::SetCurrentFilterMode(ManagementObject::ObjectType::NONE);

    // The keyboard pan reaches the main map camera.
    CameraManager* cameras = CameraManager::instance();
    if (!cameras) cameras = CameraManager::Create();
    CameraBase* before = cameras->gameCamera;
    auto cameraObject = engine::GameObject::Create("GameCamera");
    auto* camera = cameraObject->AddComponent<GameCamera>();
    cameras->gameCamera = camera;
    InputServices::MapView().SetKeyboardMovement(1, -1);
    EXPECT_EQ(camera->wsadMovement, engine::Vector2(1, -1));

    // The loading tips switch the input's keys off through the current game.
    GameStateServices::Game().SetKeyInputEnabled(false);
    EXPECT_FALSE(UserInput::keyInputEnabled);
    GameStateServices::Game().SetKeyInputEnabled(true);
    EXPECT_TRUE(UserInput::keyInputEnabled);

    // The camera's keys follow the input's switch.
    ASSERT_TRUE(MapCamera::keyInputEnabled);
    UserInput::keyInputEnabled = false;
    EXPECT_FALSE(MapCamera::keyInputEnabled());
    UserInput::keyInputEnabled = true;
    EXPECT_TRUE(MapCamera::keyInputEnabled());

    // The camera's pointer test is the interface's.
    ASSERT_TRUE(GameCamera::hooks().pointerOverInterface);
    EXPECT_EQ(GameCamera::IsPointerOverObject(), engine::UiSystem::Main().IsPointerOverWidget());

    // Control and a digit on the camera make a control group of the selection.
    CompositionUnit unit;
    manager->SelectUnitWithoutDeselect(&unit, false);
    ASSERT_TRUE(GameCamera::hooks().createUnitGroup);
    GameCamera::hooks().createUnitGroup(4);
    ASSERT_TRUE(game->unitGroups[4]);
    EXPECT_EQ(*game->unitGroups[4], std::vector<std::shared_ptr<Squad>>{unit.squad});
    EXPECT_EQ(unit.squad->groupIds, std::vector<int>{4});

    // The box selection counts and clears the duty controller's selection.
    ASSERT_TRUE(SelectionManager::hooks().selectedUnitCount && SelectionManager::hooks().deselectAllUnits);
    EXPECT_EQ(SelectionManager::hooks().selectedUnitCount(), 1);
    SelectionManager::hooks().deselectAllUnits();
    EXPECT_TRUE(manager->SelectedUnits().empty());

    manager->DeselectAllUnits();
    cameras->gameCamera = before;
    engine::Object::Destroy(cameraObject.Get());
    engine::Object::Destroy(object.Get());
}

TEST(CompositionRoot, TheCitySetUpLoadsTheIncidentCatalogueAndDutyStartsApplyStoredPopularities) {
    RunGameOnce();
    // The incident-type stage reads the packaged lists into the catalogue.
    std::shared_ptr<IncidentTypes> before = IncidentsServices::incidentTypes;
    engine::Routine stage = CitySetUpServices::SetUp().LoadIncidentTypes();
    while (stage.Step()) {
    }
    std::shared_ptr<IncidentTypes> catalogue = IncidentsServices::incidentTypes;
    ASSERT_TRUE(catalogue) << "the stage made a catalogue";
    EXPECT_NE(catalogue, before) << "a new one for each city";
    std::shared_ptr<IncidentType> generic = catalogue->GetIncidentTypeByID("generic_scenes");
    ASSERT_TRUE(generic);
    ASSERT_TRUE(catalogue->GetIncidentTypeByID("rep_shoplifting"));
    EXPECT_TRUE(catalogue->GetIncidentTypeByID("rep_shoplifting")->parsedTags);

    // At duty start the game's stored popularities reach the catalogue.
    LevelData game;
    auto stored = std::make_shared<IncidentType>();
    stored->id = "rep_shoplifting";
    stored->popularity = 0.25f;
    game.incidentPopularities = {stored};
    DutyServices::Incidents().ApplyPopularities(game);
    EXPECT_EQ(catalogue->GetIncidentTypeByID("rep_shoplifting")->popularity, 0.25f);

    // Every new forecast of the game becomes the duty conditions' tables.
    auto forecast = std::make_shared<WeatherForecast>();
    forecast->temperature = {25, -15};
    forecast->precipitation = {0, 0};
    forecast->windSpeed = {0, 0};
    LevelDataHelper::WeatherForecastChanged.Invoke(forecast);
    ASSERT_TRUE(IncidentsServices::dutyConditions);
    ASSERT_EQ(IncidentsServices::dutyConditions->AllModifiers().size(), 2u);
    EXPECT_EQ(IncidentsServices::dutyConditions->GetModifiers(1).count(IncidentTagType::Cold), 1u);
}

// The call catalogue is made with the city's generators, and a duty's end
// empties the list of random calls being started.
TEST(CompositionRoot, CitySetUpMakesTheCallSchedulerAndTheDutyEndClearsItsStartedCalls) {
    RunGameOnce();
    CallServices::scheduler.reset();
    CitySetUpServices::SetUp().CreateGeneratorsAndCalls(nullptr);
    ASSERT_TRUE(CallServices::scheduler) << "no call scheduler made with the city's generators";
    EXPECT_FALSE(CallServices::scheduler->callIds.empty()) << "the packaged calls are known";
    CallServices::scheduler->tryingToStartCalls = {"c_elevator_stuck"};
    DutyServices::Calls().ClearStartedCalls();
    EXPECT_TRUE(CallServices::scheduler->tryingToStartCalls.empty());
    CallServices::scheduler.reset();
}

// A packaged call is built as a live incident by the incidents' builder: the
// conversation the window plays is the instance's own, with the caller's
// scene; the call window spawns its incident and caller scene through the
// calls' install (without it a located call has nothing on the map).
TEST(CompositionRoot, ACallIsBuiltAsItsOwnIncidentAndTheWindowSpawnsIt) {
    RunGameOnce();
    EXPECT_TRUE(CallWindowServices::incidents) << "the call window's incidents are not installed";
    CallServices::scheduler.reset();
    CitySetUpServices::SetUp().CreateGeneratorsAndCalls(nullptr);
    ASSERT_TRUE(CallServices::scheduler);
    auto loaded = std::make_shared<ScenarioConversations::CallResult>();
    engine::Routine load = CallServices::scheduler->LoadConversationByID("c_bar_brawl", loaded, {}, false, nullptr);
    while (load.Step()) {
    }
    ASSERT_TRUE(loaded->responseObject && loaded->responseObject->conversation);
    const std::shared_ptr<Conversation>& call = loaded->responseObject->conversation;
    ASSERT_TRUE(call->incidentInstance) << "the call was built without its incident";
    ASSERT_TRUE(call->incidentScene) << "the call has no caller scene";
    EXPECT_EQ(call->incidentScene->id, "bar");
    EXPECT_TRUE(call->Start()) << "the call's lines were built";

    // A said line's end script runs on the call's incident instance: it
    // reaches the instance's functions (here a scene solved by id), not only
    // the window's actions.
    {
        std::vector<std::string> solved;
        engine::Subscription solving = call->incidentInstance->onSceneSolveAction.Subscribe(
            [&solved](const std::string& id) { solved.push_back(id); });
        ConversationElement* first = call->GetElementByID("1", false);
        ASSERT_TRUE(first);
        const ExprParsedOrRaw kept = first->actionOnEnd;
        first->actionOnEnd = ExprParsedOrRaw("SolveScene('bar')");
        CallWindow* window = CallWindow::Create();
        engine::LogCapture log;
        CallWindowServices::Incidents().ExecLineScript(*call, *first, *window);
        EXPECT_EQ(solved, std::vector<std::string>{"bar"});
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        first->actionOnEnd = kept;
        engine::Object::Destroy(window->gameObject());
        engine::Engine::Frame();
    }

    // The location panel's coordinates are the caller scene's place; none
    // for an unknown place.
    ICallWindowIncidents& incidents = CallWindowServices::Incidents();
    auto convert = CallLocationPanel::WorldToLatLon().Held();
    CallLocationPanel::WorldToLatLon() = [](engine::Vector3 p) -> std::optional<engine::Vector2> {
        return engine::Vector2{p.x, p.z};
    };
    IncidentScene& bar = *call->incidentScene;
    bar.location = Location(nullptr, engine::Vector3{43.7f, 0, 7.42f}, nullptr);
    EXPECT_EQ(incidents.CallerLatLong(*call), (engine::Vector2{43.7f, 7.42f}));
    bar.location->unknown = true;
    EXPECT_FALSE(incidents.CallerLatLong(*call));
    CallLocationPanel::WorldToLatLon() = convert;
    // The caller's lines read the place's address and its distance to the coast.
    bar.location->address = "12 Rue Grimaldi";
    EXPECT_EQ(incidents.CallerAddress(*call), "12 Rue Grimaldi");
    EXPECT_EQ(incidents.CallerCoastDistanceMeters(*call), bar.location->CoastDistanceMeters()
                                                             ? std::optional<float>(*bar.location->CoastDistanceMeters())
                                                             : std::nullopt);
    bar.ignorable = false;
    EXPECT_FALSE(incidents.CallerSceneIgnorable(*call));
    incidents.SetCallerOpinionOnIgnore(*call, -4);
    EXPECT_EQ(incidents.CallerOpinionOnIgnore(*call), -4);
    // Ignored before it is on the map: the opinion on the scene and the
    // instance, the scene ignored, the call in the duty's statistics.
    auto game = std::make_shared<LevelData>();
    game->activeStatistics = std::make_shared<Statistics>();
    SeamSwap current(LevelDataHelper::levelDataProvider(), [game] { return game; });
    std::vector<std::shared_ptr<IStatisticsIncident>>& removed = game->activeStatistics->incidentsRemovedFromMap;
    call->text = "CONVERSATION ENDED";
    incidents.IgnoreCall(*call, -4);
    EXPECT_EQ(bar.finalOpinionEffect, -4);
    EXPECT_EQ(call->incidentInstance->opinionEffect, -4);
    EXPECT_EQ(bar.solveType, IncidentScene::SolveType::IGNORED);
    ASSERT_EQ(removed.size(), 1u) << "an ignored call counts in the duty's statistics";
    ASSERT_TRUE(removed[0]);
    EXPECT_EQ(removed[0]->TypeId(), call->incidentInstance->Type->id);
    EXPECT_EQ(removed[0]->OpinionEffect(), -4);
    EXPECT_EQ(removed[0]->Conversation(), std::optional<std::string>("CONVERSATION ENDED"));
    ASSERT_FALSE(removed[0]->SceneOpinions().empty());
    EXPECT_EQ(removed[0]->SceneOpinions()[0].solveType, "IGNORED");

    // Ignored once its incident is on the map: the incident finishes (one
    // statistics entry, not two) and its object goes.
    engine::Handle<engine::GameObject> holder = engine::GameObject::Create("ignored_call_incident");
    auto* incident = holder->AddComponent<Incident>();
    incident->incidentInstance = call->incidentInstance;
    call->callIncident = std::shared_ptr<Incident>(incident, [](Incident*) {});
    incidents.IgnoreCall(*call, -4);
    EXPECT_TRUE(incident->Finished());
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[1]->Conversation(), std::optional<std::string>("CONVERSATION ENDED"))
        << "the finished incident keeps its call's dialogue";
    engine::Engine::Frame();
    EXPECT_FALSE(holder.Get()) << "the failed incident is destroyed";
    call->callIncident.reset();
    CallServices::scheduler.reset();
}

// The units library's seams: the task guard's frame counter, the movement
// frame step, the request entry with its cache and their clean-ups, the
// squads on the map through the model's services and the duty's units.
TEST(CompositionRoot, UnitsFillTheirSeams) {
    RunGameOnce();
    ASSERT_TRUE(UpdateSystem::hooks.resetFrameTaskCounter);
    GenericTask::countGenerictaskInthisFrame = 7;
    UpdateSystem::hooks.resetFrameTaskCounter();
    EXPECT_EQ(GenericTask::countGenerictaskInthisFrame, 0);
    EXPECT_TRUE(UpdateSystem::hooks.baseMoveTaskUpdateLines);

    const int requests = PathRequestCache::StartPathCount;
    auto request = engine::Path::Create({0, 0, 0}, {50, 0, 0});
    EXPECT_TRUE(engine::Seeker::EnterRequest(request, false, true)) << "the request entry is the cache";
    EXPECT_EQ(PathRequestCache::StartPathCount, requests + 1);
    EXPECT_FALSE(PathRequestCache::listAllPathDebug.empty());

    auto runnerObject = engine::GameObject::Create("mover");
    auto* runner = runnerObject->AddComponent<TaskExecuter>();
    Vector3MoveTask leftOver(*runner, {{1, 0, 0}}, nullptr, false);
    SceneLoader::ODCleanStatic1All();
    EXPECT_TRUE(PathRequestCache::listAllPathDebug.empty()) << "the PathRequests clean-up";
    EXPECT_TRUE(BaseMoveTask::listAllBaseMoveTask.empty()) << "the BaseMoveTask clean-up";

    // A squad put on the map through the model's services becomes a unit.
    auto cityObject = engine::GameObject::Create("city");
    auto* city = cityObject->AddComponent<CityArea>();
    SeamSwap onTheMap(DutySquads::Current().cityArea, [city] { return city; });
    auto squad = std::make_shared<Squad>("wired", false);
    squad->Name = "Wired";
    squad->vehicle = std::make_shared<VehicleInstance>("ve_polcar");
    ModelUnits().SpawnSquad(squad, nullptr);
    auto* unit = dynamic_cast<Unit*>(squad->unit);
    ASSERT_NE(unit, nullptr) << "the units spawn squads";
    EXPECT_TRUE(ModelUnits().HasNonWaterUnitOfType(ManagementObject::ObjectType::POLICE));
    EXPECT_FALSE(ModelUnits().HasNonWaterUnitOfType(ManagementObject::ObjectType::FIRE));
    // Its tag is a unit label for the map cameras and the box selection.
    {
        auto* tag = unit->Tag();
        ASSERT_NE(tag, nullptr) << "the unit templates carry the tag";
        engine::Engine::Frame();  // the tag's start
        ASSERT_EQ(tag->unit, unit);
        ASSERT_TRUE(ManagementViewportCamera::hooks().isUnitLabel);
        EXPECT_TRUE(ManagementViewportCamera::hooks().isUnitLabel(tag->gameObject()));
        EXPECT_FALSE(ManagementViewportCamera::hooks().isUnitLabel(unit->gameObject()));
        engine::Handle<engine::GameObject> managerObject;
        if (!GameManager::instance()) {
            managerObject = engine::GameObject::Create("GameManager");
            managerObject->AddComponent<GameManager>();
        }
        GameManager* manager = GameManager::instance();
        ASSERT_TRUE(SelectionManager::hooks().selectLabelUnit);
        EXPECT_TRUE(SelectionManager::hooks().selectLabelUnit(tag->gameObject()));
        EXPECT_TRUE(manager->IsSelected(unit));
        EXPECT_TRUE(SelectionManager::hooks().deselectLabelUnit(tag->gameObject()));
        EXPECT_FALSE(manager->IsSelected(unit));
        ASSERT_TRUE(GameCamera::hooks().cursorOverUnitLabel);
        EXPECT_FALSE(GameCamera::hooks().cursorOverUnitLabel());
        if (managerObject.Get()) engine::Object::Destroy(managerObject.Get());
    }
    {
        // The hazard grids see the same unit: burns, extinguishing orders, floods, search cells.
        const std::vector<IHazardUnit*> hazard = HazardServices::Units().DutyUnits();
        EXPECT_NE(std::find(hazard.begin(), hazard.end(), static_cast<IHazardUnit*>(unit)), hazard.end())
            << "the units list themselves for the hazard grids";
    }
    squad->Name = "Renamed";
    ModelUnits().SquadRenamed(*squad);
    EXPECT_EQ(unit->nameLabel, "Renamed ");

    IDutyUnits& units = DutyServices::Units();
    unit->TryEnqueueTask(std::make_shared<WaitTask>(100));
    ASSERT_TRUE(unit->taskExecuter->HasAnyTask());
    units.AbortAllTasks();
    EXPECT_FALSE(unit->taskExecuter->HasAnyTask());
    unit->MakeImmobile(ImmobilizedBy::FLOOD);
    units.ReleaseAfterDuty();
    EXPECT_TRUE(unit->IsInNormalState());
    units.SetImpulsesVisible(true);
    EXPECT_TRUE(BaseMoveTask::ImpulsesVisible);
    units.SetImpulsesVisible(false);
    EXPECT_TRUE(engine::Seeker::EnterRequest(engine::Path::Create({0, 0, 0}, {50, 0, 0}), false, true));
    ChaseTask::countAdvanced = 12;
    units.ClearPathState();
    EXPECT_TRUE(PathRequestCache::listAllPathDebug.empty());
    EXPECT_EQ(ChaseTask::countAdvanced, 0) << "a duty's chase count goes with its path state";
    // Fugitives see the duty's police on their road nodes.
    std::shared_ptr<NavNode> policeNode = NavNode::Create(424242, {2, 0, 2}, nullptr, false);
    unit->currentNode(policeNode.get());
    ASSERT_TRUE(RunningAwayTask::hooks.policeNodes);
    EXPECT_EQ(RunningAwayTask::hooks.policeNodes(), std::vector<NavNode*>{policeNode.get()});
    unit->currentNode(nullptr);

    ASSERT_TRUE(Squad::world.Installed()) << "the squads' mapper and closest road";
    EXPECT_EQ(Squad::world->WorldToMap({3, 0, 4}), (engine::Vector2{3, 4}));

    // A console order sends the unit to solve a scene of the duty's incidents.
    struct Marker : unitstest::FakeScene, ISceneMarker {
        std::string SceneId() const override { return "s_wired"; }
        std::string SceneName() const override { return "Wired scene"; }
        std::string IncidentTypeId() const override { return "i_test"; }
        engine::Vector3 GetPosition() const override { return position; }
    };
    struct Incidents : IDutyIncidents {
        std::vector<ISceneMarker*> scenes;
        std::vector<ISceneMarker*> Scenes() const override { return scenes; }
    } incidents;
    auto markerObject = engine::GameObject::Create("marker");
    auto* marker = markerObject->AddComponent<Marker>();
    marker->position = {3, 0, 0};
    incidents.scenes = {marker};
    {
        SeamSwap scenes(DutyServices::incidents, &incidents);
        engine::LogCapture log;
        EXPECT_TRUE(engine::Console::Instance().Execute("SendUnitToScene Renamed").ok());
        auto* solve = dynamic_cast<SolveSceneTask*>(unit->CurrentTask().get());
        ASSERT_NE(solve, nullptr) << "the unit's solve order";
        EXPECT_EQ(solve->Scene(), static_cast<IUnitScene*>(marker));
        unit->taskExecuter->CustomUpdate();
        EXPECT_TRUE(log.Contains("Unit Renamed GOING_TO_INCIDENT to scene s_wired"));
        unit->AbortAllTasks();
    }
    engine::Object::Destroy(markerObject.Get());

    // The units' own commands: the patrol toggle's effect and the trip to base.
    {
        engine::LogCapture log;
        EXPECT_TRUE(engine::Console::Instance().Execute("SetPatrol Renamed on").ok());
        EXPECT_TRUE(squad->isPatrollingOn) << "SetPatrol switches the squad's patrolling on";
        EXPECT_TRUE(engine::Console::Instance().Execute("SetPatrol Renamed off").ok());
        EXPECT_FALSE(squad->isPatrollingOn);
        EXPECT_TRUE(engine::Console::Instance().Execute("SendUnitToBase Renamed").ok());
        EXPECT_NE(dynamic_cast<GoToPOITask*>(unit->CurrentTask().get()), nullptr) << "the return-to-base order";
        EXPECT_TRUE(log.Contains("Unit Renamed sent to base"));
        unit->AbortAllTasks();
        // A lost dispatcher unit is reported over the units' radio.
        ASSERT_TRUE(Unit::hooks.tellDispatcherUnitLost);
        Unit::hooks.tellDispatcherUnitLost(*unit);
        EXPECT_TRUE(log.Contains("Radio Renamed: "));
    }

    ModelUnits().RemoveSquadFromMap(squad);
    EXPECT_EQ(squad->unit, nullptr);
    engine::Object::Destroy(cityObject.Get());
    engine::Object::Destroy(runnerObject.Get());
}

namespace {
struct ToolkitProbeItem {};
class ToolkitProbeRow : public ListElement<std::shared_ptr<ToolkitProbeItem>> {
public:
    void UpdateElementData(const std::shared_ptr<ToolkitProbeItem>&) override {}
};
// A list view whose filter and sort passes are counted.
class ToolkitProbeList : public ListView<std::shared_ptr<ToolkitProbeItem>, ToolkitProbeRow> {
public:
    int filters = 0;
    void RequestFilter() { UpdateFilters(); }

protected:
    void FiltersDirty() override { ++filters; }
};
}  // namespace

TEST(CompositionRoot, ToolkitListPassesDialogCameraQuestionsAndToastsAreInstalled) {
    RunGameOnce();
    // The dispatcher's deferred list pass and the duty start's flush.
    ToolkitProbeList list;
    list.RequestFilter();
    ASSERT_TRUE(UpdateSystem::hooks.updateDirtyListRows);
    UpdateSystem::hooks.updateDirtyListRows();
    EXPECT_EQ(list.filters, 1);
    list.RequestFilter();
    DutyServices::ToolkitScreens().FlushListViews();
    EXPECT_EQ(list.filters, 2);
    EXPECT_FALSE(list.dirtyHelp()->needFilter);
    // The clean-up before the gameplay scene forgets every list view.
    SceneLoader::ODCleanStatic1All();
    EXPECT_EQ(ListViewAbstract::RegisteredCount(), 0u);

    // The game states' dialog is the modal dialog, on a canvas above all others.
    bool yes = false;
    GameStateServices::Dialog().CreatePopUpWindow("Leave?", [&] { yes = true; }, nullptr, "Yes", "No");
    ASSERT_TRUE(PopUpWindow::IsPopUpWindowActive());
    EXPECT_TRUE(GameStateServices::Dialog().IsPopUpWindowActive());
    auto canvases = engine::UiSystem::Main().canvases();
    ASSERT_FALSE(canvases.empty());
    EXPECT_EQ(PopUpWindow::Variables()->canvas(), canvases.back().get()) << "the topmost canvas";
    ASSERT_TRUE(DistrictsViewportCamera::popUpWindowActive);
    EXPECT_TRUE(DistrictsViewportCamera::popUpWindowActive());
    ASSERT_TRUE(GameCamera::hooks().pointerOverInterface);
    EXPECT_TRUE(GameCamera::hooks().pointerOverInterface()) << "no map drag under the dialog";
    PopUpWindow::Variables()->confirmationButton->Press();
    EXPECT_TRUE(yes);
    EXPECT_FALSE(PopUpWindow::IsPopUpWindowActive());
    EXPECT_FALSE(DistrictsViewportCamera::popUpWindowActive());

    // The model's toasts reach the toast panel.
    ModelToasts().ShowToast("A member is back", 2);
    Notifications* toasts = UiToolkitWiring::ToastPanel();
    ASSERT_TRUE(toasts);
    EXPECT_EQ(Notifications::instance(), toasts);
    ASSERT_TRUE(toasts->Current());
    EXPECT_EQ(toasts->Current()->text, "A member is back");
    EXPECT_FLOAT_EQ(toasts->Current()->autoQuitTime, 2);
}

// The weather's seams: the game state's weather tags read the current
// forecast through the city's services, and a new forecast stops the duty's
// units whose vehicle type is held by it.
TEST(CompositionRoot, WeatherReachesTheGameStateAndTheDutysUnits) {
    RunGameOnce();
    auto forecast = std::make_shared<WeatherForecast>();
    forecast->temperature.assign(12, -8.0f);
    forecast->precipitation.assign(12, 1.0f);
    forecast->windSpeed.assign(12, 4.0f);
    forecast->windDir.assign(12, 0.0f);
    forecast->clouds.assign(12, 90.0f);
    forecast->storm.assign(12, false);
    forecast->changeRainToSnow = true;
    auto game = std::make_shared<LevelData>();
    game->weatherData = forecast;
    {
        SeamSwap current(LevelDataHelper::levelDataProvider(), [game] { return game; });
        const std::map<std::string, float> tags = LevelDataHelper::GetCurrentWeatherConditions(0);
        EXPECT_EQ(tags, (std::map<std::string, float>{{"Snow", 1.0f}, {"Wind", 4.0f}}));
    }

    auto cityObject = engine::GameObject::Create("city");
    auto* city = cityObject->AddComponent<CityArea>();
    SeamSwap onTheMap(DutySquads::Current().cityArea, [city] { return city; });
    auto squad = std::make_shared<Squad>("snowed", false);
    squad->Name = "Snowed";
    squad->vehicle = std::make_shared<VehicleInstance>("ve_polcar");  // stopped by snow from 0.8 mm/h
    ModelUnits().SpawnSquad(squad, nullptr);
    auto* unit = dynamic_cast<Unit*>(squad->unit);
    ASSERT_NE(unit, nullptr);
    DutyServices::Units().EvaluateWeatherPenalty(*forecast, 0);
    EXPECT_TRUE(unit->IsImmobilizedByWeather()) << "the duty's units are evaluated against the forecast";
    forecast->precipitation[1] = 0.0f;
    DutyServices::Units().EvaluateWeatherPenalty(*forecast, 1);
    EXPECT_FALSE(unit->IsImmobilized());
    ModelUnits().RemoveSquadFromMap(squad);
    engine::Object::Destroy(cityObject.Get());
}

TEST(CompositionRoot, TheGameplaySceneHasTheDutyInterfaceThatTheDutyAndCamerasReach) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    const GameRun::DutyInterface& d = run.duty;
    ASSERT_TRUE(d.built) << "the gameplay scene brings its duty interface and its canvas";
    EXPECT_EQ(d.canvasName, InGameUIBuilder::kCanvasName);
    EXPECT_TRUE(d.cameraModeWithCamera) << "the canvases' camera reaches the duty interface";
    EXPECT_TRUE(d.overlayWithout);
    EXPECT_TRUE(d.pauseIconShown) << "the clock's speed icon reaches the top bar";
    EXPECT_THAT(d.panelCalls, testing::ElementsAre("SetUnits", "InitReinforcements", "SetUnits"))
        << "duty start and the units list update reach the lists";
    EXPECT_TRUE(d.fadeInStarted);
    EXPECT_TRUE(d.fadeOutStarted);
    EXPECT_TRUE(d.dropPanelClosedByHover) << "the map input's outside-click rule closes the drop panels";
    EXPECT_TRUE(d.radioPanelInTheExclusion) << "the radio bar's drop panel is not closed by the others";
    EXPECT_TRUE(d.tagScreensFromTheDutyScreen) << "the unit tags' screens or the tooltip window are not the duty screen's";
    EXPECT_TRUE(d.sideViewInTheIncidentPanel) << "the side view is not drawn in the incident panel or its tooltips not in the duty window";
    EXPECT_TRUE(d.noticeShown) << "the public-order notice is the dialog over the duty interface";
    EXPECT_EQ(d.noticeText, LEManager::Get("text.descriptions.PublicOrderPopup"));
    EXPECT_EQ(d.noticeButton, LEManager::Get("text.descriptions.OkPopUp"));
    EXPECT_FALSE(d.noticeText.empty());
    EXPECT_TRUE(d.unitsListOpened) << "the root's side-panel opening reaches the units list";
    EXPECT_TRUE(d.unitStatusRead) << "the unit panels read a map unit's status";
    EXPECT_TRUE(d.unitsListRow) << "the units list shows the map unit with its click hooked";
    EXPECT_TRUE(d.selectionReachedThePanel) << "a map unit's selected event shows it in the selected-unit panel";
}

TEST(CompositionRoot, TheSoundLibraryLoadsClipsThroughTheAddressableAssets) {
    RunGameOnce();
    AudioLibrary* library = AudioLibrary::Main();
    ASSERT_NE(library, nullptr);
    engine::Addressables::Register<engine::AudioClip>(
        "Audio/Probe/wiring", [] { return engine::AudioClip::LoadFromMemory("RIFF", 4, "wiring probe"); });
    auto clip = library->GetAsync("Audio/Probe/wiring");
    ASSERT_TRUE(clip.IsCompleted());
    EXPECT_NE(clip.Result(), nullptr);
    EXPECT_TRUE(library->IsHeld("Audio/Probe/wiring"));
    library->UnloadAudioClip("Audio/Probe/wiring");
    EXPECT_FALSE(library->IsHeld("Audio/Probe/wiring"));
    engine::Addressables::ClearRegistered();
}

TEST(CompositionRoot, TheManagementScreenComesWithTheGameplaySceneAndFillsItsSeams) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    const GameRun::Management& m = run.management;
    ASSERT_TRUE(m.built) << "the gameplay scene builds the management controller and shell";
    EXPECT_TRUE(m.canvasIsTheScenes);
    EXPECT_TRUE(m.canvasFollowsTheCamera);
    EXPECT_EQ(m.afterStartShow, InfoType::SQUADS) << "the start strategies show the screen on the squads panel";
    EXPECT_TRUE(m.poiInManagementWhenShown);
    EXPECT_EQ(m.afterIncidentStats, InfoType::INCIDENTS_STATS) << "the model's incident statistics open their panel";
    EXPECT_EQ(m.tagsSeeIncidentStats, DistrictTagServices::InfoPanel::INCIDENTS_STATS);
    EXPECT_TRUE(m.shopsHiddenByTheMapView);
    EXPECT_TRUE(m.screenHasItsDatePanel) << "the management screen has no date panel";
    EXPECT_EQ(m.datePanelDuty, 4);
    EXPECT_EQ(m.storyWeatherImages, 1) << "story scripts' weather picture does not reach the date panel";
    EXPECT_EQ(m.storyStartDutyPresses, 1) << "story scripts' start-duty press does not reach the management screen";
    EXPECT_TRUE(m.districtPickedOnTheMap) << "a release on the management map selects the district";
    EXPECT_TRUE(m.districtClearedByTheDuty);
    EXPECT_TRUE(m.viewOnlyEntered);
    EXPECT_TRUE(m.dutyScreenSeesViewOnly) << "the duty screen's panels do not hear the controller's view-only event";
    EXPECT_TRUE(m.cityAreaAsksTheScreen) << "the city area's view-only question reaches the screen";
    EXPECT_TRUE(m.viewOnlyLeft);
    EXPECT_EQ(m.toolkitHeardViewOnly, (std::vector<bool>{true, false})) << "the toolkit's togglers hear the mode";
    EXPECT_EQ(m.afterHide, InfoType::NONE);
    EXPECT_FALSE(m.poiInManagementWhenHidden);
    EXPECT_EQ(m.switchStartsReached, 1) << "the duty switch presses the management screen's start";
    SelectionGlowProxy glow;
    engine::Widget row("Row");
    glow.Init(row);
    ASSERT_TRUE(glow.glowGO) << "the selection glow's packaged template resolves";
    EXPECT_EQ(glow.glowGO->parent(), &row);
}

TEST(CompositionRoot, TheSquadsTabAndTheShopsFillTheManagementScreensFrames) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    const GameRun::SquadsAndShops& s = run.squads;
    EXPECT_TRUE(s.rowFoundThroughTheSeam) << "the squad list event fills the squads tab; the duty start finds its rows";
    EXPECT_TRUE(s.shopRowShown) << "the vehicle shop follows the model's shop event";
    EXPECT_TRUE(s.reserveRowShown) << "and the reserve its reserve event";
    EXPECT_FALSE(s.vehicleViewName.empty()) << "the shell's vehicle view shows the selected squad's vehicle";
    EXPECT_TRUE(s.bundleListHeard) << "the ready-made squads shop follows its list event";
    EXPECT_EQ(s.filterDotOn, "NONE") << "an army squad filter falls back to all squads";
    EXPECT_TRUE(s.districtsTabReached) << "the management screen's districts tab is not installed behind its seam";
    EXPECT_TRUE(s.districtRowShown) << "a loaded city's districts fill the districts tab";
    EXPECT_TRUE(s.districtRowsClearedOnUnload) << "the tab lets go of an unloaded city's districts";
    EXPECT_EQ(s.squadsChooserOptions, "Wiring district;")
        << "the squads panel's district chooser is not built or does not learn the city's districts";
    EXPECT_EQ(s.statisticsChooserChoice, "Wiring district")
        << "the controller's district request does not reach the statistics' chooser";
}

// The city set-up's grids stage makes the grids holder from the city's map
// data; the map root's water step marks its fire grid's water from a tile's
// data-style picture; the duty asks it whether something burns or is flooded
// and has the flood reset; the F key cycles the fire grid's views.
TEST(CompositionRoot, TheGridsHolderComesFromTheCitySetUpAndAnswersTheDuty) {
    RunGameOnce();
    auto city = std::make_shared<CityData>();
    city->minigridData = std::make_shared<MinigridData>();
    city->minigridData->resolution = 4;
    city->minigridData->fireFuel.assign(8, std::vector<double>(8, 100));
    city->minigridData->fireInitEnergy.assign(8, std::vector<double>(8, 50));
    CitySetUpServices::SetUp().CreateGridsAndSpawner(city);
    GridsParent* holder = GridsParent::instance();
    ASSERT_NE(holder, nullptr) << "the grids stage makes the holder";
    ASSERT_TRUE(holder->FireGrid && holder->FireGrid->IsSet()) << "its fire grid is set up from the map data";
    EXPECT_EQ(holder->FireGrid->Width(), 8);
    EXPECT_FLOAT_EQ(LiveIncidentServices::FireFuel().FuelAt(holder->FireGrid->FireGridCellCenter(BigFireGrid::Cell{5, 5})), 100)
        << "the scene hints read the fire grid's fuel";

    EXPECT_FALSE(DutyServices::City().AnyTileBurning());
    engine::RoutineRunnerForTests runner;
    runner.Start(holder->FireGrid->AddFire(2, 2, 50, true));
    runner.RunToEnd();
    EXPECT_TRUE(DutyServices::City().AnyTileBurning()) << "the duty asks the fire grid";
    ASSERT_TRUE(UnitFireGridServices::Grid().Exists()) << "the units' idle fire behaviour reads the city's grid";
    EXPECT_GT(UnitFireGridServices::Grid().GetMaxAdjacentFire(holder->FireGrid->FireGridCellCenter(BigFireGrid::Cell{2, 3})), 0)
        << "the fire next to the cell";
    FloodGrid* flood = holder->CreateFloodGrid(FloodConfig());
    ASSERT_NE(flood, nullptr);
    flood->inDuty = [] { return true; };
    flood->StartFlood(5, 5);
    flood->Tick(1);
    EXPECT_TRUE(DutyServices::City().FloodOnMap()) << "the duty asks the flood grid";
    DutyServices::City().ResetFloodGrid();
    EXPECT_FALSE(holder->HasFloodGrid()) << "the duty end resets the flood";
    EXPECT_FALSE(DutyServices::City().FloodOnMap());

    // A map root whose one tile shows the sea south of Monaco.
    auto root = engine::GameObject::Create("mapRoot");
    auto tiles = engine::GameObject::Create("tileGrid", root->transform());
    auto* grid = tiles->AddComponent<TileGrid>();
    auto* quad = engine::GameObject::Create("quad", tiles->transform())->AddComponent<CityTileMaterial>();
    quad->geoTile = GeoTile(8529, 5976, 0, 0, 0, 0, 14);
    grid->allTiles.push_back(quad);
    EXPECT_FALSE(holder->FireGrid->HasWaterCell);
    runner.Start(MapRootServices::City().SetFireGridWater(root->transform()));
    runner.RunToEnd();
    EXPECT_TRUE(holder->FireGrid->HasWaterCell) << "the map root's water step reaches the fire grid";
    EXPECT_TRUE(holder->FireGrid->IsInWater({1, 1}));

    ASSERT_TRUE(InputServices::toggleFireGrid) << "the F key's hook";
    InputServices::toggleFireGrid();
    EXPECT_EQ(holder->FireGrid->State, FireGridViewState::FUEL);
    engine::Destroy(root.Get());
    engine::Destroy(holder->gameObject());
}

TEST(CompositionRoot, TheGameplaySceneHasTheCallWindowAndItsSeams) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    ASSERT_TRUE(run.callWindowInScene) << "the gameplay scene has no call window";
    EXPECT_TRUE(run.dutySeesTheRollingCall) << "the duty's call steps do not read the window";
    EXPECT_TRUE(run.escapeMenuHoldsTheCall) << "the escape menu does not hold the shown call";
    EXPECT_TRUE(run.pickUpButtonShownWhileRinging) << "no pick-up button for a ringing call";
    EXPECT_TRUE(run.incidentScriptsReachTheCall) << "the incidents' call-window seam is not the window's";
}

TEST(CompositionRoot, TheIncidentPanelsFillWhatMarkersAndTheCallWindowAskOfTheDutyScreen) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    const IncidentPanelsProbe& p = run.incidentPanels;
    EXPECT_TRUE(p.newSceneCounted) << "a new scene does not reach the new-incident bar";
    EXPECT_TRUE(p.incidentRowListed) << "the duty's incident list update does not reach the incidents list";
    EXPECT_TRUE(p.sceneClickOpensThePanel) << "a scene's click does not open the incident panel";
    EXPECT_TRUE(p.sceneLeavesTheCounter) << "a clicked scene stays on the new-incident counter";
    EXPECT_TRUE(p.callPickUpReachesTheRoot) << "the call window's pick-up does not reach the duty interface";
}

TEST(CompositionRoot, TheMainMenuFillsItsSeams) {
    GameRun& run = RunGameOnce();
    EXPECT_TRUE(run.playMenuShown) << "the menu scene has no play menu on its main panel";
    const GameRun::MenuLook& look = run.menuLook;
    EXPECT_TRUE(look.audioKept) << "the menu scene has no menu audio";
    EXPECT_TRUE(look.sameAfterTheGame) << "the menu audio is not kept across the game and back";
    EXPECT_TRUE(look.clicksReachIt) << "the button helper's click sounds do not reach the menu audio";
    EXPECT_TRUE(look.dutyScreensFadeIt) << "the duty screens' and game states' menu levels do not reach the menu audio";
    EXPECT_TRUE(look.roomCameraMoves) << "the play menu's room camera is not the menu room's";
    EXPECT_TRUE(look.globeShowsPlaces) << "the play menu's globe is not the menu room's";
    EXPECT_TRUE(look.receivedCityDialogHidden) << "the menu has no hidden received-city dialog on its canvas";
    EXPECT_TRUE(look.receivedCityDialogCancels) << "the received-city dialog's cancel does not close it";
    EXPECT_NE(dynamic_cast<TipsManager*>(&GameStateServices::Tips()), nullptr) << "the loading screen has no tips";
    {
        // The demo city's vehicles come from the units' demo template (the
        // run's scenes, and their template database, are gone by now).
        if (!TemplateDatabase::instance()) engine::GameObject::Create("TemplateDatabase")->AddComponent<TemplateDatabase>();
        auto parent = engine::GameObject::Create("demo units");
        engine::PointNode node(nullptr);
        std::shared_ptr<IDemoUnit> demo = DemoUnits::Spawner().Spawn(*parent->transform(), "ve_polcar", nullptr, node);
        EXPECT_NE(demo, nullptr) << "the menu's demo city makes no units";
        engine::Object::Destroy(parent.Get());
    }
    // The save store's menu answers: the continued-game flag and the sign-in.
    ASSERT_NE(GameSaves::menu, nullptr);
    EXPECT_NE(dynamic_cast<DistrictsAddViewScreen*>(&DistrictsAddViewService::View()), nullptr)
        << "the summary's add-districts view is not the menu's";
    GameSaves::Menu().SetFromContinue(true);
    EXPECT_TRUE(GameSaves::Menu().FromContinue());
    GameSaves::Menu().SetFromContinue(false);
    EXPECT_TRUE(GameSaves::Menu().CheckGooglePlayServiceWasLogged());
    // The escape menu's privacy page goes to the system browser.
    std::vector<std::string> opened;
    {
        SeamSwap browser(engine::SystemInfo::openUrlHandler, [&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        GameStateServices::Windows().OpenPrivacyPolicy();
    }
    EXPECT_EQ(opened, std::vector<std::string>{MenuServices::privacyPolicyUrl});
    // The district view's remembered neighbour costs go with the clean-ups.
    DistrictsViewPanel::distictNeighberCostMinBase2 = 5;
    DistrictsViewPanel::distictNeighberCostMaxBase2 = 9;
    SceneLoader::ODCleanStatic1All();
    EXPECT_FALSE(DistrictsViewPanel::distictNeighberCostMinBase2) << "the \"DistrictsViewPanel\" clean-up";
    EXPECT_FALSE(DistrictsViewPanel::distictNeighberCostMaxBase2);
}

// The escape menu's windows and the duty cycle's platform each have one
// answering class, whatever the install order; the libraries above fill
// their parts (error reporter, exit screen, analytics) through its seams.
TEST(CompositionRoot, TheEscapeWindowsAndTheDutyPlatformAreOneClassEachWithTheirPartsFilled) {
    RunGameOnce();
    EXPECT_NE(dynamic_cast<MenuEscapeWindows*>(&GameStateServices::Windows()), nullptr);
    EXPECT_NE(dynamic_cast<ErrorReportWindows*>(&MenuEscapeWindows::errorReport.Get()), nullptr)
        << "the escape menu has no error reporter";
    EXPECT_TRUE(MenuEscapeWindows::exitScreen) << "the escape menu's quit has no exit screen";
    EXPECT_NE(dynamic_cast<DutyPlatform*>(&DutyServices::Platform()), nullptr);
    EXPECT_NE(dynamic_cast<DutyAnalytics*>(&DutyPlatform::analytics.Get()), nullptr)
        << "the duty cycle's analytics are not the services'";
}

// The duty's screens are three parts, each answered by the one class of the
// library that owns it, whatever the install order.
TEST(CompositionRoot, TheDutysScreensAreOneClassPerPart) {
    RunGameOnce();
    EXPECT_NE(dynamic_cast<ToolkitDutyScreens*>(&DutyServices::ToolkitScreens()), nullptr) << "the toolkit's part";
    EXPECT_NE(dynamic_cast<DutyScreens*>(&DutyServices::Screens()), nullptr) << "the duty screen's part";
    EXPECT_NE(dynamic_cast<ManagementDutyScreens*>(&DutyServices::ManagementScreens()), nullptr)
        << "the management screen's part";
}

TEST(CompositionRoot, TheMenuWindowsOpenOverTheSceneLoader) {
    GameRun& run = RunGameOnce();
    const GameRun::MenuWindows& w = run.menuWindows;
    ASSERT_TRUE(w.tried) << "the menu scene was never reached";
    EXPECT_TRUE(w.optionsOpened) << "the escape menu's windows have no options window";
    EXPECT_FLOAT_EQ(w.volumeWhileDragging, 0.31f) << "the audio page does not set the volume";
    EXPECT_FLOAT_EQ(w.volumeAfterBack, w.volumeBefore) << "Back does not restore the saved volume";
    EXPECT_TRUE(w.optionsClosed);
    EXPECT_TRUE(w.loadListShown) << "the escape menu's load window is missing";
    EXPECT_TRUE(w.loadListNote) << "an empty save folder shows no rows but the note";
    EXPECT_TRUE(w.loadListHidden);
    EXPECT_EQ(w.saveListFirstRow, "NewSaveRow") << "the save window starts with the new-save row";
    EXPECT_TRUE(w.savedGamesPanelFromMain) << "the main panel's saved-games button";
    EXPECT_TRUE(w.scenariosPanelFromMain) << "the main panel's scenarios button";
    EXPECT_EQ(w.scenarioRows, 4u) << "the packaged scenarios are the panel's rows";
    EXPECT_FALSE(w.scenariosEmptyNote) << "with scenarios listed the panel hides its empty note";
}

// The seams the running game leaves empty and the defaults its run reached
// are the known ones of tests/game's list, the same list the whole-program
// runs are checked against. A library that starts filling one takes it off
// the list.
TEST(CompositionRoot, SeamsLeftAtTheirDefaultsAreTheKnownOnes) {
    GameRun& run = RunGameOnce();
    ASSERT_EQ(run.exitCode, 0);
    std::set<std::string> known;
    {
        std::ifstream in(CR_KNOWN_DEFAULTS);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '#' && line[0] != ' ' && line[0] != '\t')
                known.insert(line.substr(0, line.find_first_of(" \t")));
    }
    ASSERT_FALSE(known.empty()) << CR_KNOWN_DEFAULTS;
    for (const std::string& name : SeamBase::NotInstalled())
        EXPECT_TRUE(known.count(name)) << name << " is left empty by the running game and not on the known list";
    for (const std::string& name : SeamBase::DefaultsReached())
        EXPECT_TRUE(known.count(name)) << "the run reached the default of " << name << ", not on the known list";
    // The other way: a listed seam that the running game fills is no longer
    // left at its default, and its line says what is not so.
    for (const SeamBase* seam : SeamBase::All())
        EXPECT_FALSE(seam->Installed() && known.count(seam->Name()))
            << seam->Name() << " is filled by the running game but still on the known list";
}

// The scenario events' sounds, videos, cut-scenes and screen shake are the
// platform services': a cut-scene request is declined with its end action run
// at once, and an event's sound id names a sound the game's library loads.
TEST(CompositionRoot, ScenarioEventsReachThePlatformServicesMedia) {
    GameRun& run = RunGameOnce();
    ASSERT_EQ(run.exitCode, 0);
    engine::LogCapture log;
    int ended = 0;
    ScenarioServices::Media().RunCutscene("cs_wiring", [&] { ++ended; });
    EXPECT_EQ(ended, 1) << "the cut-scene's end action never ran: the media is not installed";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Not running cutscene 'cs_wiring', because config"));

    const std::string key = StoryMedia::SoundPath("final_chase_start") + "1";
    AsyncTask<std::shared_ptr<engine::AudioClip>> clip = AudioServices::NamedSounds().GetAsync(key);
    ASSERT_TRUE(clip.IsCompleted());
    EXPECT_TRUE(!clip.IsFaulted() && clip.Result()) << key;
    AudioServices::NamedSounds().UnloadAudioClip(key);
}

// The credits are the platform services': the main menu's button shows the
// overlay (the menu keeps Escape from quitting meanwhile), its end removes it,
// and a campaign's end has credits to show.
TEST(CompositionRoot, TheCreditsComeFromThePlatformServices) {
    GameRun& run = RunGameOnce();
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(DutySummary::Credits().Exists()) << "a campaign's end would show no credits";
    MenuServices::Credits().ShowCredits(false);
    engine::Engine::Frame();
    EXPECT_TRUE(MenuServices::Credits().IsPlaying()) << "the menu's credits button shows nothing";
    Credits::InvokeOnCreditsStopped();
    engine::Engine::Frame();
    EXPECT_FALSE(MenuServices::Credits().IsPlaying());
}

// The city's generators-and-calls stage makes the incident generator over the
// city's land districts (none over water for a city without water), and a
// duty start rebuilds its tables from the popularities just applied.
TEST(CompositionRoot, CitySetUpMakesTheIncidentGeneratorsAndDutyStartsRebuildTheirTables) {
    RunGameOnce();
    engine::Routine stage = CitySetUpServices::SetUp().LoadIncidentTypes();
    while (stage.Step()) {
    }
    auto cityObject = engine::GameObject::Create("generators city");
    auto* city = cityObject->AddComponent<CityArea>();
    auto districtObject = engine::GameObject::Create("generators district");
    auto* district = districtObject->AddComponent<District>();
    district->DistrictBounds = std::make_shared<DistrictBounds>();
    district->DistrictBounds->roads = 10;
    district->existingPois = {PoiType::ROAD};
    city->Districts = {engine::Handle<District>(district)};
    IncidentsServices::landGenerator.reset();

    engine::LogCapture log;
    CitySetUpServices::SetUp().CreateGeneratorsAndCalls(city->SharedHandle());
    std::shared_ptr<PerDistrictIncidentGenerator> land = IncidentsServices::landGenerator;
    ASSERT_TRUE(land) << "no incident generator made with the city's generators";
    EXPECT_FALSE(IncidentsServices::waterGenerator);
    EXPECT_TRUE(log.Contains("UpdatePopularity incidentTypesList.Count="));
    ASSERT_EQ(land->districtIncidentData.Count(), 1);
    EXPECT_TRUE(land->CanSpawnIncident("rep_car_theft")) << "a road incident in a district with roads";
    EXPECT_FALSE(land->CanSpawnIncident("rep_shoplifting")) << "a building incident in a district without buildings";

    const auto tablesBefore = land->districtIncidentData.Elements().front();
    LevelData game;
    DutyServices::Incidents().ApplyPopularities(game);
    ASSERT_EQ(land->districtIncidentData.Count(), 1);
    EXPECT_NE(land->districtIncidentData.Elements().front(), tablesBefore) << "duty start rebuilds the land tables";

    CitySetUpServices::SetUp().CreateGeneratorsAndCalls(nullptr);
    EXPECT_FALSE(IncidentsServices::landGenerator) << "a set-up without a city leaves no generator";
    engine::Object::Destroy(districtObject.Get());
    engine::Object::Destroy(cityObject.Get());
}

// The per-district generators scale popularities by the packaged district-type
// multipliers.
TEST(CompositionRoot, TheDistrictGeneratorsGetThePackagedDistrictTypes) {
    RunGameOnce();
    ASSERT_TRUE(PerDistrictIncidentGenerator::DistrictTypesSource());
    const std::vector<DistrictTypeMultiplier> rows = PerDistrictIncidentGenerator::DistrictTypesSource()();
    const auto burningCar = std::find_if(rows.begin(), rows.end(),
                                         [](const DistrictTypeMultiplier& r) { return r.incidentId == "rep_burningcar"; });
    ASSERT_NE(burningCar, rows.end());
    EXPECT_GT(burningCar->GetMultiplier("industrial"), 1.f);
}

TEST(CompositionRoot, TheDutySummaryComesWithTheGameplaySceneAndClosesTheDuty) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    const GameRun::Summary& s = run.summary;
    ASSERT_TRUE(s.built) << "the gameplay scene builds the end-of-duty summary";
    EXPECT_TRUE(s.canvasIsTheScenes);
    EXPECT_TRUE(s.canvasFollowsTheCamera);
    EXPECT_TRUE(s.shownByTheDuty) << "the duty controller's screens show the summary";
    EXPECT_TRUE(s.overlayAnswered);
    EXPECT_TRUE(s.nextDutyShown);
    EXPECT_TRUE(s.closedBySwitch) << "the duty switch closes the summary";
    EXPECT_TRUE(s.managementShownOnClose);
    EXPECT_EQ(s.deploymentsStarted, std::vector<bool>{false}) << "the next duty's management phase starts";
    EXPECT_TRUE(s.addViewOpenedByManagement);
    EXPECT_TRUE(s.rowTemplatesResolve) << "the list rows' packaged templates resolve";
}

// The story library: the duty start's "any" calls generator fills the game's
// call budget, and the set-up's registry clear reaches the scenario events.
TEST(CompositionRoot, StoryRunsTheAnyCallsGeneratorAndClearsTheEventRegistry) {
    RunGameOnce();
    auto game = std::make_shared<LevelData>();
    game->anyCallLimit = 3;
    SeamSwap current(LevelDataHelper::levelDataProvider(), [game] { return game; });
    engine::LogCapture log;
    EXPECT_EQ(DutyServices::Story().RunAnyCallsGenerator(), 3) << "the duty's story does not run the generator";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "event_any_calls_generator initialized"));
    EXPECT_FALSE(ScenarioEvent::InitializedScenarioEvents().count("event_any_calls_generator"))
        << "the next duty builds its generator anew";

    ScenarioEvent::InitializedScenarioEvents()["event_kept"] = std::make_shared<AnyCallGenerator>();
    GameStateServices::restartInitializedScenarioDictionary();
    EXPECT_TRUE(ScenarioEvent::InitializedScenarioEvents().empty()) << "the registry clear does not reach the events";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "InitializedScenarioEvents dictionary cleared"));
}
// For the composition-root checks of other translation units (whose headers
// cannot share this one): the one game run of the binary.
void CompositionRootRunGame() { RunGameOnce(); }
// A bought CCTV camera goes on the cursor as a facility object the incidents
// make, and the cursor joins the duty's clicks; a cancel refunds it.
TEST(CompositionRoot, PlacingABoughtFacilityTakesTheIncidentsObjectAndFacilitiesCarryTheirHighlighter) {
    RunGameOnce();
    EXPECT_TRUE(PlacementServices::screens) << "the management screen opens its facilities panel";
    auto object = engine::GameObject::Create("GameManager");
    auto* manager = object->AddComponent<GameManager>();
    auto game = std::make_shared<LevelData>();
    game->SetMoney(0);
    manager->SetLevelData(game);
    FacilitiesManager::StartPlacingFacilitiesObj(FacilitiesObjectType::CCTV);
    FacilitiesObjectCursor& cursor = FacilitiesManager::ObjectCursor();
    EXPECT_TRUE(cursor.objSpawned) << "the incidents make the object to place";
    EXPECT_EQ(manager->userInput()->ClickHandlers.size(), 1u);
    DutyServices::Facilities().StopPlacingObjects();
    EXPECT_FALSE(cursor.objSpawned);
    EXPECT_EQ(game->Money(), Config::instance().devConfig.game.economy.facilityEconomy.cctvPrice);
    EXPECT_TRUE(manager->userInput()->ClickHandlers.empty());
    FacilitiesManager::ResetCursors();
    engine::Destroy(object.Get());
    FacilityObject* facility = FacilitiesManager::SpawnFacilityObj(FacilitiesObjectType::DRONE);
    ASSERT_NE(facility, nullptr);
    EXPECT_NE(facility->gameObject()->GetComponent<FacilityHighlight>(), nullptr)
        << "the duty screens put a highlighter on every facility";
    engine::Destroy(facility->gameObject());
}

// A station marker gets its sell button from the incidents, and a bought
// station's selection in management reaches the selling panel.
TEST(CompositionRoot, StationMarkersCarryASellButtonAndTheirSelectionReachesTheSellingPanel) {
    RunGameOnce();
    auto marker = engine::GameObject::Create("station");
    PoiMarkerServices::Current().SetPoiType(*marker, PoiType::FIRE_STATION, nullptr);
    SellFacilityButton* button = SellFacilityButton::Among(*marker);
    ASSERT_NE(button, nullptr) << "the incidents' marker services are installed";
    std::vector<SellFacilityButton*> selected;
    engine::Subscription s = FacilityObject::onSelectFacilityObject.Subscribe(
        [&](const FacilitySelection& selection) { selected.push_back(selection.sellButton); });
    IPoiMarkerActions::Current().FacilitySelected(*marker->GetComponent<POIObject>(), "text.names.Fire Station");
    EXPECT_EQ(selected, std::vector<SellFacilityButton*>{button}) << "the management's marker actions raise it";
    engine::Destroy(marker.Get());
}

// A toolkit element's tooltip (a facility label's description) opens in the
// scene's tooltip window as its body, and its owner's leaving closes it.
TEST(CompositionRoot, TheToolkitsTooltipsOpenInTheScenesTooltipWindow) {
    RunGameOnce();
    DutyTooltip* built = DutyTooltip::instance() ? nullptr : DutyTooltip::Build();
    DutyTooltip* window = DutyTooltip::instance();
    ASSERT_NE(window, nullptr);
    TooltipTrigger trigger;
    trigger.tooltip = std::make_shared<TooltipText>();
    trigger.tooltip->text = "Flies a loop over the city";
    engine::Widget target("label");
    TooltipTrigger::ShowOnHover(target, trigger);
    target.OnPointerEvent(engine::PointerEventType::Enter, {});
    EXPECT_TRUE(window->Shown());
    EXPECT_EQ(window->title->text, "") << "a plain body has no title";
    EXPECT_TRUE(window->text->activeSelf());
    EXPECT_EQ(window->text->text, "<color=#FFFFFF>Flies a loop over the city");
    target.OnPointerEvent(engine::PointerEventType::Exit, {});
    EXPECT_FALSE(window->Shown());
    if (built) engine::Destroy(built->gameObject());
}

// The command set makes the developer's three cursors and the camera
// sequence's tracker; each command puts its cursor on the duty's input once.
TEST(CompositionRoot, TheDeveloperCursorCommandsPutEachCursorOnTheDutysInputOnce) {
    RunGameOnce();
    auto object = engine::GameObject::Create("GameManager");
    auto* manager = object->AddComponent<GameManager>();
    ASSERT_NE(manager->userInput(), nullptr);
    CommandManager* commands = CommandManager::instance() ? nullptr : CommandManager::Create();
    ASSERT_TRUE(engine::Console::Instance().Execute("EnableCheats").ok());
    engine::LogCapture log;
    const engine::ConsoleResult first = engine::Console::Instance().Execute("FireBurnCursor");
    EXPECT_TRUE(first.ok()) << first.message;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "Fire burn cursor - RMB to start, double click for extra fire, ESC to stop"));
    EXPECT_EQ(manager->userInput()->ClickHandlers.size(), 1u);
    log.Clear();
    EXPECT_TRUE(engine::Console::Instance().Execute("FireBurnCursor").ok());
    EXPECT_EQ(manager->userInput()->ClickHandlers.size(), 1u) << "a second request installs nothing";
    EXPECT_FALSE(log.Contains("Fire burn cursor"));
    ASSERT_NE(CommandManager::instance()->BURN_CURSOR, nullptr);
    CommandManager::instance()->BURN_CURSOR->Stop();
    EXPECT_TRUE(manager->userInput()->ClickHandlers.empty());

    // The incident cursor is installed once; a second id only replaces the first.
    CommandManager* set = CommandManager::instance();
    ASSERT_NE(set->INCIENT_ADDER, nullptr);
    log.Clear();
    set->SpawnIncidentCursor("rep_car_theft");
    set->SpawnIncidentCursor("rep_fire");
    const std::vector<std::string> lines = log.Messages(engine::LogLevel::Info);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("Click RMB on map to add"); }),
              1);
    EXPECT_TRUE(log.Contains("Click RMB on map to add 'rep_car_theft' incident, ESC to stop"));
    EXPECT_EQ(set->INCIENT_ADDER->incidentID, "rep_fire");
    EXPECT_EQ(manager->userInput()->ClickHandlers.size(), 1u);
    set->INCIENT_ADDER->Stop();
    // The camera sequence follows the "cam-tracker" object made with the set.
    ASSERT_NE(set->CAM_SEQ, nullptr);
    ASSERT_NE(set->CAM_SEQ->tracker.Get(), nullptr);
    EXPECT_EQ(set->CAM_SEQ->tracker->name, "cam-tracker");
    set->CameraSequenceCursor();
    EXPECT_TRUE(log.Contains("Camera sequence cursor - RMB to set point, Z/X/C/V to move through sequence"));
    EXPECT_TRUE(set->CAM_SEQ->Registered());
    set->CAM_SEQ->Stop();
    if (commands) engine::Destroy(commands->gameObject());
    engine::Destroy(object.Get());
}

TEST(CompositionRoot, TheGridsHolderLaysSearchCellsThatTickFollowTheSearchAreasLayerAndTheMKey) {
    RunGameOnce();
    auto city = std::make_shared<CityData>();
    city->minigridData = std::make_shared<MinigridData>();
    city->minigridData->resolution = 4;
    city->minigridData->fireFuel.assign(8, std::vector<double>(8, 100));
    city->minigridData->fireInitEnergy.assign(8, std::vector<double>(8, 50));
    CitySetUpServices::SetUp().CreateGridsAndSpawner(city);
    GridsParent* holder = GridsParent::instance();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->SearchGrids, nullptr) << "the holder makes the search cells";
    SearchGrids& search = *holder->SearchGrids;
    EXPECT_EQ(search.GridWidth(), 8);
    // A search claims the cell under its marker (this map has no roads).
    ISearchScene scene;
    std::vector<SearchGrid*> cells = search.GetCellsForIncident(1, {2.5f, -2.5f}, scene);
    ASSERT_EQ(cells.size(), 1u);
    cells[0]->AssignGridResolver(std::make_shared<GridResolver>(&scene, 120));
    ViewData::ChangeLayerVisibility(MapLayer::SEARCH_AREAS, true);
    EXPECT_TRUE(SearchGridParent::AllColliderNeedToBeEnable) << "the search-areas layer reaches the search cells";
    SearchGridParent::HandleLayerChange(SearchGridParent::SEARCH_AREAS, true);  // the tick alone is checked below
    auto dispatcher = engine::GameObject::Create("updateSystem");
    auto* updates = dispatcher->AddComponent<UpdateSystem>();
    updates->StartStep();
    updates->FrameStep();
    EXPECT_TRUE(cells[0]->SpriteEnabled()) << "the update dispatcher ticks the search cells";
    engine::Destroy(dispatcher.Get());
    ViewData::ChangeLayerVisibility(MapLayer::SEARCH_AREAS, false);
    EXPECT_FALSE(SearchGridParent::AllColliderNeedToBeEnable);
    ASSERT_TRUE(InputServices::toggleSearchGrid) << "the M key's hook";
    ASSERT_TRUE(search.GetMapGrid()->Active());
    InputServices::toggleSearchGrid();
    EXPECT_FALSE(search.GetMapGrid()->Active()) << "the M key hides the search cells";
    engine::Destroy(holder->gameObject());
}

// The members' and squads' tasks are the stage's: a squad's check made
// through the installed maker table runs its pass, and the stage tells the
// dispatchers' side what it found. A spawned scene marker makes its own stage
// from its incident scene and ends it with the scene.
TEST(CompositionRoot, StagesRunTheSquadsTasksAndSpawnedScenesMakeTheirStage) {
    RunGameOnce();
    auto model = std::make_shared<IncidentScene>();
    model->id = "wired_tasks";
    Scene* marker = StagedMarker(model);
    auto* stage = dynamic_cast<OnsiteScene*>(marker->Site());
    ASSERT_NE(stage, nullptr) << "the spawned marker made its stage";
    EXPECT_EQ(stage->gameObject()->name, "onsite-wired_tasks");

    ASSERT_TRUE(OnsiteTaskMakers::Current().checkForNewTasks) << "the on-site tasks fill the stage's makers";
    auto squad = std::make_shared<Squad>("wired", false);
    auto vehicle = engine::GameObject::Create("vehicle", stage->gameObject()->transform());
    auto* runner = vehicle->AddComponent<TaskExecuter>();
    SquadObject squadObject(squad, stage, vehicle.Get(), "wired");
    stage->squads.push_back(&squadObject);
    runner->EnqueueTask(OnsiteTaskMakers::Current().checkForNewTasks(squadObject, *stage));
    runner->CustomUpdate();
    IOnsiteScene& read = *stage;
    EXPECT_TRUE(read.DoingNothing(*squad)) << "nobody of the squad is out after its check";
    EXPECT_EQ(read.SquadsOnSite(), (std::vector<Squad*>{squad.get()}));
    EXPECT_EQ(read.WorkLimit(OnsiteItemType::SEARCH), 6);
    stage->squads.clear();
    runner->AbortAllTasks();

    OnsiteSceneRef held(stage);
    model->Solve(true);
    EXPECT_FALSE(marker->Site()) << "the scene's end tore its stage down";
    engine::Engine::Frame();
    EXPECT_FALSE(held);
}

// Story modules: activation runs the module (its day-0 script), the duty
// controller's story side subscribes a module and unsubscribes it, a new
// controller gets its queue of delayed scripts, a module's calls count, and
// the script command lists the modules.
TEST(CompositionRoot, StoryModulesRunThroughTheDutyController) {
    RunGameOnce();
    struct AcceptingCalls : IStoryCalls {
        bool CanSpawnCall(const std::string&) override { return true; }
    } calls;
    SeamSwap accepting(ScenarioServices::calls, &calls);
    auto object = engine::GameObject::Create("GameManager");
    auto* manager = object->AddComponent<GameManager>();
    EXPECT_EQ(manager->DutyEnded.SubscriberCount(), 1u) << "the delayed scripts' queue listens to the duty's end";
    auto game = std::make_shared<LevelData>();
    auto list = StoryModuleListData::FromText(R"(<data><storyModule id="sm_root">
        <call id="c_car_theft" dutyDays="0"/><exec dutyDays="0" expr="SetSMLevel(7);"/></storyModule></data>)");
    ASSERT_TRUE(list && list->storyModules && list->storyModules->size() == 1u);
    std::shared_ptr<StoryModule> module = list->storyModules->front();
    game->storyModulesList.push_back(module);
    manager->SetLevelData(game);

    EXPECT_TRUE(StoryServices().Activate(*module));
    EXPECT_EQ(game->currentSMLevel, 7) << "activation runs the module's day-0 script";
    EXPECT_EQ(manager->DutyStarted.SubscriberCount(), 1u);
    manager->DutyStarted.Invoke();
    EXPECT_EQ(StoryServices().CallCount(*module), 1) << "the module's call event runs";
    engine::LogCapture log;
    ASSERT_TRUE(engine::Console::Instance().Execute("ShowStoryModules").ok());
    EXPECT_TRUE(log.Contains("* sm_root [IN_PROGRESS], "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "  * event:  [ConstructedDutyEventCalls, c:1], "));
    DutyServices::Story().UnsetHandlers(*module);
    EXPECT_EQ(manager->DutyStarted.SubscriberCount(), 0u);
    DutyServices::Story().SetupHandlers(*module);
    EXPECT_EQ(manager->DutyStarted.SubscriberCount(), 1u);
    DutyServices::Story().UnsetHandlers(*module);
    engine::Destroy(object.Get());
    LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
}

// The developer tools bring ShowOnsiteScene for scripts (the on-site
// library's own install is checked beside its tests).
TEST(CompositionRoot, TheDeveloperToolsBringTheOnsiteSceneCommand) {
    RunGameOnce();
    EXPECT_NE(engine::Console::Instance().Find("ShowOnsiteScene"), nullptr);
}

// A horde overrunning a scene counts the suspects of its stage, and the
// final chase's fleeing scenes head for the story's point and are counted.
// An event zone's site is a scenario scene its stage does not solve by its
// items, until the zone's zombies are used up.
TEST(CompositionRoot, AnEventZonesSiteIsSolvedByItsStageOnceItsZombiesAreUsedUp) {
    RunGameOnce();
    auto instance = std::make_shared<IncidentInstance>();
    instance->IsScenario = true;
    auto model = std::make_shared<IncidentScene>();
    model->id = "wired_zone";
    model->incident = instance;
    instance->Scenes.push_back(model);
    Scene* marker = StagedMarker(model);
    auto* stage = dynamic_cast<OnsiteScene*>(marker->Site());
    ASSERT_NE(stage, nullptr);
    auto squad = std::make_shared<Squad>("zone", false);
    stage->Incident().AddSquadWhichVisitedOnSite(*squad);
    stage->UpdateOnsiteItems();
    EXPECT_EQ(model->solveType, IncidentScene::SolveType::IN_PROGRESS) << "the zone holds its site";
    SceneHorde::sites.Get().EndEventZone(*marker);
    EXPECT_EQ(model->solveType, IncidentScene::SolveType::SOLVED);
}

TEST(CompositionRoot, HordesReadTheStagesAndTheFinalChaseReadsTheStory) {
    RunGameOnce();
    EXPECT_NE(dynamic_cast<StageHordeSites*>(&SceneHorde::sites.Get()), nullptr) << "the on-site library counts suspects";
    EXPECT_NE(dynamic_cast<LastStationEventZone*>(&EventZoneInteraction::eventZones.Get()), nullptr)
        << "the story starts the last-station event zone";
    FinalChase::moveTo = {3, 0, -4};
    const int32_t before = FinalChase::runAwayFinalChaseOccurence;
    SceneMovement::finalChase.Get().CountRunAway();
    EXPECT_EQ(FinalChase::runAwayFinalChaseOccurence, before + 1) << "the story counts the final chase's flights";
    const std::optional<engine::Vector3> to = SceneMovement::finalChase.Get().MoveTo();
    ASSERT_TRUE(to.has_value());
    EXPECT_FLOAT_EQ(to->z, -4);
    FinalChase::moveTo = {};
    EXPECT_FALSE(DutyServices::Story().IsPresidentDead());
    SceneMovement::finalChase.Get().PresidentDied();
    EXPECT_TRUE(DutyServices::Story().IsPresidentDead()) << "the duty's story reads the president's death on site";
    FinalChase::isPresidentDead = false;
    EXPECT_NE(dynamic_cast<AreaFireSignals*>(&LiveIncidentServices::BigFire()), nullptr)
        << "the incidents' script functions reach the area fires";
}

TEST(CompositionRoot, TheGameplaySceneHasTheAudioManagerAndTheRadioFillsItsSeams) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    const GameRun::Radio& r = run.radio;
    ASSERT_TRUE(r.managerInScene) << "the gameplay scene has no audio manager";
    EXPECT_TRUE(r.managementMuted) << "the management phase starts muted";
    EXPECT_TRUE(r.escapeMenuMutes) << "the escape menu's mute does not reach the audio manager";
    EXPECT_TRUE(r.escapeMenuUnmutes);
    EXPECT_TRUE(r.dutyStartHoldsMessages) << "the duty start's radio hold-back does not reach the manager";
    EXPECT_TRUE(r.unitsReadTheLibrary) << "the units' radio is not the packaged library's";
    EXPECT_TRUE(r.dispatcherVoices) << "the dispatchers' voice ids are not the library's";
    EXPECT_TRUE(r.chatterClipsListed) << "the sound library does not answer the radio's named sounds";
    EXPECT_TRUE(r.barTakesReports) << "the radio's reports do not reach the scene's radio bar";
    EXPECT_EQ(r.barText, "On our way.");
    EXPECT_TRUE(r.districtsGetBubbles) << "districts get no speech bubble";
    EXPECT_TRUE(r.dutyEndCleansUnitBubbles);
    EXPECT_TRUE(r.markersGetScreenTexts) << "scene markers' points and name labels are not drawn";
}

// The calls library fills the model's dispatcher hooks: a hired dispatcher
// given a district shows in it, and the incidents' dispatcher voice is set.
TEST(CompositionRoot, HiredDispatchersTakeDistrictsAndSpeakForTheIncidents) {
    GameRun& run = RunGameOnce();
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(Incident::radio, nullptr) << "no dispatcher voice for the incidents";
    auto object = engine::GameObject::Create("dispatcher district");
    auto* district = object->AddComponent<District>();
    district->DistrictBounds = std::make_shared<DistrictBounds>();
    auto dispatcher = std::make_shared<Dispatcher>();
    dispatcher->AssignToArea(district->SharedHandle());
    EXPECT_TRUE(district->DistrictDispatcher) << "the dispatcher's controller did not take the district";
    dispatcher->RemoveArea(district->SharedHandle());
    EXPECT_FALSE(district->DistrictDispatcher);
    engine::Object::Destroy(object.Get());
}
