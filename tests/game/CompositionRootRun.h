#pragma once
// The one run of the game in the wiring test's process: the composition root
// started headless from the splash scene into the main menu, into the
// gameplay scene and back, and what its probes saw on the way.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "foundation/updates/IUpdatable.h"
#include "mapdata/districts/DistrictTag.h"
#include "ui/management/controller/ManagementTypes.h"

class LevelData;
class MenuAudio;

// The incident panels' checks live with the incidents' (CompositionRootIncidentsTest.cpp).
struct IncidentPanelsProbe {
    bool newSceneCounted = false, incidentRowListed = false, sceneClickOpensThePanel = false,
         sceneLeavesTheCounter = false, callPickUpReachesTheRoot = false;
};
void CheckTheIncidentPanels(IncidentPanelsProbe& probe);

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

// Runs the game the first time it is asked; every test of the binary reads that one run.
GameRun& RunGameOnce();
