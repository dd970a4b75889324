/*
 * Enabling starts an asynchronous load of the wall screen's texture, and its completion makes that
 * texture the engine camera's target; disabling undoes both. The camera's place is handled
 * separately and moves at once, without blending.
 */
#include "ui/menu/room/MainMenuBigscreenCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"

void MainMenuBigscreenCamera::Awake() { startingPoistion = transform()->position(); }

void MainMenuBigscreenCamera::CenterOnEarth(float zoom) {
    // With the default shots a zoom of 0.5 gives z = -3.2 + 0.5 * 1.8 = -2.3.
    SetShot(engine::Vector3::Lerp(EarthCameraShotFar, EarthCameraShotClose, engine::Mathf::Clamp01(zoom)));
}

void MainMenuBigscreenCamera::SetShot(engine::Vector3 position) { transform()->SetPosition(position); }

void MainMenuBigscreenCamera::Reset() { transform()->SetPosition(startingPoistion); }

void MainMenuBigscreenCamera::OnEnable() {
    if (!renderTextureReference.RuntimeKeyIsValid()) return;
    texture_ = renderTextureReference.LoadAssetAsync<engine::RenderTexture>();
    texture_.OnCompleted([this] {
        auto* camera = GetComponent<engine::CameraComponent>();
        if (auto texture = texture_.Result(); texture && camera) {
            camera->camera->targetTexture = texture;
        } else {
            engine::Log::Warning("The wall screen's texture " + renderTextureReference.address +
                                 " is not there; the globe is not shown");
        }
    });
}

void MainMenuBigscreenCamera::OnDisable() {
    // The target is cleared before the load is released, so the camera does not go on holding a
    // released texture.
    if (auto* camera = GetComponent<engine::CameraComponent>()) camera->camera->targetTexture = nullptr;
    engine::Addressables::Release(texture_);
}
