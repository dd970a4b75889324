#include "ui/menu/escape/MenuSavesSeam.h"

#include <fmt/format.h>

#include "start/GameSaves.h"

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

void MenuSavesSeam::Install() {
    static MenuSaveAnswers saves;
    GameSaves::menu = &saves;
}
