#pragma once
// Keeps an object (a map marker) near one size on screen while the map
// zooms: its scale follows the camera's distance, softened by ScaleAttenuation.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

class ConstantScreenSize : public engine::Component {
public:
    float ScaleFactor = 1, ScaleAttenuation = 0.25f;
    // The camera's height and its zoom event; the game camera's when not set.
    std::function<std::optional<float>()> cameraHeight;
    engine::Event<float>* zoomChanged = nullptr;
    static float ScaleFor(float ownHeight, float cameraHeight, float scaleFactor, float attenuation);
    // The factor that gives scale 1 at this camera distance.
    static float FactorForScaleOne(float distance, float attenuation);
    void Apply(float height);
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ApplyNowAndAtFrameEnd();
    engine::Subscription zoom_;
    engine::RoutineHandle cZoom;
    bool started_ = false;
};
