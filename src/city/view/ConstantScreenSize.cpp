/*
 * Rescales an object from the camera's height, on each zoom event and whenever it starts or is
 * enabled again. Both paths end in Apply; a height function or event set from outside before Start
 * takes the place of the game camera's.
 */
#include "city/view/ConstantScreenSize.h"

#include <cmath>

#include "app/CameraManager.h"
#include "city/view/MapCamera.h"
#include "engine/core/GameObject.h"

float ConstantScreenSize::ScaleFor(float ownHeight, float cameraHeight, float scaleFactor, float attenuation) {
    // At 16 units with attenuation 0.25 the power is 8, so ScaleFactor 1 gives scale 8 and
    // ScaleFactor 8 gives scale 1.
    return std::pow(std::fabs(ownHeight - cameraHeight), 1 - attenuation) / scaleFactor;
}

float ConstantScreenSize::FactorForScaleOne(float distance, float attenuation) {
    return std::pow(std::fabs(distance), 1 - attenuation);
}

void ConstantScreenSize::Apply(float height) {
    const float s = ScaleFor(transform()->position().y, height, ScaleFactor, ScaleAttenuation);
    transform()->SetLocalScale({s, s, s});
}

void ConstantScreenSize::ApplyNowAndAtFrameEnd() {
    if (!cameraHeight) {
        cameraHeight = []() -> std::optional<float> {
            CameraManager* cameras = CameraManager::instance();
            if (!cameras || !cameras->gameCamera) return std::nullopt;
            return cameras->gameCamera->transform()->position().y;
        };
    }
    const std::optional<float> height = cameraHeight();
    if (!height) return;
    Apply(*height);
    StopRoutine(cZoom);
    // The object is passed as a parameter because a coroutine keeps copies of its parameters,
    // while captures would die with this temporary lambda.
    cZoom = StartRoutine([](ConstantScreenSize* self) -> engine::Routine {
        co_yield nullptr;
        if (std::optional<float> h = self->cameraHeight()) self->Apply(*h);
    }(this));
}

void ConstantScreenSize::Start() {
    if (!zoomChanged)
        if (CameraManager* cameras = CameraManager::instance())
            if (auto* map = dynamic_cast<MapCamera*>(cameras->gameCamera)) zoomChanged = &map->OnZoomChanged;
    if (zoomChanged) zoom_ = zoomChanged->Subscribe([this](float h) { Apply(h); });
    started_ = true;
    ApplyNowAndAtFrameEnd();
}

void ConstantScreenSize::OnEnable() {
    // Before Start the zoom event is not subscribed yet, and Start makes this call itself.
    if (started_) ApplyNowAndAtFrameEnd();
}

void ConstantScreenSize::OnDestroy() { zoom_.Disconnect(); }
