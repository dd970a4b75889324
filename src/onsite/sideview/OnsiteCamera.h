#pragma once
// The on-site camera: orthographic, straight down on one stage, drawing only
// the stage layer. It finds what lies under a point of its view and keeps
// that object's tooltip up while the pointer rests there.
#include <memory>

#include "app/CameraManager.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

class OnsiteTooltip;

class OnsiteCamera : public CameraBase {
public:
    // The render and pointing layer of every stage object.
    static int StageLayer();
    // Layer the pointing ray passes through, and the ray's reach.
    static constexpr int kIgnoredLayer = 23;
    static constexpr float kRayLength = 30.0f;
    static constexpr float kOrthographicSize = 8.0f;
    static constexpr float kHeightAboveStage = 10.0f;

    OnsiteTooltip* lastTooltipTrigger = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { SyncCamera(); }
    void Enable() override;
    void Disable() override;

    // p: a point of the camera's view in its own frame (x right, y up, from the centre).
    void SelectOnsitePoint(engine::Vector3 onsitePosition);
    void HideTooltipOnScrollOut();
    // The camera as drawn (its pose follows the object).
    const engine::Camera& Drawn() const { return *drawn_; }
    void SyncCamera();

private:
    std::shared_ptr<engine::Camera> drawn_ = std::make_shared<engine::Camera>();
    engine::Handle<engine::Component> last_;
};
