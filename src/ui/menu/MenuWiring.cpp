#include "ui/menu/MenuWiring.h"

#include "app/GameStateServices.h"
#include "app/SceneLoader.h"
#include "app/config/Config.h"
#include "start/GameSaves.h"
#include "ui/menu/districts/DistrictsAddViewScreen.h"
#include "ui/menu/districts/DistrictsViewPanel.h"
#include "ui/menu/escape/MenuEscapeWindows.h"
#include "ui/menu/options/OptionsPanel.h"
#include "ui/menu/services/MenuServices.h"

namespace MenuWiring {

namespace {
// The continued-game flag lives with the main panel's Continue; the player is
// always signed in (there are no platform game services).
class MenuSaveAnswers : public ISaveMenu {
public:
    bool FromContinue() const override { return fromContinue; }
    void SetFromContinue(bool value) override { fromContinue = value; }
    bool CheckGooglePlayServiceWasLogged() override { return true; }
    bool fromContinue = false;
};

}  // namespace

void Install() {
    static MenuSaveAnswers saves;
    GameSaves::menu = &saves;
    if (!GameStateServices::windows) {
        static MenuEscapeWindows windows;
        GameStateServices::windows = &windows;
    }
    // The summary's add-districts view after a promotion.
    static DistrictsAddViewScreen addDistricts;
    DistrictsAddViewService::view = &addDistricts;
    SceneLoader::RegisterCleanStatic("DistrictsViewPanel", [] { DistrictsViewPanel::CleanStatic(); });
    // A new player's graphics quality follows the device (the configuration
    // is made after the installs, at the first request).
    ConfigEnvironment& config = Config::Environment();
    if (!config.setDefaultGraphicOptions) config.setDefaultGraphicOptions = &GraphicsOptionsPanel::SetDefaultGraphicOptions;
}

}  // namespace MenuWiring
