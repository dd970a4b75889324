#include "ui/menu/room/MainMenuBigscreenCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void MainMenuBigscreenCamera::Awake() { startingPoistion = transform()->position(); }

void MainMenuBigscreenCamera::CenterOnEarth(float zoom) {
    SetShot(engine::Vector3::Lerp(EarthCameraShotFar, EarthCameraShotClose, engine::Mathf::Clamp01(zoom)));
}

void MainMenuBigscreenCamera::SetShot(engine::Vector3 position) { transform()->SetPosition(position); }

void MainMenuBigscreenCamera::Reset() { transform()->SetPosition(startingPoistion); }
