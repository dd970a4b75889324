/*
 * Plugs the toolkit into the rest of the program. Install hands lambdas and long-lived service
 * objects to the hooks and pointers other modules expose, so they can call the toolkit without
 * naming it. It also registers commands and templates and builds the toast canvas, whose panel
 * ToastPanel then lends out. Function-local statics keep what has to outlive the call.
 */
#include "ui/toolkit/UiToolkitWiring.h"

#include <memory>

#include "app/state/GameStateServices.h"
#include "app/loading/SceneLoader.h"
#include "app/config/DevConfig.h"
#include "engine/core/SceneManager.h"
#include "city/view/GameCamera.h"
#include "city/view/ViewportCamera.h"
#include "engine/ui/UiSystem.h"
#include "foundation/updates/UpdateSystem.h"
#include "model/duty/DutyDiagnostics.h"
#include "model/duty/DutyServices.h"
#include "model/game/ModelServices.h"
#include "ui/toolkit/lists/DropdownList.h"
#include "ui/toolkit/lists/ListViewAbstract.h"
#include "ui/toolkit/layout/DeviceOrientationManager.h"
#include "ui/toolkit/popup/PopUpDialogService.h"
#include "ui/toolkit/popup/PopUpWindow.h"
#include "ui/toolkit/pictures/PersonImage.h"
#include "ui/toolkit/services/ToolkitDutyScreens.h"
#include "ui/toolkit/looks/LibrarySprites.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"
#include "ui/toolkit/popup/Notifications.h"
#include "ui/toolkit/popup/ToolkitModelServices.h"
#include "ui/toolkit/popup/TooltipTrigger.h"
#include "ui/toolkit/popup/NotificationCommands.h"
#include "ui/toolkit/lists/ListCommands.h"

namespace {
constexpr int kToastSortingOrder = 2500;

// Null until Install fills it, which is also how Install knows whether the toasts were built.
std::shared_ptr<engine::Canvas>& ToastCanvas() {
    static std::shared_ptr<engine::Canvas> canvas;
    return canvas;
}
std::shared_ptr<Notifications>& Toasts() {
    static std::shared_ptr<Notifications> panel;
    return panel;
}
}  // namespace

void UiToolkitWiring::Install() {
    NotificationCommands::Register();
    ListCommands::Register();
    InstallLibrarySprites();
    UpdateSystem::hooks.updateDirtyListRows = [] { ListViewAbstract::UpdateElementForDirtyObject(true); };
    SceneLoader::RegisterCleanStatic("ListViewAbstract", [] { ListViewAbstract::CleanStatic(); });
    DutyDiagnostics::Add("lists", {[] { ListViewAbstract::DebugLogVariable(); }, [] { ListViewAbstract::DebugVariableClear(); }});

    // Static because the service pointer set below keeps its address after Install returns; the
    // dialog and the model toasts are static for the same reason.
    static ToolkitDutyScreens screens;
    DutyServices::toolkitScreens = &screens;
    // A row destroyed or hidden under the pointer sends no exit: its tooltip
    // closes with it.
    static const bool tooltipCloser = [] {
        // The static flag around this lambda runs it once, so calling Install again adds no second
        // listener.
        engine::UiSystem::Main().onLaidOut.AddListener([] { TooltipTrigger::CloseIfTargetGone(); });
        return true;
    }();
    (void)tooltipCloser;

    // A template already registered under this name is kept, not replaced.
    if (!UiTemplateDatabase::Main().Exists(PopUpWindow::kTemplate))
        UiTemplateDatabase::Main().Add(PopUpWindow::kTemplate, &PopUpWindow::BuildTemplate);
    DropdownList::RegisterTemplates();
    if (!UiTemplateDatabase::Main().Exists(PersonImage::kTemplate))
        UiTemplateDatabase::Main().Add(PersonImage::kTemplate, &PersonImage::BuildTemplate);
    static PopUpDialogService dialog;
    GameStateServices::dialog = &dialog;
    DistrictsViewportCamera::popUpWindowActive = [] { return PopUpWindow::IsPopUpWindowActive(); };
    // No map drag or click goes through a panel or the dialog.
    GameCamera::hooks().pointerOverInterface = [] {
        // Either answer is enough: while the dialog is up the map is blocked even where the
        // pointer is over no widget.
        return PopUpWindow::IsPopUpWindowActive() || engine::UiSystem::Main().IsPointerOverWidget(-1);
    };

    if (!ToastCanvas()) {
        ToastCanvas() = engine::UiSystem::Main().CreateCanvas("NotificationsCanvas", kToastSortingOrder);
        Toasts() = Notifications::Build();
        ToastCanvas()->Attach(Toasts());
    }
    static ToolkitModelServices modelToasts;
    ModelSeams::toasts = &modelToasts;

    // The orientation manager owns the screen's orientation from the first
    // scene on; whoever asks for it earlier makes it then.
    DevConfig::IsCurrentOrientationPortrait() = [] { return DeviceOrientationManager::IsCurrentOrientationPortrait(); };
    // Static so that the subscription outlives Install and the lambda can name it without a
    // capture. The handler drops the subscription in its first run, so later scene loads do not
    // reach it.
    static engine::Subscription firstScene =
        engine::SceneManager::sceneLoaded.Subscribe([](engine::Scene&, engine::LoadSceneMode) {
            if (!DeviceOrientationManager::deviceOrientationManagerWasInit) DeviceOrientationManager::PublicInit();
            firstScene.Disconnect();
        });
}

Notifications* UiToolkitWiring::ToastPanel() { return Toasts().get(); }
