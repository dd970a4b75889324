#pragma once
// The launcher behind the seams of the libraries below: the play menu starts
// the download, the escape menu's quit shows the screen's quitting variant.
#include "ui/menu/scene/MenuServices.h"

namespace Hollowmere {

class MenuLauncher : public IMenuLauncher {
public:
    void Init() override;
};

// The player asked to quit: the screen's quitting variant; a screen that
// cannot show (broken settings) never keeps the game from quitting.
void InitLauncherOnExit();

}  // namespace Hollowmere
