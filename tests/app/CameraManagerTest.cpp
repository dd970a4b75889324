/*
 * Checks the camera manager inside a running app frame, with a fake gameplay scene that supplies
 * real canvases and two plain cameras as the UI and tag cameras. The tests change camera and
 * canvas switches directly, call the manager and read the same objects back. Work that the manager
 * puts off is reached by running frames.
 */
#include <gtest/gtest.h>

#include "AppFrameFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace {

// Hands out pointers to its own canvases, so it has to outlive their use by the manager. It keeps
// the last camera it was given for the tests to read.
class FakeScene : public IGameplayScene {
public:
    engine::Canvas management{"Management"}, summary{"Summary"}, gameUI{"GameUI"};
    engine::Widget* ManagementCanvas() override { return &management; }
    engine::Widget* DutySummaryCanvas() override { return &summary; }
    engine::Widget* GameUICanvas() override { return &gameUI; }
    void SetCanvasesCamera(engine::Camera* camera) override { canvasesCamera = camera; }
    engine::Camera* canvasesCamera = nullptr;
};

class CameraManagerTest : public AppFrameFixture {
protected:
    // The base set-up has to run first, as it creates the manager that is filled here. The line
    // and menu cameras need no filling; the manager brings its own.
    void SetUp() override {
        AppFrameFixture::SetUp();
        GameStateServices::gameplay = &scene;
        auto object = engine::GameObject::Create("GameCamera", cameras->transform());
        cameras->gameCamera = object->AddComponent<CameraBase>();
        cameras->uiCamera = &ui;
        cameras->tagCamera = &tag;
    }
    FakeScene scene;
    engine::Camera ui, tag;
};

// On and off are mixed among the cameras and the canvases, so a restore that simply turned
// everything on would fail.
TEST_F(CameraManagerTest, RestorePutsBackWhatWasRemembered) {
    cameras->gameCamera->cam.enabled = true;
    cameras->linesCamera->enabled = false;
    ui.enabled = true;
    tag.enabled = false;
    scene.summary.SetActive(false);
    cameras->RememberRestoreCameraEnables(true);
    for (engine::Camera* c : {cameras->gameCamera->Cam(), cameras->linesCamera, &ui, &tag}) EXPECT_FALSE(c->enabled);
    for (engine::Widget* w : {&scene.management, &scene.summary, &scene.gameUI}) EXPECT_FALSE(w->activeSelf());

    cameras->RememberRestoreCameraEnables(false);
    EXPECT_TRUE(cameras->gameCamera->cam.enabled);
    EXPECT_FALSE(cameras->linesCamera->enabled);
    EXPECT_TRUE(ui.enabled);
    EXPECT_FALSE(tag.enabled);
    EXPECT_TRUE(scene.management.activeSelf());
    EXPECT_FALSE(scene.summary.activeSelf());
    EXPECT_TRUE(scene.gameUI.activeSelf());
}

TEST_F(CameraManagerTest, RenderToTextureAndBackToTheScreen) {
    auto texture = std::make_shared<engine::RenderTexture>(64, 32);
    engine::Camera* menu = cameras->menuCamera->Cam();
    cameras->CameraRenderToRenderTextura(texture);
    for (engine::Camera* c : {cameras->gameCamera->Cam(), cameras->linesCamera, &ui, &tag}) EXPECT_EQ(c->targetTexture, texture);
    // The menu camera is left out of the redirection and keeps drawing to the screen.
    EXPECT_EQ(menu->targetTexture, nullptr);
    EXPECT_EQ(scene.canvasesCamera, &ui);
    cameras->CameraRenderToRenderTexturaRestore();
    for (engine::Camera* c : {cameras->gameCamera->Cam(), cameras->linesCamera, &ui, &tag}) EXPECT_EQ(c->targetTexture, nullptr);
}

// The manager is new for each test, so nothing has been remembered yet. Some switches are off and
// one is on, which shows that neither kind is touched.
TEST_F(CameraManagerTest, RestoreBeforeRememberLogsAndChangesNothing) {
    engine::LogCapture log;
    ui.enabled = false;
    scene.gameUI.SetActive(false);
    cameras->RememberRestoreCameraEnables(false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "shoud not hapen  not remeberWhat set"));
    EXPECT_FALSE(ui.enabled);
    EXPECT_FALSE(scene.gameUI.activeSelf());
    EXPECT_TRUE(cameras->gameCamera->cam.enabled);
}

// The second call records the state the first one left: the game camera goes from on to off, off
// is remembered, and off is what the restore puts back. Remember and restore therefore have to
// come in pairs.
TEST_F(CameraManagerTest, SecondRememberInARowLeavesEverythingOffAfterRestore) {
    cameras->RememberRestoreCameraEnables(true);
    cameras->RememberRestoreCameraEnables(true);
    cameras->RememberRestoreCameraEnables(false);
    EXPECT_FALSE(cameras->gameCamera->cam.enabled);
    EXPECT_FALSE(ui.enabled);
    EXPECT_FALSE(scene.management.activeSelf());
}

TEST_F(CameraManagerTest, MainCameraSwitchDisablesTheOldOne) {
    cameras->SetMainCamera(cameras->menuCamera);
    cameras->SetMainCamera(cameras->gameCamera);
    EXPECT_FALSE(cameras->menuCamera->cam.enabled);
    EXPECT_TRUE(cameras->gameCamera->cam.enabled);
    // Choosing the current camera again must not switch it off as the old one.
    cameras->SetMainCamera(cameras->gameCamera);
    EXPECT_TRUE(cameras->gameCamera->cam.enabled);
    cameras->SetMainCamera(nullptr);
    EXPECT_FALSE(cameras->gameCamera->cam.enabled);
    EXPECT_EQ(cameras->currentCamera, nullptr);
}

// Each change starts the ten-second wait anew. The changes come at frames 0, 120 and 240, and the
// loop ends at 360. Running 475 more reaches 835, past frame 600 where the first change would have
// come due, but 595 after the last. Ten more frames make 605, and the single rebuild has happened.
TEST_F(CameraManagerTest, OrientationChangesRebuildTheLineCameraOnceAfterTheLast) {
    int registrations = 0;
    SeamSwap lines(CameraManager::registerLinesCamera, [&](engine::Camera*) { ++registrations; });
    for (int i = 0; i < 3; ++i) {
        cameras->InvokeOnOrientation(engine::ScreenOrientation::Portrait);
        RunFrames(120);  // 2 s apart
    }
    EXPECT_EQ(registrations, 0);
    RunFrames(10 * 60 - 120 - 5);
    EXPECT_EQ(registrations, 0);
    RunFrames(10);
    EXPECT_EQ(registrations, 1);
    RunFrames(20 * 60);
    EXPECT_EQ(registrations, 1);
}

TEST_F(CameraManagerTest, LineCameraLooksStraightDownFromAbove) {
    ASSERT_NE(cameras->linesCamera, nullptr);
    EXPECT_FALSE(cameras->linesCamera->enabled);
    EXPECT_TRUE(cameras->linesCamera->orthographic);
    EXPECT_FLOAT_EQ(cameras->linesCamera->position.y, 100);
    // Turns the camera's own forward axis into world space; the tolerance allows for rounding in
    // the rotation.
    engine::Vector3 forward = cameras->linesCamera->rotation * engine::Vector3{0, 0, 1};
    EXPECT_NEAR(forward.y, -1, 1e-5f);
}

}  // namespace
