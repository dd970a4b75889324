/*
 * Connects the menu's globe and room-camera seams to the objects of the scene. Each call looks its
 * instance up again and does nothing while there is none, so the two adapters hold no pointer that
 * a scene change could leave dangling.
 */
#include "ui/menu/scene/MenuSceneSeams.h"

#include <fmt/format.h>

#include "ui/menu/room/MenuEarth.h"
#include "ui/menu/room/MainMenuRoomCamera.h"
#include "ui/menu/scene/MenuServices.h"

namespace {

// The play menu's globe and room camera: the menu scene's live ones.
class SceneGlobe : public IMenuGlobe {
public:
    void ShowPlace(float lat, float lon) override {
        if (MenuEarth* earth = MenuEarth::instance()) earth->ShowPlace(lat, lon, GlobeClicker::instance());
    }
    void Idle() override {
        if (MenuEarth* earth = MenuEarth::instance()) earth->SetIdleState();
    }
};

class SceneRoomCamera : public IMenuRoomCamera {
public:
    void CenterOnScreen() override {
        if (MainMenuRoomCamera* camera = MainMenuRoomCamera::instance()) camera->CenterOnScreen();
    }
    void MakeIdle() override {
        if (MainMenuRoomCamera* camera = MainMenuRoomCamera::instance()) camera->MakeIdle();
    }
};

}  // namespace

void MenuSceneSeams::Install() {
    // Static, because the seam is given only an address and the adapter must outlive this call.
    static SceneGlobe globe;
    MenuServices::globe = &globe;
    static SceneRoomCamera room;
    MenuServices::roomCamera = &room;
}
