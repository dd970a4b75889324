#include "services/launcher/LauncherServices.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "services/launcher/Launcher.h"
#include "services/launcher/LauncherDownloader.h"

namespace Hollowmere {

void MenuLauncher::Init() { LauncherDownloader::Create()->Init(); }

void LauncherEscapeWindows::InitLauncherOnExit() {
    try {
        Launcher::Ensure()->InitLauncher(true);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Launcher cannot show: ") + e.what());
        engine::Engine::RequestQuit(0);
    }
}

}  // namespace Hollowmere
