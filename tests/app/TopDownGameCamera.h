#pragma once
// The map's game camera looking straight down on the origin, in an 800 by 600
// window: what the tests of the map's screen texts place their objects under.
#include "app/CameraManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace apptest {

inline CameraManager* TopDownGameCamera() {
    engine::Camera::SetScreenSize(800, 600);
    auto cameraObject = engine::GameObject::Create("Cameras");
    auto* cameras = cameraObject->AddComponent<CameraManager>();
    cameras->gameCamera =
        engine::GameObject::Create("GameCamera", cameraObject->transform())->AddComponent<CameraBase>();
    cameras->gameCamera->cam = engine::Camera::TopDown({0, 0, 0}, 2, true);
    return cameras;
}

}  // namespace apptest
