#include "ui/menu/scene/MenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "ui/menu/room/DemoCity.h"
#include "ui/menu/scene/MenuAudio.h"
#include "ui/menu/room/MenuEarth.h"
#include "ui/menu/play/PlayMenu.h"
#include "ui/menu/room/MainMenuBigscreenCamera.h"
#include "ui/menu/room/MainMenuRoomCamera.h"
#include "ui/menu/room/MenuRoomLook.h"
#include "ui/menu/scene/MenuSplashController.h"

namespace MenuScene {

namespace {

// The room's shots: the resting view of the desks, the wall screen, a safe
// view above the desks, and the dolly from the screen back past the desks.
void BuildRoom() {
    auto* room = engine::GameObject::Create("MenuRoomCamera")->AddComponent<MainMenuRoomCamera>();
    room->idleCamera.position = {0, 2.6f, -7.5f};
    room->idleCamera.lookAt = {0, 1.5f, 4};
    room->screenCamera.position = {0, 2.2f, 1.5f};
    room->screenCamera.lookAt = {0, 2.2f, 4};
    room->safeCamera.position = {0, 3.2f, -2};
    room->safeCamera.lookAt = {0, 2.2f, 4};
    room->trackCamera.lookAt = {0, 1.8f, 4};
    room->track.points = {{0, 2.2f, 1.5f}, {1.2f, 2.3f, -1.5f}, {0.6f, 2.4f, -5.5f}};
    room->transitionCamera.position = {0.3f, 2.4f, -6.8f};
    room->transitionCamera.lookAt = {0, 1.5f, 4};

    MenuRoomLook::BuildRoom(*room);
    // The demo city is a windowed run's: headless menu runs keep their timing
    // (a city load takes seconds of their frames) and have no screen to show it.
    if (engine::Display* display = engine::Display::Main(); display && !display->IsHeadless())
        DemoCity::Create(MenuRoomLook::BuildCityScreens());
    MenuRoomLook::FitMonitors();

    // The globe camera renders into the wall screen's texture (the room
    // registered it); its engine camera is made first, as the component finds
    // it when it is enabled.
    auto screen = engine::GameObject::Create("BigscreenCamera");
    MenuRoomLook::BuildBigscreenCamera(*screen);
    screen->SetActive(false);
    screen->transform()->SetPosition(MenuRoomLook::kGlobeFarShot);
    auto* bigscreen = screen->AddComponent<MainMenuBigscreenCamera>();
    bigscreen->renderTextureReference.address = MenuRoomLook::kScreenTextureAddress;
    screen->SetActive(true);
    MenuEarth* earth = MenuEarth::Create();
    if (GlobeClicker* clicker = GlobeClicker::instance()) clicker->screenCamera = bigscreen;
    MenuRoomLook::DressGlobe(*earth);
}

}  // namespace

void Build() {
    MenuAudio::Create();
    MenuSplashController::Create();
    BuildRoom();
    PlayMenu::Create();
}

}  // namespace MenuScene
