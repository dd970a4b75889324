// The game's composition root (src/main.cpp, built here under another entry
// name) run headless inside the test process: each test looks at what the
// running game installed. Every test process runs the game once, from the
// splash scene into the main menu. A library's own install is checked beside
// that library's tests; what is here needs the libraries above it or the
// whole program's order. These cases read what the run's probes saw
// (CompositionRootRun.cpp); the others look at the game it left behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include "calls/audio/NamedSounds.h"
#include "city/area/District.h"
#include "incidents/live/Incident.h"
#include "model/people/Dispatcher.h"
#include "engine/core/FrameSplit.h"
#include "ui/management/summary/DutySummary.h"
#include <unistd.h>
#include <filesystem>
#include <optional>
#include <set>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "app/config/DevSection.h"
#include "app/config/world/CityGeometryConfig.h"
#include "app/scenes/SceneAssembly.h"
#include "app/loading/SceneLoader.h"
#include "app/state/GameStateServices.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "foundation/geo/MercatorProjection.h"
#include "foundation/maths/MetricUnits.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/ScriptedEvent.h"
#include "foundation/assets/TemplateDatabase.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/duty/GameStep.h"
#include "start/GameSaves.h"
#include "tests/game/StagedMarker.h"
#include "tests/units/SceneTestSupport.h"
#include "ui/menu/room/DemoUnits.h"
#include "ui/menu/districts/DistrictsAddViewScreen.h"
#include "app/state/LEManager.h"
#include "engine/audio/AudioClip.h"
#include "ui/duty/root/InGameUIBuilder.h"
#include "engine/core/SystemInfo.h"
#include "engine/path/GraphNode.h"
#include "engine/core/testing/SeamSwap.h"
#include "ui/menu/districts/DistrictsViewPanel.h"
#include "ui/menu/scene/MenuServices.h"
#include "ui/menu/scene/TipsManager.h"
#include "story/services/ScenarioServices.h"
#include "services/credits/Credits.h"
#include "services/media/StoryMedia.h"
#include "ui/management/shell/ShellWidgets.h"
#include "app/state/GameState.h"
#include "tests/game/CompositionRootRun.h"
#include "model/people/PersonDetails.h"

namespace {

namespace fs = std::filesystem;

// RunGameOnce hands out a reference to one record, so a case that changes it changes what later
// cases in the same process see. The exit code is an EXPECT, so a bad code still lets the scene
// checks report. The checks before each front() are ASSERTs, because front() on an empty vector is
// undefined.
TEST(CompositionRoot, DispatcherTicksUpdatablesInTheGameScenes) {
    GameRun& run = RunGameOnce();
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_FALSE(run.splashProbe.scenes.empty()) << "no dispatcher ticked in the splash scene";
    EXPECT_EQ(run.splashProbe.scenes.front(), "SplashScene");
    // This flag is kept apart from the scene list so that two failures read differently: a run
    // that never got to the menu stops here, while a menu in which nothing ticked stops at the
    // next line.
    ASSERT_TRUE(run.menuProbeRegistered) << "the game never reached the main menu";
    ASSERT_FALSE(run.menuProbe.scenes.empty()) << "no dispatcher ticked in the menu scene";
    EXPECT_EQ(run.menuProbe.scenes.front(), MainMenuState::MAIN_MENU_SCENE);
}

// Both sides of the delay are covered. Without a running game it must fail with the exact text
// below, and with one it must put a single event on that game's queue.
TEST(CompositionRoot, ScriptDelayQueuesOnTheCurrentGame) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.delayRan);
    EXPECT_EQ(run.delayFailureWithoutGame, "Delay invoked without a running game");
    // The size is asserted before front() is dereferenced, and it is exact: a delay queued twice
    // fails here, as does one that never reached the queue.
    ASSERT_EQ(run.game->eventQueue.size(), 1u);
    const ScriptedEvent& queued = *run.game->eventQueue.front();
    EXPECT_EQ(queued.DutyToHappen, 5);
    EXPECT_FALSE(queued.ContextText.empty());
    // The provider is replaced for the rest of the process, as nothing here puts the earlier one
    // back. Cases that run afterwards in the same process get a null LevelData from it. A failed
    // ASSERT above returns before this line and leaves the provider as it was.
    LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
}

TEST(CompositionRoot, ConfigurationReachesTheEngineAndTheMapUnits) {
    GameRun& run = RunGameOnce();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(engine::Application::RunInBackground());
    // Only the identity of the installed function is compared; no frame is split here, so the
    // equal steps themselves are not exercised.
    EXPECT_EQ(engine::FrameSplit::splitter(), &GameStep::SplitFrame) << "fast frames step the game in equal steps";
    EXPECT_EQ(DevSection<CityGeometryConfig>().quadSize, 8);
    // CleanStatic has to come before the read, so that the comparison is with what METERS_PER_UNIT
    // gives after a clean-up and not with a figure left by the run. The expected value divides the
    // resolution at the city zoom by 8, the quad size checked just above. A change of the
    // configured size must therefore change both literals, and the fog corner in the gameplay
    // scene case as well.
    MetricUnits::CleanStatic();
    EXPECT_FLOAT_EQ(MetricUnits::METERS_PER_UNIT(), MercatorProjection::resolution(MetricUnits::kCityZoom) / 8);
}

TEST(CompositionRoot, GameplaySceneHasTheMainMapCameraAndBoxSelection) {
    GameRun& run = RunGameOnce();
    // Stopping here gives one clear failure when the scene did not load, in place of a list of
    // failed flags that all have the same cause. The other gameplay cases open with the same
    // guard.
    ASSERT_TRUE(run.gameplayLoaded) << "the gameplay scene never became active";
    EXPECT_TRUE(run.gameCameraIsTheMainMapCamera);
    EXPECT_TRUE(run.selectionManagerPresent);
    EXPECT_TRUE(run.achievementsFollowTheDuty) << "the achievement checks hear the duty cycle";
    // Width 3 and height 2 are also the input of the fog corner below, so the two expectations
    // have to be changed together.
    EXPECT_EQ(run.cameraGridW, 3) << "the management state frames the camera on the map root's grid";
    EXPECT_EQ(run.cameraGridH, 2);
    EXPECT_TRUE(run.mapRootHasBorderLook) << "the map root hands the land and water districts their border look";
    // Quad size 8: the 3 x 2 grid is 24 x 16 units, the corner one unit beyond it.
    ASSERT_TRUE(run.fogCorner.has_value()) << "the map root has a border fog";
    // Worked out per axis: x is 3 * 8 + 1 = 25 and z is -(2 * 8 + 1) = -17, negative because the
    // grid's depth runs towards negative z. The optional is asserted first, since dereferencing an
    // empty one is undefined.
    EXPECT_EQ(*run.fogCorner, engine::Vector3(25, 0, -17)) << "the fog frames the map root's grid";
}

TEST(CompositionRoot, TheGameplaySceneHasAJamControllerThatTheDutyEndClears) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    EXPECT_TRUE(run.sceneHasJamController) << "the gameplay scene makes its road-block jam controller";
    // This was noted during the run. By the time the case executes the scene is gone, so neither
    // the controller nor the jam can be looked at directly.
    EXPECT_TRUE(run.dutyEndClearedTheScenesJam);
}

// Presence and behaviour are checked side by side. For the template database and the video manager
// one flag says the object exists, and a further one says that something asked of it worked, so an
// object that is there but not connected still fails.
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
    // Unlike the recorded flags, this asks the assembly at the time of the test. The whole vector
    // is compared, so a missing, extra, repeated or moved part fails, and a library that adds a
    // part must put its name at the right place in this list. The parentheses around the vector
    // keep the macro from splitting its arguments at the commas between the names.
    EXPECT_EQ(SceneAssembly::PartNames(ManagementState::GAMEPLAY_SCENE),
              (std::vector<std::string>{"application frame", "duty controller", "roadblock jams", "units in snow",
                                        "analytics exit state", "video manager", "map view", "command manager",
                                        "call window", "city map", "audio channels", "stage backgrounds", "radio bar", "duty screen",
                                        "management and summary", "tutorials", "cut-scenes",
                                        "story modules and frame rates"}));
    // The menu scene has its own list, checked in the same strict way. Both scenes start with
    // "application frame", and the other parts differ.
    EXPECT_EQ(SceneAssembly::PartNames(MainMenuState::MAIN_MENU_SCENE),
              (std::vector<std::string>{"application frame", "game state", "main menu", "developer console",
                                        "mods and launcher buttons"}));
}

TEST(CompositionRoot, TheDutysCityStepsReachTheCameraAndTheMapView) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    EXPECT_TRUE(run.zoomRaised);
    // The counts are relative to a baseline, so other listeners on the zoom do not matter. With 2
    // before, attaching must give exactly 3, where 4 would mean a double subscription, and
    // detaching must give 2 again, where 3 would mean a listener left behind.
    EXPECT_EQ(run.zoomListenersAttached, run.zoomListenersBefore + 1) << "the route-line width follows the zoom, once";
    EXPECT_EQ(run.zoomListenersDetached, run.zoomListenersBefore);
    EXPECT_TRUE(run.viewDataCleared);
    EXPECT_TRUE(run.filtersReset);
}

TEST(CompositionRoot, TheDutyAutosavesAndLeavesForTheMenuWithoutItsGame) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    EXPECT_TRUE(run.autosaveWritten);
    // An empty path would make the file checks below fail without saying why, so it ends the case
    // first. Those checks look at the disk now, which means the run's save files must still be
    // there when the case executes.
    ASSERT_FALSE(run.autosavePath.empty());
    EXPECT_TRUE(fs::exists(run.autosavePath));
    // replace_extension swaps only the last extension, so a save called "duty.sav" is expected to
    // have "duty.info.json" beside it. The extension is replaced, not added to:
    // "duty.sav.info.json" would not be found.
    EXPECT_TRUE(fs::exists(fs::path(run.autosavePath).replace_extension(".info.json")));
    ASSERT_TRUE(run.backInTheMenu) << "ExitToMainMenu did not reach the main menu";
    // Two separate things are asked: the menu must not see a current game, and the game that was
    // left must really have been released. A forgotten owner would pass the first and fail the
    // second.
    EXPECT_TRUE(run.menuHasNoGame);
    EXPECT_TRUE(run.oldGameFreed);
}

TEST(CompositionRoot, TheGameplaySceneHasTheDutyInterfaceThatTheDutyAndCamerasReach) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    const GameRun::DutyInterface& d = run.duty;
    // Everything below was noted through the built interface, so without it the remaining fields
    // have nothing to say.
    ASSERT_TRUE(d.built) << "the gameplay scene brings its duty interface and its canvas";
    EXPECT_EQ(d.canvasName, InGameUIBuilder::kCanvasName);
    EXPECT_TRUE(d.cameraModeWithCamera) << "the canvases' camera reaches the duty interface";
    EXPECT_TRUE(d.overlayWithout);
    EXPECT_TRUE(d.pauseIconShown) << "the clock's speed icon reaches the top bar";
    // ElementsAre wants exactly these three calls in this order. The second SetUnits belongs to
    // the units list update, after the two calls of the duty start, so a list that is filled once
    // too often fails as well.
    EXPECT_THAT(d.panelCalls, testing::ElementsAre("SetUnits", "InitReinforcements", "SetUnits"))
        << "duty start and the units list update reach the lists";
    EXPECT_TRUE(d.fadeInStarted);
    EXPECT_TRUE(d.fadeOutStarted);
    EXPECT_TRUE(d.dropPanelClosedByHover) << "the map input's outside-click rule closes the drop panels";
    EXPECT_TRUE(d.radioPanelInTheExclusion) << "the radio bar's drop panel is not closed by the others";
    // The texts after << come in two forms in these cases: some state the rule that holds, others,
    // like this one, say what is wrong when the check fails.
    EXPECT_TRUE(d.tagScreensFromTheDutyScreen) << "the unit tags' screens or the tooltip window are not the duty screen's";
    EXPECT_TRUE(d.sideViewInTheIncidentPanel) << "the side view is not drawn in the incident panel or its tooltips not in the duty window";
    EXPECT_TRUE(d.noticeShown) << "the public-order notice is the dialog over the duty interface";
    // The expected texts are looked up at the time of the test and compared with what the dialog
    // showed during the run, so rewording them in the language data does not break the case.
    EXPECT_EQ(d.noticeText, LEManager::Get("text.descriptions.PublicOrderPopup"));
    EXPECT_EQ(d.noticeButton, LEManager::Get("text.descriptions.OkPopUp"));
    // Needed beside the comparison above: if the lookup gave an empty text on both sides, the two
    // would be equal and the notice would pass with nothing in it.
    EXPECT_FALSE(d.noticeText.empty());
    EXPECT_TRUE(d.unitsListOpened) << "the root's side-panel opening reaches the units list";
    EXPECT_TRUE(d.unitStatusRead) << "the unit panels read a map unit's status";
    EXPECT_TRUE(d.unitsListRow) << "the units list shows the map unit with its click hooked";
    EXPECT_TRUE(d.selectionReachedThePanel) << "a map unit's selected event shows it in the selected-unit panel";
}

TEST(CompositionRoot, TheManagementScreenComesWithTheGameplaySceneAndFillsItsSeams) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    const GameRun::Management& m = run.management;
    ASSERT_TRUE(m.built) << "the gameplay scene builds the management controller and shell";
    EXPECT_TRUE(m.canvasIsTheScenes);
    EXPECT_TRUE(m.canvasFollowsTheCamera);
    // The panel is followed through the run by its InfoType: SQUADS once the start strategies have
    // shown the screen, INCIDENTS_STATS after the statistics request, and NONE after hiding. Each
    // value was noted at its own moment, so a step that fails to switch shows up under its own
    // name.
    EXPECT_EQ(m.afterStartShow, InfoType::SQUADS) << "the start strategies show the screen on the squads panel";
    EXPECT_TRUE(m.poiInManagementWhenShown);
    EXPECT_EQ(m.afterIncidentStats, InfoType::INCIDENTS_STATS) << "the model's incident statistics open their panel";
    // The same panel is asked for a second time through the district tags' own InfoPanel enum. A
    // wrong mapping between the two enums fails here although the line above passes.
    EXPECT_EQ(m.tagsSeeIncidentStats, DistrictTagServices::InfoPanel::INCIDENTS_STATS);
    EXPECT_TRUE(m.shopsHiddenByTheMapView);
    EXPECT_TRUE(m.screenHasItsDatePanel) << "the management screen has no date panel";
    EXPECT_EQ(m.datePanelDuty, 4);
    // Exact counts of 1, here and for the two start presses below, catch a hook connected twice as
    // well as one not connected.
    EXPECT_EQ(m.storyWeatherImages, 1) << "story scripts' weather picture does not reach the date panel";
    EXPECT_EQ(m.storyStartDutyPresses, 1) << "story scripts' start-duty press does not reach the management screen";
    EXPECT_TRUE(m.districtPickedOnTheMap) << "a release on the management map selects the district";
    EXPECT_TRUE(m.districtClearedByTheDuty);
    EXPECT_TRUE(m.viewOnlyEntered);
    EXPECT_TRUE(m.dutyScreenSeesViewOnly) << "the duty screen's panels do not hear the controller's view-only event";
    EXPECT_TRUE(m.cityAreaAsksTheScreen) << "the city area's view-only question reaches the screen";
    EXPECT_TRUE(m.viewOnlyLeft);
    // One true followed by one false means the togglers heard entering and leaving once each and
    // in that order. A repeated event would lengthen the vector and fail.
    EXPECT_EQ(m.toolkitHeardViewOnly, (std::vector<bool>{true, false})) << "the toolkit's togglers hear the mode";
    EXPECT_EQ(m.afterHide, InfoType::NONE);
    EXPECT_FALSE(m.poiInManagementWhenHidden);
    EXPECT_EQ(m.switchStartsReached, 1) << "the duty switch presses the management screen's start";
    // From here on the case acts by itself and reads nothing from the record, so the packaged
    // template must still resolve after the run's scenes are gone. Init is expected to create the
    // glow and hang it under the given row. The pointer is asserted before its parent is read.
    SelectionGlowProxy glow;
    engine::Widget row("Row");
    glow.Init(row);
    ASSERT_TRUE(glow.glowGO) << "the selection glow's packaged template resolves";
    EXPECT_EQ(glow.glowGO->parent(), &row);
}

TEST(CompositionRoot, TheSquadsTabAndTheShopsFillTheManagementScreensFrames) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    // There is no built flag to assert in this group, so each line is an EXPECT and reports on its
    // own.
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
    // The full text is compared, including the closing semicolon, so a chooser that lists a second
    // district or the same one twice fails. The statistics' chooser below is read for its current
    // choice, which is why its text has no semicolon.
    EXPECT_EQ(s.squadsChooserOptions, "Wiring district;")
        << "the squads panel's district chooser is not built or does not learn the city's districts";
    EXPECT_EQ(s.statisticsChooserChoice, "Wiring district")
        << "the controller's district request does not reach the statistics' chooser";
}

TEST(CompositionRoot, TheGameplaySceneHasTheCallWindowAndItsSeams) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    // The four checks after this one are views of the same window from its users: the duty, the
    // escape menu, the ringing call and the incident scripts. Without a window they would all fail
    // for one reason.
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
    // Read together with the count at the top of this case: the scene has to be added to the
    // counter when it is new and taken off again by the click that opens the panel.
    EXPECT_TRUE(p.sceneLeavesTheCounter) << "a clicked scene stays on the new-incident counter";
    EXPECT_TRUE(p.callPickUpReachesTheRoot) << "the call window's pick-up does not reach the duty interface";
}

// The first half reads what was noted of the menu during the run. The second half drives the
// installed services directly, so it has to put back the state it changes, for the sake of cases
// that run later in the process.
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
    // Tips() gives a reference, and the pointer form of dynamic_cast tells which class stands
    // behind it: a different implementation gives null and a readable failure, where a cast to a
    // reference would throw.
    EXPECT_NE(dynamic_cast<TipsManager*>(&GameStateServices::Tips()), nullptr) << "the loading screen has no tips";
    {
        // The demo city's vehicles come from the units' demo template (the
        // run's scenes, and their template database, are gone by now).
        if (!TemplateDatabase::instance()) engine::GameObject::Create("TemplateDatabase")->AddComponent<TemplateDatabase>();
        auto parent = engine::GameObject::Create("demo units");
        // The node is declared before the unit, so the unit's pointer is released first when the
        // block ends and the node outlives it.
        engine::PointNode node(nullptr);
        std::shared_ptr<IDemoUnit> demo = DemoUnits::Spawner().Spawn(*parent->transform(), "ve_polcar", nullptr, node);
        EXPECT_NE(demo, nullptr) << "the menu's demo city makes no units";
        // Destroying the parent at the end clears away the object the unit was spawned under. A
        // template database created above stays in place for the cases that follow.
        engine::Object::Destroy(parent.Get());
    }
    // The save store's menu answers: the continued-game flag and the sign-in.
    ASSERT_NE(GameSaves::menu, nullptr);
    EXPECT_NE(dynamic_cast<DistrictsAddViewScreen*>(&DistrictsAddViewService::View()), nullptr)
        << "the summary's add-districts view is not the menu's";
    // Set, read and set back: without the reset, later cases in this process would find the flag
    // of a continued game still on.
    GameSaves::Menu().SetFromContinue(true);
    EXPECT_TRUE(GameSaves::Menu().FromContinue());
    GameSaves::Menu().SetFromContinue(false);
    EXPECT_TRUE(GameSaves::Menu().CheckGooglePlayServiceWasLogged());
    // The escape menu's privacy page goes to the system browser.
    std::vector<std::string> opened;
    {
        // The replacement handler notes the address and answers true, so no real browser opens
        // during the test. The inner block ties it to this one call, while the list is declared
        // outside so that it can be read afterwards.
        SeamSwap browser(engine::SystemInfo::openUrlHandler, [&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        GameStateServices::Windows().OpenPrivacyPolicy();
    }
    // Comparing the whole list proves that the page was requested once and that nothing else was
    // opened.
    EXPECT_EQ(opened, std::vector<std::string>{MenuServices::privacyPolicyUrl});
    // The district view's remembered neighbour costs go with the clean-ups.
    DistrictsViewPanel::distictNeighberCostMinBase2 = 5;
    // Both costs are given non-zero values first. If they were already empty, the checks after the
    // clean-up would pass without the clean-up having done anything.
    DistrictsViewPanel::distictNeighberCostMaxBase2 = 9;
    // The panel is not named in this call, so its costs are emptied only if its own clean-up is
    // among those the scene loader runs.
    SceneLoader::ODCleanStatic1All();
    EXPECT_FALSE(DistrictsViewPanel::distictNeighberCostMinBase2) << "the \"DistrictsViewPanel\" clean-up";
    EXPECT_FALSE(DistrictsViewPanel::distictNeighberCostMaxBase2);
}

TEST(CompositionRoot, TheMenuWindowsOpenOverTheSceneLoader) {
    GameRun& run = RunGameOnce();
    const GameRun::MenuWindows& w = run.menuWindows;
    ASSERT_TRUE(w.tried) << "the menu scene was never reached";
    EXPECT_TRUE(w.optionsOpened) << "the escape menu's windows have no options window";
    EXPECT_FLOAT_EQ(w.volumeWhileDragging, 0.31f) << "the audio page does not set the volume";
    // Dragging must take effect at once, shown by the 0.31 above, and Back must undo it. The
    // comparison is with the volume noted before the window opened, so the case does not depend on
    // a particular saved setting.
    EXPECT_FLOAT_EQ(w.volumeAfterBack, w.volumeBefore) << "Back does not restore the saved volume";
    EXPECT_TRUE(w.optionsClosed);
    EXPECT_TRUE(w.loadListShown) << "the escape menu's load window is missing";
    EXPECT_TRUE(w.loadListNote) << "an empty save folder shows no rows but the note";
    EXPECT_TRUE(w.loadListHidden);
    EXPECT_EQ(w.saveListFirstRow, "NewSaveRow") << "the save window starts with the new-save row";
    EXPECT_TRUE(w.savedGamesPanelFromMain) << "the main panel's saved-games button";
    EXPECT_TRUE(w.scenariosPanelFromMain) << "the main panel's scenarios button";
    // The figure follows the packaged data: adding or removing a scenario means changing it here.
    EXPECT_EQ(w.scenarioRows, 22u) << "the packaged scenarios are the panel's rows";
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
        // A name has to start in the first column. Blank lines, lines starting with # and indented
        // lines are skipped, so notes can be indented under an entry. The name ends at the first
        // space or tab: "Foo::bar  why" gives "Foo::bar". Without a blank, find_first_of returns
        // npos and substr takes the whole line.
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '#' && line[0] != ' ' && line[0] != '\t')
                known.insert(line.substr(0, line.find_first_of(" \t")));
    }
    // A file that cannot be opened ends the loop at once and leaves the set empty. Stopping here
    // with the path names the cause, where going on would report the unfilled seams one by one as
    // unknown.
    ASSERT_FALSE(known.empty()) << CR_KNOWN_DEFAULTS;
    for (const std::string& name : SeamBase::NotInstalled())
        EXPECT_TRUE(known.count(name)) << name << " is left empty by the running game and not on the known list";
    // Reaching a default counts even if the seam is filled later. Such a seam cannot be settled
    // through the list: unlisted it fails here, and listed it fails the last loop. It has to be
    // filled before its first use.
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
    // The capture has to exist before the cut-scene is requested, or the warning would be logged
    // with nobody collecting it.
    engine::LogCapture log;
    int ended = 0;
    ScenarioServices::Media().RunCutscene("cs_wiring", [&] { ++ended; });
    // No engine frame runs between the request and this check, so an end action put off to a later
    // frame fails. Together with the warning below it shows that the request was declined and not
    // played.
    EXPECT_EQ(ended, 1) << "the cut-scene's end action never ran: the media is not installed";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Not running cutscene 'cs_wiring', because config"));

    const std::string key = StoryMedia::SoundPath("final_chase_start") + "1";
    AsyncTask<std::shared_ptr<engine::AudioClip>> clip = AudioServices::NamedSounds().GetAsync(key);
    // The clip must be ready as soon as GetAsync returns, since nothing here would advance a load
    // still in progress. The fault is tested before Result() in the next check, so the short
    // circuit keeps a failed task's result from being read.
    ASSERT_TRUE(clip.IsCompleted());
    EXPECT_TRUE(!clip.IsFaulted() && clip.Result()) << key;
    // Unloading under the same key undoes the load, so later cases do not start with this clip
    // held. It runs even when the check above has failed.
    AudioServices::NamedSounds().UnloadAudioClip(key);
}

// The credits are the platform services': the main menu's button shows the
// overlay (the menu keeps Escape from quitting meanwhile), its end removes it,
// and a campaign's end has credits to show.
TEST(CompositionRoot, TheCreditsComeFromThePlatformServices) {
    GameRun& run = RunGameOnce();
    ASSERT_EQ(run.exitCode, 0);
    // The summary and the menu each have their own way to the credits, so both are asked; one
    // being filled says nothing about the other.
    EXPECT_TRUE(DutySummary::Credits().Exists()) << "a campaign's end would show no credits";
    MenuServices::Credits().ShowCredits(false);
    // A frame is run after the request and again after the stop, before the state is read, so
    // changes that take effect in the engine's frame have happened by then.
    engine::Engine::Frame();
    EXPECT_TRUE(MenuServices::Credits().IsPlaying()) << "the menu's credits button shows nothing";
    // The end is raised by hand, so the case need not wait for the credits to run through.
    Credits::InvokeOnCreditsStopped();
    engine::Engine::Frame();
    EXPECT_FALSE(MenuServices::Credits().IsPlaying());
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
    // One entry with the value false: the deployment was started once, and a second start or a
    // true would fail.
    EXPECT_EQ(s.deploymentsStarted, std::vector<bool>{false}) << "the next duty's management phase starts";
    EXPECT_TRUE(s.addViewOpenedByManagement);
    EXPECT_TRUE(s.rowTemplatesResolve) << "the list rows' packaged templates resolve";
}

TEST(CompositionRoot, TheGameplaySceneHasTheAudioManagerAndTheRadioFillsItsSeams) {
    GameRun& run = RunGameOnce();
    ASSERT_TRUE(run.gameplayLoaded);
    const GameRun::Radio& r = run.radio;
    ASSERT_TRUE(r.managerInScene) << "the gameplay scene has no audio manager";
    // The starting state is checked first, then the escape menu's mute and unmute. Both directions
    // are needed, because a manager that simply stayed muted would pass the first two.
    EXPECT_TRUE(r.managementMuted) << "the management phase starts muted";
    EXPECT_TRUE(r.escapeMenuMutes) << "the escape menu's mute does not reach the audio manager";
    EXPECT_TRUE(r.escapeMenuUnmutes);
    EXPECT_TRUE(r.dutyStartHoldsMessages) << "the duty start's radio hold-back does not reach the manager";
    EXPECT_TRUE(r.unitsReadTheLibrary) << "the units' radio is not the packaged library's";
    EXPECT_TRUE(r.dispatcherVoices) << "the dispatchers' voice ids are not the library's";
    EXPECT_TRUE(r.chatterClipsListed) << "the sound library does not answer the radio's named sounds";
    EXPECT_TRUE(r.barTakesReports) << "the radio's reports do not reach the scene's radio bar";
    // The report's words are compared in full, so a bar that takes the report but shows another
    // text fails even though the flag above is set.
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
    // This district is put together by hand outside the gameplay scene, so it gets its bounds
    // here, before the dispatcher is assigned to it.
    district->DistrictBounds = std::make_shared<DistrictBounds>();
    auto dispatcher = std::make_shared<Dispatcher>();
    dispatcher->AssignToArea(district->SharedHandle());
    // The case never sets this field itself. It can only have been filled by way of AssignToArea,
    // which shows that the hooks installed by the run still work on new objects.
    EXPECT_TRUE(district->DistrictDispatcher) << "the dispatcher's controller did not take the district";
    // The dispatcher is taken off the district before the object is destroyed. This checks the way
    // back and also ends the assignment while the district still exists.
    dispatcher->RemoveArea(district->SharedHandle());
    EXPECT_FALSE(district->DistrictDispatcher);
    engine::Object::Destroy(object.Get());
}

}  // namespace
