#include "services/ServicesWiring.h"

#include <functional>

#include "app/AppInit.h"
#include "app/state/GameState.h"
#include "app/state/GameStateServices.h"
#include "app/loading/SceneLoader.h"
#include "citybuilder/loading/TileGrid.h"
#include "engine/core/SceneManager.h"
#include "model/duty/DutyServices.h"
#include "model/statistics/AchievementsGranter.h"
#include "services/achievements/AchievementsManager.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/lastduty/LastDutyFinalCanvas.h"
#include "services/config/ServicesConfig.h"
#include "services/credits/CreditsManager.h"
#include "services/cutscenes/Cutscenes.h"
#include "services/reveal/CityShowAnimation.h"
#include "services/visuals/VisualHelpers.h"
#include "app/CameraManager.h"
#include "citybuilder/loading/CityTileMap.h"
#include "services/errors/ErrorHandler.h"
#include "services/errors/ErrorReportWindows.h"
#include "services/launcher/Launcher.h"
#include "services/launcher/LauncherDownloader.h"
#include "services/launcher/LauncherServices.h"
#include "services/location/GeoClueLocation.h"
#include "services/media/StoryMedia.h"
#include "services/media/VideoScreen.h"
#include "services/mods/InstalledModsPanel.h"
#include "services/mods/ModContent.h"
#include "services/mods/ModsLoader.h"
#include "start/StartServices.h"
#include "story/services/ScenarioServices.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/menu/scene/MenuServices.h"
#include "ui/toolkit/services/ToolkitServices.h"
#include "app/scenes/SceneAssembly.h"
#include "model/duty/GameManager.h"
#include "services/analytics/LogExitState.h"
#include "services/credits/CreditsCommands.h"
#include "services/cutscenes/CutsceneCommands.h"
#include "services/errors/ErrorCommands.h"
#include "services/launcher/LauncherCommands.h"
#include "services/timeline/ScreenEffectCommands.h"

void ServicesWiring::Install() {
    CreditsCommands::Register();
    ErrorCommands::Register();
    ScreenEffectCommands::Register();
    CutsceneCommands::Register();
    LauncherCommands::Register();
    static StoryMedia media;
    ScenarioServices::media = &media;
    // The duty's videos: their picture, subtitles and skip bar, and the packaged clips.
    VideoScreen::Install();
    // The credits: the main menu's button and those after a campaign's end.
    static MenuCredits menuCredits;
    MenuServices::credits = &menuCredits;
    static SummaryCredits summaryCredits;
    DutySummary::credits = &summaryCredits;
    // The credits in a scene of their own, back to the main menu at their end.
    CreditsManager::RegisterCreditsScene();
    // The shaders the developer's replacement look draws with.
    RenderWithShader::RegisterShaders();

    // Analytics, when the per-user configuration names an address.
    ServicesConfig config = ServicesConfig::Load();
    StartAnalyticsClient(config.analyticsAddress);
    static MenuAnalytics menuAnalytics;
    MenuServices::analytics = &menuAnalytics;
    static MapLoadingAnalytics mapAnalytics;
    MapAnalytics::analytics = &mapAnalytics;
    static StartAnalytics startAnalytics;
    StartServices::analytics = &startAnalytics;
    static ToolkitAnalytics toolkitAnalytics;
    ToolkitServices::analytics = &toolkitAnalytics;
    // The duty cycle's analytics and exit tracker.
    static DutyAnalytics dutyAnalytics;
    DutyPlatform::analytics = &dutyAnalytics;

    // Achievements: granted by the game's rules, kept by the back-end.
    AchievementsService::configuredDryRun = config.achievementsDryRun;
    static AchievementsService achievements;
    AchievementsGranter::service = &achievements;
    // The back-end starts (reading its file) while the gameplay scene loads,
    // not in the duty's first frame, where the first achievement moves.
    static engine::Subscription startAchievements =
        engine::SceneManager::sceneLoaded.Subscribe([](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.name() == ManagementState::GAMEPLAY_SCENE) AchievementsService::Manager();
        });

    // The error reporter, when a report address is configured: the escape
    // menu's button and the console's ReportError open it; the escape menu's
    // quit shows the cross-promotion screen.
    if (!config.errorReportAddress.empty()) ErrorHandler::Create(config.errorReportAddress);
    static ErrorReportWindows errorReport;
    MenuEscapeWindows::errorReport = &errorReport;
    MenuEscapeWindows::exitScreen = [] { Hollowmere::InitLauncherOnExit(); };

    // Local mods: their content joins the game's when its types are loaded;
    // the main menu lists them in the installed-mods panel.
    TileGrid::mapModFolders = [] { return ModsLoader::GetModsOfType(ModType::MAPS); };
    AppInit::hooks().modsBeforeTypes = [] { ModsContent::InstallBeforeTypes(); };
    AppInit::hooks().modsAfterTypes = [] { ModsContent::AfterTypes(); };
    // Where the player was when they leave the game, for analytics.
    SceneAssembly::Add(ManagementState::GAMEPLAY_SCENE, GameplayScenePlace::DutyCompanions, "analytics exit state",
                       [](engine::Scene&) { LogExitState::AttachTo(GameManager::instance()); });
    // The gameplay scene's cut-scenes, played when scenario events ask for them.
    SceneAssembly::Add(ManagementState::GAMEPLAY_SCENE, GameplayScenePlace::Screens, "cut-scenes", [](engine::Scene&) {
        Cutscenes::Create();
        // The management panels blur the map behind them.
        if (CameraManager* cameras = CameraManager::instance(); cameras && cameras->gameCamera)
            cameras->gameCamera->gameObject()->AddComponent<CameraBlur>();
        // A new game's city comes into view from its middle once the loading screen has gone.
        if (CityTileMap* map = CityTileMap::instance())
            SceneLoader::OnSceneActivation.Subscribe(map, [map](int dutyNumber) {
                if (dutyNumber == 0) CityShowAnimation::RevealAtFirstLoad(map->transform());
            });
    });
    SceneAssembly::Add(MainMenuState::MAIN_MENU_SCENE, MenuScenePlace::Panels, "mods and launcher buttons",
                       [](engine::Scene&) {
                           InstalledModsPanel::Create();
                           Hollowmere::LauncherButton::Create();
                       });

    // The cross-promotion screen: the play menu starts its download (only
    // with a configured address), the menu's button and the escape menu's
    // quit show it.
    Hollowmere::LauncherDownloader::LAUNCHER_SETTINGS_CDN_URL = config.launcherSettingsAddress;
    Hollowmere::LauncherDownloader::STEAM_GRAPHIC_URL_PART = config.launcherPicturesAddress;
    Hollowmere::AppBanner::storePageUrlPrefix = config.launcherStorePageAddress;
    LastDutyFinalCanvas::storePageUrl = config.lastDutyStorePageAddress;
    static Hollowmere::MenuLauncher menuLauncher;
    MenuServices::launcher = &menuLauncher;

    // The city search's device location: GeoClue on the system bus.
    static GeoClueLocation location;
    MenuServices::location = &location;
}
