#include "ui/menu/MenuWiring.h"

#include "app/state/GameState.h"
#include "app/state/GameStateServices.h"
#include "app/loading/SceneLoader.h"
#include "app/config/Config.h"
#include "app/scenes/SceneAssembly.h"
#include "city/cursors/PlacementCursors.h"
#include "foundation/ui/ButtonAssignment.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/menu/scene/MenuAudio.h"
#include "ui/menu/room/DemoUnitsSeam.h"
#include "ui/menu/room/RoomCommands.h"
#include "ui/menu/play/PlayCommands.h"
#include "ui/menu/districts/DistrictCommands.h"
#include "ui/menu/districts/DistrictsAddViewScreen.h"
#include "ui/menu/districts/DistrictsViewLocator.h"
#include "ui/menu/districts/DistrictsViewPanel.h"
#include "ui/menu/escape/MenuEscapeWindows.h"
#include "ui/menu/escape/OptionsPanel.h"
#include "ui/menu/escape/MenuSavesSeam.h"
#include "ui/menu/scene/MenuScene.h"
#include "ui/menu/scene/MenuSceneSeams.h"
#include "ui/menu/scene/MenuServices.h"
#include "ui/menu/scene/TipsManager.h"
#include "ui/toolkit/input/SwipeManager.h"

namespace MenuWiring {

void Install() {
    SceneAssembly::Add(MainMenuState::MAIN_MENU_SCENE, MenuScenePlace::Menu, "main menu",
                       [](engine::Scene&) { MenuScene::Build(); });
    DistrictsViewLocator::Install();
    DemoUnitsSeam::Install();
    // The menu audio lives across scenes; the lower libraries reach the live
    // instance through these.
    static MenuAudioServices menuAudio;
    GameStateServices::menuAudio = &menuAudio;
    MenuServices::sounds = &menuAudio;
    // A placing cursor's refused place.
    FacilityCursor::hooks.wrongClick = [] { MenuServices::Sounds().WrongClick(); };
    ButtonAssignment::hooks.menuAudio = []() -> IClickSounds* { return MenuAudio::instance(); };
    static TipsManager tips;
    GameStateServices::tips = &tips;
    // A swipe to the left pages forward, to the right back (the run's one detector).
    if (SwipeManager* swipes = ManagementController::swipeDetector) tips.Start(*swipes);
    MenuSceneSeams::Install();
    MenuSavesSeam::Install();
    static MenuEscapeWindows windows;
    GameStateServices::windows = &windows;
    // The summary's add-districts view after a promotion.
    static DistrictsAddViewScreen addDistricts;
    DistrictsAddViewService::view = &addDistricts;
    SceneLoader::RegisterCleanStatic("DistrictsViewPanel", [] { DistrictsViewPanel::CleanStatic(); });
    // A new player's graphics quality follows the device (the configuration
    // is made after the installs, at the first request).
    ConfigEnvironment& config = Config::Environment();
    if (!config.setDefaultGraphicOptions) config.setDefaultGraphicOptions = &GraphicsOptionsPanel::SetDefaultGraphicOptions;
    DistrictCommands::Register();
    RoomCommands::Register();
    PlayCommands::Register();
}

}  // namespace MenuWiring
