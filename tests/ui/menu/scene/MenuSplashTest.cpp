// The splash cover lets the menu take clicks only once it has faded, about a
// second after the scene starts; the received-city dialog's cancel hides it.
#include <gtest/gtest.h>

#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "ui/menu/scene/MenuSplashController.h"
#include "ui/menu/scene/ReceivedCityPopUp.h"

namespace {

// Drives the splash cover frame by frame, checking its alpha, its raycast blocking and the static
// Covering() state together, then works the received-city dialog through its button callbacks
// alone. The frame counts of the first test add up: its checks stand after 1, 52 and 67 frames.
class MenuSplashTest : public engine::testing::EngineFixture {};

TEST_F(MenuSplashTest, MenuTakesClicksOnlyAfterTheCoverHasFaded) {
    engine::LogCapture log;
    MenuSplashController* splash = MenuSplashController::Create();
    EXPECT_TRUE(MenuSplashController::Covering());
    RunFrames(1);
    EXPECT_FLOAT_EQ(splash->canvas->alpha, 1.0f) << "one frame's wait first";
    // At frame 52 the cover is nearly clear but still blocks: clicks pass at the end of the fade,
    // not as it thins.
    RunFrames(51);
    EXPECT_TRUE(MenuSplashController::Covering());
    EXPECT_TRUE(splash->canvas->blocksRaycasts);
    EXPECT_LT(splash->canvas->alpha, 0.25f);
    EXPECT_FALSE(log.Contains("Play menu shown"));
    RunFrames(15);
    EXPECT_FALSE(MenuSplashController::Covering()) << "faded after about a second";
    EXPECT_TRUE(splash->Faded());
    EXPECT_FALSE(splash->canvas->blocksRaycasts);
    EXPECT_FALSE(splash->canvas->activeSelf());
    EXPECT_TRUE(log.Contains("Play menu shown"));
}

TEST_F(MenuSplashTest, ReceivedCityDialogCancelHidesAndPlayDoesNothing) {
    engine::Widget parent("Menu");
    ReceivedCityPopUp popUp;
    popUp.Build(parent);
    EXPECT_FALSE(popUp.root->activeSelf()) << "nothing opens it";
    // Opened by hand, since otherwise the check after the cancel click would pass even if cancel
    // did nothing.
    popUp.root->SetActive(true);
    popUp.playBtn->onClick.Invoke();
    EXPECT_TRUE(popUp.root->activeSelf());
    popUp.cancelBtn->onClick.Invoke();
    EXPECT_FALSE(popUp.root->activeSelf());
}

}  // namespace
