// What the toolkit's install fills: the dialog, the toasts, the list rows'
// update, the duty's toolkit screens, the vehicle sprites and the pop-up and
// orientation questions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/state/GameStateServices.h"
#include "app/config/DevConfig.h"
#include "city/view/GameCamera.h"
#include "city/view/ViewportCamera.h"
#include "engine/core/testing/EngineFixture.h"
#include "foundation/updates/UpdateSystem.h"
#include "engine/core/testing/SeamSwap.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/DutyServices.h"
#include "model/game/ModelServices.h"
#include "ui/toolkit/UiToolkitWiring.h"
#include "app/state/GameState.h"
#include "engine/console/testing/EmptiedSet.h"

namespace {

using UiToolkitWiringTest = engine::testing::EngineFixture;

// Every slot starts empty, so each one the install leaves empty is named.
// The install makes the toasts' panel once per process: it runs in a child
// process, so the other tests of this binary never meet that panel. The
// command sets hold only the commands the install adds.
TEST_F(UiToolkitWiringTest, FillsEverySeamItOwnsAndMakesTheToastsPanel) {
    const auto install = [] {
        engine::testing::EmptiedSet gameplaySet{ManagementState::GAMEPLAY_SCENE};
        engine::testing::EmptiedSet menuSet{MainMenuState::MAIN_MENU_SCENE};
        EmptiedSeams seams{
            DevConfig::IsCurrentOrientationPortrait(),
            DistrictsViewportCamera::popUpWindowActive,
            GameCamera::hooks().pointerOverInterface,
            DutyServices::toolkitScreens,
            GameStateServices::dialog,
            ModelSeams::toasts,
            UpdateSystem::hooks.updateDirtyListRows,
            VehicleType::librarySprite
        };
        UiToolkitWiring::Install();
        const std::vector<std::string> empty = seams.LeftEmpty();
        for (const std::string& name : empty) std::fprintf(stderr, "left empty: %s\n", name.c_str());
        if (!UiToolkitWiring::ToastPanel()) std::fprintf(stderr, "no toasts panel\n");
        using A = engine::SetAccess;
        const std::map<std::string, A> commands = {{"ShowNotification", A::Developer},
                                                   {"ODListViewStopUpdate", A::Developer},
                                                   {"ODBDebugLogVariable", A::Developer}};
        const std::map<std::string, A> menuCommands = {{"ODListViewStopUpdate", A::Developer}};
        const bool added = gameplaySet.Added() == commands && menuSet.Added() == menuCommands;
        if (!added) std::fprintf(stderr, "the command sets do not hold exactly the toolkit's commands\n");
        return empty.empty() && UiToolkitWiring::ToastPanel() && added ? 0 : 1;
    };
    EXPECT_EXIT(std::_Exit(install()), testing::ExitedWithCode(0), "");
}

}  // namespace
