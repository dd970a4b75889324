/*
 * Starts the launcher download for the menu, and quits at once when the launcher's quitting screen
 * cannot be shown.
 */
#include "services/launcher/LauncherServices.h"

#include "engine/core/Engine.h"
#include "services/launcher/Launcher.h"
#include "services/launcher/LauncherDownloader.h"

namespace Hollowmere {

void MenuLauncher::Init() { LauncherDownloader::Create()->Init(); }

void InitLauncherOnExit() {
    if (!Launcher::Show(true)) engine::Engine::RequestQuit(0);
}

}  // namespace Hollowmere
